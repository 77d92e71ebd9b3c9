// The approval account dialog driven offscreen: the name of the preset account, typing and picking an account,
// the refusals of OK, and what MeClose answers after OK, Cancel and the close box.
#include "DbTest.h"
#include "WindowDriver.h"

#include "ledger/frmGL.h"
#include "stock/frmApproveACC.h"

#include <QDialog>
#include <QLabel>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;

#include "QStringPrinters.h"

namespace {

// Adds three accounts to the test database and shows the dialog through run(), which hands a test
// the open widget with its driver and returns what the dialog signalled.
class ApproveAcc : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // GLJNSACC separates the rows: 5100 and 5200 carry 1 and can be booked to, while 5000
        // carries 0 and has to be treated like an account that does not exist.
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "INSERT INTO Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) VALUES ('5100', 'Selisih Stock', 1),"
            " ('5200', 'Biaya Produksi', 1), ('5000', 'Header Biaya', 0)")))
            << cnn().errorText().toStdString();
    }

    // The defaults stand for a dialog that never answered. Since closes counts the signals, a test
    // that expects 1 catches a missing answer as well as a doubled one.
    struct Answer {
        int closes = 0;
        bool ok = false;
        QString account;
    };
    // Shows the dialog preset with `account` and runs `drive` on it; what MeClose said.
    Answer run(const QString& account, const std::function<void(frmApproveACC*, WindowDriver&)>& drive)
    {
        frmApproveACC dialog;
        Answer a;
        QObject::connect(&dialog, qOverload<bool, const QString&>(&frmApproveACC::MeClose), &dialog,
                         [&a](bool ok, const QString& acc) {
                             ++a.closes;
                             a.ok = ok;
                             a.account = acc;
                         });
        // The handler is queued before ShowLookUp because it has to act while the dialog is up;
        // the answer is returned straight after that call.
        onNextModal([&](QWidget* dlg) {
            WindowDriver d(dlg);
            d.settle();
            drive(static_cast<frmApproveACC*>(dlg), d);
            // A drive that leaves the dialog open would keep the modal call waiting, so it is
            // rejected here. Once a button or close() has hidden the dialog this is skipped, and
            // the signal count stays as the drive left it.
            if (dlg->isVisible())
                static_cast<QDialog*>(dlg)->reject();
        });
        dialog.ShowLookUp(account);
        return a;
    }
};
ERP_DB_TEST_SUITE(ApproveAcc);

TEST_P(ApproveAcc, ShowsTheNameOfAKnownPresetAndNothingForAnUnknownOne)
{
    // 5000 is in the table, yet its name stays blank just as for the missing 9999.
    struct Case {
        QString preset, name;
    } cases[] = {{"5100", "Selisih Stock"}, {"9999", ""}, {"", ""}, {"5000", ""}};
    for (const Case& c : cases) {
        const Answer a = run(c.preset, [&](frmApproveACC* w, WindowDriver& d) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("COA"));
            EXPECT_EQ(d.text("txtEntri0"), c.preset);
            EXPECT_EQ(d.text("Label2"), c.name) << c.preset.toStdString();
            EXPECT_EQ(d.text("Label1"), QStringLiteral("Acc. Adjustment"));
            d.click("cmdCancel");
        });
        // Cancel answers with an empty account even when the preset was a valid one such as 5100.
        EXPECT_EQ(a.closes, 1);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.account, QString());
    }
}

TEST_P(ApproveAcc, OkReturnsTheTypedLedgerAccount)
{
    const Answer a = run("5100", [](frmApproveACC*, WindowDriver& d) {
        d.type("txtEntri0", "5200");
        d.click("cmdSave");
    });
    EXPECT_EQ(a.closes, 1);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.account, QStringLiteral("5200"));
}

TEST_P(ApproveAcc, OkRefusesAnEmptyBoxOrAnAccountOutsideTheLedgerAndStaysOpen)
{
    // Blanks alone count as empty and get the first message. The quote and the backslash must
    // reach the lookup as plain text. The nineteen nines are followed by one character that takes
    // two UTF-16 units, so that text has 20 characters but a QString length of 21.
    struct Case {
        QString typed, message;
    } cases[] = {
        {"", "Acc Adjustment tidak boleh kosong...!!!"},
        {"   ", "Acc Adjustment tidak boleh kosong...!!!"},
        {"9999", "Acc Adjustment tidak ditemukan...!!!"},
        {"5000", "Acc Adjustment tidak ditemukan...!!!"},  // a heading account, not one to book to
        {"51'00", "Acc Adjustment tidak ditemukan...!!!"},
        {"5100\\", "Acc Adjustment tidak ditemukan...!!!"},
        {QString(19, QLatin1Char('9')) + QString::fromUtf8("\xF0\x9F\x98\x80"), "Acc Adjustment tidak ditemukan...!!!"},
        {QString(10000, QLatin1Char('X')), "Acc Adjustment tidak ditemukan...!!!"},
    };
    for (const Case& c : cases) {
        const Answer a = run("5100", [&](frmApproveACC* w, WindowDriver& d) {
            // Set directly instead of typed, so the whole text arrives at once without key events.
            w->txtEntri0->setText(c.typed);
            d.click("cmdSave");
            EXPECT_TRUE(w->isVisible()) << c.typed.left(30).toStdString();
            // Exactly one message per refusal; left(30) keeps the 10000-character case from
            // flooding the failure output.
            EXPECT_EQ(prompter.takeTexts(), QStringList{c.message}) << c.typed.left(30).toStdString();
            d.click("cmdCancel");
        });
        EXPECT_FALSE(a.ok);
    }
    EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from Fin_Account")).toInt(), 3);
}

TEST_P(ApproveAcc, APickedAccountFillsTheBoxAndNameAndOkReturnsIt)
{
    const Answer a = run("5100", [](frmApproveACC*, WindowDriver& d) {
        // Queued from inside the outer handler and before the button is clicked, because the list
        // opens as a second modal window over the dialog.
        onNextModal([](QWidget* list) {
            WindowDriver l(list);
            l.settle();
            auto* grid = static_cast<frmGL*>(list)->tdbGrid;
            // The list stands on the preset account; one row down is the next ledger account.
            EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), QStringLiteral("5100"));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        d.click("cmdAcc0");
        EXPECT_EQ(d.text("txtEntri0"), QStringLiteral("5200"));
        EXPECT_EQ(d.text("Label2"), QStringLiteral("Biaya Produksi"));
        d.click("cmdSave");
    });
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.account, QStringLiteral("5200"));
}

TEST_P(ApproveAcc, ClosingThePickerWithoutAPickChangesNothing)
{
    const Answer a = run("5100", [](frmApproveACC*, WindowDriver& d) {
        onNextModal([](QWidget* list) { QTest::keyClick(static_cast<frmGL*>(list)->tdbGrid, Qt::Key_Escape); });
        d.click("cmdAcc0");
        EXPECT_EQ(d.text("txtEntri0"), QStringLiteral("5100"));
        EXPECT_EQ(d.text("Label2"), QStringLiteral("Selisih Stock"));
        d.click("cmdSave");
    });
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.account, QStringLiteral("5100"));
}

TEST_P(ApproveAcc, CancelAfterAPickAnswersFalseAndTheCloseBoxGivesThePresetBack)
{
    const Answer cancelled = run("5100", [](frmApproveACC*, WindowDriver& d) {
        onNextModal([](QWidget* list) {
            auto* grid = static_cast<frmGL*>(list)->tdbGrid;
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        d.click("cmdAcc0");
        EXPECT_EQ(d.text("txtEntri0"), QStringLiteral("5200"));
        d.click("cmdCancel");
    });
    // The box held 5200 at this point, but Cancel drops it: neither the pick nor the preset comes
    // back.
    EXPECT_EQ(cancelled.closes, 1);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.account, QString());

    // The close box also answers false, but with the preset 5100 instead of an empty account. A
    // caller therefore has to look at ok before using the account.
    const Answer closed = run("5100", [](frmApproveACC* w, WindowDriver& d) {
        d.type("txtEntri0", "5200");
        w->close();
    });
    EXPECT_EQ(closed.closes, 1);
    EXPECT_FALSE(closed.ok);
    EXPECT_EQ(closed.account, QStringLiteral("5100"));
}

}  // namespace
