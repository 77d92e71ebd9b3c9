// The three ledger tools driven offscreen: the regeneration's gates and run, the journal check's runs and its
// failure, the transfer's period checks, names and messages.
#include "DbTest.h"
#include "FinanceTarget.h"
#include "JournalRows.h"
#include "WindowDriver.h"
#include "WordedFailure.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/OpenerRegistry.h"
#include "ledger/LedgerWindows.h"
#include "ledger/frmCheckJurnal.h"
#include "ledger/frmGenerateGL.h"
#include "ledger/frmPostTransaksi.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBox.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

using testsupport::WindowDriver;

namespace {

// Each listed key gets "9" plus its first three letters, so HUTANG becomes 9HUT. The codes are
// filled, not unique: DISCBELI and DISCJUAL are both 9DIS, HPP1 and HPP2 both 9HPP, so a test
// cannot tell such a pair apart by its account.
void setAllLinks()
{
    LinkAccounts::clear();
    for (const char* k : {"DISCBELI", "DISCJUAL", "HUTANG", "PEMBELIAN", "PENJUALAN", "PIUTANG", "PPNMASUKAN", "PPNKELUARAN",
                          "RETURBELI", "RETURJUAL", "ADJUST", "PERSEDIAAN", "HPP2", "HPP1"})
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(k))] = QStringLiteral("9") + QLatin1String(k).left(3);
}

// The link accounts, the production flag and the close dates are program-wide globals, so SetUp
// writes them anew for each test and a test may change them freely before it makes its window.
class LedgerToolWindows : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAllLinks();
        bIsProduction = false;
        // March 2024 lies between the two dates: still open for the regeneration, which needs a
        // start after dGLCloseDate, and already closed for the transfer, whose end may not pass
        // dCloseDate.
        dGLCloseDate = QDate(2024, 2, 29);
        dCloseDate = QDate(2024, 3, 31);
        // One posted receipt, B1 of 5 March, is what the regeneration has to find. Its total of
        // 100 equals the single detail line below, 10 x 10, and both rows carry the same four key
        // values.
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Rate, JlhFaktur, Posted, acc_biaya, acc_hutang)"
            " VALUES ('GEN', 'K', 'B', 'B1', '2024-03-05', 'SUP1', 1, 100, 1, '5100', '2100')")));
        ASSERT_TRUE(cnn().execute(QStringLiteral(
            "INSERT INTO Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, Harga, Qty) VALUES ('GEN', 'K', 'B', 'B1', 10, 10)")));
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name) VALUES ('SUP1', 'Toko')")));
    }
    void TearDown() override
    {
        // An ASSERT that leaves a test early skips the rest of its body, so a failure still armed
        // there is disarmed here, before the base class does its own work on the way out.
        cnn().failStatement(0);
        bIsProduction = false;
        LinkAccounts::clear();
        DbTest::TearDown();
    }
    // The regeneration and the transfer name their two date boxes alike, so one helper serves both
    // windows.
    void setDates(WindowDriver& d, const QDate& from, const QDate& to)
    {
        d.get<ui::DateBox>(QStringLiteral("dtpDate"))->setDate(from);
        d.get<ui::DateBox>(QStringLiteral("dtpDate2"))->setDate(to);
    }
};

// One window goes through four runs: refused by date, declined, confirmed, and confirmed for a
// kind without documents. Taking the texts after each click keeps the messages of one run out of
// the next comparison.
TEST_P(LedgerToolWindows, RegenerationGatesAndRun)
{
    const QString closed = QStringLiteral("Tanggal yang dimasukkan tidak valid\r\rkarna di GL telah mengalami tutup periode "
                                          "untuk tanggal tersebut...!!!");
    // This window is not modal: ShowMe returns at once and the test drives it directly, where the
    // other two tools need a handler set up beforehand.
    frmGenerateGL w;
    w.ShowMe();
    WindowDriver d(&w);
    d.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Auto Generate To GL"));
    EXPECT_TRUE(d.checked(QStringLiteral("optBeli")));
    for (const char* option : {"optAdjust", "optPakai", "optHasil"})
        EXPECT_FALSE(d.enabled(QLatin1String(option))) << option << ": production kinds at a location without production";

    // The start on the ledger's close date is refused; the day after passes to the question (answered No).
    setDates(d, dGLCloseDate, QDate(2024, 3, 31));
    d.click(QStringLiteral("cmdSave"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{closed});
    setDates(d, dGLCloseDate.addDays(1), QDate(2024, 3, 31));
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is still being handled.
    prompter.answer(false);
    d.click(QStringLiteral("cmdSave"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Auto Generate Transaksi Berikut Ini...?")});
    EXPECT_TRUE(testsupport::journalRows().headers.isEmpty());

    // Yes: the receipts of March get their journal, and the window stays open for the next run.
    prompter.answer(true);
    d.click(QStringLiteral("cmdSave"));
    EXPECT_EQ(prompter.takeTexts(), (QStringList{QStringLiteral("Auto Generate Transaksi Berikut Ini...?"),
                                                 QStringLiteral("Transfer jurnal pembelian ke GL selesai...!!!")}));
    EXPECT_EQ(testsupport::journalRows(QStringLiteral("B1")).headers.size(), 1);
    EXPECT_TRUE(w.isVisible());

    // A kind without documents in the range.
    d.click(QStringLiteral("optNDebet"));
    prompter.answer(true);
    d.click(QStringLiteral("cmdSave"));
    // The confirmation question comes first in the list, so only the last text is compared.
    EXPECT_EQ(prompter.takeTexts().last(), QStringLiteral("Tidak ada data pada periode yang dimasukkan...!!!"));
    w.close();
}

// The purchase kind is the one preselected, yet an empty sales return or production account
// refuses the run too. The refusal comes before the question, which is why no answer is prepared,
// and it closes the window.
TEST_P(LedgerToolWindows, RegenerationRefusesEveryKindWhileALinkAccountIsMissing)
{
    struct Case {
        const char* emptied;
        bool production;
    };
    for (const Case& c : {Case{"RETURJUAL", false}, Case{"HPP1", true}}) {
        SCOPED_TRACE(c.emptied);
        setAllLinks();
        // Filling all accounts again at the top of each round leaves exactly one empty here;
        // otherwise the second round would still miss RETURJUAL as well.
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(c.emptied))].clear();
        bIsProduction = c.production;
        frmGenerateGL w;
        w.ShowMe();
        WindowDriver d(&w);
        d.show();
        EXPECT_EQ(d.enabled(QStringLiteral("optHasil")), c.production);
        setDates(d, QDate(2024, 3, 1), QDate(2024, 3, 31));
        d.click(QStringLiteral("cmdSave"));
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Account Code masih belum disetting, proses dibatalkan...!!!")});
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(testsupport::journalRows().headers.isEmpty());
    }
}

// The link accounts are read when OK starts the run: a read that fails is told as a failure with its log
// reference and nothing runs, whatever the program held from before (every account is set here).
TEST_P(LedgerToolWindows, RegenerationStopsWhenTheLinkAccountsCannotBeRead)
{
    // The first statement of the window, from its opening on, fails: the read of the link accounts.
    cnn().failStatement(1);
    frmGenerateGL w;
    w.ShowMe();
    WindowDriver d(&w);
    d.show();
    setDates(d, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // This one Yes serves the second OK: the first fails before the question is asked, as its
    // single message shows.
    prompter.answer(true);
    d.click(QStringLiteral("cmdSave"));
    cnn().failStatement(0);
    const QStringList shown = prompter.takeTexts();
    // An ASSERT, since first() on an empty list would be invalid in the checks that follow.
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Membaca akun penghubung GL gagal"))) << shown.first().toStdString();
    EXPECT_TRUE(testsupport::isWordedFailure(shown.first())) << shown.first().toStdString();
    EXPECT_TRUE(testsupport::journalRows().headers.isEmpty());
    // The window stays open: OK runs once the accounts can be read.
    EXPECT_TRUE(w.isVisible());
    d.click(QStringLiteral("cmdSave"));
    EXPECT_EQ(prompter.takeTexts(), (QStringList{QStringLiteral("Auto Generate Transaksi Berikut Ini...?"),
                                                 QStringLiteral("Transfer jurnal pembelian ke GL selesai...!!!")}));
    EXPECT_EQ(testsupport::journalRows(QStringLiteral("B1")).headers.size(), 1);
    w.close();
}

TEST_P(LedgerToolWindows, JournalCheckRunsAndStopsAtAFailure)
{
    frmCheckJurnal w;
    // ShowMe blocks until the modal window closes, so the whole test body is handed over before
    // that call. The close at the end of the handler is what lets ShowMe return.
    testsupport::onNextModal([&](QWidget*) {
        WindowDriver d(&w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Checking Jurnal"));
        EXPECT_TRUE(d.checked(QStringLiteral("optPiutang")));
        EXPECT_EQ(w.month(), QDate::currentDate().month());
        EXPECT_EQ(w.year(), QDate::currentDate().year());
        d.choose(QStringLiteral("cboBulan"), QStringLiteral("Maret"));
        d.get<QComboBox>(QStringLiteral("cboTahun"))->setEditText(QStringLiteral("2024"));
        auto* list = d.get<QListWidget>(QStringLiteral("List1"));
        d.click(QStringLiteral("optHutang"));
        d.click(QStringLiteral("cmdCheck"));
        EXPECT_EQ(list->count(), 18);
        // A second run shows only its own lines.
        d.click(QStringLiteral("optPiutang"));
        d.click(QStringLiteral("cmdCheck"));
        // Had the 18 lines of the run before been kept, the count would be 25.
        EXPECT_EQ(list->count(), 7);
        EXPECT_EQ(list->item(6)->text(), QStringLiteral("Check AR : Done "));
        // The third statement fails: its text goes to Text1, the run stops after its heading.
        cnn().failStatement(3);
        d.click(QStringLiteral("cmdCheck"));
        cnn().failStatement(0);
        // Four lines instead of the seven of a full run of the same kind show that the remaining
        // steps were not carried out.
        EXPECT_EQ(list->count(), 4);
        const QString sql = d.get<QPlainTextEdit>(QStringLiteral("Text1"))->toPlainText();
        EXPECT_TRUE(sql.contains(QLatin1String("a.IsARModul<>'1'"))) << sql.toStdString();
        // No texts were taken earlier in this test, so the count of one also shows that the two
        // good runs raised no message.
        EXPECT_EQ(prompter.takeTexts().size(), 1);
        // A month text that is no month of the list and a year without digits select nothing.
        d.get<QComboBox>(QStringLiteral("cboBulan"))->setEditText(QStringLiteral("Maretx"));
        // Digits after a leading letter are not picked out: the year reads 0, not 2024.
        d.get<QComboBox>(QStringLiteral("cboTahun"))->setEditText(QStringLiteral("x2024"));
        EXPECT_EQ(w.month(), 0);
        EXPECT_EQ(w.year(), 0);
        w.close();
    });
    w.ShowMe();
}

TEST_P(LedgerToolWindows, TransferChecksThePeriodAndTheName)
{
    FinanceTarget target(cnn(), QStringLiteral("ERP_Finance"));
    // J1 is dated on the last day of the period, so the copying case also proves that the end date
    // is included.
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS)"
                                             " VALUES ('GEN', 'K', 'J1', '2024-03-31', 'x', 'ADMIN', 'INV_JUAL')")));
    struct Case {
        QDate from, to;
        QString name;
        const char* option;
        QStringList messages;
        bool copied;  // J1 is in the finance target afterwards
    };
    // The target is shared by all rounds and not emptied between them, so the one case that copies
    // J1 must stay last; any case after it that expects no J1 would fail.
    const Case cases[] = {
        {QDate(2024, 2, 1), QDate(2024, 1, 31), QStringLiteral("ERP_Finance"), "optJurnal",
         {QStringLiteral("Periode Tanggal yang dimasukkan salah...!!!")}, false},
        {QDate(2024, 3, 1), QDate(2024, 4, 1), QStringLiteral("ERP_Finance"), "optJurnal",
         {QStringLiteral("Periode yang dimasukkan harus telah mengalami tutup periode...!!!")}, false},
        {QDate(2024, 3, 1), QDate(2024, 3, 31), QString(), "optJurnal",
         {QStringLiteral("Database tujuan belum diisi...!!!")}, false},
        {QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("ERP'Finance"), "optJurnal",
         {QStringLiteral("Nama database tujuan 'ERP'Finance' tidak valid...!!!")}, false},
        {QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("ERP_Finance"), "optHutang",
         {QStringLiteral("Post Transaksi Sukses")}, false},
        // the period ends on the close date itself
        {QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral(" ERP_Finance "), "optJurnal",
         {QStringLiteral("Post Jurnal Transaksi Sukses")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.first().toStdString());
        frmPostTransaksi w;
        testsupport::onNextModal([&](QWidget*) {
            WindowDriver d(&w);
            // Checked in every round: a name typed or an option chosen in an earlier window does
            // not carry over to the next.
            EXPECT_EQ(d.text(QStringLiteral("Text1")), QStringLiteral("ERP_Finance"));
            EXPECT_TRUE(d.checked(QStringLiteral("optHutang")));
            setDates(d, c.from, c.to);
            // An empty name is typed as a single blank, which the window must treat as no name at
            // all. In the last case the blanks around ERP_Finance must likewise not hinder the
            // copy.
            d.type(QStringLiteral("Text1"), c.name.isEmpty() ? QStringLiteral(" ") : c.name);
            d.click(QLatin1String(c.option));
            EXPECT_TRUE(d.checked(QLatin1String(c.option)));
            d.click(QStringLiteral("cmdSave"));
            EXPECT_EQ(prompter.takeTexts(), c.messages);
            EXPECT_TRUE(w.isVisible());
            d.click(QStringLiteral("cmdCancel"));
        });
        w.ShowMe();
        // The bars around J1 match a whole cell, so a number such as J10 would not count.
        EXPECT_EQ(target.rows().filter(QStringLiteral("|J1|")).size() > 0, c.copied);
    }
}

TEST_P(LedgerToolWindows, TheMenuOpensTheTools)
{
    registerLedgerWindows();
    for (const char* name : {"frmCheckJurnal", "frmPostTransaksi"}) {
        SCOPED_TRACE(name);
        QString shown;
        // If no modal window appears, the handler never runs, shown stays empty and the name
        // comparison fails. Closing the window lets open() return.
        testsupport::onNextModal([&](QWidget* modal) {
            shown = modal->objectName();
            modal->close();
        });
        EXPECT_TRUE(OpenerRegistry::instance().open(QLatin1String(name)));
        EXPECT_EQ(shown, QLatin1String(name));
    }
    // The regeneration stays open without modality, one instance however often it is opened.
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmGenerateGL")));
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmGenerateGL")));
    int open = 0;
    // Counting visible windows by object name catches a second instance, which the two successful
    // open() calls alone would not reveal. Each one found is closed so that it does not stay on
    // screen after the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmGenerateGL") && w->isVisible()) {
            ++open;
            EXPECT_FALSE(w->isModal());
            w->close();
        }
    EXPECT_EQ(open, 1);
}

// TEST_P only defines parameterised bodies; they run once the suite is instantiated with its
// parameters.
ERP_DB_TEST_SUITE(LedgerToolWindows);

}  // namespace
