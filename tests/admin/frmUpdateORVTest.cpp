// The upgrade window: reads the stored level, runs the pending levels as soon as it is shown, reports and
// closes itself.

#include "DbTest.h"
#include "WordedFailure.h"
#include "admin/AdminMenus.h"
#include "admin/frmUpdateORV.h"
#include "schema/SchemaUpgrader.h"
#include "core/OpenerRegistry.h"
#include "core/FailureReport.h"
#include "platform/db/Connection.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Drives the upgrade window against a test database and checks what it shows, what it stores and
// what it tells. Each test first puts the version row or the schema into a chosen state, then
// builds the window and shows it once. The run ends inside that one call, so the snapshots taken
// as levels start, the stored level and the prompter's messages can be checked straight
// afterwards. The version row of module ORV is the state that helpers and window share.
const QString kDone = QStringLiteral("Update Database Selesai...!!!");

class UpdateORVWindow : public DbTest {
protected:
    // A missing or NULL value turns into 0 here, so 0 alone does not tell a stored level 0 from no
    // stored level.
    int stored() { return cnn().scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt(); }
    // Only updates, so the ORV row must already be there. The assertion leaves this helper alone,
    // not the calling test.
    void setStored(int level)
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER = ? WHERE MODULID = 'ORV'"), {level}));
    }

    // What the window showed at the start of each level.
    struct Shown {
        int level, value, minimum, maximum;
        QString label1;
    };

    // Meant for one call per window: both handlers stay connected and refer to locals of this
    // call.
    QList<Shown> show(frmUpdateORV& w)
    {
        QList<Shown> seen;
        auto* bar = w.findChild<QProgressBar*>(QStringLiteral("PBar"));
        auto* label1 = w.findChild<QLabel*>(QStringLiteral("Label1"));
        QObject::connect(&w, &frmUpdateORV::levelStarted, [&](int level) {
            EXPECT_TRUE(w.isVisible());
            // Copied at the signal because the next level overwrites the bar and the label;
            // reading them after the run would give the last level only.
            seen << Shown{level, bar->value(), bar->minimum(), bar->maximum(), label1->text()};
        });
        bool closed = false;
        QObject::connect(&w, &ui::EntryWindow::MeClose, [&] { closed = true; });
        w.ShowMe();
        // Checked with no event loop in between: the window must have run its levels and closed
        // itself before ShowMe returns.
        EXPECT_TRUE(closed);
        EXPECT_FALSE(w.isVisible());
        return seen;
    }
    QString label2(frmUpdateORV& w) { return w.findChild<QLabel*>(QStringLiteral("Label2"))->text(); }
};

TEST_P(UpdateORVWindow, RunsThePendingLevelsAndReportsTheEnd)
{
    struct Case {
        int storedLevel;
        // 0 marks a case where no level runs; it cannot be mistaken for a level, since the first
        // one is 1.
        int firstRun;
    };
    const int latest = schema::SchemaUpgrader::latestLevel();
    // Nothing pending, one level pending, all pending. The last two cases both run the latest
    // level on the same database, so that level must bear being repeated.
    for (const Case& c : {Case{latest, 0}, Case{latest - 1, latest}, Case{0, 1}}) {
        SCOPED_TRACE(c.storedLevel);
        setStored(c.storedLevel);
        frmUpdateORV w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Update ORV"));
        const QList<Shown> seen = show(w);
        EXPECT_EQ(label2(w), QString::number(c.storedLevel));
        // Still counted from the level read at opening, though the run has moved the stored one
        // on: opened at 29, it stays 30 after the upgrade.
        EXPECT_EQ(w.nextLevel(), c.storedLevel + 1);
        EXPECT_EQ(stored(), latest);
        if (c.firstRun == 0) {
            // Nothing pending: no level, no message, the window just closes.
            EXPECT_TRUE(seen.isEmpty());
            EXPECT_FALSE(w.levelsRan());
            EXPECT_TRUE(prompter.empty());
            continue;
        }
        // Both ends count: if the latest level were 30, a first run of 30 gives 1 snapshot and a
        // first run of 1 gives 30.
        ASSERT_EQ(seen.size(), latest + 1 - c.firstRun);
        for (int i = 0; i < seen.size(); ++i) {
            const int level = c.firstRun + i;
            EXPECT_EQ(seen[i].level, level);
            EXPECT_EQ(seen[i].value, level);
            // The bar spans the pending levels only, not 1 to the latest; with a single pending
            // level its minimum equals its maximum.
            EXPECT_EQ(seen[i].minimum, c.firstRun);
            EXPECT_EQ(seen[i].maximum, latest);
            EXPECT_EQ(seen[i].label1, QStringLiteral("Update Versi %1....!!!").arg(level));
        }
        EXPECT_TRUE(w.succeeded());
        // Taking the texts also empties the prompter, so the next case starts without this
        // message.
        EXPECT_EQ(prompter.takeTexts(), QStringList{kDone});
    }
}

TEST_P(UpdateORVWindow, MissingVersionTableIsMadeWithoutAMessage)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral("DROP TABLE Inv_ORV_Update")));
    frmUpdateORV w;
    const QList<Shown> seen = show(w);
    // A missing table counts as level 0, which makes every level pending.
    EXPECT_EQ(label2(w), QStringLiteral("0"));
    ASSERT_EQ(seen.size(), schema::SchemaUpgrader::latestLevel());
    EXPECT_EQ(seen.first().level, 1);
    EXPECT_EQ(stored(), schema::SchemaUpgrader::latestLevel());
    EXPECT_EQ(prompter.takeTexts(), QStringList{kDone});
}

// A level that fails is named; the end message does not come, the stored level stays, and later levels do
// not pass over the failed one.
TEST_P(UpdateORVWindow, FailedLevelIsNamedAndNotRecorded)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    // Resets the log file even when an assertion leaves the test early. Declared after the
    // directory, it is destroyed first, so logging has left the directory before that is removed.
    struct LogBack {
        ~LogBack() { failure::setLogFile(QString()); }
    } logBack;
    setStored(28);
    ASSERT_TRUE(cnn().execute(QStringLiteral("DROP TABLE Inv_Stock_MaxMin")));
    frmUpdateORV w;
    const QList<Shown> seen = show(w);
    // The signal comes before a level's work, so the failed level is counted too; a third entry
    // would mean the run went on past it.
    ASSERT_EQ(seen.size(), 2);  // 29 worked, 30 failed
    EXPECT_FALSE(w.succeeded());
    // Each level is recorded as it succeeds: the failure of 30 does not take 29 back to 28.
    EXPECT_EQ(stored(), 29);
    const QList<ScriptedPrompter::Message> messages = prompter.take();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, QStringLiteral("Alert"));
    // The upgrader's own text is not shown: it is in the log under the reference told.
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Update Versi 30 "))) << messages[0].text.toStdString();
    EXPECT_FALSE(messages[0].text.contains(QStringLiteral("Inv_Stock_MaxMin"))) << messages[0].text.toStdString();
    const QStringList refs = testsupport::logReferences(messages[0].text);
    ASSERT_EQ(refs.size(), 1) << messages[0].text.toStdString();
    EXPECT_TRUE(testsupport::logEntry(refs[0]).contains(QStringLiteral("Inv_Stock_MaxMin"))) << testsupport::logEntry(refs[0]).toStdString();
}

// The stored level cannot be read (the database's error, or the session cut): no level runs, and the operator
// reads the system's words with a log reference, the upgrader's text kept in the log.
TEST_P(UpdateORVWindow, AStoredLevelThatCannotBeReadIsToldInWordsAndRunsNothing)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    // Leaves level 30 pending, so an empty list of started levels shows that the failed read
    // stopped the run.
    setStored(29);
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        frmUpdateORV w;
        // Armed after the window is built, so the count of 1 falls on the first statement that
        // showing it sends.
        cnn().failStatement(1, f.fault);  // the read of the stored level
        const QList<Shown> seen = show(w);
        // Disarmed before the test's own read of the stored level below.
        cnn().failStatement(0);
        EXPECT_TRUE(seen.isEmpty());
        EXPECT_FALSE(w.levelsRan());
        EXPECT_EQ(stored(), 29);
        const QList<ScriptedPrompter::Message> told = prompter.take();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].kind, QStringLiteral("Error"));
        EXPECT_TRUE(isWordedFailure(told[0].text)) << told[0].text.toStdString();
        EXPECT_FALSE(loggedUnder(told[0].text).isEmpty()) << told[0].text.toStdString();
        // Only the plain error has its opening words checked; for a cut session the general check
        // of the wording has to do.
        if (f.fault == db::Connection::Fault::Error) {
            EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("Membaca versi database gagal: "))) << told[0].text.toStdString();
        }
    }
    failure::setLogFile(QString());
}

TEST_P(UpdateORVWindow, OpensThroughTheRegistryOfTheMainWindow)
{
    // The registry is shared by the whole process; removing the entry first proves that the
    // registration below puts it there.
    OpenerRegistry::instance().remove(QStringLiteral("frmUpdateORV"));
    registerAdminWindows();
    ASSERT_TRUE(OpenerRegistry::instance().has(QStringLiteral("frmUpdateORV")));
    setStored(29);
    bool called = false, result = false;
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmUpdateORV"), {}, [&](bool ok, const QVariantMap&) {
        called = true;
        result = ok;
    }));
    // Kept apart from the result, so that a callback that never ran is not taken for one that
    // reported failure.
    EXPECT_TRUE(called);
    EXPECT_TRUE(result);
    EXPECT_EQ(stored(), schema::SchemaUpgrader::latestLevel());
    EXPECT_EQ(prompter.takeTexts(), QStringList{kDone});
}

ERP_DB_TEST_SUITE(UpdateORVWindow);

}  // namespace
