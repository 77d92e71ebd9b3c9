// The period-control flows of the main window, offscreen and driven by keys and clicks with scripted answers:
// the month-end close from the month-and-year dialog, the reopen window, the daily lock and the replay.
#include "DbTest.h"
#include "DocumentRows.h"
#include "PeriodTestRows.h"
#include "FixtureMembers.h"
#include "TableContents.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/frmPeriode.h"
#include "costing/PeriodMenus.h"
#include "costing/frmBukaPeriode.h"
#include "costing/frmLockDaily.h"
#include "platform/ui/WindowHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTableView>

#include <ostream>

using namespace testsupport;
using namespace periodtest;

namespace {

// The whole question the close puts to the operator for February 2024. It is compared as an exact
// string, so its spaces and blank lines count.
const QString kQuestionFebruary =
    QStringLiteral("Untuk Menutup Periode Februari 2024 ini \n\nDiharapkan semua user tidak melakukan aktifitas pada semua program "
                   "\n\nuntuk menghindari terjadinya kesalahan perhitungan nilai yang akan ditutup...?");

}  // namespace

// Each test seeds rows, starts a flow through periodflow, fetches the window it opened from
// WindowHost and drives it by widget name. Answers must be queued in prompter before the click
// that asks for them, and takeTexts hands back the messages shown since the last take, so a test
// that skips a take would see old texts in its next comparison. The flows also share the globals
// dCloseDate and dLockDate with the tests.
class PeriodFlows : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // With the last close on 31 January 2024, February is the month to close next; the dates
        // and texts in the tests rest on this.
        dCloseDate = QDate(2024, 1, 31);
        bIsProduction = false;
        registerFixtureMembers();
        LinkAccounts::clear();
    }
    void TearDown() override
    {
        // The windows live in the host and not in the test, so they are cleared before the base
        // fixture tears down.
        ui::WindowHost::clear();
        DbTest::TearDown();
    }
    // ASSERT_TRUE leaves only this helper: a failed statement marks the test as failed, but the
    // test body goes on with its next line.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params).toInt(); }

    // Adds B1, a receipt of 5 of P1 at price 2 dated 2 February, inside the month the tests close.
    void receipt()
    {
        addReceipt(header(QStringLiteral("B1"), QDate(2024, 2, 2)), {stockLine(QStringLiteral("P1"), QString(), 5, 2)});
    }
    // Chooses a month in the close dialog the flow has shown and saves it.
    void chooseMonth(const QString& month, const QString& year)
    {
        // Call this only after a flow has opened the dialog. The save click runs the close itself,
        // questions included, so answers and modal handlers must be in place beforehand.
        frmPeriode* dialog = ui::WindowHost::instance<frmPeriode>();
        ASSERT_TRUE(dialog->isVisible());
        WindowDriver d(dialog);
        d.choose(QStringLiteral("cboBulan"), month);
        d.type(QStringLiteral("txtTahun"), year);
        d.click(QStringLiteral("cmdSave"));
    }
};

TEST_P(PeriodFlows, TheCloseRunsFromTheMonthDialogAfterItsTests)
{
    // One attempt to close: what is set up, what the operator picks and replies, and what must be
    // shown and stored afterwards.
    struct Case {
        const char* name;
        const char* month;
        bool unposted;
        int answers;  // -1: no question expected
        // Read only when answers is above 0; otherwise no reply is queued.
        bool answer;
        bool closed;
        QStringList messages;
    };
    const QString wrong = QStringLiteral("Periode yang dimasukkan itu salah...!!!");
    // The case that closes must stay last. The loop resets dCloseDate but not Inv_Close_Periode,
    // so a case after it would find one close row where it expects none.
    const Case cases[] = {
        {"the month of the last close", "Januari", false, -1, false, false, {wrong}},
        {"the operator says no", "Februari", false, 1, false, false, {kQuestionFebruary}},
        {"an unposted receipt", "Februari", true, 1, true, false,
         {kQuestionFebruary, QStringLiteral("Ada Transaksi di modul Pembelian / Retur Pembelian belum terposting...!!!")}},
        {"closed", "Februari", false, 1, true, true, {kQuestionFebruary, QStringLiteral("Tutup Periode Berhasil....!!!")}},
    };
    receipt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dCloseDate = QDate(2024, 1, 31);
        // The update has no where clause, so it unposts every purchase; the matching update at the
        // end of the loop restores them for the next case.
        if (c.unposted)
            exec(QStringLiteral("update Inv_Pembelian set Posted = 0"));
        // The month of the last close is refused before any question, so a reply queued for it
        // would be left over for the next case.
        if (c.answers > 0)
            prompter.answer(c.answer);
        periodflow::closePeriod();
        // The dialog opens on the month after the last close.
        WindowDriver d(ui::WindowHost::instance<frmPeriode>());
        EXPECT_EQ(d.text(QStringLiteral("cboBulan")), QStringLiteral("Februari"));
        EXPECT_EQ(d.text(QStringLiteral("txtTahun")), QStringLiteral("2024"));
        chooseMonth(QLatin1String(c.month), QStringLiteral("2024"));
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        // A close moves the date to the last day of the chosen month: February 2024 gives the
        // 29th, as it is a leap year. A refused or declined close leaves 31 January.
        EXPECT_EQ(dCloseDate, c.closed ? QDate(2024, 2, 29) : QDate(2024, 1, 31));
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Close_Periode")), c.closed ? 1 : 0);
        if (c.unposted)
            exec(QStringLiteral("update Inv_Pembelian set Posted = 1"));
    }
}

// The close and the replay of the new running month are one unit: a replay that runs short calls the close off,
// says so, and leaves the month open with its layers, journals and close rows as they were.
TEST_P(PeriodFlows, ACloseWhoseNewRunningMonthRunsShortIsCalledOffWhole)
{
    // The receipt gives February something to close, so that the failure comes from March alone.
    receipt();
    // A March sale of a batch that does not exist: the replay of the new running month fails.
    addSale(header(QStringLiteral("S9"), QDate(2024, 3, 5)), {stockLine(QStringLiteral("P9"), QStringLiteral("NONE"), 1)});
    // Reads the tables a close could change, so that the same reading can be compared before and
    // after.
    const auto state = [this] {
        return testsupport::tableContents(cnn(), {QStringLiteral("Inv_FIFO"), QStringLiteral("Inv_FIFO_Close"), QStringLiteral("v_GLNOTA"),
                                                  QStringLiteral("v_GLJURNAL"), QStringLiteral("Inv_Vendor_Balance"),
                                                  QStringLiteral("Inv_Close_Periode")});
    };
    // Taken after both documents are added and before the close starts, so any difference later
    // comes from the close.
    const QStringList before = state();
    prompter.answer(true);
    periodflow::closePeriod();
    // Registered before the save, because the list opens during that click and a modal window
    // would hold the click up until it is closed.
    onNextModal([](QWidget* list) { list->close(); });  // the list of short documents
    chooseMonth(QStringLiteral("Februari"), QStringLiteral("2024"));
    const QStringList messages = prompter.takeTexts();
    // The question and the cancellation. ASSERT stops the test here on a wrong count, since last()
    // on an empty list is not allowed.
    ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Tutup Periode dibatalkan, tidak ada yang disimpan: FIFO Stock bermasalah")))
        << messages.last().toStdString();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(dCloseDate, QDate(2024, 1, 31));
}

TEST_P(PeriodFlows, TheReopenWindowListsTheClosesAndUndoesTheChosenOne)
{
    receipt();
    prompter.answer(true);
    periodflow::closePeriod();
    chooseMonth(QStringLiteral("Februari"), QStringLiteral("2024"));
    // Drops the texts of the close, which the first test covers, so that later comparisons hold
    // only those of the reopen.
    prompter.takeTexts();
    ASSERT_EQ(dCloseDate, QDate(2024, 2, 29));

    periodflow::reopenPeriod();
    frmBukaPeriode* window = ui::WindowHost::instance<frmBukaPeriode>();
    WindowDriver d(window);
    d.show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Buka Kembali Tutup Periode"));
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    ASSERT_TRUE(grid && grid->model());
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // The first column is the close that would be undone, the second the close date that would
    // apply again: 29 February goes back to 31 January.
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("29-02-2024"));
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("31-01-2024"));

    // The ledger has closed February: refused.
    exec(QStringLiteral("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate) values (?, ?, 'GL', '2024-02-29')"),
         {sPTID, sLOID});
    // No reply is queued, as the ledger test comes before the question. The ledger's close on 29
    // February equals the one to undo, and the limit must be later than it, so equal dates are
    // refused.
    d.click(QStringLiteral("cmdRun"));
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{QStringLiteral("Batas pembukaan dari tutup periode harus lebih besar dari close date terakhir program GL...!!!")});
    // Without this the ledger's close would refuse the next two attempts as well.
    exec(QStringLiteral("delete from Inv_Close_Periode where Program = 'GL'"));
    // No.
    prompter.answer(false);
    d.click(QStringLiteral("cmdRun"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Apakah Anda Yakin untuk kembali Keperiode 2024-02")});
    EXPECT_TRUE(window->isOpen());
    // Yes: reopened, the window closes and the running month is replayed.
    prompter.answer(true);
    d.click(QStringLiteral("cmdRun"));
    EXPECT_EQ(prompter.takeTexts(), (QStringList{QStringLiteral("Apakah Anda Yakin untuk kembali Keperiode 2024-02"),
                                                 QStringLiteral("Kembali Keperiode sebelummnya berhasil...!!!")}));
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(dCloseDate, QDate(2024, 1, 31));
    // The layer of B1 is there once with its full 5, so the replay neither lost nor doubled it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_FIFO where NoFaktur = 'B1' and InQty = 5")), 1);

    // Nothing left to reopen.
    exec(QStringLiteral("delete from Inv_Close_Periode"));
    // The driver and pointer from the first opening are used again, so this relies on the host
    // giving out the same window.
    periodflow::reopenPeriod();
    d.show();
    d.click(QStringLiteral("cmdRun"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tidak ada tutup periode yang dapat dibuka kembali...!!!")});
    window->closeWindow();
}

// The reopen and the replay of the months it opens are one unit: when the replay runs short the reopen is called
// off, the operator reads that nothing was saved, and the month stays closed with the window open on it.
TEST_P(PeriodFlows, AReopenWhoseReplayRunsShortIsCalledOff)
{
    receipt();
    prompter.answer(true);
    periodflow::closePeriod();
    chooseMonth(QStringLiteral("Februari"), QStringLiteral("2024"));
    prompter.takeTexts();
    // The sale is added only after this close has succeeded; added earlier, it would have made the
    // close itself run short.
    ASSERT_EQ(dCloseDate, QDate(2024, 2, 29));
    // A March sale of a batch that does not exist: the replay of February and March after the reopen fails.
    addSale(header(QStringLiteral("S9"), QDate(2024, 3, 5)), {stockLine(QStringLiteral("P9"), QStringLiteral("NONE"), 1)});
    // The replay's own table Inv_FIFO_Replay is compared too, so a reopen called off must leave no
    // trace there either.
    const QStringList tables{QStringLiteral("Inv_FIFO"), QStringLiteral("Inv_FIFO_Close"), QStringLiteral("Inv_Close_Periode"),
                             QStringLiteral("v_GLNOTA"), QStringLiteral("v_GLJURNAL"), QStringLiteral("Inv_Vendor_Balance"),
                             QStringLiteral("Inv_FIFO_Replay")};
    const QStringList before = tableContents(tables);

    periodflow::reopenPeriod();
    frmBukaPeriode* window = ui::WindowHost::instance<frmBukaPeriode>();
    WindowDriver d(window);
    d.show();
    prompter.answer(true);
    onNextModal([](QWidget* list) { list->close(); });  // the list of short documents
    // This one click asks the question, reopens, replays, opens the list of short documents and
    // calls the reopen off.
    d.click(QStringLiteral("cmdRun"));
    const QStringList messages = prompter.takeTexts();
    ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.at(1).startsWith(QStringLiteral("Buka Kembali Tutup Periode dibatalkan, tidak ada yang disimpan: ")))
        << messages.at(1).toStdString();
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(dCloseDate, QDate(2024, 2, 29));
    EXPECT_EQ(tableContents(tables), before);
    window->closeWindow();
}

TEST_P(PeriodFlows, TheDailyLockOpensOnTheEffectiveDateAndRefusesADayBeforeTheClose)
{
    // One showing of the lock window: the close date and stored lock it starts from, the date it
    // must show, the date typed, and the outcome.
    struct Case {
        const char* name;
        QDate closeDate;
        QDate stored;  // null: no row
        QDate shown;
        QDate typed;
        QStringList messages;
        QDate storedAfter;
    };
    const QString refusal = QStringLiteral(" Lock Date harus lebih besar atau sama dengan close date 31-01-2024");
    // The date shown is the later of the close date and the stored lock: a lock of 10 February
    // under a close of 29 February shows the 29th. With no row the close date is shown. A typed
    // date equal to the close date is accepted; one day earlier is refused.
    const Case cases[] = {
        {"no row: inserted", QDate(2024, 1, 31), QDate(), QDate(2024, 1, 31), QDate(2024, 2, 15), {}, QDate(2024, 2, 15)},
        {"a close overtook the lock", QDate(2024, 2, 29), QDate(2024, 2, 10), QDate(2024, 2, 29), QDate(2024, 2, 29), {},
         QDate(2024, 2, 29)},
        {"the same date again", QDate(2024, 1, 31), QDate(2024, 2, 15), QDate(2024, 2, 15), QDate(2024, 2, 15), {}, QDate(2024, 2, 15)},
        {"moved back to the close date", QDate(2024, 1, 31), QDate(2024, 2, 15), QDate(2024, 2, 15), QDate(2024, 1, 31), {},
         QDate(2024, 1, 31)},
        {"before the close date", QDate(2024, 1, 31), QDate(2024, 2, 15), QDate(2024, 2, 15), QDate(2024, 1, 30), {refusal},
         QDate(2024, 2, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, so the row count of 1 below proves that a save
        // inserts when there is no row and updates when there is one.
        exec(QStringLiteral("delete from inv_Lock"));
        if (c.stored.isValid())
            exec(QStringLiteral("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)"), {sPTID, sLOID, c.stored});
        // Set before the window opens, since the date it shows depends on it.
        dCloseDate = c.closeDate;
        periodflow::dailyLock();
        frmLockDaily* window = ui::WindowHost::instance<frmLockDaily>();
        WindowDriver d(window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Daily Lock"));
        auto* date = d.get<QDateEdit>(QStringLiteral("dtpDate"));
        ASSERT_TRUE(date);
        EXPECT_EQ(date->date(), c.shown);
        date->setDate(c.typed);
        d.click(QStringLiteral("cmdSave"));
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(window->isVisible(), !c.messages.isEmpty());  // a refusal keeps the window open
        if (window->isVisible())
            d.click(QStringLiteral("cmdCancel"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from inv_Lock")), 1);
        EXPECT_EQ(cnn().scalar(QStringLiteral("select LockDate from inv_Lock")).toDate(), c.storedAfter);
        // After a refusal nothing was saved, so the global is compared with the typed date only
        // when no message came.
        if (c.messages.isEmpty()) {
            EXPECT_EQ(dLockDate, c.typed);
        }
    }
}

TEST_P(PeriodFlows, TheReplayWarnsAsksAndReports)
{
    receipt();
    const QString warning = QStringLiteral("Sewaktu melakukan proses rekalkulasi Saldo FIFO, mohon semua user keluar dari program...!!!");
    const QString question = QStringLiteral("Rekalkulasi kembali saldo stock FIFO anda...?");
    prompter.answer(false);
    periodflow::recalcFifo();
    // Two texts but one queued reply: the warning is only shown, and the question takes the
    // answer.
    EXPECT_EQ(prompter.takeTexts(), (QStringList{warning, question}));
    // Adding the receipt builds no layer by itself, so the single row counted after the second run
    // comes from the replay.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_FIFO")), 0);
    prompter.answer(true);
    periodflow::recalcFifo();
    EXPECT_EQ(prompter.takeTexts(), (QStringList{warning, question, QStringLiteral("Rekalkulasi FIFO Berjalan Selesai...!!!")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_FIFO")), 1);
}

// TEST_P bodies run only when their suite is instantiated; without this line none of the tests
// above would run.
ERP_DB_TEST_SUITE(PeriodFlows);
