// Print data of delivery notes and sales invoices printed from the sales list.
#include "PrintFixture.h"

#include "core/Globals.h"
#include "printing/clsReport.h"

using namespace printtest;

namespace {

// Checks the rows that OpenSuratJalan gives the delivery print, by storing a delivery, opening it
// and reading the result columns as text. SetUp stores the master data that lines refer to; a test
// then adds a header with addDelivery and goods with addLine, and runs the report through open.
// All opens of a test go through the one report in the fixture, so each result is read before the
// next delivery is opened.
class DeliveryPrint : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
        // G1 is the warehouse addLine uses by default. It has to exist, because a line whose
        // warehouse is not stored is left out of the print. Its short code differs from its code,
        // so a test can tell which of the two was printed.
        insert(QStringLiteral("Inv_Gudang"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Gudang_Id", QStringLiteral("G1")},
                                              {"Gudang_Desc", QStringLiteral("Pusat")}, {"ShortCode", QStringLiteral("PST")}});
    }
    void addDelivery(const QString& no, int isDo)
    {
        insert(QStringLiteral("Inv_Penjualan"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", no},
                                                 {"TglFaktur", QDate(2026, 6, 1)}, {"Cust_Id", QStringLiteral("C1")},
                                                 {"Sales_Id", QStringLiteral("S1")}, {"SendTo", QStringLiteral("Proyek A")},
                                                 {"IsDO", isDo}});
    }
    // Each line costs 10 a piece and carries a global discount share of 1: a quantity of 2 stores
    // an Amount of 20. The alias defaults to an empty string that is not null, so NULL is stored
    // only when a caller passes QString().
    void addLine(const QString& no, int seq, const QString& stock, double qty, const QString& alias = QStringLiteral(""),
                 const QString& wh = QStringLiteral("G1"))
    {
        insert(QStringLiteral("Inv_Penjualan_Detail"),
               {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")}, {"NoFaktur", no}, {"Seq_No", seq},
                {"StockId", stock}, {"Unit", QStringLiteral("PCS")}, {"WareHouseId", wh}, {"Qty", qty}, {"Harga", 10.0},
                {"Amount", qty * 10}, {"Global_Disc", 1.0}, {"StockAlias", alias}, {"Keterangan", QStringLiteral("")},
                {"BatchNo", QStringLiteral("B1")}});
    }
    // The number is set before the report is run, since OpenSuratJalan does not take it as an
    // argument. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    db::Recordset& open(const QString& no, bool atOnce = false)
    {
        rpt.setFaktur(no);
        rpt.OpenSuratJalan(QStringLiteral("0"), atOnce);
        EXPECT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        return *rpt.DataSource(0);
    }
    clsReport rpt;
};

TEST_P(DeliveryPrint, ColumnsMergedLinesAndOrder)
{
    addDelivery(QStringLiteral("SJ-1"), 0);
    for (int seq : {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        addLine(QStringLiteral("SJ-1"), seq, seq % 2 ? QStringLiteral("P1") : QStringLiteral("P2"), 1,
                QStringLiteral("A%1").arg(seq));
    // Two more lines equal to line 1 in product, alias, unit, warehouse, note, batch and expiry: one printed line.
    addLine(QStringLiteral("SJ-1"), 40, QStringLiteral("P1"), 2, QStringLiteral("A1"));
    addLine(QStringLiteral("SJ-1"), 41, QStringLiteral("P1"), 3, QStringLiteral("A1"));
    // A line of a warehouse that is not there is left out.
    addLine(QStringLiteral("SJ-1"), 42, QStringLiteral("P2"), 1, QStringLiteral(""), QStringLiteral("G9"));
    // The charge gets neither a sequence number nor a Harga, only a quantity of 1 and an Amount of
    // 25.
    insert(QStringLiteral("Inv_Penjualan_Charges"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Tipe", QStringLiteral("S")},
                                                     {"NoFaktur", QStringLiteral("SJ-1")}, {"AccId", QStringLiteral("7100")},
                                                     {"Description", QStringLiteral("Ongkos Kirim")}, {"Qty", 1.0},
                                                     {"Amount", 25.0}, {"Unit", QStringLiteral("LOT")}});
    db::Recordset& rs = open(QStringLiteral("SJ-1"));
    expectColumns(rs, {"NoFaktur", "TglFaktur", "cust_name", "Address", "City", "SendTo", "SalesName", "StockId", "StockName",
                       "Kategori_Id", "Merek_id", "Tipe_Id", "ukuran", "Qty", "Qty_Ter", "Harga", "Amount", "Unit",
                       "Terbilang", "BOP", "strdisc", "invNo", "gdg1", "gdg2", "sales_id", "keterangan", "BatchNo",
                       "ExpDate", "seqno"});
    QStringList keys;
    for (int i = 1; i <= 12; ++i)
        keys << QStringLiteral("a%1").arg(i);
    // The charge's number is not set by the test, so it is taken from the result itself. What this
    // pins is the prefix "b" and that the charge comes after all goods rows.
    keys << QStringLiteral("b") + columnTexts(rs, "seqno").last().mid(1);
    EXPECT_EQ(columnTexts(rs, "seqno"), keys);
    EXPECT_EQ(columnTexts(rs, "Qty").first(), QStringLiteral("6.00"));
    EXPECT_EQ(columnTexts(rs, "Qty_Ter").first(), QStringLiteral("Enam "));
    EXPECT_EQ(columnTexts(rs, "Amount").first(), QStringLiteral("57.00"));  // 60 less three global-discount shares
    EXPECT_EQ(columnTexts(rs, "StockName").first(), QStringLiteral("-A1"));
    // The goods row prints a zero price although its lines store 10, while the charge row below
    // shows 25.00.
    EXPECT_EQ(columnTexts(rs, "Harga").first(), QStringLiteral("0.00"));
    EXPECT_EQ(columnTexts(rs, "Harga").last(), QStringLiteral("25.00"));
    EXPECT_EQ(columnTexts(rs, "sales_id").last(), QStringLiteral("S1"));
    // A null and an empty QString compare equal, so this accepts either form of a blank salesman
    // on a goods row.
    EXPECT_EQ(columnTexts(rs, "sales_id").first(), QString());
    EXPECT_EQ(columnTexts(rs, "StockName").last(), QStringLiteral("Ongkos Kirim"));
}

// A line's alias prints in place of the product's name behind a dash; an empty alias, or none at all (a NULL
// left by an older save), prints the product's name.
TEST_P(DeliveryPrint, AnAliasOrElseTheProductsName)
{
    struct Case {
        QString alias;
        const char* printed;
    };
    // The last two cases print alike but are stored differently: "" as an empty string, QString()
    // as NULL.
    const Case cases[] = {{QStringLiteral("Baut khusus"), "-Baut khusus"}, {QStringLiteral(""), "Baut M10"}, {QString(), "Baut M10"}};
    int n = 0;
    for (const Case& c : cases) {
        const QString no = QStringLiteral("SJ-N%1").arg(++n);
        addDelivery(no, 0);
        addLine(no, 300 + n, QStringLiteral("P1"), 1, c.alias);
        EXPECT_EQ(columnTexts(open(no), "StockName"), QStringList{QLatin1String(c.printed)}) << c.printed;
    }
    // Proves that the third case really stored a NULL and the second did not; otherwise both would
    // test the same path.
    EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from Inv_Penjualan_Detail where StockAlias is null")).toInt(), 1);
}

// Every goods line names its warehouse, a delivery order printed at once too: its short code, else its code.
TEST_P(DeliveryPrint, WarehouseCodeOnEveryLine)
{
    // An empty short code makes the print fall back to the warehouse's own code, G2.
    insert(QStringLiteral("Inv_Gudang"), {{"PTID", sPTID}, {"LOID", sLOID}, {"Gudang_Id", QStringLiteral("G2")},
                                          {"Gudang_Desc", QStringLiteral("Cabang")}, {"ShortCode", QStringLiteral("")}});
    struct Case {
        int isDo;
        bool atOnce;
        const char* warehouse;
        const char* gdg2;
    };
    // The first four cases cross the delivery-order flag with printing at once, all on G1; the
    // fifth repeats the last combination on the warehouse without a short code.
    const Case cases[] = {{0, false, "G1", "PST"}, {0, true, "G1", "PST"}, {1, false, "G1", "PST"}, {1, true, "G1", "PST"},
                          {1, true, "G2", "G2"}};
    int n = 0;
    for (const Case& c : cases) {
        const QString no = QStringLiteral("SJ-G%1").arg(++n);
        addDelivery(no, c.isDo);
        addLine(no, 100 + n, QStringLiteral("P1"), 1, QStringLiteral(""), QLatin1String(c.warehouse));
        EXPECT_EQ(columnTexts(open(no, c.atOnce), "gdg2"), QStringList{QLatin1String(c.gdg2)}) << c.isDo << c.atOnce << c.warehouse;
    }
}

// The latest tax identity with a tax number and an address replaces the customer's address and blanks the city.
TEST_P(DeliveryPrint, TaxIdentityAddress)
{
    addDelivery(QStringLiteral("SJ-T"), 0);
    addLine(QStringLiteral("SJ-T"), 200, QStringLiteral("P1"), 1);
    // Without a tax identity the customer's own address prints; this is the baseline for the
    // change below.
    EXPECT_EQ(columnTexts(open(QStringLiteral("SJ-T")), "Address"), QStringList{"Jl. Sudirman 2"});
    struct Identity {
        const char* npwp;
        const char* address;
        QDateTime changed;
    };
    // The newest identity, of 2026, has no tax number and must be passed over. Of the two that
    // have one, June 2025 beats January 2025.
    const Identity ids[] = {{"01.234", "Alamat Pajak Lama", QDateTime(QDate(2025, 1, 1), QTime(8, 0))},
                            {"", "Tanpa NPWP", QDateTime(QDate(2026, 1, 1), QTime(8, 0))},
                            {"02.345", "Alamat Pajak Baru", QDateTime(QDate(2025, 6, 1), QTime(8, 0))}};
    for (const Identity& i : ids)
        insert(QStringLiteral("Inv_BP_Tax"), {{"BP_Id", QStringLiteral("C1")}, {"FNpwp", QLatin1String(i.npwp)},
                                              {"FAlamat", QLatin1String(i.address)}, {"Last_Mod_Date", i.changed}});
    db::Recordset& rs = open(QStringLiteral("SJ-T"));
    EXPECT_EQ(columnTexts(rs, "Address"), QStringList{"Alamat Pajak Baru"});
    EXPECT_EQ(columnTexts(rs, "City"), QStringList{""});
}

}  // namespace

// TEST_P only defines the tests; they run once the suite is instantiated.
ERP_DB_TEST_SUITE(DeliveryPrint);
