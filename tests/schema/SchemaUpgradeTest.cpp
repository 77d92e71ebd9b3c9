// The upgrade levels over a database of the schema as it stood before level 1 (the level-0 fixture): the
// upgraded database ends with the catalog of a new one, the rows that were there are filled as each level
// says, a second run changes nothing, and a level that fails leaves nothing of itself behind.

#include "DbTest.h"
#include "SchemaTestSupport.h"
#include "TestDatabase.h"
#include "schema/SchemaLoader.h"
#include "schema/SchemaUpgrader.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <tuple>

using namespace schematest;
using testsupport::TestDatabase;

namespace {

// Rows of an installation that has run for a while before level 1.
const char* const kOlderRows = R"(
INSERT INTO SetOtorTipe (OTORTIPE, OTORDESC) VALUES ('ADMIN', 'Administrator');
INSERT INTO SetOtorTipe (OTORTIPE, OTORDESC) VALUES ('KASIR', 'Kasir');
INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) VALUES ('ADMIN', 'INV_HPP', 1, 1, 1, 1, 1, 1);
INSERT INTO Inv_BP (BP_Id, BP_Name, Terms) VALUES ('SUP1', 'PT Pemasok Jaya', 30);
INSERT INTO Inv_BP (BP_Id, BP_Name, Terms) VALUES ('CUS1', 'CV Pelanggan', 14);
INSERT INTO Inv_BP_C (BP_Id, First_Name) VALUES ('SUP1', 'Budi');
INSERT INTO Inv_Vendor (PTID, LOID, BP_Id, BP_Type) VALUES ('GEN', 'K', 'SUP1', 'S');
INSERT INTO Inv_Vendor (PTID, LOID, BP_Id, BP_Type) VALUES ('GEN', 'K', 'CUS1', 'C');
INSERT INTO Inv_Order_Penjualan (PTID, LOID, Order_No, Customer_Id, Tgl_Order) VALUES ('GEN', 'K', 'OJ-1', 'CUS1', '2023-05-02');
INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty, StockAlias) VALUES ('GEN', 'K', 'OJ-1', 'P1', 2, 'Alias');
INSERT INTO Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Amount) VALUES ('GEN', 'K', 'OJ-1', '6100', 123.5);
INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, CUST_ID, TglFaktur) VALUES ('GEN', 'K', 'S', 'SJ-1', 'CUS1', '2023-05-03');
INSERT INTO Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Qty) VALUES ('GEN', 'K', 'SJ-1', 'S', 'P1', 2);
INSERT INTO Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Amount) VALUES ('GEN', 'K', 'SJ-1', 'S', '6100', 77);
INSERT INTO Inv_AP (PTID, LOID, Tipe, NoFaktur, Vendor_Id, JlhFaktur) VALUES ('GEN', 'K', 'B', 'AP-1', 'SUP1', 1000);
INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, CUST_ID, JlhFaktur) VALUES ('GEN', 'K', 'S', 'AR-1', 'CUS1', 500);
INSERT INTO Inv_Tax (PTID, LOID, Autono, TaxNo) VALUES ('GEN', 'K', 'SX-1', '010.000-23.00000001');
INSERT INTO Inv_Adjust (PTID, LOID, Tipe, NoFaktur) VALUES ('GEN', 'K', 'A', 'AD-1');
INSERT INTO Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) VALUES ('GEN', 'K', 'G1', 'Gudang Utama');
INSERT INTO Inv_Stock (StockId, StockName, PartsNo, MaxQty, MinQty) VALUES ('P1', 'Rak saja', 'R-01', 0, 0);
INSERT INTO Inv_Stock (StockId, StockName, PartsNo, MaxQty, MinQty) VALUES ('P2', 'Maksimum', '', 5, 0);
INSERT INTO Inv_Stock (StockId, StockName, PartsNo, MaxQty, MinQty) VALUES ('P3', 'Tanpa batas', '', 0, 0);
INSERT INTO Inv_Stock (StockId, StockName, PartsNo, MaxQty, MinQty) VALUES ('P4', 'Kosong', NULL, NULL, NULL);
INSERT INTO Inv_Stock (StockId, StockName, PartsNo, MaxQty, MinQty) VALUES ('P5', 'Minimum', NULL, 0, 2);
)";

struct Snapshot {
    Catalog catalog;
    std::map<std::string, std::string> data;
};

Snapshot snapshot(db::Connection& cnn)
{
    Snapshot s;
    s.catalog = readCatalog(cnn);
    s.data = readData(cnn, s.catalog);
    return s;
}

// A statement's plan as text, the sequential scans turned off on PostgreSQL so that a small table's plan names
// its index.
QString planOf(db::Connection& cnn, const QString& sql)
{
    const bool postgres = cnn.backend() == db::Backend::PostgreSQL;
    if (postgres) {
        EXPECT_TRUE(cnn.execute(QStringLiteral("SET enable_seqscan = off"))) << str(cnn.errorText());
    }
    db::Recordset rs;
    rows(cnn, rs, (postgres ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql);
    QStringList text;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        text << rs.value(postgres ? 0 : 3).toString();
    if (postgres) {
        EXPECT_TRUE(cnn.execute(QStringLiteral("RESET enable_seqscan"))) << str(cnn.errorText());
    }
    return text.join(QLatin1Char('\n'));
}

std::string dataDifference(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b)
{
    std::string out;
    for (const auto& [table, rowsA] : a) {
        auto it = b.find(table);
        if (it == b.end() || it->second != rowsA)
            out += table + ":\n  before: " + rowsA + "\n  after:  " + (it == b.end() ? std::string("<none>") : it->second) + "\n";
    }
    return out;
}

// The statements of a level-0 fixture file that make one table and its indexes.
QStringList level0Statements(const db::Dialect& dialect, const QString& file, const QString& table)
{
    const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+(TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+%1\\s*\\(|INDEX\\s.*\\sON\\s+%1\\s*\\()")
                                    .arg(table),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString& s : dialect.scriptStatements(level0Text(file)))
        if (re.match(s).hasMatch())
            out << s;
    return out;
}

db::Backend backendOf(db::Backend backend) { return backend; }
db::Backend backendOf(const std::tuple<db::Backend, int>& param) { return std::get<0>(param); }

// A level-0 database holding the rows of an older installation, on the backend of the test's parameter.
template <typename Param>
class OlderDatabaseTest : public testing::TestWithParam<Param> {
protected:
    db::Backend backend() const { return backendOf(this->GetParam()); }

    void SetUp() override
    {
        m_old = std::make_unique<TestDatabase>(backend(), false);
        QString error;
        ASSERT_TRUE(loadLevel0(old(), &error)) << str(error);
        ASSERT_TRUE(old().executeScript(QString::fromUtf8(kOlderRows))) << str(old().errorText());
    }

    db::Connection& old() { return m_old->cnn(); }
    int stored() { return old().scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt(); }
    bool hasColumn(const QString& table, const QString& column) { return schema::SchemaUpgrader(old()).columnExists(table, column); }

    // The catalog of a new database: a copy of the run's database made by schema::createDatabase, so that the
    // cases and parts of the run do not each make their own.
    static const Catalog& newCatalog(db::Backend backend)
    {
        static std::map<db::Backend, Catalog> made;
        auto it = made.find(backend);
        if (it == made.end()) {
            testsupport::BackendDatabase fresh(backend, &testsupport::newSchemaTemplate());
            fresh.setBooleanColumns(schema::booleanColumns());
            it = made.emplace(backend, readCatalog(fresh.cnn())).first;
        }
        return it->second;
    }

    void expectCatalogOfNewDatabase()
    {
        const std::string diff = catalogDifference(readCatalog(old()), newCatalog(backend()), "upgraded", "new");
        EXPECT_TRUE(diff.empty()) << diff;
    }

    std::unique_ptr<TestDatabase> m_old;
};

class SchemaUpgradeTest : public OlderDatabaseTest<db::Backend> {};

TEST_P(SchemaUpgradeTest, OlderDatabaseUpgradedEndsLikeANewOne)
{
    // The fixture really is older: it lacks what the levels add.
    EXPECT_FALSE(old().tableExists(QStringLiteral("Inv_Quotation")));
    EXPECT_FALSE(hasColumn(QStringLiteral("Inv_AR"), QStringLiteral("PrnKW")));
    EXPECT_EQ(schema::SchemaUpgrader(old()).storedLevel(), 0);

    schema::SchemaUpgrader up(old());
    QList<int> progress;
    up.setProgress([&](int level) { progress << level; });
    ASSERT_TRUE(up.run()) << str(up.lastError());
    EXPECT_EQ(stored(), schema::SchemaUpgrader::latestLevel());
    EXPECT_EQ(up.appliedLevels().size(), schema::SchemaUpgrader::latestLevel());
    EXPECT_EQ(progress.size(), schema::SchemaUpgrader::latestLevel());
    EXPECT_EQ(progress.first(), 1);
    EXPECT_EQ(progress.last(), schema::SchemaUpgrader::latestLevel());
    EXPECT_EQ(up.failedLevel(), 0);
    expectCatalogOfNewDatabase();

    for (const QString& v : viewNames(readCatalog(old()))) {
        db::Recordset rs;
        EXPECT_TRUE(old().fill(QStringLiteral("SELECT * FROM ") + v, rs)) << str(v) << ": " << str(old().errorText());
    }
}

TEST_P(SchemaUpgradeTest, LevelsFillTheRowsThatWereThere)
{
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run()) << str(up.lastError());
    auto one = [&](const QString& sql) {
        auto rs = std::make_unique<db::Recordset>();
        rows(old(), *rs, sql);
        EXPECT_EQ(rs->RecordCount(), 1) << str(sql);
        return rs;
    };
    // Level 1: contacts read an empty e-mail address.
    EXPECT_EQ(one(QStringLiteral("SELECT Email FROM Inv_BP_C"))->value(0).toString(), QString());
    EXPECT_FALSE(one(QStringLiteral("SELECT Email FROM Inv_BP_C"))->isNull(QStringLiteral("Email")));

    // Levels 4, 6 and 19: charges read quantity 1 and their amount as price; no unit.
    auto oc = one(QStringLiteral("SELECT Qty, Harga, PRNO, QtyCancel, Unit FROM Inv_Order_Penjualan_Charges"));
    EXPECT_EQ(oc->number(QStringLiteral("Qty")), 1.0);
    EXPECT_EQ(oc->number(QStringLiteral("Harga")), 123.5);
    EXPECT_EQ(oc->text(QStringLiteral("PRNO")), QString());
    EXPECT_FALSE(oc->isNull(QStringLiteral("PRNO")));
    EXPECT_EQ(oc->number(QStringLiteral("QtyCancel")), 0.0);
    EXPECT_FALSE(oc->isNull(QStringLiteral("QtyCancel")));
    EXPECT_TRUE(oc->isNull(QStringLiteral("Unit")));
    auto sc = one(QStringLiteral("SELECT Qty, Harga FROM Inv_Penjualan_Charges"));
    EXPECT_EQ(sc->number(QStringLiteral("Qty")), 1.0);
    EXPECT_EQ(sc->number(QStringLiteral("Harga")), 77.0);
    auto ol = one(QStringLiteral("SELECT PRNO, QtyCancel, GudKet FROM Inv_Order_Penjualan_Detail"));
    EXPECT_EQ(ol->text(QStringLiteral("PRNO")), QString());
    EXPECT_FALSE(ol->isNull(QStringLiteral("QtyCancel")));
    EXPECT_TRUE(ol->isNull(QStringLiteral("GudKet")));  // level 26 has no fill
    // A charge saved after the upgrade without quantity and price gets the defaults 1 and 0.
    ASSERT_TRUE(old().execute(QStringLiteral("INSERT INTO Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Amount) "
                                             "VALUES ('GEN', 'K', 'SJ-1', 'S', '6200', 5)")));
    auto nc = one(QStringLiteral("SELECT Qty, Harga FROM Inv_Penjualan_Charges WHERE AccId = '6200'"));
    EXPECT_EQ(nc->number(QStringLiteral("Qty")), 1.0);
    EXPECT_EQ(nc->number(QStringLiteral("Harga")), 0.0);

    // Levels 7, 25 and 27 have no fill: sales that were there hold NULL; a new sale gets the default ''.
    auto sale = one(QStringLiteral("SELECT VIA, Approve_By, UnApprove_By FROM Inv_Penjualan"));
    EXPECT_TRUE(sale->isNull(QStringLiteral("VIA")));
    EXPECT_TRUE(sale->isNull(QStringLiteral("Approve_By")));
    EXPECT_TRUE(sale->isNull(QStringLiteral("UnApprove_By")));
    ASSERT_TRUE(old().execute(QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur) VALUES ('GEN', 'K', 'S', 'SJ-2')")));
    auto sale2 = one(QStringLiteral("SELECT VIA, Approve_By FROM Inv_Penjualan WHERE NoFaktur = 'SJ-2'"));
    EXPECT_FALSE(sale2->isNull(QStringLiteral("VIA")));
    EXPECT_EQ(sale2->text(QStringLiteral("Approve_By")), QString());

    // Level 10: payable invoices read FreePPN 0, in the table and in v_AP.
    EXPECT_EQ(one(QStringLiteral("SELECT FreePPN FROM Inv_AP"))->number(QStringLiteral("FreePPN")), 0.0);
    auto ap = one(QStringLiteral("SELECT NoFaktur, Vendor_Name, FreePPN FROM v_AP"));
    EXPECT_EQ(ap->text(QStringLiteral("Vendor_Name")), QStringLiteral("PT Pemasok Jaya"));
    EXPECT_FALSE(ap->isNull(QStringLiteral("FreePPN")));
    EXPECT_EQ(ap->number(QStringLiteral("FreePPN")), 0.0);
    // Levels 21 and 28: the receivable invoice shows in v_AR with the new columns empty.
    auto ar = one(QStringLiteral("SELECT Cust_Name, Notes, CustRecDate, PrnInv FROM v_AR"));
    EXPECT_EQ(ar->text(QStringLiteral("Cust_Name")), QStringLiteral("CV Pelanggan"));
    EXPECT_TRUE(ar->isNull(QStringLiteral("PrnInv")));

    // Level 32: the supplier and customer views are tables now, holding the links that were there with the
    // register's name and terms; a customer's price level reads '0', its currency and account code empty.
    auto sup = one(QStringLiteral("SELECT PTID, LOID, Vendor_Name, Terms, Currency, AccCode FROM Inv_Supplier"));
    EXPECT_EQ(sup->text(QStringLiteral("Vendor_Name")), QStringLiteral("PT Pemasok Jaya"));
    EXPECT_EQ(sup->number(QStringLiteral("Terms")), 30.0);
    EXPECT_EQ(sup->text(QStringLiteral("Currency")), QString());
    auto cus = one(QStringLiteral("SELECT Cust_Name, Terms, PriceType, DiscId, AccCode FROM Inv_Customer"));
    EXPECT_EQ(cus->text(QStringLiteral("Cust_Name")), QStringLiteral("CV Pelanggan"));
    EXPECT_EQ(cus->number(QStringLiteral("Terms")), 14.0);
    EXPECT_EQ(cus->text(QStringLiteral("PriceType")), QStringLiteral("0"));
    EXPECT_FALSE(cus->isNull(QStringLiteral("DiscId")));
    EXPECT_FALSE(viewNames(readCatalog(old())).contains(QStringLiteral("inv_customer"), Qt::CaseInsensitive));

    // Levels 8 and 29: tax invoices read ID_TaxDesc 0; the other new columns have no fill.
    auto tax = one(QStringLiteral("SELECT ID_TaxDesc, NPWP, IsCredit, TaxNo FROM Inv_Tax"));
    EXPECT_FALSE(tax->isNull(QStringLiteral("ID_TaxDesc")));
    EXPECT_EQ(tax->number(QStringLiteral("ID_TaxDesc")), 0.0);
    EXPECT_TRUE(tax->isNull(QStringLiteral("NPWP")));
    EXPECT_TRUE(tax->isNull(QStringLiteral("IsCredit")));
    EXPECT_EQ(tax->text(QStringLiteral("TaxNo")), QStringLiteral("010.000-23.00000001"));

    // Level 23: products with a shelf or a limit, for company GEN and location M only; a NULL does not
    // count as a value; level 30's StockInfo stays empty.
    db::Recordset mm;
        rows(old(), mm, QStringLiteral("SELECT PTID, LOID, StockId, RakNo, MinQty, MaxQty, StockInfo "
                                                  "FROM Inv_Stock_MaxMin ORDER BY StockId"));
    ASSERT_EQ(mm.RecordCount(), 3);
    mm.MoveFirst();
    EXPECT_EQ(mm.text(QStringLiteral("StockId")), QStringLiteral("P1"));
    EXPECT_EQ(mm.text(QStringLiteral("RakNo")), QStringLiteral("R-01"));
    EXPECT_EQ(mm.number(QStringLiteral("MaxQty")), 0.0);
    EXPECT_EQ(mm.text(QStringLiteral("PTID")), QStringLiteral("GEN"));
    EXPECT_EQ(mm.text(QStringLiteral("LOID")), QStringLiteral("M"));
    EXPECT_TRUE(mm.isNull(QStringLiteral("StockInfo")));
    mm.MoveNext();
    EXPECT_EQ(mm.text(QStringLiteral("StockId")), QStringLiteral("P2"));
    EXPECT_EQ(mm.number(QStringLiteral("MaxQty")), 5.0);
    mm.MoveNext();
    EXPECT_EQ(mm.text(QStringLiteral("StockId")), QStringLiteral("P5"));
    EXPECT_EQ(mm.number(QStringLiteral("MinQty")), 2.0);
    EXPECT_TRUE(mm.isNull(QStringLiteral("RakNo")));

    // Rights modules: in the catalogue with their descriptions, and refused to every group until granted;
    // a right granted before the level keeps its flags.
    EXPECT_EQ(one(QStringLiteral("SELECT OTORDESC FROM SetOtor WHERE OTORID = 'INV_JUAL_APPROVE'"))->text(QStringLiteral("OTORDESC")),
              QStringLiteral("Setup Approve Surat Jalan"));
    db::Recordset rights;
        rows(old(), rights, QStringLiteral("SELECT OTORTIPE, OTORID, tambah + koreksi + hapus + lihat + cetak + post AS n "
                                                      "FROM SetOtorisasi ORDER BY OTORTIPE, OTORID"));
    EXPECT_EQ(rights.RecordCount(), 18);  // nine modules for each of the two groups
    for (rights.MoveFirst(); !rights.Eof(); rights.MoveNext()) {
        const bool granted = rights.text(QStringLiteral("OTORTIPE")) == QLatin1String("ADMIN")
                             && rights.text(QStringLiteral("OTORID")) == QLatin1String("INV_HPP");
        EXPECT_EQ(rights.number(QStringLiteral("n")), granted ? 6.0 : 0.0) << str(rights.text(QStringLiteral("OTORID")));
    }
}

// Levels 17 and 21 add the dates as days only; level 31 gives them back their time of day, keeping the days
// stored before, and the view that reads one of them still reads it.
TEST_P(SchemaUpgradeTest, DatesOfLevelsSeventeenAndTwentyOneKeepTheirTime)
{
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(30)) << str(up.lastError());
    ASSERT_TRUE(old().execute(QStringLiteral("UPDATE Inv_AR SET CustRecDate = '2024-05-06'")));
    ASSERT_TRUE(old().execute(QStringLiteral("INSERT INTO Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, ExpDate, DueDate) "
                                             "VALUES ('GEN', 'K', 'PO-1', 'P1', '2024-07-08', '2024-09-10')")));
    ASSERT_TRUE(up.run(31)) << str(up.lastError());
    EXPECT_EQ(up.appliedLevels(), QStringList{QStringLiteral("31")});

    db::Recordset rs;
    rows(old(), rs, QStringLiteral("SELECT CustRecDate FROM v_AR"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.value(0).toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    rows(old(), rs, QStringLiteral("SELECT ExpDate, DueDate FROM Inv_Order_Pembelian_Detail"));
    EXPECT_EQ(rs.value(QStringLiteral("ExpDate")).toDateTime(), QDateTime(QDate(2024, 7, 8), QTime(0, 0)));
    EXPECT_EQ(rs.value(QStringLiteral("DueDate")).toDateTime(), QDateTime(QDate(2024, 9, 10), QTime(0, 0)));

    const QDateTime at(QDate(2024, 5, 6), QTime(14, 35, 12));
    ASSERT_TRUE(old().execute(QStringLiteral("UPDATE Inv_AR SET CustRecDate = ?"), {at}));
    ASSERT_TRUE(old().execute(QStringLiteral("UPDATE Inv_Order_Pembelian_Detail SET ExpDate = ?, DueDate = ?"), {at, at.addDays(1)}));
    rows(old(), rs, QStringLiteral("SELECT CustRecDate FROM v_AR"));
    EXPECT_EQ(rs.value(0).toDateTime(), at);
    rows(old(), rs, QStringLiteral("SELECT ExpDate, DueDate FROM Inv_Order_Pembelian_Detail"));
    EXPECT_EQ(rs.value(QStringLiteral("ExpDate")).toDateTime(), at);
    EXPECT_EQ(rs.value(QStringLiteral("DueDate")).toDateTime(), at.addDays(1));
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

// The sales and purchase documents an older database holds get the earliest ledger date of the invoices whose
// lines name them; a document no line names keeps none.
TEST_P(SchemaUpgradeTest, DocumentsGetTheEarliestDateOfTheInvoicesBillingThem)
{
    for (const char* sql :
         {"UPDATE Inv_AR SET GLDate = '2023-05-20'",
          "INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, CUST_ID, GLDate) VALUES ('GEN', 'K', 'S', 'AR-2', 'CUS1', '2023-05-12')",
          "INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) VALUES ('GEN', 'K', 'AR-1', 'S', 'SJ-1', 'S')",
          "INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) VALUES ('GEN', 'K', 'AR-2', 'S', 'SJ-1', 'S')",
          "INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, CUST_ID, TglFaktur) VALUES ('GEN', 'K', 'S', 'SJ-3', 'CUS1', '2023-05-04')",
          "UPDATE Inv_AP SET GLDate = '2023-06-02'",
          "INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Vendor_Id, TglFaktur) VALUES ('GEN', 'K', 'B', 'PB-1', 'SUP1', '2023-06-01')",
          "INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Vendor_Id, TglFaktur) VALUES ('GEN', 'K', 'B', 'PB-2', 'SUP1', '2023-06-01')",
          "INSERT INTO Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) VALUES ('GEN', 'K', 'AP-1', 'B', 'PB-1', 'B')"})
        ASSERT_TRUE(old().execute(QString::fromLatin1(sql))) << sql << "\n" << str(old().errorText());
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run()) << str(up.lastError());
    db::Recordset rs;
    QStringList got;
    rows(old(), rs, QStringLiteral("SELECT NoFaktur, InvoicedGLDate FROM Inv_Penjualan UNION ALL "
                                   "SELECT NoFaktur, InvoicedGLDate FROM Inv_Pembelian ORDER BY 1"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        got << rs.valueAt(r, 0).toString() + QLatin1Char(' ')
                   + (rs.valueAt(r, 1).isNull() ? QStringLiteral("-") : rs.valueAt(r, 1).toDate().toString(Qt::ISODate));
    EXPECT_EQ(got, (QStringList{"PB-1 2023-06-02", "PB-2 -", "SJ-1 2023-05-12", "SJ-3 -"}));
}

// A delivery also gets the earliest ledger date of the invoices of its own customer in its own currency naming it
// (the customer compared without regard to case): an invoice of another currency or another customer does not count.
TEST_P(SchemaUpgradeTest, DeliveriesGetTheEarliestDateOfTheirOwnCustomersInvoices)
{
    for (const char* sql :
         {"UPDATE Inv_AR SET GLDate = '2023-05-20', Currency_Id = 'IDR'",
          "UPDATE Inv_Penjualan SET Currency_Id = 'IDR'",
          "INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, CUST_ID, Currency_Id, GLDate) VALUES ('GEN', 'K', 'S', 'AR-2', 'CUS1', 'USD', '2023-05-12')",
          "INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, CUST_ID, Currency_Id, GLDate) VALUES ('GEN', 'K', 'S', 'AR-3', 'CUS2', 'IDR', '2023-05-10')",
          "INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) VALUES ('GEN', 'K', 'AR-1', 'S', 'SJ-1', 'S')",
          "INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) VALUES ('GEN', 'K', 'AR-2', 'S', 'SJ-1', 'S')",
          "INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) VALUES ('GEN', 'K', 'AR-3', 'S', 'SJ-1', 'S')",
          "INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, CUST_ID, Currency_Id, TglFaktur) VALUES ('GEN', 'K', 'S', 'SJ-3', 'cus2', 'IDR', '2023-05-04')",
          "INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) VALUES ('GEN', 'K', 'AR-3', 'S', 'SJ-3', 'S')",
          "INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, CUST_ID, Currency_Id, TglFaktur) VALUES ('GEN', 'K', 'S', 'SJ-4', 'CUS1', 'IDR', '2023-05-04')"})
        ASSERT_TRUE(old().execute(QString::fromLatin1(sql))) << sql << "\n" << str(old().errorText());
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run()) << str(up.lastError());
    db::Recordset rs;
    QStringList got;
    rows(old(), rs, QStringLiteral("SELECT NoFaktur, InvoicedGLDate, InvoicedOwnGLDate FROM Inv_Penjualan ORDER BY 1"));
    const auto day = [&](int r, int c) { return rs.valueAt(r, c).isNull() ? QStringLiteral("-") : rs.valueAt(r, c).toDate().toString(Qt::ISODate); };
    for (int r = 0; r < rs.RecordCount(); ++r)
        got << rs.valueAt(r, 0).toString() + QLatin1Char(' ') + day(r, 1) + QLatin1Char(' ') + day(r, 2);
    EXPECT_EQ(got, (QStringList{"SJ-1 2023-05-10 2023-05-20", "SJ-3 2023-05-10 2023-05-10", "SJ-4 - -"}));
}

TEST_P(SchemaUpgradeTest, RunningEveryLevelAgainChangesNothing)
{
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run()) << str(up.lastError());
    const Snapshot first = snapshot(old());
    ASSERT_TRUE(old().execute(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = 0 WHERE MODULID = 'ORV'")));
    ASSERT_TRUE(up.run()) << str(up.lastError());
    EXPECT_EQ(up.appliedLevels().size(), schema::SchemaUpgrader::latestLevel());
    const Snapshot second = snapshot(old());
    const std::string diff = catalogDifference(first.catalog, second.catalog, "first run", "second run");
    EXPECT_TRUE(diff.empty()) << diff;
    EXPECT_TRUE(first.data == second.data) << dataDifference(first.data, second.data);
}

TEST_P(SchemaUpgradeTest, MissingVersionTableIsMadeAndEveryLevelRuns)
{
    ASSERT_TRUE(old().execute(QStringLiteral("DROP TABLE Inv_ORV_Update")));
    schema::SchemaUpgrader up(old());
    EXPECT_EQ(up.storedLevel(), 0);
    EXPECT_EQ(stored(), 0);
    ASSERT_TRUE(up.run()) << str(up.lastError());
    EXPECT_EQ(stored(), schema::SchemaUpgrader::latestLevel());
    expectCatalogOfNewDatabase();
}

// A level whose table is missing: the level is rolled back whole, the stored level stays, no later level
// runs, and the runner names the level. Once the table is back, the next run picks up from there.
TEST_P(SchemaUpgradeTest, FailingLevelIsRolledBackAndStopsTheRun)
{
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(3)) << str(up.lastError());
    ASSERT_EQ(stored(), 3);
    ASSERT_TRUE(old().execute(QStringLiteral("DROP TABLE Inv_Penjualan_Charges")));

    EXPECT_FALSE(up.run());
    EXPECT_EQ(up.failedLevel(), 4);
    EXPECT_TRUE(up.lastError().startsWith(QStringLiteral("Level 4: "))) << str(up.lastError());
    EXPECT_TRUE(up.lastError().contains(QStringLiteral("Inv_Penjualan_Charges"))) << str(up.lastError());
    EXPECT_TRUE(up.appliedLevels().isEmpty());
    EXPECT_EQ(stored(), 3);
    // The steps before the failing one are undone, and level 7 never ran.
    EXPECT_FALSE(hasColumn(QStringLiteral("Inv_Quotation_Detail"), QStringLiteral("DevDate")));
    EXPECT_FALSE(hasColumn(QStringLiteral("Inv_Order_Penjualan_Charges"), QStringLiteral("Qty")));
    EXPECT_FALSE(hasColumn(QStringLiteral("Inv_Penjualan"), QStringLiteral("VIA")));

    for (const QString& s : level0Statements(old().dialect(), QStringLiteral("sales.sql"), QStringLiteral("Inv_Penjualan_Charges")))
        ASSERT_TRUE(old().execute(s)) << str(old().errorText());
    ASSERT_TRUE(up.run()) << str(up.lastError());
    EXPECT_EQ(up.appliedLevels().first(), QStringLiteral("4"));
    EXPECT_EQ(stored(), schema::SchemaUpgrader::latestLevel());
    expectCatalogOfNewDatabase();
}

// The widening of a text column rewrites the table's definition on SQLite: a failure later in the level
// must give the old definitions back, and the database stays sound.
TEST_P(SchemaUpgradeTest, FailedWideningIsRolledBack)
{
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(15)) << str(up.lastError());
    ASSERT_TRUE(old().execute(QStringLiteral("DROP TABLE Inv_Penjualan_Detail")));
    EXPECT_FALSE(up.run());
    EXPECT_EQ(up.failedLevel(), 16);
    EXPECT_EQ(stored(), 15);
    if (GetParam() == db::Backend::SQLite) {
        const QString declared = QStringLiteral("SELECT type FROM pragma_table_info('Inv_Order_Penjualan_Detail') WHERE name = 'StockAlias'");
        EXPECT_EQ(old().scalar(declared).toString(), QStringLiteral("VARCHAR(100)"));
        EXPECT_EQ(old().scalar(QStringLiteral("SELECT type FROM pragma_table_info('Inv_Quotation_Detail') WHERE name = 'StockAlias'")).toString(),
                  QStringLiteral("VARCHAR(100)"));
        EXPECT_EQ(old().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // Another workstation reads the same definition.
        auto other = m_old->openAnother();
        EXPECT_EQ(other->scalar(declared).toString(), QStringLiteral("VARCHAR(100)"));
        // A widening that works is seen at once by the other workstation, and the rows stay.
        for (const QString& s : level0Statements(old().dialect(), QStringLiteral("sales.sql"), QStringLiteral("Inv_Penjualan_Detail")))
            ASSERT_TRUE(old().execute(s)) << str(old().errorText());
        ASSERT_TRUE(up.run(16)) << str(up.lastError());
        EXPECT_EQ(other->scalar(declared).toString(), QStringLiteral("VARCHAR(250)"));
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT StockAlias FROM Inv_Order_Penjualan_Detail")).toString(), QStringLiteral("Alias"));
        EXPECT_EQ(old().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

// Level 30 adds to the table of level 23: without that table it fails and is left to be run again.
TEST_P(SchemaUpgradeTest, LevelThirtyFailsWithoutTheTableOfLevelTwentyThree)
{
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(29)) << str(up.lastError());
    ASSERT_TRUE(old().execute(QStringLiteral("DROP TABLE Inv_Stock_MaxMin")));
    EXPECT_FALSE(up.run());
    EXPECT_EQ(up.failedLevel(), 30);
    EXPECT_TRUE(up.lastError().contains(QStringLiteral("Inv_Stock_MaxMin"))) << str(up.lastError());
    EXPECT_EQ(stored(), 29);
}

// Whatever statement of a level fails, the database is left exactly as it was before the level: catalog and
// rows. The run goes level by level, failing each statement of the level in turn until the level passes. The
// levels are split into parts that run as cases of their own (each brings its database to the level before its
// first without faults), so that the parts run side by side; every part ends with the rest of the levels run and
// the catalog of a new database.
constexpr int kFaultParts = 8;

class SchemaUpgradeFaultTest : public OlderDatabaseTest<std::tuple<db::Backend, int>> {
protected:
    int part() const { return std::get<1>(GetParam()); }
    // The levels of this part: part p of kFaultParts takes an even share of 1..latest.
    int firstLevel() const { return part() * schema::SchemaUpgrader::latestLevel() / kFaultParts + 1; }
    int lastLevel() const { return (part() + 1) * schema::SchemaUpgrader::latestLevel() / kFaultParts; }
};

TEST_P(SchemaUpgradeFaultTest, AFailureAtAnyStatementLeavesTheLevelUndone)
{
    schema::SchemaUpgrader up(old());
    ASSERT_EQ(up.storedLevel(), 0);  // the version row exists before the first level
    ASSERT_LE(firstLevel(), lastLevel());
    ASSERT_TRUE(up.run(firstLevel() - 1)) << str(up.lastError());
    ASSERT_EQ(stored(), firstLevel() - 1);
    int failures = 0;
    for (int level = firstLevel(); level <= lastLevel(); ++level) {
        // What every failed try of the level must leave: the database as it stood before the level.
        const Snapshot before = snapshot(old());
        int failuresOfLevel = 0;
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 400) << "level " << level << " never passes";
            old().failStatement(n);
            const bool ok = up.run(level);
            old().failStatement(0);
            if (ok) {
                // A level never loses a view, even where the backend drops the views that read a view it
                // makes again; only a view the level turns into a table of the same name goes.
                const QStringList views = viewNames(readCatalog(old()));
                QStringList expected = viewNames(before.catalog);
                expected.removeIf([&](const QString& v) { return !views.contains(v) && old().tableExists(v); });
                EXPECT_EQ(str(views.join(QLatin1Char(' '))), str(expected.join(QLatin1Char(' ')))) << "level " << level;
                break;
            }
            ++failuresOfLevel;
            EXPECT_TRUE(up.failedLevel() == level || up.failedLevel() == 0) << up.failedLevel();
            EXPECT_EQ(stored(), level - 1);
            const Snapshot after = snapshot(old());
            const std::string diff = catalogDifference(before.catalog, after.catalog, "before", "after");
            ASSERT_TRUE(diff.empty()) << "level " << level << ", statement " << n << ":\n" << diff;
            ASSERT_TRUE(before.data == after.data) << "level " << level << ", statement " << n << ":\n"
                                                   << dataDifference(before.data, after.data);
        }
        EXPECT_GT(failuresOfLevel, 0) << "level " << level;
        failures += failuresOfLevel;
        ASSERT_EQ(stored(), level);
    }
    // Each level failed at least once; most levels have several statements to fail.
    EXPECT_GT(failures, lastLevel() - firstLevel() + 1);
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

INSTANTIATE_TEST_SUITE_P(Backends, SchemaUpgradeFaultTest,
                         testing::Combine(testing::ValuesIn(testsupport::testBackends()), testing::Range(0, kFaultParts)),
                         [](const testing::TestParamInfo<std::tuple<db::Backend, int>>& info) {
                             return testsupport::backendName({std::get<0>(info.param), info.index}) + "_part" +
                                    std::to_string(std::get<1>(info.param) + 1);
                         });

// The pick lists of the output-tax block: filled on a new and on an upgraded database, the same after a second
// run of their level, and left alone where the installation filled a list itself.
TEST_P(SchemaUpgradeTest, TaxPickListsAreFilledOnlyWhereEmpty)
{
    constexpr int kPickListLevel = 36;
    auto lists = [](db::Connection& cnn) {
        db::Recordset rs;
        rows(cnn, rs, QStringLiteral("SELECT Kode, no, Ket FROM Setpilih WHERE Kode IN ('92','93') ORDER BY Kode, no"));
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.value(0).toString() + QLatin1Char('|') + rs.value(1).toString() + QLatin1Char('|') + rs.value(2).toString();
        return out;
    };
    auto expectShipped = [](const QStringList& got, bool ownTransactionCodes) {
        const QStringList kinds = got.filter(QRegularExpression(QStringLiteral("^92\\|")));
        EXPECT_EQ(kinds, (QStringList{QStringLiteral("92|1|0 - Faktur Pajak Normal"), QStringLiteral("92|2|1 - Faktur Pajak Pengganti")}));
        const QStringList codes = got.filter(QRegularExpression(QStringLiteral("^93\\|")));
        if (ownTransactionCodes) {
            EXPECT_EQ(codes, QStringList{QStringLiteral("93|5|01-Milik instalasi")});
            return;
        }
        ASSERT_EQ(codes.size(), 9);
        for (int i = 0; i < 9; ++i)  // each entry starts with its two-digit code and "-"
            EXPECT_TRUE(codes[i].startsWith(QStringLiteral("93|%1|0%1 - ").arg(i + 1))) << str(codes[i]);
    };

    TestDatabase fresh(GetParam(), false);
    QString error;
    ASSERT_TRUE(schema::createDatabase(fresh.cnn(), &error)) << str(error);
    expectShipped(lists(fresh.cnn()), false);

    // An installation that keeps its own transaction codes.
    ASSERT_TRUE(old().execute(QStringLiteral("INSERT INTO Setpilih (Kode, no, Ket) VALUES ('93', 5, '01-Milik instalasi')")));
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectShipped(lists(old()), true);
    ASSERT_TRUE(old().execute(QStringLiteral("DELETE FROM Setpilih WHERE Kode = '93'")));
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(up.applyLevel(kPickListLevel)) << str(up.lastError());
        expectShipped(lists(old()), false);
    }
}

// The company's identity window has a right of its own: each group starts with its rights of the period close,
// so that the supervisors of a database set up before reach the window; a group without them gets none.
TEST_P(SchemaUpgradeTest, TheIdentityRightStartsAsEachGroupsRightOfThePeriodClose)
{
    ASSERT_TRUE(old().execute(QStringLiteral("INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                             "VALUES ('ADMIN', 'INV_CLOSE', 1, 1, 0, 1, 0, 1)")));
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run()) << str(up.lastError());
    db::Recordset rs;
    rows(old(), rs, QStringLiteral("SELECT OTORTIPE, tambah, koreksi, hapus, lihat, cetak, post FROM SetOtorisasi "
                                   "WHERE OTORID = 'INV_IDENTITAS' ORDER BY OTORTIPE"));
    QStringList got;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QString flags;
        for (int i = 1; i <= 6; ++i)
            flags += QString::number(rs.value(i).toInt());
        got << rs.text(QStringLiteral("OTORTIPE")) + QLatin1Char('|') + flags;
    }
    EXPECT_EQ(got, (QStringList{QStringLiteral("ADMIN|110101"), QStringLiteral("KASIR|000000")}));
    EXPECT_EQ(old().scalar(QStringLiteral("SELECT OTORDESC FROM SetOtor WHERE OTORID = 'INV_IDENTITAS'")).toString(),
              QStringLiteral("Setup Identitas Perusahaan"));
}

// Picture numbers become unique per product: a number repeated within a product moves after the product's
// highest (the first row keeps it; a name made of the old number follows), other rows stay, and the key then
// refuses a repeat. A second run changes nothing.
TEST_P(SchemaUpgradeTest, RepeatedPictureNumbersAreRenumberedBeforeTheKey)
{
    constexpr int kPictureKeyLevel = 37;
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(kPictureKeyLevel - 1)) << str(up.lastError());
    const char* const given[][4] = {
        {"P1", "1", "STP1.1", "a"}, {"P1", "2", "STP1.2", "b"}, {"P1", "2", "STP1.2", "c"}, {"P1", "2", "Foto depan", "d"},
        {"P1", "5", "STP1.5", "e"}, {"P1", "5", "STP1.5", "f"}, {"P2", "1", "STP2.1", "g"}, {"P2", "1", "STP2.1", "h"},
        {"P3", "3", "STP3.3", "i"},
    };
    for (const auto& r : given)
        ASSERT_TRUE(old().execute(QStringLiteral("INSERT INTO Inv_Stock_Images (StockId, ImagesNo, ImagesName, Name, Images) "
                                                 "VALUES (?, ?, ?, ?, ?)"),
                                  {QLatin1String(r[0]), QString::fromLatin1(r[1]).toInt(), QLatin1String(r[2]), QLatin1String(r[3]),
                                   QByteArray(r[3])}))
            << str(old().errorText());
    const auto pictures = [&] {
        db::Recordset rs;
        rows(old(), rs, QStringLiteral("SELECT Name, StockId, ImagesNo, ImagesName FROM Inv_Stock_Images ORDER BY Name"));
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << QStringList{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString()}.join(
                QLatin1Char('|'));
        return out;
    };
    const QStringList expected{"a|P1|1|STP1.1", "b|P1|2|STP1.2", "c|P1|6|STP1.6", "d|P1|7|Foto depan", "e|P1|5|STP1.5",
                               "f|P1|8|STP1.8", "g|P2|1|STP2.1", "h|P2|2|STP2.2", "i|P3|3|STP3.3"};
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(up.applyLevel(kPictureKeyLevel)) << str(up.lastError());
        EXPECT_EQ(pictures(), expected);
    }
    EXPECT_FALSE(old().execute(QStringLiteral("INSERT INTO Inv_Stock_Images (StockId, ImagesNo) VALUES ('P3', 3)")));
    EXPECT_TRUE(old().execute(QStringLiteral("INSERT INTO Inv_Stock_Images (StockId, ImagesNo) VALUES ('P3', 4)")));
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

TEST_P(SchemaUpgradeTest, JournalIndexesPutTheNumberFirst)
{
    constexpr int kJournalIndexLevel = 46;
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(kJournalIndexLevel - 1)) << str(up.lastError());
    // Each index of a journal table as "name(columns)", spaces left out.
    const auto indexes = [&](const char* table) {
        const std::string keys = readCatalog(old())[std::string("keys ") + table];
        QStringList out;
        const QRegularExpression name(QStringLiteral("\\b(ix_v_gl[a-z_]+)\\b"));
        const QRegularExpression columns(QStringLiteral("\\(([a-z_, ]+)\\)$"));
        for (const QString& line : QString::fromStdString(keys).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto n = name.match(line), c = columns.match(line.trimmed());
            if (n.hasMatch() && c.hasMatch())
                out << n.captured(1) + QLatin1Char('(') + c.captured(1).remove(QLatin1Char(' ')) + QLatin1Char(')');
        }
        out.sort();
        return out;
    };
    EXPECT_EQ(indexes("v_gljurnal"), (QStringList{"ix_v_gljurnal_acc(ptid,glnoacc)", "ix_v_gljurnal_nota(ptid,loid,glnota)"}));
    EXPECT_EQ(indexes("v_glnota"), (QStringList{"ix_v_glnota_nota(ptid,glnota)", "ix_v_glnota_trans(ptid,gltrans,gltgl)"}));
    ASSERT_TRUE(old().executeScript(QStringLiteral(
        "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTRANS) VALUES ('GEN', 'K', 'SJ-1', 'INV_JUAL');\n"
        "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET) VALUES ('GEN', 'K', 'SJ-1', '1200', 10);\n"
        "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLKREDIT) VALUES ('GEN', 'K', 'SJ-1', '4100', 10);\n")))
        << str(old().errorText());
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(up.applyLevel(kJournalIndexLevel)) << str(up.lastError());
        EXPECT_EQ(indexes("v_gljurnal"), QStringList{"ix_v_gljurnal_number(glnota,ptid,loid)"});
        EXPECT_EQ(indexes("v_glnota"), (QStringList{"ix_v_glnota_number(glnota,ptid)", "ix_v_glnota_trans(ptid,gltrans,gltgl)"}));
    }
    // The journal's lines are still found by its key, without regard to case.
    EXPECT_EQ(old().scalar(QStringLiteral("SELECT count(*) FROM v_GLJURNAL WHERE PTID='gen' AND LOID='k' AND GLNOTA='sj-1'")).toInt(), 2);
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

// On PostgreSQL the journal tables' indexes by number keep the number folded to lower case, and the headers' by
// module the company and module id (level 48); SQLite keeps its own. A journal is still found by its number in any case, through the folded index, and the upgraded
// catalog equals a new database's.
TEST_P(SchemaUpgradeTest, JournalIndexesKeepTheNumberFolded)
{
    constexpr int kFoldedIndexLevel = 48;
    const bool postgres = old().backend() == db::Backend::PostgreSQL;
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(kFoldedIndexLevel - 1)) << str(up.lastError());
    // Each index of a journal table by number, as "name: definition" in lower case.
    const auto indexes = [&](const char* table) {
        const std::string keys = readCatalog(old())[std::string("keys ") + table];
        QStringList out;
        const QRegularExpression name(QStringLiteral("\\b(ix_v_gl[a-z]+_(number|folded|trans|module))\\b"));
        for (const QString& line : QString::fromStdString(keys).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto n = name.match(line);
            if (!n.hasMatch())
                continue;
            const qsizetype open = line.indexOf(QLatin1Char('('));
            out << n.captured(1) + QStringLiteral(": ") + line.mid(open).remove(QLatin1Char(' ')).remove(QLatin1Char('"')).toLower();
        }
        out.sort();
        return out;
    };
    const QStringList linesBefore = indexes("v_gljurnal"), headersBefore = indexes("v_glnota");
    ASSERT_EQ(linesBefore.size(), 1);
    ASSERT_EQ(headersBefore.size(), 2);
    ASSERT_TRUE(linesBefore.first().startsWith(QLatin1String("ix_v_gljurnal_number:"))) << str(linesBefore.first());
    ASSERT_TRUE(old().executeScript(QStringLiteral(
        "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTRANS) VALUES ('GEN', 'K', 'SJ-1', 'INV_JUAL');\n"
        "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET) VALUES ('GEN', 'K', 'SJ-1', '1200', 10);\n"
        "INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLKREDIT) VALUES ('GEN', 'K', 'SJ-1', '4100', 10);\n")))
        << str(old().errorText());
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(up.applyLevel(kFoldedIndexLevel)) << str(up.lastError());
        if (postgres) {
            EXPECT_EQ(indexes("v_gljurnal"),
                      QStringList{QStringLiteral("ix_v_gljurnal_folded: (lower((glnota)::text),ptid,loid)")});
            EXPECT_EQ(indexes("v_glnota"),
                      (QStringList{QStringLiteral("ix_v_glnota_folded: (lower((glnota)::text),ptid)"),
                                   QStringLiteral("ix_v_glnota_module: (lower((ptid)::text),lower((gltrans)::text),gltgl)")}));
        } else {
            EXPECT_EQ(indexes("v_gljurnal"), linesBefore);
            EXPECT_EQ(indexes("v_glnota"), headersBefore);
        }
    }
    // The journal's lines are found by its number in another case, through the index by number.
    const QString folded = old().dialect().foldedOrder(QStringLiteral("GLNOTA"));
    const QString byNumber = QStringLiteral("SELECT count(*) FROM v_GLJURNAL WHERE PTID='gen' AND LOID='k' AND %1=%2")
                                 .arg(folded, old().dialect().foldedOrder(QStringLiteral("'sj-1'")));
    EXPECT_EQ(old().scalar(byNumber).toInt(), 2);
    if (postgres) {
        const QString plan = planOf(old(), byNumber);
        EXPECT_TRUE(plan.contains(QLatin1String("ix_v_gljurnal_folded"), Qt::CaseInsensitive)) << str(plan);
    }
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

// On PostgreSQL the cost layers' indexes lead with the product or the document number, the company and
// location last (level 49); SQLite keeps its own, and its limits' index by product carries what the product list
// shows. A layer is still found by its key in another case through the index, a limits row by its product
// through the covering index, and the upgraded catalog equals a new database's.
TEST_P(SchemaUpgradeTest, LayerIndexesLeadWithTheDecidingColumn)
{
    constexpr int kLayerIndexLevel = 49;
    const bool postgres = old().backend() == db::Backend::PostgreSQL;
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(kLayerIndexLevel - 1)) << str(up.lastError());
    // Each index of a table, as "name: columns" in lower case.
    const auto indexes = [&](const char* table, const char* prefix) {
        const std::string keys = readCatalog(old())[std::string("keys ") + table];
        QStringList out;
        const QRegularExpression name(QStringLiteral("\\b(%1[a-z_]+)\\b").arg(QLatin1String(prefix)));
        for (const QString& line : QString::fromStdString(keys).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto n = name.match(line.toLower());
            if (!n.hasMatch())
                continue;
            const qsizetype open = line.indexOf(QLatin1Char('('));
            out << n.captured(1) + QStringLiteral(": ") + line.mid(open).remove(QLatin1Char(' ')).remove(QLatin1Char('"')).toLower();
        }
        out.sort();
        return out;
    };
    const QStringList layersBefore = indexes("inv_fifo", "ix_inv_fifo_"), limitsBefore = indexes("inv_stock_maxmin", "ix_inv_stock_maxmin_");
    ASSERT_EQ(layersBefore.size(), 3) << str(layersBefore.join(QLatin1Char('\n')));
    ASSERT_EQ(limitsBefore, QStringList{QStringLiteral("ix_inv_stock_maxmin_stock: (stockid)")});
    ASSERT_TRUE(old().executeScript(QStringLiteral(
        "INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
        " VALUES ('GEN', 'K', 'BL-1', 'B', 'P-1', 'G1', '2024-02-01', 'N', 5);\n"
        "INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
        " VALUES ('GEN', 'K', 'BL-2', 'B', 'P-1', 'G1', '2024-02-02', 'N', 7);\n"
        "INSERT INTO Inv_Stock_MaxMin (PTID, LOID, StockId, RakNo, MinQty, MaxQty) VALUES ('GEN', 'K', 'P-1', 'R1', 1, 9);\n")))
        << str(old().errorText());
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(up.applyLevel(kLayerIndexLevel)) << str(up.lastError());
        if (postgres) {
            EXPECT_EQ(indexes("inv_fifo", "ix_inv_fifo_"),
                      (QStringList{QStringLiteral("ix_inv_fifo_document: (nofaktur,tipe,ptid,loid)"),
                                   QStringLiteral("ix_inv_fifo_product_batch: (stockid,nofaktur,batchno,warehouseid,ptid,loid)"),
                                   QStringLiteral("ix_inv_fifo_product_date: (stockid,tanggal,ptid,loid)")}));
            EXPECT_EQ(indexes("inv_stock_maxmin", "ix_inv_stock_maxmin_"), limitsBefore);
        } else {
            EXPECT_EQ(indexes("inv_fifo", "ix_inv_fifo_"), layersBefore);
            EXPECT_EQ(indexes("inv_stock_maxmin", "ix_inv_stock_maxmin_"),
                      QStringList{QStringLiteral("ix_inv_stock_maxmin_list: (stockid,ptid,loid,maxqty,minqty,rakno)")});
        }
    }
    const auto plan = [&](const QString& sql) { return planOf(old(), sql); };
    // The layers of a batch, of a document and of a product, found by their keys in other letters.
    const QString batch = QStringLiteral("SELECT count(*) FROM Inv_FIFO WHERE PTID = 'gen' AND LOID = 'k' AND StockId = 'p-1'"
                                         " AND NoFaktur = 'bl-1' AND BatchNo = 'n' AND WareHouseId = 'g1'");
    const QString document = QStringLiteral("SELECT count(*) FROM Inv_FIFO WHERE PTID = 'gen' AND LOID = 'k' AND NoFaktur = 'bl-2'"
                                            " AND Tipe = 'b'");
    const QString product = QStringLiteral("SELECT count(*) FROM Inv_FIFO WHERE PTID = 'gen' AND LOID = 'k' AND StockId = 'p-1'"
                                           " AND Tanggal >= '2024-02-01'");
    EXPECT_EQ(old().scalar(batch).toInt(), 1);
    EXPECT_EQ(old().scalar(document).toInt(), 1);
    EXPECT_EQ(old().scalar(product).toInt(), 2);
    if (postgres) {
        // (Which of the two indexes by product a batch's search takes on two rows is the planner's choice.)
        EXPECT_TRUE(plan(batch).contains(QLatin1String("ix_inv_fifo_product_"), Qt::CaseInsensitive)) << str(plan(batch));
        EXPECT_TRUE(plan(document).contains(QLatin1String("ix_inv_fifo_document"), Qt::CaseInsensitive)) << str(plan(document));
        EXPECT_TRUE(plan(product).contains(QLatin1String("ix_inv_fifo_product_"), Qt::CaseInsensitive)) << str(plan(product));
    }
    // The product list's limits: found by the product in other letters, the row itself not read on SQLite.
    const QString limits = QStringLiteral("SELECT bb.MaxQty, bb.MinQty, bb.RakNo FROM Inv_Stock_MaxMin bb WHERE bb.StockId = 'p-1'"
                                          " AND +bb.PTID = 'gen' AND +bb.LOID = 'k'");
    if (!postgres) {
        EXPECT_EQ(old().scalar(limits).toInt(), 9);
        EXPECT_TRUE(plan(limits).contains(QLatin1String("COVERING INDEX ix_Inv_Stock_MaxMin_list"), Qt::CaseInsensitive)) << str(plan(limits));
    }
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

// On PostgreSQL the journal headers are keyed by a unique index on the folded number with the company and
// location after it (level 50), in place of the primary key and the index by number; SQLite keeps both. The
// key tells the same headers apart as before: a number in other letters at the same company and location is
// refused, at another location or company it stands. A header is found by its number in other letters through
// the key, and the upgraded catalog equals a new database's.
TEST_P(SchemaUpgradeTest, JournalHeadersAreKeyedByTheFoldedNumber)
{
    constexpr int kHeaderKeyLevel = 50;
    const bool postgres = old().backend() == db::Backend::PostgreSQL;
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(kHeaderKeyLevel - 1)) << str(up.lastError());
    // Every key and index of the headers, as its catalog line (spaces and quotes left out, lower case).
    const auto keys = [&] {
        QStringList out;
        for (const QString& line : QString::fromStdString(readCatalog(old())["keys v_glnota"]).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << line.toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('"'));
        out.sort();
        return out;
    };
    const QStringList before = keys();
    ASSERT_TRUE(old().executeScript(QStringLiteral(
        "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTRANS) VALUES ('GEN', 'K', 'SJ-1', 'INV_JUAL');\n"
        "INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTRANS) VALUES ('GEN', 'L2', 'SJ-1', 'INV_JUAL');\n")))
        << str(old().errorText());
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(up.applyLevel(kHeaderKeyLevel)) << str(up.lastError());
        const QStringList after = keys();
        if (postgres) {
            EXPECT_EQ(after.size(), 2) << str(after.join(QLatin1Char('\n')));
            EXPECT_FALSE(after.join(QLatin1Char('\n')).contains(QLatin1String("primarykey"))) << str(after.join(QLatin1Char('\n')));
            EXPECT_TRUE(after.join(QLatin1Char('\n')).contains(
                QLatin1String("createuniqueindexux_v_glnota_keyonpublic.v_glnotausingbtree(lower((glnota)::text),ptid,loid)")))
                << str(after.join(QLatin1Char('\n')));
            EXPECT_TRUE(after.join(QLatin1Char('\n')).contains(QLatin1String("ix_v_glnota_module")));
        } else {
            EXPECT_EQ(after, before);
        }
    }
    // The same headers told apart as by the old key.
    const struct {
        const char *ptid, *loid, *number;
        bool stands;
    } headers[] = {
        {"GEN", "K", "SJ-1", false},  // the same header
        {"gen", "k", "sj-1", false},  // in other letters
        {"Gen", "K", "Sj-1", false},
        {"GEN", "L3", "SJ-1", true},  // another location
        {"ABC", "K", "SJ-1", true},   // another company
        {"GEN", "K", "SJ-10", true},  // another number
        {"GEN", "K", "SJ-1 ", true},  // a trailing space is another number, as citext compares it
    };
    for (const auto& h : headers) {
        const bool stood = old().execute(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTRANS) VALUES (?, ?, ?, 'INV_JUAL')"),
                                         {QString::fromLatin1(h.ptid), QString::fromLatin1(h.loid), QString::fromLatin1(h.number)});
        EXPECT_EQ(stood, h.stands) << h.ptid << " " << h.loid << " '" << h.number << "'";
    }
    const QString folded = old().dialect().foldedOrder(QStringLiteral("GLNOTA"));
    const QString byNumber = QStringLiteral("SELECT count(*) FROM v_GLNOTA WHERE PTID='gen' AND LOID='k' AND %1=%2")
                                 .arg(folded, old().dialect().foldedOrder(QStringLiteral("'sj-1'")));
    EXPECT_EQ(old().scalar(byNumber).toInt(), 1);
    if (postgres) {
        const QString plan = planOf(old(), byNumber);
        EXPECT_TRUE(plan.contains(QLatin1String("ux_v_glnota_key"), Qt::CaseInsensitive)) << str(plan);
    }
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

// On PostgreSQL the cost layers' indexes keep the product, document number and type, batch and warehouse folded
// to plain text (level 55), built from the layers already there. Layers stored in any letters are found in other
// letters by every form the program's statements take (a batch of a product, a document, a product by date, a
// range of products, a list of documents as marks and as one array), through the new indexes, on both backends;
// the level runs twice, and the upgraded catalog equals a new database's.
TEST_P(SchemaUpgradeTest, LayersAreFoundByTheirCodesFolded)
{
    constexpr int kFoldedLayersLevel = 55;
    const bool postgres = old().backend() == db::Backend::PostgreSQL;
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(kFoldedLayersLevel - 1)) << str(up.lastError());
    const auto indexes = [&] {
        QStringList out;
        for (const QString& line : QString::fromStdString(readCatalog(old())["keys inv_fifo"]).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << line.toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('"'));
        out.sort();
        return out;
    };
    const QStringList before = indexes();
    // layers as posting stores them, in the letters the documents were typed in
    ASSERT_TRUE(old().executeScript(QStringLiteral(
        "INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
        " VALUES ('GEN', 'K', 'BL-1', 'B', 'AB-1', 'Gd1', '2024-02-01', 'N', 5);\n"
        "INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
        " VALUES ('GEN', 'K', 'bl-2', 'B', 'ab-1', 'GD1', '2024-02-02', 'n', 7);\n"
        "INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
        " VALUES ('GEN', 'K', 'SJ-9', 's', 'Ab-2', 'gd2', '2024-02-03', '', 1);\n"
        "INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
        " VALUES ('GEN', 'L2', 'BL-1', 'B', 'AB-1', 'GD1', '2024-02-01', 'N', 3);\n")))
        << str(old().errorText());
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(up.applyLevel(kFoldedLayersLevel)) << str(up.lastError());
        const QStringList after = indexes();
        if (postgres) {
            const QString all = after.join(QLatin1Char('\n'));
            EXPECT_EQ(after.filter(QStringLiteral("ix_inv_fifo_")).size(), 3) << str(all);  // the citext ones gone
            for (const char* made : {"ix_inv_fifo_folded_batchonpublic.inv_fifousingbtree(lower((stockid)::text),lower((nofaktur)::text),"
                                     "lower((batchno)::text),lower((warehouseid)::text),ptid,loid)",
                                     "ix_inv_fifo_folded_documentonpublic.inv_fifousingbtree(lower((nofaktur)::text),lower((tipe)::text),ptid,loid)",
                                     "ix_inv_fifo_folded_dateonpublic.inv_fifousingbtree(lower((stockid)::text),tanggal,ptid,loid)"})
                EXPECT_TRUE(all.contains(QLatin1String(made))) << made << "\n" << str(all);
        } else {
            EXPECT_EQ(after, before);
        }
    }
    const db::Dialect& d = old().dialect();
    const auto same = [&](const char* column) { return d.sameKey(QLatin1String(column)); };
    const auto folded = [&](const char* column) { return d.foldedKey(QLatin1String(column)); };
    const QString where = QStringLiteral("SELECT count(*) FROM Inv_FIFO WHERE PTID = ? AND LOID = ? AND ");
    const QVariantList here{QStringLiteral("gen"), QStringLiteral("k")};
    QString array = QStringLiteral("%1 in (select lower(u.n) from unnest(cast(? as text[])) as u(n))").arg(folded("NoFaktur"));
    if (!postgres)
        array = folded("NoFaktur") + QStringLiteral(" in (?, ?)");
    const struct {
        const char* name;
        QString sql;
        QVariantList params;
        int found;
        const char* index;  // PostgreSQL
    } cases[] = {
        {"a batch of a product", where + QStringLiteral("%1 AND %2 AND %3 AND %4").arg(same("StockId"), same("NoFaktur"), same("BatchNo"), same("WareHouseId")),
         here + QVariantList{QStringLiteral("aB-1"), QStringLiteral("Bl-1"), QStringLiteral("n"), QStringLiteral("gD1")}, 1, "ix_inv_fifo_folded_batch"},
        {"a product's batch stored in lower case", where + QStringLiteral("%1 AND %2 AND %3 AND %4").arg(same("StockId"), same("NoFaktur"), same("BatchNo"), same("WareHouseId")),
         here + QVariantList{QStringLiteral("AB-1"), QStringLiteral("BL-2"), QStringLiteral("N"), QStringLiteral("GD1")}, 1, "ix_inv_fifo_folded_batch"},
        {"a document of a type", where + QStringLiteral("%1 AND %2").arg(same("NoFaktur"), same("Tipe")),
         here + QVariantList{QStringLiteral("sj-9"), QStringLiteral("S")}, 1, "ix_inv_fifo_folded_document"},
        {"a product by date", where + same("StockId") + QStringLiteral(" AND Tanggal <= ?"),
         here + QVariantList{QStringLiteral("Ab-1"), QDate(2024, 2, 28)}, 2, "ix_inv_fifo_folded_"},
        {"a range of products", where + QStringLiteral("%1 between %2 and %2").arg(folded("StockId"), d.foldedKey(QStringLiteral("?"))),
         here + QVariantList{QStringLiteral("ab-1"), QStringLiteral("AB-2")}, 3, "ix_inv_fifo_folded_"},
        {"documents as marks", where + folded("NoFaktur") + QStringLiteral(" in (%1, %1)").arg(d.foldedKey(QStringLiteral("?"))),
         here + QVariantList{QStringLiteral("bl-1"), QStringLiteral("BL-2")}, 2, "ix_inv_fifo_folded_"},
        {"documents as one array", where + array,
         postgres ? here + QVariantList{QStringLiteral("{\"bl-1\",\"BL-2\"}")} : here + QVariantList{QStringLiteral("bl-1"), QStringLiteral("BL-2")}, 2,
         "ix_inv_fifo_folded_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(old().scalar(c.sql, c.params).toInt(), c.found) << str(old().errorText());
        if (postgres) {
            // the plan of the statement as the program sends it, its values bound
            QString bound = c.sql;
            for (const QVariant& v : c.params)
                bound.replace(bound.indexOf(QLatin1Char('?')), 1,
                              v.typeId() == QMetaType::QDate ? QStringLiteral("'%1'").arg(v.toDate().toString(Qt::ISODate))
                                                             : db::Dialect::quote(v.toString()));
            const QString plan = planOf(old(), bound);
            EXPECT_TRUE(plan.contains(QLatin1String(c.index), Qt::CaseInsensitive)) << str(plan);
        }
    }
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

// Level 51, PostgreSQL only: the replay's row hash is the server's text hash in 0 .. 2^32 - 1, the same for the
// same text and apart for texts that differ in their letters only, in one character or in a trailing space.
// Applied twice; the upgraded catalog equals a new database's.
TEST_P(SchemaUpgradeTest, TheRowHashIsTheServersTextHashInThirtyTwoBits)
{
    constexpr int kLevel = 51;
    const bool postgres = old().backend() == db::Backend::PostgreSQL;
    schema::SchemaUpgrader up(old());
    ASSERT_TRUE(up.run(kLevel - 1)) << str(up.lastError());
    const QStringList texts{QStringLiteral("=P-1|=G1"), QStringLiteral("=p-1|=G1"), QStringLiteral("=P-1|=G2"),
                            QStringLiteral("=P-1|=G1 "), QStringLiteral(""), QStringLiteral("~"), QStringLiteral("=\u00c9"),
                            QStringLiteral("=\u00e9")};
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(up.applyLevel(kLevel)) << str(up.lastError());
        if (!postgres)
            continue;
        QSet<qint64> seen;
        for (const QString& t : texts) {
            const QVariant h = old().scalar(QStringLiteral("SELECT rowhash(?)"), {t});
            ASSERT_TRUE(h.isValid() && !h.isNull()) << str(old().errorText());
            EXPECT_GE(h.toLongLong(), 0) << str(t);
            EXPECT_LT(h.toLongLong(), qint64(1) << 32) << str(t);
            EXPECT_EQ(old().scalar(QStringLiteral("SELECT rowhash(?)"), {t}).toLongLong(), h.toLongLong()) << str(t);
            seen.insert(h.toLongLong());
        }
        EXPECT_EQ(seen.size(), texts.size());
    }
    ASSERT_TRUE(up.run()) << str(up.lastError());
    expectCatalogOfNewDatabase();
}

ERP_DB_TEST_SUITE(SchemaUpgradeTest);

}  // namespace
