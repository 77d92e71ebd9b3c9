// What the set-up takes and where and how it writes: a value holding a line break or another control character,
// or an id of characters an id cannot have, is refused before anything is made; a set-up that fails leaves no
// new settings file; the settings file and the SQLite database are readable by their owner only; without
// --folder the settings file is the user's own unless the program folder keeps one.
#include "core/SetupCommand.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QQueue>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QStringPrinters.h"

namespace {

struct SafetyRun {
    int code = -1;
    QString out, err;
};

SafetyRun runSafely(const QStringList& args, const QStringList& answers = {}, bool interactive = false)
{
    SafetyRun r;
    auto queue = std::make_shared<QQueue<QString>>();
    for (const QString& a : answers)
        queue->enqueue(a);
    SetupConsole io;
    io.interactive = interactive;
    io.readLine = [queue](bool) { return queue->isEmpty() ? QStringLiteral("Rahasia 1") : queue->dequeue(); };
    io.out = [&r](const QString& t) { r.out += t + QLatin1Char('\n'); };
    io.err = [&r](const QString& t) { r.err += t + QLatin1Char('\n'); };
    r.code = runSetup(args, io);
    EXPECT_TRUE(queue->isEmpty()) << "answers left: " << queue->join(QStringLiteral(" | ")).toStdString();
    return r;
}

QFileDevice::Permissions othersAndGroup()
{
    return QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
           | QFileDevice::WriteOther | QFileDevice::ExeOther;
}

class SetupSafety : public testing::Test {
protected:
    QString db() const { return m_dir.filePath(QStringLiteral("data/inventory.db")); }
    QString ini() const { return m_dir.filePath(QStringLiteral("Setting.Ini")); }
    QStringList args(const QStringList& more = {}) const
    {
        return QStringList{QStringLiteral("--folder"), m_dir.path(), QStringLiteral("--database"), db()} + more;
    }
    QByteArray iniText() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString write(const QString& name, const QByteArray& text)
    {
        QFile f(m_dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }

    QTemporaryDir m_dir;
};

}  // namespace

// A line break in a value once wrote a [SECURITY] section of the typist's choosing into the settings file; now
// every such value, and an id of other characters than an id may have, is refused and nothing is made.
TEST_F(SetupSafety, AValueWithALineBreakOrABadIdIsRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char* name;
        QStringList options;
        QByteArray identityFile;
        const char* says;
    } cases[] = {
        {"a section forged through the company id", {"--company", "GE\n[SECURITY]\nPOSTINGKEY=FORGED"}, {}, "control character"},
        {"a carriage return in the location id", {"--location", "K\r"}, {}, "control character"},
        {"a tab in the operator id", {"--admin", "AD\tMIN"}, {}, "control character"},
        {"a blank in the company id", {"--company", "G N"}, {}, "may hold only letters, digits"},
        {"a company id too wide", {"--company", "ABCD"}, {}, "1 to 3 of them"},
        {"an operator id too wide", {"--admin", QString(21, QLatin1Char('A'))}, {}, "1 to 20 of them"},
        {"a line break in the e-mail", {"--email", "a@b.c\nEMAIL_GEN=x"}, {}, "control character"},
        {"a line break in the company's name", {"--company-name", "PT Maju\n[SYSTEM]"}, {}, "control character"},
        {"an escape in the signer", {"--signer", QStringLiteral("Budi\x1b[2J")}, {}, "control character"},
        {"a line break in the database", {"--database", "x.db\n[SECURITY]"}, {}, "control character"},
        {"a tab in the identity file", {}, "SIGNER=Budi\tSantoso\n", "SIGNER holds a line break or another control character"},
        {"an empty company name in the identity file", {}, "COMPANYNAME=\n", "COMPANYNAME cannot be empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList more = c.options;
        if (!c.identityFile.isEmpty())
            more << QStringLiteral("--identity") << write(QStringLiteral("identity.txt"), c.identityFile);
        const SafetyRun r = runSafely(args(more));
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("nothing was set up"), Qt::CaseInsensitive)) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ini()));
        EXPECT_FALSE(QFileInfo::exists(db()));
    }
}

// On a terminal an answer holding a control character is asked again; a password holding one is refused (the
// login could never take it) and the settings file this run wrote is taken away again.
TEST_F(SetupSafety, ATerminalAnswerWithAControlCharacterIsAskedAgain)
{
    {
        const SafetyRun r = runSafely(args(), {QStringLiteral("Rahasia\t1")}, true);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String("The password holds a line break or another control character"))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ini()));
        EXPECT_FALSE(QFileInfo::exists(db()));
    }
    const QStringList answers{QStringLiteral("Rahasia 1"), QStringLiteral("Rahasia 1"),
                              QStringLiteral("ID\x1bR"), QStringLiteral("IDR"),  // the currency code
                              QStringLiteral("Ru\x7fpiah"), QString(),           // its name: Enter takes Rupiah
                              QStringLiteral("PT Maju\x0bJaya"), QStringLiteral("PT Maju Jaya"), QString(),
                              QString(), QString(), QString(), QString(), QString(),
                              QStringLiteral("Budi\x1b"), QStringLiteral("Budi"),  // the signer
                              QString(), QString(), QString(), QString(), QString()};
    const SafetyRun r = runSafely(args(), answers, true);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("The currency code holds a line break or another control character. Home currency code [IDR]: ")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("The currency name holds a line break")));
    EXPECT_TRUE(r.err.contains(QLatin1String("COMPANYNAME holds a line break or another control character. Company name: ")));
    EXPECT_TRUE(r.err.contains(QLatin1String("SIGNER holds a line break or another control character. Signer of tax invoices: ")));
    EXPECT_TRUE(r.out.contains(QLatin1String("home currency IDR (Rupiah)"))) << r.out.toStdString();
}

// The end of the input at any question (Ctrl-D on a terminal) ends the set-up at once, says that nothing was set
// up, and leaves neither the settings file nor the database it began; the question is never asked again.
TEST_F(SetupSafety, TheEndOfTheInputAtAnyQuestionLeavesNothing)
{
    // The answers before the input ends, on a terminal: the password twice, the currency's code and name, then
    // the company's identity from its name on.
    const QStringList all{QStringLiteral("Rahasia 1"), QStringLiteral("Rahasia 1"), QStringLiteral("IDR"), QString(),
                          QStringLiteral("PT Maju Jaya")};
    for (int given = 0; given <= all.size(); ++given) {
        SCOPED_TRACE(given);
        int reads = 0;
        QString err;
        SetupConsole io;
        io.interactive = true;
        io.readLine = [&](bool) { return reads < given ? all[reads++] : (++reads, QString()); };
        io.ended = [&] { return reads > given; };
        io.out = [](const QString&) {};
        io.err = [&](const QString& t) { err += t + QLatin1Char('\n'); };
        EXPECT_EQ(runSetup(args(), io), 1);
        EXPECT_EQ(reads, given + 1);
        EXPECT_TRUE(err.endsWith(QLatin1String("The input ended before every question was answered; nothing was set up.\n")))
            << err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ini()));
        EXPECT_FALSE(QFileInfo::exists(db()));
    }
}

// A set-up that fails after writing a new settings file takes it away again (the database file too), so that
// the next run starts afresh; a settings file that was there before stays.
TEST_F(SetupSafety, AFailedSetupLeavesNoNewSettingsFile)
{
    const struct {
        const char* name;
        QStringList answers;
        bool interactive;
        const char* says;
    } cases[] = {
        {"the passwords differ", {QStringLiteral("Rahasia 1"), QStringLiteral("Rahasia 2")}, true, "The two passwords differ"},
        {"no password", {QString()}, false, "Set-up failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SafetyRun r = runSafely(args(), c.answers, c.interactive);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QLatin1String("Wrote "))) << "told of a settings file taken away again: " << r.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ini()));
        EXPECT_FALSE(QFileInfo::exists(db()));
    }
    write(QStringLiteral("Setting.Ini"), "[SYSTEM]\nDATABASE=" + db().toUtf8() + "\nCOMPANY=GEN\n");
    EXPECT_EQ(runSafely(args(), {QString()}).code, 1);
    EXPECT_TRUE(QFileInfo::exists(ini()));
}

// The settings file holds the posting key (and may hold the database password), the database every company's
// data and the operators' hashes: both are readable by their owner only, a settings file of wider mode is
// tightened when the set-up writes into it, and the set-up says so.
TEST_F(SetupSafety, TheSettingsFileAndTheDatabaseAreTheOwnersOnly)
{
    ASSERT_EQ(runSafely(args()).code, 0);
    EXPECT_EQ(QFileInfo(ini()).permissions() & othersAndGroup(), QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(db()).permissions() & othersAndGroup(), QFileDevice::Permissions());
    EXPECT_EQ(iniText().count("POSTINGKEY="), 1);

    // A hand-written file for another database, readable by everyone, gets the posting key and loses the others'
    // reading.
    QTemporaryDir other;
    const QString file = other.filePath(QStringLiteral("Setting.Ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SYSTEM]\nSERVER=\nDATABASE=" + other.filePath(QStringLiteral("x.db")).toUtf8() + "\n");
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    const SafetyRun r = runSafely({QStringLiteral("--folder"), other.path()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(SettingsFile(file).value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString()).isEmpty());
    EXPECT_EQ(QFileInfo(file).permissions() & othersAndGroup(), QFileDevice::Permissions());
    EXPECT_TRUE(r.out.contains(QLatin1String("could be read by every local account: it is now readable by its owner only")))
        << r.out.toStdString();
}

// Without --folder the set-up writes the user's own settings file, which the program then reads; a settings
// file in the program folder (an installation that keeps it there) is read first.
TEST_F(SetupSafety, WithoutAFolderTheSettingsAreTheUsersOwn)
{
    // The user's settings folder is a temporary one for this test.
    QTemporaryDir config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QStandardPaths::setTestModeEnabled(false);
    const auto restore = qScopeGuard([&] {
        QStandardPaths::setTestModeEnabled(true);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    const QString userFile = config.filePath(QStringLiteral("inventory/Setting.Ini"));
    ASSERT_EQ(QDir::cleanPath(clsSystem::userSettingsFolder() + QStringLiteral("/Setting.Ini")), userFile);
    ASSERT_FALSE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Setting.Ini")));

    const SafetyRun r = runSafely({QStringLiteral("--database"), db()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(userFile));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Wrote %1,").arg(userFile))) << r.out.toStdString();

    clsSystem sys;
    sys.setProgramFolder(m_dir.path());
    EXPECT_EQ(sys.settingsFile(), userFile);
    // The program folder's own file, where there is one, is read first.
    write(QStringLiteral("Setting.Ini"), "[SYSTEM]\nCOMPANY=OLD\n");
    EXPECT_EQ(sys.settingsFile(), ini());
    // A folder set explicitly (erp-setup --folder) is that folder's, whether a file is there or not.
    QTemporaryDir explicitFolder;
    sys.setSettingsFolder(explicitFolder.path());
    EXPECT_EQ(sys.settingsFile(), explicitFolder.filePath(QStringLiteral("Setting.Ini")));
}
