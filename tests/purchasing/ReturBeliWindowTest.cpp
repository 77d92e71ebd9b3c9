/*
 * Drives the purchase return list and its entry window with simulated keys, clicks and typed text,
 * then checks the prompts raised and the rows left in the database. Tests store receipts and
 * returns first, open the list, put it on a return and start the action from there. Answers are
 * queued on the prompter before the click or key that raises the question, and the texts are taken
 * off afterwards. The user group with its rights, the close date and the lock rows are shared
 * state that decides what is allowed, so they have to be in place before the step under test.
 */
#include "ReturBeliFixture.h"

#include "BackendDatabase.h"
#include "WindowDriver.h"
#include "JobRender.h"
#include "core/clsSystem.h"
#include "costing/PostingGate.h"
#include "costing/frmPost.h"
#include "masters/products/frmStock.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmReturBeli.h"
#include "purchasing/frmReturBeliIn.h"
#include "purchasing/ReturBeliMenus.h"
#include "core/MenuRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;
using RetCol = frmReturBeliIn;

// The return windows driven offscreen in a main window's MDI area. The workstation's day is the real one, so
// that the receipts stay within the returnable 700 days of the server's clock.
class ReturBeliWindow : public ReturBeliTest {
protected:
    // Puts the stock and the dates in place before a window exists. PB-1 is worth 10 x 5 + 5 x 2 =
    // 60, so its VAT at 11 % is 6.6. The close date of 60 days back leaves the receipts, 9 and 10
    // days old, in the open period; tests that need a closed period move a return or the close
    // date itself.
    void SetUp() override
    {
        ReturBeliTest::SetUp();
        m_today = QDate::currentDate();
        sys().setToday(m_today);
        dCloseDate = m_today.addDays(-60);
        sReportPath = reporttest::reportsDir() + QLatin1Char('/');
        // PB-1: 10 A and 5 B with 11 % VAT; PB-2: 3 A without VAT; PB-3 of another supplier.
        addReceipt({"PB-1", m_today.addDays(-10), "SUP1", "IDR", 1, 11, 6.6, true,
                    {{"A", "W1", "X", 10, 5, QDate(2030, 1, 31)}, {"B", "W1", "Y", 5, 2}}});
        addReceipt({"PB-2", m_today.addDays(-9), "SUP1", "IDR", 1, 0, 0, true, {{"A", "W1", "Z", 3, 7}}});
        addReceipt({"PB-3", m_today.addDays(-9), "SUP2", "IDR", 1, 0, 0, true, {{"A", "W1", "Z", 3, 7}}});
        m_main = std::make_unique<QMainWindow>();
        // The main window owns the area as its parent, so m_area is only borrowed and ends with
        // m_main.
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    // Takes things down in the reverse order of their dependence. The printer and the viewer hook
    // go first, because the lambdas set by the tests hold references to locals that are gone by
    // now. The list is closed while its MDI area still exists, and the host lets go of the area
    // before the main window destroys it.
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        sys().reports().hooks().viewerShown = {};
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // A modal action still waiting here means that a dialog the test expected did not appear.
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        ReturBeliTest::TearDown();
    }

    frmReturBeli* openList()
    {
        m_list = ui::WindowHost::instance<frmReturBeli>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    // Sends the key to the list's grid, which needs the focus to receive it, so openList() has to
    // come first. The events it causes are worked off before returning, and callers can look at
    // the outcome at once.
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    // Gives the LIMITED group its rights on one module. The six characters stand for tambah,
    // koreksi, hapus, lihat, cetak and post in that order: "111110" is everything but post,
    // "000100" only lihat. It inserts and does not update, so limited() has to clear the old row
    // before the same module is granted again.
    void grant(const QString& module, const QString& flags)
    {
        exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
             "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)",
             {module, flags.mid(0, 1).toInt(), flags.mid(1, 1).toInt(), flags.mid(2, 1).toInt(), flags.mid(3, 1).toInt(),
              flags.mid(4, 1).toInt(), flags.mid(5, 1).toInt()});
    }
    // Switches to a group without a single right, dropping what earlier grants gave it. Rights are
    // then added one by one with grant(), which has to follow this call, not precede it.
    void limited()
    {
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        sUserGroup = QStringLiteral("LIMITED");
    }
    // Builds the number that the entry window proposes for the n-th return of today: on 5 March
    // 2031, number(2) is RB-310305002.
    QString number(int n) const
    {
        return QStringLiteral("RB-") + m_today.toString(QStringLiteral("yyMMdd")) + QString::asprintf("%03d", n);
    }
    // A saved, unposted return of PB-1 dated `daysBack` before today; its number.
    QString storedReturn(int daysBack = 0, double qty = 2)
    {
        // The price of 5 is that of A in PB-1, so the default quantity of 2 makes a return worth
        // 10. The posting tests count on that figure.
        return saveReturn(draft({line("PB-1", "A", qty, 5)}, m_today.addDays(-daysBack)));
    }
    // Ticks the LookUp lines of the given receipt numbers and products, and takes them over with Ok.
    void takeOver(frmReturBeliIn* w, WindowDriver& e, const QStringList& wanted)
    {
        // Turning to the second tab needs a supplier already entered, since the window otherwise
        // turns back to the first. Row 0 is the heading. Wanted entries have the form "PB-1:A";
        // one that is not offered is passed over silently, so callers check the resulting lines.
        // The lines come over in the order of the list, whatever the order of the names.
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(1);
        for (int r = 1; r < w->vsDetail->rows(); ++r) {
            const QString id = w->vsDetail->textMatrix(r, RetCol::cFaktur) + QLatin1Char(':') + w->vsDetail->textMatrix(r, RetCol::cProduk);
            if (wanted.contains(id))
                w->vsDetail->setChecked(r, RetCol::cNo, true);
        }
        e.click("cmdOk");
    }

    QDate m_today;
    // Turns null when the window is destroyed, which is why TearDown can test it before closing
    // the list.
    QPointer<frmReturBeli> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(ReturBeliWindow);

// Follows one return from the empty entry window to its stored rows: the supplier opens the LookUp
// tab, ticked receipt lines become return lines, quantity and note are changed, and the head takes
// its rate and VAT from the receipt.
TEST_P(ReturBeliWindow, AReturnTakenFromTheLookUpTabIsSavedWithTheReceiptsRateAndVat)
{
    openList();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Retur Pembelian"));
    key(Qt::Key_Insert);
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmReturBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Data Retur Pembelian"));
        EXPECT_EQ(e.text("txtEntri0"), number(1));
        EXPECT_EQ(e.text("cboUang"), QStringLiteral("IDR"));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1"));
        // One row is the heading alone: a new return starts without lines.
        EXPECT_EQ(w->VsGrid->rows(), 1);
        // The LookUp tab wants a supplier first.
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(1);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Supplier Harus Diisi...!!!"});
        EXPECT_EQ(w->findChild<ui::TabStrip*>("SSTab1")->currentIndex(), 0);
        e.type("txtEntri1", "sup1");
        // Leaving the supplier field is what looks the supplier up: "sup1" typed in small letters
        // still finds the name, and the head is later stored under SUP1.
        e.focus("txtEntri11");
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pemasok Satu"));
        e.type("txtEntri11", "barang rusak");
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(1);
        // Newest receipt first; SUP2's receipt is not offered.
        ASSERT_EQ(w->vsDetail->rows(), 4);
        // PB-2 is 9 days old and PB-1 is 10, so PB-2 stands first. The four rows are the heading,
        // one line of PB-2 and two of PB-1.
        EXPECT_EQ(w->vsDetail->textMatrix(1, RetCol::cFaktur), QStringLiteral("PB-2"));
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(0);
        takeOver(w, e, {"PB-1:A", "PB-1:B"});
        EXPECT_EQ(w->findChild<ui::TabStrip*>("SSTab1")->currentIndex(), 0);
        ASSERT_EQ(w->VsGrid->rows(), 3);
        // The whole received quantity is proposed, and the user lowers it.
        EXPECT_EQ(w->VsGrid->textMatrix(1, RetCol::cQty), QStringLiteral("10"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, RetCol::cKet), QString()) << "the receipt's note stays behind";
        EXPECT_FALSE(e.enabled("cboUang")) << "the currency is fixed while the return has lines";
        // Only the quantity and the note are typed; the price is refused.
        for (int col : {int(RetCol::cFaktur), int(RetCol::cProduk), int(RetCol::cUnit), int(RetCol::cGudang), int(RetCol::cHarga), int(RetCol::cBatch),
                        int(RetCol::cExpDate), int(RetCol::cRate)}) {
            bool refused = false;
            // The grid asks through this signal whether a cell may be edited, and the window
            // answers by setting the flag. Emitting it directly gets the answer for each column
            // without opening an editor.
            emit w->VsGrid->beforeEdit(1, col, &refused);
            EXPECT_TRUE(refused) << "column " << col;
        }
        e.typeInCell(w->VsGrid, 1, RetCol::cQty, "4");
        e.typeInCell(w->VsGrid, 1, RetCol::cKet, "pecah");
        EXPECT_EQ(w->VsGrid->textMatrix(1, RetCol::cJumlah), QStringLiteral("20"));
        // 4 of A at 5 is 20, and the untouched 5 of B at 2 add 10. VAT at 11 % of these 30 gives
        // the 3.3 looked for in the stored head.
        EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 30);
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        // Saved: the window starts the next return.
        EXPECT_EQ(e.text("txtEntri0"), number(2));
        EXPECT_EQ(w->VsGrid->rows(), 1);
        EXPECT_TRUE(e.enabled("cboUang"));
        e.click("&Cancel");
    }
    const QString no = number(1);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=? and Tipe='R' and Vendor_Id='SUP1' and PCTPPN=11 "
                    "and JlhFaktur=30 and PPN=3.3 and Rate=1 and Keterangan='barang rusak'", {no}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=? and BatchFaktur='PB-1' and StockId='A' "
                    "and Qty=4 and Harga=5 and BatchNo='X' and Keterangan='pecah' and ExpDate=?", {no, QDate(2030, 1, 31)}), 1);
    // B was received without an expiry date, and the return has to keep it null and not store some
    // default date.
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=? and StockId='B' and Qty=5 and ExpDate is null",
                    {no}), 1);
    EXPECT_EQ(m_list->dataClass()->DataSource(0)->RecordCount(), 1) << "the list shows the new return";
}

// Walks through the checks in the order in which saving makes them. Each refusal is followed by a
// repair of just that fault, so the next message shows which check comes next. Moving a check in
// the window therefore means moving its step here.
TEST_P(ReturBeliWindow, ValidationStopsAtTheFirstFaultWithItsMessage)
{
    openList();
    key(Qt::Key_Insert);
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmReturBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        // Comparing the whole list of texts also proves that the refusal was the only prompt: the
        // question whether to save must not be reached.
        auto save = [&](const QString& expected) {
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{expected});
        };
        auto* date = e.get<ui::DateBox>("dtpDate");
        // The close date itself already counts as closed, not only the days before it.
        date->setDate(dCloseDate);
        save("Tanggal Periode Ini Telah mengalami tutup periode ...!!!");
        exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, m_today.addDays(-5)});
        date->setDate(m_today.addDays(-5));
        // INV_RETUR_BELI is granted in full but INV_CLOSE is not, so the lock has nothing to lift
        // it. The return is dated on the lock date itself, and for saving that day is locked too.
        limited();
        grant("INV_RETUR_BELI", "111111");
        save("Tanggal Periode Ini Telah di lock oleh supervisor ...!!!");
        date->setDate(m_today);
        e.get<QLineEdit>("txtEntri0")->clear();
        save("No Faktur tidak boleh kosong...!!!");
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        // F5 completes a typed prefix with a running number: "RB" becomes "RB001".
        e.type("txtEntri0", "RB");
        e.key("txtEntri0", Qt::Key_F5);
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("RB001"));
        e.type("txtEntri1", "NOBODY");
        save("Vendor tidak Di temukan...!!!");
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri11");
        save("Detail Transaksi tidak ada...!!!");
        // Lines of two receipts: the VAT follows the first line's receipt, the second receipt is refused.
        e.get<ui::NumericBox>("tdbPPN")->setValue(5);
        takeOver(w, e, {"PB-2:A", "PB-1:B"});
        save("Retur Barang tidak boleh atas faktur penerimaan yang tidak sama ...!!!");
        EXPECT_EQ(e.get<ui::NumericBox>("tdbPPN")->value(), 0) << "PB-2 charged no VAT";
        // Removing the line of PB-1 leaves one receipt in the return, which gets saving past that
        // check and on to the quantity.
        w->VsGrid->select(2, RetCol::cProduk);
        prompter.answer(true);
        e.key("VsGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
        e.typeInCell(w->VsGrid, 1, RetCol::cQty, "0");
        save("Qty harus lebih besar dari NOL ...!!!");
        // The refusal also puts the cursor on the faulty quantity, so the user can correct it
        // right away.
        EXPECT_EQ(w->VsGrid->col(), int(RetCol::cQty));
        e.typeInCell(w->VsGrid, 1, RetCol::cQty, "1");
        // A foreign currency needs its rate; the receipt found sets it, so a missing receipt leaves 1.
        w->VsGrid->setTextMatrix(1, RetCol::cFaktur, QStringLiteral("PB-GONE"));
        // The currency box is locked because the return has lines, so it is opened by hand to
        // reach a state that the user can't normally enter.
        qobject_cast<QComboBox*>(e.widget("cboUang"))->setEnabled(true);
        e.choose("cboUang", "USD");
        e.get<ui::NumericBox>("tdbKurs")->setValue(9000);
        save("Kurs Mata Uang Asing harus diisi...!!!");
        // The typed 9000 does not survive: the rate is back at 1, and a rate of 1 for USD is what
        // the message complains about.
        EXPECT_EQ(e.get<ui::NumericBox>("tdbKurs")->value(), 1);
        // Nothing refused was stored: Cancel asks before the typed return goes.
        prompter.answer(true);
        e.click("&Cancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where Tipe='R'"), 0);
}

// Stores a return for each case, opens it with the Return key and looks at the Save button. The
// rows are deleted at the end of each round, so the first record of the list is the return of the
// current case.
TEST_P(ReturBeliWindow, AnEditedReturnOpensWithSaveEnabledOnlyWhereItMayBeSaved)
{
    struct Case {
        const char* name;
        bool posted;
        int daysBack;       // the return's date; the lock date is 3 days back
        const char* close;  // right 3 of INV_CLOSE
        bool enabled;
    };
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, m_today.addDays(-3)});
    // With the lock 3 days back, a return of 4 days back can't be saved while one dated on the
    // lock date still opens with Save enabled. The INV_CLOSE right lifts the lock but not the
    // posting: the posted case holds that right and stays disabled.
    const Case cases[] = {{"unposted, after the lock", false, 0, "000000", true},
                          {"posted", true, 0, "000100", false},
                          {"before the lock", false, 4, "000000", false},
                          {"before the lock with the supervisor's right", false, 4, "000100", true},
                          {"on the lock date", false, 3, "000000", true}};
    for (const Case& c : cases) {
        const QString no = storedReturn(c.daysBack);
        if (c.posted)
            exec("update Inv_Pembelian set Posted=1 where NoFaktur=?", {no});
        limited();
        grant("INV_RETUR_BELI", "111111");
        grant("INV_CLOSE", QString::fromLatin1(c.close));
        openList();
        // The period has to start early enough for the returns dated 3 and 4 days back to be
        // listed. Setting it does nothing by itself: OpenData() reads the rows and RefreshData()
        // brings them to the window.
        m_list->dataClass()->Periode1 = m_today.addDays(-10);
        m_list->dataClass()->OpenData();
        m_list->RefreshData();
        m_list->dataClass()->FirstRec();
        key(Qt::Key_Return);
        {
            QWidget* dlg = m_list->entryWindow();
            ASSERT_TRUE(dlg && dlg->isVisible()) << c.name;
            WindowDriver e(dlg);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Retur Pembelian")) << c.name;
            EXPECT_EQ(e.text("txtEntri0"), no) << c.name;
            EXPECT_EQ(e.enabled("cmdSave"), c.enabled) << c.name;
            // The number is already given in an edited return, so the cursor starts in the note
            // and not in the head's first fields.
            EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri11")) << c.name;
            e.click("&Cancel");
        }
        m_list->closeWindow();
        exec("delete from Inv_Pembelian_Detail where NoFaktur=?", {no});
        exec("delete from Inv_Pembelian where NoFaktur=?", {no});
    }
}

TEST_P(ReturBeliWindow, DeleteAsksForAnUnpostedReturnRefusesAClosedOrAPostedOne)
{
    // 61 days back is one day before the close date of 60 days back, so this return lies in the
    // closed period.
    const QString closed = storedReturn(61);
    const QString posted = storedReturn(1);
    exec("update Inv_Pembelian set Posted=1 where NoFaktur=?", {posted});
    const QString open = storedReturn(0);
    // The lock date does not count for returns.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, m_today});
    openList();
    // Reaches back past the closed return, which has to be listed before its deletion can be
    // refused.
    m_list->dataClass()->Periode1 = m_today.addDays(-100);
    m_list->dataClass()->OpenData();
    m_list->RefreshData();
    // The Delete key acts on the current record, so the list is first moved to the wanted number.
    // The search starts at the first record, because the previous call may have left the position
    // behind the one wanted.
    auto deleteRow = [&](const QString& no) {
        m_list->dataClass()->DataSource(0)->MoveFirst();
        m_list->dataClass()->DataSource(0)->Find(QStringLiteral("NoFaktur='") + no + QLatin1Char('\''));
        key(Qt::Key_Delete);
    };
    deleteRow(closed);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi Periode ini Telah ditutup...!!!"});
    deleteRow(posted);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"});
    // Answering no must leave the return in place; the second attempt needs it to be there still.
    prompter.answer(false);
    deleteRow(open);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This '" + open + "' Invoice ?"});
    prompter.answer(true);
    deleteRow(open);
    prompter.takeTexts();
    // The two left are the closed and the posted return.
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where Tipe='R'"), 2);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=?", {open}), 0);
}

// Calls the same action three times, clearing one obstacle each time: first the missing account
// link, then the missing right, until the dialog appears. The order of the first two messages is
// part of what is tested.
TEST_P(ReturBeliWindow, PostingAskesForTheLinkAccountsBeforeTheRightAndPostsTheDialogsRange)
{
    const QString no = storedReturn(0);
    openList();
    setLink("RETURBELI", "");
    limited();  // no post right either: the accounts are asked first
    m_list->PostRange(true);
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{"Setting Variabel untuk koneksi ke GL belum diset, proses dibatalkan...!!!"});
    setLink("RETURBELI", "5110");
    m_list->PostRange(true);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
    grant("INV_RETUR_BELI", "111111");
    grant("INV_CLOSE", "000100");
    m_list->PostRange(true);
    // PostRange() returns while the dialog is still showing, so the test can fill it in and press
    // its button like the user would.
    frmPost* dlg = m_list->postDialog();
    ASSERT_TRUE(dlg->isShowing());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Posting..."));
    WindowDriver d(dlg);
    EXPECT_EQ(d.text("txtEntri0"), no);
    // The range includes both ends: a return of today is posted by a range from yesterday to
    // today.
    d.get<ui::DateBox>("dtpDate")->setDate(m_today.addDays(-1));
    d.get<ui::DateBox>("dtpDate2")->setDate(m_today);
    d.click("cmdSave");
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    EXPECT_FALSE(dlg->isShowing());
    WindowDriver::settle();
    EXPECT_TRUE(posted(no));
    // 2 of A taken back at PB-1's cost of 5.
    EXPECT_DOUBLE_EQ(hpp(no), 10);
    EXPECT_EQ(m_list->dataClass()->DataSource(0)->number(QStringLiteral("Posted")), 1) << "the list was re-read";
}

// Prices are a separate right: the print without them works at once, while the one with them needs
// the post right on INV_AP. The refused attempt must not reach the printer, so three menu actions
// leave two jobs.
TEST_P(ReturBeliWindow, ThePrintMenuChoosesPricesAndThePrintButtonItselfPrintsNothing)
{
    storedReturn(0, 2);
    QList<documents::PrintJob> jobs;
    // Takes the place of the real printer and collects the jobs. It refers to a local list, so it
    // may not outlive the test; TearDown removes it.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        EXPECT_EQ(rows->RecordCount(), 1);
    });
    openList();
    auto* menu = m_list->findChild<QMenu*>("mnuPrint");
    ASSERT_TRUE(menu);
    auto action = [&](const char* name) { return m_list->findChild<QAction*>(QString::fromLatin1(name)); };
    m_list->tlbMenu->button(QStringLiteral("Print"))->trigger();
    EXPECT_TRUE(jobs.isEmpty());
    action("tlbTanpa")->trigger();
    limited();
    grant("INV_RETUR_BELI", "111110");
    action("tlbHarga")->trigger();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
    grant("INV_AP", "000001");
    action("tlbHarga")->trigger();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("ReturBeli"));
    EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Retur Pembelian"));
    EXPECT_EQ(jobs[0].parameter("Type"), QStringLiteral("0"));
    EXPECT_EQ(jobs[1].parameter("Type"), QStringLiteral("1"));
    // The return holds 2 of A at 5, so the amount in words is ten rupiah.
    EXPECT_EQ(jobs[0].parameter("TERBILANG"), QStringLiteral("Sepuluh Rupiah"));
    QStringList names;
    for (const auto& p : jobs[0].parameters)
        names << p.first;
    // The list is compared with its order, so adding, renaming or moving a parameter in the print
    // job has to be matched here.
    EXPECT_EQ(names, (QStringList{"TERBILANG", "PPN", "DIBUAT", "PT", "Type", "Keterangan", "DISKON", "NILAIPPN", "TOTAL"}));
}

// With prices the return ends with its figures: 50.00 of goods, the stored VAT of 5.50 and the 55.50 that the
// words state; without prices none of them.
TEST_P(ReturBeliWindow, ThePrintWithPricesShowsTheVatAndAmountDue)
{
    // All 10 of A at 5 make the 50.00. Percentage and amount are set separately on the draft, and
    // 5.5 is 11 % of 50.
    auto d = draft({line("PB-1", "A", 10, 5)}, m_today);
    d.pctPPN = 11;
    d.ppn = 5.5;
    saveReturn(d);
    openList();
    QString text;
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        text = testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    const QStringList figures{"Sub Total 50.00", "PPN 11 % 5.50", "Total 55.50", "Lima puluh Lima Rupiah"};
    m_list->PrintReturBeli(QStringLiteral("1"));
    for (const QString& f : figures)
        EXPECT_TRUE(text.contains(f)) << "missing \"" << f.toStdString() << "\" in\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Diskon")));  // a return carries no header discount
    m_list->PrintReturBeli(QStringLiteral("0"));
    // The page must have content before the absence of the figures means anything: an empty text
    // would pass the checks below as well.
    ASSERT_TRUE(text.contains(QStringLiteral("Produk A"))) << text.toStdString();
    // Only the three amounts are checked here; mid(0, 3) leaves out the amount in words.
    for (const QString& f : figures.mid(0, 3))
        EXPECT_FALSE(text.contains(f)) << f.toStdString();
}

// Prints through the report viewer, with a hook standing in for the user, and looks at whether the
// return is posted afterwards. Posting needs the viewer's report of a print, the post right and a
// date that neither the closing nor the lock covers; each refusing case breaks just one of these.
TEST_P(ReturBeliWindow, APrintedReturnIsPostedOnlyWhenTheGateAllowsIt)
{
    struct Case {
        const char* name;
        bool printed;
        const char* post;   // rights of INV_RETUR_BELI
        int closeBack;      // the close date, days before the return
        int lockBack;       // the lock date, days before the return (negative: after it)
        const char* close;  // rights of INV_CLOSE
        bool posts;
        QString message;
    };
    const Case cases[] = {
        {"printed, allowed", true, "111111", 30, 10, "000000", true, {}},
        {"viewer closed without printing", false, "111111", 30, 10, "000000", false, {}},
        {"no post right", true, "111110", 30, 10, "000000", false, "Maaf, anda tidak berhak untuk menposting data ini...!!!"},
        {"on the close date", true, "111111", 0, 10, "000000", false, costing::PostingGate::closeText()},
        {"on the lock date", true, "111111", 30, 0, "000000", false, costing::PostingGate::lockText(m_today)},
        {"on the lock date with the supervisor's right", true, "111111", 30, 0, "000100", true, {}},
    };
    bool printed = false;
    // Runs when the viewer appears, sets whether it printed and closes it. It reads the flag by
    // reference, so each case only has to change the variable before it prints.
    sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
        viewer.setLPrint(printed);
        viewer.reject();
    };
    for (const Case& c : cases) {
        const QString no = storedReturn(0, 2);
        printed = c.printed;
        dCloseDate = m_today.addDays(-c.closeBack);
        // Old locks are removed first, so the date of the current case is the only one that
        // counts.
        exec("delete from inv_Lock");
        exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, m_today.addDays(-c.lockBack)});
        limited();
        grant("INV_RETUR_BELI", QString::fromLatin1(c.post));
        grant("INV_CLOSE", QString::fromLatin1(c.close));
        openList();
        m_list->PrintReturBeli(QStringLiteral("0"));
        EXPECT_EQ(posted(no), c.posts) << c.name;
        EXPECT_EQ(prompter.takeTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        if (c.posts) {
            EXPECT_DOUBLE_EQ(hpp(no), 10) << c.name;
        }
        m_list->closeWindow();
        // Undoes the posting by hand for the next case. The stock has to be given back too: two
        // cases post 2 of A each, and without the reset the last check of this test would find 6
        // taken from PB-1 and not 2.
        exec("update Inv_Pembelian set Posted=0 where NoFaktur=?", {no});
        exec("delete from Inv_Pembelian_Detail where NoFaktur=?", {no});
        exec("delete from Inv_Pembelian where NoFaktur=?", {no});
        exec("update Inv_FIFO set OutQty=0, OutBal=0");
        exec("delete from v_GLJURNAL");
        exec("delete from v_GLNOTA");
    }
    // The viewer's answer belongs to the last report it showed: a template that cannot be opened prints
    // nothing, and the return printed before it must not be posted on that old answer.
    {
        const QString no = storedReturn(0, 2);
        // Full rights, an early close date and no lock remove all other grounds for a refusal, so
        // only the failed report can keep the return unposted.
        sUserGroup = testsupport::FixtureCompany::group();
        dCloseDate = m_today.addDays(-60);
        exec("delete from inv_Lock");
        printed = true;
        openList();
        const QString reports = sReportPath;
        sReportPath = QStringLiteral("/nonexistent-report-folder/");
        m_list->PrintReturBeli(QStringLiteral("0"));
        // The path is shared by later prints, so it is restored before the expectations are
        // checked.
        sReportPath = reports;
        EXPECT_FALSE(posted(no));
        EXPECT_FALSE(prompter.takeTexts().isEmpty()) << "the template's failure is shown";
        m_list->closeWindow();
        exec("delete from Inv_Pembelian_Detail where NoFaktur=?", {no});
        exec("delete from Inv_Pembelian where NoFaktur=?", {no});
    }
    // A posted return printed again posts nothing more.
    const QString no = storedReturn(0, 2);
    sUserGroup = testsupport::FixtureCompany::group();
    dCloseDate = m_today.addDays(-60);
    exec("delete from inv_Lock");
    // Posts without the window, so the print that follows meets a return that is already posted.
    // The quantity of 2 taken from PB-1 must not become 4.
    ASSERT_TRUE(post(true, m_today, m_today).isCompleted());
    printed = true;
    openList();
    m_list->PrintReturBeli(QStringLiteral("0"));
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    EXPECT_DOUBLE_EQ(scalar("select OutQty from Inv_FIFO where NoFaktur='PB-1' and StockId='A'").toDouble(), 2);
}

// A return whose posting the stock would refuse is refused before anything goes to paper, naming the product:
// the print asks its posting first and leaves everything as it was.
TEST_P(ReturBeliWindow, APrintOfAReturnShortOfStockNamesTheProductBeforeAnythingGoesToPaper)
{
    // 9 of the 10 of A in PB-1 go back first; a second return of 2 finds 1.
    storedReturn(0, 9);
    ASSERT_TRUE(post(true, m_today, m_today).isCompleted());
    const QString no = storedReturn(0, 2);
    // Counts the viewers shown. The hook would report a successful print, so if one did open, the
    // refusal could not be put down to an unprinted report.
    int shown = 0;
    sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
        ++shown;
        viewer.setLPrint(true);
        viewer.reject();
    };
    // The sum runs over the whole table, so a change left in some other layer by the trial posting
    // would show up as well.
    const QString layersBefore = scalar("select sum(OutQty) from Inv_FIFO").toString();
    openList();
    // Two returns of today are in the list, and printing takes the current one, so the list has to
    // be put on the second.
    m_list->dataClass()->DataSource(0)->MoveFirst();
    ASSERT_TRUE(m_list->dataClass()->DataSource(0)->Find(QStringLiteral("NoFaktur='") + no + QLatin1Char('\'')));
    m_list->PrintReturBeli(QStringLiteral("0"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Stock FIFO 'A' untuk Faktur " + no + " tidak mencukupi...!!!"});
    EXPECT_EQ(shown, 0) << "nothing goes to paper";
    EXPECT_FALSE(posted(no));
    EXPECT_EQ(scalar("select sum(OutQty) from Inv_FIFO").toString(), layersBefore);
}

// Starts the window from the menu registry and not through openList(), because the period and the
// supplier filter set by the menu entry are what is tested.
TEST_P(ReturBeliWindow, TheMenuOpensTheListOnTodaysReturnsOfEverySupplier)
{
    const QString today = storedReturn(0);
    auto other = draft({line("PB-3", "A", 1, 7, "W1", "Z")}, m_today);
    other.vendorId = "SUP2";
    const QString otherSupplier = saveReturn(other);
    storedReturn(1);  // yesterday's
    registerReturnWindows();
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuReturBeli")));
    WindowDriver::settle();
    // Fetches the window that the menu action has opened, and puts it in m_list so that key() can
    // use it and TearDown closes it.
    m_list = ui::WindowHost::instance<frmReturBeli>();
    ASSERT_TRUE(m_list->isOpen());
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Retur Pembelian"));
    db::Recordset* rs = m_list->dataClass()->DataSource(0);
    QStringList shown;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        shown << rs->text(QStringLiteral("NoFaktur"));
    // The return saved last comes first, and yesterday's is missing.
    EXPECT_EQ(shown, (QStringList{otherSupplier, today}));
    // F5 has no use here; F3 opens the period dialog.
    key(Qt::Key_F5);
    EXPECT_TRUE(prompter.empty());
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F5));
    EXPECT_TRUE(m_list->keyEnabled(Qt::Key_F3));
}

// Keeps the product list of the menu open beside the picker of the entry window. Both are of the
// same class, and a shared instance would let the pick go to the wrong place or close the list
// that the user had open.
TEST_P(ReturBeliWindow, TheLinesProductPickerIsTheWindowsOwnWhileTheMenusProductListIsOpen)
{
    frmStock* menuList = ui::WindowHost::instance<frmStock>();
    menuList->ShowMe();
    WindowDriver::settle();
    openList();
    key(Qt::Key_Insert);
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmReturBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri11");
        takeOver(w, e, {"PB-1:A"});
        ASSERT_EQ(w->VsGrid->textMatrix(1, RetCol::cProduk), QStringLiteral("A"));
        // Spoils the name first: the receipt line already brought "Produk A", so without this the
        // check after the pick would pass even if nothing had arrived.
        w->VsGrid->setTextMatrix(1, RetCol::cNama, QStringLiteral("x"));
        e.clickCellButton(w->VsGrid, 1, RetCol::cPick);
        frmStock* picker = w->stockPicker();
        ASSERT_TRUE(picker && picker != menuList && picker->isOpen());
        EXPECT_TRUE(menuList->isOpen());
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(w->VsGrid->textMatrix(1, RetCol::cNama), QStringLiteral("Produk A")) << "the pick reached the line";
        EXPECT_TRUE(menuList->isOpen());
        prompter.answer(true);
        e.click("&Cancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
    EXPECT_TRUE(menuList->isOpen());
    // TearDown only closes the return list, so this one is closed here.
    menuList->closeWindow();
}

TEST_P(ReturBeliWindow, LinesTakenTwiceAreTwoLinesAndAnEmptiedMiddleLineIsPassedOver)
{
    openList();
    key(Qt::Key_Insert);
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmReturBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri11");
        takeOver(w, e, {"PB-1:A", "PB-1:B"});
        takeOver(w, e, {"PB-1:A"});  // offered again with its whole quantity
        // The heading and three lines: a line taken a second time is added, not merged with the
        // one already there.
        ASSERT_EQ(w->VsGrid->rows(), 4);
        EXPECT_EQ(w->VsGrid->textMatrix(3, RetCol::cProduk), QStringLiteral("A"));
        EXPECT_EQ(w->VsGrid->textMatrix(3, RetCol::cNo), QStringLiteral("3"));
        // The picker closed without a pick on a line whose product is gone empties its product.
        w->VsGrid->setTextMatrix(2, RetCol::cProduk, QString());
        bool refused = false;
        emit w->VsGrid->beforeEdit(3, RetCol::cQty, &refused);
        EXPECT_TRUE(refused) << "no edit below a line without product";
        e.typeInCell(w->VsGrid, 1, RetCol::cQty, "1");
        // The emptied line would still be worth 5 x 2 = 10; counting it would give 65.
        EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 55) << "1 x 5 and 10 x 5; the emptied line adds nothing";
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        e.click("&Cancel");
    }
    const QString no = number(1);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=? and StockId='A'", {no}), 2);
    // Both counts are 2, so the stored lines are the two of A and the emptied line in between was
    // not written at all.
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=?", {no}), 2);
    // VAT is worked out on the reduced sum: 11 % of 55 is 6.05.
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=? and JlhFaktur=55 and PPN=6.05", {no}), 1);
}
