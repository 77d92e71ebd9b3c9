// The wording step between a database failure and the operator: the message boxes of the service object tell a
// failure in the system's words with a reference, and the log keeps the database's text and statement under that
// reference with the operator, company and location. The failures are the database's own, made by the
// connection's failure hook, on either backend.
#include "DbTest.h"
#include "WordedFailure.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementHook.h"
#include "platform/ui/EntryWindow.h"

#include "QStringPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using testsupport::DbTest;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString referenceOf(const QString& shown)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(rujukan log: (E[0-9A-F]{5})\\)$")).match(shown);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A modal window that runs `load` as its opening read.
class LoadingWindow : public ui::EntryWindow {
public:
    std::function<void()> load;
    bool showIt() { return showModal(false); }

protected:
    void onLoad() override { load(); }
};

}  // namespace

class FailureReport : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(logDir.isValid());
        failure::setLogFile(logDir.filePath(QStringLiteral("state/inventory.log")));
    }
    void TearDown() override
    {
        failure::setLogFile(QString());
        DbTest::TearDown();
    }
    QTemporaryDir logDir;
};
ERP_DB_TEST_SUITE(FailureReport);

TEST_P(FailureReport, ADatabaseFailureReachesTheOperatorWordedAndTheLogWithItsText)
{
    using Fault = db::Connection::Fault;
    const QString read = QStringLiteral("SELECT Currency_Id FROM Inv_Currency");
    const QString write = QStringLiteral("UPDATE Inv_Currency SET Currency_Desc = 'x' WHERE Currency_Id = 'NONE'");
    // How each path hands the failure to a message box.
    const auto isError = [&](const QString& sql) {
        sys().Execute(cnn(), sql);
        sys().IsError();
    };
    const auto rawAlert = [&](const QString& prefix) {
        return [&, prefix](const QString& sql) {
            cnn().execute(sql);
            sys().SayAlert(prefix + cnn().errorText());
        };
    };
    const struct Case {
        const char* name;
        Fault fault;
        QString sql;
        std::function<void(const QString&)> tell;
        QString doing;  // a Doing around the work, if any
        QString told;   // the words shown; with a reference after them when `referenced`
        bool referenced = true;
    } cases[] = {
        {"a failed read through IsError", Fault::Error, read, isError, QString(), failure::readFailedText(QString())},
        {"a failed write through IsError", Fault::Error, write, isError, QString(), failure::writeFailedText(QString())},
        {"a failed write inside named work", Fault::Error, write, isError, QStringLiteral("Simpan Kurs"),
         failure::writeFailedText(QStringLiteral("Simpan Kurs"))},
        {"the program's own words before the text", Fault::Error, write, rawAlert(QStringLiteral("Posting gagal: ")),
         QStringLiteral("Simpan Kurs"), failure::writeFailedText(QStringLiteral("Posting gagal"))},
        {"the connection's text alone", Fault::Deadlock, write, rawAlert(QString()), QStringLiteral("Simpan Kurs"),
         clash::text(QStringLiteral("Simpan Kurs")), false},
        {"a lost connection", Fault::ConnectionLost, write, isError, QString(), clash::lostConnectionText()},
        // (a read so lost: nothing was being saved)
        {"a lost connection while reading", Fault::ConnectionLost, read, isError, QString(), failure::lostConnectionReadText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = readAll(failure::logFile());
        cnn().failStatement(1, c.fault);
        {
            std::unique_ptr<failure::Doing> doing;
            if (!c.doing.isEmpty())
                doing = std::make_unique<failure::Doing>(c.doing);
            c.tell(c.sql);
        }
        const QStringList shown = prompter.takeTexts();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_FALSE(shown[0].contains(QLatin1String("injected_failure"))) << shown[0];
        EXPECT_FALSE(shown[0].contains(QLatin1String("Sp:"))) << shown[0];
        const QString logged = readAll(failure::logFile()).mid(before.size());
        if (!c.referenced) {
            EXPECT_EQ(shown[0], c.told);
            EXPECT_TRUE(logged.contains(cnn().errors().first().description)) << logged;
            continue;
        }
        const QString ref = referenceOf(shown[0]);
        ASSERT_FALSE(ref.isEmpty()) << shown[0];
        EXPECT_EQ(shown[0], c.told + failure::referenceText(ref));
        // One entry under that reference: who, where, the database's text and the statement.
        EXPECT_TRUE(logged.contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ") + ref
                                                       + QStringLiteral(" operator=") + sys().userid + QStringLiteral(" company=") + sPTID
                                                       + QStringLiteral(" location=") + sLOID + QLatin1Char('$'),
                                                       QRegularExpression::MultilineOption)))
            << logged;
        if (c.fault == Fault::Error) {
            EXPECT_TRUE(logged.contains(QLatin1String("injected_failure"))) << logged;
        }
        EXPECT_TRUE(logged.contains(QStringLiteral("statement: ") + c.sql)) << logged;
    }
}

// A window whose opening read fails is not opened; the log's entry under the reference told holds the text and
// the statement of that read, however the read was run: through the service object (which names it in sSQL) or
// through the connection itself after sSQL last named a read that answered.
TEST_P(FailureReport, AWindowWhoseOpeningReadFailsLogsThatRead)
{
    const QString answered = QStringLiteral("SELECT Currency_Id FROM Inv_Currency");
    const QString failing = QStringLiteral("SELECT Currency_Desc FROM Inv_Currency WHERE Currency_Id = 'USD'");
    const struct {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"through the service object", [&] { sys().OpenRst(cnn(), failing); }},
        {"through the connection", [&] {
             db::Recordset rs;
             cnn().fill(failing, rs);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingWindow w;
        w.setWindowTitle(QStringLiteral("Kurs"));
        w.load = [&] {
            sys().OpenRst(cnn(), answered);
            cnn().failStatement(1);
            c.read();
            nErrNo = 0;  // the read's failure left unsaid, as a load that takes it for "nothing there"
        };
        EXPECT_FALSE(w.showIt());
        const QStringList shown = prompter.takeTexts();
        ASSERT_EQ(shown.size(), 1);
        const QString ref = referenceOf(shown[0]);
        EXPECT_EQ(shown[0], failure::windowNotOpenedText(QStringLiteral("Kurs")) + failure::referenceText(ref));
        const QString entry = testsupport::loggedUnder(shown[0]);
        EXPECT_TRUE(entry.contains(QLatin1String("injected_failure"))) << entry;
        EXPECT_TRUE(entry.contains(QStringLiteral("statement: ") + failing + QLatin1Char('\n'))) << entry;
        EXPECT_FALSE(entry.contains(QStringLiteral("statement: ") + answered + QLatin1Char('\n'))) << entry;
    }
}

TEST_P(FailureReport, MessagesOfTheProgramsOwnStayAsTheyAre)
{
    // A failure met earlier stays among the recent ones: a message that does not hold its text is not touched.
    cnn().failStatement(1);
    cnn().execute(QStringLiteral("SELECT 1"));
    for (const QString& own : {QStringLiteral("Kurs USD already exists...!!!"), QStringLiteral("Gudang harus diisi...!!!"),
                               QStringLiteral("Sp adalah singkatan"), QString()}) {
        sys().SayAlert(own);
        EXPECT_EQ(prompter.takeTexts(), QStringList{own});
        EXPECT_FALSE(failure::holdsDatabaseText(own)) << own;
    }
    // A question that would carry the database's text is worded as well.
    prompter.answer(false);
    EXPECT_FALSE(sys().AskDialog(QStringLiteral("Lanjutkan? ") + cnn().errorText()));
    const QStringList asked = prompter.takeTexts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked[0].contains(QLatin1String("injected_failure"))) << asked[0];
}

// The values named on an entry's first line (the operator, company and location) cannot start a line of their
// own: an entry under another reference is never made up by a value holding a line break.
TEST_P(FailureReport, AValueWithALineBreakStaysOnTheEntrysFirstLine)
{
    const QString forged = QStringLiteral("2026-01-01 00:00:00 E00000 operator=BOSS company=GEN location=K");
    const QStringList userids{QStringLiteral("ADMIN\n") + forged, QStringLiteral("ADMIN\r") + forged, QStringLiteral("ADMIN\r\n") + forged};
    for (const QString& userid : userids) {
        sys().userid = userid;
        const QString ref = failure::log(QStringLiteral("the text"), QStringLiteral("SELECT 1"));
        const QString entry = testsupport::logEntry(ref);
        QStringList atMargin;
        for (const QString& line : entry.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1Char(' ')))
                atMargin << line;
        ASSERT_EQ(atMargin.size(), 1) << entry;
        EXPECT_TRUE(atMargin[0].startsWith(entry.left(20) + ref + QStringLiteral(" operator=ADMIN "))) << atMargin[0];
        EXPECT_TRUE(atMargin[0].contains(forged + QStringLiteral(" company="))) << atMargin[0];
        EXPECT_FALSE(atMargin[0].contains(QLatin1Char('\r'))) << atMargin[0];
        EXPECT_TRUE(entry.contains(QStringLiteral("  the text\n  statement: SELECT 1\n"))) << entry;
        EXPECT_TRUE(testsupport::logEntry(QStringLiteral("E00000")).isEmpty());
    }
}

// A log made before the program kept it to its owner (by hand, or by an older program) is tightened at its next
// entry, and says so; one of the owner's only takes its entries without a word.
TEST_P(FailureReport, ALogReadableByOthersIsTightenedAndSaysSo)
{
    const QString path = failure::logFile();
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString notice = path + QStringLiteral(" holds a secret and could be read by other accounts: it is now readable by its owner only.");
    struct Case {
        const char* name;
        QFileDevice::Permissions mode;
        bool told;
    };
    const Case cases[] = {
        {"0644", ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
        {"0660", ownerOnly | QFileDevice::ReadGroup | QFileDevice::WriteGroup, true},
        {"0600", ownerOnly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("2026-01-01 00:00:00 E00001 operator=ADMIN company=GEN location=K\n  earlier\n");
        }
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));
        const QString ref = failure::log(QStringLiteral("the text"), QStringLiteral("SELECT 1"));
        EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_EQ(text.contains(notice), c.told) << text.toStdString();
        EXPECT_TRUE(testsupport::logEntry(ref).contains(QStringLiteral("the text"))) << text.toStdString();
    }
}

TEST_P(FailureReport, TheLogIsBoundedInSize)
{
    const QString path = failure::logFile();
    const QString line(400, QLatin1Char('x'));
    for (int i = 0; i * 450 < failure::kLogLimit * (failure::kLogKeep + 2); ++i)
        failure::log(line, QStringLiteral("SELECT ") + QString::number(i));
    EXPECT_TRUE(QFileInfo::exists(path));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    for (int i = 1; i <= failure::kLogKeep; ++i) {
        const QFileInfo older(path + QLatin1Char('.') + QString::number(i));
        EXPECT_TRUE(older.exists()) << i;
        EXPECT_EQ(older.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly) << i;
        EXPECT_LE(older.size(), failure::kLogLimit) << i;
    }
    EXPECT_FALSE(QFileInfo::exists(path + QLatin1Char('.') + QString::number(failure::kLogKeep + 1)));
    EXPECT_LE(QFileInfo(path).size(), failure::kLogLimit);
    // The newest entry is in the log itself; the oldest went with the file dropped. Entries are told apart by
    // their statements: a reference is drawn at random and one of the thousands kept may repeat the first's.
    const QString last = QStringLiteral("  statement: SELECT %1\n")
                             .arg((failure::kLogLimit * (failure::kLogKeep + 2) + 449) / 450 - 1);
    EXPECT_TRUE(readAll(path).contains(last)) << last.toStdString();
    QString all;
    for (int i = failure::kLogKeep; i >= 1; --i)
        all += readAll(path + QLatin1Char('.') + QString::number(i));
    EXPECT_FALSE((all + readAll(path)).contains(QStringLiteral("  statement: SELECT 0\n")));
}

// A session ended while the server stays up (the server's own time-out, an administrator): the failure it meets is
// told as the lost connection, not as a server that does not answer, and the next read goes through.
TEST_P(FailureReport, ASessionEndedWhileTheServerStaysUpIsToldAsALostConnection)
{
    bool armed = cnn().backend() == db::Backend::SQLite;
    if (armed) {
        // closed under the read, just before its statement goes (closed before, the read opens it again)
        db::setStatementHook([&armed](db::Connection& c) {
            if (armed)
                c.database().close();
            armed = false;
        });
    } else {
        auto other = database().openAnother();
        const QVariant pid = cnn().scalar(QStringLiteral("select pg_backend_pid()"));
        ASSERT_TRUE(other->scalar(QStringLiteral("select pg_terminate_backend(cast(? as integer), 5000)"), {pid}).toBool())
            << other->errorText().toStdString();
    }
    const QString read = QStringLiteral("SELECT Currency_Id FROM Inv_Currency");
    EXPECT_FALSE(sys().OpenRst(cnn(), read)->isOpen());
    db::setStatementHook({});
    sys().IsError();
    const QStringList told = prompter.takeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(failure::lostConnectionReadText())) << told[0];
    EXPECT_FALSE(referenceOf(told[0]).isEmpty()) << told[0];
    nErrNo = 0;
    EXPECT_TRUE(sys().OpenRst(cnn(), read)->isOpen()) << cnn().errorText();
    sys().IsError();
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
}

// An entry larger than the bound (a failing statement of megabytes) is cut to it, on a whole character, and the
// entry before it is kept in the older file.
TEST_P(FailureReport, AnEntryLargerThanTheLogsBoundIsCutToIt)
{
    const QString path = failure::logFile();
    const QString first = failure::log(QStringLiteral("the entry before"));
    const QString huge = QString(3 * 1024 * 1024 / 2, QChar(0x00E9));  // two bytes each: 3 MiB
    const QString ref = failure::log(huge, QStringLiteral("INSERT INTO t VALUES ('") + huge + QStringLiteral("')"));
    EXPECT_LE(QFileInfo(path).size(), failure::kLogLimit);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromUtf8(bytes);
    EXPECT_EQ(text.toUtf8(), bytes) << "the cut split a character";
    EXPECT_TRUE(text.contains(ref));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n  \\[entri dipotong: \\d{7} byte\\]\\n$")).match(text).hasMatch())
        << text.right(80).toStdString();
    EXPECT_TRUE(readAll(path + QStringLiteral(".1")).contains(first));
}
