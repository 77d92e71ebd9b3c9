/*
 * Drives the purchase order list, its entry dialog and its pickers by keys and clicks, and checks
 * the outcome in cells, prompts, print jobs and database rows. SetUp builds an offscreen main
 * window whose MDI area hosts the windows; openList() shows the list, from which New or Insert
 * opens the entry dialog. The prompter answers questions, so an answer is queued before the click
 * or key that raises the question, and the texts are taken afterwards. The user group, the
 * printer, the opener registry and the connection's failure setting are shared state that tests
 * change.
 */
#include "PurchasingFixture.h"

#include "BackendDatabase.h"
#include "OrderTakeOverChecks.h"
#include "WindowDriver.h"
#include "JobRender.h"
#include "core/OpenerRegistry.h"
#include "purchasing/frmOrderBeliReq.h"
#include "core/frmPeriodTrans.h"
#include "core/clsSystem.h"
#include "masters/products/frmStock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliIn.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;

// The order windows driven offscreen in a main window's MDI area, with prints recorded instead of shown.
class OrderWindow : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        addSupplier(QStringLiteral("SUP1"), QStringLiteral("Pemasok Satu"));
        addProduct(QStringLiteral("A"), 100);
        addProduct(QStringLiteral("B"), 40);
        // Charges are typed against this account, and its name is what the description cell shows
        // once the code is entered.
        exec("insert into Fin_CashAccount (KasNoAcc, KasNamaAcc) values ('6100', 'Biaya Kirim')");
        if (count("select count(*) from Inv_Currency where Currency_Id='IDR'") == 0)
            exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        // Has to come before the first window is opened, since the windows find their MDI area
        // through the host.
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        purchasing::registerPurchasingServices();
        // Set after the services are registered, so the recorder is the printer in force when a
        // test starts.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset*) { jobs << job; });
    }
    // The printer and the frmBeli opener may refer to the fixture or to a test's locals, so they
    // go first, before closing the list can run any more window code. The MDI area is unset before
    // m_main is reset, because m_area is its child and is destroyed with it.
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        OpenerRegistry::instance().remove(QStringLiteral("frmBeli"));
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // An action queued for a modal window that never appeared fails the test that queued it.
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        PurchasingTest::TearDown();
    }

    // Lets pending events run before returning, so the caller can read the grid at once. The list
    // window is shared between tests and not owned here, hence the QPointer, which turns null
    // should the window be destroyed.
    frmOrderBeli* openList()
    {
        m_list = ui::WindowHost::instance<frmOrderBeli>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    // The key goes to the grid, not to the window, so the grid must have the focus first. Events
    // are settled afterwards, and what the key opened or changed can be checked on the next line.
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    // The flags are six digits in the order of the columns tambah, koreksi, hapus, lihat, cetak,
    // post, so "111110" lacks only post; a missing digit reads as 0. Earlier rights of the group
    // are removed first, which leaves it with the one module given and nothing on any other.
    void loginWithRights(const QString& module, const QString& flags)
    {
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        auto grant = [this](const QString& m, const QString& f) {
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)",
                 {m, f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(), f.mid(4, 1).toInt(),
                  f.mid(5, 1).toInt()});
        };
        grant(module, flags);
        // Rights are looked up by this global, so the change also reaches a list window that is
        // already open.
        sUserGroup = QStringLiteral("LIMITED");
    }

    QList<documents::PrintJob> jobs;
    QPointer<frmOrderBeli> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(OrderWindow);

// Follows one order from the keys to the tables: two lines, a discount and a charge are entered,
// the save is confirmed, and the dialog then has to stand ready for the next order.
TEST_P(OrderWindow, AnOrderTypedByKeysStoresItsLinesAndChargeAndTheWindowStartsTheNextOne)
{
    openList();
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Data Order Pembelian"));
        // The number is shown before anything is stored: 260310 is the test's day, 10 March 2026,
        // and 001 the first order of that day.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("OP-260310001"));
        EXPECT_FALSE(e.enabled("cmdApprove"));
        EXPECT_TRUE(e.enabled("cmdOrder"));
        e.type("txtEntri1", "SUP1");
        // The supplier code is looked up when its field is left, so the focus moves on before the
        // name is read.
        e.focus("txtEntri9");
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pemasok Satu"));
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cProduk, "a");
        EXPECT_EQ(w->VsGrid->textMatrix(1, frmOrderBeliIn::cProduk), QStringLiteral("A"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, frmOrderBeliIn::cNama), QStringLiteral("Produk A"));
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cQty, "2");
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cDisc1, "10");
        // 2 x 100 less 10 % is 180.
        EXPECT_EQ(w->VsGrid->textMatrix(1, frmOrderBeliIn::cJumlah), QStringLiteral("180"));
        e.typeInCell(w->VsGrid, 2, frmOrderBeliIn::cProduk, "B");
        e.typeInCell(w->VsGrid, 2, frmOrderBeliIn::cQty, "1,000");  // reads 1
        EXPECT_EQ(w->VsGrid->textMatrix(2, frmOrderBeliIn::cQty), QStringLiteral("1"));
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(1);
        e.typeInCell(w->vsCharges, 1, frmOrderBeliIn::gAcc, "6100");
        EXPECT_EQ(w->vsCharges->textMatrix(1, frmOrderBeliIn::gDesc), QStringLiteral("Biaya Kirim"));
        e.typeInCell(w->vsCharges, 1, frmOrderBeliIn::gHarga, "30");
        // 180 for A, 1 x 40 for B and 30 for the charge make 250.
        EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 250);
        // Queued ahead of the click, because the question is asked and answered while the click is
        // still being handled.
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_TRUE(dlg->isVisible());
        // The saved order took 001, so the emptied dialog offers 002.
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("OP-260310002"));
        EXPECT_EQ(e.text("txtEntri1"), QString());
        e.click("cmdCancel");
    }
    // The save's question is the only one: Cancel on the fresh, untouched order closed it without
    // asking.
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(lines("OP-260310001"), (QStringList{"A:2:", "B:1:"}));
    // The stored discount is that of the whole line, 10 % of 2 x 100, and not the 10 taken off
    // each unit.
    EXPECT_EQ(scalar("select JlhDisc from Inv_Order_Pembelian_Detail where Order_No='OP-260310001' and StockId='A'").toDouble(), 20);
    EXPECT_EQ(scalar("select Amount from Inv_Order_Pembelian_Charges where Order_No='OP-260310001'").toDouble(), 30);
    EXPECT_EQ(scalar("select Vendor_Id from Inv_Order_Pembelian where Order_No='OP-260310001'").toString(), QStringLiteral("SUP1"));
    EXPECT_EQ(m_list->tdbGrid->model()->rowCount(), 1);  // the list re-read after the save
}

TEST_P(OrderWindow, TheLinesProductPickerIsTheWindowsOwnWhileTheMenusProductListIsOpen)
{
    // The product list as the menu opens it. The entry dialog must open a separate window for its
    // picker, and this one has to stay open through the pick and the cancel.
    frmStock* menuList = ui::WindowHost::instance<frmStock>();
    menuList->ShowMe();
    WindowDriver::settle();
    openList();
    key(Qt::Key_Insert);
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        using C = frmOrderBeliIn;
        auto* w = static_cast<C*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri9");
        e.typeInCell(w->VsGrid, 1, C::cProduk, "a");
        // The picker will hand back the same product A, so the name is spoiled first; only a pick
        // that really writes the line brings "Produk A" back.
        w->VsGrid->setTextMatrix(1, C::cNama, QStringLiteral("x"));
        e.clickCellButton(w->VsGrid, 1, C::cPick);
        frmStock* picker = w->stockPicker();
        ASSERT_TRUE(picker && picker != menuList && picker->isOpen());
        EXPECT_TRUE(menuList->isOpen());
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(w->VsGrid->textMatrix(1, C::cNama), QStringLiteral("Produk A")) << "the pick reached the line";
        EXPECT_TRUE(menuList->isOpen());
        // The line was typed and not saved, so Cancel asks and needs a yes before it closes.
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
    EXPECT_TRUE(menuList->isOpen());
    menuList->closeWindow();
}

// A product whose read fails (the database's failure, the session cut) is told in the system's words with the
// log's reference: a line whose picker was given up keeps its product, and a code typed stays with no picker
// opened as if it named no product.
TEST_P(OrderWindow, AProductThatCannotBeReadIsToldAndTheLineKept)
{
    using C = frmOrderBeliIn;
    openList();
    key(Qt::Key_Insert);
    QWidget* dlg = m_list->entryWindow();
    ASSERT_TRUE(dlg && dlg->isVisible());
    auto* w = static_cast<C*>(dlg);
    WindowDriver e(dlg);
    e.show();
    e.type("txtEntri1", "SUP1");
    e.focus("txtEntri9");
    // The failure count taken beforehand ties the message to the one read of Inv_Stock that was
    // made to fail. Taking the texts also empties the prompter for the next check.
    const auto toldOnce = [&](quint64 before) {
        testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Stock"), prompter.takeTexts());
    };
    using Fault = db::Connection::Fault;
    // Both kinds of fault must end the same way. Each round types A again, because the round
    // before leaves B in the cell.
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        e.typeInCell(w->VsGrid, 1, C::cProduk, "a");
        ASSERT_EQ(w->VsGrid->textMatrix(1, C::cNama), QStringLiteral("Produk A"));
        // Drops anything said while A was entered, so that the check further down sees the
        // failure's message alone.
        prompter.takeTexts();
        // The picker given up, the line's product then not read.
        e.clickCellButton(w->VsGrid, 1, C::cPick);
        frmStock* picker = w->stockPicker();
        ASSERT_TRUE(picker && picker->isOpen());
        quint64 before = db::Connection::failureCount();
        // Armed just before the picker closes, so the statement that fails is the read of the
        // line's product. The 0 disarms it again before the cells are checked.
        cnn().failStatement(1, fault);
        picker->closeWindow();
        WindowDriver::settle();
        cnn().failStatement(0);
        toldOnce(before);
        EXPECT_EQ(w->VsGrid->textMatrix(1, C::cProduk), QStringLiteral("A"));
        EXPECT_EQ(w->VsGrid->textMatrix(1, C::cNama), QStringLiteral("Produk A"));
        // A code typed, not read.
        before = db::Connection::failureCount();
        cnn().failStatement(1, fault);
        // The code is still turned into capitals though its product could not be read, so the cell
        // is expected to hold B.
        e.typeInCell(w->VsGrid, 1, C::cProduk, "b");
        cnn().failStatement(0);
        toldOnce(before);
        EXPECT_EQ(w->VsGrid->textMatrix(1, C::cProduk), QStringLiteral("B"));
        EXPECT_FALSE(picker->isOpen()) << "opened as if the code named no product";
        e.show();
    }
    prompter.answer(true);
    e.click("cmdCancel");
    // The question Cancel asked is not under test here and is dropped.
    prompter.clear();
}

// Each case opens a new order, fills it up to a single fault, tries to save, and compares the
// message and the control that ends up with the focus.
TEST_P(OrderWindow, EachRefusalOfTheValidationNamesItsCauseAndFocus)
{
    using C = frmOrderBeliIn;
    // fill brings the new order into the state to be refused; message and focus are what the
    // refused save must leave behind.
    struct Case {
        const char* name;
        std::function<void(frmOrderBeliIn*, WindowDriver&)> fill;
        QString message;
        QString focus;
        bool typed = true;  // the window holds something typed once the save is refused
    };
    auto supplier = [](frmOrderBeliIn*, WindowDriver& e) {
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri9");
    };
    // Writes the cells directly instead of through the editors, so the values meet the check made
    // at the save. Row 0 is the heading and one empty line stays below the filled one, hence row +
    // 2: filling row 3 takes 5 rows.
    auto lineOf = [](frmOrderBeliIn* w, int row, const char* code, const char* qty) {
        w->VsGrid->setRows(std::max(w->VsGrid->rows(), row + 2));
        w->VsGrid->setTextMatrix(row, C::cProduk, QString::fromLatin1(code));
        w->VsGrid->setTextMatrix(row, C::cQty, QString::fromLatin1(qty));
        w->VsGrid->setTextMatrix(row, C::cHarga, QStringLiteral("1"));
    };
    // The first case lacks both supplier and lines and is told about the supplier, so that check
    // comes first. The other cases fill the supplier in to get past it.
    const Case cases[] = {
        {"no supplier", [](frmOrderBeliIn*, WindowDriver&) {}, "Vendor tidak Di temukan...!!!", "txtEntri1", false},
        {"no line and no charge", supplier, "Detail Transaksi tidak ada...!!!", "VsGrid"},
        {"a product twice",
         [&](frmOrderBeliIn* w, WindowDriver& e) {
             supplier(w, e);
             lineOf(w, 1, "A", "1");
             lineOf(w, 3, "A", "2");  // below a gap
         },
         "Kode Stock A double ...!!!", "VsGrid"},
        {"quantity zero",
         [&](frmOrderBeliIn* w, WindowDriver& e) {
             supplier(w, e);
             lineOf(w, 1, "A", "0");
         },
         "Qty harus lebih besar dari NOL ...!!!", "VsGrid"},
        {"expiry yesterday",
         [&](frmOrderBeliIn* w, WindowDriver& e) {
             supplier(w, e);
             lineOf(w, 1, "A", "1");
             // The test's day is 10 March 2026, so this is the latest date already past.
             w->VsGrid->setTextMatrix(1, C::cExpDate, QStringLiteral("2026-03-09"));
         },
         "Tanggal Expire yang dimasukkan harus lebih besar dari tgl hari ini...!!!", "VsGrid"},
        {"required date not a date",
         [&](frmOrderBeliIn* w, WindowDriver& e) {
             supplier(w, e);
             lineOf(w, 1, "A", "1");
             w->VsGrid->setTextMatrix(1, C::cReqDate, QStringLiteral("besok"));
         },
         "Tanggal Require yang dimasukkan Salah...!!!", "VsGrid"},
        {"charge of quantity zero",
         [&](frmOrderBeliIn* w, WindowDriver& e) {
             supplier(w, e);
             // A charge alone gets past the check for an empty order, so no product line is needed
             // to reach the check of its quantity.
             w->vsCharges->setTextMatrix(1, C::gAcc, QStringLiteral("6100"));
             w->vsCharges->setTextMatrix(1, C::gQty, QStringLiteral("0"));
         },
         "Qty Charges harus lebih besar dari nol...!!!", "vsCharges"},
    };
    openList();
    for (const Case& c : cases) {
        // A new dialog for every case keeps the entries of a refused order out of the next one.
        WindowDriver(m_list).click("New");
        {
            QWidget* dlg = m_list->entryWindow();
            ASSERT_TRUE(dlg && dlg->isVisible());
            auto* w = static_cast<frmOrderBeliIn*>(dlg);
            WindowDriver e(dlg);
            e.show();
            c.fill(w, e);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{c.message}) << c.name;
            EXPECT_EQ(e.focusedName(), c.focus) << c.name;
            // A refused order holding what was typed: Cancel asks before it goes; an untouched one closes.
            if (c.typed)
                prompter.answer(true);
            // The yes is queued only where a question is due; a spare answer could be taken by a
            // question of a later case.
            e.click("cmdCancel");
            EXPECT_EQ(prompter.takeTexts(), c.typed ? QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"} : QStringList{}) << c.name;
            EXPECT_FALSE(dlg->isVisible()) << c.name;
        }
    }
    // Checked once for all cases: none of the refused saves may have left a row behind.
    EXPECT_TRUE(allOrderRows().isEmpty());
}

// Goes through the list's keys in its two modes. As a browser it opens receipts, cancels and
// restores orders and sets the period; as a lookup it offers fewer orders and hands the chosen
// number to its caller.
TEST_P(OrderWindow, TheDocumentKeysActInTheirModesAndWindowsOfLaterLibrariesWaitForTheirRegistration)
{
    const QString first = saveNew(draft({line("A", 1)}));
    const QString second = saveNew(draft({line("B", 1)}));
    approve(first);
    approve(second);
    openList();
    EXPECT_EQ(m_list->tdbGrid->model()->rowCount(), 2);
    // F6 goes through the opener registry and stays off until frmBeli is registered there, which
    // registerPurchasingServices does not do.
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F5));
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F6));
    key(Qt::Key_F6);  // nothing to open yet
    QVariantMap opened;
    // Takes the place of the window F6 opens and keeps the arguments it is given. The handler
    // writes to a local of this test, so TearDown removes it from the registry.
    OpenerRegistry::instance().add(QStringLiteral("frmBeli"), [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        opened = args;
    });
    EXPECT_TRUE(m_list->keyEnabled(Qt::Key_F6));
    m_list->tdbGrid->selectRow(0);  // newest first
    key(Qt::Key_F6);
    EXPECT_EQ(opened.value("ORDERNO").toString(), second);

    // F9 cancels an approved open order and restores it by what was received.
    prompter.answer(true);
    key(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"});
    EXPECT_EQ(count("select Closed from Inv_Order_Pembelian where Order_No=?", {second}), 2);
    // The single B ordered has now arrived, so the restore finds the order complete and sets
    // Closed to 1 instead of 0. The receipt is not posted here, and the restore counts it all the
    // same.
    addReceipt(QStringLiteral("PB1"), second, QStringLiteral("B"), 1);
    prompter.answer(true);
    key(Qt::Key_F9);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah Anda Yakin Untuk Mengembalikan Order yang sudah Cancel ini ?"});
    EXPECT_EQ(count("select Closed from Inv_Order_Pembelian where Order_No=?", {second}), 1);
    // F3 shows the period dialog in the browser.
    key(Qt::Key_F3);
    ASSERT_TRUE(m_list->periodDialog());
    EXPECT_TRUE(m_list->periodDialog()->isOpen());
    m_list->periodDialog()->closeWindow();
    m_list->closeWindow();

    // The picker: approved open orders, on the first number not below the caller's text; F3 does nothing.
    clsOrderBeli caller;
    bool picked = false;
    int closes = 0;
    // The list window outlives the test (one per process): the handler goes with the test.
    const QMetaObject::Connection watch = QObject::connect(m_list, &frmOrderBeli::MeClose, m_list, [&](bool p) {
        picked = p;
        ++closes;
    });
    m_list->ShowLookUp(&caller, first);
    WindowDriver::settle();
    EXPECT_EQ(m_list->tdbGrid->model()->rowCount(), 1);  // the complete one is not offered
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F3));
    key(Qt::Key_Return);
    EXPECT_TRUE(picked);
    EXPECT_EQ(caller.NoFaktur, first);
    // This lookup is closed without a choice: the signal has to come once more, now with false.
    m_list->ShowLookUp(&caller, first);
    WindowDriver::settle();
    m_list->closeWindow();
    QObject::disconnect(watch);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(picked);
}

// The waiting flag follows a cancel by hand and its restore (F9), in the same transaction as the state: a cancelled
// order has Terbuka 0 whatever waits, so the outstanding report's read by that flag passes over it; restored, the
// flag is what its lines say (1 while one waits for more than the posted receipts brought, else 0). A failure at
// any statement of either leaves the order's rows as they were; a marked order saved while cancelled stays 0.
TEST_P(OrderWindow, CancelAndRestoreKeepTheWaitingFlagWithTheState)
{
    const QString open = saveNew(draft({line("A", 2), line("B", 3)}));
    approve(open);
    const QString received = saveNew(draft({line("A", 2)}));
    approve(received);
    // Makes the order received in full for both readers: QtyTerima and Terbuka serve the waiting
    // flag, and the receipt added next serves the restored state.
    exec("update Inv_Order_Pembelian_Detail set QtyTerima=Qty where Order_No=?", {received});
    addReceipt(QStringLiteral("PB1"), received, QStringLiteral("A"), 2);  // the completeness a restore reads
    exec("update Inv_Order_Pembelian set Terbuka=0 where Order_No=?", {received});
    // Closed and Terbuka in one string, so "2/0" is a cancelled order with nothing waiting.
    const auto state = [&](const QString& no) {
        return QStringLiteral("%1/%2").arg(count("select Closed from Inv_Order_Pembelian where Order_No=?", {no}))
            .arg(count("select Terbuka from Inv_Order_Pembelian where Order_No=?", {no}));
    };
    // Lists the outstanding rows by order and product only, since the steps care about which
    // orders appear and not about quantities.
    const auto reportOrders = [] {
        clsOrderBeli o;
        o.R_OS = QStringLiteral("1");
        o.R_Data_Print = QStringLiteral("1");
        o.R_Currency = QStringLiteral("IDR");
        o.OpenReportData();
        QStringList out;
        db::Recordset* rs = o.DataSource(0);
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << rs->text("Order_No") + QLatin1Char(':') + rs->text("StockId");
        return out;
    };
    openList();
    // The row of `no` current in the list (newest first).
    const auto select = [&](const QString& no) {
        for (int r = 0; r < m_list->tdbGrid->model()->rowCount(); ++r)
            if (m_list->tdbGrid->model()->index(r, 0).data().toString() == no
                || m_list->tdbGrid->model()->index(r, 1).data().toString() == no) {
                m_list->tdbGrid->selectRow(r);
                return;
            }
        ADD_FAILURE() << "no row " << no.toStdString();
    };
    struct Step {
        const char* name;
        QString order;
        QString after;  // Closed/Terbuka
        QStringList report;
    };
    const QStringList both{open + ":A", open + ":B"};
    // The steps build on one another: once the first order is restored, its two lines stay in the
    // report through both steps made with the other order.
    const Step steps[] = {
        {"an open order cancelled", open, "2/0", {}},
        {"restored: its lines wait", open, "0/1", both},
        {"an order received in full cancelled", received, "2/0", both},
        {"restored complete: nothing waits", received, "1/0", both},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        select(st.order);
        const QStringList before = allOrderRows();
        const QString was = state(st.order);
        // Makes statement 1 fail, then 2 and so on, until a press of F9 changes the state. If four
        // statements had to succeed, rounds 1 to 4 would each leave the rows untouched and round 5
        // would go through with n at 5.
        int n = 1;
        for (; n < 30; ++n) {
            prompter.answer(true);
            cnn().failStatement(n);
            key(Qt::Key_F9);
            cnn().failStatement(0);
            prompter.take();
            if (state(st.order) != was)
                break;
            ASSERT_EQ(allOrderRows(), before) << "statement " << n;
            // The failed attempt may have re-read the list, so the order's row is made current
            // again before the next press.
            select(st.order);
        }
        // Reaching 30 means that no press went through, and the checks below would then compare an
        // unchanged order.
        ASSERT_LT(n, 30);
        EXPECT_GT(n, 2) << "the state and the flag each failed in turn";
        EXPECT_EQ(state(st.order), st.after);
        QStringList report = reportOrders();
        // Sorted, as the steps compare which rows are reported and not their sequence.
        report.sort();
        EXPECT_EQ(report, st.report);
    }
    m_list->closeWindow();

    // An order marked printed without an approval may be cancelled and is still saved: its flag stays 0.
    const QString marked = saveNew(draft({line("A", 1)}));
    exec("update Inv_Order_Pembelian set Posted=1, Closed=2, Terbuka=0 where Order_No=?", {marked});
    clsOrderBeli::Draft d = draft({line("B", 4)});
    d.number = marked;
    // The draft carries the number of a stored order and is saved as a change to it, with B 4 in
    // place of A 1. None of B has arrived, yet the flag stays 0 as long as Closed is 2.
    ASSERT_EQ(clsOrderBeli::SaveOrder(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(state(marked), QStringLiteral("2/0"));
    exec("update Inv_Order_Pembelian set Closed=0 where Order_No=?", {marked});
    // The same draft saved once the order is open again: the 4 of B now wait, so the flag becomes
    // 1.
    ASSERT_EQ(clsOrderBeli::SaveOrder(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(state(marked), QStringLiteral("0/1"));
}

// Tries the deletion in three situations: a posted order, a locked one under a group that may
// override the lock, and the same one under a group that may not.
TEST_P(OrderWindow, DeletionRefusesPostedOrdersAndLockedOnesUnlessTheRightOverrides)
{
    const QString posted = saveNew(draft({line("A", 1)}));
    approve(posted);
    // The lock date is the day both orders are made on, so it covers them both. The order saved
    // next is stored all the same; the lock shows itself at the deletion.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 10)});
    const QString locked = saveNew(draft({line("B", 1)}));
    openList();
    m_list->tdbGrid->selectRow(1);  // the posted one (older number)
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"});
    // The header and its one line are both still there.
    EXPECT_EQ(orderRows(posted), 2);

    // Admin holds right 3 of INV_CLOSE: the lock is overridden and the question asked.
    m_list->tdbGrid->selectRow(0);
    // A no keeps the order in place for the attempt under the limited group.
    prompter.answer(false);
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This '%1' Invoice ?").arg(locked)});

    // The group has full rights on orders, deletion included, but none on INV_CLOSE, so the
    // refusal comes from the lock and not from a missing right to delete. The locked order is
    // still the current row.
    loginWithRights(QStringLiteral("INV_ORDER_BELI"), QStringLiteral("111111"));
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data telah dilock oleh supervisor...!!!"});
    EXPECT_EQ(orderRows(locked), 2);
}

// The two print buttons share one template and differ in the parameters they pass; the one with
// prices also depends on a right.
TEST_P(OrderWindow, PrintsCarryPricesOnlyWhenAskedAndAllowed)
{
    auto d = draft({line("A", 2, 500)});
    d.pctPPN = 10;
    d.paymentTerms = QStringLiteral("30 hari");
    saveNew(d);
    openList();
    m_list->tdbGrid->selectRow(0);
    WindowDriver(m_list).click("Tanpa Harga");
    WindowDriver(m_list).click("Dengan Harga");
    // Jobs are recorded in the order of the clicks: 0 is the print without prices, 1 the one with
    // them.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("OrderBeli"));
    EXPECT_EQ(jobs[0].parameter("Type"), QStringLiteral("0"));
    // The amount in words reveals the total, so it stays empty on a print without prices.
    EXPECT_EQ(jobs[0].parameter("TERBILANG"), QString());
    EXPECT_EQ(jobs[0].parameter("paymentterms"), QStringLiteral("30 hari"));
    EXPECT_EQ(jobs[0].parameter("Note"), QStringLiteral(" "));  // no e-mail setup for "PO"
    EXPECT_TRUE(jobs[0].parameter("ALAMAT").contains(QStringLiteral(" ( HUNTING ), FAX. ")));
    EXPECT_EQ(jobs[1].parameter("Type"), QStringLiteral("1"));
    EXPECT_FALSE(jobs[1].parameter("TERBILANG").isEmpty());
    // Printing neither posts nor marks the order.
    EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian where Posted=0"), 1);

    jobs.clear();
    // Only post is missing, the same right that the report needs to show amounts. The print with
    // prices is then not made at all, while the one without still is.
    loginWithRights(QStringLiteral("INV_ORDER_BELI"), QStringLiteral("111110"));
    WindowDriver(m_list).click("Dengan Harga");
    EXPECT_TRUE(jobs.isEmpty());
    WindowDriver(m_list).click("Tanpa Harga");
    EXPECT_EQ(jobs.size(), 1);
}

// The footer under the prices states how the amount in words comes about: 35,500,000 of goods less a header
// discount of 500,000, VAT 11 % on the 35,000,000 left, 38,850,000 due. Without prices none of it shows.
TEST_P(OrderWindow, ThePrintedOrderShowsItsDiscountVatAndAmountDue)
{
    auto d = draft({line("A", 355, 100000)});
    d.pctPPN = 11;
    d.jlhDisc = 500000;
    saveNew(d);
    openList();
    m_list->tdbGrid->selectRow(0);
    QString text;
    // Replaces the recorder of SetUp: the job is rendered and its text kept, so the figures are
    // read off the page and not from the parameters. Each print overwrites the text of the one
    // before.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        text = testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    // The last entry is only the beginning of the amount in words; what follows it on the page is
    // not compared.
    const QStringList figures{"Sub Total 35,500,000.00", "Diskon 500,000.00", "PPN 11 % 3,850,000.00", "Total 38,850,000.00",
                              "Tiga puluh Delapan Juta Delapan Ratus Lima puluh"};
    WindowDriver(m_list).click("Dengan Harga");
    for (const QString& f : figures)
        EXPECT_TRUE(text.contains(f)) << "missing \"" << f.toStdString() << "\" in\n" << text.toStdString();
    WindowDriver(m_list).click("Tanpa Harga");
    // Proves that a page was printed, because the absence of the figures checked below would also
    // hold for an empty text.
    ASSERT_TRUE(text.contains(QStringLiteral("Produk A"))) << text.toStdString();
    for (const QString& f : figures)
        EXPECT_FALSE(text.contains(f)) << f.toStdString();
}

// Combines two ways lines reach an order, typing and taking over a request, with a row emptied in
// between, and checks that the save stores exactly the rows that name a product.
TEST_P(OrderWindow, TickedRequestLinesJoinTheOrderAndRowsBelowAGapAreStored)
{
    using C = frmOrderBeliIn;
    addProduct(QStringLiteral("R"));
    addRequest(QStringLiteral("PR-1"), {{"R", 10}});
    saveNew(draft({line("R", 4, 0, "PR-1")}));  // an unapproved order already holds 4 of it
    openList();
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri9");
        e.typeInCell(w->VsGrid, 1, C::cProduk, "A");
        e.typeInCell(w->VsGrid, 1, C::cQty, "1");
        e.typeInCell(w->VsGrid, 2, C::cProduk, "B");
        e.typeInCell(w->VsGrid, 2, C::cQty, "2");
        // The row keeps its quantity but names no product any more. The save has to pass over it
        // and still reach the rows below.
        w->VsGrid->setTextMatrix(1, C::cProduk, QString());  // a code emptied between two lines
        w->findChild<ui::TabStrip*>("SSTab1")->setCurrentIndex(2);
        // The heading and the one request line.
        ASSERT_EQ(w->vsReq->rows(), 2);
        // This column shows what other orders already hold of the request, here the 4 of the draft
        // saved above.
        EXPECT_EQ(w->vsReq->textMatrix(1, 6), QStringLiteral("4"));
        w->vsReq->setChecked(1, 0, true);
        e.click("cmdOk");
        // The last row is the empty entry line, so the request's line stands one above it.
        const int last = w->VsGrid->rows() - 2;
        EXPECT_EQ(w->VsGrid->textMatrix(last, C::cPRNo), QStringLiteral("PR-1"));
        // 10 requested less the 4 already held leave 6 to order.
        EXPECT_EQ(w->VsGrid->textMatrix(last, C::cQty), QStringLiteral("6"));
        prompter.answer(true);
        e.click("cmdSave");
        e.click("cmdCancel");
    }
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    // Two orders exist by now; the higher number belongs to the one saved through the dialog.
    const QString no = scalar("select max(Order_No) from Inv_Order_Pembelian").toString();
    EXPECT_EQ(lines(no), (QStringList{"B:2:", "R:6:PR-1"}));
}

// Taking a request over reads the header's supplier again: a supplier that cannot be read is told as that failure,
// never taken as no supplier (the header keeps it, and the request's lines are not taken).
TEST_P(OrderWindow, ASupplierThatCannotBeReadWhenARequestIsTakenIsToldAndKept)
{
    addProduct(QStringLiteral("R"));
    addRequest(QStringLiteral("PR-1"), {{"R", 10}});
    openList();
    WindowDriver(m_list).click("New");
    QWidget* dlg = m_list->entryWindow();
    ASSERT_TRUE(dlg && dlg->isVisible());
    WindowDriver e(dlg);
    e.show();
    e.type("txtEntri1", "SUP1");
    e.focus("txtEntri9");
    const QString name = e.text("txtEntri2");
    ASSERT_FALSE(name.isEmpty());
    // Where the supplier's read comes among the statements is not assumed: each round makes a
    // later statement fail, until the one that failed is the read looked for.
    bool met = false;
    for (int n = 1; n <= 20 && !met; ++n) {
        SCOPED_TRACE(n);
        e.get<QLineEdit>(QStringLiteral("txtEntri8"))->clear();
        e.click("cmdOrder");
        WindowDriver::settle();
        // Asking for the instance under the same key returns the window that cmdOrder has just
        // opened, not a new one.
        auto* picker = ui::WindowHost::instance<frmOrderBeliReq>(QStringLiteral("lookup"));
        ASSERT_TRUE(picker->isVisible());
        picker->tdbGrid->setFocus();
        // Cleared once the picker is open and before the failure is armed, so the texts taken
        // later come from the take-over alone.
        prompter.clear();
        const quint64 before = db::Connection::failureCount();
        cnn().failStatement(n);
        QTest::keyClick(picker->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
        cnn().failStatement(0);
        // A failed take-over can leave the picker open; it is closed so that the next round opens
        // it afresh.
        if (picker->isVisible())
            picker->closeWindow();
        WindowDriver::settle();
        const QStringList said = prompter.takeTexts();
        // No new failure means that n lies past the last statement, so further rounds would add
        // nothing. If the read was not met by then, the check after the loop reports it.
        if (db::Connection::failureCount() == before)
            break;
        // A statement that reads the request together with the supplier is passed over; what
        // counts is the read of the supplier without the request.
        const QString statement = db::Connection::recentFailures().last().statement;
        if (!statement.contains(QLatin1String("Inv_Supplier")) || statement.contains(QLatin1String("Inv_Order_Request")))
            continue;
        met = true;
        testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Supplier"), said);
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("SUP1"));
        EXPECT_EQ(e.text("txtEntri2"), name);
    }
    EXPECT_TRUE(met) << "the supplier was not read again";
    prompter.answer(true);
    e.click("cmdCancel");
    prompter.clear();
}

TEST_P(OrderWindow, EnterMovesTheCursorColumnByColumnAndNeverReachesTheWindow)
{
    using C = frmOrderBeliIn;
    // One press of Enter and where it must lead. With no edit it moves on from the name or the
    // amount but stays on the code or the quantity; after an entry it goes to the next column in
    // use, for instance from the code past the picker button to the name.
    struct Case {
        const char* name;
        bool charges;    // the charge grid, else the line grid
        int col;         // where Enter is pressed, on line 1
        const char* typed;  // typed into the cell's editor first; nullptr: Enter with no cell edited
        bool lastKeyed;  // line 1 is the last row (no empty line below it)
        int row, colAfter;
        int rowsAfter;
    };
    // Line 1 holds product A (or account 6100); row 2 is the empty entry line unless lastKeyed.
    const Case cases[] = {
        {"lines, idle on the name", false, C::cNama, nullptr, false, 1, C::cUnit, 3},
        {"lines, idle on the amount", false, C::cJumlah, nullptr, false, 1, C::cPRNo, 3},
        {"lines, idle on the quantity stays", false, C::cQty, nullptr, false, 1, C::cQty, 3},
        {"lines, idle on the code stays", false, C::cProduk, nullptr, false, 1, C::cProduk, 3},
        {"lines, idle on the last column stays", false, C::cQtySisa, nullptr, false, 1, C::cQtySisa, 3},
        {"lines, the code passes the picker button", false, C::cProduk, "A", false, 1, C::cNama, 3},
        {"lines, the unit passes the hidden column", false, C::cUnit, "PCS", false, 1, C::cQty, 3},
        {"lines, the quantity", false, C::cQty, "3", false, 1, C::cHarga, 3},
        {"lines, the second percent", false, C::cDisc2, "1", false, 1, C::cDisc3, 3},
        {"lines, the required date", false, C::cReqDate, "2026-04-01", false, 1, C::cKet, 3},
        {"lines, remarks to the empty last line", false, C::cKet, "segera", false, 2, C::cProduk, 3},
        {"lines, remarks add a line below a filled last one", false, C::cKet, "segera", true, 2, C::cProduk, 3},
        {"charges, idle on the description", true, C::gDesc, nullptr, false, 1, C::gUnit, 3},
        {"charges, idle on the quantity stays", true, C::gQty, nullptr, false, 1, C::gQty, 3},
        {"charges, the account", true, C::gAcc, "6100", false, 1, C::gDesc, 3},
        {"charges, the quantity", true, C::gQty, "2", false, 1, C::gHarga, 3},
        {"charges, the price to the empty last charge", true, C::gHarga, "5", false, 2, C::gAcc, 3},
        {"charges, the price adds a charge below a filled last one", true, C::gHarga, "5", true, 2, C::gAcc, 3},
    };
    openList();
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        auto* tabs = w->findChild<ui::TabStrip*>("SSTab1");
        for (const Case& c : cases) {
            ui::LineGrid* g = c.charges ? w->vsCharges : w->VsGrid;
            // The grid has to be on the tab in front before it can take the focus and the keys.
            tabs->setCurrentIndex(c.charges ? 1 : 0);
            g->clearCells();
            g->setRows(c.lastKeyed ? 2 : 3);
            if (c.charges) {
                // The cells are filled directly, so every case starts from the same complete line
                // whatever the case before has left.
                for (auto [col, text] : {std::pair{C::gNo, "1"}, {C::gAcc, "6100"}, {C::gDesc, "Biaya Kirim"}, {C::gQty, "1"},
                                         {C::gHarga, "0"}, {C::gJumlah, "0"}})
                    g->setTextMatrix(1, col, QString::fromLatin1(text));
            } else {
                for (auto [col, text] : {std::pair{C::cNo, "1"}, {C::cProduk, "A"}, {C::cNama, "Produk A"}, {C::cUnit, "PCS"},
                                         {C::cQty, "1"}, {C::cHarga, "100"}, {C::cJumlah, "100"}, {C::cReqDate, "2026-03-10"}})
                    g->setTextMatrix(1, col, QString::fromLatin1(text));
            }
            if (c.typed) {
                e.typeInCell(g, 1, c.col, QString::fromLatin1(c.typed));
            } else {
                g->setFocus();
                g->select(1, c.col);
                QTest::keyClick(g, Qt::Key_Return);
                WindowDriver::settle();
            }
            EXPECT_FALSE(g->isEditing()) << c.name;
            EXPECT_EQ(g->row(), c.row) << c.name;
            EXPECT_EQ(g->col(), c.colAfter) << c.name;
            EXPECT_EQ(g->rows(), c.rowsAfter) << c.name;
            // The cell took what was typed before the cursor moved on.
            if (c.typed) {
                EXPECT_EQ(g->textMatrix(1, c.col), QString::fromLatin1(c.typed)) << c.name;
            }
            // An Enter passed on to the dialog could press one of its buttons; the window still
            // open and nothing asked show that the grid kept the key.
            EXPECT_TRUE(dlg->isVisible()) << c.name;
            EXPECT_TRUE(prompter.takeTexts().isEmpty()) << c.name;
        }
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
    // None of the many presses of Enter may have saved an order.
    EXPECT_TRUE(allOrderRows().isEmpty());
}

TEST_P(OrderWindow, ALineTypedWithEnterAloneLeavesEveryValueInItsCellAndEndsOnTheNextLine)
{
    using C = frmOrderBeliIn;
    openList();
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        ui::LineGrid* g = w->VsGrid;
        g->setFocus();
        g->select(1, C::cProduk);
        // Returns the cell the cursor stands in after Enter, so each entry checks its landing
        // place together with the typing.
        auto typeEnter = [&](const char* text) {
            const QString t = QString::fromLatin1(text);
            QTest::keyClicks(g, t.left(1));  // the first key opens the editor, the rest go into it
            e.typeHere(t.mid(1));
            e.key(Qt::Key_Return);
            return std::pair{g->row(), g->col()};
        };
        EXPECT_EQ(typeEnter("a"), std::pair(1, int(C::cNama)));
        EXPECT_EQ(g->textMatrix(1, C::cNama), QStringLiteral("Produk A"));
        e.key(Qt::Key_Return);  // over the name
        EXPECT_EQ(std::pair(g->row(), g->col()), std::pair(1, int(C::cUnit)));
        // F2 opens the editor on the text already there. Confirming it unchanged counts as an
        // entry too and moves the cursor on to the quantity.
        e.key(Qt::Key_F2);
        e.key(Qt::Key_Return);  // the unit as it is
        EXPECT_EQ(std::pair(g->row(), g->col()), std::pair(1, int(C::cQty)));
        EXPECT_EQ(typeEnter("1,000"), std::pair(1, int(C::cHarga)));
        EXPECT_EQ(typeEnter("250"), std::pair(1, int(C::cDisc1)));
        EXPECT_EQ(typeEnter("10"), std::pair(1, int(C::cDisc2)));
        EXPECT_EQ(typeEnter("5"), std::pair(1, int(C::cDisc3)));
        EXPECT_EQ(g->textMatrix(1, C::cQty), QStringLiteral("1"));
        // The percents apply one after the other: 10 % of 250 is 25, then 5 % of the remaining 225
        // is 11.25, together 36.25. Added up to 15 % they would give 37.50.
        EXPECT_EQ(g->textMatrix(1, C::cDisc), QStringLiteral("36.25"));
        EXPECT_EQ(g->textMatrix(1, C::cJumlah), QStringLiteral("213.75"));
        // Skips the columns in between and goes to the remarks, from where Enter leads to the next
        // line.
        g->select(1, C::cKet);
        EXPECT_EQ(typeEnter("segera"), std::pair(2, int(C::cProduk)));
        EXPECT_EQ(g->textMatrix(1, C::cKet), QStringLiteral("segera"));
        EXPECT_EQ(g->rows(), 3);
        EXPECT_EQ(typeEnter("b"), std::pair(2, int(C::cNama)));
        EXPECT_EQ(g->textMatrix(2, C::cNama), QStringLiteral("Produk B"));
        EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 213.75);
        EXPECT_TRUE(prompter.takeTexts().isEmpty());
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
}

// Enters a quantity and then a date outside the accepted range, corrects each in the same dialog,
// and saves at the end to show that a refused order can still be completed.
TEST_P(OrderWindow, ANumberOrDateNoColumnHoldsIsRefusedBeforeTheSaveAndNothingIsWritten)
{
    openList();
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri1", "SUP1");
        e.focus("txtEntri9");
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cProduk, "A");
        // One more than the largest quantity named in the message.
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cQty, "1000000000000000");
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Qty tidak boleh lebih dari 999,999,999,999,999...!!!"});
        // The cursor is put back on the refused cell, where the value can be corrected.
        EXPECT_EQ(w->VsGrid->row(), 1);
        EXPECT_EQ(w->VsGrid->col(), int(frmOrderBeliIn::cQty));
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cQty, "2");
        // Written in the same form as the date accepted further down, so it is refused for lying
        // too far back and not for its spelling. The message also differs from the one for an
        // expiry that is merely past.
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cExpDate, "31-12-1752");
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Expire Date yang dimasukkan tidak valid...!!!"});
        EXPECT_EQ(count("select count(*) from Inv_Order_Pembelian"), 0);
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cExpDate, "31-12-2099");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        e.click("cmdCancel");
    }
    // The refused saves used up no number: the order is stored as the first of the day, with the
    // corrected quantity.
    EXPECT_EQ(lines("OP-260310001"), QStringList{"A:2:"});
}
