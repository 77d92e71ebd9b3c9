// Print data of the purchase and stock documents: the shared document-line layout, line order, the price
// factor of purchase orders and the texts the queries build.
#include "PrintFixture.h"

#include "core/Globals.h"
#include "printing/clsReport.h"

#include <functional>

using namespace printtest;

namespace {

const QStringList kOrderColumns = {
    "Order_No", "Tgl_Order", "Vendor_Name", "Address", "", "SendTo", "SalesName", "StockId", "StockName",
    "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "Amount", "Unit", "Terbilang", "",
    "strDisc", "", "", "", "", "", "", "ExpDate", "Currency_id", "seq_no"};

class PurchasePrint : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addSupplier(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
    }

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
    addOrderLine(QStringLiteral("OP-1"), 1, QStringLiteral("P1"), 3, 1000, 10, 5.5, 300);
    addOrderCharge(QStringLiteral("OP-1"), 1, QStringLiteral("6100"), 25000);
    db::Recordset& rs = openOrder(QStringLiteral("OP-1"));
    ASSERT_TRUE(rs.isOpen()) << sErrMsg.toStdString();
    expectColumns(rs, kOrderColumns);
    ASSERT_EQ(rs.RecordCount(), 2);
    // The line: product columns from the product; the charge: account and description in their place.
    EXPECT_EQ(columnTexts(rs, "StockId"), (QStringList{"P1", "6100"}));
    EXPECT_EQ(columnTexts(rs, "StockName"), (QStringList{"Baut M10", "Ongkos 6100"}));
    EXPECT_EQ(columnTexts(rs, "Kategori_Id"), (QStringList{"KAT", ""}));
    EXPECT_EQ(columnTexts(rs, "ukuran"), (QStringList{"10x20", ""}));
    EXPECT_EQ(columnTexts(rs, "Qty_Ter"), (QStringList{"Tiga ", "Satu "}));
    EXPECT_EQ(columnTexts(rs, "Harga"), (QStringList{"1000.00", "25000.00"}));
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
    for (int seq : {12, 3, 10, 1, 2, 11, 4, 5, 6, 7, 8, 9})
        addOrderLine(QStringLiteral("OP-2"), seq, QStringLiteral("P1"), seq, 10);
    addOrderCharge(QStringLiteral("OP-2"), 2, QStringLiteral("6200"), 5);
    addOrderCharge(QStringLiteral("OP-2"), 1, QStringLiteral("6100"), 5);
    db::Recordset& rs = openOrder(QStringLiteral("OP-2"));
    EXPECT_EQ(columnTexts(rs, "seq_no"), (QStringList{"11", "12", "13", "14", "15", "16", "17", "18", "19", "110",
                                                      "111", "112", "21", "22"}));
}

// Charges alone, lines alone, a missing product and a missing supplier.
TEST_P(PurchasePrint, OrderPartsThatAreMissing)
{
    addOrder(QStringLiteral("OP-C"));
    addOrderCharge(QStringLiteral("OP-C"), 1, QStringLiteral("6100"), 5);
    EXPECT_EQ(columnTexts(openOrder(QStringLiteral("OP-C")), "seq_no"), QStringList{"21"});

    addOrder(QStringLiteral("OP-L"));
    addOrderLine(QStringLiteral("OP-L"), 1, QStringLiteral("GONE"), 1, 10);
    db::Recordset& rs = openOrder(QStringLiteral("OP-L"));
    EXPECT_EQ(columnTexts(rs, "seq_no"), QStringList{"11"});
    EXPECT_EQ(columnTexts(rs, "StockId"), QStringList{"<null>"});
    EXPECT_EQ(columnTexts(rs, "StockName"), QStringList{"<null>"});

    exec(QStringLiteral("DELETE FROM Inv_Supplier WHERE Vendor_Id = 'V1'"));
    db::Recordset& lost = openOrder(QStringLiteral("OP-L"));
    EXPECT_EQ(columnTexts(lost, "Vendor_Name"), QStringList{"<null>"});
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
    const Case cases[] = {{true, {"500.00", "7000.00"}, {"1000.00", "7000.00"}},
                          {false, {"0.00", "0.00"}, {"0.00", "0.00"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        setRight(QStringLiteral("INV_ORDER_BELI"), QStringLiteral("post"), c.post);
        db::Recordset& rs = openOrder(QStringLiteral("OP-3"));
        EXPECT_EQ(columnTexts(rs, "Harga"), c.harga);
        EXPECT_EQ(columnTexts(rs, "Amount"), c.amount);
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
    const Disc discs[] = {{0, 0.0, "0.00"}, {12.5, 0.0, "12.50"}, {10, 2.25, "10.00+2.25"}, {10, QVariant(), "<null>"}};
    addOrder(QStringLiteral("OP-D"));
    int seq = 0;
    QStringList expected;
    for (const Disc& d : discs) {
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
    EXPECT_EQ(nErrNo, 0);
}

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
    cnn().failStatement(2);  // the rights look-up first, then the order
    rpt.OpenOrderBeli();
    EXPECT_FALSE(rpt.DataSource(0)->isOpen());
    EXPECT_NE(nErrNo, 0);
}

// --- the other purchase and stock documents ------------------------------------------------------------------

class StockPrint : public PurchasePrint {
protected:
    void SetUp() override
    {
        PurchasePrint::SetUp();
        addWarehouse(QStringLiteral("G1"), QStringLiteral("Gudang Pusat"));
        addWarehouse(QStringLiteral("G2"), QStringLiteral("Gudang Cabang"));
        insert(QStringLiteral("Inv_BP"), {{"BP_Id", QStringLiteral("T1")}, {"BP_Name", QStringLiteral("PT Mitra Gudang")}});
    }
};

// The column contract of every member of the purchase and stock documents, over a small document each.
TEST_P(StockPrint, ColumnsOfEveryMember)
{
    struct Case {
        const char* member;
        std::function<void()> fixture;
        std::function<void()> open;
        QStringList columns;
    };
    const Case cases[] = {
        {"OpenOrderBeli",
         [] {
             addOrder(QStringLiteral("D1"));
             addOrderLine(QStringLiteral("D1"), 1, QStringLiteral("P1"), 1, 1);
         },
         [this] { rpt.OpenOrderBeli(); }, kOrderColumns},
        {"OpenOrderBeliReq",
         [] {
             insert(QStringLiteral("Inv_Order_Request"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("D1")}});
             insert(QStringLiteral("Inv_Order_Request_Detail"),
                    {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", QStringLiteral("D1")}, {"StockId", QStringLiteral("P1")},
                     {"Qty", 2.0}, {"Harga", 5.0}, {"PctDisc", 7.5}, {"Keterangan", QStringLiteral("segera")}});
         },
         [this] { rpt.OpenOrderBeliReq(); },
         {"Order_No", "Tgl_Order", "Vendor_Name", "Address", "", "SendTo", "SalesName", "StockId", "StockName",
          "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "Amount", "Unit", "Terbilang", "",
          "strDisc", "", "", "", "", "keterangan", "", "", "Currency_id", "seq_no"}},
        {"OpenBeli",
         [] {
             addPurchaseDoc(QStringLiteral("B"), QStringLiteral("D1"));
             addPurchaseLine(QStringLiteral("B"), QStringLiteral("D1"), 1, QStringLiteral("P1"), 1, 1);
         },
         [this] { rpt.OpenBeli(); },
         {"NoFaktur", "TglFaktur", "Vendor_Name", "Address", "City", "SendTo", "SalesName", "StockId", "StockName",
          "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "Amount", "Unit", "Terbilang", "",
          "strDisc", "", "WareHouseId", "", "", "", "BatchNo", "ExpDate", "seq_no"}},
        {"OpenReturBeli",
         [] {
             addPurchaseDoc(QStringLiteral("R"), QStringLiteral("D1"));
             addPurchaseLine(QStringLiteral("R"), QStringLiteral("D1"), 1, QStringLiteral("P1"), 1, 1);
         },
         [this] { rpt.OpenReturBeli(); },
         {"NoFaktur", "TglFaktur", "Vendor_Name", "Address", "City", "SendTo", "SalesName", "StockId", "StockName",
          "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "Amount", "Unit", "Terbilang"}},
        {"OpenAdjust",
         [] {
             addStockDoc(QStringLiteral("A"), QStringLiteral("D1"));
             addStockLine(QStringLiteral("A"), QStringLiteral("D1"), 1, QStringLiteral("P1"), QStringLiteral("G1"));
         },
         [this] {
             rpt.setR_Tipe(QStringLiteral("A"));
             rpt.OpenAdjust();
         },
         {"NoFaktur", "TglFaktur", "Vendor_Name", "Address", "City", "SendTo", "SalesName", "StockId", "StockName",
          "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "Amount", "Unit", "Terbilang", "",
          "", "", "", "", "", "Keterangan", "BatchNo", "ExpDate"}},
        {"OpenMutasi",
         [] {
             addStockDoc(QStringLiteral("M"), QStringLiteral("D1"), QStringLiteral("T1"));
             addStockLine(QStringLiteral("M"), QStringLiteral("D1"), 1, QStringLiteral("P1"), QStringLiteral("G1"),
                          QStringLiteral("G2"));
         },
         [this] { rpt.OpenMutasi(); },
         {"NoFaktur", "TglFaktur", "Vendor_Name", "Address", "City", "SendTo", "SalesName", "StockId", "StockName",
          "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga2", "Amount", "Unit", "", "",
          "strDisc", "", "Gudang_Desc", "Gudang_Desc", "", "Keterangan", "BatchNo", "ExpDate", "Currency_Id"}},
        {"OpenPajakReturBeli 1",
         [] {
             addPurchaseDoc(QStringLiteral("R"), QStringLiteral("R1"));
             addPurchaseLine(QStringLiteral("R"), QStringLiteral("R1"), 1, QStringLiteral("P1"), 1, 1);
             addDebitNote(QStringLiteral("D1"), {QStringLiteral("R1")});
         },
         [this] { rpt.OpenPajakReturBeli(QStringLiteral("1")); },
         {"NoFaktur", "StockId", "StockName", "Qty", "Amount", "Unit", "Currency_id", "Disc", "SeqNo"}},
        {"OpenPajakReturBeli 2", [] { addDebitNote(QStringLiteral("D1"), {}); },
         [this] { rpt.OpenPajakReturBeli(QStringLiteral("2")); },
         {"NoFaktur", "", "StockName", "Qty", "Amount", "", "Currency_id", "Disc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        c.fixture();
        rpt.setFaktur(QStringLiteral("D1"));
        c.open();
        const db::Recordset& rs = *rpt.DataSource(0);
        ASSERT_TRUE(rs.isOpen()) << sErrMsg.toStdString();
        EXPECT_EQ(rs.RecordCount(), 1);
        expectColumns(rs, c.columns);
        rpt.CloseData();
        for (const char* t : {"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "Inv_Order_Request",
                              "Inv_Order_Request_Detail", "Inv_Pembelian", "Inv_Pembelian_Detail", "Inv_Adjust",
                              "Inv_Adjust_Detail", "Inv_AP", "Inv_AP_Detail"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
}

TEST_P(StockPrint, ReceiptLinesThenChargesAndWarehouse)
{
    addPurchaseDoc(QStringLiteral("B"), QStringLiteral("PB-1"));
    addPurchaseCharge(QStringLiteral("B"), QStringLiteral("PB-1"), 3, 5000);
    for (int seq : {10, 2, 1})
        addPurchaseLine(QStringLiteral("B"), QStringLiteral("PB-1"), seq, QStringLiteral("P1"), seq, 100);
    rpt.setFaktur(QStringLiteral("PB-1"));
    rpt.OpenBeli();
    const db::Recordset& rs = *rpt.DataSource(0);
    EXPECT_EQ(columnTexts(rs, "seq_no"), (QStringList{"11", "12", "110", "23"}));
    EXPECT_EQ(columnTexts(rs, "Amount"), (QStringList{"100.00", "200.00", "1000.00", "5000.00"}));
    EXPECT_EQ(columnTexts(rs, "WareHouseId"), (QStringList{"G1", "G1", "G1", ""}));
    EXPECT_EQ(columnTexts(rs, "Unit"), (QStringList{"PCS", "PCS", "PCS", ""}));
    EXPECT_EQ(columnTexts(rs, "ExpDate"), (QStringList{"2027-06-30", "2027-06-30", "2027-06-30", "<null>"}));
    EXPECT_EQ(columnTexts(rs, "City").first(), QStringLiteral("Bandung"));
    // A receipt is not a return: the same number read as a return finds nothing.
    rpt.OpenReturBeli();
    EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 0);
}

// Adjustments by kind; a line whose product or warehouse is missing is left out, on transfers either warehouse.
TEST_P(StockPrint, StockDocumentsByKindAndJoins)
{
    addStockDoc(QStringLiteral("A"), QStringLiteral("AJ-1"));
    addStockLine(QStringLiteral("A"), QStringLiteral("AJ-1"), 1, QStringLiteral("P1"), QStringLiteral("G1"));
    addStockLine(QStringLiteral("A"), QStringLiteral("AJ-1"), 2, QStringLiteral("GONE"), QStringLiteral("G1"));
    addStockLine(QStringLiteral("A"), QStringLiteral("AJ-1"), 3, QStringLiteral("P2"), QStringLiteral("G9"));
    rpt.setFaktur(QStringLiteral("AJ-1"));
    struct Kind {
        const char* tipe;
        int rows;
    };
    for (const Kind k : {Kind{"A", 1}, Kind{"R", 0}, Kind{"G", 0}}) {
        rpt.setR_Tipe(QLatin1String(k.tipe));
        rpt.OpenAdjust();
        EXPECT_EQ(rpt.DataSource(0)->RecordCount(), k.rows) << k.tipe;
    }
    rpt.setR_Tipe(QStringLiteral("A"));
    rpt.OpenAdjust();
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), "SendTo"), QStringList{"Gudang Pusat"});
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), "Amount"), QStringList{"200.00"});

    addStockDoc(QStringLiteral("M"), QStringLiteral("MT-1"), QStringLiteral("T1"));
    addStockLine(QStringLiteral("M"), QStringLiteral("MT-1"), 5, QStringLiteral("P1"), QStringLiteral("G1"), QStringLiteral("G2"), 4);
    addStockLine(QStringLiteral("M"), QStringLiteral("MT-1"), 6, QStringLiteral("P2"), QStringLiteral("G9"), QStringLiteral("G2"));
    addStockLine(QStringLiteral("M"), QStringLiteral("MT-1"), 7, QStringLiteral("P2"), QStringLiteral("G1"), QStringLiteral("G9"));
    addStockLine(QStringLiteral("M"), QStringLiteral("MT-1"), 4, QStringLiteral("P2"), QStringLiteral("G2"), QStringLiteral("G1"), 1);
    rpt.setFaktur(QStringLiteral("MT-1"));
    rpt.OpenMutasi();
    const db::Recordset& rs = *rpt.DataSource(0);
    EXPECT_EQ(columnTexts(rs, "StockId"), (QStringList{"P2", "P1"}));
    EXPECT_EQ(columnTexts(rs, 22), (QStringList{"Gudang Cabang", "Gudang Pusat"}));
    EXPECT_EQ(columnTexts(rs, 23), (QStringList{"Gudang Pusat", "Gudang Cabang"}));
    EXPECT_EQ(columnTexts(rs, "Harga2"), (QStringList{"150.00", "150.00"}));
    EXPECT_EQ(columnTexts(rs, "Amount"), (QStringList{"150.00", "600.00"}));
    EXPECT_EQ(columnTexts(rs, "strDisc"), (QStringList{"2.50", "2.50"}));
    EXPECT_EQ(columnTexts(rs, "Vendor_Name"), (QStringList{"PT Mitra Gudang", "PT Mitra Gudang"}));
}

TEST_P(StockPrint, TaxReturnNoteOfADebitNote)
{
    addPurchaseDoc(QStringLiteral("R"), QStringLiteral("RB-1"));
    addPurchaseLine(QStringLiteral("R"), QStringLiteral("RB-1"), 1, QStringLiteral("P1"), 2, 10.005, 12.0);
    addPurchaseLine(QStringLiteral("R"), QStringLiteral("RB-1"), 2, QStringLiteral("P2"), 1, 50);
    addPurchaseDoc(QStringLiteral("R"), QStringLiteral("RB-2"));
    addPurchaseLine(QStringLiteral("R"), QStringLiteral("RB-2"), 3, QStringLiteral("P1"), 3, 10);
    addDebitNote(QStringLiteral("ND-1"), {QStringLiteral("RB-1"), QStringLiteral("RB-2")});
    addDebitNote(QStringLiteral("ND-2"), {QStringLiteral("RB-9"), QStringLiteral("RB-8"), QStringLiteral("RB-7")});
    rpt.setFaktur(QStringLiteral("ND-1"));
    rpt.OpenPajakReturBeli(QStringLiteral("1"));
    const db::Recordset& goods = *rpt.DataSource(0);
    EXPECT_EQ(columnTexts(goods, "SeqNo"), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(columnTexts(goods, "Amount"), (QStringList{"20.01", "50.00", "30.00"}));
    EXPECT_EQ(columnTexts(goods, "Disc"), (QStringList{"3.99", "0.00", "0.00"}));
    EXPECT_EQ(columnTexts(goods, "StockName"), (QStringList{"Baut M10", "Mur M10", "Baut M10"}));
    // Detail rows that name no purchase document: nothing.
    rpt.setFaktur(QStringLiteral("ND-2"));
    rpt.OpenPajakReturBeli(QStringLiteral("1"));
    EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 0);
    // Any other kind: the note itself, once per detail row.
    rpt.OpenPajakReturBeli(QStringLiteral("3"));
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), "StockName"), (QStringList{"Retur barang", "Retur barang", "Retur barang"}));
    EXPECT_EQ(columnTexts(*rpt.DataSource(0), "Amount").first(), QStringLiteral("1234.50"));
}

}  // namespace

ERP_DB_TEST_SUITE(PurchasePrint);
ERP_DB_TEST_SUITE(StockPrint);
