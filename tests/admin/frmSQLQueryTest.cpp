// The SQL window: a select shows its rows under the column names; the lower-case words "update" and
// "delete" are refused before anything reaches the database; every other statement runs read-only, so
// whatever it says the data stays as it was and the connection writes again afterwards.

#include "DbTest.h"
#include "WindowDriver.h"
#include "admin/AdminMenus.h"
#include "admin/frmSQLQuery.h"
#include "core/DatabaseRoles.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/TypedQuery.h"
#include "schema/SchemaLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableView>

#include <atomic>
#include <chrono>
#include <thread>

#include "QStringPrinters.h"

using namespace testsupport;

namespace {

const QString kUpdate = QStringLiteral("Tidak boleh ada perintah update....!!!");
const QString kDelete = QStringLiteral("Tidak boleh ada perintah delete....!!!");

class SQLQueryWindow : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The window answers a typed statement with the database's own refusal of it.
        prompter.allowDatabaseText(true);
        for (const auto& [id, name] : {std::pair{"Q1", "Baut 'M8'"}, std::pair{"Q2", "Mur \\ 10"}})
            ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName) VALUES (?, ?)"),
                                      {QString::fromLatin1(id), QString::fromLatin1(name)}));
        if (cnn().backend() == db::Backend::PostgreSQL)
            giveRoles();
    }
    void TearDown() override
    {
        if (cnn().backend() == db::Backend::PostgreSQL) {
            oCnn = &cnn();
            m_workstation.close();
            // The roles are the server's: they go with the test's database, what they hold here first.
            // One at a time, the owner last: the owner's default rights name the others.
            const QStringList roles{m_login, m_roles.reader, m_roles.runtime, m_roles.owner};
            for (const QString& role : roles)
                EXPECT_TRUE(cnn().execute(QStringLiteral("DROP OWNED BY %1 CASCADE").arg(role))) << cnn().errorText().toStdString();
            EXPECT_TRUE(cnn().execute(QStringLiteral("DROP ROLE %1").arg(roles.join(QStringLiteral(", ")))))
                << cnn().errorText().toStdString();
        }
        DbTest::TearDown();
    }

    // PostgreSQL: the database given roles of its own, as an upgrade by the server's superuser gives them, and the
    // program (and so the window) connected as a workstation's login, a member of the runtime role only. The
    // test's own connection stays the superuser's.
    void giveRoles()
    {
        QString why;
        ASSERT_TRUE(dbroles::adopt(cnn(), &why)) << why.toStdString();
        ASSERT_TRUE(dbroles::grantAll(cnn(), &why)) << why.toStdString();
        ASSERT_TRUE(cnn().execute(QStringLiteral("RESET ROLE")));
        ASSERT_TRUE(dbroles::namesOf(cnn(), &m_roles, &why)) << why.toStdString();
        ASSERT_FALSE(m_roles.isEmpty());
        m_login = cnn().settings().database + QStringLiteral("_ws");
        ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(m_login, m_roles.runtime)))
            << cnn().errorText().toStdString();
        db::ConnectionSettings s = cnn().settings();
        s.userId = m_login;
        s.osAuth = false;
        s.role = m_roles.runtime;
        ASSERT_TRUE(m_workstation.open(s)) << m_workstation.errorText().toStdString();
        m_workstation.setBooleanColumns(schema::booleanColumns());
        oCnn = &m_workstation;
    }
    dbroles::Names m_roles;
    QString m_login;
    db::Connection m_workstation;

    QStringList products() { return tableContents({QStringLiteral("Inv_Stock"), QStringLiteral("Inv_Currency")}); }

    // Types the statement and presses Execute.
    void run(WindowDriver& d, const QString& sql)
    {
        if (sql.contains(QLatin1Char('\n')))
            d.get<QPlainTextEdit>(QStringLiteral("txtQuery"))->setPlainText(sql);  // lines as if pasted
        else
            d.type(QStringLiteral("txtQuery"), sql);
        d.click(QStringLiteral("Command1"));
    }
    QStringList headers(QTableView* grid)
    {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString().toLower();  // PostgreSQL folds them
        return out;
    }
    QStringList cells(QTableView* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                row << grid->model()->index(r, c).data().toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    // The connection is out of every transaction and writes as before.
    void expectConnectionWrites()
    {
        EXPECT_EQ(cnn().transactionDepth(), 0);
        db::TransactionGuard tx(cnn());
        ASSERT_TRUE(tx.active());
        EXPECT_TRUE(tx.run(QStringLiteral("UPDATE Inv_Stock SET StockName = StockName WHERE StockId = 'Q1'")))
            << cnn().errorText();
        tx.rollback();
    }
};

TEST_P(SQLQueryWindow, ASelectShowsItsRowsUnderTheColumnNames)
{
    frmSQLQuery w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("SQL Query"));
    WindowDriver d(&w);
    d.show();
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    run(d, QStringLiteral("SELECT StockId, StockName FROM Inv_Stock WHERE StockId LIKE 'Q%' ORDER BY StockId"));
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(headers(grid), (QStringList{QStringLiteral("stockid"), QStringLiteral("stockname")}));
    EXPECT_EQ(cells(grid), (QStringList{QStringLiteral("Q1|Baut 'M8'"), QStringLiteral("Q2|Mur \\ 10")}));
    EXPECT_EQ(d.text(QStringLiteral("txtQuery")).left(6), QStringLiteral("SELECT"));

    // A statement that returns no row set leaves the grid empty (SQLite lets a read-only connection run none).
    if (cnn().backend() == db::Backend::PostgreSQL) {
        run(d, QStringLiteral("SET LOCAL statement_timeout = 5000"));
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        EXPECT_EQ(grid->model()->columnCount(), 0);
        EXPECT_EQ(grid->model()->rowCount(), 0);
    }
    expectConnectionWrites();
}

// Each statement after the grid shows two products: what the operator is told, whether the grid keeps them,
// and that the data is unchanged afterwards.
TEST_P(SQLQueryWindow, StatementsThatWouldChangeDataChangeNothing)
{
    const bool pg = cnn().backend() == db::Backend::PostgreSQL;
    struct Case {
        QString sql;
        QString alert;  // the refusal before the database, or empty: the database's error is shown
    };
    const Case cases[] = {
        {QStringLiteral("delete from Inv_Stock"), kDelete},
        {QStringLiteral("SELECT StockId FROM Inv_Stock WHERE StockName <> 'undeleted'"), kDelete},
        {QStringLiteral("select last_update from Inv_Stock"), kUpdate},
        {QStringLiteral("update Inv_Stock set StockName = 'x'; delete from Inv_Stock"), kUpdate},
        {QStringLiteral("Delete FROM Inv_Stock WHERE StockId LIKE 'Q%'"), QString()},
        {QStringLiteral("UPDATE Inv_Stock SET StockName = 'Diubah'"), QString()},
        {QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName) VALUES ('Q9', 'Baru')"), QString()},
        {QStringLiteral("DROP TABLE Inv_Currency"), QString()},
        {QStringLiteral("CREATE TABLE q_extra (a INT)"), QString()},
        // A second statement after the first, ending the read-only work or switching it off, never runs.
        {QStringLiteral("SELECT 1; DROP TABLE Inv_Currency"), frmSQLQuery::twoStatementsText()},
        {QStringLiteral("COMMIT; DROP TABLE Inv_Currency"), frmSQLQuery::twoStatementsText()},
        {QStringLiteral("SELECT ';' /* ; */; -- ;\n DROP TABLE Inv_Currency"), frmSQLQuery::twoStatementsText()},
        {pg ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE; DROP TABLE Inv_Currency")
            : QStringLiteral("PRAGMA query_only = OFF; DROP TABLE Inv_Currency"),
         frmSQLQuery::twoStatementsText()},
        {QStringLiteral("COMMIT"), frmSQLQuery::transactionText()},
        {QStringLiteral(" -- the end\n rollback"), frmSQLQuery::transactionText()},
        {QStringLiteral("BEGIN"), frmSQLQuery::transactionText()},
    };
    const QStringList before = products();
    frmSQLQuery w;
    WindowDriver d(&w);
    d.show();
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    run(d, QStringLiteral("SELECT StockId FROM Inv_Stock WHERE StockId LIKE 'Q%' ORDER BY StockId"));
    const QStringList shown{QStringLiteral("Q1"), QStringLiteral("Q2")};
    ASSERT_EQ(cells(grid), shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        run(d, c.sql);
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1);
        if (!c.alert.isEmpty()) {
            EXPECT_EQ(m[0].kind, QStringLiteral("Alert"));
            EXPECT_EQ(m[0].text, c.alert);
        } else {
            EXPECT_EQ(m[0].kind, QStringLiteral("Error"));
            // The database's reason, then the statement as typed.
            EXPECT_TRUE(m[0].text.endsWith(QStringLiteral("Sp: ") + c.sql)) << m[0].text;
        }
        EXPECT_EQ(cells(grid), shown);
        EXPECT_EQ(d.text(QStringLiteral("txtQuery")), c.sql);
        EXPECT_EQ(products(), before);
        EXPECT_FALSE(cnn().tableExists(QStringLiteral("q_extra")));
        expectConnectionWrites();
    }
    // Statements that loosen the read-only work on their own run (or are refused), and the next one is read-only
    // still.
    for (const QString& sql : {pg ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE")
                                  : QStringLiteral("PRAGMA query_only = OFF"),
                               pg ? QStringLiteral("RESET ROLE") : QStringLiteral("PRAGMA writable_schema = ON")}) {
        SCOPED_TRACE(sql.toStdString());
        run(d, sql);
        prompter.take();  // SQLite refuses a PRAGMA; PostgreSQL runs them
        expectConnectionWrites();
        run(d, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName) VALUES ('Q9', 'Baru')"));
        ASSERT_EQ(prompter.take().size(), 1);
        EXPECT_EQ(products(), before);
    }
    if (pg) {
        EXPECT_EQ(cnn().scalar(QStringLiteral("SHOW default_transaction_read_only")).toString(), QStringLiteral("off"));
    }
}

// The texts that let one workstation stop the others, reach the server's files or change the program's
// connection: each is refused or runs without effect, nothing of it stays, the program's connection keeps its
// settings, and a second workstation takes the costing lock and writes right after it.
TEST_P(SQLQueryWindow, NothingATextTakesOutlivesItsRun)
{
    const bool pg = cnn().backend() == db::Backend::PostgreSQL;
    // The costing lock of the login company and location, as every posting takes it (its key anyone can work out).
    const QString costingLock = QStringLiteral("costing/%1/%2").arg(sPTID, sLOID);
    const QString key = QString::number(db::Dialect::lockKey(costingLock));
    const QString dir = QDir::tempPath() + QStringLiteral("/erp-sqlquery-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/out.db");
    QFile::remove(file);
    std::unique_ptr<db::Connection> other = database().openAnother();
    ASSERT_TRUE(other->isOpen());
    const qint64 otherPid = pg ? other->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
    struct Case {
        QString sql;
        QString alert;  // the window's own refusal; empty: the database's error; "-": it runs
    };
    const QString runs = QStringLiteral("-");
    QList<Case> cases;
    if (pg) {
        const QString pid = QString::number(otherPid);
        cases = {
            {QStringLiteral("SELECT pg_advisory_lock(%1)").arg(key), runs},
            {QStringLiteral("SELECT pg_advisory_lock(%1), pg_advisory_lock_shared(%1 + 1)").arg(key), runs},
            {QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = %1").arg(pid), QString()},
            {QStringLiteral("SELECT pg_cancel_backend(%1)").arg(pid), QString()},
            {QStringLiteral("COPY (SELECT 1) TO '%1'").arg(file), frmSQLQuery::refusedText(QStringLiteral("COPY"))},
            {QStringLiteral("SELECT pg_read_file('/etc/hostname')"), QString()},
            {QStringLiteral("SELECT lo_import('/etc/hostname')"), QString()},
            // The ways back from the reading role to the login inside one statement, however the call is spelled or
            // built: the reading role may run none of the functions.
            {QStringLiteral("SELECT set_config('role', session_user, false), pg_terminate_backend(%1)").arg(pid), QString()},
            {QStringLiteral("(SELECT pg_catalog.\"set_config\"('role', session_user, false), pg_terminate_backend(%1))").arg(pid), QString()},
            {QStringLiteral("WITH r AS (SELECT set_config('role', session_user, false)) SELECT pg_terminate_backend(%1) FROM r").arg(pid), QString()},
            {QStringLiteral("SELECT pg_terminate_backend(%1) FROM set_config('role', session_user, false)").arg(pid), QString()},
            {QStringLiteral("UPDATE pg_settings SET setting = session_user WHERE name = 'role'"), QString()},
            {QStringLiteral("EXPLAIN ANALYZE SELECT set_config('role', session_user, false), pg_terminate_backend(%1)").arg(pid), QString()},
            {QStringLiteral("EXPLAIN (ANALYZE) SELECT pg_terminate_backend(%1)").arg(pid), QString()},
            {QStringLiteral("SELECT query_to_xml('select set' || substr(current_user::text, 100) || '_config(''role'', ''none'', true)', "
                            "true, true, ''), query_to_xml('select opr, kunci from setopr', true, true, '')"), QString()},
            {QStringLiteral("SELECT query_to_xml_and_xmlschema('select pg_terminate_backend(%1)', true, true, '')").arg(pid), QString()},
            {QStringLiteral("SELECT table_to_xml('setopr', true, true, '')"), QString()},
            {QStringLiteral("SELECT schema_to_xml('public', true, true, '')"), QString()},
            {QStringLiteral("SELECT * FROM ts_stat('select to_tsvector(kunci) from setopr')"), QString()},
            {QStringLiteral("SELECT ts_rewrite(to_tsquery('a'), 'select set_config(''role'', ''none'', true)::tsquery, ''b''::tsquery')"), QString()},
            {QStringLiteral("SELECT pg_read_binary_file('/etc/hostname')"), QString()},
            {QStringLiteral("SELECT lo_get(1)"), QString()},
            {QStringLiteral("EXPLAIN SELECT StockId FROM Inv_Stock"), runs},
            {QStringLiteral("DO $$ BEGIN RESET ROLE; PERFORM pg_terminate_backend(%1); END $$").arg(pid), frmSQLQuery::refusedText(QStringLiteral("DO"))},
            {QStringLiteral("copy (SELECT pg_terminate_backend(%1)) TO STDOUT").arg(pid), frmSQLQuery::refusedText(QStringLiteral("COPY"))},
            {QStringLiteral("SELECT nextval('no_such_sequence')"), QString()},
            {QStringLiteral("COMMIT"), frmSQLQuery::transactionText()},
            {QStringLiteral("SELECT 1; SELECT pg_advisory_lock(%1)").arg(key), frmSQLQuery::twoStatementsText()},
        };
    } else {
        cases = {
            {QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), frmSQLQuery::refusedText(QStringLiteral("PRAGMA"))},
            {QStringLiteral("pragma busy_timeout = 0"), frmSQLQuery::refusedText(QStringLiteral("PRAGMA"))},
            {QStringLiteral("/* fast */ PRAGMA synchronous = OFF"), frmSQLQuery::refusedText(QStringLiteral("PRAGMA"))},
            {QStringLiteral("PRAGMA case_sensitive_like = ON"), frmSQLQuery::refusedText(QStringLiteral("PRAGMA"))},
            {QStringLiteral("PRAGMA journal_mode = DELETE"), frmSQLQuery::refusedText(QStringLiteral("PRAGMA"))},
            {QStringLiteral("ATTACH DATABASE '%1' AS x").arg(file), frmSQLQuery::refusedText(QStringLiteral("ATTACH"))},
            {QStringLiteral("VACUUM INTO '%1'").arg(file), frmSQLQuery::refusedText(QStringLiteral("VACUUM"))},
            // Spelled so that the first word is not the verb: the connection's authorizer refuses it.
            {QStringLiteral("EXPLAIN ATTACH DATABASE '%1' AS x").arg(file), QString()},
            {QStringLiteral("SELECT * FROM pragma_table_info('Inv_Stock')"), QString()},
            {QStringLiteral("COMMIT"), frmSQLQuery::transactionText()},
            {QStringLiteral("SELECT 1; PRAGMA locking_mode = EXCLUSIVE"), frmSQLQuery::twoStatementsText()},
        };
    }
    // What the program's connection is set to, which no text may change.
    const auto settingsOf = [&](db::Connection& c) {
        QStringList out;
        for (const QString& q : pg ? QStringList{QStringLiteral("SHOW default_transaction_read_only"), QStringLiteral("SELECT current_user")}
                                   : QStringList{QStringLiteral("PRAGMA locking_mode"), QStringLiteral("PRAGMA busy_timeout"),
                                                 QStringLiteral("PRAGMA synchronous"), QStringLiteral("PRAGMA case_sensitive_like"),
                                                 QStringLiteral("PRAGMA journal_mode"), QStringLiteral("PRAGMA database_list")})
            out << c.scalar(q).toString();
        return out;
    };
    const QStringList before = products();
    const QStringList programSettings = settingsOf(cnn());
    frmSQLQuery w;
    WindowDriver d(&w);
    d.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        run(d, c.sql);
        const QList<ScriptedPrompter::Message> m = prompter.take();
        if (c.alert == runs) {
            EXPECT_TRUE(m.isEmpty()) << (m.isEmpty() ? std::string() : m[0].text.toStdString());
        } else {
            ASSERT_EQ(m.size(), 1);
            if (c.alert.isEmpty()) {
                EXPECT_EQ(m[0].kind, QStringLiteral("Error"));
                EXPECT_TRUE(m[0].text.endsWith(QStringLiteral("Sp: ") + c.sql)) << m[0].text;
            } else {
                EXPECT_EQ(m[0].kind, QStringLiteral("Alert"));
                EXPECT_EQ(m[0].text, c.alert);
            }
        }
        EXPECT_EQ(products(), before);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(settingsOf(cnn()), programSettings);
        // The other workstation is still connected and posts: the costing lock and the write lock at once.
        ASSERT_TRUE(other->execute(pg ? QStringLiteral("SET lock_timeout = '2s'") : QStringLiteral("PRAGMA busy_timeout = 2000")))
            << other->errorText().toStdString();
        {
            db::TransactionGuard tx(*other);
            ASSERT_TRUE(tx.active()) << other->errorText().toStdString();
            EXPECT_TRUE(other->lockUntilTransactionEnds(costingLock)) << other->errorText().toStdString();
            EXPECT_TRUE(tx.run(QStringLiteral("UPDATE Inv_Stock SET StockName = StockName WHERE StockId = 'Q1'")))
                << other->errorText().toStdString();
            EXPECT_TRUE(tx.commit()) << other->errorText().toStdString();
        }
        if (pg) {
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM pg_largeobject_metadata")).toInt(), 0);
        }
    }
    QDir(dir).removeRecursively();
}

// A statement that runs long holds nothing a posting needs (not even when it takes the advisory lock of the
// costing lock's name, whose key anyone can work out), and the window stops it at its own limit.
// Nothing here is timed against the machine's speed: the typed statements would run a minute, so a run that
// ends well before that was stopped by the limit; the other workstation waits for no lock at all (its lock
// limit of a second counts lock waits only, not a slow machine), and it is checked to have done so while the
// typed statement was still running.
TEST_P(SQLQueryWindow, ALongStatementHoldsNoPostingAndStopsAtItsLimit)
{
    const bool pg = cnn().backend() == db::Backend::PostgreSQL;
    const QString costingLock = QStringLiteral("costing/%1/%2").arg(sPTID, sLOID);
    const QString key = QString::number(db::Dialect::lockKey(costingLock));
    constexpr int kLimitMs = 3000;
    constexpr qint64 kStatementMs = 60000;  // what the typed statements would run without the limit
    db::TypedQuery::setTimeLimitMs(kLimitMs);
    struct Case {
        QString sql;
        bool post;  // a second workstation posts while it runs (PostgreSQL: SQLite's readers take no lock a writer waits for)
    };
    QList<Case> cases{{QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c"), pg}};
    if (pg)
        cases += {{QStringLiteral("SELECT pg_advisory_lock(%1), pg_sleep(60)").arg(key), true},
                  {QStringLiteral("SELECT pg_advisory_xact_lock(%1), pg_sleep(60)").arg(key), true}};
    const db::ConnectionSettings settings = cnn().settings();
    const QStringList before = products();
    frmSQLQuery w;
    WindowDriver d(&w);
    d.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        // The second workstation: once the typed statement runs, it takes the costing lock, writes and commits,
        // then looks whether the typed statement is still running.
        std::atomic<bool> started{false};
        std::atomic<bool> posted{false};
        std::atomic<bool> stillRunning{false};
        QString otherError;
        std::thread workstation;
        if (c.post) {
            workstation = std::thread([&] {
                db::Connection other;
                if (!other.open(settings) || !other.execute(QStringLiteral("SET lock_timeout = '1s'"))) {
                    otherError = other.errorText();
                    return;
                }
                const QString running = QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE state = 'active' AND query = ?");
                QDeadlineTimer seen(std::chrono::seconds(30));
                while (!started && !seen.hasExpired()) {
                    started = other.scalar(running, {c.sql}).isValid();
                    if (!started)
                        QThread::msleep(10);
                }
                if (!started)
                    return;
                db::TransactionGuard tx(other);
                if (!tx.active() || !other.lockUntilTransactionEnds(costingLock)
                    || !tx.run(QStringLiteral("UPDATE Inv_Stock SET StockName = StockName WHERE StockId = 'Q1'")) || !tx.commit()) {
                    otherError = other.errorText();
                    return;
                }
                posted = true;
                stillRunning = other.scalar(running, {c.sql}).isValid();
            });
        }
        QElapsedTimer t;
        t.start();
        run(d, c.sql);
        const qint64 ran = t.elapsed();
        if (workstation.joinable())
            workstation.join();
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1) << "after " << ran << " ms";
        EXPECT_EQ(m[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(m[0].text, frmSQLQuery::tooLongText());
        EXPECT_EQ(m[0].text, QStringLiteral("Perintah SQL dihentikan: berjalan lebih dari 3 detik...!!!"));
        EXPECT_GE(ran, kLimitMs - 100);
        EXPECT_LT(ran, kStatementMs);
        if (c.post) {
            EXPECT_TRUE(started);
            EXPECT_TRUE(otherError.isEmpty()) << otherError.toStdString();
            EXPECT_TRUE(posted);
            EXPECT_TRUE(stillRunning) << "the other workstation posted only after the typed statement had ended";
        }
    }
    db::TypedQuery::setTimeLimitMs(0);
    EXPECT_EQ(products(), before);
    // Nor can a typed statement take the row a posting locks.
    if (pg) {
        const QString sql = QStringLiteral("SELECT LockName FROM Sys_Lock FOR UPDATE");
        run(d, sql);
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].kind, QStringLiteral("Error"));
        EXPECT_TRUE(m[0].text.endsWith(QStringLiteral("Sp: ") + sql)) << m[0].text;
    }
}

// The operators' password hashes stay out of the window, through the table and through the views over it; the
// other columns read as before.
TEST_P(SQLQueryWindow, ThePasswordHashesCannotBeRead)
{
    frmSQLQuery w;
    WindowDriver d(&w);
    d.show();
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    for (const QString& sql : {QStringLiteral("select OPR, Kunci from setopr"), QStringLiteral("SELECT * FROM setopr"),
                               QStringLiteral("SELECT OPR FROM setopr WHERE length(Kunci) > 0"),
                               QStringLiteral("SELECT OPR, kunci FROM v_operator"), QStringLiteral("SELECT * FROM v_SetOperator")}) {
        SCOPED_TRACE(sql.toStdString());
        run(d, sql);
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].kind, QStringLiteral("Error"));
        EXPECT_TRUE(m[0].text.endsWith(QStringLiteral("Sp: ") + sql)) << m[0].text;
        EXPECT_FALSE(m[0].text.contains(QStringLiteral("$argon2"))) << m[0].text;
        EXPECT_EQ(grid->model()->rowCount(), 0);
    }
    run(d, QStringLiteral("SELECT OPR, NAMA FROM setopr"));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_EQ(cells(grid), QStringList{FixtureCompany::admin() + QLatin1Char('|') + FixtureCompany::admin()});
}

// Without the read-only role for its login the window runs nothing on PostgreSQL and says why.
TEST_P(SQLQueryWindow, WithoutTheReadOnlyRoleNothingRuns)
{
    if (cnn().backend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString login = QStringLiteral("erp_plain_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(login))) << cnn().errorText().toStdString();
    // Let into the database by hand: only the database's own roles connect to it.
    ASSERT_TRUE(cnn().execute(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(cnn().settings().database, login)))
        << cnn().errorText().toStdString();
    {
        db::ConnectionSettings s = cnn().settings();
        s.userId = login;
        s.osAuth = false;
        db::Connection plain;
        ASSERT_TRUE(plain.open(s)) << plain.errorText().toStdString();
        db::Connection* program = oCnn;
        oCnn = &plain;
        frmSQLQuery w;
        WindowDriver d(&w);
        d.show();
        run(d, QStringLiteral("SELECT pg_advisory_lock(1)"));
        oCnn = program;
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].text, frmSQLQuery::noReaderText());
    }
    EXPECT_TRUE(cnn().execute(QStringLiteral("DROP OWNED BY %1").arg(login))) << cnn().errorText().toStdString();
    EXPECT_TRUE(cnn().execute(QStringLiteral("DROP ROLE %1").arg(login))) << cnn().errorText().toStdString();
}

// PostgreSQL: a login the reading role would not hold (a superuser, a member of the owner role), or a reading role
// that may still run a function taking it past reading, runs nothing, and the window says why; a workstation's
// login runs the same text.
TEST_P(SQLQueryWindow, OnlyAWorkstationLoginOverAClosedReadingRoleRuns)
{
    if (cnn().backend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite has no roles";
    const QString sql = QStringLiteral("SELECT StockId FROM Inv_Stock WHERE StockId = 'Q1'");
    const QString ownerLogin = m_login + QStringLiteral("_o");
    ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(ownerLogin, m_roles.runtime)));
    ASSERT_TRUE(cnn().execute(QStringLiteral("GRANT %1 TO %2").arg(m_roles.owner, ownerLogin)));
    db::ConnectionSettings asOwner = m_workstation.settings();
    asOwner.userId = ownerLogin;
    db::Connection ownersLogin;
    ASSERT_TRUE(ownersLogin.open(asOwner)) << ownersLogin.errorText().toStdString();
    struct Case {
        const char* name;
        db::Connection* login;
        QString grant;  // given to PUBLIC before the run, taken back after it
        QString alert;  // empty: the rows show
    };
    const Case cases[] = {
        {"the server's superuser", &cnn(), QString(), frmSQLQuery::superuserText()},
        {"a member of the owner role", &ownersLogin, QString(), frmSQLQuery::ownerText(m_roles.owner)},
        {"set_config open to every role",
         &m_workstation, QStringLiteral("FUNCTION set_config(text, text, boolean)"),
         frmSQLQuery::openMeansText(m_roles.reader, QStringLiteral("set_config"))},
        {"query_to_xml open to every role", &m_workstation, QStringLiteral("FUNCTION query_to_xml(text, boolean, boolean, text)"),
         frmSQLQuery::openMeansText(m_roles.reader, QStringLiteral("query_to_xml"))},
        {"a workstation's login", &m_workstation, QString(), QString()},
    };
    frmSQLQuery w;
    WindowDriver d(&w);
    d.show();
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.grant.isEmpty()) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("GRANT EXECUTE ON %1 TO PUBLIC").arg(c.grant)));
        }
        oCnn = c.login;
        run(d, sql);
        oCnn = &m_workstation;
        if (!c.grant.isEmpty()) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("REVOKE EXECUTE ON %1 FROM PUBLIC").arg(c.grant)));
        }
        const QList<ScriptedPrompter::Message> m = prompter.take();
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << (m.isEmpty() ? std::string() : m[0].text.toStdString());
            EXPECT_EQ(cells(grid), QStringList{QStringLiteral("Q1")});
        } else {
            ASSERT_EQ(m.size(), 1);
            EXPECT_EQ(m[0].kind, QStringLiteral("Alert"));
            EXPECT_EQ(m[0].text, c.alert);
            EXPECT_EQ(grid->model()->rowCount(), 0);
        }
    }
    ownersLogin.close();
    EXPECT_TRUE(cnn().execute(QStringLiteral("DROP ROLE %1").arg(ownerLogin))) << cnn().errorText().toStdString();
}

TEST_P(SQLQueryWindow, OpensThroughTheRegistry)
{
    registerAdminWindows();
    ASSERT_TRUE(OpenerRegistry::instance().has(QStringLiteral("frmSQLQuery")));
    bool seen = false;
    onNextModal([&](QWidget* dlg) {
        seen = dlg->objectName() == QLatin1String("frmSQLQuery");
        WindowDriver d(dlg);
        d.type(QStringLiteral("txtQuery"), QStringLiteral("SELECT COUNT(*) AS n FROM Inv_Stock WHERE StockId LIKE 'Q%'"));
        d.click(QStringLiteral("Command1"));
        auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("2"));
        qobject_cast<QDialog*>(dlg)->reject();
    });
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmSQLQuery"), {}));
    EXPECT_TRUE(seen);
}

ERP_DB_TEST_SUITE(SQLQueryWindow);

}  // namespace
