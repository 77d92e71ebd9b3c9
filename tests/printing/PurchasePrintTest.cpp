// Print data of the purchase and stock documents: the shared document-line layout, line order, the price
// factor of purchase orders and the texts the queries build.
#include "PrintFixture.h"

#include "core/Globals.h"
#include "printing/clsReport.h"

using namespace printtest;

namespace {

// An empty entry marks a column without a name, so its place in the list counts: the supplier's
// contact text sits at index 4 and the tests can reach it only by that number. The last column,
// seq_no, is the printed order key.
const QStringList kOrderColumns = {
    "Order_No", "Tgl_Order", "Vendor_Name", "Address", "", "SendTo", "SalesName", "StockId", "StockName",
    "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "Amount", "Unit", "Terbilang", "",
    "strDisc", "", "", "", "", "", "", "ExpDate", "Currency_id", "seq_no"};

// Every test starts with supplier V1 and products P1 and P2 in the tables, and with its own
// clsReport. Tests then add orders, open them through openOrder and compare whole columns as text,
// one entry per row.
class PurchasePrint : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addSupplier(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
    }

    // Sets the document number first, because OpenOrderBeli takes no argument and reads it from
    // the report. The result is a reference to record set 0 of rpt, not a copy, so read its values
    // before opening another order. Nothing is checked here: a failed open also returns, and the
    // caller has to test isOpen.
    db::Recordset& openOrder(const QString& no)
    {
        rpt.setFaktur(no);
        rpt.OpenOrderBeli();
        return *rpt.DataSource(0);
    }

    clsReport rpt;
};

TEST_P(PurchasePrint, OrderColumnsAndRows)
{
    addOrder(QStringLiteral("OP-1"));
    // Quantity 3 at 1000, percentages 10 and 5.5, discount amount 300.
    addOrderLine(QStringLiteral("OP-1"), 1, QStringLiteral("P1"), 3, 1000, 10, 5.5, 300);
    addOrderCharge(QStringLiteral("OP-1"), 1, QStringLiteral("6100"), 25000);
    db::Recordset& rs = openOrder(QStringLiteral("OP-1"));
    ASSERT_TRUE(rs.isOpen()) << sErrMsg.toStdString();
    expectColumns(rs, kOrderColumns);
    ASSERT_EQ(rs.RecordCount(), 2);
    // The line: product columns from the product; the charge: account and description in their place.
    EXPECT_EQ(columnTexts(rs, "StockId"), (QStringList{"P1", "6100"}));
    EXPECT_EQ(columnTexts(rs, "StockName"), (QStringList{"Baut M10", "Ongkos 6100"}));
    // Text columns that a charge cannot fill come out as empty text, whereas its ExpDate further
    // down is a real null.
    EXPECT_EQ(columnTexts(rs, "Kategori_Id"), (QStringList{"KAT", ""}));
    EXPECT_EQ(columnTexts(rs, "ukuran"), (QStringList{"10x20", ""}));
    // The quantity in words, with a blank after the last word: 3 gives "Tiga " and the charge's 1
    // gives "Satu ".
    EXPECT_EQ(columnTexts(rs, "Qty_Ter"), (QStringList{"Tiga ", "Satu "}));
    EXPECT_EQ(columnTexts(rs, "Harga"), (QStringList{"1000.00", "25000.00"}));
    // The amount takes off the discount amount and not the percentages: 3 * 1000 - 300 = 2700. The
    // order in OrderPricesFollowThePostRight shows the difference, where 2 * 500 stays 1000.00
    // despite its 10 percent.
    EXPECT_EQ(columnTexts(rs, "Amount"), (QStringList{"2700.00", "25000.00"}));
    EXPECT_EQ(columnTexts(rs, "Unit"), (QStringList{"PCS", "LOT"}));
    EXPECT_EQ(columnTexts(rs, "strDisc"), (QStringList{"10.00+5.50", "0.00"}));
    EXPECT_EQ(columnTexts(rs, "ExpDate"), (QStringList{"2027-01-31", "<null>"}));
    EXPECT_EQ(columnTexts(rs, "seq_no"), (QStringList{"11", "21"}));
    EXPECT_EQ(columnTexts(rs, "Vendor_Name"), (QStringList{"CV Sumber Baut", "CV Sumber Baut"}));
    EXPECT_EQ(columnTexts(rs, 4).first(), QStringLiteral("Bandung\r\nTelp :022-111\r\nFax :022-222"));
    EXPECT_EQ(columnTexts(rs, "Currency_id").first(), QStringLiteral("IDR"));
}

// Lines in line-number order (as numbers), then charges; the key keeps its text value.
TEST_P(PurchasePrint, OrderLinesByNumberThenCharges)
{
    addOrder(QStringLiteral("OP-2"));
    // More than nine lines are needed, since number order and text order differ only from 10 on.
    // They go in shuffled, so insertion order cannot pass for sorting.
    for (int seq : {12, 3, 10, 1, 2, 11, 4, 5, 6, 7, 8, 9})
        addOrderLine(QStringLiteral("OP-2"), seq, QStringLiteral("P1"), seq, 10);
    addOrderCharge(QStringLiteral("OP-2"), 2, QStringLiteral("6200"), 5);
    addOrderCharge(QStringLiteral("OP-2"), 1, QStringLiteral("6100"), 5);
    db::Recordset& rs = openOrder(QStringLiteral("OP-2"));
    // Sorting the key as text would give 11, 110, 111, 112, 12 and so on.
    EXPECT_EQ(columnTexts(rs, "seq_no"), (QStringList{"11", "12", "13", "14", "15", "16", "17", "18", "19", "110",
                                                      "111", "112", "21", "22"}));
}

// Charges alone, lines alone, a missing product and a missing supplier.
TEST_P(PurchasePrint, OrderPartsThatAreMissing)
{
    addOrder(QStringLiteral("OP-C"));
    addOrderCharge(QStringLiteral("OP-C"), 1, QStringLiteral("6100"), 5);
    // An order with no goods lines must still print its charges.
    EXPECT_EQ(columnTexts(openOrder(QStringLiteral("OP-C")), "seq_no"), QStringList{"21"});

    addOrder(QStringLiteral("OP-L"));
    addOrderLine(QStringLiteral("OP-L"), 1, QStringLiteral("GONE"), 1, 10);
    db::Recordset& rs = openOrder(QStringLiteral("OP-L"));
    EXPECT_EQ(columnTexts(rs, "seq_no"), QStringList{"11"});
    // The line itself says GONE, yet the column is null: StockId is read from the product, not
    // from the line. The row stays, only its product columns are lost.
    EXPECT_EQ(columnTexts(rs, "StockId"), QStringList{"<null>"});
    EXPECT_EQ(columnTexts(rs, "StockName"), QStringList{"<null>"});

    exec(QStringLiteral("DELETE FROM Inv_Supplier WHERE Vendor_Id = 'V1'"));
    db::Recordset& lost = openOrder(QStringLiteral("OP-L"));
    EXPECT_EQ(columnTexts(lost, "Vendor_Name"), QStringList{"<null>"});
    // Without a supplier the whole contact text is null, not a text with bare Telp and Fax labels.
    EXPECT_EQ(columnTexts(lost, 4), QStringList{"<null>"});
}

// An operator without the post right of purchase orders gets every price and amount as 0, lines and charges.
TEST_P(PurchasePrint, OrderPricesFollowThePostRight)
{
    addOrder(QStringLiteral("OP-3"));
    addOrderLine(QStringLiteral("OP-3"), 1, QStringLiteral("P1"), 2, 500, 10);
    addOrderCharge(QStringLiteral("OP-3"), 1, QStringLiteral("6100"), 7000);
    struct Case {
        bool post;
        QStringList harga, amount;
    };
    // With the right, 2 * 500 prints as 1000.00; without it, price and amount are zero in both
    // rows.
    const Case cases[] = {{true, {"500.00", "7000.00"}, {"1000.00", "7000.00"}},
                          {false, {"0.00", "0.00"}, {"0.00", "0.00"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        // The right is changed between two opens of the same order on the same report, so a
        // look-up kept from the first open would fail the second case.
        setRight(QStringLiteral("INV_ORDER_BELI"), QStringLiteral("post"), c.post);
        db::Recordset& rs = openOrder(QStringLiteral("OP-3"));
        EXPECT_EQ(columnTexts(rs, "Harga"), c.harga);
        EXPECT_EQ(columnTexts(rs, "Amount"), c.amount);
        // Quantities and discount percentages are not hidden and stay the same in both cases.
        EXPECT_EQ(columnTexts(rs, "Qty"), (QStringList{"2.00", "1.00"}));
        EXPECT_EQ(columnTexts(rs, "strDisc"), (QStringList{"10.00", "0.00"}));
    }
}

TEST_P(PurchasePrint, OrderContactAndDiscountTexts)
{
    struct Case {
        QVariant city, phone, fax;
        QString contact;
    };
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    // An empty city drops out together with its line break, while a null in the city or the phone
    // turns the whole text into null.
    const Case cases[] = {
        {QStringLiteral("Bandung"), QStringLiteral("1"), QStringLiteral("2"), "Bandung\r\nTelp :1\r\nFax :2"},
        {QStringLiteral(""), QStringLiteral("1"), QStringLiteral("2"), "Telp :1\r\nFax :2"},
        {null, QStringLiteral("1"), QStringLiteral("2"), "<null>"},
        {QStringLiteral("Bandung"), null, QStringLiteral("2"), "<null>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString v = QStringLiteral("S%1").arg(++n), no = QStringLiteral("OP-S%1").arg(n);
        addSupplier(v, QStringLiteral("Pemasok"), c.city, c.phone, c.fax);
        // The header is written directly because addOrder names supplier V1, and each case needs a
        // supplier of its own.
        insert(QStringLiteral("Inv_Order_Pembelian"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"Vendor_Id", v}});
        addOrderCharge(no, n, QStringLiteral("6100"), 1);
        EXPECT_EQ(columnTexts(openOrder(no), 4), QStringList{c.contact}) << n;
    }
    struct Disc {
        double pct;
        QVariant pct2;
        QString text;
    };
    // A second percentage of 0 is left out, any other is joined with a plus sign, and a null one
    // makes the whole text null. The invalid QVariant marks the null case and is replaced by a
    // typed null before binding.
    const Disc discs[] = {{0, 0.0, "0.00"}, {12.5, 0.0, "12.50"}, {10, 2.25, "10.00+2.25"}, {10, QVariant(), "<null>"}};
    addOrder(QStringLiteral("OP-D"));
    int seq = 0;
    QStringList expected;
    for (const Disc& d : discs) {
        // Numbers 101 to 104 keep the rows in the order of the table above, which the comparison
        // relies on.
        addOrderLine(QStringLiteral("OP-D"), 100 + ++seq, QStringLiteral("P2"), 1, 1, d.pct,
                     d.pct2.isValid() ? d.pct2 : QVariant(QMetaType::fromType<double>()));
        expected << d.text;
    }
    EXPECT_EQ(columnTexts(openOrder(QStringLiteral("OP-D")), "strDisc"), expected);
}

// Only the login company and location; a number with a quote is only a number.
TEST_P(PurchasePrint, OrderOfAnotherLocationOrUnknownNumberIsEmpty)
{
    addOrder(QStringLiteral("OP-X"), QStringLiteral("ZZ"));
    addOrderLine(QStringLiteral("OP-X"), 1, QStringLiteral("P1"), 1, 1, 0, 0.0, 0, QStringLiteral("ZZ"));
    for (const QString& no : {QStringLiteral("OP-X"), QStringLiteral("NOPE"), QStringLiteral("OP-X' OR '1'='1")}) {
        db::Recordset& rs = openOrder(no);
        EXPECT_TRUE(rs.isOpen()) << no.toStdString();
        EXPECT_EQ(rs.RecordCount(), 0) << no.toStdString();
    }
    // Finding no order is not an error: the record set is open with no rows and the error number
    // stays 0, unlike after a failing statement.
    EXPECT_EQ(nErrNo, 0);
}

// DataSource gives a usable record set for 0 and 1 even while nothing is open, so callers test
// isOpen and not the pointer. A purchase order fills only number 0, and CloseData may be called
// repeatedly.
TEST_P(PurchasePrint, DataSourceAndCloseData)
{
    EXPECT_FALSE(rpt.DataSource(1)->isOpen());
    rpt.CloseData();  // before any open: nothing
    addOrder(QStringLiteral("OP-4"));
    addOrderCharge(QStringLiteral("OP-4"), 1, QStringLiteral("6100"), 1);
    EXPECT_TRUE(openOrder(QStringLiteral("OP-4")).isOpen());
    EXPECT_FALSE(rpt.DataSource(1)->isOpen());
    EXPECT_NE(rpt.DataSource(0), rpt.DataSource(1));
    rpt.CloseData();
    EXPECT_FALSE(rpt.DataSource(0)->isOpen());
    rpt.CloseData();
    EXPECT_FALSE(rpt.DataSource(0)->isOpen());
}

// A failing statement leaves the record set unopened and the error pending, with no message.
TEST_P(PurchasePrint, FailingStatementLeavesErrorPending)
{
    addOrder(QStringLiteral("OP-5"));
    rpt.setFaktur(QStringLiteral("OP-5"));
    // Set after addOrder so that the fixture's own insert is not counted. If OpenOrderBeli ever
    // runs another statement before the order query, this number has to follow.
    cnn().failStatement(2);  // the rights look-up first, then the order
    rpt.OpenOrderBeli();
    EXPECT_FALSE(rpt.DataSource(0)->isOpen());
    EXPECT_NE(nErrNo, 0);
}

}  // namespace

// TEST_P only defines test patterns; without an instantiation of the suite none of the tests above
// would run.
ERP_DB_TEST_SUITE(PurchasePrint);
