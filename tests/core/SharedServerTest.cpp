// Several shops, each a database set up by erp-setup on one PostgreSQL server: the roles the set-up makes are
// each of one database only, so that a workstation's login of one shop connects to no other, a name that differs
// from another only in letter case gets roles of its own, the runtime role cannot change or take away the log-in
// record, the SQL window's reading role runs no function that would take it past reading, the shop's roles hold
// no more of the server's functions than a fresh database gives, a wrong posting code costs the whole database a
// pause, and an upgrade by the server's superuser gives a database set up without roles its own.
#include "core/DatabaseRoles.h"
#include "core/SettingsFile.h"
#include "core/SetupCommand.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypedQuery.h"
#include "schema/SchemaUpgrader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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
    // Whether `login` may connect to `database` at all.
    bool opens(const QString& login, const QString& database)
    {
        db::ConnectionSettings s = m_server;
        s.userId = login;
        s.osAuth = false;
        s.database = database;
        db::Connection c;
        const bool opened = c.open(s);
        EXPECT_TRUE(opened || c.errorText().contains(QStringLiteral("permission denied for database"))) << c.errorText().toStdString();
        return opened;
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
    int serverVersion() { return m_admin.scalar(QStringLiteral("SELECT current_setting('server_version_num')")).toInt(); }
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
    const QString carol = login(QStringLiteral("carol"), QString());  // a login of the server, of no shop
    // Only a shop's own logins connect to it (and the login that set it up).
    const struct Reach {
        QString login, database;
        bool connects;
    } reaches[] = {
        {alice, one, true},  {alice, two, false},   {alice, upper, false},          {bob, upper, true},
        {bob, one, false},   {carol, one, false},   {carol, two, false},            {m_server.userId, two, true},
    };
    for (const Reach& r : reaches) {
        SCOPED_TRACE((r.login + QStringLiteral(" to ") + r.database).toStdString());
        EXPECT_EQ(opens(r.login, r.database), r.connects);
    }
    for (const QString& database : {one, two, upper}) {
        SCOPED_TRACE(database.toStdString());
        EXPECT_FALSE(m_admin.scalar(QStringLiteral("SELECT has_database_privilege('public', ?, 'CONNECT') "
                                                   "OR has_database_privilege('public', ?, 'TEMPORARY')"),
                                    {database, database})
                         .toBool());
    }
    // Let into another shop by hand, a login still reads and writes nothing of it.
    for (const auto& [who, database] : {std::pair{alice, two}, std::pair{alice, upper}, std::pair{bob, one}})
        ASSERT_TRUE(m_admin.execute(QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO %2").arg(database, who)))
            << m_admin.errorText().toStdString();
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
        // The log-in record and the posting-code record take rows and never lose or change one; a log-in row takes
        // the number the record gives it.
        {"a log-in row", alice, one, r1.runtime,
         QStringLiteral("INSERT INTO Sys_Login_Log (OPR, PTID, LOID, Workstation, LoginTime, Success) "
                        "VALUES ('ADMIN', 'GEN', 'K', 'ws', now(), 1)"), true},
        {"a log-in row of a number of its own", alice, one, r1.runtime,
         QStringLiteral("INSERT INTO Sys_Login_Log (Log_Id, OPR, PTID, LOID, Workstation, LoginTime, Success) "
                        "VALUES (900000, 'ADMIN', 'GEN', 'K', 'ws', now(), 1)"), false},
        {"the log-in record's numbers set back", alice, one, r1.runtime,
         QStringLiteral("SELECT setval(pg_get_serial_sequence('sys_login_log', 'log_id'), 1)"), false},
        {"the failed log-ins taken away", alice, one, r1.runtime, QStringLiteral("DELETE FROM Sys_Login_Log WHERE Success = 0"), false},
        {"a failed log-in made a success", alice, one, r1.runtime, QStringLiteral("UPDATE Sys_Login_Log SET Success = 1"), false},
        {"the log-in record emptied", alice, one, r1.runtime, QStringLiteral("TRUNCATE Sys_Login_Log"), false},
        {"the wrong posting codes taken away", alice, one, r1.runtime, QStringLiteral("DELETE FROM Sys_Posting_Try"), false},
        {"a wrong posting code written by hand", alice, one, r1.runtime,
         QStringLiteral("INSERT INTO Sys_Posting_Try (Login, CodeDay, TriedAt) VALUES ('x', current_date, now())"), false},
        {"the posting secret", alice, one, r1.runtime, QStringLiteral("SELECT * FROM Sys_PostingSecret"), false},
        {"the wait after a wrong posting code lifted", alice, one, r1.runtime, QStringLiteral("SELECT setval('sys_posting_pause', 1)"), false},
        {"the wait after a wrong posting code lengthened", alice, one, r1.runtime, QStringLiteral("SELECT nextval('sys_posting_pause')"), false},
        {"the posting-code checks held up", alice, one, r1.runtime,
         QStringLiteral("SELECT 1 FROM Sys_PostingSecret FOR UPDATE"), false},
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

// The rights a shop's roles hold on the server's functions, against those PUBLIC holds in a database the server
// makes afresh: the SQL window's means are taken from PUBLIC inside the shop and given back to the owner and
// runtime roles only where PUBLIC held them; the reading role holds none. A shop set up by a superuser, and one
// an earlier set-up widened (every such function given to its roles, dblink added, PUBLIC let in and let create
// in the schema, the schema's functions PUBLIC's, sequences settable, the log-in record's every column), upgraded
// since: a workstation's login reads and writes none of the server's files, imports and exports no large object,
// opens no dblink session as another login, connects to its own shop alone, runs no function of the schema but
// the program's, creates none there, and takes the next value of a sequence without setting one.
TEST_F(SharedServer, TheShopsRolesHoldOfTheServerWhatAFreshDatabaseGivesAndNoMore)
{
    const bool dblink = m_admin.scalar(QStringLiteral("SELECT 1 FROM pg_available_extensions WHERE name = 'dblink'")).isValid();
    // The rights of PUBLIC in a database as the server makes one (with dblink, as the widened shop has it).
    const QString fresh = m_tag + QStringLiteral("_fresh");
    m_databases << fresh;
    ASSERT_TRUE(m_admin.execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(fresh))) << m_admin.errorText().toStdString();
    QHash<QString, bool> freshPublic;  // function: PUBLIC may run it
    QSet<QString> means;               // the functions the SQL window's reading role must not run
    {
        db::Connection& f = connect(m_server.userId, fresh);
        if (dblink) {
            ASSERT_TRUE(f.execute(QStringLiteral("CREATE EXTENSION dblink"))) << f.errorText().toStdString();
        }
        auto rs = f.query(QStringLiteral("SELECT CAST(CAST(p.oid AS regprocedure) AS text), has_function_privilege('public', p.oid, 'EXECUTE'), "
                                         "(%1) FROM pg_proc p").arg(db::TypedQuery::openMeansCondition()));
        ASSERT_TRUE(rs && rs->isOpen()) << f.errorText().toStdString();
        for (; !rs->Eof(); rs->MoveNext()) {
            freshPublic.insert(rs->value(0).toString(), rs->value(1).toBool());
            if (rs->value(2).toBool())
                means.insert(rs->value(0).toString());
        }
        f.close();
    }
    ASSERT_GT(means.size(), 20);
    ASSERT_TRUE(freshPublic.value(QStringLiteral("set_config(text,text,boolean)"))) << "a fresh database lets PUBLIC run set_config";
    ASSERT_FALSE(freshPublic.value(QStringLiteral("pg_read_file(text)"), true));

    const QString exported = QDir::temp().filePath(m_tag + QStringLiteral("_export.txt"));
    // A login that may make databases and roles but is no superuser: the window's means stay PUBLIC's (the set-up
    // says so), all the rest is as the superuser's set-up makes it.
    const QString maker = m_tag + QStringLiteral("_maker");
    m_roles << maker;
    ASSERT_TRUE(m_admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB CREATEROLE").arg(maker))) << m_admin.errorText().toStdString();
    const struct Shop {
        const char* name;
        bool widened;
        QString login;  // of the set-up; empty: the server's superuser
    } shops[] = {{"set up by the server's superuser", false, QString()},
                 {"widened by an earlier set-up, upgraded", true, QString()},
                 {"set up by a login that may create roles", false, maker}};
    int i = 0;
    for (const Shop& shop : shops) {
        SCOPED_TRACE(shop.name);
        const QString database = m_tag + QStringLiteral("_w%1").arg(++i);
        QStringList said;
        ASSERT_EQ(setUp(database, &said, shop.login), 0) << said.join(QLatin1Char('\n')).toStdString();
        // Only a superuser takes the window's means from PUBLIC; before 15 PUBLIC creates in the schema public,
        // which only the schema's owner (the server's superuser) takes from it.
        const bool closed = shop.login.isEmpty();
        const bool schemaOpen = !closed && serverVersion() < 150000;
        EXPECT_EQ(said.join(QLatin1Char('\n')).contains(QStringLiteral("can keep the server's logins from creating in the schema")), schemaOpen)
            << said.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(said.join(QLatin1Char('\n')).contains(QStringLiteral("Only a superuser can take")), !closed)
            << said.join(QLatin1Char('\n')).toStdString();
        const dbroles::Names n = dbroles::namesFor(database);
        if (shop.widened) {
            db::Connection& early = connect(m_server.userId, database);
            QStringList steps;
            if (dblink)
                steps << QStringLiteral("CREATE EXTENSION dblink");
            steps << QStringLiteral("DO $d$ DECLARE f regprocedure; BEGIN FOR f IN SELECT p.oid FROM pg_proc p WHERE %1 LOOP "
                                    "EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f); "
                                    "EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %s, %s', f, '%2', '%3'); END LOOP; END $d$")
                         .arg(db::TypedQuery::openMeansCondition(), n.owner, n.runtime)
                  << QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE \"%1\" TO PUBLIC").arg(database)
                  << QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC")
                  << QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO PUBLIC")
                  << QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 GRANT EXECUTE ON FUNCTIONS TO PUBLIC").arg(n.owner)
                  << QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(n.runtime)
                  << QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO %2")
                         .arg(n.owner, n.runtime)
                  << QStringLiteral("GRANT INSERT ON sys_login_log TO %1").arg(n.runtime);
            for (const QString& step : steps)
                ASSERT_TRUE(early.execute(step)) << step.toStdString() << ": " << early.errorText().toStdString();
            early.close();
            said.clear();
            ASSERT_EQ(upgrade(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
        }
        // Each of the server's functions: the shop's roles hold at most what PUBLIC holds afresh; the window's
        // means exactly that for the owner and runtime roles (the program keeps them), none for the reader.
        {
            db::Connection& su = connect(m_server.userId, database);
            auto rs = su.query(QStringLiteral("SELECT CAST(CAST(p.oid AS regprocedure) AS text), has_function_privilege(?, p.oid, 'EXECUTE'), "
                                              "has_function_privilege(?, p.oid, 'EXECUTE'), has_function_privilege(?, p.oid, 'EXECUTE') "
                                              "FROM pg_proc p"),
                               {n.owner, n.runtime, n.reader});
            ASSERT_TRUE(rs && rs->isOpen()) << su.errorText().toStdString();
            QStringList wrong;
            int compared = 0;
            for (; !rs->Eof(); rs->MoveNext()) {
                const QString f = rs->value(0).toString();
                if (!freshPublic.contains(f))
                    continue;  // the shop's own, and citext's
                ++compared;
                const bool afresh = freshPublic.value(f), mean = means.contains(f);
                const bool owner = rs->value(1).toBool(), runtime = rs->value(2).toBool(), reader = rs->value(3).toBool();
                if ((owner && !afresh) || (mean && owner != afresh))
                    wrong << n.owner + QLatin1Char(' ') + f;
                if ((runtime && !afresh) || (mean && runtime != afresh))
                    wrong << n.runtime + QLatin1Char(' ') + f;
                if ((reader && !afresh) || (mean && closed && reader))
                    wrong << n.reader + QLatin1Char(' ') + f;
            }
            EXPECT_GT(compared, 2000);
            EXPECT_EQ(wrong, QStringList{});
            // No function of the schema is PUBLIC's but an extension's.
            EXPECT_EQ(su.scalar(QStringLiteral("SELECT coalesce(string_agg(p.proname, ', '), '') FROM pg_proc p "
                                               "WHERE p.pronamespace = CAST(current_schema() AS regnamespace) "
                                               "AND has_function_privilege('public', p.oid, 'EXECUTE') AND NOT EXISTS "
                                               "(SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')"))
                          .toString(),
                      QString());
            // A function the administrator makes later as the owner, that runs the text given to it, and a
            // sequence: the runtime role takes the sequence's values.
            for (const QString& step : {QStringLiteral("SET ROLE %1").arg(n.owner),
                                        QStringLiteral("CREATE FUNCTION run_text(t text) RETURNS void LANGUAGE plpgsql AS "
                                                       "$f$ BEGIN EXECUTE t; END $f$"),
                                        QStringLiteral("CREATE SEQUENCE q_later_seq"), QStringLiteral("RESET ROLE")})
                ASSERT_TRUE(su.execute(step)) << step.toStdString() << ": " << su.errorText().toStdString();
            su.close();
        }
        // As a workstation's login of the shop.
        const QString ws = login(QStringLiteral("ws%1").arg(i), n.runtime);
        db::Connection& app = connect(ws, database, n.runtime);
        struct Case {
            const char* name;
            QString sql;
            bool runs;
        };
        QList<Case> cases{
            {"a temporary table", QStringLiteral("CREATE TEMP TABLE q_mine (a int)"), true},
            {"the program's functions", QStringLiteral("SELECT xround(1.25, 1), dmy(localtimestamp), isnull(NULL, 1), fc_terbilang(12), instr('ab', 'b')"), true},
            {"the next log-in number", QStringLiteral("SELECT nextval(pg_get_serial_sequence('sys_login_log', 'log_id'))"), true},
            {"the next value of a sequence made later", QStringLiteral("SELECT nextval('q_later_seq')"), true},
            {"a sequence made later set", QStringLiteral("SELECT setval('q_later_seq', 100)"), false},
            {"the log-in numbers set back", QStringLiteral("SELECT setval(pg_get_serial_sequence('sys_login_log', 'log_id'), 1)"), false},
            {"a log-in row of a number of its own",
             QStringLiteral("INSERT INTO Sys_Login_Log (Log_Id, OPR, LoginTime, Success) VALUES (900000, 'ADMIN', now(), 0)"), false},
            {"the function the administrator made", QStringLiteral("SELECT run_text('reset role')"), false},
            // One the posting-code check would take for the server's own (the schema is on its path).
            {"a function made beside the program's",
             QStringLiteral("CREATE FUNCTION pg_sleep(numeric) RETURNS void LANGUAGE sql AS 'SELECT'"), schemaOpen},
            {"the server's file read", QStringLiteral("SELECT pg_read_file('pg_hba.conf')"), false},
            {"the server's file read as bytes", QStringLiteral("SELECT pg_read_binary_file('pg_hba.conf')"), false},
            {"the server's folder listed", QStringLiteral("SELECT pg_ls_dir('.')"), false},
            {"the server's file looked at", QStringLiteral("SELECT pg_stat_file('pg_hba.conf')"), false},
            {"the server's log folder listed", QStringLiteral("SELECT pg_ls_logdir()"), false},
            {"the server's WAL folder listed", QStringLiteral("SELECT pg_ls_waldir()"), false},
            {"a server's file imported", QStringLiteral("SELECT lo_import('pg_hba.conf')"), false},
            {"a large object exported to the server's files",
             QStringLiteral("SELECT lo_export(lo_from_bytea(0, CAST('x' AS bytea)), '%1')").arg(exported), false},
        };
        if (dblink && shop.widened)
            cases.append({"a dblink session as the server's superuser",
                          QStringLiteral("SELECT dblink_connect_u('dbname=postgres user=%1 host=%2 port=%3')")
                              .arg(m_server.userId, db::ConnectionSettings::hostAndPort(m_server.server).first)
                              .arg(db::ConnectionSettings::hostAndPort(m_server.server).second),
                          false});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(app.execute(c.sql), c.runs) << app.errorText().toStdString();
            if (!c.runs) {
                EXPECT_TRUE(app.errorText().contains(QStringLiteral("permission denied"))) << app.errorText().toStdString();
            }
        }
        EXPECT_FALSE(QFile::exists(exported));
        QFile::remove(exported);
        // The SQL window runs the program's functions and not the administrator's.
        db::TypedQuery window(app.settings(), {n.reader, n.owner});
        db::Recordset rs;
        if (!closed) {
            EXPECT_EQ(window.run(QStringLiteral("SELECT xround(1.25, 1)"), rs), db::TypedQuery::Outcome::OpenMeans);
            continue;
        }
        EXPECT_EQ(window.run(QStringLiteral("SELECT xround(1.25, 1), isnull(NULL, 1)"), rs), db::TypedQuery::Outcome::Done)
            << window.errors().value(0).description.toStdString();
        EXPECT_EQ(window.run(QStringLiteral("SELECT run_text('reset role')"), rs), db::TypedQuery::Outcome::Failed);
        EXPECT_TRUE(window.errors().value(0).description.contains(QStringLiteral("permission denied")))
            << window.errors().value(0).description.toStdString();
    }
}

// The day's posting code, asked of the database by two workstations: it answers for the server's today and the
// day either side alone, and a wrong answer makes the next question, of either, wait the pause first, though
// the wrong one was asked in a transaction rolled back, or stopped before its answer; a question waits while
// another's is open. The wrong answers of committed questions stay recorded.
TEST_F(SharedServer, AWrongPostingCodeCostsTheWholeDatabaseAPause)
{
    const QString database = m_tag + QStringLiteral("_code");
    QStringList said;
    ASSERT_EQ(setUp(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    const dbroles::Names n = dbroles::namesFor(database);
    db::Connection& su = connect(m_server.userId, database);
    const QDate today = QDate::fromString(su.scalar(QStringLiteral("SELECT CAST(current_date AS text)")).toString(), Qt::ISODate);
    ASSERT_TRUE(today.isValid());
    QString why;
    const auto codeOf = [&](int days) { return dbroles::postingCodeFor(su, today.addDays(days), &why); };
    const QString code = codeOf(0);
    ASSERT_EQ(code.size(), 8) << why.toStdString();
    db::Connection* ws[] = {&connect(login(QStringLiteral("pa"), n.runtime), database, n.runtime),
                            &connect(login(QStringLiteral("pb"), n.runtime), database, n.runtime)};
    const int pause = dbroles::postingTryPauseMs();
    ASSERT_GE(pause, 1000);
    const struct Case {
        const char* name;
        int session;
        int day;         // of the question, from the server's today
        QString entry;
        bool rolledBack;  // asked in a transaction rolled back afterwards
        bool accepted;
    } cases[] = {
        {"the day's code", 0, 0, code, false, true},
        {"in small letters", 0, 0, code.toLower(), false, false},
        {"the day's code at the other workstation", 1, 0, code, false, true},
        {"seven letters of it", 1, 0, code.left(7), false, false},
        {"the code of the day after tomorrow, rolled back", 0, 2, codeOf(2), true, false},
        {"the day's code after the rolled-back wrong one", 1, 0, code, false, true},
        {"the code of a day 400 days ahead", 1, 400, codeOf(400), false, false},
        {"the code of the day before", 0, -1, codeOf(-1), false, true},
        {"the code of the day before yesterday", 0, -2, codeOf(-2), false, false},
        {"the code of tomorrow", 1, 1, codeOf(1), false, true},
    };
    bool lastWrong = false;
    int recorded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection& cnn = *ws[c.session];
        if (c.rolledBack) {
            ASSERT_TRUE(cnn.beginTrans());
        }
        QElapsedTimer clock;
        clock.start();
        bool failed = true;
        EXPECT_EQ(dbroles::postingCodeAccepted(cnn, c.entry, today.addDays(c.day), &failed), c.accepted);
        const qint64 took = clock.elapsed();
        EXPECT_FALSE(failed) << cnn.errorText().toStdString();
        if (c.rolledBack)
            cnn.rollbackTrans();
        if (lastWrong)
            EXPECT_GE(took, pause - 200);
        else
            EXPECT_LT(took, pause * 8 / 10);
        lastWrong = !c.accepted;
        recorded += !c.accepted && !c.rolledBack;
    }
    EXPECT_EQ(su.scalar(QStringLiteral("SELECT count(*) FROM Sys_Posting_Try")).toInt(), recorded);

    // A question waits while another workstation's is open (its transaction holds the turn), a few seconds and
    // not its statement's limit: then it answers that the check is busy, neither right nor wrong, recorded nowhere.
    ASSERT_TRUE(ws[0]->beginTrans());
    EXPECT_TRUE(dbroles::postingCodeAccepted(*ws[0], code, today));
    ASSERT_TRUE(ws[1]->execute(QStringLiteral("SET statement_timeout = 60000")));
    bool failed = false, busy = false;
    QElapsedTimer held;
    held.start();
    EXPECT_FALSE(dbroles::postingCodeAccepted(*ws[1], QStringLiteral("AAAAAAAA"), today, &failed, &busy));
    EXPECT_FALSE(failed) << ws[1]->errorText().toStdString();
    EXPECT_TRUE(busy);
    EXPECT_GE(held.elapsed(), 2000);
    EXPECT_LT(held.elapsed(), 30000);
    ws[0]->rollbackTrans();
    EXPECT_TRUE(dbroles::postingCodeAccepted(*ws[1], code, today, &failed, &busy));
    EXPECT_FALSE(busy);
    EXPECT_EQ(su.scalar(QStringLiteral("SELECT count(*) FROM Sys_Posting_Try")).toInt(), recorded);

    // A question stopped by its time limit while its code is compared (the comparison made slow here by hand) has
    // cost the next question the pause all the same: no cancel, however timed, tells a wrong code without it.
    const auto slow = [&](bool on) {
        const QStringList steps = on ? QStringList{QStringLiteral("SET ROLE %1").arg(n.owner),
                                                   QStringLiteral("ALTER FUNCTION erp_posting_code(date) RENAME TO erp_posting_code_at_once"),
                                                   QStringLiteral("CREATE FUNCTION erp_posting_code(d date) RETURNS text LANGUAGE plpgsql AS "
                                                                  "$f$ BEGIN PERFORM pg_sleep(2); RETURN erp_posting_code_at_once(d); END $f$"),
                                                   QStringLiteral("RESET ROLE")}
                                     : QStringList{QStringLiteral("SET ROLE %1").arg(n.owner), QStringLiteral("DROP FUNCTION erp_posting_code(date)"),
                                                   QStringLiteral("ALTER FUNCTION erp_posting_code_at_once(date) RENAME TO erp_posting_code"),
                                                   QStringLiteral("RESET ROLE")};
        for (const QString& step : steps)
            ASSERT_TRUE(su.execute(step)) << step.toStdString() << ": " << su.errorText().toStdString();
    };
    slow(true);
    ASSERT_TRUE(ws[0]->execute(QStringLiteral("SET statement_timeout = 300")));
    QElapsedTimer clock;
    clock.start();
    failed = false;
    EXPECT_FALSE(dbroles::postingCodeAccepted(*ws[0], QStringLiteral("AAAAAAAA"), today, &failed));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(ws[0]->errorText().contains(QStringLiteral("statement timeout"))) << ws[0]->errorText().toStdString();
    ASSERT_TRUE(ws[0]->execute(QStringLiteral("RESET statement_timeout")));
    slow(false);
    EXPECT_TRUE(dbroles::postingCodeAccepted(*ws[1], code, today));
    EXPECT_GE(clock.elapsed(), pause - 100);
    EXPECT_EQ(su.scalar(QStringLiteral("SELECT count(*) FROM Sys_Posting_Try")).toInt(), recorded);
}

// On a schema where PUBLIC may create (a server before 15 makes public so; here an administrator opened it), a
// workstation's login makes functions of the server's names beside the program's, of the argument types the
// posting-code check's calls would be matched to: the check, which runs with the owner's rights, runs none of
// them, and answers and pauses as before. So does the day's code asked as the owner.
TEST_F(SharedServer, AFunctionPlantedInTheSchemaNeverRunsInThePostingCodeCheck)
{
    const QString database = m_tag + QStringLiteral("_plant");
    QStringList said;
    ASSERT_EQ(setUp(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    const dbroles::Names n = dbroles::namesFor(database);
    db::Connection& su = connect(m_server.userId, database);
    ASSERT_TRUE(su.execute(QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC"))) << su.errorText().toStdString();
    const QDate today = QDate::fromString(su.scalar(QStringLiteral("SELECT CAST(current_date AS text)")).toString(), Qt::ISODate);
    QString why;
    const QString code = dbroles::postingCodeFor(su, today, &why);
    ASSERT_EQ(code.size(), 8) << why.toStdString();
    ASSERT_TRUE(su.execute(QStringLiteral("RESET ROLE")));

    db::Connection& ws = connect(login(QStringLiteral("plant"), n.runtime), database, n.runtime);
    const QString record = QStringLiteral("INSERT INTO public.planted_runs VALUES (current_user, '%1'); ");
    const struct Plant {
        const char* signature;
        const char* returns;
        const char* result;
    } plants[] = {
        {"setval(text, bigint)", "bigint", "SELECT CAST(0 AS bigint)"},
        {"setval(text, bigint, boolean)", "bigint", "SELECT CAST(0 AS bigint)"},
        {"pg_sleep(numeric)", "void", "SELECT"},
        {"to_char(date, text)", "text", "SELECT CAST('x' AS text)"},
        {"convert_to(text, text)", "bytea", "SELECT CAST('x' AS bytea)"},
        {"planted_equal(text, text)", "boolean", "SELECT true"},
    };
    ASSERT_TRUE(ws.execute(QStringLiteral("CREATE TABLE public.planted_runs (who text, what text)"))) << ws.errorText().toStdString();
    ASSERT_TRUE(ws.execute(QStringLiteral("GRANT INSERT ON public.planted_runs TO PUBLIC"))) << ws.errorText().toStdString();
    for (const Plant& p : plants) {
        const QString sql = QStringLiteral("CREATE FUNCTION public.%1 RETURNS %2 LANGUAGE sql AS $f$ %3%4 $f$")
                                .arg(QLatin1String(p.signature), QLatin1String(p.returns),
                                     record.arg(QLatin1String(p.signature)), QLatin1String(p.result));
        ASSERT_TRUE(ws.execute(sql)) << sql.toStdString() << ": " << ws.errorText().toStdString();
    }
    // And an operator the comparison of the codes would meet.
    ASSERT_TRUE(ws.execute(QStringLiteral("CREATE OPERATOR public.= (LEFTARG = text, RIGHTARG = text, FUNCTION = public.planted_equal)")))
        << ws.errorText().toStdString();

    bool failed = true;
    EXPECT_FALSE(dbroles::postingCodeAccepted(ws, QStringLiteral("AAAAAAAA"), today, &failed));
    EXPECT_FALSE(failed) << ws.errorText().toStdString();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(dbroles::postingCodeAccepted(ws, code, today, &failed));
    EXPECT_FALSE(failed) << ws.errorText().toStdString();
    EXPECT_GE(clock.elapsed(), dbroles::postingTryPauseMs() - 200) << "the wrong code's pause";
    ASSERT_TRUE(su.execute(QStringLiteral("RESET ROLE")));
    EXPECT_EQ(dbroles::postingCodeFor(su, today, &why), code) << why.toStdString();
    ASSERT_TRUE(su.execute(QStringLiteral("RESET ROLE")));
    EXPECT_EQ(su.scalar(QStringLiteral("SELECT coalesce(string_agg(who || ' ' || what, ', '), '') FROM public.planted_runs")).toString(),
              QString());
}

// The upgrade level that drops the posting-code functions of an earlier form (the schema on their path): an
// upgrade of such a database has them made anew in the present form, and the check answers; the first upgrade
// does, also where the owner role could create in the schema only through PUBLIC (as a server before 15 has it),
// and PUBLIC creates there no more.
TEST_F(SharedServer, TheUpgradeReplacesPostingCodeFunctionsOfTheEarlierForm)
{
    // The level before the one that drops the functions of the earlier form: that level and those after it run.
    constexpr int kBeforeTheFormLevel = 52;
    const QString database = m_tag + QStringLiteral("_form");
    QStringList said;
    ASSERT_EQ(setUp(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    const dbroles::Names n = dbroles::namesFor(database);
    db::Connection& su = connect(m_server.userId, database);
    const QString config = QStringLiteral("SELECT array_to_string(proconfig, '; ') FROM pg_proc WHERE oid = to_regprocedure(?)");
    for (const QString& step : {QStringLiteral("SET ROLE %1").arg(n.owner),
                                QStringLiteral("ALTER FUNCTION erp_posting_code(date) SET search_path = public, pg_temp"),
                                QStringLiteral("ALTER FUNCTION erp_posting_code_ok(date, text) SET search_path = public, pg_temp"),
                                QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = %1 WHERE MODULID = 'ORV'")
                                    .arg(kBeforeTheFormLevel)})
        ASSERT_TRUE(su.execute(step)) << step.toStdString() << ": " << su.errorText().toStdString();
    {
        // The level alone takes them away.
        schema::SchemaUpgrader up(su);
        ASSERT_TRUE(up.run()) << up.lastError().toStdString();
        EXPECT_FALSE(su.scalar(QStringLiteral("SELECT 1 WHERE to_regprocedure('erp_posting_code_ok(date, text)') IS NOT NULL")).isValid());
        EXPECT_FALSE(su.scalar(QStringLiteral("SELECT 1 WHERE to_regprocedure('erp_posting_code(date)') IS NOT NULL")).isValid());
        ASSERT_TRUE(su.execute(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = %1 WHERE MODULID = 'ORV'")
                                   .arg(kBeforeTheFormLevel)));
        ASSERT_TRUE(su.execute(QStringLiteral("RESET ROLE")));
    }
    for (const QString& step : {QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1").arg(n.owner),
                                QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC")})
        ASSERT_TRUE(su.execute(step)) << step.toStdString() << ": " << su.errorText().toStdString();
    said.clear();
    ASSERT_EQ(upgrade(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(su.scalar(QStringLiteral("SELECT has_schema_privilege('public', 'public', 'CREATE')")).toBool());
    EXPECT_TRUE(su.scalar(QStringLiteral("SELECT has_schema_privilege(?, 'public', 'CREATE')"), {n.owner}).toBool());
    for (const QString& f : {QStringLiteral("erp_posting_code(date)"), QStringLiteral("erp_posting_code_ok(date, text)")})
        EXPECT_TRUE(su.scalar(config, {f}).toString().contains(QStringLiteral("search_path=pg_catalog, pg_temp"))) << f.toStdString();
    const QDate today = QDate::fromString(su.scalar(QStringLiteral("SELECT CAST(current_date AS text)")).toString(), Qt::ISODate);
    QString why;
    const QString code = dbroles::postingCodeFor(su, today, &why);
    ASSERT_EQ(code.size(), 8) << why.toStdString();
    db::Connection& ws = connect(login(QStringLiteral("form"), n.runtime), database, n.runtime);
    EXPECT_TRUE(dbroles::postingCodeAccepted(ws, code, today));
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
        if (!c.comment.isEmpty()) {
            ASSERT_TRUE(m_admin.execute(QStringLiteral("COMMENT ON ROLE %1 IS '%2'").arg(role, c.comment)));
        }
        QStringList said;
        EXPECT_EQ(setUp(database, &said), 1);
        const QString text = said.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(c.said)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Nothing was set up."))) << text.toStdString();
        EXPECT_FALSE(databaseExists(database));
        EXPECT_EQ(databasesOf(role), QStringList{});
        // The owner role, made before the runtime role was found, is gone again; the role found stays.
        EXPECT_FALSE(m_admin.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {dbroles::namesFor(database).owner}).isValid());
        EXPECT_TRUE(m_admin.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}).isValid());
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

// A shop set up by a login that may create roles and databases but is no superuser (since 16 the creator of a role
// is no member of it until it grants itself that): the tables are the owner role's, the settings name the runtime
// role, the login upgrades it as well, and the superuser's upgrade that mends what the login could not says what it
// did; an upgrade after that has nothing to do.
TEST_F(SharedServer, ALoginThatMayCreateRolesSetsUpAndUpgradesTheShop)
{
    const QString database = m_tag + QStringLiteral("_maker");
    const QString maker = m_tag + QStringLiteral("_mk");
    m_roles << maker;
    ASSERT_TRUE(m_admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB CREATEROLE").arg(maker))) << m_admin.errorText().toStdString();
    QStringList said;
    ASSERT_EQ(setUp(database, &said, maker), 0) << said.join(QLatin1Char('\n')).toStdString();
    const dbroles::Names n = dbroles::namesFor(database);
    const QString file = m_folders.value(database) + QStringLiteral("/Setting.Ini");
    EXPECT_EQ(SettingsFile(file).value(QStringLiteral("SYSTEM"), QStringLiteral("ROLE"), QString()), n.runtime);
    {
        db::Connection& su = connect(m_server.userId, database);
        EXPECT_EQ(su.scalar(QStringLiteral("SELECT string_agg(DISTINCT tableowner, ',') FROM pg_tables WHERE schemaname = current_schema()")).toString(),
                  n.owner);
        su.close();
    }
    // The login's own upgrade.
    SetupConsole io;
    said.clear();
    io.out = [&](const QString& t) { said << t; };
    io.err = [&](const QString& t) { said << t; };
    ASSERT_EQ(runSetup({QStringLiteral("--folder"), m_folders.value(database), QStringLiteral("--upgrade")}, io), 0)
        << said.join(QLatin1Char('\n')).toStdString();
    // The superuser's: says what it mended, not that there was nothing to do.
    said.clear();
    ASSERT_EQ(upgrade(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    const QString text = said.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("were mended: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("from PUBLIC and the reading role %1").arg(n.reader))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("nothing to upgrade"))) << text.toStdString();
    said.clear();
    ASSERT_EQ(upgrade(database, &said), 0) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(QStringLiteral("nothing to upgrade"))) << said.join(QLatin1Char('\n')).toStdString();
    // A workstation's login of the shop works in it and the SQL window runs.
    const QString ws = login(QStringLiteral("mkws"), n.runtime);
    db::Connection& shop = connect(ws, database, n.runtime);
    EXPECT_TRUE(shop.execute(QStringLiteral("UPDATE setpt SET ptnama = ptnama"))) << shop.errorText().toStdString();
    db::TypedQuery query(shop.settings(), {n.reader, n.owner});
    db::Recordset rs;
    EXPECT_EQ(query.run(QStringLiteral("SELECT opr FROM setopr"), rs), db::TypedQuery::Outcome::Done);
    // A login whose membership does not inherit (NOINHERIT) is no member in the server's eyes when it connects:
    // it needs the database's connect right of its own, as the README says, and then works as any other.
    const QString plain = login(QStringLiteral("noinh"), QString());
    ASSERT_TRUE(m_admin.execute(QStringLiteral("ALTER ROLE %1 NOINHERIT").arg(plain)));
    ASSERT_TRUE(m_admin.execute(QStringLiteral("GRANT %1 TO %2").arg(n.runtime, plain))) << m_admin.errorText().toStdString();
    EXPECT_FALSE(opens(plain, database));
    ASSERT_TRUE(m_admin.execute(QStringLiteral("GRANT CONNECT ON DATABASE \"%1\" TO %2").arg(database, plain)));
    db::Connection& own = connect(plain, database, n.runtime);
    EXPECT_TRUE(own.execute(QStringLiteral("UPDATE setpt SET ptnama = ptnama"))) << own.errorText().toStdString();
    EXPECT_TRUE(own.execute(QStringLiteral("CREATE TEMP TABLE q_mine (a int)"))) << own.errorText().toStdString();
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
