/*
 * Checks what remains of a sales order when it is taken over into a delivery: open quantities,
 * open charges, the price a line carries, the cash remark and the customer's discount percents.
 * The database tests insert orders and documents through the fixture's helpers, call the function
 * under test and compare the outcome with short strings such as "A:6" or with arrays of six
 * percents. Lines and charges of a document hold no order number, so they count against an order
 * through the document header that names it. A read that fails is kept apart from a read that
 * finds nothing.
 */
#include "JualEntryFixture.h"

#include "BackendDatabase.h"
#include "sales/JualTakeOver.h"

using namespace sales;

class JualEntryTakeOver : public JualEntryTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the customer and products below are written through
        // the base fixture's helpers.
        JualEntryTest::SetUp();
        addCustomer(QStringLiteral("C1"));
        for (const char* p : {"A", "B", "C"})
            addProduct(QString::fromLatin1(p));
    }
    // A document of the given kind and state naming the order, with one line.
    void addDelivered(const QString& no, const QString& tipe, const QString& order, const QString& stock, double qty,
                      int posted = 0, int cancelled = 0)
    {
        exec(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, "
                            "Posted, IsCancel) values (?, ?, ?, ?, ?, ?, 'C1', ?, ?)"),
             {sPTID, sLOID, tipe, no, order, QDate(2026, 3, 5), posted, cancelled});
        // The line repeats the header's NoFaktur and Tipe, which tie the two together; the order
        // number is stored in the header alone.
        exec(QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Qty) "
                            "values (?, ?, ?, ?, ?, ?)"),
             {sPTID, sLOID, no, tipe, stock, qty});
    }
    // Adds a charge to a document of kind S. The row does not name the order, so addDelivered must
    // also have stored a header with the same number for the charge to count. Amount is derived
    // from the other two values: 3 at 10 gives 30.
    void addBilledCharge(const QString& no, const QString& acc, const QString& desc, double qty, double price)
    {
        exec(QStringLiteral("insert into Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Qty, "
                            "Harga, Amount) values (?, ?, ?, 'S', ?, ?, ?, ?, ?)"),
             {sPTID, sLOID, no, acc, desc, qty, price, qty * price});
    }
    // Returns the open lines as "product:quantity" in the order they were delivered by
    // openOrderLines, so a comparison also fixes their sequence. The success check inside means an
    // empty list stands for nothing open, not for a failed read.
    QStringList open(const QString& order)
    {
        QList<OpenOrderLine> lines;
        EXPECT_TRUE(openOrderLines(order, &lines));
        QStringList out;
        for (const auto& l : lines)
            out << l.stockId + QLatin1Char(':') + QString::number(l.qty);
        return out;
    }
    // Works like open, but shows the price too, since the same account and description can come
    // back more than once.
    QStringList openCharges(const QString& order)
    {
        QList<OpenOrderCharge> charges;
        EXPECT_TRUE(openOrderCharges(order, &charges));
        QStringList out;
        for (const auto& c : charges)
            out << c.accId + QLatin1Char(':') + c.description + QLatin1Char(':') + QString::number(c.qty) + QLatin1Char('@')
                       + QString::number(c.harga);
        return out;
    }
};
ERP_DB_TEST_SUITE(JualEntryTakeOver);

TEST_P(JualEntryTakeOver, EveryDocumentOfTheOrderCountsAgainstItsProduct)
{
    // B is ordered on two separate lines of 5 to show that deliveries are subtracted per product
    // and not shared out between lines: with 3 delivered each line shows 5 - 3 = 2, though 10 - 3
    // = 7 are left in total. A has 10 - 4 = 6 left.
    addOrder(QStringLiteral("SO-1"), QStringLiteral("C1"), {{"A", 10, 100}, {"B", 5, 50}, {"B", 5, 50}, {"C", 2, 10}});
    // Unposted, posted, cancelled and a document of another kind: all of them count.
    addDelivered(QStringLiteral("SJ-1"), QStringLiteral("S"), QStringLiteral("SO-1"), QStringLiteral("A"), 1);
    addDelivered(QStringLiteral("SJ-2"), QStringLiteral("S"), QStringLiteral("SO-1"), QStringLiteral("A"), 1, 1);
    addDelivered(QStringLiteral("SJ-3"), QStringLiteral("S"), QStringLiteral("SO-1"), QStringLiteral("A"), 1, 1, 1);
    addDelivered(QStringLiteral("RJ-1"), QStringLiteral("R"), QStringLiteral("SO-1"), QStringLiteral("A"), 1);
    addDelivered(QStringLiteral("SJ-4"), QStringLiteral("S"), QStringLiteral("SO-1"), QStringLiteral("B"), 3);
    addDelivered(QStringLiteral("SJ-5"), QStringLiteral("S"), QStringLiteral("SO-1"), QStringLiteral("C"), 2);
    // Another order's delivery of A does not.
    addOrder(QStringLiteral("SO-2"), QStringLiteral("C1"), {{"A", 1, 100}});
    addDelivered(QStringLiteral("SJ-6"), QStringLiteral("S"), QStringLiteral("SO-2"), QStringLiteral("A"), 1);

    // Both lines of B are reduced by all of B; C is delivered in full and not offered.
    EXPECT_EQ(open(QStringLiteral("SO-1")), (QStringList{"A:6", "B:2", "B:2"}));
    // A fully delivered order and an unknown one both give a successful read with no lines.
    EXPECT_TRUE(open(QStringLiteral("SO-2")).isEmpty());
    EXPECT_TRUE(open(QStringLiteral("NONE")).isEmpty());
}

TEST_P(JualEntryTakeOver, TheOpenLineKeepsTheOrderedPriceDiscountsAndTexts)
{
    addOrder(QStringLiteral("SO-1"), QStringLiteral("C1"), {{"A", 4, 999, 12.5}});
    // The update has no where clause; it relies on SO-1 having the one order line this test reads.
    exec(QStringLiteral("update Inv_Order_Penjualan_Detail set PctDisc2=5, StockAlias='Alias A', GudKet='Rak 1', "
                        "Keterangan='Pelan-pelan'"));
    QList<OpenOrderLine> lines;
    ASSERT_TRUE(openOrderLines(QStringLiteral("SO-1"), &lines));
    // Must stop the test when it fails, because the checks below index lines[0].
    ASSERT_EQ(lines.size(), 1);
    EXPECT_DOUBLE_EQ(lines[0].harga, 999);
    EXPECT_DOUBLE_EQ(lines[0].pct[0], 12.5);
    EXPECT_DOUBLE_EQ(lines[0].pct[1], 5);
    EXPECT_EQ(lines[0].alias, QStringLiteral("Alias A"));
    EXPECT_EQ(lines[0].gudKet, QStringLiteral("Rak 1"));
    EXPECT_EQ(lines[0].keterangan, QStringLiteral("Pelan-pelan"));
    EXPECT_EQ(lines[0].unit, QStringLiteral("PCS"));

    // A net-price order folds both percents into the price; otherwise they stay on the line.
    const LinePrice net = orderLinePrice(lines[0].harga, lines[0].pct, true);
    // Each discount is rounded to cents before the next is taken. Rounding just once at the end
    // would give 999 x 0.875 x 0.95 = 830.41875, so 830.42.
    EXPECT_DOUBLE_EQ(net.harga, 830.41);  // 999 - 124.88 = 874.12; 874.12 - 43.71
    // The percents are cleared because the price already contains them; left on the line they
    // would be deducted a second time.
    EXPECT_EQ(net.pct, (std::array<double, 6>{}));
    const LinePrice gross = orderLinePrice(lines[0].harga, lines[0].pct, false);
    EXPECT_DOUBLE_EQ(gross.harga, 999);
    EXPECT_EQ(gross.pct, lines[0].pct);
}

TEST_P(JualEntryTakeOver, ChargesAreGroupedByAccountDescriptionAndPrice)
{
    addOrder(QStringLiteral("SO-1"), QStringLiteral("C1"), {{"A", 1, 100}});
    addOrderCharge(QStringLiteral("SO-1"), QStringLiteral("4100"), QStringLiteral("Ongkos kirim"), 2, 100);
    addOrderCharge(QStringLiteral("SO-1"), QStringLiteral("4200"), QStringLiteral("Asuransi"), 1, 30);
    addOrderCharge(QStringLiteral("SO-1"), QStringLiteral("4300"), QStringLiteral("Pasang"), 3, 10);
    // This header links the billed charges below to SO-1.
    addDelivered(QStringLiteral("SJ-1"), QStringLiteral("S"), QStringLiteral("SO-1"), QStringLiteral("A"), 1);
    addBilledCharge(QStringLiteral("SJ-1"), QStringLiteral("4100"), QStringLiteral("Ongkos kirim"), 1, 100);
    // The price differs from the ordered 100, which makes a second billed group. Each group is
    // subtracted from the ordered 2 by itself, so 2 - 1 = 1 appears twice, at the order's price
    // and not at 120.
    addBilledCharge(QStringLiteral("SJ-1"), QStringLiteral("4100"), QStringLiteral("Ongkos kirim"), 1, 120);
    addBilledCharge(QStringLiteral("SJ-1"), QStringLiteral("4300"), QStringLiteral("Pasang"), 3, 10);
    // The charge billed at two prices meets two groups; the unbilled one is offered whole; the fully billed
    // one is not offered.
    EXPECT_EQ(openCharges(QStringLiteral("SO-1")),
              (QStringList{"4100:Ongkos kirim:1@100", "4100:Ongkos kirim:1@100", "4200:Asuransi:1@30"}));
}

// The prefix is added for terms of 0 unless the remark already begins with CASH in capitals. The
// dash is not part of that test, so "CASHLESS" stays as it is, while lower-case "cash dulu" is
// prefixed. With terms of 30 the remark is left alone.
TEST(JualEntryRules, CashCustomersGetThePrefixOnce)
{
    const struct {
        int terms;
        const char* remark;
        const char* result;
    } cases[] = {
        {0, "", "CASH-"},
        {0, "Antar pagi", "CASH-Antar pagi"},
        {0, "CASH-Antar pagi", "CASH-Antar pagi"},
        {0, "CASHLESS", "CASHLESS"},
        {0, "cash dulu", "CASH-cash dulu"},
        {30, "Antar pagi", "Antar pagi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cashRemark(c.terms, QString::fromLatin1(c.remark)), QString::fromLatin1(c.result)) << c.remark;
}

TEST_P(JualEntryTakeOver, CustomerPercentsAreZeroWithoutAMatchOrWithoutItsScheme)
{
    exec(QStringLiteral("update Inv_Stock set Kategori_Id='K1', Merek_Id='M1' where StockId='A'"));
    exec(QStringLiteral("insert into Inv_SetDisc (PTID, LOID, Disc_Id, Disc1, Disc2, Disc3, Disc4, Disc5, Disc6) "
                        "values (?, ?, 'D10', 10, 5, 0, 0, 0, 1)"),
         {sPTID, sLOID});
    // The scheme exists but no row gives it to the customer yet. Six zeros are a known answer
    // here, distinct from the nullopt of a failed read.
    EXPECT_EQ(customerPercents(QStringLiteral("C1"), QStringLiteral("A")), (std::array<double, 6>{}));
    exec(QStringLiteral("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
                        "values (?, ?, 'C1', 'K1', '', '', 'D10')"),
         {sPTID, sLOID});
    // The sixth percent is set while the third to fifth are zero, so a value landing in the wrong
    // position would show.
    EXPECT_EQ(customerPercents(QStringLiteral("C1"), QStringLiteral("A")), (std::array<double, 6>{10, 5, 0, 0, 0, 1}));
    // A product that is not an active product takes nothing.
    EXPECT_EQ(customerPercents(QStringLiteral("C1"), QStringLiteral("ZZZ")), (std::array<double, 6>{}));
    // The scheme deleted: zeros, not whatever the join leaves.
    exec(QStringLiteral("delete from Inv_SetDisc where Disc_Id='D10'"));
    EXPECT_EQ(customerPercents(QStringLiteral("C1"), QStringLiteral("A")), (std::array<double, 6>{}));
}

TEST_P(JualEntryTakeOver, CustomerPercentsGiveNoAnswerWhenAReadFails)
{
    exec(QStringLiteral("update Inv_Stock set Kategori_Id='K1' where StockId='A'"));
    exec(QStringLiteral("insert into Inv_SetDisc (PTID, LOID, Disc_Id, Disc1) values (?, ?, 'D10', 10)"), {sPTID, sLOID});
    exec(QStringLiteral("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
                        "values (?, ?, 'C1', 'K1', '', '', 'D10')"),
         {sPTID, sLOID});
    // The product's read, then the discount's: either failing leaves nothing known, not six zeros.
    for (int n : {1, 2}) {
        // Armed after the set-up statements, so that n counts the reads of customerPercents
        // itself: 1 is the product, 2 the discount.
        cnn().failStatement(n);
        EXPECT_EQ(customerPercents(QStringLiteral("C1"), QStringLiteral("A")), std::nullopt) << n;
        EXPECT_NE(nErrNo, 0) << n;
        cnn().failStatement(0);
        // Cleared so that the second round's error check cannot pass on the number left by the
        // first.
        nErrNo = 0;
    }
    // With the failure switched off the same rows answer again, which shows that a failed read
    // leaves no lasting effect. Percents not given in the insert come back as 0.
    EXPECT_EQ(customerPercents(QStringLiteral("C1"), QStringLiteral("A")), (std::array<double, 6>{10, 0, 0, 0, 0, 0}));
}
