// One workstation at a time: the upgrade holds the database's lock for its whole run, a second workstation
// waits for it and then finds nothing left to do; the lock is given back on every path. The set-up tool's
// --upgrade runs the same upgrade under the same lock.

#include "DbTest.h"
#include "admin/frmUpdateORV.h"
#include "core/DatabaseRoles.h"
#include "core/SetupCommand.h"
#include "platform/db/SessionLock.h"
#include "schema/SchemaUpgrader.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <thread>

#include "QStringPrinters.h"

using namespace testsupport;

namespace {

const QString kUpgradeLock = QString::fromLatin1(schema::SchemaUpgrader::kLockName);

class UpgradeLock : public DbTest {
protected:
    int stored(db::Connection& c)
    {
        return c.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt();
    }
    void setStored(int level)
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = ? WHERE MODULID = 'ORV'"), {level}));
    }
    // The rights modules of level 2 taken away again, so that the level has rows to add.
    void forgetLevelTwoRights()
    {
        for (const char* table : {"SetOtorisasi", "SetOtor"})
            ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM %1 WHERE OTORID IN ('INV_HPP', 'INV_EXPORT')")
                                          .arg(QString::fromLatin1(table))));
    }
    // Rows per module: one catalogue row and one rights row per access group, never more.
    void expectOneSetOfRights()
    {
        const int groups = cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM SetOtorTipe")).toInt();
        ASSERT_GT(groups, 0);
        for (const QString& m : {QStringLiteral("INV_HPP"), QStringLiteral("INV_EXPORT")}) {
            SCOPED_TRACE(m.toStdString());
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM SetOtor WHERE OTORID = ?"), {m}).toInt(), 1);
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM SetOtorisasi WHERE OTORID = ?"), {m}).toInt(), groups);
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(DISTINCT OTORTIPE) FROM SetOtorisasi WHERE OTORID = ?"), {m}).toInt(),
                      groups);
        }
    }
    // Whether another workstation can take the lock at once (it is free).
    bool lockIsFree()
    {
        auto other = database().openAnother();
        db::SessionLock probe(*other, kUpgradeLock);
        return probe.acquire(0);
    }
};

// Two workstations start the upgrade at once: the second one starts while the first stands at its first
// level, waits, and applies nothing; every level is applied once and the rights rows exist once.
TEST_P(UpgradeLock, TwoWorkstationsAtOnceApplyTheLevelsOnce)
{
    setStored(1);
    forgetLevelTwoRights();
    const int latest = schema::SchemaUpgrader::latestLevel();

    struct Result {
        bool ok = false;
        QStringList applied;
        QString error;
    };
    std::promise<void> secondWaits;
    std::future<void> waiting = secondWaits.get_future();
    std::future<Result> second;
    schema::SchemaUpgrader first(cnn());
    first.setProgress([&](int level) {
        if (second.valid())
            return;
        EXPECT_EQ(level, 2);
        // The second workstation, on a connection of its own (made in its own thread, as Qt wants).
        second = std::async(std::launch::async, [&] {
            Result r;
            auto other = database().openAnother();
            schema::SchemaUpgrader up(*other);
            up.setLockWait([&] { secondWaits.set_value(); });
            up.setProgress([&](int l) { r.applied << QStringLiteral("progress %1").arg(l); });
            r.ok = up.run();
            r.applied << up.appliedLevels();
            r.error = up.lastError();
            return r;
        });
        ASSERT_EQ(waiting.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the second workstation never waited";
    });
    ASSERT_TRUE(first.run()) << first.lastError();
    ASSERT_TRUE(second.valid());
    const Result r = second.get();
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.applied, QStringList{});
    EXPECT_EQ(first.appliedLevels().size(), latest - 1);
    EXPECT_EQ(first.appliedLevels().value(0), QStringLiteral("2"));
    EXPECT_EQ(stored(cnn()), latest);
    expectOneSetOfRights();
    EXPECT_TRUE(lockIsFree());
}

// The lock is given back whatever the run gave, and a run that cannot have it in time changes nothing.
TEST_P(UpgradeLock, TheLockIsGivenBackOnEveryPath)
{
    const int latest = schema::SchemaUpgrader::latestLevel();
    struct Case {
        const char* name;
        int storedLevel;
        bool dropMaxMin;  // makes level 30 fail
        bool heldElsewhere;
        bool ok;
        int failed;
        int storedAfter;
    };
    const Case cases[] = {
        {"nothing pending", latest, false, false, true, 0, latest},
        {"levels applied", 28, false, false, true, 0, latest},
        {"a level fails", 28, true, false, false, 30, 29},
        {"held by another workstation", 28, false, true, false, 0, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStored(c.storedLevel);
        if (c.dropMaxMin) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("DROP TABLE Inv_Stock_MaxMin")));
        }
        auto other = database().openAnother();
        db::SessionLock elsewhere(*other, kUpgradeLock);
        if (c.heldElsewhere) {
            ASSERT_TRUE(elsewhere.acquire(0)) << elsewhere.errorText();
        }
        schema::SchemaUpgrader up(cnn());
        up.setLockTimeout(0);
        bool waited = false;
        up.setLockWait([&] { waited = true; });
        EXPECT_EQ(up.run(), c.ok) << up.lastError();
        EXPECT_EQ(up.failedLevel(), c.failed);
        EXPECT_EQ(stored(cnn()), c.storedAfter);
        if (c.heldElsewhere) {
            EXPECT_EQ(up.lastError(), db::SessionLock::busyText(kUpgradeLock));
            elsewhere.release();
        } else {
            EXPECT_FALSE(waited);
        }
        EXPECT_TRUE(lockIsFree());
    }
}

// The upgrade window of a workstation that comes second: it waits for the first one, then finds every level
// applied, shows nothing and closes.
TEST_P(UpgradeLock, TheWindowWaitsForTheOtherWorkstationAndFindsNothingToDo)
{
    setStored(28);
    auto other = database().openAnother();
    db::SessionLock elsewhere(*other, kUpgradeLock);
    ASSERT_TRUE(elsewhere.acquire(0));
    frmUpdateORV w;
    int waits = 0;
    QObject::connect(&w, &frmUpdateORV::waitingForOtherWorkstation, [&] {
        ++waits;
        // The other workstation finishes its run and lets go.
        ASSERT_TRUE(other->execute(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = ? WHERE MODULID = 'ORV'"),
                                   {schema::SchemaUpgrader::latestLevel()}));
        elsewhere.release();
    });
    int levels = 0;
    QObject::connect(&w, &frmUpdateORV::levelStarted, [&](int) { ++levels; });
    w.ShowMe();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(levels, 0);
    EXPECT_EQ(w.nextLevel(), 29);
    EXPECT_FALSE(w.levelsRan());
    EXPECT_TRUE(w.succeeded());
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(stored(cnn()), schema::SchemaUpgrader::latestLevel());
}

// erp-setup --upgrade on the database of a settings file: what it prints and its exit code.
TEST_P(UpgradeLock, SetupToolUpgradesTheDatabaseOfTheSettingsFile)
{
    QTemporaryDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/upgrade-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const db::ConnectionSettings s = database().settings();
    QFile ini(folder.filePath(QStringLiteral("Setting.Ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[SYSTEM]\nSERVER=%1\nDATABASE=%2\nWINDOWSAUT=%3\nUSERID=%4\nPASSWORD=%5\n")
                  .arg(s.server, s.database, s.osAuth ? QStringLiteral("1") : QStringLiteral("0"), s.userId, s.password)
                  .toUtf8());
    ini.close();
    auto tool = [&](QStringList* out, QStringList* err) {
        SetupConsole io;
        io.readLine = [](bool) { return QString(); };
        io.out = [out](const QString& t) { *out << t; };
        io.err = [err](const QString& t) { *err << t; };
        return runSetup({QStringLiteral("--folder"), folder.path(), QStringLiteral("--upgrade")}, io);
    };
    const QString where = s.isSqlite() ? s.database : s.server + QLatin1Char('/') + s.database;
    // PostgreSQL: the fixture's tables are the server login's; the first upgrade gives the database roles of its
    // own (and the tables to its owner role), which go with the test.
    const dbroles::Names roles = dbroles::namesFor(s.database);
    const auto dropRoles = qScopeGuard([&] {
        if (s.isSqlite())
            return;
        cnn().execute(QStringLiteral("RESET ROLE"));
        for (const QString& role : {roles.reader, roles.runtime, roles.owner})
            cnn().execute(QStringLiteral("DROP OWNED BY %1 CASCADE").arg(role));
        cnn().execute(QStringLiteral("DROP ROLE IF EXISTS %1, %2, %3").arg(roles.reader, roles.runtime, roles.owner));
    });
    if (!s.isSqlite()) {
        QStringList out, err;
        EXPECT_EQ(tool(&out, &err), 0) << err.join(QLatin1Char('\n'));
        EXPECT_EQ(out.value(0), QStringLiteral("The database %1 was given roles of its own; its tables now belong to %2.").arg(where, roles.owner));
    }
    const int latest = schema::SchemaUpgrader::latestLevel();
    struct Case {
        const char* name;
        int storedLevel;
        bool dropMaxMin;
        int exitCode;
        QStringList out;
        QString errStart;
        int storedAfter;
    };
    QStringList applied;
    for (int l = latest - 2; l <= latest; ++l)
        applied << QStringLiteral("Level %1 applied.").arg(l);
    const Case cases[] = {
        {"nothing pending", latest, false, 0,
         {QStringLiteral("The database %1 is at level %2; nothing to upgrade.").arg(where).arg(latest)}, QString(), latest},
        {"levels applied", latest - 3, false, 0,
         applied + QStringList{QStringLiteral("The database %1 is now at level %2.").arg(where).arg(latest)}, QString(), latest},
        {"a level fails", 28, true, 1, {QStringLiteral("Level 29 applied.")},
         QStringLiteral("Level 30 failed; the database stays at level 29: "), 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStored(c.storedLevel);
        if (c.dropMaxMin) {
            ASSERT_TRUE(cnn().execute(QStringLiteral("DROP TABLE Inv_Stock_MaxMin")));
        }
        QStringList out, err;
        EXPECT_EQ(tool(&out, &err), c.exitCode) << err.join(QLatin1Char('\n'));
        EXPECT_EQ(out, c.out);
        if (c.errStart.isEmpty()) {
            EXPECT_EQ(err, QStringList{});
        } else {
            ASSERT_EQ(err.size(), 1);
            EXPECT_TRUE(err[0].startsWith(c.errStart)) << err[0];
            EXPECT_TRUE(err[0].contains(QStringLiteral("Inv_Stock_MaxMin"))) << err[0];
        }
        EXPECT_EQ(stored(cnn()), c.storedAfter);
        // No secret of the settings file reaches the output.
        if (!s.password.isEmpty()) {
            EXPECT_FALSE((out + err).join(QLatin1Char('\n')).contains(s.password));
        }
        EXPECT_TRUE(lockIsFree());
    }
}

TEST(SetupUpgradeArguments, RefusesWhatItCannotUpgrade)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        QStringList extra;
        const char* ini;
        int exitCode;
        QString errPart;
    };
    const Case cases[] = {
        {"no settings file", {}, nullptr, 2, QStringLiteral("Setting.Ini does not exist: run erp-setup first")},
        {"a database to write into the file", {QStringLiteral("--database"), QStringLiteral("x.db")}, nullptr, 2,
         QStringLiteral("--upgrade works on the database Setting.Ini names")},
        {"no such database file", {}, "[SYSTEM]\nSERVER=\nDATABASE=%1/missing.db\n", 1, QStringLiteral("missing.db does not exist")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder.filePath(QStringLiteral("Setting.Ini")));
        if (c.ini) {
            QFile ini(folder.filePath(QStringLiteral("Setting.Ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QString::fromLatin1(c.ini).arg(folder.path()).toUtf8());
        }
        QStringList out, err;
        SetupConsole io;
        io.readLine = [](bool) { return QString(); };
        io.out = [&](const QString& t) { out << t; };
        io.err = [&](const QString& t) { err << t; };
        EXPECT_EQ(runSetup(QStringList{QStringLiteral("--folder"), folder.path(), QStringLiteral("--upgrade")} + c.extra, io),
                  c.exitCode);
        EXPECT_EQ(out, QStringList{});
        ASSERT_EQ(err.size(), 1);
        EXPECT_TRUE(err[0].contains(c.errPart)) << err[0];
        // Nothing was created: neither a settings file nor a database.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("missing.db"))));
        if (!c.ini) {
            EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Setting.Ini"))));
        }
    }
}

ERP_DB_TEST_SUITE(UpgradeLock);

}  // namespace
