/*
 * Takes one receipt through posting, swap, unposting and posting again, and compares its stock
 * layers and journal rows along the way. The layers read before the swap and the row count read
 * after it are the reference for the final state, so a repost that changed a layer or doubled the
 * journal would fail.
 */
#include "../purchasing/BeliFixture.h"

#include "costing/CostReplayRegistry.h"
#include "tax/NumberSwap.h"

// A posted receipt whose number is swapped keeps working under its new number: unposting finds its layers and
// journal, posting again lays them in under the new number, and no row is left under the old one.
class SwapReceiptPosting : public BeliTest {
protected:
    void SetUp() override
    {
        BeliTest::SetUp();
        purchasing::registerBeliCostMembers();
    }
    void TearDown() override
    {
        // The registry is a singleton that outlives the fixture, so the entry would otherwise
        // still be there for the next test.
        CostReplayRegistry::instance().remove(QStringLiteral("B"));
        BeliTest::TearDown();
    }
};
ERP_DB_TEST_SUITE(SwapReceiptPosting);

TEST_P(SwapReceiptPosting, ASwappedPostedReceiptUnpostsAndPostsAgainWithOneJournal)
{
    const QString order = approvedOrder({line("A", 10, 10)}, {charge("6100", 50)});
    // The receipt takes 4 of the 10 ordered units and also carries a charge, so the swap has
    // charge rows to rename besides the goods lines.
    const QString old = saveReceipt(receipt(order, {bline("A", 4, 10, "G1", "X")}, {bcharge("6100", 1, 20)}));
    ASSERT_TRUE(postRange(true, old, old).isCompleted());
    const QStringList postedLayers = layers(old);
    // Without this check two empty lists would compare equal below and prove nothing.
    ASSERT_FALSE(postedLayers.isEmpty());

    const tax::SwapResult r = tax::swapNumber(QStringLiteral("B"), QStringLiteral("B"), old, QStringLiteral("PB-NEW"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(layers(QStringLiteral("PB-NEW")), postedLayers);
    EXPECT_EQ(journalRows(old), 0);
    // The number of journal rows is not fixed here; it is read once and must come out the same
    // after the repost.
    const int journal = journalRows(QStringLiteral("PB-NEW"));
    EXPECT_GT(journal, 0);

    const costing::PostResult unpost = postRange(false, QStringLiteral("PB-NEW"), QStringLiteral("PB-NEW"));
    ASSERT_TRUE(unpost.isCompleted()) << unpost.message().toStdString();
    EXPECT_TRUE(layers(QStringLiteral("PB-NEW")).isEmpty());
    EXPECT_EQ(journalRows(QStringLiteral("PB-NEW")), 0);
    const costing::PostResult repost = postRange(true, QStringLiteral("PB-NEW"), QStringLiteral("PB-NEW"));
    ASSERT_TRUE(repost.isCompleted()) << repost.message().toStdString();
    EXPECT_EQ(layers(QStringLiteral("PB-NEW")), postedLayers);
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLNOTA=?", {QStringLiteral("PB-NEW")}), 1);
    EXPECT_EQ(journalRows(QStringLiteral("PB-NEW")), journal);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Charges where NoFaktur=?", {QStringLiteral("PB-NEW")}), 1);
    EXPECT_TRUE(receiptLines(old).isEmpty());
}
