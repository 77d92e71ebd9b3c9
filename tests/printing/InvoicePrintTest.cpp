// Print data of receivable invoices, their receipts and their output-tax invoices: the numbered lines built in
// a work table from the billed deliveries or from the invoice's sales order.
#include "PrintFixture.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "printing/clsReport.h"

#include <cmath>
#include <functional>

using namespace printtest;

namespace {

class InvoicePrint : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        insert(QStringLiteral("Inv_BP"), {{"BP_Id", QStringLiteral("C1")}, {"BP_Name", QStringLiteral("PT Pelanggan Setia")},
                                          {"Address", QStringLiteral("Jl. Sudirman 2")}, {"City", QStringLiteral("Jakarta")}});
        insert(QStringLiteral("Inv_Sales"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Sales_Id", QStringLiteral("S1")},
                                             {"SalesName", QStringLiteral("Budi")}});
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
    }

    // A receivable invoice (kind 'S') billing the deliveries given, or made from sales order `order`.
    void addInvoice(const QString& no, const QString& module, const QStringList& deliveries = {},
                    const QString& order = QString(), const QString& loid = QString())
    {
        insert(QStringLiteral("Inv_AR"), {{"PTID", sPTID}, {"LOID", loid.isEmpty() ? sLOID : loid}, {"Tipe", QStringLiteral("S")},
                                          {"NoFaktur", no}, {"TglFaktur", QDate(2026, 6, 10)}, {"Cust_Id", QStringLiteral("C1")},
                                          {"Sales_Id", QStringLiteral("S1")}, {"Currency_Id", QStringLiteral("IDR")},
                                          {"JlhFaktur", 1500.0}, {"Keterangan", QStringLiteral("Jasa pemasangan")},
                                          {"IsARModul", module}, {"Order_No", order}});
        for (const QString& d : deliveries)
            insert(QStringLiteral("Inv_AR_Detail"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", no},
                                                     {"GRNNO", d}, {"GRNTipe", QStringLiteral("S")}});
    }
    void addDelivery(const QString& no)
    {
        insert(QStringLiteral("Inv_Penjualan"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", no},
                                                 {"TglFaktur", QDate(2026, 6, 1)}, {"Cust_Id", QStringLiteral("C1")}});
    }
    // A delivery line: its amount qty x price less its percents one after the other (its own discount), and a
    // share of 1 of its delivery's header discount.
    void addDeliveryLine(const QString& no, int seq, const QString& stock, double qty, double price, double pct = 0,
                         const QString& alias = QStringLiteral(""), double pct2 = 0)
    {
        const double amount = std::round(qty * price * (1 - pct / 100) * (1 - pct2 / 100) * 100) / 100;
        insert(QStringLiteral("Inv_Penjualan_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", no}, {"Seq_No", seq},
                {"StockId", stock}, {"Unit", QStringLiteral("PCS")}, {"WareHouseId", QStringLiteral("G1")}, {"Qty", qty},
                {"Harga", price}, {"Amount", amount}, {"PctDisc", pct}, {"PctDisc2", pct2}, {"JlhDisc", qty * price - amount},
                {"Global_Disc", 1.0}, {"StockAlias", alias}});
    }
    void addDeliveryCharge(const QString& no, int seq, double amount, const QVariant& unit)
    {
        insert(QStringLiteral("Inv_Penjualan_Charges"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", no}, {"SeqNo", seq},
                {"AccId", QStringLiteral("7100")}, {"Description", QStringLiteral("Ongkos Kirim")}, {"Qty", 1.0},
                {"Harga", amount}, {"Amount", amount}, {"Unit", unit}});
    }
    void addSalesOrder(const QString& no)
    {
        insert(QStringLiteral("Inv_Order_Penjualan"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no},
                                                       {"Tgl_Order", QDate(2026, 5, 20)}, {"Customer_Id", QStringLiteral("C1")}});
        insert(QStringLiteral("Inv_Order_Penjualan_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"Seq_No", 7}, {"StockId", QStringLiteral("P2")},
                {"Unit", QStringLiteral("BOX")}, {"Qty", 4.0}, {"Harga", 50.0}, {"PctDisc", 10.0}, {"Amount", 180.0}});
        insert(QStringLiteral("Inv_Order_Penjualan_Charges"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Order_No", no}, {"SeqNo", 3}, {"AccId", QStringLiteral("7200")},
                {"Description", QStringLiteral("Asuransi")}, {"Qty", 1.0}, {"Harga", 20.0}, {"Amount", 20.0},
                {"Unit", QStringLiteral("LOT")}});
    }

    db::Recordset& faktur(const QString& no, const QString& kind)
    {
        rpt.setFaktur(no);
        rpt.OpenFaktur(kind);
        EXPECT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        return *rpt.DataSource(0);
    }
    db::Recordset& pajak(const QString& no, const QString& kind)
    {
        rpt.setFaktur(no);
        rpt.OpenFakturPajak(kind);
        EXPECT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        return *rpt.DataSource(0);
    }

    // Temporary tables of this session: the work tables still there.
    int workTables()
    {
        const QString sql = cnn().backend() == db::Backend::SQLite
                                ? QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table'")
                                : QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = pg_my_temp_schema()::regnamespace::text");
        return cnn().scalar(sql).toInt();
    }
    void dropWorkTables()
    {
        const QString sql = cnn().backend() == db::Backend::SQLite
                                ? QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table'")
                                : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = pg_my_temp_schema()::regnamespace::text");
        auto rs = cnn().query(sql);
        for (int r = 0; r < rs->RecordCount(); ++r)
            exec(QStringLiteral("DROP TABLE ") + rs->valueAt(r, 0).toString());
    }

    clsReport rpt;
};

// The column contract of each member and kind, over one small invoice each.
TEST_P(InvoicePrint, ColumnsOfEveryKind)
{
    addDelivery(QStringLiteral("SJ-1"));
    addDeliveryLine(QStringLiteral("SJ-1"), 1, QStringLiteral("P1"), 2, 10);
    addInvoice(QStringLiteral("FK-1"), QStringLiteral("1"), {QStringLiteral("SJ-1")});
    const QStringList party{"NoFaktur", "TglFaktur", "cust_name", "Address", "City", "SendTo", "SalesName", "StockId",
                            "StockName", "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga",
                            "Amount", "Unit", "Terbilang", ""};
    const QStringList tail{"invNo", "gdg1", "gdg2", "sales_id", "keterangan", "BatchNo", "ExpDate", "Currency_Id"};
    struct Case {
        std::function<void(clsReport&)> open;
        QStringList columns;
    };
    const Case cases[] = {
        {[](clsReport& r) { r.OpenFaktur(QStringLiteral("1")); }, party + QStringList{"Pctdisc"} + tail},
        {[](clsReport& r) { r.OpenFaktur(QStringLiteral("2")); }, party + QStringList{"strdisc"} + tail + QStringList{"SeqNo"}},
        {[](clsReport& r) { r.OpenFakturPajak(QStringLiteral("1")); },
         {"NoFaktur", "StockId", "StockName", "Qty", "Amount", "Unit", "Currency_id", "Disc", "Harga"}},
        {[](clsReport& r) { r.OpenFakturPajak(QStringLiteral("2")); },
         {"NoFaktur", "", "StockName", "Qty", "Amount", "Unit", "Currency_id", "Disc", "Harga"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        rpt.setFaktur(QStringLiteral("FK-1"));
        c.open(rpt);
        ASSERT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        expectColumns(*rpt.DataSource(0), c.columns);
        EXPECT_EQ(rpt.DataSource(0)->RecordCount(), 1);
    }
    EXPECT_TRUE(prompter.take().isEmpty());
}

// A goods invoice: the lines of its deliveries merged where product, alias, price, unit and discount agree,
// in line order (as numbers), then the charges numbered on; the tax invoice carries the same lines.
TEST_P(InvoicePrint, GoodsInvoiceMergesDeliveriesAndNumbersChargesOn)
{
    addDelivery(QStringLiteral("SJ-1"));
    addDelivery(QStringLiteral("SJ-2"));
    addDeliveryLine(QStringLiteral("SJ-1"), 2, QStringLiteral("P1"), 2, 10);
    addDeliveryLine(QStringLiteral("SJ-1"), 10, QStringLiteral("P2"), 1, 30, 12.5);
    addDeliveryLine(QStringLiteral("SJ-2"), 11, QStringLiteral("P1"), 3, 10);             // merged with line 2
    addDeliveryLine(QStringLiteral("SJ-2"), 12, QStringLiteral("P1"), 1, 11);             // another price
    addDeliveryLine(QStringLiteral("SJ-2"), 13, QStringLiteral("P1"), 1, 10, 0, "Baut"); // an alias
    addDeliveryLine(QStringLiteral("SJ-2"), 14, QStringLiteral("P2"), 1, 100, 10, "", 2);   // 10 % and 2 % after it
    addDeliveryCharge(QStringLiteral("SJ-2"), 4, 25, QVariant(QMetaType::fromType<QString>()));
    addDeliveryCharge(QStringLiteral("SJ-1"), 9, 5, QStringLiteral("TRIP"));
    // A delivery the invoice does not bill stays out.
    addDelivery(QStringLiteral("SJ-3"));
    addDeliveryLine(QStringLiteral("SJ-3"), 1, QStringLiteral("P1"), 9, 10);
    addInvoice(QStringLiteral("FK-1"), QStringLiteral("1"), {QStringLiteral("SJ-1"), QStringLiteral("SJ-2")});

    db::Recordset& rs = faktur(QStringLiteral("FK-1"), QStringLiteral("1"));
    EXPECT_EQ(columnTexts(rs, "StockId"), (QStringList{"P1", "P2", "P1", "P1", "P2", "7100", "7100"}));
    EXPECT_EQ(columnTexts(rs, "StockName"),
              (QStringList{"Baut M10", "Mur M10", "Baut M10", "-Baut", "Mur M10", "Ongkos Kirim", "Ongkos Kirim"}));
    EXPECT_EQ(columnTexts(rs, "Qty"), (QStringList{"5.00", "1.00", "1.00", "1.00", "1.00", "1.00", "1.00"}));
    EXPECT_EQ(columnTexts(rs, "Qty_Ter").first(), QStringLiteral("Lima "));
    EXPECT_EQ(columnTexts(rs, "Harga"), (QStringList{"10.00", "30.00", "11.00", "10.00", "100.00", "25.00", "5.00"}));
    // Goods amounts: quantity x price less each line's own discounts; the header discounts are the invoice's
    // to take off once, under the lines.
    EXPECT_EQ(columnTexts(rs, "Amount"), (QStringList{"50.00", "26.25", "11.00", "10.00", "88.20", "25.00", "5.00"}));
    EXPECT_EQ(columnTexts(rs, "Unit"), (QStringList{"PCS", "PCS", "PCS", "PCS", "PCS", "Charges", "TRIP"}));
    // Every percent of a cascade.
    EXPECT_EQ(columnTexts(rs, "Pctdisc"), (QStringList{"0.00%", "12.50%", "0.00%", "0.00%", "10%+2%", "0.00%", "0.00%"}));
    EXPECT_EQ(columnTexts(rs, "cust_name"), QStringList(7, QStringLiteral("PT Pelanggan Setia")));
    EXPECT_EQ(columnTexts(rs, "SalesName").first(), QStringLiteral("Budi"));

    // The tax invoice's lines: quantity x price, and the lines' own discounts beside them.
    db::Recordset& tax = pajak(QStringLiteral("FK-1"), QStringLiteral("1"));
    EXPECT_EQ(columnTexts(tax, "StockId"), (QStringList{"P1", "P2", "P1", "P1", "P2", "7100", "7100"}));
    EXPECT_EQ(columnTexts(tax, "Amount"), (QStringList{"50.00", "30.00", "11.00", "10.00", "100.00", "25.00", "5.00"}));
    EXPECT_EQ(columnTexts(tax, "Disc"), (QStringList{"0.00", "3.75", "0.00", "0.00", "11.80", "0.00", "0.00"}));
    EXPECT_EQ(columnTexts(tax, "Currency_id").first(), QStringLiteral("IDR"));
    EXPECT_EQ(workTables(), 0);
    EXPECT_TRUE(prompter.take().isEmpty());
}

// Any other kind but the free invoice reads the invoice's sales order; the free invoice is its note at its
// amount; the tax invoice of a kind other than "1" is the invoice itself.
TEST_P(InvoicePrint, OrderInvoiceFreeInvoiceAndPlainTaxInvoice)
{
    addSalesOrder(QStringLiteral("SO-1"));
    addInvoice(QStringLiteral("FK-3"), QStringLiteral("3"), {}, QStringLiteral("SO-1"));
    db::Recordset& rs = faktur(QStringLiteral("FK-3"), QStringLiteral("3"));
    EXPECT_EQ(columnTexts(rs, "StockId"), (QStringList{"P2", "7200"}));
    EXPECT_EQ(columnTexts(rs, "Amount"), (QStringList{"180.00", "20.00"}));
    EXPECT_EQ(columnTexts(rs, "Unit"), (QStringList{"BOX", "LOT"}));
    EXPECT_EQ(columnTexts(rs, "Pctdisc"), (QStringList{"10.00%", "0.00%"}));

    db::Recordset& free = faktur(QStringLiteral("FK-3"), QStringLiteral("2"));
    EXPECT_EQ(columnTexts(free, "StockName"), QStringList{"Jasa pemasangan"});
    EXPECT_EQ(columnTexts(free, "Amount"), QStringList{"1500.00"});
    EXPECT_EQ(columnTexts(free, "Qty_Ter"), QStringList{"Satu "});
    EXPECT_EQ(columnTexts(free, "strdisc"), QStringList{"0%"});

    addDelivery(QStringLiteral("SJ-1"));
    addDelivery(QStringLiteral("SJ-2"));
    addInvoice(QStringLiteral("FK-4"), QStringLiteral("2"), {QStringLiteral("SJ-1"), QStringLiteral("SJ-2")});
    EXPECT_EQ(columnTexts(pajak(QStringLiteral("FK-4"), QStringLiteral("2")), "Amount"), (QStringList{"1500.00", "1500.00"}));
    EXPECT_EQ(columnTexts(pajak(QStringLiteral("FK-3"), QStringLiteral("3")), "StockName"), QStringList{"Jasa pemasangan"});
    EXPECT_EQ(workTables(), 0);
}

// The partner's latest tax identity with a tax number names the customer where it has a name and addresses it
// (with a blank city) where it has an address.
TEST_P(InvoicePrint, TaxIdentityNameAndAddress)
{
    struct Case {
        const char* npwp;
        const char* name;
        const char* address;
        QStringList expected;  // cust_name, Address, City
    };
    const Case cases[] = {
        {nullptr, "", "", {"PT Pelanggan Setia", "Jl. Sudirman 2", "Jakarta"}},
        {"", "Tanpa NPWP", "Alamat Tanpa NPWP", {"PT Pelanggan Setia", "Jl. Sudirman 2", "Jakarta"}},
        {"01.234", "CV Atas Nama", "", {"CV Atas Nama", "Jl. Sudirman 2", "Jakarta"}},
        {"01.234", "", "Alamat Pajak", {"PT Pelanggan Setia", "Alamat Pajak", ""}},
    };
    addInvoice(QStringLiteral("FK-T"), QStringLiteral("2"));
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM Inv_BP_Tax"));
        if (c.npwp && *c.npwp)  // an older identity with a tax number never wins over a newer one
            insert(QStringLiteral("Inv_BP_Tax"), {{"BP_Id", QStringLiteral("C1")}, {"FNpwp", QStringLiteral("09.999")},
                                                  {"FAtasNama", QStringLiteral("Nama Lama")}, {"FAlamat", QStringLiteral("Alamat Lama")},
                                                  {"Last_Mod_Date", QDateTime(QDate(2024, 1, 1), QTime(8, 0))}});
        if (c.npwp)
            insert(QStringLiteral("Inv_BP_Tax"), {{"BP_Id", QStringLiteral("C1")}, {"FNpwp", QLatin1String(c.npwp)},
                                                  {"FAtasNama", QLatin1String(c.name)}, {"FAlamat", QLatin1String(c.address)},
                                                  {"Last_Mod_Date", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
        db::Recordset& rs = faktur(QStringLiteral("FK-T"), QStringLiteral("2"));
        ASSERT_EQ(rs.RecordCount(), 1) << c.name;
        EXPECT_EQ((QStringList{columnTexts(rs, "cust_name")[0], columnTexts(rs, "Address")[0], columnTexts(rs, "City")[0]}),
                  c.expected)
            << c.name;
    }
}

// Only the invoice of the login company and location prints; awkward numbers reach the statements as values.
TEST_P(InvoicePrint, OtherLocationAndAwkwardNumbersGiveNoRows)
{
    addDelivery(QStringLiteral("SJ-1"));
    addDeliveryLine(QStringLiteral("SJ-1"), 1, QStringLiteral("P1"), 2, 10);
    addInvoice(QStringLiteral("FK-9"), QStringLiteral("1"), {QStringLiteral("SJ-1")}, QString(), QStringLiteral("L9"));
    const QString emoji = QStringLiteral("\U0001F600").left(1);
    for (const QString& no : {QStringLiteral("FK-9"), QStringLiteral("FK' OR '1'='1"), QStringLiteral("FK\\9"),
                              QString(10000, QLatin1Char('x')), emoji}) {
        for (const QString& kind : {QStringLiteral("1"), QStringLiteral("2")}) {
            EXPECT_EQ(faktur(no, kind).RecordCount(), 0) << kind.toStdString();
            EXPECT_EQ(pajak(no, kind).RecordCount(), 0) << kind.toStdString();
        }
    }
    EXPECT_TRUE(prompter.take().isEmpty());
    EXPECT_EQ(workTables(), 0);

    // A number with a quote and a backslash is found as it is written.
    const QString odd = QStringLiteral("FK'\\1");
    addInvoice(odd, QStringLiteral("1"), {QStringLiteral("SJ-1")});
    EXPECT_EQ(columnTexts(faktur(odd, QStringLiteral("1")), "NoFaktur"), QStringList{odd});
}

// Each statement of the print failing in turn: the failure is shown once, nothing is handed to the template
// and no work table stays behind. The last statement is the drop of the work table: once the final query has
// gone through, the print is complete (a failing drop leaves the table to the end of the session).
TEST_P(InvoicePrint, FailingStatementStopsThePrintAndDropsTheWorkTable)
{
    addDelivery(QStringLiteral("SJ-1"));
    addDeliveryLine(QStringLiteral("SJ-1"), 1, QStringLiteral("P1"), 2, 10);
    addDeliveryLine(QStringLiteral("SJ-1"), 2, QStringLiteral("P2"), 2, 10);
    addDeliveryCharge(QStringLiteral("SJ-1"), 3, 25, QStringLiteral("LOT"));
    addInvoice(QStringLiteral("FK-1"), QStringLiteral("1"), {QStringLiteral("SJ-1")});
    // A down payment without a sales order: whether it has one is read first, and a failed read of that must not
    // print it over the order lines it does not have.
    addInvoice(QStringLiteral("DP-1"), QStringLiteral("3"));
    const struct {
        const char* name;
        const char* number;
        std::function<void(clsReport&)> open;
        int rows;
        int failing;     // statements whose failure stops the print
        bool workTable;  // built in a work table (whose drop may fail alone)
    } cases[] = {
        // create, goods, three line inserts (two goods and a charge), charges, final query
        {"invoice", "FK-1", [](clsReport& r) { r.OpenFaktur(QStringLiteral("1")); }, 3, 7, true},
        {"tax invoice", "FK-1", [](clsReport& r) { r.OpenFakturPajak(QStringLiteral("1")); }, 3, 7, true},
        // whether it has an order, its own row
        {"down payment without an order", "DP-1", [](clsReport& r) { r.OpenFaktur(QStringLiteral("3")); }, 1, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int failed = 0;
        for (int n = 1; n < 30; ++n) {
            SCOPED_TRACE(n);
            rpt.setFaktur(QString::fromLatin1(c.number));
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n);
            c.open(rpt);
            cnn().failStatement(0);
            if (rpt.DataSource(0)->isOpen()) {
                // Nothing failed, or only the drop itself: the print went through, and a table whose drop failed
                // lasts until the session ends.
                EXPECT_EQ(rpt.DataSource(0)->RecordCount(), c.rows);
                EXPECT_EQ(workTables(), c.workTable && db::Connection::failureCount() != before ? 1 : 0);
                dropWorkTables();
                if (!c.workTable) {
                    EXPECT_EQ(columnTexts(*rpt.DataSource(0), "StockName"), QStringList{"Jasa pemasangan"});
                }
                break;
            }
            ++failed;
            EXPECT_EQ(prompter.take().size(), 1);
            EXPECT_EQ(nErrNo, 0);
            EXPECT_EQ(workTables(), 0);
        }
        EXPECT_EQ(failed, c.failing);
        prompter.clear();
    }
}

}  // namespace

ERP_DB_TEST_SUITE(InvoicePrint);
