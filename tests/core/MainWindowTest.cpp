// The main window driven as an operator would: the start sequence with its version gate and login, the
// set-up values and status bar, the menus by rights and registrations, the change of operator and the exit.
#include "FailureSweep.h"
#include "OperatorFixture.h"
#include "WordedFailure.h"

#include "core/JournalRule.h"
#include "core/LoginThrottle.h"
#include "core/MenuRegistry.h"
#include "core/MenuTree.h"
#include "core/OpenerRegistry.h"
#include "core/ProgramVersion.h"
#include "core/frmMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowHost.h"
#include "schema/SchemaUpgrader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace testsupport;

namespace {

// A list window of a later library, as far as the main window sees one.
class TestChild : public ui::ChildWindow {
public:
    // The title given here ends up in three places the tests compare: the close question, the
    // entries of the window menu, and the text of the messages taken from the prompter.
    explicit TestChild(const QString& title)
    {
        setWindowTitle(title);
        resize(200, 120);
    }
    // While false, onQueryUnload lets the window close without a word; set to true, each try to
    // close asks first. It may be changed at any time, since it is read only when the window is
    // being closed.
    bool askOnClose = false;

protected:
    // Returning true lets the close go on. The `||` skips AskDialog when askOnClose is false, so
    // such a window uses up no prepared answer. For a window titled Merek the question reads
    // "Tutup Merek ?", and the answer comes from prompter.answer, which a test calls before it
    // closes the window.
    bool onQueryUnload() override { return !askOnClose || oSystem->AskDialog(QStringLiteral("Tutup ") + windowTitle() + QStringLiteral(" ?")); }
};

// Fails (instead of hanging) when a modal window appears that the test did not expect.
class NoModalExpected {
public:
    // Must be built before the call it watches. A modal window runs its own event loop inside that
    // call, so a check written after the call would not be reached; the timer still fires in that
    // inner loop, and closing the window there lets the call return.
    NoModalExpected()
    {
        m_timer.setInterval(200);
        // Capturing `this` holds because the sender is a member: when the guard goes out of scope
        // the timer is destroyed and its connection with it. Every later modal window of the same
        // test is then left alone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_seen = true;
                w->close();
            }
        });
        m_timer.start();
    }
    // Stays true once a modal window has been closed, so it can be asked after the watched call
    // has returned.
    bool seen() const { return m_seen; }

private:
    QTimer m_timer;
    bool m_seen = false;
};

}  // namespace

// Drives a real frmMain against a test database. A test prepares rows, openers and answers first,
// then calls start() or Load(), and afterwards reads the panels, the menu items, the set-up
// globals and the texts the prompter took. Since the registries, the version override and the
// connection outlive a single test, TearDown puts them back.
class MainWindow : public OperatorTest {
protected:
    void SetUp() override
    {
        OperatorTest::SetUp();
        // Program version 2.1.1 with no row 'APP' is the common starting point: a start under it
        // goes on and records 2.1.1. Tests about versions change one or both afterwards.
        ProgramVersion::setOverride(QStringLiteral("2.1.1"));
        exec(QStringLiteral("DELETE FROM Inv_ORV_Update WHERE MODULID='APP'"));
        // The start test reads this name back in the caption, "Inventory, PT General".
        exec(QStringLiteral("UPDATE setpt SET PTNAMA='PT General' WHERE PTID='GEN'"));
    }
    void TearDown() override
    {
        ProgramVersion::setOverride(QString());
        // The registries are single instances shared by the whole test program. An entry left
        // behind would enable menu items in the next test, and its handler would still point at a
        // list or counter that was local to the finished one.
        for (const QString& k : m_menuKeys)
            MenuRegistry::instance().remove(k);
        for (const QString& k : m_openers)
            OpenerRegistry::instance().remove(k);
        // The main window is destroyed while the connection may still be closed and before the
        // window host is cleared. Child windows that a test made as locals are gone by now, as
        // they end with the test body.
        m_main.reset();
        ui::WindowHost::clear();
        // A refused start, a cancelled login and the end of the program all leave the connection
        // closed. It is opened again here, before the base class takes the fixture down.
        if (!cnn().isOpen()) {
            EXPECT_TRUE(cnn().open(database().settings()));
        }
        OperatorTest::TearDown();
    }

    // Builds the main window and runs its start with the given login.
    bool start(const LoginInput& in = {QStringLiteral("ADMIN"), QStringLiteral("SECRET")})
    {
        m_main = std::make_unique<frmMain>();
        // Armed before Load, because the login appears and is answered inside that call. The input
        // is captured by value, so the lambda does not depend on the argument still being there
        // when the login opens.
        onNextModal([in](QWidget* w) { fillLogin(w, in); });
        // Load goes through the version check, the login and the set-up, and returns false when
        // one of them stops it. The window is then not shown, but m_main still holds it.
        const bool ok = m_main->Load();
        if (ok)
            m_main->show();
        return ok;
    }
    QAction* item(const char* key) { return m_main->menuItem(QString::fromLatin1(key)); }
    void registerOpener(const QString& windowClass, QList<QVariantMap>* calls)
    {
        // The name is noted for TearDown before the handler goes in. With `calls` null the
        // registration serves only to make the window known, which is what enables its menu item;
        // otherwise each opening appends its arguments. The list is held by pointer, so it has to
        // outlive the last click on the item.
        m_openers << windowClass;
        OpenerRegistry::instance().add(windowClass, [calls](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
            if (calls)
                calls->append(args);
        });
    }
    // Gives an empty string both for a missing row and for a row whose VERSION is NULL. A test
    // that must tell the two apart asks the scalar itself for isValid().
    QString recordedVersion() { return scalar(QStringLiteral("SELECT VERSION FROM Inv_ORV_Update WHERE MODULID='APP'")).toString(); }
    // As the tests read them, the panels hold 1 the date, 2 the time, 3 the version, 4 the
    // operator, 5 the close date and 6 the group.
    QString panel(int i) { return m_main->statusPanels()->panelText(i); }

    std::unique_ptr<frmMain> m_main;
    QStringList m_menuKeys, m_openers;
};

TEST_P(MainWindow, VersionIsComparedAsNumbersPartByPart)
{
    struct Case {
        const char* program;
        const char* recorded;  // nullptr: no row 'APP'
        // What CheckVersion must return: true when the program is equal to or newer than the
        // record, or when there is no record.
        bool goesOn;
        // The record after the check. A newer program raises it and an older one leaves it: 2.1.2
        // against 2.1.1 leaves 2.1.2, while 2.1.1 against 2.1.2 also leaves 2.1.2. The pair 2.1.10
        // and 2.1.9 tells numbers from text: as text "2.1.10" sorts first, because '1' comes
        // before '9', but 10 is greater than 9, so the program goes on.
        const char* after;
    } const cases[] = {
        {"2.1.1", nullptr, true, "2.1.1"},    {"2.1.1", "2.1.1", true, "2.1.1"},  {"2.1.2", "2.1.1", true, "2.1.2"},
        {"2.1.1", "2.1.2", false, "2.1.2"},   {"2.1.10", "2.1.9", true, "2.1.10"}, {"2.1.9", "2.1.10", false, "2.1.10"},
        {"2.10.0", "2.9.99", true, "2.10.0"}, {"3.0.0", "2.1.1", true, "3.0.0"},
        {"2.1.1", "2.1.18446744073709551615", false, "2.1.18446744073709551615"},  // the largest part there is
    };
    // One window that is never loaded serves all cases, since CheckVersion is called directly and
    // needs no login.
    frmMain main;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " vs " + (c.recorded ? c.recorded : "none"));
        // The case before may have written a version of its own, and a case with no recorded
        // version needs the row to be absent.
        exec(QStringLiteral("DELETE FROM Inv_ORV_Update WHERE MODULID='APP'"));
        if (c.recorded)
            exec(QStringLiteral("INSERT INTO Inv_ORV_Update (MODULID, VERSION) VALUES ('APP', ?)"), {QString::fromLatin1(c.recorded)});
        ProgramVersion::setOverride(QString::fromLatin1(c.program));
        QString dbVersion;
        EXPECT_EQ(main.CheckVersion(&dbVersion), c.goesOn);
        // The recorded version is handed back only on a refusal, where the caller needs it for its
        // message.
        EXPECT_EQ(dbVersion, c.goesOn ? QString() : QString::fromLatin1(c.recorded));
        EXPECT_EQ(recordedVersion(), QString::fromLatin1(c.after));
        // CheckVersion refuses an older program silently. The message the operator sees appears
        // only when the check runs as part of Load, as the test of the older program shows.
        EXPECT_TRUE(prompter.empty());
    }
}

// The check at the start whose statement fails (the database's failure, the session cut): one message in the
// system's words naming the check, with a reference under which the log holds the database's text; the start
// does not go on.
TEST_P(MainWindow, AFailedVersionCheckIsToldInWords)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    exec(QStringLiteral("DELETE FROM Inv_ORV_Update WHERE MODULID='APP'"));
    ProgramVersion::setOverride(QStringLiteral("2.1.1"));
    frmMain main;
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        int failed = 0;
        // The n-th statement of the check is made to fail, with n rising until the check ends
        // before reaching it. With three statements, n = 1, 2 and 3 fail, n = 4 runs through and
        // leaves the loop, and `failed` stands at 3. The limit of 6 only keeps the loop finite.
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            const quint64 before = db::Connection::failureCount();
            QString dbVersion;
            cnn().failStatement(n, fault);
            const bool goesOn = main.CheckVersion(&dbVersion);
            // Switched off at once, so that a failure the check did not reach cannot strike the
            // DELETE below or the next round.
            cnn().failStatement(0);
            const QStringList said = prompter.takeTexts();
            // A run that succeeds records the version. Without the row each round takes the same
            // path, including the statement that writes the first record.
            exec(QStringLiteral("DELETE FROM Inv_ORV_Update WHERE MODULID='APP'"));
            // An unchanged count means the prepared failure was never reached, so this was an
            // undisturbed check: it must go on and say nothing.
            if (db::Connection::failureCount() == before) {
                EXPECT_TRUE(goesOn);
                EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
                break;
            }
            ++failed;
            EXPECT_FALSE(goesOn);
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
            // The opening words and the injected text in the log are asked only of a failed
            // statement. For a cut session it is enough that the single message is a worded one.
            if (fault == Fault::Error) {
                EXPECT_TRUE(said[0].startsWith(QStringLiteral("Memeriksa versi program gagal: "))) << said[0].toStdString();
                const QStringList refs = testsupport::FailureSweep::references(said[0]);
                ASSERT_EQ(refs.size(), 1);
                EXPECT_TRUE(testsupport::FailureSweep::logEntry(refs[0]).contains(QStringLiteral("injected_failure")))
                    << testsupport::FailureSweep::logEntry(refs[0]).toStdString();
            }
        }
        // Ties the loop to the number of statements in the check. A statement added to
        // CheckVersion, or taken out of it, changes this count.
        EXPECT_EQ(failed, 3) << "the level, the version and the version's first record";
    }
    ProgramVersion::setOverride(QString());
    // The log has to leave the temporary folder before that folder is deleted at the end of the
    // test.
    failure::setLogFile(QString());
}

TEST_P(MainWindow, AnUnreadableRecordedVersionIsRefusedAndKept)
{
    // A null that still carries the string type, so the row exists with VERSION NULL. That is a
    // different case from no row at all, which lets the program go on.
    const QVariant null(QMetaType(QMetaType::QString));
    // None of these is a list of numbers divided by single dots. 18446744073709551616 is one more
    // than the largest part accepted in the comparison test, so it must be refused rather than
    // wrap round to 0 and pass for an old version.
    const QVariant recorded[] = {
        QStringLiteral("2.0.0-rc1"), QString(), QStringLiteral("   "), QStringLiteral("2.1.18446744073709551616"),
        QStringLiteral("v2.1.1"),    QStringLiteral("2..1"), QStringLiteral("2.1.1'; --"), null,
    };
    for (const QVariant& v : recorded) {
        SCOPED_TRACE(v.isNull() ? std::string("NULL") : v.toString().toStdString());
        exec(QStringLiteral("DELETE FROM Inv_ORV_Update WHERE MODULID='APP'"));
        exec(QStringLiteral("INSERT INTO Inv_ORV_Update (MODULID, VERSION) VALUES ('APP', ?)"), {v});
        // A new window for each value, as the refused Load before it ended with the connection
        // closed.
        frmMain main;
        NoModalExpected guard;
        EXPECT_FALSE(main.Load());
        EXPECT_FALSE(guard.seen()) << "the login must not be shown";
        const QStringList shown = prompter.takeTexts();
        ASSERT_EQ(shown.size(), 1);
        // The value is quoted as it was read, so that blanks can be seen; NULL appears as an empty
        // pair of quotes. Only the beginning is compared, which leaves the rest of the message
        // free.
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Versi program pada database tidak dikenal: \"") + v.toString() + QLatin1Char('"')))
            << shown[0].toStdString();
        EXPECT_FALSE(cnn().isOpen());
        // The refused start closed the connection, and the record can only be read back over an
        // open one.
        ASSERT_TRUE(cnn().open(database().settings()));
        // Nothing overwrote it.
        EXPECT_EQ(recordedVersion(), v.toString());
    }
}

TEST_P(MainWindow, ASchemaLevelAboveTheProgramsIsRefusedBeforeAnythingIsWritten)
{
    const int known = schema::SchemaUpgrader::latestLevel();
    // Two rows of one table are involved: 'ORV' carries the schema level in MODULVER, 'APP' the
    // program's version in VERSION. Only the first is changed here, one level beyond what the
    // program knows.
    exec(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER=? WHERE MODULID='ORV'"), {known + 1});
    {
        // The guard ends here: left running, it could close the login of the start below.
        frmMain main;
        NoModalExpected guard;
        EXPECT_FALSE(main.Load());
        EXPECT_FALSE(guard.seen());
    }
    // The database's level comes first and the program's second: if the program knew level 7, the
    // text would end in "(database level 8, program level 7)".
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Mohon Program DiUpdate Keversi Terbaru (database level %1, program level %2)")
                                                    .arg(known + 1)
                                                    .arg(known)});
    EXPECT_FALSE(cnn().isOpen());
    ASSERT_TRUE(cnn().open(database().settings()));
    // isValid() and not an empty text, because the point is that no row 'APP' was written. The
    // level is therefore checked before the version is recorded.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT VERSION FROM Inv_ORV_Update WHERE MODULID='APP'")).isValid());

    // The program's own level goes on.
    exec(QStringLiteral("UPDATE Inv_ORV_Update SET MODULVER=? WHERE MODULID='ORV'"), {known});
    ASSERT_TRUE(start());
    EXPECT_EQ(recordedVersion(), QStringLiteral("2.1.1"));
}

TEST_P(MainWindow, ANamedDatabaseFileThatIsNotThereIsNotCreated)
{
    if (GetParam() != db::Backend::SQLite)
        GTEST_SKIP() << "a database file is SQLite's";
    // Closed so that Load has to open the connection itself, with the settings given below.
    cnn().close();
    db::ConnectionSettings missing = database().settings();
    // The folder exists and only the file is missing. SQLite by default creates a missing file
    // when it opens one, so the start has to look for the file first; the check further down that
    // it still does not exist proves this.
    missing.database = m_dir.path() + QStringLiteral("/typo.db");
    sys().setConnectionSettings(missing);
    frmMain main;
    NoModalExpected guard;
    EXPECT_FALSE(main.Load());
    EXPECT_FALSE(guard.seen());
    const QStringList shown = prompter.takeTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("File database tidak ditemukan: ") + QDir::toNativeSeparators(missing.database)))
        << shown[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing.database));
    sys().setConnectionSettings(database().settings());
}

TEST_P(MainWindow, OlderProgramIsRefusedBeforeTheLogin)
{
    // A pair that a comparison as text would let through, since "2.1.9" sorts after "2.1.10". The
    // record must also come out of the refusal unchanged.
    exec(QStringLiteral("INSERT INTO Inv_ORV_Update (MODULID, VERSION) VALUES ('APP', '2.1.10')"));
    ProgramVersion::setOverride(QStringLiteral("2.1.9"));
    frmMain main;
    NoModalExpected guard;
    EXPECT_FALSE(main.Load());
    EXPECT_FALSE(guard.seen()) << "the login must not be shown";
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Mohon Program DiUpdate Keversi Terbaru 2.1.10")});
    EXPECT_FALSE(cnn().isOpen());
    ASSERT_TRUE(cnn().open(database().settings()));
    EXPECT_EQ(recordedVersion(), QStringLiteral("2.1.10"));
}

TEST_P(MainWindow, ConnectionFailureIsShownAndEndsTheStart)
{
    cnn().close();
    db::ConnectionSettings bad = database().settings();
    // Each backend gets a target it cannot open: for SQLite a file under folders that do not
    // exist, for the others a database name the server does not have.
    if (bad.isSqlite())
        bad.database = m_dir.path() + QStringLiteral("/no/such/folder/x.db");
    else
        bad.database = QStringLiteral("no_such_database_of_the_tests");
    sys().setConnectionSettings(bad);
    frmMain main;
    NoModalExpected guard;
    EXPECT_FALSE(main.Load());
    EXPECT_FALSE(guard.seen());
    const auto messages = prompter.take();
    ASSERT_EQ(messages.size(), 1);
    // Only the kind of the message is compared, not its wording.
    EXPECT_EQ(messages[0].kind, QStringLiteral("Error"));
    sys().setConnectionSettings(database().settings());
}

TEST_P(MainWindow, StartShowsCaptionStatusBarAndAnnouncements)
{
    QList<QVariantMap> announcements;
    registerOpener(QStringLiteral("frmAnnouncement"), &announcements);
    // Fixes the day the first panel shows. The expected text is built with the system locale, as
    // the month's name depends on the machine that runs the test.
    sys().setToday(QDate(2026, 3, 4));
    ASSERT_TRUE(start());
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("Inventory, PT General"));
    EXPECT_EQ(panel(1), QLocale::system().toString(QDate(2026, 3, 4), QStringLiteral("dd MMMM yyyy")));
    // The time moves on while the test runs, so only its form is checked: a text that does not
    // parse as HH:mm gives an invalid QTime.
    EXPECT_TRUE(QTime::fromString(panel(2), QStringLiteral("HH:mm")).isValid()) << panel(2).toStdString();
    EXPECT_EQ(panel(3), QStringLiteral("Ver : 2.1.1"));
    EXPECT_EQ(panel(4), QStringLiteral("Operator : ADMIN"));
    // No close row was added in this test, and the panel then shows 31/12/1999.
    EXPECT_EQ(panel(5), QStringLiteral("Close Date : 31/12/1999"));
    EXPECT_EQ(panel(6), QStringLiteral("Group : ADMIN"));
    // The start itself opens the announcements, once and with `lookup` set. The opener had to be
    // registered before start() for this call to be seen.
    ASSERT_EQ(announcements.size(), 1);
    EXPECT_TRUE(announcements[0].value(QStringLiteral("lookup")).toBool());
    EXPECT_EQ(recordedVersion(), QStringLiteral("2.1.1"));
}

TEST_P(MainWindow, CancelledLoginEndsTheStart)
{
    // Built by hand, because start() would fill in the login that is to be cancelled here.
    m_main = std::make_unique<frmMain>();
    onNextModal([](QWidget* w) { WindowDriver(w).click(QStringLiteral("cmdCancel")); });
    EXPECT_FALSE(m_main->Load());
    EXPECT_FALSE(cnn().isOpen());
}

TEST_P(MainWindow, SetupValuesComeFromLinkAccountsAndCloseRows)
{
    // 'hutang' in small letters must still be found as HUTANG, and 'OTHER', which is no known link
    // account, must not turn up under any key.
    exec(QStringLiteral("INSERT INTO SetNoACC (SETPERK, GLNOACC) VALUES ('hutang', '2100'), ('PEMBELIAN', '5100'), ('OTHER', '9')"));
    // The later of the two ORV rows of GEN/K counts, so 2024-12-31 is the close date and
    // 2024-11-30 the one before. The row of location X is later still, 2025-06-30, and would show
    // at once if the location were left out of the condition. The PVN row supplies the ledger's
    // date.
    exec(QStringLiteral("INSERT INTO Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) VALUES "
                        "('GEN','K','ORV','2024-11-30','2024-10-31'), ('GEN','K','ORV','2024-12-31','2024-11-30'), "
                        "('GEN','K','PVN','2024-10-31',NULL), ('GEN','X','ORV','2025-06-30','2025-05-31')"));
    // There is no row for PIUTANG, so the load must leave this entry as it is: only accounts found
    // in the table are written.
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PIUTANG"))] = QStringLiteral("kept");
    // Two seconds of room on either side of the start, so that a rounded or slightly different
    // clock does not fail the comparison.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    ASSERT_TRUE(start());
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("HUTANG")), QStringLiteral("2100"));
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("PEMBELIAN")), QStringLiteral("5100"));
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("PIUTANG")), QStringLiteral("kept"));
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("OTHER")), QString());
    EXPECT_GE(dServerDate, before);
    EXPECT_LE(dServerDate, QDateTime::currentDateTime().addSecs(2));
    EXPECT_EQ(dCloseDate, QDate(2024, 12, 31));
    EXPECT_EQ(dLastCloseDate, QDate(2024, 11, 30));
    EXPECT_EQ(dGLCloseDate, QDate(2024, 10, 31));
    EXPECT_EQ(panel(5), QStringLiteral("Close Date : 31/12/2024"));

    // Without link accounts the server date is the workstation's day; without a ledger close row the
    // ledger close date is the program's.
    exec(QStringLiteral("DELETE FROM SetNoACC"));
    exec(QStringLiteral("DELETE FROM Inv_Close_Periode WHERE Program='PVN'"));
    sys().setToday(QDate(2026, 1, 2));
    // Called directly on the running window, so the set-up is read again without another login.
    m_main->LoadSetup();
    EXPECT_EQ(dServerDate, QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    EXPECT_EQ(dGLCloseDate, QDate(2024, 12, 31));

    // The company's journal rule: stored from the first start's settings file; a workstation whose file says
    // otherwise is told at each start, and the company's rule stands.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT JurnalDisc FROM Sys_Jurnal_Rule WHERE PTID='GEN'")).toInt(), 0);
    // Makes this workstation's setting differ from the stored rule, which is 0. LoadSetup still
    // returns true: the difference is told, not treated as a failure, and the stored rule is read
    // back unchanged below.
    bGenJurnalDisc = true;
    EXPECT_TRUE(m_main->LoadSetup());
    EXPECT_EQ(prompter.takeTexts(), QStringList{JournalRule::differsText(false)});
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT JurnalDisc FROM Sys_Jurnal_Rule WHERE PTID='GEN'")).toInt(), 0);
    // With both sides in agreement again the load must be silent, which shows that the message
    // depends on the difference and does not come with every load.
    bGenJurnalDisc = false;
    EXPECT_TRUE(m_main->LoadSetup());
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
}

// A read of the start whose failure would look like "nothing there" (no close date: a closed period open again;
// no link accounts; no identity for the prints) stops the start, whether the database failed the read or the
// session was cut: one message in the system's words naming the read, with a reference under which the log holds
// the database's text; the operator is not let in and no value of the failed load is taken. A start in which
// nothing fails goes on with every value read.
TEST_P(MainWindow, AFailedStartupReadRefusesTheStart)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    // The login's waits are replaced by a function that returns at once, as this test logs in many
    // times over. The previous waiter is kept and put back at the end.
    const LoginThrottle::Waiter waiter = LoginThrottle::setWaiter([](int) {});
    exec(QStringLiteral("INSERT INTO SetNoACC (SETPERK, GLNOACC) VALUES ('HUTANG', '2100')"));
    exec(QStringLiteral("INSERT INTO Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) VALUES "
                        "('GEN','K','ORV','2024-12-31','2024-11-30'), ('GEN','K','PVN','2024-10-31',NULL)"));

    // One row for each read whose failure has to stop the start. The identity is read before the
    // login try is recorded and the other four after it, and this decides what may be compared at
    // the end of a round.
    struct Case {
        const char* read;
        const char* statementHas;  // picks the read out of the start's statements
        const char* told;
        bool loginRecorded;        // the try was recorded before the read
    } const cases[] = {
        {"location identity", "inner join setPT", "Membaca identitas lokasi gagal: ", false},
        {"link accounts", "from SetNoACC", "Membaca pengaturan awal program gagal: ", true},
        {"stock close date", "Program='ORV'", "Membaca pengaturan awal program gagal: ", true},
        {"ledger close date", "Program='PVN'", "Membaca pengaturan awal program gagal: ", true},
        {"company's journal rule", "Sys_Jurnal_Rule", "Membaca pengaturan awal program gagal: ", true},
    };
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.read) + (fault == Fault::Error ? " failed" : " cut"));
            bool reached = false;
            // The n-th statement after OK, n counted up until the one that fails is the read of the case.
            for (int n = 1; n <= 12 && !reached; ++n) {
                // A refused start in the round before may have closed the connection, and so may
                // the cut session.
                if (!cnn().isOpen()) {
                    ASSERT_TRUE(cnn().open(database().settings()));
                }
                m_main = std::make_unique<frmMain>();
                // Marker values that no row of this test holds. If one of them has changed after
                // the refusal, the failed load took over part of what it had read.
                aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HUTANG"))] = QStringLiteral("before");
                dCloseDate = dLastCloseDate = dGLCloseDate = QDate(2000, 1, 31);
                sPTKet = QStringLiteral("before");
                // Both tables are copied before the login, so that a login time or a recorded try
                // written in spite of the refusal shows up as a difference.
                const QStringList operatorsBefore = tableContents({QStringLiteral("setopr")});
                const QStringList triesBefore = tableContents({QStringLiteral("Sys_Login_Log")});
                const quint64 failuresBefore = db::Connection::failureCount();
                onNextModal([&](QWidget* w) {
                    WindowDriver d(w);
                    d.type(QStringLiteral("txtEntri0"), QStringLiteral("ADMIN"));
                    d.key(Qt::Key_Return);
                    typeAnyText(d, QStringLiteral("txtEntri1"), QStringLiteral("SECRET"));
                    // Armed after the typing and directly before the button, so the count starts
                    // with the statements that the button sets off and not with those the entry
                    // fields may run.
                    cnn().failStatement(n, fault);
                    d.click(QStringLiteral("cmdSave"));
                    // A login still on the screen did not accept the operator. The failure is
                    // switched off and the login cancelled, as Load would otherwise keep waiting
                    // for an answer.
                    if (w->isVisible()) {
                        cnn().failStatement(0);
                        d.click(QStringLiteral("cmdCancel"));
                    }
                });
                const bool started = m_main->Load();
                cnn().failStatement(0);
                const QStringList said = prompter.takeTexts();
                prompter.clear();
                // Nothing failed, so n has gone past the last statement of the start without
                // meeting the read. Higher values would do no better, and the case is reported and
                // left.
                if (db::Connection::failureCount() == failuresBefore) {
                    ADD_FAILURE() << "the start ran through without reaching the read";
                    break;
                }
                const QString failedStatement = db::Connection::recentFailures().last().statement;
                // The statement is recognised by its text and not by a fixed number, so the test
                // holds when the statements before it change. For "ledger close date", for
                // example, n passes over every failure until one has Program='PVN' in it.
                if (!failedStatement.contains(QString::fromLatin1(c.statementHas), Qt::CaseInsensitive))
                    continue;  // another statement of the start; its own tests cover it
                reached = true;
                EXPECT_FALSE(started);
                ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
                EXPECT_TRUE(isWordedFailure(said[0])) << said[0].toStdString();
                const QString logged = loggedUnder(said[0]);
                EXPECT_TRUE(logged.contains(QString::fromLatin1(c.statementHas), Qt::CaseInsensitive)) << logged.toStdString();
                if (fault == Fault::Error) {
                    EXPECT_TRUE(said[0].startsWith(QString::fromLatin1(c.told))) << said[0].toStdString();
                    EXPECT_TRUE(logged.contains(QStringLiteral("injected_failure"))) << logged.toStdString();
                }
                // Nothing of the failed load was taken, and the operator's row holds no login or logout.
                EXPECT_EQ(LinkAccounts::account(QStringLiteral("HUTANG")), QStringLiteral("before"));
                EXPECT_EQ(dCloseDate, QDate(2000, 1, 31));
                EXPECT_EQ(dLastCloseDate, QDate(2000, 1, 31));
                EXPECT_EQ(dGLCloseDate, QDate(2000, 1, 31));
                if (!cnn().isOpen()) {
                    ASSERT_TRUE(cnn().open(database().settings()));
                }
                EXPECT_EQ(tableContents({QStringLiteral("setopr")}), operatorsBefore);
                // Only for the identity. With the other reads the try has already been recorded by
                // the time they fail, so the login log rightly differs from the copy.
                if (!c.loginRecorded) {
                    EXPECT_EQ(sPTKet, QStringLiteral("before"));
                    EXPECT_EQ(tableContents({QStringLiteral("Sys_Login_Log")}), triesBefore);
                }
            }
            EXPECT_TRUE(reached);
        }
    }

    // Nothing failing, the start goes on with what it read.
    if (!cnn().isOpen()) {
        ASSERT_TRUE(cnn().open(database().settings()));
    }
    // Same rows as before but no failure prepared: this shows that the refusals above came from
    // the failed reads and not from the data.
    ASSERT_TRUE(start());
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("HUTANG")), QStringLiteral("2100"));
    EXPECT_EQ(dCloseDate, QDate(2024, 12, 31));
    EXPECT_EQ(dGLCloseDate, QDate(2024, 10, 31));
    EXPECT_EQ(panel(5), QStringLiteral("Close Date : 31/12/2024"));
    LoginThrottle::setWaiter(waiter);
    failure::setLogFile(QString());
}

TEST_P(MainWindow, MenuTreeHoldsEveryRightOfTheDesign)
{
    int withRight = 0, withTwo = 0;
    // Each comparison adds 1 when true. The totals below fix how many items ask a right and how
    // many ask it of two modules, so an item that loses its right by mistake is noticed, and an
    // intended change to the tree has to bring its numbers along.
    for (const MenuItemDef& d : MenuTree::items()) {
        withRight += d.sets != MenuItemDef::RightSets::None;
        withTwo += !d.module2.isEmpty();
    }
    EXPECT_EQ(withRight, 80);
    EXPECT_EQ(withTwo, 2);
    // Asserted first because the next line follows the pointer. In a Qt menu text "&&" shows one
    // ampersand, while a single one marks the access key.
    ASSERT_TRUE(MenuTree::find(QStringLiteral("mnuRepAdj")));
    EXPECT_EQ(MenuTree::find(QStringLiteral("mnuRepAdj"))->caption, QStringLiteral("Laporan Adjustment &&& Mutasi Stock"));
}

TEST_P(MainWindow, LimitedGroupSeesItsItemsAndUnbuiltWindowsStayDisabled)
{
    // In these strings the fourth place is the view right and the fifth the print right, as the
    // cases below use them: "000100" opens the Kategori item, while "000010" opens those that ask
    // for printing.
    addGroup(QStringLiteral("LIMITED"), {{"INV_KATEGORI", "000100"}, {"INV_AR", "000010"}, {"INV_AP", "000010"}, {"INV_CLOSE", "000010"}});
    addOperator(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("SARI"), QStringLiteral("LIMITED"), QStringLiteral("pw"));
    // With these windows registered, the rights alone decide about their items. Items of other
    // windows stay disabled whatever the group holds.
    for (const char* w : {"frmKategori", "frmMerek", "frmRepUmurPtg", "frmRepPanjar", "frmPostTransaksi", "frmRepAdj"})
        registerOpener(QString::fromLatin1(w), nullptr);
    // The password was given as "pw" and is typed here as "PW"; the start must accept it.
    ASSERT_TRUE(start({QStringLiteral("SARI"), QStringLiteral("PW")}));
    EXPECT_EQ(panel(6), QStringLiteral("Group : LIMITED"));

    // Visible and enabled are checked apart, because an item can be closed in two ways: some are
    // hidden without their right, others stay in view and are only disabled.
    struct Case {
        const char* key;
        bool visible, enabled;
    } const cases[] = {
        {"mnuKelompok", true, true},        // view right and a registered window
        {"mnuMerek", true, false},          // registered, no right
        {"mnuTipe", true, false},           // neither
        {"mnuUmurPiutang", true, false},    // print right on INV_AR, but the item asks the delete right
        {"mnuRepPanjar", true, true},       // print right on INV_AP or INV_AR
        {"mnuRepESPT", true, false},        // post right on neither
        {"mnuPost", true, true},            // hidden at design, shown by the print right on INV_CLOSE
        {"mnuQuery", false, false},         // needs the post right on INV_CLOSE
        {"mnuEmail", false, false},
        {"mnuIdentitas", false, false},     // a right of its own, not granted to this group
        {"mnuCheckJurnal", false, false},
        {"mnuAnnouncement", false, false},
        {"mnuAuditTrail", true, false},
        {"mnuRepAdj", true, true},          // no right asked; its window is registered
        {"mnuRepNotaTerbit", true, false},  // no right asked; its window is not built
        {"mnuLogout", true, true},
        {"mnuChangePass", true, true},
        {"mnuProfil", true, true},
        {"mnuExit", true, true},
        {"mnuMWindow", true, true},
        {"mnuCascade", true, true},
        {"mnuPemeliharaan", false, false},  // a hidden menu
        {"mnuUpdateServer", false, false},
        {"mnuReIndex", true, false},        // an empty procedure, available by the delete right on INV_CLOSE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QAction* a = item(c.key);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->isVisible(), c.visible);
        EXPECT_EQ(a->isEnabled(), c.enabled);
    }
    EXPECT_EQ(item("mnuKelompok")->text(), QStringLiteral("&Kategori Produk"));
    EXPECT_EQ(item("mnuLogout")->text(), QStringLiteral("Log&out"));
}

TEST_P(MainWindow, AMenuRightThatCannotBeReadClosesItsItemAndIsToldOnce)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    // The first item whose right is read, its window there: the administrators' group may use it.
    const MenuItemDef* first = nullptr;
    // The first item that asks a right causes the first statement of SetMenuAccess, and that is
    // the one failStatement(1) strikes further down.
    for (const MenuItemDef& def : MenuTree::items())
        if (def.sets != MenuItemDef::RightSets::None) {
            first = &def;
            break;
        }
    ASSERT_TRUE(first);
    // Without a registered window the item would be disabled for that reason, and the effect of
    // the unread right could not be seen.
    if (!first->window.isEmpty() && !OpenerRegistry::instance().has(first->window))
        registerOpener(first->window, nullptr);
    ASSERT_TRUE(start());
    QAction* a = m_main->menuItem(first->key);
    ASSERT_TRUE(a);
    // Asks the action anew at each call, since SetMenuAccess changes the same QAction during the
    // loop.
    const auto usable = [a] { return a->isVisible() && a->isEnabled(); };
    ASSERT_TRUE(usable());
    ASSERT_TRUE(prompter.takeTexts().isEmpty());
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        cnn().failStatement(1, fault);
        m_main->SetMenuAccess();
        cnn().failStatement(0);
        const QStringList said = prompter.takeTexts();
        // One message for the whole pass over the menu, however many items it goes through after
        // the failure.
        ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
        EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
        EXPECT_FALSE(testsupport::loggedUnder(said[0]).isEmpty());
        EXPECT_FALSE(usable()) << "an item opened on a right nobody read";
        EXPECT_EQ(nErrNo, 0) << "a told failure left pending";
        // Read again, the right opens the item again.
        m_main->SetMenuAccess();
        EXPECT_TRUE(prompter.takeTexts().isEmpty());
        EXPECT_TRUE(usable());
    }
    failure::setLogFile(QString());
}

TEST_P(MainWindow, ItemsComeAliveWhenTheirWindowIsRegistered)
{
    ASSERT_TRUE(start());
    // The administrator holds every right, yet nothing of a later library is built here.
    for (const char* key : {"mnuKelompok", "mnuProduk", "mnuPenjualan", "mnuTutupPeriode", "mnuBukaPeriode",
                            "mnuRecalFIFO", "mnuRepService", "mnuExportFaktur"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(item(key)->isVisible());
        EXPECT_FALSE(item(key)->isEnabled());
    }
    // ReIndex is an empty procedure: its right makes it available, and a click does nothing.
    EXPECT_TRUE(item("mnuReIndex")->isEnabled());
    {
        NoModalExpected guard;
        // The item is enabled although it has no window and no registered procedure; a click must
        // neither ask, nor tell, nor open anything.
        item("mnuReIndex")->trigger();
        EXPECT_FALSE(guard.seen());
        EXPECT_TRUE(prompter.empty());
        EXPECT_TRUE(m_main->findChild<QMdiArea*>()->subWindowList().isEmpty());
    }
    EXPECT_FALSE(item("mnuHargaJual")->isVisible());
    QList<QVariantMap> calls;
    registerOpener(QStringLiteral("frmKategori"), &calls);
    // No SetMenuAccess in between: registering a window reaches the menus of a running main window
    // by itself. Removing it at the end of this test disables the item in the same way.
    EXPECT_TRUE(item("mnuKelompok")->isEnabled());
    item("mnuKelompok")->trigger();
    EXPECT_EQ(calls.size(), 1);
    // A procedure is registered by its item's name.
    int closes = 0;
    // Noted for TearDown before it is registered, because the handler refers to a counter that is
    // local to this test.
    m_menuKeys << QStringLiteral("mnuTutupPeriode");
    MenuRegistry::instance().add(QStringLiteral("mnuTutupPeriode"), [&closes] { ++closes; });
    EXPECT_TRUE(item("mnuTutupPeriode")->isEnabled());
    item("mnuTutupPeriode")->trigger();
    EXPECT_EQ(closes, 1);
    OpenerRegistry::instance().remove(QStringLiteral("frmKategori"));
    EXPECT_FALSE(item("mnuKelompok")->isEnabled());
}

TEST_P(MainWindow, ModesAndLinkAccountGates)
{
    ASSERT_TRUE(start());
    QList<QVariantMap> adjust, beli, returBeli, ap;
    registerOpener(QStringLiteral("frmAdjust"), &adjust);
    registerOpener(QStringLiteral("frmBeli"), &beli);
    registerOpener(QStringLiteral("frmReturBeli"), &returBeli);
    registerOpener(QStringLiteral("frmAP"), &ap);

    // Three items share the window frmAdjust and differ only in the `mode` they pass: R for
    // mnuPakaiProduksi, G for mnuHasilProduksi and, at the end of the test, A for mnuAdjust.
    item("mnuPakaiProduksi")->trigger();
    item("mnuHasilProduksi")->trigger();
    ASSERT_EQ(adjust.size(), 2);
    EXPECT_EQ(adjust[0].value(QStringLiteral("mode")).toString(), QStringLiteral("R"));
    EXPECT_EQ(adjust[1].value(QStringLiteral("mode")).toString(), QStringLiteral("G"));

    struct Gate {
        const char* key;
        QList<QVariantMap>* calls;
        const char* message;
    } const gates[] = {
        {"mnuAdjust", &adjust, "Kode Perkiraan Link Adjustment dengan GL Belum diset ...!!!"},
        {"mnuPembelian", &beli, "Kode Perkiraan Pembelian Untuk Link dengan GL Belum diset semuanya...!!!"},
        {"mnuReturBeli", &returBeli, "Kode Perkiraan Retur Pembelian Untuk Link dengan GL Belum diset...!!!"},
        {"mnuNotaHutang", &ap, "Biaya Lain-lain belum disetting...!!!"},
    };
    // Every account but the last one a gate needs: refused.
    const auto set = [](const char* key, const char* acc) { aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QString::fromLatin1(acc); };
    set("PERSEDIAAN", "1300");
    set("PEMBELIAN", "5100");
    set("DISCBELI", "5200");
    set("HUTANG", "2100");
    // Each refusal must tell its own text and open nothing. The size is taken before the click
    // because the list for frmAdjust already holds the two calls from above.
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.key);
        const qsizetype before = g.calls->size();
        item(g.key)->trigger();
        EXPECT_EQ(g.calls->size(), before);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QString::fromUtf8(g.message)});
    }
    set("ADJUST", "1310");
    set("PPNMASUKAN", "1400");
    set("RETURBELI", "5300");
    set("BIAYALAIN", "6100");
    // The four accounts just set complete what the gates ask for, so each click now opens its
    // window exactly once. Where an account was missing before, only that account has changed.
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.key);
        const qsizetype before = g.calls->size();
        item(g.key)->trigger();
        EXPECT_EQ(g.calls->size(), before + 1);
    }
    EXPECT_EQ(adjust.last().value(QStringLiteral("mode")).toString(), QStringLiteral("A"));
}

TEST_P(MainWindow, WindowMenuListsAndArrangesTheOpenWindows)
{
    ASSERT_TRUE(start());
    m_main->resize(900, 700);
    // Locals of the test, so both are destroyed before TearDown takes the main window away.
    TestChild a(QStringLiteral("Kategori")), b(QStringLiteral("Merek"));
    a.ShowMe();
    b.ShowMe();
    QMenu* windowMenu = m_main->findChild<QMenu*>(QStringLiteral("mnuMWindow"));
    ASSERT_TRUE(windowMenu);
    // The list of windows is made when the menu is about to open. The test never opens the menu on
    // the screen, so it sends the signal itself; without it the list would not be there.
    emit windowMenu->aboutToShow();
    QStringList listed;
    // The name sets the window entries apart from the fixed items of the same menu.
    for (QAction* act : windowMenu->actions())
        if (act->objectName().startsWith(QLatin1String("mnuWindowList")))
            listed << act->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 Kategori"), QStringLiteral("&2 Merek")}));
    // Merek was shown last, so Kategori becoming the active window is the work of this entry.
    m_main->findChild<QAction*>(QStringLiteral("mnuWindowList1"))->trigger();
    EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), a.subWindow());

    item("mnuVertically")->trigger();
    EXPECT_EQ(a.subWindow()->y(), b.subWindow()->y());
    // In whole numbers `< x + 1` means `<= x`: the right edge of the first window may touch the
    // second but not overlap it. With the first at 0 and 450 wide, the second has to begin at 450
    // or later. The horizontal case below asks the same of top and bottom.
    EXPECT_LT(a.subWindow()->x() + a.subWindow()->width(), b.subWindow()->x() + 1);
    item("mnuHorizontally")->trigger();
    EXPECT_EQ(a.subWindow()->x(), b.subWindow()->x());
    EXPECT_LT(a.subWindow()->y() + a.subWindow()->height(), b.subWindow()->y() + 1);
    item("mnuCascade")->trigger();
    EXPECT_NE(a.subWindow()->pos(), b.subWindow()->pos());
    EXPECT_EQ(item("mnuHorizontally")->text(), QStringLiteral("Tile &Horizontally"));
}

TEST_P(MainWindow, WindowMenuClosesTheActiveWindowOrAllAskingEachAsItsCloseBoxDoes)
{
    ASSERT_TRUE(start());
    TestChild a(QStringLiteral("Kategori")), b(QStringLiteral("Merek")), c(QStringLiteral("Gudang")), d(QStringLiteral("Satuan"));
    // The order matters: Satuan is shown just before Gudang, so it is the window used before it
    // and must become the active one when Gudang closes.
    a.ShowMe();
    b.ShowMe();
    d.ShowMe();
    c.ShowMe();
    m_main->activateWindow();
    // Key presses and shortcuts depend on the active window, so the test waits until the main
    // window really is active before it presses a key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main->window()));
    m_main->mdiArea()->setActiveSubWindow(c.subWindow());
    ASSERT_EQ(item("mnuCloseWindow")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));

    // Ctrl+F4 pressed closes the active window only: typed in a box of that window, and again with the
    // keyboard on the main window's own area.
    auto* box = new QLineEdit(&c);
    box->show();
    box->setFocus();
    WindowDriver::settle();
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_F4, Qt::ControlModifier);
    WindowDriver::settle();
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(a.isOpen() && b.isOpen() && d.isOpen());
    // The window used before it is the active one now.
    EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), d.subWindow());
    // Puts Kategori directly before Satuan in the order of use. Merek was shown after Kategori, so
    // the check below can tell the window used last from the one opened last.
    m_main->mdiArea()->setActiveSubWindow(a.subWindow());
    m_main->mdiArea()->setActiveSubWindow(d.subWindow());
    // Takes the keyboard out of any child's field, so the second key press starts from the main
    // window's own area.
    m_main->mdiArea()->setFocus();
    WindowDriver::settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    WindowDriver::settle();
    EXPECT_FALSE(d.isOpen());
    EXPECT_TRUE(a.isOpen() && b.isOpen());
    EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), a.subWindow()) << "the one used last before it";

    // A window that asks and is told No stays, and Close All stops at it; Yes closes the rest.
    b.askOnClose = true;
    m_main->mdiArea()->setActiveSubWindow(b.subWindow());
    prompter.answer(false);
    item("mnuCloseWindow")->trigger();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tutup Merek ?")});
    EXPECT_TRUE(b.isOpen());
    // A single answer is enough for Close All, although two windows close: Kategori does not ask.
    prompter.answer(true);
    item("mnuCloseAll")->trigger();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tutup Merek ?")});
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(b.isOpen());
    // With nothing open, both do nothing.
    item("mnuCloseWindow")->trigger();
    item("mnuCloseAll")->trigger();
}

TEST_P(MainWindow, LogoutClosesEveryWindowAndLogsInAgain)
{
    addCompany(QStringLiteral("ZZZ"), QStringLiteral("PT Zeta"));
    // The new operator belongs to another company and location, with a close date of its own and a
    // group without the right to Merek. Caption, panels and menu must therefore all change with
    // the login, and none of the old values can pass for a new one.
    addLocation(QStringLiteral("ZZZ"), QStringLiteral("A"), QStringLiteral("Alpha"));
    addGroup(QStringLiteral("LIMITED"), {{"INV_KATEGORI", "000100"}});
    addOperator(QStringLiteral("ZZZ"), QStringLiteral("A"), QStringLiteral("BUDI"), QStringLiteral("LIMITED"), QStringLiteral("pw"));
    exec(QStringLiteral("INSERT INTO Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) VALUES "
                        "('ZZZ','A','ORV','2025-01-31','2024-12-31')"));
    registerOpener(QStringLiteral("frmMerek"), nullptr);
    ASSERT_TRUE(start());
    // The starting point for the check after the change: the window is registered and stays so,
    // hence the item can only be disabled later by the new group's rights.
    EXPECT_TRUE(item("mnuMerek")->isEnabled());

    TestChild plain(QStringLiteral("Kategori")), asking(QStringLiteral("Merek"));
    asking.askOnClose = true;
    plain.ShowMe();
    asking.ShowMe();

    // A window that will not close stops the change of operator: no login is shown.
    prompter.answer(false);
    {
        NoModalExpected guard;
        // Called directly instead of through the menu item, because the result is wanted: false
        // means the change of operator did not take place.
        EXPECT_FALSE(m_main->mnuLogout_Click());
        EXPECT_FALSE(guard.seen());
    }
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tutup Merek ?")});
    EXPECT_TRUE(asking.isOpen());
    EXPECT_EQ(sys().userid, QStringLiteral("ADMIN"));

    // The answer to the close question has to be ready before the login is, since the windows are
    // closed first and the login follows only when all of them have gone.
    prompter.answer(true);
    onNextModal([](QWidget* w) {
        fillLogin(w, {QStringLiteral("BUDI"), QStringLiteral("pw"), QStringLiteral("PT Zeta"), QStringLiteral("Alpha")});
    });
    item("mnuLogout")->trigger();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tutup Merek ?")});
    EXPECT_FALSE(plain.isOpen());
    EXPECT_FALSE(asking.isOpen());
    // From here on everything must be BUDI's: the caption and the close date come from the ZZZ
    // rows, and Merek is disabled because LIMITED holds only INV_KATEGORI.
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("Inventory, PT Zeta"));
    EXPECT_EQ(panel(4), QStringLiteral("Operator : BUDI"));
    EXPECT_EQ(panel(5), QStringLiteral("Close Date : 31/01/2025"));
    EXPECT_EQ(panel(6), QStringLiteral("Group : LIMITED"));
    EXPECT_FALSE(item("mnuMerek")->isEnabled());
    EXPECT_FALSE(m_main->isEnded());
    // The change of operator writes no logout record.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT logout FROM setopr WHERE OPR='ADMIN'")).isNull());
}

TEST_P(MainWindow, CancelledLogoutEndsTheProgramWithoutLogoutRecord)
{
    ASSERT_TRUE(start());
    // Connected before the click, as the signal is sent while the menu item is still being
    // handled.
    QSignalSpy ended(m_main.get(), &frmMain::programEnded);
    onNextModal([](QWidget* w) { WindowDriver(w).click(QStringLiteral("cmdCancel")); });
    item("mnuLogout")->trigger();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(m_main->isEnded());
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_FALSE(cnn().isOpen());
    // The end of the program closed the connection, so it is opened again to read the operator's
    // row. Its logout column must still be empty, unlike after the exit by menu or close box.
    ASSERT_TRUE(cnn().open(database().settings()));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT logout FROM setopr WHERE OPR='ADMIN'")).isNull());
}

// A change of operator whose new set-up cannot be read ends the program as a cancelled one does, rather than go
// on with the previous login's close dates.
TEST_P(MainWindow, ANewLoginWhoseSetupCannotBeReadEndsTheProgram)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    exec(QStringLiteral("INSERT INTO Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) VALUES "
                        "('GEN','K','ORV','2024-12-31','2024-11-30')"));
    ASSERT_TRUE(start());
    QSignalSpy ended(m_main.get(), &frmMain::programEnded);
    onNextModal([this](QWidget* w) {
        fillLogin(w, {QStringLiteral("ADMIN"), QStringLiteral("SECRET")});
        // The login is done; what is read next is the set-up: the link accounts, then the close date.
        cnn().failStatement(2);
    });
    item("mnuLogout")->trigger();
    cnn().failStatement(0);
    // Proves that the failure struck the intended read. If the set-up gets another statement
    // before it, this line fails and the number above has to be adjusted.
    EXPECT_TRUE(db::Connection::recentFailures().last().statement.contains(QStringLiteral("Program='ORV'")));
    const QStringList said = prompter.takeTexts();
    ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Membaca pengaturan awal program gagal: "))) << said[0].toStdString();
    EXPECT_TRUE(isWordedFailure(said[0])) << said[0].toStdString();
    EXPECT_TRUE(loggedUnder(said[0]).contains(QStringLiteral("injected_failure")));
    EXPECT_EQ(ended.count(), 1);
    // The login itself succeeded, yet the program ends and the connection closes, just as after a
    // cancelled login.
    EXPECT_TRUE(m_main->isEnded());
    EXPECT_FALSE(cnn().isOpen());
    failure::setLogFile(QString());
}

TEST_P(MainWindow, ExitAsksAndWritesTheLogoutRecord)
{
    ASSERT_TRUE(start());
    TestChild child(QStringLiteral("Kategori"));
    child.ShowMe();
    // Kept as text before the exit, to be compared with the operator's row once the program has
    // ended.
    const QString loginTime = sLoginTime;
    QSignalSpy ended(m_main.get(), &frmMain::programEnded);

    // Told No, the exit must have no effect at all: the window and its child stay open and
    // programEnded is not sent.
    prompter.answer(false);
    item("mnuExit")->trigger();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Keluar Dari Aplikasi Inventory Ini ?")});
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_TRUE(child.isOpen());
    EXPECT_EQ(ended.count(), 0);

    // The close box asks the same question.
    prompter.answer(true);
    // Takes the other way out, through the window's close event, and must give one question and
    // one signal, not one set for the close and another for the end of the program.
    m_main->close();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Keluar Dari Aplikasi Inventory Ini ?")});
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(child.isOpen());
    EXPECT_FALSE(cnn().isOpen());
    ASSERT_TRUE(cnn().open(database().settings()));
    auto rs = cnn().query(QStringLiteral("SELECT login, logout FROM setopr WHERE PTID='GEN' AND LOID='K' AND OPR='ADMIN'"));
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    // The text carries day, month, year and time down to the second, so it is parsed with the same
    // pattern before the comparison. Equality shows that writing the logout left the login time in
    // place.
    EXPECT_EQ(rs->value(QStringLiteral("login")).toDateTime(), QDateTime::fromString(loginTime, QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    EXPECT_FALSE(rs->isNull(QStringLiteral("logout")));
}

// Tests written with TEST_P run only once they are instantiated with parameters. The parameter
// here is the database backend, which GetParam() gives to the tests that depend on it.
ERP_DB_TEST_SUITE(MainWindow);
