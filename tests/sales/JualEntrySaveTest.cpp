/*
 * Saves drafts through saveJual and checks both its result and the rows it leaves behind. A save
 * writes the header, lines, charges and part rows of a sale and then brings the Closed state of
 * its order up to date. The second argument tells a new sale from a change, and the third can name
 * the order the sale belonged to before. The tests go from plain saves over refused ones to a
 * failure at each statement in turn, where the tables must look as they did before.
 */
#include "JualEntryFixture.h"
#include "TableContents.h"

#include "BackendDatabase.h"

using sales::JualSaveResult;
using sales::saveJual;

class JualEntrySave : public JualEntryTest {
protected:
    void SetUp() override
    {
        JualEntryTest::SetUp();
        addCustomer(QStringLiteral("C1"));
        for (const char* p : {"A", "B", "C"})
            addProduct(QString::fromLatin1(p));
        // SO-1 is used up by one delivery of one piece per product, while SO-2 with 5 pieces
        // leaves room for partial deliveries.
        addOrder(QStringLiteral("SO-1"), QStringLiteral("C1"), {{"A", 1, 100}, {"B", 1, 100}, {"C", 1, 100}});
        addOrderCharge(QStringLiteral("SO-1"), QStringLiteral("4100"), QStringLiteral("Ongkos kirim"), 1, 50);
        addOrder(QStringLiteral("SO-2"), QStringLiteral("C1"), {{"A", 5, 100}});
    }
    // Delivers all of SO-1 in one go. The sum is 350 and the discount of 1000 is larger; both are
    // stored as given, and the size of the discount makes the rounded shares easy to read.
    sales::JualDraft fullDelivery(const QString& no)
    {
        return draft(no, QStringLiteral("SO-1"), {line("A", 1, 100), line("B", 1, 100), line("C", 1, 100)},
                     {charge("4100", 50)}, 1000);
    }
};
ERP_DB_TEST_SUITE(JualEntrySave);

TEST_P(JualEntrySave, ANewSaleWritesItsRowsSharesThePartRowsAndClosesTheOrder)
{
    ASSERT_EQ(saveJual(fullDelivery(QStringLiteral("SJ-001")), true), JualSaveResult::Saved) << sErrMsg.toStdString();
    // 100 / 350 gives the ratio 0.29 per line; the charge's part falls on the last line.
    EXPECT_EQ(saleLines(QStringLiteral("SJ-001")), (QStringList{"A:1:290", "B:1:290", "C:1:420"}));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("select sum(Global_Disc) from Inv_Penjualan_Detail where NoFaktur='SJ-001'")),
                     1000);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan where NoFaktur='SJ-001' and Tipe='S' and "
                                   "Posted=0 and IsARModul='0' and Approve_By='' and JlhFaktur=350 and JLHDISC=1000")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan_Charges where NoFaktur='SJ-001' and Tipe='S'")), 1);
    // One part row per line: the line's product, batch, warehouse and quantity, no cost before posting.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan_Detail_Part where NoFaktur='SJ-001' and Tipe='S' "
                                   "and mstockid=StockId and BatchNo='B-' || StockId and BatchFaktur='RCV-1' "
                                   "and WareHouseId='G1' and Qty=1 and HPP=0")),
              3);
    // Nothing of SO-1 is left to deliver, which turns its state from 0 to 1.
    EXPECT_EQ(orderClosed(QStringLiteral("SO-1")), 1);
}

TEST_P(JualEntrySave, TheOrderStateFollowsWhatIsLeftAndAHandCancelStays)
{
    ASSERT_EQ(saveJual(draft(QStringLiteral("SJ-001"), QStringLiteral("SO-2"), {line("A", 2, 100)}), true),
              JualSaveResult::Saved);
    // 2 of 5 pieces are delivered, so 3 are left and the order stays open.
    EXPECT_EQ(orderClosed(QStringLiteral("SO-2")), 0);
    exec(QStringLiteral("update Inv_Order_Penjualan set Closed=2 where Order_No='SO-2'"));
    // These 3 pieces complete the order, which would normally set it to 1; the 2 entered by hand
    // has to survive that.
    ASSERT_EQ(saveJual(draft(QStringLiteral("SJ-002"), QStringLiteral("SO-2"), {line("A", 3, 100)}), true),
              JualSaveResult::Saved);
    EXPECT_EQ(orderClosed(QStringLiteral("SO-2")), 2);
}

TEST_P(JualEntrySave, ANumberInUseFailsAndLeavesTheOtherSaleAsItWas)
{
    ASSERT_EQ(saveJual(fullDelivery(QStringLiteral("SJ-001")), true), JualSaveResult::Saved);
    const QStringList before = allSaleRows();
    // The draft names another order and has a single line, so a trace of it in SJ-001 would show
    // in the comparison.
    EXPECT_EQ(saveJual(draft(QStringLiteral("SJ-001"), QStringLiteral("SO-2"), {line("A", 1, 100)}), true),
              JualSaveResult::Failed);
    // nErrNo is shared state, so the failure wanted here is cleared and does not carry over into
    // what follows.
    nErrNo = 0;
    EXPECT_EQ(allSaleRows(), before);
    EXPECT_EQ(saleLines(QStringLiteral("SJ-001")), (QStringList{"A:1:290", "B:1:290", "C:1:420"}));
}

TEST_P(JualEntrySave, ChangingTheOrderRecomputesTheNewAndThePreviousOrder)
{
    ASSERT_EQ(saveJual(fullDelivery(QStringLiteral("SJ-001")), true), JualSaveResult::Saved);
    ASSERT_EQ(orderClosed(QStringLiteral("SO-1")), 1);
    auto d = draft(QStringLiteral("SJ-001"), QStringLiteral("SO-2"), {line("A", 5, 100)});
    // Moving the sale takes its delivery away from SO-1, which reopens, and the 5 pieces close
    // SO-2. Without the third argument the save would not be told about SO-1.
    ASSERT_EQ(saveJual(d, false, QStringLiteral("SO-1")), JualSaveResult::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(orderClosed(QStringLiteral("SO-2")), 1);
    EXPECT_EQ(orderClosed(QStringLiteral("SO-1")), 0);
    // The old rows are replaced, not added to: three lines become one, the part rows follow, the
    // charge goes, and the share is 0 because this draft has no discount.
    EXPECT_EQ(saleLines(QStringLiteral("SJ-001")), (QStringList{"A:5:0"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan_Detail_Part where NoFaktur='SJ-001'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan_Charges where NoFaktur='SJ-001'")), 0);
}

TEST_P(JualEntrySave, APostedOrCancelledSaleIsNotChanged)
{
    ASSERT_EQ(saveJual(fullDelivery(QStringLiteral("SJ-001")), true), JualSaveResult::Saved);
    for (const char* state : {"Posted=1", "IsCancel=1"}) {
        // Both flags are cleared before one is set, so in the second pass the cancel flag alone
        // has to stop the save. The updates need no filter, as one sale is stored.
        exec(QStringLiteral("update Inv_Penjualan set Posted=0, IsCancel=0"));
        exec(QStringLiteral("update Inv_Penjualan set ") + QString::fromLatin1(state));
        const QStringList before = allSaleRows();
        EXPECT_EQ(saveJual(draft(QStringLiteral("SJ-001"), QStringLiteral("SO-1"), {line("A", 1, 100)}), false),
                  JualSaveResult::Stale)
            << state;
        EXPECT_EQ(allSaleRows(), before) << state;
        EXPECT_EQ(saleLines(QStringLiteral("SJ-001")).size(), 3) << state;
    }
}

TEST_P(JualEntrySave, AFailureAtAnyStatementLeavesNothingHalfWritten)
{
    ASSERT_EQ(saveJual(draft(QStringLiteral("SJ-001"), QStringLiteral("SO-2"), {line("A", 1, 100)}), true),
              JualSaveResult::Saved);
    const QStringList tables{"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges", "Inv_Penjualan_Detail_Part",
                             "Inv_Order_Penjualan"};
    for (bool isNew : {true, false}) {
        // Taken anew for both passes, as the edit starts from what the first pass leaves. The
        // order table is included, so its state has to be rolled back as well.
        const QStringList before = testsupport::tableContents(cnn(), tables);
        bool saved = false;
        // n moves the failure one statement further each turn until the save ends before reaching
        // it. By then its statements have been tried one by one; the limit of 60 keeps the loop
        // finite.
        for (int n = 1; n < 60 && !saved; ++n) {
            auto d = isNew ? fullDelivery(QStringLiteral("SJ-002"))
                           : draft(QStringLiteral("SJ-001"), QStringLiteral("SO-1"),
                                   {line("A", 1, 100), line("B", 1, 100), line("C", 1, 100)}, {charge("4100", 50)});
            cnn().failStatement(n);
            // The previous order's recompute runs after the commit, outside this transaction: not named here.
            const JualSaveResult r = saveJual(d, isNew);
            // Switched off before the checks, whose own queries would otherwise be open to the
            // planned failure.
            cnn().failStatement(0);
            nErrNo = 0;
            if (r == JualSaveResult::Saved) {
                // Success at a small n would mean that hardly any statement was put to the test.
                ASSERT_GT(n, 8) << "the save ran too few statements";
                saved = true;
                break;
            }
            // Stops at the first difference, because later turns would start from spoiled tables
            // and report misleading errors.
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << (isNew ? "new" : "edit") << " sale, statement " << n;
            ASSERT_EQ(saleLines(QStringLiteral("SJ-001")), (QStringList{"A:1:0"})) << "statement " << n;
            ASSERT_EQ(orderClosed(QStringLiteral("SO-1")), 0) << "statement " << n;
        }
        EXPECT_TRUE(saved);
        EXPECT_EQ(orderClosed(QStringLiteral("SO-1")), 1);
        if (isNew) {
            // Back to the start for the edit: the new sale goes.
            for (const char* t : {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges", "Inv_Penjualan_Detail_Part"})
                exec(QStringLiteral("delete from %1 where NoFaktur='SJ-002'").arg(QLatin1String(t)));
            // The new sale had closed SO-1. The edit pass delivers the same order and expects it
            // open after each failed turn, so it is reset along with the deleted rows.
            exec(QStringLiteral("update Inv_Order_Penjualan set Closed=0"));
        }
    }
}
