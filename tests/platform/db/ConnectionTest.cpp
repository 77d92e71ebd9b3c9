// The connection on both backends: transactions, the failure hook, errors, the shared SQL functions and the
// types of the values a query brings back.
#include "BackendTest.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <ctime>

#include "QStringPrinters.h"

using testsupport::BackendTest;

class ConnectionTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A few tables as the schema writes them, a view and a flag column.
        const QString script = QStringLiteral(
            "CREATE TABLE T_Item (Kode VARCHAR(10) NOT NULL, Nama VARCHAR(50), Qty MONEY, PRIMARY KEY (Kode));\n"
            "CREATE TABLE Inv_Currency (Currency_Id VARCHAR(10) NOT NULL, Currency_Desc VARCHAR(50), "
            "PRIMARY KEY (Currency_Id));\n"
            "CREATE TABLE Inv_Mid_Rate (Currency_Id VARCHAR(10) NOT NULL, CurDate DATE NOT NULL, ForexRate MONEY, "
            "PRIMARY KEY (Currency_Id, CurDate));\n"
            "CREATE TABLE Inv_Kategori (Kategori_Id VARCHAR(50) NOT NULL, IsSales BIT DEFAULT 0, "
            "PRIMARY KEY (Kategori_Id));\n"
            "CREATE VIEW v_SetOtorisasi AS SELECT Kode FROM T_Item;\n");
        for (const QString& stmt : cnn().dialect().scriptStatements(script))
            ASSERT_TRUE(cnn().execute(stmt)) << cnn().errorText().toStdString();
        database().setBooleanColumns(db::Dialect::bitColumns(script));
    }
    int rows(db::Connection& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Item")).toInt(); }
    int rows() { return rows(cnn()); }
    bool insert(const char* kode, db::Connection* c = nullptr)
    {
        return (c ? *c : cnn()).execute(QStringLiteral("INSERT INTO T_Item (Kode, Nama, Qty) VALUES (?, 'x', 1)"),
                                        {QString::fromLatin1(kode)});
    }
};

TEST_P(ConnectionTest, NestedTransactionsCommitOnlyAtTheOutermost)
{
    auto other = database().openAnother();
    ASSERT_TRUE(cnn().beginTrans());
    ASSERT_TRUE(cnn().beginTrans());
    EXPECT_EQ(cnn().transactionDepth(), 2);
    ASSERT_TRUE(insert("A"));
    ASSERT_TRUE(cnn().commitTrans());
    EXPECT_EQ(cnn().transactionDepth(), 1);
    EXPECT_EQ(rows(*other), 0);  // still inside the outer transaction
    EXPECT_EQ(rows(), 1);
    ASSERT_TRUE(cnn().commitTrans());
    EXPECT_EQ(cnn().transactionDepth(), 0);
    EXPECT_EQ(rows(*other), 1);
    EXPECT_FALSE(cnn().commitTrans());  // nothing left to commit
    EXPECT_FALSE(cnn().rollbackTrans());
}

TEST_P(ConnectionTest, RollbackUndoesEverythingOfTheTransaction)
{
    ASSERT_TRUE(insert("KEEP"));
    ASSERT_TRUE(cnn().beginTrans());
    ASSERT_TRUE(insert("A"));
    ASSERT_TRUE(cnn().beginTrans());
    ASSERT_TRUE(insert("B"));
    ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM T_Item WHERE Kode = 'KEEP'")));
    // An inner rollback undoes everything at once and leaves the outer level open but doomed: its later
    // statements are refused rather than run outside a transaction, and its commit reports the failure.
    ASSERT_TRUE(cnn().rollbackTrans());
    EXPECT_EQ(cnn().transactionDepth(), 1);
    EXPECT_TRUE(cnn().isDoomed());
    EXPECT_FALSE(insert("C"));
    ASSERT_EQ(cnn().errors().size(), 1);
    EXPECT_EQ(cnn().errors()[0].number, db::Connection::kDoomedTransaction);
    EXPECT_FALSE(cnn().beginTrans());
    EXPECT_FALSE(cnn().commitTrans());
    EXPECT_EQ(cnn().errors()[0].number, db::Connection::kDoomedTransaction);
    EXPECT_EQ(cnn().transactionDepth(), 0);
    EXPECT_FALSE(cnn().isDoomed());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Kode FROM T_Item")).toString(), QStringLiteral("KEEP"));

    // At the outermost level a rollback ends the transaction.
    ASSERT_TRUE(cnn().beginTrans());
    ASSERT_TRUE(insert("D"));
    ASSERT_TRUE(cnn().rollbackTrans());
    EXPECT_EQ(cnn().transactionDepth(), 0);
    EXPECT_FALSE(cnn().commitTrans());
    EXPECT_EQ(rows(), 1);
}

TEST_P(ConnectionTest, AFailingStatementInsideATransactionUndoesOnlyItself)
{
    ASSERT_TRUE(cnn().beginTrans());
    ASSERT_TRUE(insert("A"));
    EXPECT_FALSE(insert("a"));  // duplicate key (codes compare without regard to case)
    ASSERT_EQ(cnn().errors().size(), 2);
    EXPECT_EQ(cnn().errors()[0].number + cnn().errors()[1].number, 6248);
    // A statement that fails half-way leaves none of its own rows.
    EXPECT_FALSE(cnn().execute(QStringLiteral("INSERT INTO T_Item (Kode, Nama, Qty) VALUES ('B', 'x', 1), ('A', 'x', 1)")));
    EXPECT_FALSE(cnn().execute(QStringLiteral("SELECT * FROM No_Such_Table")));
    ASSERT_TRUE(insert("C"));
    ASSERT_TRUE(cnn().commitTrans());
    auto rs = cnn().query(QStringLiteral("SELECT Kode FROM T_Item ORDER BY Kode"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->valueAt(0, 0).toString(), QStringLiteral("A"));
    EXPECT_EQ(rs->valueAt(1, 0).toString(), QStringLiteral("C"));
}

TEST_P(ConnectionTest, ManyFailuresInOneTransactionStillCommit)
{
    ASSERT_TRUE(cnn().beginTrans());
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(insert(QByteArray("K").append(QByteArray::number(i)).constData()));
        EXPECT_FALSE(insert(QByteArray("K").append(QByteArray::number(i)).constData()));
    }
    ASSERT_TRUE(cnn().commitTrans());
    EXPECT_EQ(rows(), 50);
}

TEST_P(ConnectionTest, TheFailureHookFailsTheNthStatement)
{
    cnn().failStatement(2);
    EXPECT_TRUE(insert("A"));
    EXPECT_FALSE(insert("B"));
    EXPECT_FALSE(cnn().errors().isEmpty());
    EXPECT_TRUE(insert("C"));
    EXPECT_EQ(rows(), 2);

    // A query fails the same way.
    cnn().failStatement(1);
    auto rs = cnn().query(QStringLiteral("SELECT Kode FROM T_Item"));
    EXPECT_FALSE(rs->isOpen());
    EXPECT_FALSE(cnn().errors().isEmpty());

    // Inside a save: the failing statement, a roll back, and nothing half-written.
    cnn().failStatement(3);
    ASSERT_TRUE(cnn().beginTrans());
    bool ok = insert("D") && insert("E") && insert("F") && insert("G");
    EXPECT_FALSE(ok);
    cnn().rollbackTrans();
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(insert("H"));  // the hook fires once
    EXPECT_EQ(rows(), 3);
}

// A statement prepared once and run per row: each run is a statement for the failure hook; a run that fails
// leaves the transaction doomed on PostgreSQL (no savepoint of its own) and undoes only itself on SQLite.
TEST_P(ConnectionTest, APreparedStatementRunsPerRowAndFailsLikeAnyStatement)
{
    auto insertItem = cnn().prepare(QStringLiteral("INSERT INTO T_Item (Kode, Nama, Qty) VALUES (?, ?, ?)"));
    ASSERT_TRUE(cnn().beginTrans());
    EXPECT_TRUE(insertItem->run({QStringLiteral("A"), QStringLiteral("it's \\"), 1.5}));
    EXPECT_TRUE(insertItem->run({QStringLiteral("B"), QString(), 2}));
    cnn().failStatement(2);
    EXPECT_TRUE(insertItem->run({QStringLiteral("C"), QStringLiteral("c"), 3}));
    EXPECT_FALSE(insertItem->run({QStringLiteral("D"), QStringLiteral("d"), 4}));
    EXPECT_FALSE(cnn().errors().isEmpty());
    const bool postgres = cnn().backend() == db::Backend::PostgreSQL;
    EXPECT_EQ(cnn().isDoomed(), postgres);
    EXPECT_EQ(insertItem->run({QStringLiteral("E"), QStringLiteral("e"), 5}), !postgres);
    EXPECT_EQ(cnn().commitTrans(), !postgres);
    EXPECT_EQ(rows(), postgres ? 0 : 4);
    if (!postgres) {
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Nama FROM T_Item WHERE Kode = 'A'")).toString(), QStringLiteral("it's \\"));
    }
}

// A statement kept by the connection under its text: the same text gives the same statement, other values
// reach it bound, a full cache starts over, and a reopened connection prepares afresh (the old session's
// statements are gone with it).
TEST_P(ConnectionTest, ACachedStatementIsPreparedOncePerTextAndSession)
{
    const QString text = QStringLiteral("INSERT INTO T_Item (Kode, Nama, Qty) VALUES (?, ?, ?)");
    db::Connection::Prepared* first = cnn().cachedStatement(text);
    EXPECT_EQ(cnn().cachedStatement(text), first);
    ASSERT_TRUE(cnn().beginTrans());
    EXPECT_TRUE(first->run({QStringLiteral("A"), QStringLiteral("it's \\"), 1}));
    EXPECT_TRUE(cnn().cachedStatement(text)->run({QStringLiteral("B"), QStringLiteral("b"), 2}));
    ASSERT_TRUE(cnn().commitTrans());
    EXPECT_EQ(rows(), 2);

    // more texts than the cache holds: it starts over and the text is prepared again
    for (int i = 0; i < db::Connection::kCachedStatements; ++i)
        cnn().cachedStatement(QStringLiteral("SELECT %1").arg(i));
    EXPECT_TRUE(cnn().cachedStatement(text)->run({QStringLiteral("C"), QStringLiteral("c"), 3})) << cnn().errorText().toStdString();

    ASSERT_TRUE(cnn().reopen());
    EXPECT_TRUE(cnn().cachedStatement(text)->run({QStringLiteral("D"), QStringLiteral("d"), 4})) << cnn().errorText().toStdString();
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Nama FROM T_Item WHERE Kode = 'A'")).toString(), QStringLiteral("it's \\"));
}

TEST_P(ConnectionTest, ParametersAreBoundNotSpliced)
{
    const QString evil = QStringLiteral("X'); DELETE FROM T_Item; --");
    ASSERT_TRUE(insert("A"));
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Item (Kode, Nama) VALUES ('B', ?)"), {evil}));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Nama FROM T_Item WHERE Kode = ?"), {QStringLiteral("b")}).toString(), evil);
}

TEST_P(ConnectionTest, TableExistsSeesTablesAndViews)
{
    EXPECT_TRUE(cnn().tableExists(QStringLiteral("T_Item")));
    EXPECT_TRUE(cnn().tableExists(QStringLiteral("t_item")));
    EXPECT_TRUE(cnn().tableExists(QStringLiteral("v_setotorisasi")));
    EXPECT_FALSE(cnn().tableExists(QStringLiteral("No_Such_Table")));
    EXPECT_FALSE(cnn().tableExists(QStringLiteral("T_Item' OR '1'='1")));
    // Asking leaves the errors of the last failure alone.
    EXPECT_FALSE(cnn().execute(QStringLiteral("SELECT * FROM No_Such_Table")));
    const QString before = cnn().errorText();
    cnn().tableExists(QStringLiteral("T_Item"));
    EXPECT_EQ(cnn().errorText(), before);
}

TEST_P(ConnectionTest, TextComparesWithoutRegardToCase)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Item (Kode, Nama) VALUES ('ab1', 'Gula Pasir'), ('AB2', 'gula merah')")));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM T_Item WHERE Kode = 'AB1'")).toInt(), 1);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM T_Item WHERE Nama LIKE '%GULA%'")).toInt(), 2);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM T_Item WHERE Nama > 'GULA N'")).toInt(), 1);
    auto rs = cnn().query(QStringLiteral("SELECT Kode FROM T_Item ORDER BY Kode DESC"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->valueAt(0, 0).toString(), QStringLiteral("AB2"));
}

// A folded sort key puts the rows in the order of the column itself: case, digits, punctuation and letters
// beyond ASCII (folded on PostgreSQL, as its case-insensitive text folds them, and left on SQLite, as NOCASE
// leaves them); codes equal but for their case come in the order of the second key either way.
TEST_P(ConnectionTest, AFoldedSortKeyOrdersAsTheColumnDoes)
{
    const char* names[] = {"b2", "B1", "a_3", "A-1", "Z", "y9", "10", "9", "ab", "AB", "\xc3\x89" "a", "\xc3\xa9" "b", "e", "", " x"};
    int n = 0;
    for (const char* name : names) {
        // the keys in the reverse order of the names, so that only the second key puts "AB" first
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Item (Kode, Nama) VALUES (?, ?)"),
                                  {QStringLiteral("K%1").arg(99 - n++), QString::fromUtf8(name)}));
    }
    auto order = [&](const QString& key) {
        QStringList found;
        auto rs = cnn().query(QStringLiteral("SELECT Nama FROM T_Item ORDER BY %1, Kode").arg(key));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            found << rs->text(QStringLiteral("Nama"));
        return found;
    };
    const QStringList byColumn = order(QStringLiteral("Nama"));
    ASSERT_EQ(byColumn.size(), n);
    EXPECT_EQ(order(cnn().dialect().foldedOrder(QStringLiteral("Nama"))), byColumn);
    EXPECT_LT(byColumn.indexOf(QStringLiteral("AB")), byColumn.indexOf(QStringLiteral("ab")));  // the second key
}

// The functions both backends share give the same answers.
TEST_P(ConnectionTest, SharedFunctions)
{
    const struct { const char* expr; QVariant expected; } cases[] = {
        {"isnull(NULL, 5)", 5},
        {"isnull(3, 5)", 3},
        {"isnull(NULL, 'x')", QStringLiteral("x")},
        {"year('2024-03-05')", 2024},
        {"month('2024-03-05')", 3},
        {"day('2024-03-05')", 5},
        {"year('2024-12-31 23:59:59')", 2024},
        {"day('2024-12-31 23:59:59')", 31},
        {"day('2024-12-31 23:59')", 31},
        {"day('2024/12/31')", 31},
        {"dateadd('day', 30, '2024-02-15')", QDate(2024, 3, 16)},
        {"dateadd('day', -1, '2024-03-01')", QDate(2024, 2, 29)},
        {"dateadd('month', 1, '2024-01-31')", QDate(2024, 2, 29)},
        {"dateadd('month', -13, '2024-03-31')", QDate(2023, 2, 28)},
        {"dateadd('year', 1, '2024-02-29')", QDate(2025, 2, 28)},
        {"datediff('day', '2024-02-01', '2024-03-01')", 29},
        {"datediff('day', '2024-03-01', '2024-02-01')", -29},
        {"datediff('day', '2024-03-01 23:00:00', '2024-03-02 01:00:00')", 1},
        {"datediff('month', '2023-11-30', '2024-02-01')", 3},
        {"datediff('year', '2023-12-31', '2024-01-01')", 1},
        {"left('ABCDEF', 2)", QStringLiteral("AB")},
        {"right('ABCDEF', 2)", QStringLiteral("EF")},
        {"left('AB', 5)", QStringLiteral("AB")},
        {"len('abc  ')", 3},
        {"len('  abc')", 5},
        {"len('')", 0},
        {"xround(2.345, 2)", 2.35},
        {"xround(-2.345, 2)", -2.34},
        {"xround(-2.5, 0)", -2.0},
        {"xround(1.005, 2)", 1.01},
        {"xround(10.125, 2)", 10.13},
        {"todate('2024-03-05 10:20:30')", QDate(2024, 3, 5)},
        {"todate('2024-03-05')", QDate(2024, 3, 5)},
        {"dmy('2024-03-05')", QStringLiteral("05/03/2024")},
        {"dmy('2024-12-31 23:59:59')", QStringLiteral("31/12/2024")},
        {"dmy(NULL)", QVariant()},
        {"year(NULL)", QVariant()},
        {"len(NULL)", QVariant()},
        {"dateadd('day', 1, NULL)", QVariant()},
        {"dateadd('hour', 25, '2024-03-05')", QDate(2024, 3, 6)},
        {"dateadd('DAY', 1, '2024-03-05')", QDate(2024, 3, 6)},
        {"dateadd('week', 1, '2024-03-05')", QVariant()},         // a part neither backend knows
        {"datediff('quarter', '2024-01-01', '2024-12-31')", QVariant()},
        {"ISNULL(NULL, 'y')", QStringLiteral("y")},
        {"Left ( 'ABC' , 1 )", QStringLiteral("A")},
        {"'isnull(a, b) left(x)'", QStringLiteral("isnull(a, b) left(x)")},
    };
    for (const auto& c : cases) {
        auto rs = cnn().query(QStringLiteral("SELECT %1 AS v").arg(QLatin1String(c.expr)));
        ASSERT_TRUE(rs->isOpen()) << c.expr << ": " << cnn().errorText();
        const QVariant v = rs->value(0);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(v.isValid()) << c.expr << " gave " << v.toString();
        } else if (c.expected.typeId() == QMetaType::QDate) {
            EXPECT_EQ(v.toDate(), c.expected.toDate()) << c.expr << " gave " << v.toString();
        } else if (c.expected.typeId() == QMetaType::QString) {
            EXPECT_EQ(v.toString(), c.expected.toString()) << c.expr;
        } else {
            EXPECT_EQ(v.toDouble(), c.expected.toDouble()) << c.expr << " gave " << v.toString();
        }
    }
}

TEST_P(ConnectionTest, SharedFunctionsOnStoredValues)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral(
        "INSERT INTO Inv_Mid_Rate (Currency_Id, CurDate, ForexRate) VALUES ('USD', '2024-01-31', 15000.125), ('EUR', '2023-12-15', 17000)")));
    auto rs = cnn().query(QStringLiteral(
        "SELECT Currency_Id, year(CurDate) AS y, month(CurDate) AS m, dateadd('month', 1, CurDate) AS nextMonth, "
        "datediff('day', CurDate, '2024-03-01') AS days, xround(ForexRate, 2) AS r, left(Currency_Id, 2) AS c2, "
        "isnull(NULL, CurDate) AS d FROM Inv_Mid_Rate ORDER BY CurDate"));
    ASSERT_TRUE(rs->isOpen()) << cnn().errorText();
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->text(QStringLiteral("Currency_Id")), QStringLiteral("EUR"));
    EXPECT_EQ(rs->number(QStringLiteral("y")), 2023);
    EXPECT_EQ(rs->value(QStringLiteral("nextMonth")).toDate(), QDate(2024, 1, 15));
    EXPECT_EQ(rs->number(QStringLiteral("days")), 77);
    EXPECT_EQ(rs->value(QStringLiteral("d")).toDate(), QDate(2023, 12, 15));
    rs->MoveNext();
    EXPECT_EQ(rs->number(QStringLiteral("m")), 1);
    EXPECT_EQ(rs->value(QStringLiteral("nextMonth")).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(rs->number(QStringLiteral("days")), 30);
    EXPECT_EQ(rs->number(QStringLiteral("r")), 15000.13);
    EXPECT_EQ(rs->text(QStringLiteral("c2")), QStringLiteral("US"));
}

// Date arithmetic runs on wall clocks without a zone, as PostgreSQL's timestamp does: the hour a zone with
// daylight saving skips in spring is still counted, whatever zone the workstation runs in.
TEST_P(ConnectionTest, DateArithmeticIgnoresTheWorkstationsDaylightSaving)
{
    const QByteArray tz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Amsterdam");  // 2024-03-31 02:00 is skipped there
    tzset();
    auto rs = cnn().query(QStringLiteral(
        "SELECT day(dateadd('minute', 1320, '2024-03-31 01:30:00')) AS d, "
        "datediff('day', dateadd('hour', 1, '2024-03-31 01:30:00'), '2024-04-01') AS n"));
    if (hadTz)
        qputenv("TZ", tz);
    else
        qunsetenv("TZ");
    tzset();
    ASSERT_TRUE(rs->isOpen()) << cnn().errorText();
    EXPECT_EQ(rs->number(QStringLiteral("d")), 31);
    EXPECT_EQ(rs->number(QStringLiteral("n")), 1);
}

TEST_P(ConnectionTest, KeyWordFunctionsInJoinsAndConditions)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Item (Kode, Nama, Qty) VALUES ('AB1', NULL, 1), ('CD2', 'x', 2)")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('AB', 'left(')")));
    auto rs = cnn().query(QStringLiteral(
        "SELECT i.Kode, isnull(i.Nama, '-') AS Nama, c.Currency_Desc, right(i.Kode, 1) AS r FROM T_Item i "
        "LEFT JOIN Inv_Currency c ON c.Currency_Id = left(i.Kode, 2) "
        "WHERE isnull(i.Nama, '') = '' -- left(, isnull( in a comment\n ORDER BY i.Kode"));
    ASSERT_TRUE(rs->isOpen()) << cnn().errorText();
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text(QStringLiteral("Kode")), QStringLiteral("AB1"));
    EXPECT_EQ(rs->text(QStringLiteral("Nama")), QStringLiteral("-"));
    EXPECT_EQ(rs->text(QStringLiteral("Currency_Desc")), QStringLiteral("left("));
    EXPECT_EQ(rs->text(QStringLiteral("r")), QStringLiteral("1"));
    // A view written with them works too.
    ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE VIEW v_T_Item AS SELECT Kode, isnull(Nama, left(Kode, 1)) AS n FROM T_Item")))
        << cnn().errorText();
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT n FROM v_T_Item WHERE Kode = 'AB1'")).toString(), QStringLiteral("A"));
}

TEST_P(ConnectionTest, GetdateIsTheLocalTime)
{
    auto rs = cnn().query(QStringLiteral("SELECT getdate() AS now, todate(getdate()) AS today"));
    ASSERT_TRUE(rs->isOpen()) << cnn().errorText();
    const QDateTime now = rs->value(QStringLiteral("now")).toDateTime();
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 120) << now.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(rs->value(QStringLiteral("today")).toDate(), now.date());
    // Asked again once the clock has moved on by two whole seconds (PostgreSQL rounds to the second), it tells
    // the new time.
    const qint64 asked = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() < asked + 2)
        QThread::msleep(20);
    const QDateTime later = cnn().scalar(QStringLiteral("SELECT getdate()")).toDateTime();
    const QDateTime clock = QDateTime::currentDateTime();
    EXPECT_GT(later, now);
    EXPECT_LT(std::abs(later.secsTo(clock)), 120) << later.toString(Qt::ISODate).toStdString();
}

TEST_P(ConnectionTest, ColumnTypesOfBothBackends)
{
    ASSERT_TRUE(cnn().execute(cnn().dialect().expandTypes(QStringLiteral(
        "CREATE TABLE T_Types (t VARCHAR(10), m MONEY, f FLOAT, i INT, s SMALLINT, d DATE, dt DATETIME, memo MEMO)"))));
    ASSERT_TRUE(cnn().execute(QStringLiteral(
        "INSERT INTO T_Types VALUES ('Abc', 1234.5, 0.25, 42, 7, '2024-03-05', '2024-03-05 10:20:30', 'long text')")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Types (t) VALUES (NULL)")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Kategori (Kategori_Id, IsSales) VALUES ('K1', 1), ('K2', 0)")));

    auto rs = cnn().query(QStringLiteral("SELECT t, m, f, i, s, d, dt, memo FROM T_Types ORDER BY t DESC"));
    ASSERT_TRUE(rs->isOpen());
    const db::FieldType expected[] = {db::FieldType::Text,    db::FieldType::Number, db::FieldType::Number,
                                      db::FieldType::Integer, db::FieldType::Integer, db::FieldType::Date,
                                      db::FieldType::DateTime, db::FieldType::Text};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(int(rs->fieldType(i)), int(expected[i])) << rs->fieldName(i);
    // PostgreSQL sorts nulls last in descending order, SQLite first: find the row with values.
    ASSERT_TRUE(rs->Find(QStringLiteral("t = 'abc'")));
    EXPECT_EQ(rs->value(QStringLiteral("T")).typeId(), QMetaType::QString);
    EXPECT_EQ(rs->text(QStringLiteral("t")), QStringLiteral("Abc"));
    EXPECT_EQ(rs->value(QStringLiteral("m")).toDouble(), 1234.5);
    EXPECT_EQ(rs->value(QStringLiteral("f")).toDouble(), 0.25);
    EXPECT_EQ(rs->value(QStringLiteral("i")).toLongLong(), 42);
    EXPECT_EQ(rs->value(QStringLiteral("d")), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(rs->value(QStringLiteral("dt")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(rs->text(QStringLiteral("dt")), QStringLiteral("2024-03-05 10:20:30"));
    EXPECT_EQ(rs->text(QStringLiteral("d")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(rs->text(QStringLiteral("memo")), QStringLiteral("long text"));
    rs->MoveFirst();
    ASSERT_TRUE(rs->Find(QStringLiteral("t is null")));
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(rs->value(i).isValid()) << rs->fieldName(i);
    EXPECT_TRUE(rs->isNull(QStringLiteral("m")));
    EXPECT_EQ(rs->text(QStringLiteral("m")), QString());
    EXPECT_EQ(rs->number(QStringLiteral("m")), 0);

    // Flags declared BIT come out as booleans.
    rs = cnn().query(QStringLiteral("SELECT Kategori_Id, IsSales FROM Inv_Kategori ORDER BY Kategori_Id"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->fieldType(1), db::FieldType::Boolean);
    EXPECT_EQ(rs->value(1), QVariant(true));
    rs->MoveNext();
    EXPECT_EQ(rs->value(1), QVariant(false));

    // Expressions take the type of their values.
    rs = cnn().query(QStringLiteral("SELECT COUNT(*) AS n, SUM(m) AS total, MAX(d) AS last, MAX(dt) AS lastTime, "
                                    "MIN(t) AS first FROM T_Types"));
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->fieldType(0), db::FieldType::Integer);
    EXPECT_EQ(rs->fieldType(1), db::FieldType::Number);
    EXPECT_EQ(rs->fieldType(2), db::FieldType::Date);
    EXPECT_EQ(rs->fieldType(3), db::FieldType::DateTime);
    EXPECT_EQ(rs->fieldType(4), db::FieldType::Text);
    EXPECT_EQ(rs->value(0).toInt(), 2);
    EXPECT_EQ(rs->value(1).toDouble(), 1234.5);
    EXPECT_EQ(rs->value(2).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs->value(3).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
}

TEST_P(ConnectionTest, DateTimesKeepTheirWallClockInAnyTimeZone)
{
    // A workstation east of UTC: what is stored as 10:20:30 reads back as 10:20:30.
    const QByteArray keep = qgetenv("TZ");
    qputenv("TZ", "Asia/Jakarta");
    tzset();
    ASSERT_TRUE(cnn().execute(cnn().dialect().expandTypes(QStringLiteral("CREATE TABLE T_When (dt DATETIME, d DATE)"))));
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_When VALUES ('2024-03-05 23:20:30', '2024-03-05')")));
    auto rs = cnn().query(QStringLiteral("SELECT dt, d FROM T_When"));
    const QDateTime dt = rs->value(0).toDateTime();
    const QDate d = rs->value(1).toDate();
    if (keep.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", keep);
    tzset();
    EXPECT_EQ(dt.date(), QDate(2024, 3, 5));
    EXPECT_EQ(dt.time(), QTime(23, 20, 30));
    EXPECT_EQ(d, QDate(2024, 3, 5));
}

TEST_P(ConnectionTest, ARequeryOfAQueryWithParametersRunsItAgain)
{
    ASSERT_TRUE(insert("A"));
    ASSERT_TRUE(insert("B"));
    db::Recordset rs;
    ASSERT_TRUE(cnn().fill(QStringLiteral("SELECT Kode FROM T_Item WHERE Kode >= ?"), rs, {QStringLiteral("B")}));
    EXPECT_EQ(rs.RecordCount(), 1);
    ASSERT_TRUE(insert("C"));
    ASSERT_TRUE(rs.Requery()) << rs.lastError() << " / " << cnn().errorText();
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_P(ConnectionTest, StandardStringsOnPostgreSql)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite has no backslash escapes";
    // Even when the server is set up otherwise, a backslash in a literal stays a plain character.
    ASSERT_TRUE(cnn().execute(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off")
                                  .arg(database().settings().database)));
    auto fresh = database().openAnother();
    EXPECT_EQ(fresh->scalar(QStringLiteral("SELECT 'a\\' || 'b'")).toString(), QStringLiteral("a\\b"));
    // Bound text is written into the statement by the driver, which chose its escaping when it connected:
    // each backslash must arrive as one.
    const QString values[] = {QStringLiteral("C:\\Data"), QStringLiteral("\\\\server\\share\\"),
                              QStringLiteral("'\\'"), QStringLiteral("\\x41")};
    int n = 0;
    for (const QString& v : values) {
        const QString kode = QStringLiteral("BS%1").arg(++n);
        ASSERT_TRUE(fresh->execute(QStringLiteral("INSERT INTO T_Item (Kode, Nama) VALUES (?, ?)"), {kode, v}))
            << fresh->errorText();
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT length(Nama) FROM T_Item WHERE Kode = ?"), {kode}).toInt(), v.size()) << v;
        EXPECT_EQ(fresh->scalar(QStringLiteral("SELECT Nama FROM T_Item WHERE Kode = ?"), {kode}).toString(), v);
        EXPECT_TRUE(fresh->scalar(QStringLiteral("SELECT 1 FROM T_Item WHERE Nama = ?"), {v}).isValid()) << v;
    }
}

TEST_P(ConnectionTest, AmountsRoundAsDecimalsInQueriesAndInTheProgramAlike)
{
    // a x b rounded to `places`: the query multiplies decimals (PostgreSQL) or doubles (SQLite), the program
    // doubles; all three give the decimal answer, halves away from zero.
    struct Case {
        const char* a;
        const char* b;
        int places;
        double expected;
    };
    const Case cases[] = {
        {"15", "0.015", 2, 0.23},            // 0.22499999999999998 as a double
        {"5", "0.015", 2, 0.08},             // 0.07499999999999999
        {"1.005", "1", 2, 1.01},             // 1.00499999999999989
        {"-2.345", "1", 2, -2.35},
        {"-2.5", "1", 0, -3},
        {"0.125", "1", 2, 0.13},
        {"1234567.895", "1", 2, 1234567.9},
        {"3", "0.3333333", 4, 1.0},
        {"7", "1.1111", 4, 7.7777},
        {"0.004", "1", 2, 0},
    };
    for (const Case& c : cases) {
        const double a = QByteArray(c.a).toDouble(), b = QByteArray(c.b).toDouble();
        EXPECT_DOUBLE_EQ(db::Dialect::decimalRound(a * b, c.places), c.expected) << c.a << " x " << c.b;
        const QVariant v = cnn().scalar(QStringLiteral("SELECT round(%1 * %2, %3)").arg(QLatin1String(c.a), QLatin1String(c.b)).arg(c.places));
        ASSERT_TRUE(v.isValid()) << cnn().errorText();
        EXPECT_DOUBLE_EQ(v.toDouble(), c.expected) << c.a << " x " << c.b << " in the query";
    }
    EXPECT_TRUE(std::isnan(db::Dialect::decimalRound(std::nan(""), 2)));
}

TEST_P(ConnectionTest, ATextValueHoldingANulIsRefusedNamingItsColumnAndNothingRuns)
{
    ASSERT_TRUE(insert("A"));
    const QString nul = QStringLiteral("x") + QChar(0) + QStringLiteral("y");
    const QString quoted = QStringLiteral("'x") + QChar(0) + QStringLiteral("y'");
    struct Case {
        const char* what;
        QString sql;
        QVariantList params;
        const char* column;
    };
    const Case cases[] = {
        {"an insert's bound value", QStringLiteral("INSERT INTO T_Item (Kode, Nama, Qty) VALUES (?, ?, 1)"), {QStringLiteral("B"), nul}, "Nama"},
        {"an insert's code", QStringLiteral("INSERT INTO T_Item (Kode, Nama) VALUES (?, 'n')"), {nul}, "Kode"},
        {"an insert from a select", QStringLiteral("INSERT INTO T_Item (Kode, Nama) SELECT 'C', ?"), {nul}, "Nama"},
        {"an update's bound value", QStringLiteral("UPDATE T_Item SET Nama = ? WHERE Kode = ?"), {nul, QStringLiteral("A")}, "Nama"},
        {"a condition", QStringLiteral("UPDATE T_Item SET Nama = 'z' WHERE T_Item.Kode = ?"), {nul}, "Kode"},
        {"a search", QStringLiteral("SELECT Kode FROM T_Item WHERE Nama LIKE ?"), {nul}, "Nama"},
        {"a literal in the statement", QStringLiteral("UPDATE T_Item SET Nama = ") + quoted + QStringLiteral(" WHERE Kode = 'A'"), {}, "Nama"},
        {"a literal of an insert", QStringLiteral("INSERT INTO T_Item (Kode, Nama) VALUES ('D', ") + quoted + QStringLiteral(")"), {}, "Nama"},
        {"a value no column names", QStringLiteral("SELECT COALESCE(?, 'a')"), {nul}, "Nilai ke-1"},
    };
    for (const Case& c : cases) {
        db::Recordset rs;
        EXPECT_FALSE(cnn().fill(c.sql, rs, c.params)) << c.what;
        ASSERT_EQ(cnn().errors().size(), 1) << c.what;
        EXPECT_EQ(cnn().errors()[0].number, db::Connection::kRefusedValue) << c.what;
        EXPECT_EQ(cnn().errorText(), db::Connection::nulRefusalText(QString::fromLatin1(c.column))) << c.what;
    }
    // A statement prepared for many runs refuses the run, and a transaction goes on after the refusal.
    ASSERT_TRUE(cnn().beginTrans());
    auto prepared = cnn().prepare(QStringLiteral("INSERT INTO T_Item (Kode, Nama) VALUES (?, ?)"));
    EXPECT_FALSE(prepared->run({QStringLiteral("E"), nul}));
    EXPECT_EQ(cnn().errorText(), db::Connection::nulRefusalText(QStringLiteral("Nama")));
    EXPECT_TRUE(prepared->run({QStringLiteral("F"), QStringLiteral("f")})) << cnn().errorText();
    ASSERT_TRUE(cnn().commitTrans()) << cnn().errorText();
    auto all = cnn().query(QStringLiteral("SELECT Kode, Nama FROM T_Item ORDER BY Kode"));
    ASSERT_EQ(all->RecordCount(), 2);
    EXPECT_EQ(all->valueAt(0, 1).toString(), QStringLiteral("x"));
    EXPECT_EQ(all->valueAt(1, 0).toString(), QStringLiteral("F"));
}

TEST_P(ConnectionTest, ALostSessionIsConnectedAgainOnceBeforeALongRun)
{
    ASSERT_TRUE(insert("A"));
    EXPECT_TRUE(cnn().reconnectIfLost());  // a live session stays as it is
    // The session goes, as when the server restarts: the server ends it (PostgreSQL), or it is closed (SQLite).
    if (isPg()) {
        const QVariant pid = cnn().scalar(QStringLiteral("SELECT pg_backend_pid()"));
        auto admin = database().openAnother();
        ASSERT_TRUE(admin->execute(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}));
        for (int i = 0; i < 500 && admin->scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).isValid(); ++i)
            QThread::msleep(10);
    } else {
        cnn().database().close();
    }
    ASSERT_TRUE(cnn().reconnectIfLost()) << cnn().errorText();
    EXPECT_EQ(rows(), 1);
    ASSERT_TRUE(insert("B")) << cnn().errorText();
    // Inside a transaction nothing is touched: the transaction's own statements tell a loss.
    ASSERT_TRUE(cnn().beginTrans());
    EXPECT_TRUE(cnn().reconnectIfLost());
    EXPECT_EQ(cnn().transactionDepth(), 1);
    ASSERT_TRUE(cnn().rollbackTrans());
    EXPECT_TRUE(db::Connection::isConnectionLost({db::NativeError{0, QStringLiteral("The connection to the database is closed")}}));
    EXPECT_FALSE(db::Connection::isConnectionLost({db::NativeError{2627, QStringLiteral("duplicate")}}));
}

// A bulk write on PostgreSQL sends each column as one array parameter and unnests it: every row arrives as the
// same row bound value by value would (quotes, backslashes, braces, commas and the word NULL in texts; a null
// text; amounts rounded at the column's fourth decimal alike; dates and a null date), in the order given.
TEST_P(ConnectionTest, ArrayParametersStoreWhatValuesBoundOneByOneStore)
{
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "array parameters are a PostgreSQL form";
    for (const char* table : {"T_One", "T_Arr"})
        for (const QString& stmt : cnn().dialect().scriptStatements(
                 QStringLiteral("CREATE TABLE %1 (N AUTOID, Kode VARCHAR(30), Tgl DATE, Qty MONEY);\n").arg(QLatin1String(table))))
            ASSERT_TRUE(cnn().execute(stmt)) << cnn().errorText().toStdString();
    const QVariant noDate(QMetaType::fromType<QDate>());
    const QVector<QVariantList> given{
        {QStringLiteral("a\"b"), QDate(2024, 2, 29), 0.12345},
        {QStringLiteral("c\\d"), noDate, 123456.78905},
        {QStringLiteral("{x,y}"), QDate(2024, 1, 1), -2.5},
        {QStringLiteral("NULL"), QDate(1999, 12, 31), 1.0 / 3},
        {QStringLiteral(""), QDate(2024, 3, 1), 1e-5},
        {QString(), QDate(2024, 3, 2), 0.00005},
        {QStringLiteral(" it's, \u00dcn\u00ef "), QDate(2024, 3, 3), QVariant(QMetaType::fromType<double>())},
    };
    for (const QVariantList& row : given)
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_One (Kode, Tgl, Qty) VALUES (?, ?, ?)"), row))
            << cnn().errorText().toStdString();
    db::ArrayParameter kode(cnn()), tgl(cnn()), qty(cnn());
    for (const QVariantList& row : given) {
        kode.append(row[0]);
        tgl.append(row[1]);
        qty.append(row[2]);
    }
    EXPECT_EQ(kode.size(), given.size());
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Arr (Kode, Tgl, Qty) "
                                             "SELECT * FROM unnest(cast(? AS text[]), cast(? AS date[]), cast(? AS numeric[]))"),
                              {kode.text(), tgl.text(), qty.text()}))
        << cnn().errorText().toStdString();
    const auto contents = [&](const char* table) {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Kode IS NULL, Kode, Tgl IS NULL, Tgl, Qty IS NULL, CAST(Qty AS text) FROM %1 ORDER BY N")
                                  .arg(QLatin1String(table)));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << rs->value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList one = contents("T_One");
    ASSERT_EQ(one.size(), given.size());
    EXPECT_EQ(contents("T_Arr"), one);
    EXPECT_TRUE(one[0].endsWith(QLatin1String("|0.1235"))) << one[0].toStdString();
}

ERP_DB_TEST_SUITE(ConnectionTest);

// The SERVER setting names a host or a socket folder, each with or without the server's port.
TEST(ConnectionSettingsServer, NamesTheHostOrSocketFolderAndThePort)
{
    struct Case {
        const char* server;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"dbhost", "dbhost", -1},
        {"dbhost:5433", "dbhost", 5433},
        {"dbhost,5433", "dbhost", 5433},
        {" 10.0.0.5:6000 ", "10.0.0.5", 6000},
        {"/var/run/postgresql", "/var/run/postgresql", -1},
        {"/var/run/postgresql:5433", "/var/run/postgresql", 5433},
        {"/srv/pg:sockets", "/srv/pg:sockets", -1},
        {"/srv/pg:sockets:5434", "/srv/pg:sockets", 5434},
    };
    for (const Case& c : cases) {
        const auto [host, port] = db::ConnectionSettings::hostAndPort(QString::fromLatin1(c.server));
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.server;
        EXPECT_EQ(port, c.port) << c.server;
    }
}

// The SQLite file holds every company's data and the operators' password hashes: a new one, and the journal and
// WAL files SQLite makes beside it, are readable by their owner only.
TEST(SqliteFileMode, ANewDatabaseFileAndItsSideFilesAreTheOwnersOnly)
{
    QTemporaryDir dir;
    db::ConnectionSettings s;
    s.database = dir.filePath(QStringLiteral("new.db"));
    db::Connection c;
    ASSERT_TRUE(c.open(s)) << c.errorText().toStdString();
    ASSERT_TRUE(c.execute(QStringLiteral("CREATE TABLE t (a INTEGER)")));
    ASSERT_TRUE(c.execute(QStringLiteral("INSERT INTO t (a) VALUES (1)")));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    int seen = 0;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo f(s.database + suffix);
        if (!f.exists())
            continue;
        ++seen;
        EXPECT_EQ(f.permissions() & others, QFileDevice::Permissions()) << f.fileName().toStdString();
    }
    EXPECT_EQ(seen, 3) << "the file and its WAL files";
}
