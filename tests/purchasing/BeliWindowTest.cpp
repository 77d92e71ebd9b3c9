/*
 * Drives the receipt list, its entry window and its posting dialog by clicks and keys, and checks
 * the grids, the prompts and the stored rows. Tests usually seed approved orders and receipts
 * first, call openList(), which goes through the menu entry and sets m_list, and reach the entry
 * window from there. Prompts are answered in advance through prompter and their texts taken
 * afterwards, so an answer must be queued before the click that asks. Print jobs land in jobs
 * unless a test installs a printer of its own.
 */
#include "BeliFixture.h"

#include "BackendDatabase.h"
#include "FailedReadTold.h"
#include "ShownEntry.h"
#include "WindowDriver.h"
#include "JobRender.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/frmPost.h"
#include "masters/products/frmStock.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmBeli.h"
#include "purchasing/frmBeliIn.h"
#include "purchasing/frmOrderBeli.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QTableView>
#include <QScrollBar>
#include <QTest>

using testsupport::WindowDriver;

// The receipt windows driven offscreen in a main window's MDI area, with prints recorded instead of shown.
class BeliWindow : public BeliTest {
protected:
    // The order list the receipt's order button opened, picking.
    static frmOrderBeli* shownOrderPicker()
    {
        // The click that opens the picker may still have events pending, so they are handled
        // before the search.
        WindowDriver::settle();
        // The picker is found among the top-level widgets; isLookUp() tells it from an order list
        // opened for its own sake. Callers must check for null.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmOrderBeli*>(top); p && p->isVisible() && p->isLookUp())
                return p;
        return nullptr;
    }
    void SetUp() override
    {
        BeliTest::SetUp();
        // The currency is added only when the base setup has not stored it, which avoids a
        // duplicate.
        if (count("select count(*) from Inv_Currency where Currency_Id='IDR'") == 0)
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        for (const char* g : {"G1", "G2"})
            exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, ?, ?)",
                 {sPTID, sLOID, QString::fromLatin1(g), QStringLiteral("Gudang ") + QString::fromLatin1(g)});
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1400, 900);
        // The MDI area must be known to the window host before any list is opened, as the windows
        // are placed in it.
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        purchasing::registerBeliWindows();
        // The recorder captures this fixture, so it must not outlive it; TearDown takes it out
        // first.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset*) { jobs << job; });
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        // The registries are shared by the whole process, so what registerBeliWindows() put there
        // is removed again for the next test.
        OpenerRegistry::instance().remove(QStringLiteral("frmBeli"));
        MenuRegistry::instance().remove(QStringLiteral("mnuPembelian"));
        CostReplayRegistry::instance().remove(QStringLiteral("B"));
        // Windows that a test left open are closed while the main window and the database still
        // exist; only then are the area, the main window and the base setup taken down.
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* c = qobject_cast<ui::ChildWindow*>(w); c && c->isOpen())
                c->closeWindow();
        WindowDriver::settle();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        BeliTest::TearDown();
    }

    // Opens the list as the menu does and remembers it. key() and the tests use m_list, so this
    // must come first.
    frmBeli* openList()
    {
        (*MenuRegistry::instance().entry(QStringLiteral("mnuPembelian")))();
        WindowDriver::settle();
        m_list = ui::WindowHost::instance<frmBeli>();
        return m_list;
    }
    void key(int k)
    {
        // The key goes to the grid itself and acts on its current row, so a test selects the row
        // beforehand.
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    // Each grant pairs an object with six digits, in the order tambah, koreksi, hapus, lihat,
    // cetak, post: "000100" gives lihat alone. Earlier grants of the group are deleted, so a
    // second call replaces the first, and an object that is not listed has no row at all.
    void loginWithRights(const QList<QPair<QString, QString>>& grants)
    {
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        for (const auto& g : grants)
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)",
                 {g.first, g.second.mid(0, 1).toInt(), g.second.mid(1, 1).toInt(), g.second.mid(2, 1).toInt(),
                  g.second.mid(3, 1).toInt(), g.second.mid(4, 1).toInt(), g.second.mid(5, 1).toInt()});
        sUserGroup = QStringLiteral("LIMITED");
    }

    QList<documents::PrintJob> jobs;
    // A QPointer, so it turns null by itself if the list is destroyed.
    QPointer<frmBeli> m_list;

private:
    // Owns the area too, which is its child; resetting it deletes both.
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(BeliWindow);

TEST_P(BeliWindow, AReceiptTakenThroughTheOrderPickerGetsWarehousesAndBatchesAndIsStored)
{
    auto a = line("A", 10, 100);
    // The discount is for the whole line: 50 over 10 pieces takes 5 off each, so 100 becomes 95.
    a.jlhDisc = 50;  // net 95.00
    const QString order = approvedOrder({a, line("B", 4, 25)}, {charge("6100", 20)});
    openList();
    WindowDriver(m_list).click("New");
    frmBeliIn* w = m_list->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    WindowDriver e(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Data Penerimaan"));
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("PB-260310001"));

    // No supplier yet: the picker is not opened.
    e.click("cmdOrder");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Mohon diisikan dulu informasi suppliernya...!!!"});
    e.type("txtEntri1", "SUP1");
    // Moving the focus away from the supplier code makes the window look up the name, which the
    // next check expects.
    e.focus("txtEntri7");
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pemasok Satu"));
    e.click("cmdOrder");
    frmOrderBeli* picker = shownOrderPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->isOpen());
    picker->tdbGrid->setFocus();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_EQ(e.text("txtEntri8"), order);
    // Once an order is taken, the supplier can no longer be changed with the button, since the
    // lines belong to that supplier's order.
    EXPECT_FALSE(e.enabled("cmdVendor"));

    // The open lines at the order's net price; the price is the order's and cannot be typed.
    EXPECT_EQ(w->VsGrid->textMatrix(1, frmBeliIn::cProduk), QStringLiteral("A"));
    EXPECT_EQ(w->VsGrid->textMatrix(1, frmBeliIn::cQty), QStringLiteral("10"));
    EXPECT_EQ(w->VsGrid->textMatrix(1, frmBeliIn::cHarga), QStringLiteral("95"));
    EXPECT_EQ(w->VsGrid->textMatrix(2, frmBeliIn::cProduk), QStringLiteral("B"));
    w->VsGrid->setFocus();
    // F2 is the key that would open an editor; if the focus stays on the grid itself, none was
    // opened.
    w->VsGrid->select(1, frmBeliIn::cHarga);
    QTest::keyClick(w->VsGrid, Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), w->VsGrid) << "the order's price opened for editing";
    // 10 x 95 for A, 4 x 25 for B and the charge of 20 copied from the order.
    EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 950 + 100 + 20);

    // A line without a warehouse is refused, then each gets its warehouse, batch and quantity.
    prompter.answer(true);
    e.click("cmdSave");
    // The refusal is the only text, so the question whether to save was not reached.
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Gudang tidak boleh kosong...!!!"});
    e.typeInCell(w->VsGrid, 1, frmBeliIn::cGudang, "G1");
    e.typeInCell(w->VsGrid, 1, frmBeliIn::cQty, "6");
    // The batch typed, Enter goes on to the line's expiry: the grid keeps the caret, and its view moves only as
    // far as shows that cell (the batch beside it stays in sight).
    {
        ui::LineGrid* g = w->VsGrid;
        g->setFocus(Qt::TabFocusReason);
        g->select(1, frmBeliIn::cBatch);
        WindowDriver::settle();
        // Taken before typing, as the check below compares the view's sideways position with it.
        const int across = g->horizontalScrollBar()->value();
        e.typeInCell(g, 1, frmBeliIn::cBatch, "BT-1");
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->row(), 1);
        EXPECT_EQ(g->col(), int(frmBeliIn::cExp));
        EXPECT_GE(g->horizontalScrollBar()->value(), across) << "the grid went back sideways";
        const QRect seen = g->viewport()->rect();
        for (int c : {int(frmBeliIn::cBatch), int(frmBeliIn::cExp)})
            EXPECT_TRUE(seen.intersects(g->visualRect(g->model()->index(0, c)))) << "column " << c << " of line 1 out of sight";
    }
    e.typeInCell(w->VsGrid, 2, frmBeliIn::cGudang, "G2");
    // F5 copies line 1 into a new line of quantity 1 without batch: A then adds up to 7 <= 10.
    w->VsGrid->select(1, frmBeliIn::cProduk);
    w->VsGrid->setFocus();
    QTest::keyClick(w->VsGrid, Qt::Key_F5);
    EXPECT_EQ(w->VsGrid->textMatrix(3, frmBeliIn::cProduk), QStringLiteral("A"));
    EXPECT_EQ(w->VsGrid->textMatrix(3, frmBeliIn::cQty), QStringLiteral("1"));
    EXPECT_EQ(w->VsGrid->textMatrix(3, frmBeliIn::cBatch), QString());
    e.typeInCell(w->VsGrid, 3, frmBeliIn::cBatch, "BT-2");
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(receiptLines(QStringLiteral("PB-260310001")), (QStringList{"A:6:G1", "B:4:G2", "A:1:G1"}));
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Charges where NoFaktur='PB-260310001'"), 1);
    // The total follows the changed quantities: 6 x 95 = 570, B's 100, the copy's 95 and the
    // charge of 20 make 785.
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur='PB-260310001' and Order_No=? and JlhFaktur=?",
                    {order, 6 * 95 + 100 + 95 + 20}),
              1);
    // The window stays open for the next receipt and names the one it saved; closed, it has the list show the
    // new one.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("PB-260310002"));
    EXPECT_EQ(w->savedNote(), QStringLiteral("Data Penerimaan PB-260310001 tersimpan"));
    EXPECT_TRUE(e.visible("lblSaved"));
    // The receipt is already stored, but the list is reloaded only when the entry window closes,
    // so it still shows no row here.
    EXPECT_EQ(m_list->tdbGrid->model()->rowCount(), 0);
    e.click("cmdCancel");
    WindowDriver::settle();
    EXPECT_EQ(m_list->tdbGrid->model()->rowCount(), 1);

    // Opened again to edit the receipt, the window (the list keeps it between showings) says nothing of the save of
    // its last showing.
    m_list->tdbGrid->setCurrentIndex(m_list->tdbGrid->model()->index(0, 0));
    WindowDriver(m_list).click("Edit");
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Data Penerimaan"));
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("PB-260310001"));
    EXPECT_EQ(w->savedNote(), QString());
    e.click("cmdCancel");
    WindowDriver::settle();
}

// An order picked whose reads then fail, each in turn: told once in the system's words with the log's reference,
// and the receipt shows exactly what it showed ("PO No.", the header, the lines and the charges): never the
// order's header (its address, percents) over lines it did not bring, nor a line without its product's name.
TEST_P(BeliWindow, AnOrderPickedThatCannotBeReadIsToldAndTheGridsKeepWhatTheyHold)
{
    clsOrderBeli::Draft d = draft({line("A", 10, 100)}, {charge("6100", 20)});
    // An address and percents are set so that a header taken over without its lines would differ
    // from the earlier snapshot.
    d.sendTo = QStringLiteral("Gudang Barat");
    d.pctDisc = 5;
    d.pctPPN = 11;
    const QString order = saveNew(d);
    approve(order);
    openList();
    QStringList met;
    // Each pass makes a later statement of the pick fail. The pass in which nothing fails has gone
    // beyond the last one and ends the loop; 30 is only a limit.
    for (int n = 1; n < 30; ++n) {
        SCOPED_TRACE(n);
        WindowDriver(m_list).click("New");
        frmBeliIn* w = m_list->entryWindow();
        ASSERT_TRUE(w && w->isVisible());
        WindowDriver e(w);
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri7");
        prompter.takeTexts();
        // Taken with the supplier filled in but no order picked: this is the state that a failed
        // pick must leave.
        const QStringList shown = testsupport::shownEntry(w, {w->VsGrid, w->vsCharges});
        e.click("cmdOrder");
        frmOrderBeli* picker = shownOrderPicker();
        ASSERT_TRUE(picker);
        ASSERT_TRUE(picker->isOpen());
        picker->tdbGrid->setFocus();
        const quint64 before = db::Connection::failureCount();
        // Armed only once the picker is open, so that its own reads do not count, and switched off
        // right after the pick so that closing the window is not hit.
        cnn().failStatement(n);
        QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        // The failure counter decides whether this pass hit a statement, whatever the window
        // showed.
        const bool failed = db::Connection::failureCount() != before;
        const QString statement = failed ? db::Connection::recentFailures().last().statement : QString();
        // Which read failed, by the table it reads from (the order's header sums its lines in a join).
        QString read;
        // The alias and the blanks after the name keep the header's table apart from those of the
        // lines and charges, whose names begin alike. The first match wins, and splitting at
        // blanks makes "from Inv_Stock a " into Inv_Stock.
        for (const char* table : {"from Inv_Order_Pembelian A ", "from Inv_Order_Pembelian_Detail a ",
                                  "from Inv_Order_Pembelian_Charges a ", "from Inv_Stock a ", "FROM Inv_Supplier "})
            if (read.isEmpty() && statement.contains(QLatin1String(table)))
                read = QString::fromLatin1(table).split(QLatin1Char(' '))[1];
        if (!failed) {
            EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(e.text("txtEntri8"), order);
            EXPECT_EQ(w->VsGrid->textMatrix(1, frmBeliIn::cProduk), QStringLiteral("A"));
            EXPECT_FALSE(w->VsGrid->textMatrix(1, frmBeliIn::cNama).isEmpty());
        } else if (!read.isEmpty()) {
            // Collected so that the end of the test can prove that these reads were really hit,
            // not merely that no pass complained.
            met << read;
            testsupport::expectFailedReadTold(before, read, told);
            EXPECT_EQ(testsupport::shownEntry(w, {w->VsGrid, w->vsCharges}), shown) << statement.toStdString();
        }
        // A yes is queued in case closing asks about unsaved data; clear() drops it if no question
        // came, so it cannot answer one in the next pass.
        prompter.answer(true);
        e.click("cmdCancel");
        prompter.clear();
        if (!failed)
            break;
    }
    EXPECT_TRUE(met.contains(QStringLiteral("Inv_Order_Pembelian"))) << met.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(met.contains(QStringLiteral("Inv_Stock"))) << met.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(met.contains(QStringLiteral("Inv_Order_Pembelian_Detail"))) << met.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(met.contains(QStringLiteral("Inv_Supplier"))) << met.join(QLatin1Char(' ')).toStdString();
}

TEST_P(BeliWindow, TheLinesProductPickerIsTheWindowsOwnWhileTheMenusProductListIsOpen)
{
    // The menu's product list is opened first, so a window that shared it would be caught using
    // this one as its picker.
    frmStock* menuList = ui::WindowHost::instance<frmStock>();
    menuList->ShowMe();
    WindowDriver::settle();
    openList();
    WindowDriver(m_list).click("New");
    frmBeliIn* w = m_list->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    WindowDriver e(w);
    e.type("txtEntri1", "SUP1");
    e.focus("txtEntri7");
    e.typeInCell(w->VsGrid, 1, frmBeliIn::cProduk, "a");
    // A name that no product has replaces the one in the cell, so that "Produk A" can only have
    // come from the pick, not from the code typed before.
    w->VsGrid->setTextMatrix(1, frmBeliIn::cNama, QStringLiteral("x"));
    e.clickCellButton(w->VsGrid, 1, frmBeliIn::cPick);
    frmStock* picker = w->stockPicker();
    // Both windows must be open at once and be different objects.
    ASSERT_TRUE(picker && picker != menuList && picker->isOpen());
    EXPECT_TRUE(menuList->isOpen());
    picker->tdbGrid->setFocus();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    EXPECT_EQ(w->VsGrid->textMatrix(1, frmBeliIn::cNama), QStringLiteral("Produk A")) << "the pick reached the line";
    EXPECT_TRUE(menuList->isOpen());
    prompter.answer(true);
    e.click("cmdCancel");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    menuList->closeWindow();
}

TEST_P(BeliWindow, ValidationRefusesMoreThanTheOrderHasOpenAndAnExpiredDate)
{
    const QString order = approvedOrder({line("A", 5, 10)});
    // Of the 5 ordered, 3 are already received, so the picked order offers 2.
    saveReceipt(receipt(order, {bline("A", 3, 10)}));
    openList();
    WindowDriver(m_list).click("New");
    frmBeliIn* w = m_list->entryWindow();
    WindowDriver e(w);
    e.type("txtEntri1", "SUP1");
    e.focus("txtEntri7");
    e.click("cmdOrder");
    frmOrderBeli* picker = shownOrderPicker();
    ASSERT_TRUE(picker);
    picker->tdbGrid->setFocus();
    QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    ASSERT_EQ(w->VsGrid->textMatrix(1, frmBeliIn::cQty), QStringLiteral("2"));
    // The warehouse is filled in once, as its absence would be refused too and hide the messages
    // under test.
    e.typeInCell(w->VsGrid, 1, frmBeliIn::cGudang, "G1");
    struct Case {
        const char* qty;
        const char* exp;
        QString message;
    };
    // With 2 pieces open, 3 is one too many. The working date is 10 March 2026, so the 9th has
    // expired; the last text is no date at all.
    const Case cases[] = {
        {"3", "", QStringLiteral("Sisa Qty StockId A dalam PO ") + order + QStringLiteral(" adalah : 2...!!!")},
        {"0", "", QStringLiteral("Qty harus lebih besar dari NOL ...!!!")},
        {"2", "2026-03-09", QStringLiteral("Tanggal Expire yang dimasukkan harus lebih besar dari tgl hari ini...!!!")},
        {"2", "31-02-2026x", QStringLiteral("Tanggal Expire yang dimasukkan Salah...!!!")},
    };
    for (const Case& c : cases) {
        // Both cells are written directly and in each case, so the check on saving is what is
        // tested and nothing remains of the case before.
        w->VsGrid->setTextMatrix(1, frmBeliIn::cQty, QString::fromLatin1(c.qty));
        w->VsGrid->setTextMatrix(1, frmBeliIn::cExp, QString::fromLatin1(c.exp));
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{c.message}) << c.qty << " " << c.exp;
    }
    // Today's expiry passes.
    w->VsGrid->setTextMatrix(1, frmBeliIn::cExp, QStringLiteral("2026-03-10"));
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    // The one line with an expiry is the new one; the receipt stored at the start has none.
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where ExpDate is not null"), 1);
    // The entry window stays open after a save, so it is closed here.
    e.click("cmdCancel");
}

TEST_P(BeliWindow, DeletionChecksCloseDatePostedAndLockInThisOrder)
{
    const QString order = approvedOrder({line("A", 10, 10)});
    auto closed = receipt(order, {bline("A", 1, 10)});
    // This date also lies before the lock date set below, so the message about the closed period
    // shows that the closing is checked before the lock.
    closed.date = QDate(2026, 2, 28);  // on the close date
    const QString onClose = saveReceipt(closed);
    auto locked = receipt(order, {bline("A", 1, 10)});
    locked.date = QDate(2026, 3, 5);
    const QString onLock = saveReceipt(locked);
    const QString postedNo = saveReceipt(receipt(order, {bline("A", 1, 10)}));
    exec("update Inv_Pembelian set Posted=1 where NoFaktur=?", {postedNo});
    // The locked receipt has exactly this date, so the lock includes its own day.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 5)});

    openList();
    // The period is widened to take in the February receipt; the data must be opened again before
    // the grid is refreshed, or the list keeps its old rows.
    m_list->dataClass()->Periode1 = QDate(2026, 2, 1);
    m_list->dataClass()->Periode2 = QDate(2026, 3, 31);
    m_list->dataClass()->OpenData();
    m_list->RefreshData();
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 3);
    // Newest number first: posted, lock, close.
    m_list->tdbGrid->selectRow(0);
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"});
    m_list->tdbGrid->selectRow(2);
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi Periode ini Telah ditutup...!!!"});

    // Full rights on INV_BELI alone do not get past the lock, as INV_CLOSE is not granted.
    loginWithRights({{QStringLiteral("INV_BELI"), QStringLiteral("111111")}});
    m_list->tdbGrid->selectRow(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data telah dilock oleh supervisor...!!!"});

    // With the view right of INV_CLOSE the question comes, and Yes deletes.
    loginWithRights({{QStringLiteral("INV_BELI"), QStringLiteral("111111")}, {QStringLiteral("INV_CLOSE"), QStringLiteral("000100")}});
    prompter.answer(true);
    // The row selected for the refused attempt is still current, so the same receipt is tried
    // again under the new rights.
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This '%1' Invoice ?").arg(onLock)});
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=?", {onLock}), 0);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur in (?, ?)", {onClose, postedNo}), 2);
}

TEST_P(BeliWindow, PostingNeedsTheLinkAccountsAndPrintsChooseTheLayout)
{
    const QString order = approvedOrder({line("A", 10, 10)});
    const QString no = saveReceipt(receipt(order, {bline("A", 2, 10)}));
    openList();
    // A single link account without a value is enough to stop posting before the dialog appears.
    setLink("DISCBELI", "");
    WindowDriver(m_list).click("Posting");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Setting Variabel untuk koneksi ke GL belum diset, proses dibatalkan...!!!"});
    EXPECT_FALSE(m_list->postDialog()->isShowing());

    // Half page on Yes, full page on No; an unposted receipt is only previewed and stays unposted.
    for (bool half : {true, false}) {
        prompter.answer(half);
        WindowDriver(m_list).click("Print");
        prompter.takeTexts();
    }
    // Stops the test here if a print is absent, because the jobs are read by index below.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("Beli"));
    EXPECT_EQ(jobs[1].templateName, QStringLiteral("BeliFull"));
    EXPECT_TRUE(jobs[0].previewOnly);
    EXPECT_EQ(jobs[0].parameter(QStringLiteral("PONO")), order);
    EXPECT_EQ(jobs[0].parameter(QStringLiteral("JthTempo")), QStringLiteral("10-03-2026"));
    // The amount in words is that of the receipt: 2 x 10 = 20.
    EXPECT_TRUE(jobs[0].parameter(QStringLiteral("TERBILANG")).startsWith(QStringLiteral("Dua puluh Rupiah"))) << jobs[0].parameter(QStringLiteral("TERBILANG")).toStdString();
    EXPECT_FALSE(posted(no));
}

// Both layouts end with the receipt's figures: 35,500,000 of goods less a header discount of 500,000, the
// stored VAT of 3,850,000 and the 38,850,000 due that the words state.
// A posting through the list's dialog is told in the status bar and ticks its row at once; one that finds
// nothing to post says why.
TEST_P(BeliWindow, PostingAReceiptIsToldAndTicksItsRow)
{
    const QString order = approvedOrder({line("A", 10, 10)});
    const QString no = saveReceipt(receipt(order, {bline("A", 2, 10)}));
    openList();
    auto* main = qobject_cast<QMainWindow*>(ui::WindowHost::mainWindow());
    ASSERT_TRUE(main);
    // Reads the posted mark of the first row as a tick or as a plain value, so the check holds for
    // either way the model gives it.
    const auto postedCell = [this] {
        const QModelIndex i = m_list->tdbGrid->model()->index(0, 10);
        return i.data(Qt::CheckStateRole).toInt() != 0 || i.data().toBool();
    };
    // Makes sure that column 10 is the posted one; a moved column would otherwise make the checks
    // below read something else.
    ASSERT_EQ(m_list->tdbGrid->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Post"));
    EXPECT_FALSE(postedCell());
    WindowDriver(m_list).click("Posting");
    ASSERT_TRUE(m_list->postDialog()->isShowing());
    WindowDriver(m_list->postDialog()).click(QStringLiteral("cmdSave"));
    WindowDriver::settle();
    // Posting that succeeds asks and warns nothing; the status bar alone tells of it.
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_TRUE(posted(no));
    EXPECT_TRUE(postedCell());
    EXPECT_EQ(main->statusBar()->currentMessage(), no + QStringLiteral(" telah diposting"));
    // The pointer crossing the list on its way from the dialog's button leaves the note standing; the grid's keys
    // stay in its tool tip.
    WindowDriver::moveMouseAcross(m_list->tdbGrid->viewport());
    // Qt shows a widget's status tip in the main window's status bar when the pointer enters it,
    // which would replace the note. The second crossing takes another path over the list.
    WindowDriver::moveMouseAcross(m_list->tdbGrid->viewport(), -m_list->tdbGrid->viewport()->width() / 2);
    EXPECT_EQ(main->statusBar()->currentMessage(), no + QStringLiteral(" telah diposting"));
    EXPECT_FALSE(m_list->tdbGrid->toolTip().isEmpty());
    // Posted already: nothing to post, and the list says why.
    WindowDriver(m_list).click("Posting");
    WindowDriver(m_list->postDialog()).click(QStringLiteral("cmdSave"));
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tidak ada dokumen yang diposting: ") + no
                                                + QStringLiteral(" telah diposting atau belum memenuhi syarat posting...!!!")});
    // The same dialog serves both directions; opened from here, its save button takes the posting
    // back.
    WindowDriver(m_list).click("Un Post");
    WindowDriver(m_list->postDialog()).click(QStringLiteral("cmdSave"));
    WindowDriver::settle();
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_FALSE(postedCell());
    EXPECT_EQ(main->statusBar()->currentMessage(), QStringLiteral("Posting ") + no + QStringLiteral(" telah dibatalkan"));
}

TEST_P(BeliWindow, BothLayoutsPrintTheDiscountVatAndAmountDue)
{
    // 355 x 100,000 gives the 35,500,000 of goods.
    const QString order = approvedOrder({line("A", 355, 100000)});
    auto d = receipt(order, {bline("A", 355, 100000)});
    d.pctPPN = 11;
    // This is 11 % of 35,000,000, the goods less the discount. Adding it to that base gives the
    // 38,850,000 due.
    d.ppn = 3850000;
    d.jlhDisc = 500000;
    saveReceipt(d);
    openList();
    QString text;
    // Replaces the fixture's recorder, so jobs stays empty here. Each print is rendered with its
    // rows into text, a local held by reference; TearDown removes the printer before anything else
    // runs.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        text = testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    for (bool half : {true, false}) {
        SCOPED_TRACE(half ? "Beli" : "BeliFull");
        // The answer chooses the layout, yes for the half page and no for the full one, so both go
        // through the same checks.
        prompter.answer(half);
        WindowDriver(m_list).click("Print");
        prompter.takeTexts();
        for (const char* f : {"Produk A", "Sub Total 35,500,000.00", "Diskon 500,000.00", "PPN 11 % 3,850,000.00",
                              "Total 38,850,000.00", "Tiga puluh Delapan Juta Delapan Ratus Lima puluh"})
            EXPECT_TRUE(text.contains(QLatin1String(f))) << "missing \"" << f << "\" in\n" << text.toStdString();
    }
}

TEST_P(BeliWindow, TheOrderListsF6OpensItsReceiptsUnderTheOrderCaption)
{
    const QString order = approvedOrder({line("A", 10, 10)});
    // A second order with its own receipt shows that the list is limited to the order asked for.
    const QString other = approvedOrder({line("A", 10, 10)});
    auto old = receipt(order, {bline("A", 1, 10)});
    // Dated earlier than the other receipt, so a list limited to the current day would leave it
    // out.
    old.date = QDate(2026, 3, 2);
    saveReceipt(old);
    saveReceipt(receipt(other, {bline("A", 1, 10)}));
    ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmBeli"), {{QStringLiteral("ORDERNO"), order},
                                                                           {QStringLiteral("lookup"), true}}));
    WindowDriver::settle();
    // The list of one order is kept under its own key, apart from the one the menu opens, so both
    // can exist side by side.
    auto* w = ui::WindowHost::instance<frmBeli>(QStringLiteral("order:") + order);
    ASSERT_TRUE(w->isOpen());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Penerimaan Barang - [ ") + order + QStringLiteral(" ]"));
    EXPECT_EQ(w->tdbGrid->model()->rowCount(), 1);  // of any date, of this order only
}
