// A new database: made without error at the newest level, every view readable, every document number unique
// per company and location, and every table defined in one place only.

#include "DbTest.h"
#include "SchemaTestSupport.h"
#include "TestDatabase.h"
#include "schema/SchemaLoader.h"
#include "schema/SchemaUpgrader.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace schematest;
using testsupport::TestDatabase;

namespace {

class SchemaCreateTest : public testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<TestDatabase>(GetParam(), false);
        QString error;
        ASSERT_TRUE(schema::createDatabase(cnn(), &error)) << str(error);
    }
    db::Connection& cnn() { return m_db->cnn(); }
    TestDatabase& database() { return *m_db; }

private:
    std::unique_ptr<TestDatabase> m_db;
};

TEST_P(SchemaCreateTest, NewDatabaseStandsAtTheNewestLevelWithItsRightsModules)
{
    EXPECT_TRUE(schema::hasSchema(cnn()));
    // The newest level is the highest level file compiled in.
    const QStringList files = QDir(QStringLiteral(":/schema/levels")).entryList({QStringLiteral("level-*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    const int newest = files.last().mid(6, 2).toInt();
    EXPECT_EQ(schema::SchemaUpgrader::latestLevel(), newest);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt(), newest);
    schema::SchemaUpgrader up(cnn());
    EXPECT_EQ(up.storedLevel(), newest);
    // Nothing is left to run.
    EXPECT_TRUE(up.run()) << str(up.lastError());
    EXPECT_TRUE(up.appliedLevels().isEmpty());

    const QStringList modules{QStringLiteral("INV_HPP"), QStringLiteral("INV_EXPORT"), QStringLiteral("INV_QUOTATION"),
                              QStringLiteral("INV_PAKAI_PRODUKSI"), QStringLiteral("INV_HASIL_PRODUKSI"),
                              QStringLiteral("SVC_HS_APPROVE"), QStringLiteral("SVC_HD_APPROVE"),
                              QStringLiteral("INV_JUAL_APPROVE")};
    for (const QString& m : modules)
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT MODULID FROM SetOtor WHERE OTORID = ?"), {m}).toString(),
                  QStringLiteral("ORV")) << str(m);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT OTORDESC FROM SetOtor WHERE OTORID = 'SVC_HD_APPROVE'")).toString(),
              QStringLiteral("Approve Transaksi Hasil Diagnosa"));
}

// Every view of the schema is selected from, over a row in every table: a view that names a column or table
// that does not exist fails here (SQLite checks a view only when it is read).
TEST_P(SchemaCreateTest, EveryViewReadsWithoutError)
{
    fillEveryTable(cnn());
    const Catalog catalog = readCatalog(cnn());
    QStringList views = viewNames(catalog);
    // Every view the views files define exists.
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    int defined = 0;
    for (const QString& area : schema::areaOrder())
        for (const QString& stmt : cnn().dialect().scriptStatements(schema::resourceText(area + QStringLiteral("_views.sql")))) {
            auto m = create.match(stmt);
            if (m.hasMatch()) {
                ++defined;
                EXPECT_TRUE(views.contains(m.captured(1).toLower())) << str(m.captured(1)) << " is missing";
            }
        }
    ASSERT_EQ(views.size(), defined);
    int withRows = 0;
    for (const QString& v : views) {
        db::Recordset rs;
        EXPECT_TRUE(cnn().fill(QStringLiteral("SELECT * FROM ") + v, rs)) << str(v) << ": " << str(cnn().errorText());
        withRows += rs.RecordCount() > 0 ? 1 : 0;
    }
    // The sample rows reach through the joins of most views.
    EXPECT_GE(withRows, views.size() / 2);
}

// The document numbers drawn by the numbering service: two workstations that draw the same number can never
// both save it. `kind` names the kind column whose value differs in the second save (a number stays unique
// across kinds), or is empty; Inv_AR alone keeps a number once per kind.
struct NumberedTable {
    const char* table;
    const char* column;
    const char* kind;
    const char* firstKind;
    const char* otherKind;
    bool perKind;
};

const NumberedTable kNumbered[] = {
    {"Inv_Order_Request", "Order_No", "", "", "", false},
    {"Inv_Order_Pembelian", "Order_No", "", "", "", false},
    {"Inv_Pembelian", "NoFaktur", "Tipe", "B", "R", false},
    {"Inv_AP", "NoFaktur", "Tipe", "B", "R", false},
    {"Inv_Tax", "Autono", "", "", "", false},
    {"Inv_Quotation", "Order_No", "", "", "", false},
    {"Inv_Order_Penjualan", "Order_No", "", "", "", false},
    {"Inv_Penjualan", "NoFaktur", "Tipe", "S", "R", false},
    {"Inv_AR", "NoFaktur", "Tipe", "S", "R", true},
    {"Inv_Validasi_Piutang", "PayNo", "", "", "", false},
    {"Inv_Piutang_Edar", "PayNo", "", "", "", false},
    {"Inv_TT_Cust", "PayNo", "", "", "", false},
    {"Inv_Validasi_Hutang", "PayNo", "", "", "", false},
    {"Inv_Adjust", "NoFaktur", "Tipe", "A", "M", false},
    {"Svc_TandaTerima", "ServiceNo", "", "", "", false},
    {"Svc_Service", "NoFaktur", "Tipe", "D", "X", false},
    {"Svc_SPKS", "NoFaktur", "Tipe", "S", "X", false},
    {"Svc_HS", "NoFaktur", "Tipe", "H", "X", false},
};

// The column sets of the unique keys and unique indexes (without a condition) of a table, lower case.
QList<QStringList> uniqueKeys(db::Connection& cnn, const QString& table)
{
    QList<QStringList> out;
    if (cnn.backend() == db::Backend::SQLite) {
        db::Recordset rs;
        rows(cnn, rs, QStringLiteral("SELECT il.name AS idx, lower(ii.name) AS col FROM pragma_index_list(?) il "
                                           "JOIN pragma_index_info(il.name) ii WHERE il.\"unique\" = 1 AND il.partial = 0 "
                                           "ORDER BY il.name, ii.seqno"),
                       {table});
        QString current;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (rs.text(QStringLiteral("idx")) != current) {
                current = rs.text(QStringLiteral("idx"));
                out << QStringList();
            }
            out.last() << rs.text(QStringLiteral("col"));
        }
    } else {
        db::Recordset rs;
        rows(cnn, rs, QStringLiteral("SELECT array_to_string(ARRAY(SELECT lower(a.attname) FROM unnest(i.indkey) k "
                                           "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k), ',') AS cols "
                                           "FROM pg_index i WHERE i.indrelid = to_regclass(?) AND i.indisunique "
                                           "AND i.indpred IS NULL"),
                       {table.toLower()});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("cols")).split(QLatin1Char(','));
    }
    for (QStringList& k : out)
        k.sort();
    return out;
}

// The first note booked on a validation number: the earliest note date, and of that date the lowest note
// number; several lines of one note count once, lines without a number never, and locations stay apart.
TEST_P(SchemaCreateTest, FirstCashNoteOfEveryValidationNumber)
{
    struct Line {
        const char* loid;
        const char* nota;
        const char* date;
        int seq;
        const char* voucher;
    };
    const Line lines[] = {
        {"K", "N2", "2024-03-05", 1, "V1"}, {"K", "N1", "2024-03-05", 1, "V1"}, {"K", "N3", "2024-03-01", 1, "V1"},
        {"K", "N3", "2024-03-01", 2, "V1"},  // a second line of the first note
        {"K", "N5", "2024-04-04", 1, "V2"}, {"K", "N4", "2024-04-04", 1, "V2"}, {"K", "N4", "2024-04-04", 2, ""},
        {"K", "N0", "2024-01-01", 1, ""},   // settles nothing
        {"M", "N9", "2024-02-01", 1, "V1"},  // the same number at another location
    };
    for (const Line& l : lines) {
        const QString loid = QString::fromLatin1(l.loid), nota = QString::fromLatin1(l.nota);
        if (cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Fin_CashNote WHERE LOID = ? AND Nota = ?"), {loid, nota}).toInt() == 0) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Fin_CashNote (PTID, LOID, Nota, TGL) VALUES ('GEN', ?, ?, ?)"),
                                      {loid, nota, QDate::fromString(QString::fromLatin1(l.date), Qt::ISODate)}))
                << str(cnn().errorText());
        }
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher) VALUES ('GEN', ?, ?, ?, ?)"),
                                  {loid, nota, l.seq, QString::fromLatin1(l.voucher)}))
            << str(cnn().errorText());
    }
    db::Recordset rs;
    ASSERT_TRUE(cnn().fill(QStringLiteral("SELECT LOID, VOUCHER, NOTA, TGL FROM v_kasnota_rekap ORDER BY LOID, VOUCHER"), rs))
        << str(cnn().errorText());
    QStringList got;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        got << QStringList{rs.text(QStringLiteral("LOID")), rs.text(QStringLiteral("VOUCHER")), rs.text(QStringLiteral("NOTA")), rs.text(QStringLiteral("TGL")).left(10)}.join(QLatin1Char(' '));
    EXPECT_EQ(got, (QStringList{QStringLiteral("K V1 N3 2024-03-01"), QStringLiteral("K V2 N4 2024-04-04"),
                                QStringLiteral("M V1 N9 2024-02-01")}));
}

// The day-as-text function is written into the statements that call it (PostgreSQL), in a new database and in
// one upgraded from the definition the planner could not fold in (a call of its own for every row).
TEST_P(SchemaCreateTest, TheDayAsTextFunctionIsFoldedIntoItsStatements)
{
    if (cnn().backend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite's dmy is a function of the program";
    const auto plan = [&] {
        QStringList lines;
        auto rs = cnn().query(QStringLiteral("EXPLAIN (VERBOSE) SELECT dmy(TglFaktur) FROM Inv_Penjualan"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            lines << rs->value(0).toString();
        return lines.join(QLatin1Char('\n'));
    };
    for (const char* stage : {"new database", "upgraded"}) {
        SCOPED_TRACE(stage);
        if (QLatin1String(stage) == QLatin1String("upgraded")) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE OR REPLACE FUNCTION dmy(timestamp) RETURNS text LANGUAGE sql"
                                                     " IMMUTABLE AS $f$SELECT to_char($1, 'DD/MM/YYYY')$f$")));
            ASSERT_TRUE(plan().contains(QLatin1String("dmy("))) << "the old definition is called row by row";
            ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = 42 WHERE MODULID = 'ORV'")));
            schema::SchemaUpgrader up(cnn());
            ASSERT_TRUE(up.run()) << str(up.lastError());
        }
        const QString text = plan();
        EXPECT_FALSE(text.contains(QLatin1String("dmy("))) << str(text);
        EXPECT_TRUE(text.contains(QLatin1String("to_char("))) << str(text);
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT dmy(CAST('2024-03-05 23:59:59' AS timestamp))")).toString(),
                  QStringLiteral("05/03/2024"));
    }
}

TEST_P(SchemaCreateTest, EveryDocumentNumberIsUniquePerCompanyAndLocation)
{
    auto other = database().openAnother();
    for (const NumberedTable& n : kNumbered) {
        const QString table = QString::fromLatin1(n.table), column = QString::fromLatin1(n.column).toLower();
        const QString kind = QString::fromLatin1(n.kind).toLower();
        SCOPED_TRACE(n.table);
        QStringList expected{QStringLiteral("ptid"), QStringLiteral("loid"), column};
        if (n.perKind)
            expected << kind;
        expected.sort();
        EXPECT_TRUE(uniqueKeys(cnn(), table).contains(expected)) << "no unique key over " << str(expected.join(QLatin1Char(',')));

        // The first workstation saves the number; the second cannot save it again, of any kind.
        std::map<QString, QString> first{{column, QStringLiteral("'N-0001'")}};
        if (!kind.isEmpty())
            first[kind] = QLatin1Char('\'') + QString::fromLatin1(n.firstKind) + QLatin1Char('\'');
        ASSERT_TRUE(insertRow(cnn(), table, first, false)) << str(cnn().errorText());
        EXPECT_FALSE(insertRow(*other, table, first, false));
        ASSERT_FALSE(other->errors().isEmpty());
        EXPECT_EQ(other->errors().first().number, 2627) << str(other->errorText());
        if (!kind.isEmpty()) {
            std::map<QString, QString> second = first;
            second[kind] = QLatin1Char('\'') + QString::fromLatin1(n.otherKind) + QLatin1Char('\'');
            EXPECT_EQ(insertRow(*other, table, second, false), n.perKind) << str(other->errorText());
        }
        // The same number in another location is another document.
        std::map<QString, QString> elsewhere = first;
        elsewhere[QStringLiteral("loid")] = QStringLiteral("'L2'");
        EXPECT_TRUE(insertRow(*other, table, elsewhere, false)) << str(other->errorText());
    }
}

ERP_DB_TEST_SUITE(SchemaCreateTest);

// Each table is made by one statement of one area file: the production orders and the pick lists once, not
// once per area that reads them; and no level makes a table that no area file has.
TEST(SchemaFiles, EveryTableIsDefinedOnce)
{
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const db::Dialect dialect(db::Backend::SQLite);
    std::map<QString, QStringList> places;
    QStringList files;
    for (const QString& a : schema::areaOrder())
        files << a + QStringLiteral(".sql") << a + QStringLiteral("_views.sql");
    for (const QString& f : files)
        for (const QString& stmt : dialect.scriptStatements(schema::resourceText(f))) {
            auto m = create.match(stmt);
            if (m.hasMatch())
                places[m.captured(1).toLower()] << f;
        }
    for (const auto& [table, where] : places)
        EXPECT_EQ(where.size(), 1) << str(table) << " is defined in " << str(where.join(QStringLiteral(", ")));
    for (const char* t : {"inv_orderproduk", "inv_orderproduk_detail", "setpilih"})
        EXPECT_EQ(places[QString::fromLatin1(t)].size(), 1) << t;

    for (int level = 1; level <= schema::SchemaUpgrader::latestLevel(); ++level) {
        const QString text = schema::resourceText(QStringLiteral("levels/level-%1.sql").arg(level, 2, 10, QLatin1Char('0')));
        ASSERT_FALSE(text.isEmpty()) << "level " << level << " is missing";
        for (const QString& stmt : dialect.scriptStatements(text)) {
            auto m = create.match(stmt);
            if (m.hasMatch()) {
                EXPECT_EQ(places[m.captured(1).toLower()].size(), 1)
                    << "level " << level << " makes " << str(m.captured(1)) << ", which no area file defines";
            }
        }
    }
}

}  // namespace
