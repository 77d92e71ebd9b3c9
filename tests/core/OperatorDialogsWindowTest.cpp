// The operator's own dialogs: the password change, the profile and the logout record.
#include "OperatorFixture.h"

#include "core/PasswordHash.h"
#include "core/StoredPassword.h"
#include "core/frmChangePass.h"
#include "core/frmLogin.h"
#include "core/frmProfil.h"

#include <QLineEdit>
#include <QStyle>

using namespace testsupport;

namespace {

// Drives the password, profile and login dialogs and the logout call against a database, then
// checks the messages shown, the rows of setopr and the values held by sys(). The operator ADMIN
// has a row at location K and another at L, so a test can tell a write to one row from a write to
// both. Each dialog is modal: a handler is registered first, ShowMe then opens the dialog, and the
// handler must close it before ShowMe returns. Messages gather in the prompter, and a test takes
// them after each change so that the next check sees only its own.
const QString kOldWrong = QStringLiteral("Password Lama Anda Salah\r\rTolong Ulangi Lagi...!!!");
// Compared for exact equality, so the two carriage returns count as part of the text.
const QString kNewDiffers = QStringLiteral("Password Baru Anda Tidak Sesuai\r\rTolong Ulangi Lagi...!!!");
const QString kChanged = QStringLiteral("Password Anda Telah Berubah\r\rGunakanlah Password Baru Ini Saat Anda Login Berikutnya");

}  // namespace

// Adds to the operator fixture the second location and two helpers that run a whole dialog each,
// one to change the password and one to try it at the login.
class OperatorDialogs : public OperatorTest {
protected:
    void SetUp() override
    {
        // Must come first: the base set-up clears userid, so setting it earlier would leave the
        // dialogs without an operator.
        OperatorTest::SetUp();
        // The administrator also works at a second location.
        addLocation(QStringLiteral("GEN"), QStringLiteral("L"), QStringLiteral("Lain"));
        addOperator(QStringLiteral("GEN"), QStringLiteral("L"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("SECRET"));
        sys().userid = QStringLiteral("ADMIN");
    }

    // Types the three boxes and presses Save; presses Cancel when the dialog stays open.
    void changePassword(const QString& oldPw, const QString& newPw, const QString& confirm)
    {
        frmChangePass dlg;
        // Registered before ShowMe, which does not return until the dialog closes.
        onNextModal([&](QWidget* w) {
            WindowDriver d(w);
            typeAnyText(d, QStringLiteral("txtEntri0"), oldPw);
            typeAnyText(d, QStringLiteral("txtEntri1"), newPw);
            typeAnyText(d, QStringLiteral("txtEntri2"), confirm);
            d.click(QStringLiteral("cmdSave"));
            // A refused change leaves the dialog open; without Cancel, ShowMe would never return.
            if (w->isVisible())
                d.click(QStringLiteral("cmdCancel"));
        });
        dlg.ShowMe();
    }
    // Tries a full login as ADMIN and returns whether it was accepted. K is passed on as an empty
    // location, which leaves the first entry chosen; any other value picks the city "Lain", so "L"
    // is the only other useful argument.
    bool canLogIn(const QString& password, const QString& location = QStringLiteral("K"))
    {
        frmLogin dlg;
        onNextModal([&](QWidget* w) {
            fillLogin(w, {QStringLiteral("ADMIN"), password, QString(), location == QLatin1String("K") ? QString() : QStringLiteral("Lain")});
        });
        const bool ok = dlg.ShowMe();
        // Drops the message of a refused login, which would otherwise turn up in the next
        // takeTexts of the test.
        prompter.take();
        return ok;
    }
};

TEST_P(OperatorDialogs, PasswordChangeWritesANewHashOnEveryRowOfTheOperator)
{
    const QString before = storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("ADMIN"));
    // The old password is SECRET and the two new entries differ only in case, so success here
    // shows that case is ignored in both comparisons.
    changePassword(QStringLiteral("secret"), QStringLiteral(" Baru1 "), QStringLiteral(" BARU1 "));
    EXPECT_EQ(prompter.takeTexts(), QStringList{kChanged});
    for (const char* loid : {"K", "L"}) {
        SCOPED_TRACE(loid);
        const QString stored = storedKunci(QStringLiteral("GEN"), QString::fromLatin1(loid), QStringLiteral("ADMIN"));
        EXPECT_NE(stored, before);
        EXPECT_TRUE(PasswordHash::isHash(stored));
        // The hash is made from the upper-case form with its blanks kept: " Baru1 " was typed, "
        // BARU1 " verifies.
        EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral(" BARU1 ")));
    }
    EXPECT_FALSE(canLogIn(QStringLiteral("SECRET")));
    EXPECT_FALSE(canLogIn(QStringLiteral("BARU1")));  // the blanks are part of the password
    EXPECT_TRUE(canLogIn(QStringLiteral(" baru1 ")));
    EXPECT_TRUE(canLogIn(QStringLiteral(" BARU1 "), QStringLiteral("L")));
}

// Whatever the change stores, the login takes as typed; and the change compares as the login does.
TEST_P(OperatorDialogs, EdgePasswordsChangeLogIn)
{
    // Holds the password in force; each round changes from it to the next case, so the order of
    // the cases matters.
    QString current = QStringLiteral("SECRET");
    // Outer blanks, exactly twenty characters, quotes and a backslash that would upset SQL put
    // together as text, letters outside ASCII, and a character made of a surrogate pair.
    const QString cases[] = {
        QStringLiteral(" pw "),
        QStringLiteral("ABCDEFGHIJKLMNOPQRST"),
        QStringLiteral("O'Brien' OR '1'='1"),
        QStringLiteral("C:\\Data\\"),
        QStringLiteral("sandi \u00e4\u00df\u0416"),
        QStringLiteral("\U0001F511kunci"),
    };
    for (const QString& pw : cases) {
        SCOPED_TRACE(pw.toStdString());
        // The old password with blanks it does not have is wrong.
        if (current.trimmed() == current) {
            changePassword(QLatin1Char(' ') + current, pw, pw);
            EXPECT_EQ(prompter.takeTexts(), QStringList{kOldWrong});
        }
        // Old password in lower case, confirmation in upper case: both must still match.
        changePassword(current.toLower(), pw, pw.toUpper());
        EXPECT_EQ(prompter.takeTexts(), QStringList{kChanged});
        EXPECT_TRUE(canLogIn(pw));
        EXPECT_TRUE(canLogIn(pw.toLower(), QStringLiteral("L")));
        // Of these cases only " pw " has outer blanks; "pw" must then be refused.
        if (pw.trimmed() != pw) {
            EXPECT_FALSE(canLogIn(pw.trimmed()));
        }
        current = pw;
    }
    // Twenty-one characters typed: each box keeps twenty, and so does the login box.
    changePassword(current, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{kChanged});
    EXPECT_TRUE(PasswordHash::verify(storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("ADMIN")),
                                     QStringLiteral("ABCDEFGHIJKLMNOPQRST")));
    EXPECT_TRUE(canLogIn(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU")));
}

TEST_P(OperatorDialogs, OldCipherWithoutItsKeyIsToldNotWrong)
{
    // 'abc' is not a hash, so it is taken as text of the older cipher, and the test's settings
    // hold no key to read it. Typing the very same text must not count as a match.
    exec(QStringLiteral("UPDATE setopr SET Kunci='abc' WHERE OPR='ADMIN'"));
    changePassword(QStringLiteral("abc"), QStringLiteral("NEW"), QStringLiteral("NEW"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{StoredPassword::cipherKeyMissingMessage()});
    EXPECT_EQ(storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("ADMIN")), QStringLiteral("abc"));
}

TEST_P(OperatorDialogs, RefusedChangesWriteNothing)
{
    const QString before = storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("ADMIN"));
    // The first two cases have matching new entries, so only the old password can cause the
    // refusal; the third has the right old password, so only the confirmation can.
    struct Case {
        const char* oldPw;
        const char* newPw;
        const char* confirm;
        QString message;
    } const cases[] = {
        {"WRONG", "A", "A", kOldWrong},
        {"", "A", "A", kOldWrong},
        {"SECRET", "ABC", "ABD", kNewDiffers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldPw);
        changePassword(QString::fromLatin1(c.oldPw), QString::fromLatin1(c.newPw), QString::fromLatin1(c.confirm));
        EXPECT_EQ(prompter.takeTexts(), QStringList{c.message});
        EXPECT_EQ(storedKunci(QStringLiteral("GEN"), QStringLiteral("K"), QStringLiteral("ADMIN")), before);
    }
}

TEST_P(OperatorDialogs, EmptyNewPasswordIsAcceptedAndThenNeededAtLogin)
{
    // For an empty text typeAnyText sends no key, so all that is typed is the old password.
    changePassword(QStringLiteral("SECRET"), QString(), QString());
    EXPECT_EQ(prompter.takeTexts(), QStringList{kChanged});
    EXPECT_TRUE(canLogIn(QString()));
    EXPECT_FALSE(canLogIn(QStringLiteral("SECRET")));
}

TEST_P(OperatorDialogs, PasswordBoxesShowTheFocusColour)
{
    frmChangePass dlg;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        // The colour belongs to the box that has the focus, so the focus is set before the palette
        // is read.
        d.focus(QStringLiteral("txtEntri1"));
        auto* box = d.get<QLineEdit>(QStringLiteral("txtEntri1"));
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xC0));
        EXPECT_EQ(box->maxLength(), 20);
        // Every box masks each character with "*".
        for (const char* name : {"txtEntri0", "txtEntri1", "txtEntri2"}) {
            auto* b = d.get<QLineEdit>(QString::fromLatin1(name));
            EXPECT_EQ(b->echoMode(), QLineEdit::Password) << name;
            // The mask character comes from the style, which is asked with the box itself because
            // a style may answer differently for each widget.
            EXPECT_EQ(b->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, b), int('*')) << name;
        }
        // Escape closes the dialog as unsaved, which isSaved confirms below.
        d.key(Qt::Key_Escape);
    });
    dlg.ShowMe();
    EXPECT_FALSE(dlg.isSaved());
}

TEST_P(OperatorDialogs, ProfileSaveWritesTheRowItReadAndKeepsTheNewValuesForTheRun)
{
    // The login is at location L: its row is read and written; the operator's row at K keeps its values.
    sLOID = QStringLiteral("L");
    // The two rows get different values, so reading or writing the wrong one shows up in the
    // checks.
    exec(QStringLiteral("UPDATE setopr SET Email='old@gen.id', HP='0800' WHERE OPR='ADMIN' AND LOID='L'"));
    exec(QStringLiteral("UPDATE setopr SET Email='k@gen.id', HP='0811' WHERE OPR='ADMIN' AND LOID='K'"));
    frmProfil dlg;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("old@gen.id"));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QStringLiteral("0800"));
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("new@gen.id"));
        d.type(QStringLiteral("txtEntri1"), QStringLiteral("0899"));
        d.click(QStringLiteral("cmdSave"));
    });
    dlg.ShowMe();
    // Saving also updates the values in memory, not just the row.
    EXPECT_EQ(sys().userEmail, QStringLiteral("new@gen.id"));
    EXPECT_EQ(sys().userHP, QStringLiteral("0899"));
    auto rs = cnn().query(QStringLiteral("SELECT LOID, Email, HP FROM setopr WHERE OPR='ADMIN' ORDER BY LOID"));
    ASSERT_EQ(rs->RecordCount(), 2);
    // Ordered by LOID, so the first row is K, unchanged, and the second is L, with the new values.
    rs->MoveFirst();
    EXPECT_EQ(rs->text(QStringLiteral("Email")) + QLatin1Char('/') + rs->text(QStringLiteral("HP")), QStringLiteral("k@gen.id/0811"));
    rs->MoveNext();
    EXPECT_EQ(rs->text(QStringLiteral("Email")) + QLatin1Char('/') + rs->text(QStringLiteral("HP")), QStringLiteral("new@gen.id/0899"));

    // Cancel writes nothing.
    frmProfil again;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("other@gen.id"));
        d.click(QStringLiteral("cmdCancel"));
    });
    again.ShowMe();
    EXPECT_EQ(sys().userEmail, QStringLiteral("new@gen.id"));
    // Counted over the whole table, so a write to either row would be found.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM setopr WHERE Email='other@gen.id'")).toInt(), 0);
}

TEST_P(OperatorDialogs, LogoutRecordFindsTheRowOfTheLogin)
{
    // Day first: 13 cannot be a month, so a reading with the month first could not give the 13
    // February expected below.
    sLoginTime = QStringLiteral("13/02/2025 08:09:10");
    sys().userid = QStringLiteral("ADMIN");
    sLOID = QStringLiteral("L");
    sys().Logout();
    EXPECT_FALSE(sys().IsError());
    auto rs = cnn().query(QStringLiteral("SELECT LOID, login, logout FROM setopr WHERE OPR='ADMIN' ORDER BY LOID"));
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->MoveFirst();
    EXPECT_TRUE(rs->isNull(QStringLiteral("logout")));  // K: not this login
    rs->MoveNext();
    // Logout writes the login time too, parsed from the text in sLoginTime.
    EXPECT_EQ(rs->value(QStringLiteral("login")).toDateTime(), QDateTime(QDate(2025, 2, 13), QTime(8, 9, 10)));
    const QDateTime logout = rs->value(QStringLiteral("logout")).toDateTime();
    // The logout time is taken from the clock during the call, so a few seconds' difference either
    // way is allowed.
    EXPECT_LE(qAbs(logout.secsTo(QDateTime::currentDateTime())), 5);
}

// GoogleTest runs TEST_P cases only for a suite that has been instantiated with parameters.
ERP_DB_TEST_SUITE(OperatorDialogs);
