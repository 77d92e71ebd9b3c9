// Several shops, each a database set up by erp-setup on one PostgreSQL server: the roles the set-up makes are
// each of one database only, so that a workstation's login of one shop reads and writes nothing of another, a
// name that differs from another only in letter case gets roles of its own, the runtime role cannot change or
// take away the log-in record, the SQL window's reading role runs no function that would take it past reading,
// and an upgrade by the server's superuser gives a database set up without roles its own.
#include "core/DatabaseRoles.h"
#include "core/SettingsFile.h"
#include "core/SetupCommand.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypedQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "QStringPrinters.h"

namespace {

const QString kPassword = QStringLiteral("Rahasia 1");

class SharedServer : public testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ERP_TEST_PG").isEmpty())
            GTEST_SKIP() << "needs a PostgreSQL server (ERP_TEST_PG)";
        m_server = db::ConnectionSettings::fromPgConnString(qEnvironmentVariable("ERP_TEST_PG"));
        // Names of this test process alone: test programs run at once on the server.
        m_tag = QStringLiteral("erp_sh%1_%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->bounded(100000));
        db::ConnectionSettings maintenance = m_server;
        maintenance.database = QStringLiteral("postgres");
        ASSERT_TRUE(m_admin.open(maintenance)) << m_admin.errorText().toStdString();
    }
    void TearDown() override
    {
        for (auto& c : m_logins)
            c->close();
        for (const QString& database : m_databases) {
            m_admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
            const dbroles::Names n = dbroles::namesFor(database);
            m_roles << n.owner << n.runtime << n.reader;
        }
        for (const QString& role : m_roles)
            m_admin.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    }

    // erp-setup of `database` in a folder of its own, as `login` (the server's own login when empty); the exit code.
    int setUp(const QString& database, QStringList* err = nullptr, const QString& login = QString(),
              std::function<QString(bool)> answers = {}, std::function<bool()> ended = {})
    {
        m_databases << database;
        auto dir = std::make_unique<QTemporaryDir>();
        const QString file = dir->filePath(QStringLiteral("Setting.Ini"));
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("SERVER"), m_server.server);
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("DATABASE"), database);
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("WINDOWSAUT"), QStringLiteral("0"));
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("USERID"), login.isEmpty() ? m_server.userId : login);
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("PASSWORD"), m_server.password);
        m_folders.insert(database, dir->path());
        m_dirs.push_back(std::move(dir));
        QStringList said;
        SetupConsole io;
        io.readLine = answers ? answers : [](bool) { return kPassword; };
        io.ended = ended;
        io.out = [&](const QString& t) { said << t; };
        io.err = [&](const QString& t) { said << t; };
        const int code = runSetup({QStringLiteral("--folder"), m_folders.value(database), QStringLiteral("--company-name"),
                                   QStringLiteral("PT ") + database},
                                  io);
        if (err)
            *err = said;
        return code;
    }
    // erp-setup --upgrade of a database set up before, as the server's own login.
    int upgrade(const QString& database, QStringList* said)
    {
        const QString file = m_folders.value(database) + QStringLiteral("/Setting.Ini");
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("USERID"), m_server.userId);
        SetupConsole io;
        io.readLine = [](bool) { return kPassword; };
        io.out = [&](const QString& t) { *said << t; };
        io.err = [&](const QString& t) { *said << t; };
        return runSetup({QStringLiteral("--folder"), m_folders.value(database), QStringLiteral("--upgrade")}, io);
    }
    // A workstation's login, member of `roles` (comma-separated); dropped after the test.
    QString login(const QString& name, const QString& roles)
    {
        const QString role = m_tag + QLatin1Char('_') + name;
        m_roles << role;
        EXPECT_TRUE(m_admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN%2").arg(role, roles.isEmpty() ? QString() : QStringLiteral(" IN ROLE ") + roles)))
            << m_admin.errorText().toStdString();
        return role;
    }
    // A connection of `login` to `database`, acting as `role` when given.
    db::Connection& connect(const QString& login, const QString& database, const QString& role = QString())
    {
        db::ConnectionSettings s = m_server;
        s.userId = login;
        s.osAuth = false;
        s.database = database;
        s.role = role;
        m_logins.push_back(std::make_unique<db::Connection>());
        EXPECT_TRUE(m_logins.back()->open(s)) << login.toStdString() << "@" << database.toStdString() << ": "
                                               << m_logins.back()->errorText().toStdString();
        return *m_logins.back();
    }
    // The databases where the role owns or holds something.
    QStringList databasesOf(const QString& role)
    {
        QStringList out;
        auto rs = m_admin.query(QStringLiteral("SELECT DISTINCT d.datname FROM pg_shdepend s JOIN pg_database d ON d.oid = s.dbid "
                                               "WHERE s.refobjid = (SELECT oid FROM pg_roles WHERE rolname = ?) ORDER BY 1"),
                                {role});
        for (; rs && rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
    bool databaseExists(const QString& database)
    {
        return m_admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {database}).isValid();
    }

    db::ConnectionSettings m_server;
    QString m_tag;
    db::Connection m_admin;
    QStringList m_databases, m_roles;
    QHash<QString, QString> m_folders;
    std::vector<std::unique_ptr<QTemporaryDir>> m_dirs;
    std::vector<std::unique_ptr<db::Connection>> m_logins;
};

TEST_F(SharedServer, ALoginOfOneShopReadsAndWritesNothingOfAnother)
{
    // Two shops, and a third whose name differs from the first only in letter case.
    const QString one = m_tag + QStringLiteral("_inv"), two = m_tag + QStringLiteral("_dua"), upper = one.toUpper();
    for (const QString& database : {one, two, upper}) {
        QStringList said;
        ASSERT_EQ(setUp(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    }
    const dbroles::Names r1 = dbroles::namesFor(one), r2 = dbroles::namesFor(two), rU = dbroles::namesFor(upper);
    // Every role the set-ups made is of its own database alone.
    QSet<QString> all;
    for (const auto& [database, n] : {std::pair{one, r1}, std::pair{two, r2}, std::pair{upper, rU}})
        for (const QString& role : {n.owner, n.runtime, n.reader}) {
            SCOPED_TRACE(role.toStdString());
            all.insert(role);
            EXPECT_EQ(databasesOf(role), QStringList{database});
        }
    EXPECT_EQ(all.size(), 9);

    const QString alice = login(QStringLiteral("alice"), r1.runtime), bob = login(QStringLiteral("bob"), rU.runtime);
    struct Case {
        const char* name;
        QString login, database, role, sql;
        bool runs;
    };
    const Case cases[] = {
        {"alice in her shop", alice, one, r1.runtime, QStringLiteral("SELECT count(*) FROM setpt"), true},
        {"alice reads another shop's company", alice, two, QString(), QStringLiteral("SELECT * FROM setpt"), false},
        {"alice reads another shop's operators", alice, two, QString(), QStringLiteral("SELECT opr FROM setopr"), false},
        {"alice reads another shop's log-in record", alice, two, QString(), QStringLiteral("SELECT * FROM sys_login_log"), false},
        {"alice takes another shop's runtime role", alice, two, QString(), QStringLiteral("SET ROLE ") + r2.runtime, false},
        {"alice takes another shop's reading role", alice, two, QString(), QStringLiteral("SET ROLE ") + r2.reader, false},
        {"alice in the shop of her shop's name in capitals", alice, upper, QString(), QStringLiteral("SELECT * FROM setpt"), false},
        {"bob changes the company of the shop of his shop's name in small letters", bob, one, QString(),
         QStringLiteral("UPDATE setpt SET ptnama = 'x'"), false},
        {"bob in his shop", bob, upper, rU.runtime, QStringLiteral("UPDATE setpt SET ptnama = ptnama"), true},
        // The log-in record and the posting-code record take rows and never lose or change one.
        {"a log-in row", alice, one, r1.runtime,
         QStringLiteral("INSERT INTO Sys_Login_Log (OPR, PTID, LOID, Workstation, LoginTime, Success) "
                        "VALUES ('ADMIN', 'GEN', 'K', 'ws', now(), 1)"), true},
        {"the failed log-ins taken away", alice, one, r1.runtime, QStringLiteral("DELETE FROM Sys_Login_Log WHERE Success = 0"), false},
        {"a failed log-in made a success", alice, one, r1.runtime, QStringLiteral("UPDATE Sys_Login_Log SET Success = 1"), false},
        {"the log-in record emptied", alice, one, r1.runtime, QStringLiteral("TRUNCATE Sys_Login_Log"), false},
        {"the wrong posting codes taken away", alice, one, r1.runtime, QStringLiteral("DELETE FROM Sys_Posting_Try"), false},
        {"a wrong posting code written by hand", alice, one, r1.runtime,
         QStringLiteral("INSERT INTO Sys_Posting_Try (Login, CodeDay, TriedAt) VALUES ('x', current_date, now())"), false},
        {"the posting secret", alice, one, r1.runtime, QStringLiteral("SELECT * FROM Sys_PostingSecret"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection& cnn = connect(c.login, c.database, c.role);
        EXPECT_EQ(cnn.execute(c.sql), c.runs) << cnn.errorText().toStdString();
    }

    // A wrong posting code is counted by the database, whoever asks.
    db::Connection& shop = connect(alice, one, r1.runtime);
    EXPECT_FALSE(dbroles::postingCodeAccepted(shop, QStringLiteral("AAAAAAAA"), QDate(2026, 3, 10)));
    EXPECT_EQ(shop.scalar(QStringLiteral("SELECT count(*) FROM Sys_Posting_Try WHERE Login = ? AND CodeDay = DATE '2026-03-10'"), {alice})
                  .toInt(),
              1);

    // The SQL window: the texts that would run a query text, as alice; nothing at all as the set-up's login.
    const QString roundabout = QStringLiteral(
        "select query_to_xml('select set' || substr(current_user::text,100) || '_config(''role'',''none'',true)', true, true, ''), "
        "query_to_xml('select opr, kunci from setopr', true, true, '')");
    for (const QString& sql : {roundabout, QStringLiteral("SELECT cursor_to_xml('c', 1, true, true, '')"),
                               QStringLiteral("SELECT table_to_xml('setopr', true, true, '')"),
                               QStringLiteral("SELECT * FROM ts_stat('select to_tsvector(opr) from setopr')"),
                               QStringLiteral("SELECT set_config('role', 'none', true)"), QStringLiteral("SELECT pg_read_file('/etc/hostname')")}) {
        SCOPED_TRACE(sql.toStdString());
        db::TypedQuery query(shop.settings(), {r1.reader, r1.owner});
        db::Recordset rs;
        EXPECT_EQ(query.run(sql, rs), db::TypedQuery::Outcome::Failed);
        EXPECT_TRUE(query.errors().value(0).description.contains(QStringLiteral("permission denied"))) << query.errors().value(0).description.toStdString();
    }
    {
        db::TypedQuery asSetUp(connect(m_server.userId, one).settings(), {r1.reader, r1.owner});
        db::Recordset rs;
        EXPECT_EQ(asSetUp.run(roundabout, rs), db::TypedQuery::Outcome::Login);
        EXPECT_EQ(asSetUp.refusedWord(), QStringLiteral("superuser"));
        db::TypedQuery asAlice(shop.settings(), {r1.reader, r1.owner});
        EXPECT_EQ(asAlice.run(QStringLiteral("SELECT opr FROM setopr"), rs), db::TypedQuery::Outcome::Done);
    }
}

// A role of the names a new database would get that is there already and not of that database: the set-up
// refuses in words, and nothing of it stays (the new database, the settings file).
TEST_F(SharedServer, ARoleOfAnotherDatabaseIsNeverShared)
{
    struct Case {
        const char* name;
        QString comment;  // of the role found; empty: none
        QString said;
    };
    const Case cases[] = {
        {"a role of another database", QStringLiteral("inventory database elsewhere"), QStringLiteral("belongs to the database elsewhere")},
        {"a role of no known database", QString(), QStringLiteral("belongs to no database this set-up knows")},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString database = m_tag + QStringLiteral("_r%1").arg(++i);
        const QString role = dbroles::namesFor(database).runtime;
        m_roles << role;
        ASSERT_TRUE(m_admin.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role)));
        if (!c.comment.isEmpty())
            ASSERT_TRUE(m_admin.execute(QStringLiteral("COMMENT ON ROLE %1 IS '%2'").arg(role, c.comment)));
        QStringList said;
        EXPECT_EQ(setUp(database, &said), 1);
        const QString text = said.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(c.said)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Nothing was set up."))) << text.toStdString();
        EXPECT_FALSE(databaseExists(database));
        EXPECT_EQ(databasesOf(role), QStringList{});
    }
}

// The end of the input at a question: the set-up ends, says so, and the database it made is gone.
TEST_F(SharedServer, TheEndOfTheInputLeavesNoDatabase)
{
    const QString database = m_tag + QStringLiteral("_eof");
    int reads = 0;
    QStringList said;
    EXPECT_EQ(setUp(database, &said, QString(), [&](bool) { ++reads; return QString(); }, [] { return true; }), 1);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(QStringLiteral("nothing was set up"))) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(databaseExists(database));
    EXPECT_EQ(databasesOf(dbroles::namesFor(database).owner), QStringList{});
}

// A database set up by a login that may not make roles: its tables are the login's. The superuser's upgrade
// gives it its three roles and the tables to the owner, and the SQL window runs for a workstation's login.
// The upgrade's grants over a database with its roles, every statement failing in turn: each failure fails the
// grants with a reason, none is taken for an answer (a role that cannot be read is no "no such role", whose grants
// would be skipped in silence).
TEST_F(SharedServer, EveryFailedStatementOfTheUpgradesGrantsFailsThem)
{
    const QString database = m_tag + QStringLiteral("_grants");
    QStringList said;
    ASSERT_EQ(setUp(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    db::Connection& cnn = connect(m_server.userId, database);
    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("statement " + std::to_string(n));
        const quint64 before = db::Connection::failureCount();
        cnn.failStatement(n);
        QString why;
        const bool granted = dbroles::grantAll(cnn, &why);
        cnn.failStatement(0);
        if (db::Connection::failureCount() == before) {
            EXPECT_TRUE(granted) << why.toStdString();
            break;
        }
        ++failures;
        EXPECT_FALSE(granted) << "the failing statement: " << db::Connection::recentFailures().last().statement.toStdString();
        EXPECT_FALSE(why.isEmpty());
        ASSERT_LT(n, 400);
    }
    EXPECT_GT(failures, 5);
}

TEST_F(SharedServer, TheSuperusersUpgradeGivesADatabaseWithoutRolesItsOwn)
{
    const QString database = m_tag + QStringLiteral("_old");
    const QString maker = m_tag + QStringLiteral("_maker");
    m_roles << maker;
    ASSERT_TRUE(m_admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB").arg(maker)));
    QStringList said;
    ASSERT_EQ(setUp(database, &said, maker), 0) << said.join(QLatin1Char('\n')).toStdString();
    // The set-up says what gives the database its roles later.
    for (const QString& told : {QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(maker), QStringLiteral("erp-setup --upgrade")})
        EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(told)) << told.toStdString() << "\n" << said.join(QLatin1Char('\n')).toStdString();
    const dbroles::Names n = dbroles::namesFor(database);
    db::Connection& before = connect(m_server.userId, database);
    EXPECT_EQ(before.scalar(QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 'setpt'")).toString(), maker);
    before.close();

    said.clear();
    ASSERT_EQ(upgrade(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(QStringLiteral("was given roles of its own"))) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(SettingsFile(m_folders.value(database) + QStringLiteral("/Setting.Ini")).value(QStringLiteral("SYSTEM"), QStringLiteral("ROLE"), QString()),
              n.runtime);
    db::Connection& after = connect(m_server.userId, database);
    EXPECT_EQ(after.scalar(QStringLiteral("SELECT string_agg(DISTINCT tableowner, ',') FROM pg_tables WHERE schemaname = current_schema()")).toString(),
              n.owner);
    const QString ws = login(QStringLiteral("ws"), n.runtime);
    db::Connection& shop = connect(ws, database, n.runtime);
    EXPECT_TRUE(shop.execute(QStringLiteral("UPDATE setpt SET ptnama = ptnama"))) << shop.errorText().toStdString();
    db::TypedQuery query(shop.settings(), {n.reader, n.owner});
    db::Recordset rs;
    EXPECT_EQ(query.run(QStringLiteral("SELECT opr FROM setopr"), rs), db::TypedQuery::Outcome::Done);
    EXPECT_EQ(query.run(QStringLiteral("SELECT set_config('role', 'none', true)"), rs), db::TypedQuery::Outcome::Failed);
}

// A database an earlier set-up gave its owner and runtime roles, when one reading role served every database of
// the server and PUBLIC kept set_config: the upgrade names the roles for the database, makes its reading role,
// takes the shared one from its tables and its runtime role, and takes set_config from PUBLIC there.
TEST_F(SharedServer, TheUpgradeMovesAnEarlierSetUpToRolesOfItsOwn)
{
    const QString database = m_tag + QStringLiteral("_early");
    QStringList said;
    ASSERT_EQ(setUp(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    const dbroles::Names n = dbroles::namesFor(database);
    const QString shared = QStringLiteral("erp_sql_reader");
    const bool sharedMade = !m_admin.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {shared}).isValid();
    if (sharedMade) {
        m_roles << shared;
        ASSERT_TRUE(m_admin.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN NOINHERIT").arg(shared))) << m_admin.errorText().toStdString();
    }
    {
        db::Connection& early = connect(m_server.userId, database);
        for (const QString& step : {QStringLiteral("DROP OWNED BY %1").arg(n.reader), QStringLiteral("DROP ROLE %1").arg(n.reader),
                                    QStringLiteral("COMMENT ON ROLE %1 IS NULL").arg(n.owner), QStringLiteral("COMMENT ON ROLE %1 IS NULL").arg(n.runtime),
                                    QStringLiteral("GRANT %1 TO %2, %3").arg(shared, n.runtime, n.owner),
                                    QStringLiteral("GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO PUBLIC"),
                                    QStringLiteral("SET ROLE %1").arg(n.owner),
                                    QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(shared),
                                    QStringLiteral("RESET ROLE")})
            ASSERT_TRUE(early.execute(step)) << step.toStdString() << ": " << early.errorText().toStdString();
        early.close();
    }
    said.clear();
    const int upgraded = upgrade(database, &said);
    db::Connection& after = connect(m_server.userId, database);
    const auto yes = [&](const QString& sql, const QVariantList& params) { return after.scalar(sql, params).toBool(); };
    EXPECT_EQ(upgraded, 0) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(after.scalar(QStringLiteral("SELECT string_agg(coalesce(shobj_description(oid, 'pg_authid'), '-'), ',') FROM pg_roles "
                                          "WHERE rolname IN (?, ?, ?)"),
                           {n.owner, n.runtime, n.reader}).toString(),
              QStringLiteral("inventory database %1,inventory database %1,inventory database %1").arg(database));
    EXPECT_FALSE(yes(QStringLiteral("SELECT pg_has_role(?, ?, 'MEMBER')"), {n.runtime, shared}));
    EXPECT_FALSE(yes(QStringLiteral("SELECT has_table_privilege(?, 'setpt', 'SELECT')"), {shared}));
    EXPECT_FALSE(yes(QStringLiteral("SELECT has_function_privilege(?, 'set_config(text, text, boolean)', 'EXECUTE')"), {n.reader}));
    EXPECT_TRUE(yes(QStringLiteral("SELECT has_function_privilege(?, 'set_config(text, text, boolean)', 'EXECUTE')"), {n.runtime}));
    const QString ws = login(QStringLiteral("ws2"), n.runtime);
    db::Connection& shop = connect(ws, database, n.runtime);
    db::TypedQuery query(shop.settings(), {n.reader, n.owner});
    db::Recordset rs;
    EXPECT_EQ(query.run(QStringLiteral("SELECT ptnama FROM setpt"), rs), db::TypedQuery::Outcome::Done);
}

}  // namespace
