/*
 * Runs tax::swapNumber between the posting steps of a sale and checks that batches, cost parts,
 * journals and flags follow the new number. Set-up stores one posted receipt whose batch holds 10
 * units at cost 10, so a sale of 4 costs 40 whatever number the batch carries. One test swaps the
 * receipt before the sale is posted, the other swaps the sale after it was posted. In both, the
 * sale is added first and drawn from stock only by the later post call.
 */
#include "../sales/JualFixture.h"

#include "tax/NumberSwap.h"

// Sales on both sides of a swap: a delivery drawing from a receipt's batch after the receipt was renumbered,
// and a posted delivery renumbered itself.
class SwapDeliveryPosting : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addProduct(QStringLiteral("P1"));
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"));
        // The header goes in already posted and the batch below carries the same number and date,
        // so a swap of RCV1 has both a document and its stock to rename.
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Posted) values (?, ?, 'B', 'RCV1', ?, 'SUP1', 1)",
             {sPTID, sLOID, QDate(2026, 2, 1)});
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 10, 10, QDate(2026, 2, 1));
    }
    // The table code comes first and the kind second; they are separate values, as the J and S of
    // the sale swap show.
    static tax::SwapResult swap(const char* table, const char* tipe, const QString& from, const QString& to)
    {
        return tax::swapNumber(QString::fromLatin1(table), QString::fromLatin1(tipe), from, to);
    }
};
ERP_DB_TEST_SUITE(SwapDeliveryPosting);

TEST_P(SwapDeliveryPosting, ADeliveryDrawnFromASwappedReceiptsBatchPosts)
{
    addSale(simple(QStringLiteral("S-001"), 4));
    const tax::SwapResult r = swap("B", "B", QStringLiteral("RCV1"), QStringLiteral("RCV9"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    // Posting runs after the swap, so the batch it draws from already stands under RCV9; 4 units
    // at cost 10 give the part P1:4:40.
    const costing::PostResult p = post(true, QStringLiteral("S-001"), QStringLiteral("S-001"));
    ASSERT_EQ(p.kind(), costing::PostResult::Kind::Completed) << p.message().toStdString();
    EXPECT_EQ(parts(QStringLiteral("S-001")), QStringList{QStringLiteral("P1:4:40")});
    EXPECT_EQ(number("select OutQty from Inv_FIFO where NoFaktur='RCV9'"), 4);
}

TEST_P(SwapDeliveryPosting, ASwappedPostedDeliveryUnpostsAndPostsAgainWithOneJournal)
{
    addSale(simple(QStringLiteral("S-001"), 4));
    ASSERT_EQ(post(true, QStringLiteral("S-001"), QStringLiteral("S-001")).kind(), costing::PostResult::Kind::Completed);
    const QStringList postedJournals = journals();
    ASSERT_EQ(postedJournals, QStringList{QStringLiteral("S-001:2")});

    const tax::SwapResult r = swap("J", "S", QStringLiteral("S-001"), QStringLiteral("S-009"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(journals(), QStringList{QStringLiteral("S-009:2")});
    EXPECT_EQ(parts(QStringLiteral("S-009")), QStringList{QStringLiteral("P1:4:40")});

    // Unposting is called with the new number alone, so it has to find the renamed journal and
    // give the 4 drawn units back: the sum of OutQty returns to 0 before the second posting.
    ASSERT_EQ(post(false, QStringLiteral("S-009"), QStringLiteral("S-009")).kind(), costing::PostResult::Kind::Completed);
    EXPECT_EQ(journals(), QStringList());
    EXPECT_EQ(number("select sum(OutQty) from Inv_FIFO"), 0);
    ASSERT_EQ(post(true, QStringLiteral("S-009"), QStringLiteral("S-009")).kind(), costing::PostResult::Kind::Completed);
    EXPECT_EQ(journals(), QStringList{QStringLiteral("S-009:2")});
    EXPECT_EQ(flags(QStringLiteral("S-009")), QStringLiteral("1010"));
    // The second posting must not bring the old number back either.
    EXPECT_EQ(flags(QStringLiteral("S-001")), QStringLiteral("gone"));
}
