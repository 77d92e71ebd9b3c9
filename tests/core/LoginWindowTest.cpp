// The login dialog driven as an operator would: lists, lookup, passwords and the login values it sets.
#include "FailureSweep.h"
#include "OperatorFixture.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "core/LoginThrottle.h"
#include "core/PasswordHash.h"
#include "core/StoredPassword.h"
#include "core/frmLogin.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QFile>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

const QString kNotFound = QStringLiteral("Operator anda tidak ditemukan...!!!");
const QString kWrongPassword = QStringLiteral("PassWord Salah...!!!");

}  // namespace

class LoginWindow : public OperatorTest {
protected:
    void SetUp() override
    {
        OperatorTest::SetUp();
        exec(QStringLiteral("UPDATE setpt SET PTNAMA='PT General', PTKet='Distributor' WHERE PTID='GEN'"));
        exec(QStringLiteral("UPDATE setLokasi SET LOKOTA='Kota', LoAlamat='Jl. Merdeka 1', LoNPWP='01.234', "
                            "LoTglPKP='2020-02-03', Email='k@gen.id', IsProduction=1 WHERE PTID='GEN' AND COMID='K'"));
        exec(QStringLiteral("UPDATE setopr SET Email='admin@gen.id', HP='0811' WHERE OPR='ADMIN'"));
        // The tries' clock stands still unless a test moves it; the waits are counted, not slept.
        m_clock = LoginThrottle::setClock([this] { return now; });
        m_waiter = LoginThrottle::setWaiter([this](int ms) { waits << ms; });
    }
    void TearDown() override
    {
        LoginThrottle::setClock(m_clock);
        LoginThrottle::setWaiter(m_waiter);
        OperatorTest::TearDown();
    }

    // The tries recorded, oldest first: "OPR|PTID|LOID|workstation|time|success".
    QStringList tries()
    {
        db::Recordset rs;
        EXPECT_TRUE(cnn().fill(QStringLiteral("select OPR, PTID, LOID, Workstation, LoginTime, Success from Sys_Login_Log order by Log_Id"), rs));
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << QStringList{rs.text(QStringLiteral("OPR")), rs.text(QStringLiteral("PTID")), rs.text(QStringLiteral("LOID")),
                               rs.text(QStringLiteral("Workstation")),
                               rs.value(QStringLiteral("LoginTime")).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                               QString::number(rs.value(QStringLiteral("Success")).toInt())}
                       .join(QLatin1Char('|'));
        return out;
    }

    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(8, 0, 0));
    QList<int> waits;

    LoginThrottle::Clock m_clock;
    LoginThrottle::Waiter m_waiter;

    // Opens the dialog, lets `drive` work it, and returns the dialog's result flag.
    bool login(const LoginInput& in, const std::function<void(WindowDriver&)>& whileOpen = {})
    {
        frmLogin dlg;
        onNextModal([&](QWidget* w) { fillLogin(w, in, whileOpen); });
        return dlg.ShowMe();
    }
};

TEST_P(LoginWindow, RightPasswordSetsTheLoginValues)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(login({QStringLiteral("admin"), QStringLiteral("secret")}));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_EQ(sys().userid, QStringLiteral("ADMIN"));
    EXPECT_EQ(sPTID, QStringLiteral("GEN"));
    EXPECT_EQ(sLOID, QStringLiteral("K"));
    EXPECT_EQ(sPTName, QStringLiteral("PT General"));
    EXPECT_EQ(sReportCompany, QStringLiteral("PT General"));
    EXPECT_EQ(sUserGroup, QStringLiteral("ADMIN"));
    EXPECT_EQ(sys().userEmail, QStringLiteral("admin@gen.id"));
    EXPECT_EQ(sys().userHP, QStringLiteral("0811"));
    const QDateTime loginTime = QDateTime::fromString(sLoginTime, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    ASSERT_TRUE(loginTime.isValid()) << sLoginTime.toStdString();
    EXPECT_GE(loginTime, before);
    EXPECT_LE(loginTime, QDateTime::currentDateTime());
    // The location's identity for printed documents.
    EXPECT_EQ(sPTKet, QStringLiteral("Distributor"));
    EXPECT_EQ(sLoAlamat, QStringLiteral("Jl. Merdeka 1\r\nKota"));
    EXPECT_EQ(sLoNPWP, QStringLiteral("01.234"));
    EXPECT_EQ(dLoTglPKP, QDate(2020, 2, 3));
    EXPECT_EQ(sLoEmail, QStringLiteral("k@gen.id"));
    EXPECT_TRUE(bIsProduction);
}

// Typed through with Enter alone: operator, password, then OK, never through the boxes that only show; the login
// time shows from its first digit.
TEST_P(LoginWindow, EnterGoesFromThePasswordToOkAndTheLoginTimeShowsWhole)
{
    frmLogin dlg;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        d.show();
        auto* time = d.get<QLineEdit>(QStringLiteral("txtEntri2"));
        ASSERT_TRUE(time);
        EXPECT_EQ(time->cursorPosition(), 0);
        EXPECT_GT(time->contentsRect().width(), time->fontMetrics().horizontalAdvance(time->text()))
            << time->text().toStdString();
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("admin"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEntri1"));
        d.typeHere(QStringLiteral("secret"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("cmdSave"));
        d.key(Qt::Key_Return);
        if (w->isVisible())
            d.click(QStringLiteral("cmdCancel"));
    });
    EXPECT_TRUE(dlg.ShowMe());
    EXPECT_EQ(sys().userid, QStringLiteral("ADMIN"));
}

TEST_P(LoginWindow, PasswordsAreComparedWithoutRegardToCaseButExactly)
{
    struct Case {
        const char* typed;
        bool accepted;
    } const cases[] = {
        {"SECRET", true}, {"secret", true}, {"SeCrEt", true}, {"SECRET ", false}, {" SECRET", false}, {"SECRE", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool ok = login({QStringLiteral("ADMIN"), QString::fromLatin1(c.typed)}, [&](WindowDriver& d) {
            // A refused password leaves the dialog open with the focus in the password box.
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtEntri1"));
        });
        EXPECT_EQ(ok, c.accepted);
        EXPECT_EQ(prompter.takeTexts(), c.accepted ? QStringList() : QStringList{kWrongPassword});
    }
}

TEST_P(LoginWindow, LookupFillsGroupAndLastLogoutWhenTheOperatorBoxIsLeft)
{
    exec(QStringLiteral("UPDATE setopr SET logout='2024-05-06 07:08:09' WHERE OPR='ADMIN'"));
    frmLogin dlg;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        EXPECT_EQ(d.text(QStringLiteral("cboCompany")), QStringLiteral("PT General"));
        EXPECT_EQ(d.text(QStringLiteral("cboLokasi")), QStringLiteral("Kota"));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri3")), QString());
        EXPECT_TRUE(QDateTime::fromString(d.text(QStringLiteral("txtEntri2")), QStringLiteral("dd/MM/yyyy hh:mm:ss")).isValid());
        // The password box masks each character with "*".
        auto* password = d.get<QLineEdit>(QStringLiteral("txtEntri1"));
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), int('*'));
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("admin"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEntri1"));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri3")), QStringLiteral("06/05/2024 07:08:09"));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri4")), QStringLiteral("ADMIN"));
        // An unknown operator: the alert, the boxes keep what they showed.
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("NOBODY"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(prompter.takeTexts(), QStringList{kNotFound});
        EXPECT_EQ(d.text(QStringLiteral("txtEntri4")), QStringLiteral("ADMIN"));
        d.click(QStringLiteral("cmdCancel"));
    });
    EXPECT_FALSE(dlg.ShowMe());
}

TEST_P(LoginWindow, InactiveOrUnknownOperatorIsRefused)
{
    addOperator(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("OLD"), QStringLiteral("ADMIN"), QStringLiteral("PW"));
    exec(QStringLiteral("UPDATE setopr SET InActive=1 WHERE OPR='OLD'"));
    for (const char* opr : {"OLD", "NOBODY"}) {
        SCOPED_TRACE(opr);
        EXPECT_FALSE(login({QString::fromLatin1(opr), QStringLiteral("PW")}, [](WindowDriver& d) {
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtEntri0"));
        }));
        // Once when the operator box is left, once more at OK.
        EXPECT_EQ(prompter.takeTexts(), (QStringList{kNotFound, kNotFound}));
    }
    // An empty operator box looks nobody up when it is left; OK refuses.
    EXPECT_FALSE(login({QString(), QStringLiteral("PW")}));
    EXPECT_EQ(prompter.takeTexts(), QStringList{kNotFound});
}

// A lookup of the operator that fails (when the box is left, and at OK) is told as the failure it is, in the
// system's words with the log's reference: never as an operator not found, and never counted as a failed try.
// A failure after the lookup is told in the same words; once nothing fails the login goes through.
TEST_P(LoginWindow, AFailedLookupIsToldAsSuchAndIsNoFailedTry)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    const auto worded = [](const QStringList& said) {
        for (const QString& s : said) {
            EXPECT_NE(s, kNotFound);
            EXPECT_TRUE(testsupport::isWordedFailure(s)) << s.toStdString();
        }
    };
    bool clean = false;  // a run in which nothing failed
    bool in = false;
    int failedLookups = 0;
    for (int n = 1; n <= 8 && !clean; ++n) {
        SCOPED_TRACE(n);
        frmLogin dlg;
        onNextModal([&](QWidget* w) {
            WindowDriver d(w);
            d.type(QStringLiteral("txtEntri0"), QStringLiteral("ADMIN"));
            cnn().failStatement(1);
            d.key(Qt::Key_Return);  // leaving the box looks the operator up
            cnn().failStatement(0);
            const QStringList left = prompter.takeTexts();
            ASSERT_EQ(left.size(), 1);
            worded(left);
            EXPECT_TRUE(left[0].startsWith(QStringLiteral("Mencari operator gagal: "))) << left[0].toStdString();
            typeAnyText(d, QStringLiteral("txtEntri1"), QStringLiteral("secret"));
            const QStringList triesBefore = tries();
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n);
            d.click(QStringLiteral("cmdSave"));
            cnn().failStatement(0);
            const QStringList said = prompter.takeTexts();
            if (db::Connection::failureCount() == before) {
                clean = true;
                EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
                EXPECT_FALSE(w->isVisible());
                return;
            }
            worded(said);
            if (w->isVisible()) {
                // the lookup failed: told, nothing recorded, the operator box ready for the next try
                ASSERT_EQ(said.size(), 1);
                if (said[0].startsWith(QStringLiteral("Mencari operator gagal: ")))
                    ++failedLookups;
                EXPECT_EQ(tries(), triesBefore);
                d.click(QStringLiteral("cmdCancel"));
            }
        });
        in = dlg.ShowMe();
        prompter.clear();
    }
    EXPECT_TRUE(clean);
    EXPECT_TRUE(in);
    EXPECT_EQ(failedLookups, 1);
    failure::setLogFile(QString());
}

// The companies and locations the dialog lists are read as it opens: a read that fails keeps the dialog closed
// and is told naming the list, in the system's words with the log's reference.
TEST_P(LoginWindow, AFailedListReadAtTheOpeningIsToldNamingTheList)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    const struct {
        int statement;
        const char* told;
    } cases[] = {{1, "Membaca daftar perusahaan gagal: "}, {2, "Membaca daftar lokasi gagal: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        frmLogin dlg;
        cnn().failStatement(c.statement);
        EXPECT_FALSE(dlg.ShowMe());
        cnn().failStatement(0);
        EXPECT_FALSE(dlg.isVisible());
        const QStringList said = prompter.takeTexts();
        ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
        EXPECT_TRUE(said[0].startsWith(QString::fromLatin1(c.told))) << said[0].toStdString();
        EXPECT_TRUE(isWordedFailure(said[0])) << said[0].toStdString();
        EXPECT_TRUE(loggedUnder(said[0]).contains(QLatin1String("injected_failure"))) << loggedUnder(said[0]).toStdString();
    }
    failure::setLogFile(QString());
}

TEST_P(LoginWindow, CancelKeepsTheLoginValues)
{
    sPTID = QStringLiteral("OLD");
    sUserGroup = QStringLiteral("G");
    sys().userid = QStringLiteral("SOMEONE");
    frmLogin dlg;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("ADMIN"));
        d.type(QStringLiteral("txtEntri1"), QStringLiteral("SECRET"));
        d.key(Qt::Key_Escape);  // Escape is Cancel
    });
    EXPECT_FALSE(dlg.ShowMe());
    EXPECT_FALSE(dlg.lSukses);
    EXPECT_EQ(sPTID, QStringLiteral("OLD"));
    EXPECT_EQ(sUserGroup, QStringLiteral("G"));
    EXPECT_EQ(sys().userid, QStringLiteral("SOMEONE"));
    EXPECT_TRUE(sLoginTime.isEmpty());
}

TEST_P(LoginWindow, AnOperatorOfOneCompanyCannotLogInToAnother)
{
    addCompany(QStringLiteral("ZZZ"), QStringLiteral("PT Zeta"));
    addLocation(QStringLiteral("ZZZ"), QStringLiteral("A"), QStringLiteral("Alpha"));
    addLocation(QStringLiteral("ZZZ"), QStringLiteral("B"), QStringLiteral("Beta"));
    addOperator(QStringLiteral("ZZZ"), QStringLiteral("B"), QStringLiteral("BUDI"), QStringLiteral("ADMIN"), QStringLiteral("pw"));

    frmLogin dlg;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        // Companies in id order; the locations follow the chosen company.
        auto* companies = d.get<QComboBox>(QStringLiteral("cboCompany"));
        ASSERT_EQ(companies->count(), 2);
        EXPECT_EQ(companies->itemText(0), QStringLiteral("PT General"));
        EXPECT_EQ(companies->itemText(1), QStringLiteral("PT Zeta"));
        d.choose(QStringLiteral("cboCompany"), QStringLiteral("PT Zeta"));
        auto* locations = d.get<QComboBox>(QStringLiteral("cboLokasi"));
        ASSERT_EQ(locations->count(), 2);
        EXPECT_EQ(d.text(QStringLiteral("cboLokasi")), QStringLiteral("Alpha"));
        d.choose(QStringLiteral("cboLokasi"), QStringLiteral("Beta"));
        // Found for PT Zeta, Beta ...
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("budi"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(prompter.empty());
        d.type(QStringLiteral("txtEntri1"), QStringLiteral("PW"));
        // ... but OK is pressed with PT General chosen: refused there.
        d.choose(QStringLiteral("cboCompany"), QStringLiteral("PT General"));
        d.click(QStringLiteral("cmdSave"));
        EXPECT_EQ(prompter.takeTexts(), QStringList{kNotFound});
        EXPECT_TRUE(w->isVisible());
        // Back to PT Zeta, Beta: accepted. (Leaving the operator box for the list looks the operator up
        // for PT General once more; that alert is not the point here.)
        d.choose(QStringLiteral("cboCompany"), QStringLiteral("PT Zeta"));
        d.choose(QStringLiteral("cboLokasi"), QStringLiteral("Beta"));
        prompter.take();
        d.click(QStringLiteral("cmdSave"));
    });
    ASSERT_TRUE(dlg.ShowMe());
    EXPECT_EQ(sPTID, QStringLiteral("ZZZ"));
    EXPECT_EQ(sLOID, QStringLiteral("B"));
    EXPECT_EQ(sPTName, QStringLiteral("PT Zeta"));
    EXPECT_EQ(sys().userid, QStringLiteral("BUDI"));
}

TEST_P(LoginWindow, PasswordOfTheOlderCipherIsAcceptedOnceAndReplacedByItsHash)
{
    setting(QStringLiteral("SECURITY"), QStringLiteral("CIPHERKEY"), QStringLiteral("\"TEST KEY OF THE OLD CIPHER\""));
    addOperator(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("LAMA"), QStringLiteral("ADMIN"), QStringLiteral("x"));
    bool ok = false;
    const QString legacy = sys().Enkripsi(QStringLiteral("RAHASIA"), &ok);
    ASSERT_TRUE(ok);
    exec(QStringLiteral("UPDATE setopr SET Kunci=? WHERE OPR='LAMA'"), {legacy});

    EXPECT_FALSE(login({QStringLiteral("LAMA"), QStringLiteral("WRONG")}));
    EXPECT_EQ(prompter.takeTexts(), QStringList{kWrongPassword});
    EXPECT_EQ(storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("LAMA")), legacy);

    ASSERT_TRUE(login({QStringLiteral("lama"), QStringLiteral("rahasia")}));
    const QString stored = storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("LAMA"));
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("RAHASIA")));
    // From now on the hash is checked, with or without the key in the settings.
    setting(QStringLiteral("SECURITY"), QStringLiteral("CIPHERKEY"), QString());
    EXPECT_TRUE(login({QStringLiteral("LAMA"), QStringLiteral("Rahasia")}));
}

TEST_P(LoginWindow, PasswordOfTheOlderCipherWithoutItsKeyTellsTheKeyIsMissing)
{
    addOperator(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("LAMA"), QStringLiteral("ADMIN"), QStringLiteral("x"));
    exec(QStringLiteral("UPDATE setopr SET Kunci='abc' WHERE OPR='LAMA'"));
    for (const char* typed : {"abc", "anything", ""}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(login({QStringLiteral("LAMA"), QString::fromLatin1(typed)}, [](WindowDriver& d) {
            EXPECT_EQ(d.focusedName(), QStringLiteral("txtEntri1"));
        }));
        EXPECT_EQ(prompter.takeTexts(), QStringList{StoredPassword::cipherKeyMissingMessage()});
    }
    EXPECT_EQ(storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("LAMA")), QStringLiteral("abc"));
    // An operator with a hash does not need the key.
    EXPECT_TRUE(login({QStringLiteral("ADMIN"), QStringLiteral("secret")}));
    EXPECT_TRUE(prompter.empty());
}

// No stored password (empty text or NULL): the empty password box logs in, and the operator is given a hash
// of it like any operator of the older cipher; any other password is wrong.
TEST_P(LoginWindow, AnOperatorWithoutAStoredPasswordLogsInEmptyAndGetsAHash)
{
    const QVariant none[] = {QStringLiteral(""), QVariant(QMetaType(QMetaType::QString))};
    for (const QVariant& kunci : none) {
        SCOPED_TRACE(kunci.isNull() ? "NULL" : "empty");
        exec(QStringLiteral("DELETE FROM setopr WHERE OPR='KOSONG'"));
        addOperator(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("KOSONG"), QStringLiteral("ADMIN"), QStringLiteral("x"));
        exec(QStringLiteral("UPDATE setopr SET Kunci=? WHERE OPR='KOSONG'"), {kunci});
        EXPECT_FALSE(login({QStringLiteral("KOSONG"), QStringLiteral(" ")}));
        EXPECT_EQ(prompter.takeTexts(), QStringList{kWrongPassword});
        ASSERT_TRUE(login({QStringLiteral("KOSONG"), QString()}));
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        const QString stored = storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("KOSONG"));
        EXPECT_TRUE(PasswordHash::isHash(stored)) << stored.toStdString();
        EXPECT_TRUE(PasswordHash::verify(stored, QString()));
        EXPECT_TRUE(login({QStringLiteral("KOSONG"), QString()}));
        EXPECT_FALSE(login({QStringLiteral("KOSONG"), QStringLiteral("x")}));
        prompter.clear();
    }
}

// The password set by the set-up (through the same addOperator) is the one the login takes: typed exactly,
// blanks included, letter case aside.
TEST_P(LoginWindow, EdgePasswordsSetUpLogIn)
{
    const QString cases[] = {
        QStringLiteral(" pw "),
        QStringLiteral("   "),
        QStringLiteral("ABCDEFGHIJKLMNOPQRST"),  // the box's 20 characters
        QStringLiteral("O'Brien' OR '1'='1"),
        QStringLiteral("C:\\Data\\"),
        QStringLiteral("sandi \u00e4\u00df\u0416"),
        QStringLiteral("\U0001F511kunci"),
    };
    int n = 0;
    for (const QString& pw : cases) {
        SCOPED_TRACE(pw.toStdString());
        const QString opr = QStringLiteral("EDGE%1").arg(++n);
        addOperator(QStringLiteral("GEN"), QStringLiteral("K"), opr, QStringLiteral("ADMIN"), pw);
        EXPECT_TRUE(login({opr, pw}));
        EXPECT_TRUE(login({opr, pw.toLower()}));
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        if (pw.trimmed() != pw) {
            EXPECT_FALSE(login({opr, pw.trimmed()}));
            EXPECT_EQ(prompter.takeTexts(), QStringList{kWrongPassword});
        }
    }
    // A 21st character cannot be typed: the box keeps 20, which is the whole password.
    EXPECT_TRUE(login({QStringLiteral("EDGE3"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTU")}));
}

ERP_DB_TEST_SUITE(LoginWindow);

TEST(LoginThrottle, TheWaitGrowsAfterTheFreeFailuresAndStaysBounded)
{
    struct Case {
        int failures, waitMs;
    } const cases[] = {{0, 0}, {3, 0}, {4, 1000}, {5, 2000}, {6, 4000}, {8, 16000}, {9, 30000}, {40, 30000}, {100000, 30000}};
    for (const Case& c : cases)
        EXPECT_EQ(LoginThrottle::waitMs(c.failures), c.waitMs) << c.failures;
}

// Each failed try is recorded with the id tried, the workstation and the time; after three failures each next
// try of that id waits longer, the right password still logs in, and a success starts the count again.
TEST_P(LoginWindow, FailedTriesAreRecordedAndSlowTheNextTriesOfThatIdDown)
{
    const QString host = LoginThrottle::workstation();
    const auto row = [&](const char* opr, bool ok) {
        return QStringList{QString::fromLatin1(opr), QStringLiteral("GEN"), QStringLiteral("K"), host,
                           now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), ok ? QStringLiteral("1") : QStringLiteral("0")}
            .join(QLatin1Char('|'));
    };
    QStringList expected;
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(login({QStringLiteral(" admin"), QStringLiteral("guess")}));
        EXPECT_EQ(prompter.takeTexts(), QStringList{kWrongPassword});
        expected << row("ADMIN", false);
        now = now.addSecs(1);
    }
    EXPECT_EQ(waits, (QList<int>{1000, 2000, 4000}));
    // An unknown id counts for itself: its first failure costs nothing.
    EXPECT_FALSE(login({QStringLiteral("nobody"), QStringLiteral("guess")}));
    prompter.clear();
    expected << row("NOBODY", false);
    EXPECT_EQ(waits.size(), 3);
    // The administrator is never locked out: after the longest wait so far the right password logs in.
    waits.clear();
    now = now.addSecs(1);
    EXPECT_TRUE(login({QStringLiteral("ADMIN"), QStringLiteral("secret")}));
    EXPECT_EQ(waits, QList<int>{8000});
    expected << row("ADMIN", true);
    EXPECT_EQ(tries(), expected);
    // A success starts the count again.
    waits.clear();
    now = now.addSecs(1);
    EXPECT_FALSE(login({QStringLiteral("ADMIN"), QStringLiteral("guess")}));
    prompter.clear();
    EXPECT_EQ(waits, QList<int>());
}

TEST_P(LoginWindow, FailuresOlderThanTheWindowNoLongerSlowTheLoginDown)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(login({QStringLiteral("ADMIN"), QStringLiteral("guess")}));
    prompter.clear();
    waits.clear();
    now = now.addSecs(60 * LoginThrottle::kWindowMinutes - 1);
    EXPECT_FALSE(login({QStringLiteral("ADMIN"), QStringLiteral("guess")}));
    EXPECT_EQ(waits, QList<int>{2000});
    waits.clear();
    now = now.addSecs(60 * LoginThrottle::kWindowMinutes + 1);
    EXPECT_TRUE(login({QStringLiteral("ADMIN"), QStringLiteral("secret")}));
    EXPECT_EQ(waits, QList<int>());
    prompter.clear();
}

// A location whose row is gone by the time OK is pressed (a fault of the set-up) is no location to log in to:
// the login is refused in the system's words with a log reference, and nothing of the earlier session's identity
// passes for this location's; once the row is back the login goes through with the location's own identity.
TEST_P(LoginWindow, ALocationWithoutItsRowRefusesTheLoginAndKeepsNoEarlierIdentity)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    sPTID = QStringLiteral("OLD");
    sLOID = QStringLiteral("O");
    sLoAlamat = QStringLiteral("Alamat sesi lama");
    sPTKet = QStringLiteral("Keterangan lama");
    sys().userid = QStringLiteral("SOMEONE");
    const QStringList triesBefore = tries();
    frmLogin dlg;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("ADMIN"));
        d.key(Qt::Key_Return);
        typeAnyText(d, QStringLiteral("txtEntri1"), QStringLiteral("secret"));
        exec(QStringLiteral("UPDATE setLokasi SET COMID='X' WHERE PTID='GEN' AND COMID='K'"));
        d.click(QStringLiteral("cmdSave"));
        const QStringList said = prompter.takeTexts();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("Lokasi K perusahaan GEN tidak ada di database"))) << said[0].toStdString();
        EXPECT_TRUE(testsupport::loggedUnder(said[0]).contains(QLatin1String("location 'K'"))) << said[0].toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(sPTID, QStringLiteral("OLD"));
        EXPECT_EQ(sLoAlamat, QStringLiteral("Alamat sesi lama"));
        EXPECT_EQ(sys().userid, QStringLiteral("SOMEONE"));
        EXPECT_EQ(tries(), triesBefore);  // no success recorded for a login that did not happen
        exec(QStringLiteral("UPDATE setLokasi SET COMID='K' WHERE PTID='GEN' AND COMID='X'"));
        d.click(QStringLiteral("cmdSave"));
    });
    EXPECT_TRUE(dlg.ShowMe());
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_EQ(sPTID, QStringLiteral("GEN"));
    EXPECT_EQ(sLoAlamat, QStringLiteral("Jl. Merdeka 1\r\nKota"));
    EXPECT_EQ(sPTKet, QStringLiteral("Distributor"));
    failure::setLogFile(QString());
}

// A count of the tries that cannot be read lets no try through (neither at once nor after a wait): the try is
// refused in the system's words with a log reference, nothing is recorded and the operator may try again.
TEST_P(LoginWindow, AnUnreadableCountOfTriesRefusesTheTry)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    for (const auto fault : {db::Connection::Fault::Error, db::Connection::Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == db::Connection::Fault::Error ? "failed" : "session cut");
        const QStringList triesBefore = tries();
        waits.clear();
        frmLogin dlg;
        onNextModal([&](QWidget* w) {
            WindowDriver d(w);
            d.type(QStringLiteral("txtEntri0"), QStringLiteral("ADMIN"));
            d.key(Qt::Key_Return);
            typeAnyText(d, QStringLiteral("txtEntri1"), QStringLiteral("secret"));
            cnn().failStatement(1, fault);  // the count is the first read of OK
            d.click(QStringLiteral("cmdSave"));
            cnn().failStatement(0);
            const QStringList said = prompter.takeTexts();
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
            if (fault == db::Connection::Fault::Error) {
                EXPECT_TRUE(said[0].startsWith(QStringLiteral("Pemeriksaan percobaan log in gagal: "))) << said[0].toStdString();
            }
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(tries(), triesBefore);
            EXPECT_EQ(waits, QList<int>());
            d.click(QStringLiteral("cmdSave"));  // read again: the login goes through
        });
        EXPECT_TRUE(dlg.ShowMe());
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    }
    failure::setLogFile(QString());
}

// A try whose record cannot be written does not stop the login; the failure and its statement go to the
// program's log.
TEST_P(LoginWindow, ATryThatCannotBeRecordedIsLogged)
{
    QTemporaryDir logs;
    const QString logFile = logs.filePath(QStringLiteral("inventory.log"));
    failure::setLogFile(logFile);
    bool met = false;
    for (int n = 1; n <= 10 && !met; ++n) {
        SCOPED_TRACE(n);
        frmLogin dlg;
        bool in = false;
        onNextModal([&](QWidget* w) {
            WindowDriver d(w);
            d.type(QStringLiteral("txtEntri0"), QStringLiteral("ADMIN"));
            d.key(Qt::Key_Return);
            typeAnyText(d, QStringLiteral("txtEntri1"), QStringLiteral("secret"));
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n);
            d.click(QStringLiteral("cmdSave"));
            cnn().failStatement(0);
            met = db::Connection::failureCount() != before
                  && db::Connection::recentFailures().last().statement.startsWith(QLatin1String("insert into Sys_Login_Log"));
            if (!met) {
                prompter.clear();
                if (w->isVisible())
                    d.click(QStringLiteral("cmdCancel"));
            }
        });
        in = dlg.ShowMe();
        if (!met)
            continue;
        EXPECT_TRUE(in);
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        QFile f(logFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(logged.contains(QLatin1String("a login try of 'ADMIN' (logged in) could not be recorded"))) << logged.toStdString();
        EXPECT_TRUE(logged.contains(QLatin1String("statement: insert into Sys_Login_Log"))) << logged.toStdString();
    }
    EXPECT_TRUE(met);
    failure::setLogFile(QString());
}

