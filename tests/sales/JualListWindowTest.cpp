/*
 * Drives the delivery list by the keys and buttons an operator uses, and checks what the operator
 * is told, what the window shows and what the database holds afterwards. The fixture hosts the
 * list in an MDI area, and the tests put sales straight into the tables or save them through the
 * sales service before opening it. The period list shows only the sales of the day set as today,
 * so a sale's date decides whether a test can act on it. Texts collect in the prompter until
 * taken, so a test takes them after the step that caused them, or they would count towards the
 * next check.
 */
#include "JualEntryFixture.h"

#include "BackendDatabase.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "core/LinkAccounts.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "costing/frmPost.h"
#include "platform/ui/WindowHost.h"
#include "sales/SalesMenus.h"
#include "sales/frmJual.h"

#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QTableView>
#include <QTest>

using testsupport::WindowDriver;

// The delivery list driven offscreen in a main window's MDI area.
class JualListWindow : public JualEntryTest {
protected:
    void SetUp() override
    {
        JualEntryTest::SetUp();
        addCustomer(QStringLiteral("C1"));
        addProduct(QStringLiteral("A"));
        // Posting and unposting refuse to open their dialog while one of these four accounts is
        // blank. One number serves for all of them here, as these tests do not look at the
        // journals.
        for (const char* key : {"PIUTANG", "DISCJUAL", "PENJUALAN", "PPNKELUARAN"})
            aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QStringLiteral("1100");
        m_main = std::make_unique<QMainWindow>();
        // Owned by the main window as its child; m_area only points to it.
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        // The host must know the area before openList asks it for the list.
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    // Undoes the setup from the list outwards: the hooks, the list, the host's hold on the area,
    // then the main window that owns the area. The base fixture goes last.
    void TearDown() override
    {
        // This hook and the frmCHFaktur opener outlive a test, and their lambdas hold references
        // to that test's locals. Left in place, a later F7 or F5 would call into variables that no
        // longer exist.
        frmJual::setViaPrompt(nullptr);
        OpenerRegistry::instance().remove(QStringLiteral("frmCHFaktur"));
        // The pointer is null if the list was never opened or is already deleted, and a test may
        // have closed it itself.
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        EXPECT_FALSE(testsupport::modalActionsPending());
        // The host lets go of the area before the area is destroyed with its main window.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        LinkAccounts::clear();
        JualEntryTest::TearDown();
    }

    // A sale header as the save leaves it, with the given state.
    void addSale(const QString& no, const QDate& date, int posted = 0, int cancelled = 0, double amount = 1234.5,
                 const QString& via = QString())
    {
        // Every sale is for C1 on order SO-1, at rate 1, not approved and outside the receivables
        // module. A test that needs another order or state updates the row afterwards.
        exec(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, "
                            "Currency_Id, Rate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, IsCancel, IsARModul, "
                            "VIA, IsPrint, Approve_By) values (?, ?, 'S', ?, 'SO-1', ?, 'C1', 'IDR', 1, ?, 0, 0, 0, 0, "
                            "?, ?, '0', ?, 0, '')"),
             {sPTID, sLOID, no, date, amount, posted, cancelled, via});
        // One unit at the full amount, so the line adds up to the header's amount.
        exec(QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Qty, Harga, Amount) "
                            "values (?, ?, ?, 'S', 'A', 1, ?, ?)"),
             {sPTID, sLOID, no, amount, amount});
    }
    // Asks the host for the list without a key, which is the period list. The list of a single
    // order is a separate window under a key of its own.
    frmJual* openList()
    {
        m_list = ui::WindowHost::instance<frmJual>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    void key(int k)
    {
        // The grid needs the focus first, since a button clicked earlier may have taken it.
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    void click(const QString& caption)
    {
        WindowDriver(m_list).click(caption);
        WindowDriver::settle();
    }
    // Each right is a program's id with six digits, in the order of the columns below: tambah,
    // koreksi, hapus, lihat, cetak, post. "111110" thus grants everything but post. A program not
    // named gets no row, which is how tests take away the rights of INV_CLOSE.
    void loginWithRights(const QList<QPair<QString, QString>>& rights)
    {
        // Clears the rows of an earlier call, so the rights given now are the only ones the group
        // has.
        exec(QStringLiteral("delete from setotorisasi where OTORTIPE='LIMITED'"));
        for (const auto& r : rights) {
            const QString& f = r.second;
            exec(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)"),
                 {r.first, f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(),
                  f.mid(4, 1).toInt(), f.mid(5, 1).toInt()});
        }
        // The group stays limited until something sets it back, so a test that needs full rights
        // again must restore it.
        sUserGroup = QStringLiteral("LIMITED");
    }
    int rows() const { return m_list->tdbGrid->model()->rowCount(); }
    QString via(const QString& no) { return scalar(QStringLiteral("select VIA from Inv_Penjualan where NoFaktur=?"), {no}).toString(); }

    // Becomes null by itself when the window is deleted, so TearDown can test it after a list has
    // been closed.
    QPointer<frmJual> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(JualListWindow);

// The two sales are a day apart and today is 10 March, so only SJ-002 may be listed.
TEST_P(JualListWindow, OpensOnTodaysSalesAndShowsTheAmountOnlyWithTheRight)
{
    addSale(QStringLiteral("SJ-001"), QDate(2026, 3, 9));
    addSale(QStringLiteral("SJ-002"), QDate(2026, 3, 10));
    openList();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Penjualan"));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(m_list->tdbGrid->model()->index(0, 0).data().toString(), QStringLiteral("SJ-002"));
    EXPECT_FALSE(m_list->tdbGrid->isColumnHidden(8));
    // Closed and opened again so that the columns are set up under the limited rights.
    m_list->closeWindow();

    loginWithRights({{QStringLiteral("INV_JUAL"), QStringLiteral("111111")}});
    openList();
    EXPECT_TRUE(m_list->tdbGrid->isColumnHidden(8));
}

// Without a current row each key and button must give up before it asks or refuses anything. The
// link accounts are filled by SetUp, so a blank account is not what keeps the posting dialog shut.
TEST_P(JualListWindow, AnEmptyListDoesNothingAndSaysNothing)
{
    openList();
    ASSERT_EQ(rows(), 0);
    for (int k : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_F5, Qt::Key_F7, Qt::Key_F9, Qt::Key_F12})
        key(k);
    for (const char* b : {"Edit", "Delete", "S. Jalan", "Faktur", "Posting", "Un Post", "Approve", "Un Apprv", "FC Approve"})
        click(QString::fromLatin1(b));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_FALSE(m_list->postDialog()->isShowing());
}

// The dates isolate each check: closed up to 28 February, locked up to 5 March. A sale of 8 March
// is past both, so only its state can refuse it; one of 4 March is past the closing but still
// locked. The sale of 27 February is refused even with every right.
TEST_P(JualListWindow, DeletionChecksTheCloseDateThenTheStateThenTheLock)
{
    dCloseDate = QDate(2026, 2, 28);
    exec(QStringLiteral("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)"), {sPTID, sLOID, QDate(2026, 3, 5)});
    struct Case {
        const char* name;
        QDate date;
        int posted, cancelled;
        bool limited;
        QStringList messages;
        // Whether the deletion goes through; this also decides if a confirmation is expected and
        // has to be answered.
        bool deleted;
    } cases[] = {
        {"closed period, every right", QDate(2026, 2, 27), 0, 0, false, {"Transaksi Periode ini Telah ditutup...!!!"}, false},
        {"posted", QDate(2026, 3, 8), 1, 0, false, {"Transaksi ini telah mengalami posting data...!!!"}, false},
        {"cancelled (a cancel needs the posting)", QDate(2026, 3, 8), 0, 1, false,
         {"Transaksi ini telah mengalami posting data...!!!"}, false},
        {"locked without the supervisor's right", QDate(2026, 3, 4), 0, 0, true, {"Data telah dilock oleh supervisor...!!!"}, false},
        {"locked, supervisor", QDate(2026, 3, 4), 0, 0, false, {"Delete This 'SJ-009' Invoice ?"}, true},
        {"open", QDate(2026, 3, 8), 0, 0, true, {"Delete This 'SJ-009' Invoice ?"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier limited case leaves its group set, so every case starts again from the
        // company's own group.
        sUserGroup = testsupport::FixtureCompany::group();
        addSale(QStringLiteral("SJ-009"), c.date, c.posted, c.cancelled);
        if (c.limited)
            loginWithRights({{QStringLiteral("INV_JUAL"), QStringLiteral("111111")}});
        sys().setToday(c.date);  // the list opens on the sale's day
        openList();
        ASSERT_EQ(rows(), 1);
        // Queued before the key, because the question is asked while the key is being handled. The
        // refused cases queue nothing, or the unused answer would be left for a later question.
        if (c.deleted)
            prompter.answer(true);
        key(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        const int left = count(QStringLiteral("select count(*) from Inv_Penjualan where NoFaktur='SJ-009'"));
        EXPECT_EQ(left, c.deleted ? 0 : 1);
        if (c.deleted) {
            // A deletion must leave exactly one trace in the log.
            EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan_Log where NoFaktur='SJ-009'")), 1);
        }
        m_list->closeWindow();
        // The log is emptied too: the next case deletes the same number, and its count would come
        // to 2.
        for (const char* t : {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Log"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }
}

// One blank account out of the four is enough to refuse, for posting and unposting alike.
TEST_P(JualListWindow, PostingNeedsTheFourLinkAccountsBeforeTheDialogOpens)
{
    addSale(QStringLiteral("SJ-001"), QDate(2026, 3, 10));
    openList();
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PPNKELUARAN"))].clear();
    for (const char* b : {"Posting", "Un Post"}) {
        click(QString::fromLatin1(b));
        EXPECT_EQ(prompter.takeTexts(),
                  QStringList{"Setting Variabel untuk koneksi ke GL belum diset, proses dibatalkan...!!!"})
            << b;
        EXPECT_FALSE(m_list->postDialog()->isShowing());
    }
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PPNKELUARAN"))] = QStringLiteral("2100");
    click(QStringLiteral("Posting"));
    frmPost* dlg = m_list->postDialog();
    ASSERT_TRUE(dlg->isShowing());
    // The dialog opens with the current sale as both ends of the range, so saving it unchanged
    // handles that sale alone.
    EXPECT_EQ(dlg->Faktur1(), QStringLiteral("SJ-001"));
    EXPECT_EQ(dlg->Faktur2(), QStringLiteral("SJ-001"));
    EXPECT_EQ(dlg->Date1(), QDate(2026, 3, 10));
    dlg->reject();
    WindowDriver::settle();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan where Posted=1")), 0);

    // Without the post right: the refusal, for unposting too.
    loginWithRights({{QStringLiteral("INV_JUAL"), QStringLiteral("111110")}});
    // The accounts are all filled by now, so only the missing post right can refuse. The list was
    // opened before the rights changed, so they are looked up at the click.
    click(QStringLiteral("Un Post"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
}

TEST_P(JualListWindow, PostingAndUnpostingARangeGoThroughTheDialog)
{
    addOrder(QStringLiteral("SO-1"), QStringLiteral("C1"), {{"A", 5, 100}});
    // Ten units at a cost of 40. The sale takes three of them, hence the line's cost of 120 below.
    addLayer(QStringLiteral("RCV-1"), QStringLiteral("A"), QStringLiteral("B1"), 10, 40);
    auto l = line("A", 3, 100);
    l.batchNo = QStringLiteral("B1");
    l.hpp = 120;
    ASSERT_EQ(sales::saveJual(draft(QStringLiteral("SJ-001"), QStringLiteral("SO-1"), {l}), true),
              sales::JualSaveResult::Saved);
    openList();
    // The order matters: unposting needs the sale the first round posted. Posting takes 3 out of
    // the layer, and unposting brings OutQty back to 0.
    for (bool post : {true, false}) {
        click(post ? QStringLiteral("Posting") : QStringLiteral("Un Post"));
        ASSERT_TRUE(m_list->postDialog()->isShowing());
        WindowDriver(m_list->postDialog()).click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan where Posted=1")), post ? 1 : 0);
        EXPECT_DOUBLE_EQ(number(QStringLiteral("select OutQty from Inv_FIFO where NoFaktur='RCV-1'")), post ? 3 : 0);
        // The list shows the new state.
        const int postCol = 12;
        // The posted column may give its state as a check mark or as a plain value; either is
        // accepted.
        EXPECT_EQ(m_list->tdbGrid->model()->index(0, postCol).data(Qt::CheckStateRole).toInt() != 0
                      || m_list->tdbGrid->model()->index(0, postCol).data().toBool(),
                  post);
    }
}

// A run stands when the list cannot be read again after it: the operator reads that the sale was posted (or its
// posting undone) and that only the list could not be read, never as if the run had failed.
TEST_P(JualListWindow, AListThatCannotBeReadAfterARunSaysTheRunWentThrough)
{
    addOrder(QStringLiteral("SO-1"), QStringLiteral("C1"), {{"A", 5, 100}});
    addLayer(QStringLiteral("RCV-1"), QStringLiteral("A"), QStringLiteral("B1"), 10, 40);
    auto l = line("A", 3, 100);
    l.batchNo = QStringLiteral("B1");
    l.hpp = 120;
    ASSERT_EQ(sales::saveJual(draft(QStringLiteral("SJ-001"), QStringLiteral("SO-1"), {l}), true),
              sales::JualSaveResult::Saved);
    openList();
    for (bool post : {true, false}) {
        SCOPED_TRACE(post ? "posting" : "unposting");
        bool met = false;
        // Fails the first statement after the click on save, then the second, and so on, until the
        // failure falls behind the finished run, in the reading of the list. The bound only keeps
        // the loop from running forever.
        for (int n = 1; n < 300 && !met; ++n) {
            click(post ? QStringLiteral("Posting") : QStringLiteral("Un Post"));
            ASSERT_TRUE(m_list->postDialog()->isShowing());
            // Kept to prove that the armed failure really struck. Once n is beyond the last
            // statement, the run succeeds with nothing failing, and the assertion below stops the
            // test.
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n);
            WindowDriver(m_list->postDialog()).click(QStringLiteral("cmdSave"));
            WindowDriver::settle();
            // Disarmed before the test's own count, which could otherwise be the statement that
            // fails.
            cnn().failStatement(0);
            // Taken on every try, so the messages of failed runs do not add to the single one
            // expected at the end.
            const QStringList said = prompter.takeTexts();
            // A failure inside the run leaves the sale as it was: the next statement is tried.
            if (count(QStringLiteral("select count(*) from Inv_Penjualan where Posted=1")) != (post ? 1 : 0))
                continue;
            ASSERT_GT(db::Connection::failureCount(), before) << "the list was read again without a failure";
            met = true;
            ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(said[0].startsWith(post ? QStringLiteral("SJ-001 telah diposting, tetapi daftar tidak dapat dibaca ulang dari database...!!!")
                                                : QStringLiteral("Posting SJ-001 telah dibatalkan, tetapi daftar tidak dapat dibaca ulang dari database...!!!")))
                << said[0].toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
            // The run itself succeeded, so no error number may remain from the failed reading.
            EXPECT_EQ(nErrNo, 0);
        }
        EXPECT_TRUE(met);
        // The last reading failed, so the list is read again before the unposting round works on
        // its current sale.
        m_list->RefreshData();
        WindowDriver::settle();
    }
}

TEST_P(JualListWindow, TheCarrierTextIsWrittenAtOnceForPostedSalesOnly)
{
    addSale(QStringLiteral("SJ-001"), QDate(2026, 3, 10), 0, 0, 100, QStringLiteral("KAPAL"));
    openList();
    QStringList asked;
    // Captured by reference, so each case below changes what the prompt returns without setting
    // the hook again.
    std::optional<QString> answer;
    frmJual::setViaPrompt([&](const QString& current) {
        asked << current;
        return answer;
    });
    key(Qt::Key_F7);
    EXPECT_TRUE(asked.isEmpty()) << "an unposted sale is not asked";
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data Belum pernah di posting...!!!"}) << "but told why";

    exec(QStringLiteral("update Inv_Penjualan set Posted=1"));
    m_list->RefreshData();
    const struct {
        std::optional<QString> answer;
        // No answer and an empty one both keep the stored text; a single blank is what clears it.
        // The quotes in TRUK 'B' must reach the table unchanged.
        QString stored;
    } cases[] = {{std::nullopt, "KAPAL"}, {QString(), "KAPAL"}, {QStringLiteral("TRUK 'B'"), "TRUK 'B'"},
                 {QStringLiteral(" "), ""}};
    for (const auto& c : cases) {
        answer = c.answer;
        key(Qt::Key_F7);
        EXPECT_EQ(via(QStringLiteral("SJ-001")), c.stored);
    }
    // The prompt is offered the text the sale has now.
    EXPECT_EQ(asked.first(), QStringLiteral("KAPAL"));
    // The grid shows the text of its last reading until the list is refreshed.
    const int viaCol = 18;
    EXPECT_EQ(m_list->tdbGrid->model()->index(0, viaCol).data().toString(), QStringLiteral("KAPAL"));
    m_list->RefreshData();
    EXPECT_EQ(m_list->tdbGrid->model()->index(0, viaCol).data().toString(), QString());
}

// Takes one sale through its states, each step changing the row so that a different reason
// applies.
TEST_P(JualListWindow, CancelAndRollBackRefuseWithTheirReasons)
{
    dCloseDate = QDate(2026, 3, 1);
    addSale(QStringLiteral("SJ-001"), QDate(2026, 3, 10), 0, 0, 1234567.5);
    openList();
    key(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Belum terjadi pengeluaran barang, data tidak dapat dicancel...!!!"});
    key(Qt::Key_F12);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Surat Jalan ini tidak dibatalkan...!!!"})
        << "a sale that is not cancelled is not rolled back";

    // F9 reads the row again before deciding: posted since the list was read.
    exec(QStringLiteral("update Inv_Penjualan set Posted=1"));
    // Answered with no, so the sale stays as it is for the steps that follow.
    prompter.answer(false);
    key(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Batal No. Surat Jalan SJ-001 dengan jumlah 1,234,567.50 ini ?"});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan where IsCancel=1")), 0);

    // A receivable invoice that refers to the delivery. F9 must now refuse outright and name the
    // invoice; no answer is queued, as no question is expected.
    exec(QStringLiteral("insert into Inv_AR (PTID, LOID, NoFaktur, Tipe) values (?, ?, 'AR-1', 'A')"), {sPTID, sLOID});
    exec(QStringLiteral("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe) "
                        "values (?, ?, 'AR-1', 'A', 'SJ-001', 'S')"),
         {sPTID, sLOID});
    key(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{"Telah terjadi penerbitan faktur AR-1, data tidak dapat dicancel lakukan retur penjualan...!!!"});

    // The sale now lies on the close date itself, which counts as closed. Today moves along with
    // it, or the period list would not show it.
    exec(QStringLiteral("update Inv_Penjualan set IsCancel=1, TglFaktur=?"), {QDate(2026, 3, 1)});
    m_list->closeWindow();
    sys().setToday(QDate(2026, 3, 1));
    openList();
    // The sale is both cancelled and in a closed period; the cancellation is the reason given. F12
    // accepts the cancelled state and so comes to the closed period.
    key(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Surat Jalan ini telah dibatalkan...!!!"})
        << "a cancelled sale is not cancelled again";
    key(Qt::Key_F12);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi Periode ini Telah ditutup...!!!"});

    // Without the print right of INV_CLOSE both keys do nothing but tell the missing right.
    loginWithRights({{QStringLiteral("INV_JUAL"), QStringLiteral("111111")}});
    // The same sale gave other reasons just before, so the right is checked ahead of the sale's
    // state and the close date.
    key(Qt::Key_F12);
    key(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList(2, QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!")));
}

TEST_P(JualListWindow, TheListIsOnTheSalesMenuAndTheOpenerShowsOneOrdersSales)
{
    // Dated before today, so it belongs in the order's list but not in the period list.
    addSale(QStringLiteral("SJ-001"), QDate(2026, 2, 1));
    addSale(QStringLiteral("SJ-002"), QDate(2026, 3, 10));
    addSale(QStringLiteral("SJ-003"), QDate(2026, 3, 10));
    exec(QStringLiteral("update Inv_Penjualan set Order_No='SO-2' where NoFaktur='SJ-003'"));
    const auto listed = [](frmJual* list) {
        QStringList out;
        for (int r = 0; r < list->tdbGrid->model()->rowCount(); ++r)
            out << list->tdbGrid->model()->index(r, 0).data().toString();
        return out;
    };
    registerSalesWindows();
    EXPECT_TRUE(MenuRegistry::instance().has(QStringLiteral("mnuPenjualan")));
    // The sales-order list's F6 asks for one order: every sale of it, whatever its date, in a window of its own.
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmJual"), {{QStringLiteral("ORDERNO"), QStringLiteral("SO-1")}}));
    WindowDriver::settle();
    // The same key the opener used, so this returns the window already open and not a new one.
    m_list = ui::WindowHost::instance<frmJual>(QStringLiteral("order:SO-1"));
    ASSERT_TRUE(m_list->isOpen());
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Penjualan - [ SO-1 ]"));
    EXPECT_EQ(listed(m_list), (QStringList{"SJ-002", "SJ-001"}));
    // The menu's list is the period list: today's sales of every order.
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuPenjualan")));
    WindowDriver::settle();
    frmJual* period = ui::WindowHost::instance<frmJual>();
    ASSERT_NE(period, m_list.data());
    ASSERT_TRUE(period->isOpen());
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Penjualan"));
    EXPECT_EQ(listed(period), (QStringList{"SJ-003", "SJ-002"}));
    // Opening the period list must leave the order's list with its own rows.
    EXPECT_EQ(listed(m_list), (QStringList{"SJ-002", "SJ-001"}));
    // TearDown closes only the list in m_list, so this second window is closed here.
    period->closeWindow();
}

TEST_P(JualListWindow, F5OpensTheNumberSwapForASaleAfterTheCloseDate)
{
    QList<QVariantMap> opened;
    // Records the arguments and reports at once that the swap was done, so F5 completes without
    // the real window.
    OpenerRegistry::instance().add(QStringLiteral("frmCHFaktur"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& done) {
                                       opened << args;
                                       done(true, {});
                                   });
    dCloseDate = QDate(2026, 3, 9);
    addSale(QStringLiteral("SJ-001"), QDate(2026, 3, 10));
    openList();
    key(Qt::Key_F5);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value(QStringLiteral("R_Tipe")).toString(), QStringLiteral("S"));
    EXPECT_EQ(opened[0].value(QStringLiteral("R_Table")).toString(), QStringLiteral("J"));
    EXPECT_EQ(opened[0].value(QStringLiteral("R_NoFaktur")).toString(), QStringLiteral("SJ-001"));

    // On or before the close date, or without the right: nothing opens, and the operator is told why.
    dCloseDate = QDate(2026, 3, 10);
    key(Qt::Key_F5);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi Periode ini Telah ditutup...!!!"});
    // The sale's date is open again, so the refusal that follows can only come from the missing
    // right.
    dCloseDate = QDate(2026, 3, 1);
    loginWithRights({{QStringLiteral("INV_JUAL"), QStringLiteral("111111")}});
    key(Qt::Key_F5);
    // Still the one from the first F5, so neither refused key opened anything.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk melihat data ini...!!!"});
}

TEST_P(JualListWindow, TheApprovalButtonsActOnTheCurrentSaleAndRefreshTheList)
{
    // Entered as posted, with no approver yet.
    addSale(QStringLiteral("SJ-001"), QDate(2026, 3, 10), 1);
    openList();
    const int approveCol = 22;
    prompter.answer(true);
    click(QStringLiteral("Approve"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk approve transaksi ini...?"});
    EXPECT_EQ(scalar(QStringLiteral("select Approve_By from Inv_Penjualan where NoFaktur='SJ-001'")).toString(), sys().userid);
    // The test does not refresh the list itself, so the name can only be there if the button read
    // it again.
    EXPECT_EQ(m_list->tdbGrid->model()->index(0, approveCol).data().toString(), sys().userid);
    // Approved already: the service says so and nothing changes.
    click(QStringLiteral("Approve"));
    // No answer is queued this time: a single message is expected, not a second confirmation.
    EXPECT_EQ(prompter.takeTexts().size(), 1);
}
