#include "JualEntryFixture.h"
#include "FailedReadTold.h"
#include "ShownEntry.h"

#include "BackendDatabase.h"
#include "WindowDriver.h"
#include "JobRender.h"
#include "documents/pattern/DocumentServices.h"
#include "sales/JualPrints.h"
#include "core/LinkAccounts.h"
#include "core/OpenerRegistry.h"
#include "costing/frmStockFIFO.h"
#include "masters/products/frmStock.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/KeyHints.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"
#include "sales/frmJual.h"
#include "sales/frmJualIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QScrollBar>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;
using C = frmJualIn;

// The delivery entry window opened from the list, driven offscreen by keys and clicks; the order and batch
// pickers open as modal windows of their own over it.
class JualEntryWindow : public JualEntryTest {
protected:
    void SetUp() override
    {
        JualEntryTest::SetUp();
        addCustomer(QStringLiteral("C1"));
        addProduct(QStringLiteral("A"), 50);
        addProduct(QStringLiteral("B"), 50);
        if (count(QStringLiteral("select count(*) from Inv_Currency where Currency_Id='IDR'")) == 0)
            exec(QStringLiteral("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')"));
        exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, 'G1', 'Gudang 1')"),
             {sPTID, sLOID});
        addOrder(QStringLiteral("SO-1"), QStringLiteral("C1"), {{"A", 10, 100}});
        addOrder(QStringLiteral("SO-2"), QStringLiteral("C1"), {{"B", 2, 30}});
        addLayer(QStringLiteral("RCV-1"), QStringLiteral("A"), QStringLiteral("B1"), 6, 40, QStringLiteral("G1"), QDate(2027, 1, 31));
        addLayer(QStringLiteral("RCV-2"), QStringLiteral("A"), QStringLiteral("B2"), 10, 45);
        addLayer(QStringLiteral("RCV-3"), QStringLiteral("B"), QStringLiteral("B3"), 5, 40);
        for (const char* key : {"PIUTANG", "DISCJUAL", "PENJUALAN", "PPNKELUARAN"})
            aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QStringLiteral("1100");
        nVAT = 11;
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1400, 900);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        m_list = ui::WindowHost::instance<frmJual>();
        m_list->ShowMe();
        WindowDriver::settle();
    }
    void TearDown() override
    {
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        LinkAccounts::clear();
        JualEntryTest::TearDown();
    }

    // The picker that came up over the entry window: a window of its own in front of it, picking.
    static QWidget* shownPicker()
    {
        WindowDriver::settle();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<ui::ChildWindow*>(top); c && c->isVisible() && c->isLookUp())
                return c;
        return nullptr;
    }
    // Takes the order of the customer through the order picker (its first row).
    static void takeOrder(WindowDriver& e, const QString& customer)
    {
        e.type(QStringLiteral("txtEntri1"), customer);
        e.focus(QStringLiteral("txtEntri7"));
        e.click(QStringLiteral("cmdOrder"));
        QWidget* picker = shownPicker();
        ASSERT_TRUE(picker && picker->objectName() == QLatin1String("frmOrderJual"));
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
    }
    // F3 on the line's batch cell; the picker's row `layer` (0 the oldest) is picked.
    // Back from the picker the clerk goes on where the grid stood: the caret in the grid on the batch column (of
    // the line split off, when the batch held less), the grid not scrolled sideways.
    static void pickBatch(frmJualIn* w, int row, int layer)
    {
        w->VsGrid->select(row, C::cBatch);
        w->VsGrid->setFocus();
        WindowDriver::settle();
        const int across = w->VsGrid->horizontalScrollBar()->value();
        QTest::keyClick(w->VsGrid, Qt::Key_F3);
        QWidget* picker = shownPicker();
        ASSERT_TRUE(qobject_cast<frmStockFIFO*>(picker));
        auto* grid = picker->findChild<QTableView*>(QStringLiteral("tdbGrid"));
        grid->setCurrentIndex(grid->model()->index(layer, 0));
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(QApplication::focusWidget(), w->VsGrid);
        EXPECT_EQ(w->VsGrid->col(), int(C::cBatch));
        EXPECT_EQ(w->VsGrid->horizontalScrollBar()->value(), across) << "the grid moved sideways";
    }
    static QString cell(frmJualIn* w, int row, int col) { return w->VsGrid->textMatrix(row, col); }
    // A new sale with the customer's first order taken (SO-1, product A), then the second order (SO-2) picked
    // over it while statement `n` of the pick fails (0: none fails). The sale stays open for the caller's checks;
    // discardSale closes it.
    struct SecondOrderPick {
        frmJualIn* w = nullptr;
        quint64 before = 0;  // the failures counted before the pick
        bool failed = false;
        QStringList told;
        QStringList shown;  // what the sale showed before the pick
    };
    SecondOrderPick pickSecondOrder(int n)
    {
        SecondOrderPick p;
        WindowDriver(m_list).click("New");
        QWidget* dlg = m_list->entryWindow();
        if (!dlg || !dlg->isVisible()) {
            ADD_FAILURE() << "the new sale did not open";
            return p;
        }
        p.w = static_cast<frmJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        takeOrder(e, QStringLiteral("C1"));
        EXPECT_EQ(e.text("txtEntri8"), QStringLiteral("SO-1"));
        EXPECT_EQ(cell(p.w, 1, C::cProduk), QStringLiteral("A"));
        prompter.clear();
        p.shown = testsupport::shownEntry(p.w, {p.w->VsGrid, p.w->vsCharges});
        e.click("cmdOrder");
        QWidget* picker = shownPicker();
        if (!picker) {
            ADD_FAILURE() << "the order picker did not open";
            return p;
        }
        auto* grid = picker->findChild<QTableView*>(QStringLiteral("tdbGrid"));
        grid->setCurrentIndex(grid->model()->index(1, 0));  // SO-2
        p.before = db::Connection::failureCount();
        cnn().failStatement(n);
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        cnn().failStatement(0);
        p.told = prompter.takeTexts();
        p.failed = db::Connection::failureCount() != p.before;
        return p;
    }
    // Closes the sale without keeping it.
    void discardSale(frmJualIn* w)
    {
        if (!w)
            return;
        prompter.answer(true);
        WindowDriver(w).click("cmdCancel");
        prompter.clear();
    }
    // Customer C1's discount scheme D10 (10 % then 5 %) on every product.
    void addCustomerScheme()
    {
        exec(QStringLiteral("insert into Inv_SetDisc (PTID, LOID, Disc_Id, Disc1, Disc2) values (?, ?, 'D10', 10, 5)"), {sPTID, sLOID});
        exec(QStringLiteral("insert into Inv_Customer_Disc (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id, Disc_Id) "
                            "values (?, ?, 'C1', '', '', '', 'D10')"),
             {sPTID, sLOID});
    }

    QPointer<frmJual> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(JualEntryWindow);

TEST_P(JualEntryWindow, ASaleThroughTheOrderAndBatchPickersSplitsTheLineOverTwoBatches)
{
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Data Penjualan"));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        EXPECT_EQ(e.text("cboUang"), QStringLiteral("IDR"));
        EXPECT_EQ(e.get<ui::NumericBox>("tdbKurs")->value(), 1);
        EXPECT_EQ(e.get<ui::NumericBox>("tdbPPN")->value(), 11);
        EXPECT_TRUE(e.checked("chkCetakGudang"));
        EXPECT_EQ(w->VsGrid->rows(), 2);
        e.type("txtEntri0", "sj-");
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("SJ-"));
        e.key("txtEntri0", Qt::Key_F5);
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("SJ-001"));

        takeOrder(e, QStringLiteral("C1"));
        EXPECT_EQ(e.text("txtEntri8"), QStringLiteral("SO-1"));
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan C1"));
        EXPECT_FALSE(e.enabled("txtEntri1"));
        EXPECT_FALSE(e.enabled("cboUang"));
        EXPECT_EQ(cell(w, 1, C::cProduk), QStringLiteral("A"));
        EXPECT_EQ(cell(w, 1, C::cQty), QStringLiteral("10"));
        EXPECT_EQ(cell(w, 1, C::cJumlah), QStringLiteral("1000"));

        // 10 on a batch holding 6: 6 stay, 4 go to a new line below without a batch.
        pickBatch(w, 1, 0);
        EXPECT_EQ(cell(w, 1, C::cBatch), QStringLiteral("B1"));
        EXPECT_EQ(cell(w, 1, C::cGudang), QStringLiteral("G1"));
        EXPECT_EQ(cell(w, 1, C::cBatchFaktur), QStringLiteral("RCV-1"));
        EXPECT_EQ(cell(w, 1, C::cExpDate), QStringLiteral("2027-01-31"));
        EXPECT_EQ(cell(w, 1, C::cQty), QStringLiteral("6"));
        EXPECT_EQ(cell(w, 1, C::cHPP), QStringLiteral("240"));
        EXPECT_EQ(cell(w, 2, C::cProduk), QStringLiteral("A"));
        EXPECT_EQ(cell(w, 2, C::cQty), QStringLiteral("4"));
        EXPECT_EQ(cell(w, 2, C::cNo), QStringLiteral("1"));
        EXPECT_EQ(cell(w, 2, C::cBatch), QString());
        EXPECT_EQ(w->VsGrid->row(), 2);
        pickBatch(w, 2, 1);
        EXPECT_EQ(cell(w, 2, C::cBatch), QStringLiteral("B2"));
        EXPECT_EQ(cell(w, 2, C::cQty), QStringLiteral("4"));
        EXPECT_EQ(cell(w, 2, C::cExpDate), QString());
        EXPECT_EQ(w->VsGrid->rows(), 4);  // two lines and the spare row
        EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 1000);

        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Kode Salesman tidak diisi, lanjutkan pemyimpanan?"});
        // A new sale: the window stays for the next one, the caret in its number as for the first.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(e.text("txtEntri0"), QString());
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        EXPECT_EQ(w->VsGrid->rows(), 2);
        e.click("cmdCancel");
    }
    EXPECT_EQ(saleLines(QStringLiteral("SJ-001")), (QStringList{"A:6:0", "A:4:0"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan_Detail where NoFaktur='SJ-001' and "
                                   "((BatchNo='B1' and HPP=240) or (BatchNo='B2' and HPP=180))")),
              2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan_Detail_Part where NoFaktur='SJ-001'")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select Keterangan from Inv_Penjualan where NoFaktur='SJ-001'")).toString(), QString());
    EXPECT_EQ(orderClosed(QStringLiteral("SO-1")), 1);
    EXPECT_EQ(m_list->tdbGrid->model()->rowCount(), 1);  // the list re-read after the window closed
}

// A sale saved through the window prints its product names on the delivery note and on the invoice: no line
// is stored with a NULL alias (the line split off by the batch pick starts empty), and the prints read an
// empty alias as "use the product's name".
TEST_P(JualEntryWindow, ASavedSalePrintsItsProductNamesOnTheDeliveryNoteAndInvoice)
{
    exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type) values ('C1', 'Pelanggan C1', 30, ?, '1')"),
         {1e12});
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri0", "SJ-020");
        takeOrder(e, QStringLiteral("C1"));
        pickBatch(w, 1, 0);  // 6 of B1, the other 4 on a new line
        pickBatch(w, 2, 1);
        prompter.answer(true);
        e.click("cmdSave");
        prompter.takeTexts();
        e.click("cmdCancel");
    }
    ASSERT_EQ(saleLines(QStringLiteral("SJ-020")), (QStringList{"A:6:0", "A:4:0"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan_Detail where NoFaktur='SJ-020' and StockAlias=''")), 2);

    QStringList printed;  // "template: text of its pages"
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        printed << job.templateName + QStringLiteral(": ") + testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    clsJual j;
    j.Periode1 = j.Periode2 = QDate(2026, 3, 10);
    j.OpenData();
    ASSERT_TRUE(j.DataSource(0)->Find(QStringLiteral("NoFaktur = 'SJ-020'")));
    prompter.answer(true);   // half page
    prompter.answer(false);  // not straight to the printer, when asked
    sales::PrintSuratJalan(j, QString());
    sales::PrintFaktur(j);
    prompter.clear();
    documents::DocumentServices::setPrinter(nullptr);
    ASSERT_EQ(printed.size(), 2) << printed.join(QLatin1Char('\n')).toStdString();
    for (const QString& p : printed)
        EXPECT_TRUE(p.contains(QStringLiteral("Produk A"))) << p.toStdString();
}

TEST_P(JualEntryWindow, TheChecksBeforeSavingStopAtTheFirstFailure)
{
    exec(QStringLiteral("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dollar')"));
    addOrder(QStringLiteral("SO-3"), QStringLiteral("C1"), {{"A", 1, 10}}, 0, QStringLiteral("USD"));
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        auto save = [&](bool answer = true) {
            prompter.answer(answer);
            e.click("cmdSave");
            QStringList t = prompter.takeTexts();
            prompter.clear();
            return t;
        };
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"No Faktur tidak boleh kosong...!!!"});
        prompter.clear();
        e.type("txtEntri0", "SJ-009");
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"No Order tidak boleh kosong...!!!"});

        takeOrder(e, QStringLiteral("C1"));
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Gudang tidak boleh kosong...!!!"});
        EXPECT_EQ(w->VsGrid->col(), C::cGudang);

        pickBatch(w, 1, 0);  // 6 of B1, 4 left on line 2
        pickBatch(w, 2, 1);
        // More than the batch holds, typed afterwards: the batch check refuses.
        e.typeInCell(w->VsGrid, 1, C::cQty, "7");
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Batch untuk stock A tidak cukup...!!!"});
        e.typeInCell(w->VsGrid, 1, C::cQty, "6");

        // A charge without quantity.
        w->vsCharges->setTextMatrix(1, C::gAcc, QStringLiteral("4100"));
        w->vsCharges->setTextMatrix(1, C::gQty, QStringLiteral("0"));
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Qty Charges harus lebih besar dari nol...!!!"});
        w->vsCharges->setTextMatrix(1, C::gAcc, QString());

        // An order in a foreign currency without a middle rate keeps the rate 1, which is refused.
        e.click("cmdReset");
        e.click("cmdOrder");
        QWidget* picker = shownPicker();
        ASSERT_TRUE(picker);
        auto* grid = picker->findChild<QTableView*>(QStringLiteral("tdbGrid"));
        grid->setCurrentIndex(grid->model()->index(2, 0));  // SO-3, in USD
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(e.text("cboUang"), QStringLiteral("USD"));
        EXPECT_EQ(e.get<ui::NumericBox>("tdbKurs")->value(), 1);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Kurs Mata Uang Asing harus diisi...!!!"});
        e.get<ui::NumericBox>("tdbKurs")->setValue(15000);
        EXPECT_EQ(save(false), QStringList{"Gudang tidak boleh kosong...!!!"});
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan")), 0);
}

// A refusal that names a box leaves the focus in that box, wherever the operator was when he saved: the prefix
// refusal names G and F5, and F5 then completes the number in its box instead of copying the grid's current line.
TEST_P(JualEntryWindow, AfterARefusalTheKeyItNamesWorksInTheBoxItNames)
{
    WindowDriver(m_list).click("New");
    QWidget* dlg = m_list->entryWindow();
    ASSERT_TRUE(dlg && dlg->isVisible());
    auto* w = static_cast<frmJualIn*>(dlg);
    WindowDriver e(dlg);
    e.show();
    e.type("txtEntri0", "SJ-");
    takeOrder(e, QStringLiteral("C1"));
    pickBatch(w, 1, 0);  // 6 of B1, 4 left on line 2
    pickBatch(w, 2, 1);
    const double total = e.get<ui::NumericBox>("tdbJumlah")->value();
    ASSERT_EQ(w->VsGrid->rows(), 4);
    w->VsGrid->select(1, C::cNama);
    w->VsGrid->setFocus();
    QTest::keyClick(w->VsGrid, Qt::Key_S, Qt::AltModifier);
    WindowDriver::settle(150);  // the mnemonic clicks the button after its press is shown
    EXPECT_EQ(prompter.takeTexts(), QStringList{"No Faktur SJ- baru awalan nomor, tekan G atau F5 untuk melengkapinya...!!!"});
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
    e.key(Qt::Key_F5);
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("SJ-001"));
    EXPECT_EQ(w->VsGrid->rows(), 4) << "no line copied";
    EXPECT_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), total);

    // The sale without its order: the focus in the order box; a batch too small: on the line's batch.
    e.click("cmdReset");
    w->VsGrid->setFocus();
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"No Order tidak boleh kosong...!!!"});
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri8"));
    e.get<QLineEdit>("txtEntri8")->setText(QStringLiteral("SO-1"));
    e.typeInCell(w->VsGrid, 1, C::cQty, "7");
    e.focus("txtEntri7");
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Batch untuk stock A tidak cukup...!!!"});
    EXPECT_EQ(QApplication::focusWidget(), w->VsGrid);
    EXPECT_EQ(w->VsGrid->row(), 1);
    EXPECT_EQ(w->VsGrid->col(), C::cBatch);
    // A charge without quantity: its cell, on the charges page brought to the front.
    e.typeInCell(w->VsGrid, 1, C::cQty, "6");
    w->vsCharges->setTextMatrix(1, C::gAcc, QStringLiteral("4100"));
    w->vsCharges->setTextMatrix(1, C::gQty, QStringLiteral("0"));
    w->VsGrid->setFocus();
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Qty Charges harus lebih besar dari nol...!!!"});
    EXPECT_EQ(QApplication::focusWidget(), w->vsCharges);
    EXPECT_EQ(w->vsCharges->col(), C::gQty);
    prompter.answer(true);
    e.click("cmdCancel");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan")), 0);
}

TEST_P(JualEntryWindow, TheLinesProductPickerIsTheWindowsOwnWhileTheMenusProductListIsOpen)
{
    exec(QStringLiteral("insert into Inv_Kategori (Kategori_Id, Kategori_Desc, IsSales) values ('KS', 'Dijual', 1)"));
    exec(QStringLiteral("update Inv_Stock set Kategori_Id='KS', HJualA=120 where StockId='A'"));
    frmStock* menuList = ui::WindowHost::instance<frmStock>();
    menuList->ShowMe();
    WindowDriver::settle();
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        takeOrder(e, QStringLiteral("C1"));
        ASSERT_EQ(cell(w, 1, C::cProduk), QStringLiteral("A"));
        e.typeInCell(w->VsGrid, 2, C::cProduk, "a");
        EXPECT_EQ(cell(w, 2, C::cHarga), QStringLiteral("100"));  // typed: the order line's price
        w->VsGrid->setTextMatrix(2, C::cHarga, QStringLiteral("0"));
        e.clickCellButton(w->VsGrid, 2, C::cPick);
        QWidget* picker = shownPicker();
        ASSERT_TRUE(picker && picker == w->stockPicker() && picker != menuList);
        EXPECT_TRUE(menuList->isOpen());
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(cell(w, 2, C::cProduk), QStringLiteral("A"));
        EXPECT_EQ(cell(w, 2, C::cHarga), QStringLiteral("100")) << "the pick reached the line: the order's price";
        EXPECT_TRUE(menuList->isOpen());
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
    EXPECT_TRUE(menuList->isOpen());
    menuList->closeWindow();
}

// A sale is saved only with its order, and a line is not begun without one: typing a product or opening the
// product picker on a new line says so and leaves the focus in the order box, where Enter goes on to the order
// button. With the order taken, a product of the order typed takes the order line's price.
// The keys a grid's status tip names: the key before ": " of each "<key>: <words>".
static QStringList namedKeys(const QWidget* grid)
{
    QStringList keys;
    for (const QString& line : grid->statusTip().split(QStringLiteral("   "), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        EXPECT_GT(colon, 0) << "a key without its words: " << line.toStdString();
        keys << line.left(colon);
    }
    return keys;
}

TEST_P(JualEntryWindow, TheGridsNameTheKeysTheyAnswer)
{
    // The list: Insert, Delete and Enter of every list, then each key of the sales list's table that acts now,
    // and no key that does not; F5 (the number swap) acts once its window is registered, and the tip follows.
    auto* listGrid = m_list->findChild<QTableView*>(QStringLiteral("tdbGrid"));
    ASSERT_TRUE(listGrid);
    const auto expectListKeys = [&](const char* when) {
        QStringList expected{QStringLiteral("Insert"), QStringLiteral("Delete"), QStringLiteral("Enter")};
        for (int f = Qt::Key_F1; f <= Qt::Key_F12; ++f)
            if (m_list->keyEnabled(f))
                expected << ui::keyName(f);
        EXPECT_EQ(namedKeys(listGrid), expected) << when;
        // The list's own tool tip stays as the window wrote it.
        EXPECT_EQ(listGrid->toolTip(), QStringLiteral("F7=VIA, F9=Cancel/Batal Surat Jalan, F12=RollBack Cancel")) << when;
    };
    OpenerRegistry::instance().remove(QStringLiteral("frmCHFaktur"));
    expectListKeys("without the number swap");
    for (const char* key : {"F3", "F7", "F9", "F12"})
        EXPECT_TRUE(namedKeys(listGrid).contains(QLatin1String(key))) << key;
    EXPECT_FALSE(namedKeys(listGrid).contains(QStringLiteral("F5")));
    EXPECT_TRUE(listGrid->statusTip().contains(QStringLiteral("F3: Pilih periode")));
    OpenerRegistry::instance().add(QStringLiteral("frmCHFaktur"), [](const QVariantMap&, const OpenerRegistry::CloseHandler& done) { done(false, {}); });
    expectListKeys("with the number swap");
    EXPECT_TRUE(listGrid->statusTip().contains(QStringLiteral("F5: Ganti nomor")));
    OpenerRegistry::instance().remove(QStringLiteral("frmCHFaktur"));
    EXPECT_FALSE(namedKeys(listGrid).contains(QStringLiteral("F5")));

    // The entry: the lines answer Delete, F3 (batch) and F5 (copy), the charges Delete; Insert is none of theirs.
    // Grids without a tool tip of their own show the keys there too, one a line.
    WindowDriver(m_list).click("New");
    auto* w = static_cast<frmJualIn*>(m_list->entryWindow());
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(namedKeys(w->VsGrid), (QStringList{QStringLiteral("Delete"), QStringLiteral("F3"), QStringLiteral("F5")}));
    EXPECT_EQ(w->VsGrid->toolTip(), QStringLiteral("Delete: Hapus baris\nF3: Pilih batch\nF5: Salin baris"));
    EXPECT_EQ(namedKeys(w->vsCharges), QStringList{QStringLiteral("Delete")});
    discardSale(w);
}

TEST_P(JualEntryWindow, ALineIsNotBegunWithoutTheOrder)
{
    exec(QStringLiteral("update Inv_Stock set HBeli=2000000, HJualA=2500000 where StockId='A'"));
    WindowDriver(m_list).click("New");
    QWidget* dlg = m_list->entryWindow();
    ASSERT_TRUE(dlg && dlg->isVisible());
    auto* w = static_cast<frmJualIn*>(dlg);
    WindowDriver e(dlg);
    e.show();
    e.type("txtEntri1", "C1");
    e.focus("txtEntri7");
    const struct {
        const char* name;
        std::function<void()> begin;
    } starts[] = {
        {"a code typed", [&] {
             w->VsGrid->setFocus();
             w->VsGrid->select(1, C::cProduk);
             QTest::keyClick(w->VsGrid, Qt::Key_A);
         }},
        {"F2 on the code", [&] {
             w->VsGrid->setFocus();
             w->VsGrid->select(1, C::cProduk);
             QTest::keyClick(w->VsGrid, Qt::Key_F2);
         }},
        {"the picker's button", [&] { e.clickCellButton(w->VsGrid, 1, C::cPick); }},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.name);
        s.begin();
        WindowDriver::settle();
        EXPECT_EQ(prompter.takeTexts(), QStringList{"No Order tidak boleh kosong...!!!"});
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri8"));
        EXPECT_FALSE(w->VsGrid->isEditing());
        EXPECT_EQ(shownPicker(), nullptr);
        EXPECT_EQ(cell(w, 1, C::cProduk), QString());
        EXPECT_EQ(cell(w, 1, C::cNo), QString()) << "the line not begun";
    }
    // Enter from the order box reaches the order button.
    e.key(Qt::Key_Return);
    EXPECT_EQ(e.focusedName(), QStringLiteral("cmdOrder"));

    takeOrder(e, QStringLiteral("C1"));
    e.typeInCell(w->VsGrid, 2, C::cProduk, "a");
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    EXPECT_EQ(cell(w, 2, C::cProduk), QStringLiteral("A"));
    EXPECT_EQ(cell(w, 2, C::cHarga), QStringLiteral("100"));
    prompter.answer(true);
    e.click("cmdCancel");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
}

TEST_P(JualEntryWindow, AnOrderPickedThatCannotBeReadLeavesTheSaleAsItWas)
{
    // Another order picked, its read refused: the operator is told and the sale keeps the first order's header
    // and lines, not a cleared customer, terms and percents.
    const SecondOrderPick p = pickSecondOrder(1);
    ASSERT_TRUE(p.w);
    WindowDriver e(p.w);
    EXPECT_EQ(p.told.size(), 1);
    EXPECT_EQ(e.text("txtEntri8"), QStringLiteral("SO-1"));
    EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("C1"));
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan C1"));
    EXPECT_FALSE(e.enabled("cboUang"));
    EXPECT_EQ(cell(p.w, 1, C::cProduk), QStringLiteral("A"));
    EXPECT_EQ(cell(p.w, 1, C::cQty), QStringLiteral("10"));
    discardSale(p.w);
}

// Another order picked whose product cannot be read as its lines are proposed, each product read failing in
// turn: told once in the system's words, and the lines stay the first order's, never a line without its name.
TEST_P(JualEntryWindow, AnOrdersProductThatCannotBeReadKeepsTheLinesAsTheyWere)
{
    int met = 0;
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        const SecondOrderPick p = pickSecondOrder(n);
        ASSERT_TRUE(p.w);
        if (!p.failed) {
            EXPECT_EQ(WindowDriver(p.w).text("txtEntri8"), QStringLiteral("SO-2"));
            EXPECT_FALSE(cell(p.w, 1, C::cNama).isEmpty());
        } else if (db::Connection::recentFailures().last().statement.contains(QLatin1String("from Inv_Stock a "))) {
            ++met;
            testsupport::expectFailedReadTold(p.before, QStringLiteral("Inv_Stock"), p.told);
            EXPECT_EQ(cell(p.w, 1, C::cProduk), QStringLiteral("A"));
            EXPECT_EQ(cell(p.w, 1, C::cQty), QStringLiteral("10"));
            EXPECT_FALSE(cell(p.w, 1, C::cNama).isEmpty());
        }
        discardSale(p.w);
        if (!p.failed)
            break;
    }
    EXPECT_GT(met, 0) << "no product read met";
}

// The technician's name, read as a stored sale opens and as an order naming one is picked, each read failing in
// turn: the failure of his name is told once in the system's words, never a silent blank as if the sale named
// none; the picked order is then not taken, the sale keeping the first order's header and lines.
TEST_P(JualEntryWindow, ATechnicianWhoseNameCannotBeReadIsTold)
{
    exec(QStringLiteral("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman) values (?, ?, 'T1', 'Teknisi Satu', 1)"),
         {sPTID, sLOID});
    exec(QStringLiteral("update Inv_Order_Penjualan set Sales_Id2='T1' where Order_No='SO-2'"));
    auto l = line("A", 2, 100);
    l.batchNo = QStringLiteral("B1");
    l.batchFaktur = QStringLiteral("RCV-1");
    auto d = draft(QStringLiteral("SJ-001"), QString(), {l});
    d.salesId2 = QStringLiteral("T1");
    ASSERT_EQ(sales::saveJual(d, true), sales::JualSaveResult::Saved);
    m_list->RefreshData();
    // The statement that reads his name (the salesman list of the window reads the same table).
    const auto readsName = [] {
        const QString s = db::Connection::recentFailures().last().statement;
        return s.contains(QLatin1String("Inv_Sales")) && !s.contains(QLatin1String("Sales_Id, SalesName"));
    };

    int opened = 0;
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        prompter.clear();
        m_list->tdbGrid->setFocus();
        const quint64 before = db::Connection::failureCount();
        cnn().failStatement(n);
        QTest::keyClick(m_list->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        const bool failed = db::Connection::failureCount() != before;
        QWidget* dlg = m_list->entryWindow();
        if (!failed) {
            ASSERT_TRUE(dlg && dlg->isVisible());
            EXPECT_EQ(WindowDriver(dlg).text("txtEntri13"), QStringLiteral("Teknisi Satu"));
        } else if (readsName()) {
            ++opened;
            testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Sales"), told);
        }
        if (dlg && dlg->isVisible()) {
            prompter.answer(true);
            WindowDriver(dlg).click("cmdCancel");
            prompter.clear();
        }
        if (!failed)
            break;
    }
    EXPECT_GT(opened, 0) << "opening the sale did not read his name";

    int picked = 0;
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        const SecondOrderPick p = pickSecondOrder(n);
        ASSERT_TRUE(p.w);
        WindowDriver e(p.w);
        if (!p.failed) {
            EXPECT_EQ(e.text("txtEntri8"), QStringLiteral("SO-2"));
            EXPECT_EQ(e.text("txtEntri13"), QStringLiteral("Teknisi Satu"));
        } else if (readsName()) {
            ++picked;
            testsupport::expectFailedReadTold(p.before, QStringLiteral("Inv_Sales"), p.told);
            EXPECT_EQ(e.text("txtEntri8"), QStringLiteral("SO-1"));
            EXPECT_EQ(e.text("txtEntri12"), QString());
            EXPECT_EQ(cell(p.w, 1, C::cProduk), QStringLiteral("A"));
            EXPECT_EQ(cell(p.w, 1, C::cQty), QStringLiteral("10"));
        }
        discardSale(p.w);
        if (!p.failed)
            break;
    }
    EXPECT_GT(picked, 0) << "picking the order did not read his name";
}

// Another order picked over the first, each statement of the take failing in turn: the second order differs from
// the first in its header (send-to, contact, terms, percents, technician) and brings a charge. A failed read is
// told once and the sale shows exactly what it showed, header, order number, lines and charges; never the
// second order's header over the first one's lines or charges.
TEST_P(JualEntryWindow, AnOrderTakenIsTakenWholeOrNotAtAll)
{
    exec(QStringLiteral("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman) values (?, ?, 'T1', 'Teknisi Satu', 1)"),
         {sPTID, sLOID});
    exec(QStringLiteral("update Inv_Order_Penjualan set SendTo='Gudang Barat', PIC='Bu Sari', Terms=30, PctDisc=5, "
                        "PctPPN=0, Sales_Id2='T1' where Order_No='SO-2'"));
    addOrderCharge(QStringLiteral("SO-2"), QStringLiteral("4100"), QStringLiteral("Ongkos kirim"), 1, 50);
    int failures = 0;
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        const SecondOrderPick p = pickSecondOrder(n);
        ASSERT_TRUE(p.w);
        const QStringList shown = testsupport::shownEntry(p.w, {p.w->VsGrid, p.w->vsCharges});
        if (!p.failed) {
            EXPECT_NE(shown, p.shown);
            EXPECT_EQ(WindowDriver(p.w).text("txtEntri8"), QStringLiteral("SO-2"));
            EXPECT_EQ(cell(p.w, 1, C::cProduk), QStringLiteral("B"));
            EXPECT_EQ(p.w->vsCharges->textMatrix(1, C::gAcc), QStringLiteral("4100"));
        } else if (const QString statement = db::Connection::recentFailures().last().statement;
                   !statement.contains(QLatin1String("Inv_Mid_Rate"))) {
            // (The exchange rate's read falls back to a rate of 1 and tells nothing; it is not counted here.)
            ++failures;
            EXPECT_EQ(p.told.size(), 1) << p.told.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(shown, p.shown) << statement.toStdString();
        }
        discardSale(p.w);
        if (!p.failed)
            break;
    }
    EXPECT_GE(failures, 5) << "the take's reads were not met";
}

TEST_P(JualEntryWindow, ALineBelowItsCostWarnsAtThePickAndAsksAtTheSave)
{
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        e.type("txtEntri0", "SJ-010");
        e.type("txtEntri1", "C1");
        e.focus("txtEntri7");
        e.click("cmdOrder");
        QWidget* picker = shownPicker();
        ASSERT_TRUE(picker);
        auto* grid = picker->findChild<QTableView*>(QStringLiteral("tdbGrid"));
        grid->setCurrentIndex(grid->model()->index(1, 0));  // SO-2: B at 30
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        ASSERT_EQ(cell(w, 1, C::cProduk), QStringLiteral("B"));
        // 2 x 30 = 60 against 2 x 40 = 80: the pick warns.
        w->VsGrid->select(1, C::cBatch);
        w->VsGrid->setFocus();
        QTest::keyClick(w->VsGrid, Qt::Key_F3);
        QWidget* batches = shownPicker();
        ASSERT_TRUE(qobject_cast<frmStockFIFO*>(batches));
        QString warning;
        onNextModal([&](QWidget* box) {
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                warning = label->text();
            static_cast<QDialog*>(box)->accept();
        });
        WindowDriver(batches).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(warning, QStringLiteral("Produk B Harga Jual Lebih kecil dari HPP...!!!"));
        prompter.answer(false);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Produk B Harga Jual Lebih kecil dari HPP, Lanjutkan Penyimpanan ?"});
        prompter.answer(true);
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Produk B Harga Jual Lebih kecil dari HPP, Lanjutkan Penyimpanan ?",
                                                     "Kode Salesman tidak diisi, lanjutkan pemyimpanan?"}));
        // Saved: the window cleared for the next sale holds nothing unsaved and closes unasked.
        e.click("cmdCancel");
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        EXPECT_FALSE(dlg->isVisible());
    }
    EXPECT_EQ(saleLines(QStringLiteral("SJ-010")), QStringList{"B:2:0"});
}

TEST_P(JualEntryWindow, APostedSaleOpensWithSaveDisabledAndTheOrderButtonNeedsACustomer)
{
    ASSERT_EQ(sales::saveJual(draft(QStringLiteral("SJ-001"), QStringLiteral("SO-1"), {line("A", 2, 100)}), true),
              sales::JualSaveResult::Saved);
    exec(QStringLiteral("update Inv_Penjualan set Posted=1"));
    m_list->RefreshData();
    m_list->tdbGrid->setFocus();
    QTest::keyClick(m_list->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Penjualan"));
        EXPECT_FALSE(e.enabled("cmdSave"));
        EXPECT_FALSE(e.enabled("cmdGen"));
        EXPECT_EQ(e.text("txtEntri8"), QStringLiteral("SO-1"));
        e.click("cmdCancel");
    }

    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        WindowDriver e(dlg);
        e.show();
        e.click("cmdOrder");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Mohon diisikan dulu informasi customernya...!!!"});
        // A cash customer gets the remark prefix once.
        exec(QStringLiteral("update Inv_Customer set Terms=0"));
        e.type("txtEntri11", "Antar pagi");
        e.type("txtEntri1", "C1");
        e.focus("txtEntri7");
        e.type("txtEntri1", "C1");
        e.focus("txtEntri7");
        EXPECT_EQ(e.text("txtEntri11"), QStringLiteral("CASH-Antar pagi"));
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
}

TEST_P(JualEntryWindow, TheLineGridFollowsTheCustomerAndTheOrder)
{
    addCustomerScheme();
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        auto opens = [&](int row, int col) {
            w->VsGrid->setFocus(Qt::TabFocusReason);
            w->VsGrid->select(row, col);
            QTest::keyClick(w->VsGrid, Qt::Key_F2);
            WindowDriver::settle();
            const bool open = w->VsGrid->isEditing();
            if (open && QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            WindowDriver::settle();
            return open;
        };
        auto total = [&] { return e.get<ui::NumericBox>("tdbJumlah")->value(); };
        e.type("txtEntri1", "C1");
        e.focus("txtEntri7");

        takeOrder(e, QStringLiteral("C1"));
        ASSERT_EQ(cell(w, 1, C::cProduk), QStringLiteral("A"));
        ASSERT_EQ(cell(w, 1, C::cJumlah), QStringLiteral("1000"));
        // A product outside the order typed on it takes the customer's price level (not the purchase price of 35)
        // and the customer's discounts; the save then refuses it as not on the order.
        exec(QStringLiteral("update Inv_Stock set HBeli=35, HJualA=50"));
        e.typeInCell(w->VsGrid, 2, C::cProduk, "b");
        EXPECT_EQ(cell(w, 2, C::cProduk), QStringLiteral("B"));
        EXPECT_EQ(cell(w, 2, C::cNama), QStringLiteral("Produk B"));
        EXPECT_EQ(cell(w, 2, C::cHarga), QStringLiteral("50"));
        EXPECT_EQ(cell(w, 2, C::cDisc1), QStringLiteral("10"));
        EXPECT_EQ(cell(w, 2, C::cDisc2), QStringLiteral("5"));
        EXPECT_EQ(cell(w, 2, C::cJumlah), QStringLiteral("0"));
        e.typeInCell(w->VsGrid, 2, C::cQty, "2");
        EXPECT_EQ(cell(w, 2, C::cJlhDisc), QStringLiteral("14.5"));
        EXPECT_EQ(cell(w, 2, C::cJumlah), QStringLiteral("85.5"));
        EXPECT_EQ(cell(w, 2, C::cNetto), QStringLiteral("42.75"));
        // F5 copies the line below with quantity 1.
        w->VsGrid->select(2, C::cNama);
        QTest::keyClick(w->VsGrid, Qt::Key_F5);
        WindowDriver::settle();
        EXPECT_EQ(cell(w, 3, C::cProduk), QStringLiteral("B"));
        EXPECT_EQ(cell(w, 3, C::cQty), QStringLiteral("1"));
        EXPECT_EQ(cell(w, 3, C::cJumlah), QStringLiteral("42.75"));
        EXPECT_EQ(w->VsGrid->row(), 3);
        e.typeInCell(w->VsGrid, 4, C::cProduk, "B");
        e.typeInCell(w->VsGrid, 4, C::cQty, "1");
        EXPECT_DOUBLE_EQ(total(), 1000 + 85.5 + 42.75 + 42.75);
        // A line emptied in the middle is passed over; the lines below it still count.
        w->VsGrid->setTextMatrix(3, C::cProduk, QString());
        w->CalcTotal();
        EXPECT_DOUBLE_EQ(total(), 1000 + 85.5 + 42.75);
        EXPECT_EQ(w->filledLines(), 3);
        // Delete asks, then removes the line.
        w->VsGrid->select(4, C::cNama);
        prompter.answer(true);
        QTest::keyClick(w->VsGrid, Qt::Key_Delete);
        WindowDriver::settle();
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
        EXPECT_DOUBLE_EQ(total(), 1000 + 85.5);

        // The order taken again: its open lines replace the grid; prices and discounts are the order's.
        e.click("cmdOrder");
        QWidget* picker = shownPicker();
        ASSERT_TRUE(picker);
        WindowDriver(picker).key(QStringLiteral("tdbGrid"), Qt::Key_Return);
        WindowDriver::settle();
        ASSERT_EQ(cell(w, 1, C::cProduk), QStringLiteral("A"));
        EXPECT_EQ(cell(w, 1, C::cHarga), QStringLiteral("100"));
        EXPECT_EQ(cell(w, 2, C::cProduk), QString());
        EXPECT_FALSE(opens(1, C::cHarga));
        EXPECT_FALSE(opens(1, C::cDisc1));
        EXPECT_TRUE(opens(1, C::cQty));
        // A product typed on it takes the order line's price and discounts, not the purchase price.
        e.typeInCell(w->VsGrid, 2, C::cProduk, "A");
        EXPECT_EQ(cell(w, 2, C::cHarga), QStringLiteral("100"));
        EXPECT_EQ(cell(w, 2, C::cDisc1), QStringLiteral("0"));
        prompter.answer(true);
        e.click("cmdCancel");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Penjualan")), 0);
}

TEST_P(JualEntryWindow, AFailedDiscountLookUpKeepsTheLinesPercentsAndIsTold)
{
    addCustomerScheme();
    WindowDriver(m_list).click("New");
    QWidget* dlg = m_list->entryWindow();
    ASSERT_TRUE(dlg && dlg->isVisible());
    auto* w = static_cast<frmJualIn*>(dlg);
    WindowDriver e(dlg);
    e.show();
    takeOrder(e, QStringLiteral("C1"));
    e.typeInCell(w->VsGrid, 2, C::cProduk, "b");  // not on the order: the customer's discounts
    w->VsGrid->setTextMatrix(2, C::cDisc1, QStringLiteral("7"));
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    // The customers' discounts cannot be read: the line keeps 7 % and 5 %, not the zeros of "no scheme row".
    const quint64 failuresBefore = db::Connection::failureCount();
    exec(QStringLiteral("drop table Inv_Customer_Disc"));
    e.typeInCell(w->VsGrid, 2, C::cProduk, "b");
    EXPECT_EQ(cell(w, 2, C::cProduk), QStringLiteral("B"));
    EXPECT_EQ(cell(w, 2, C::cDisc1), QStringLiteral("7"));
    EXPECT_EQ(cell(w, 2, C::cDisc2), QStringLiteral("5"));
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_Customer_Disc"), prompter.takeTexts());
    prompter.answer(true);
    e.click("cmdCancel");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
}

TEST_P(JualEntryWindow, AFailedCustomerReadKeepsTheTermsAndIsTold)
{
    addCustomer(QStringLiteral("C2"), 7);
    WindowDriver(m_list).click("New");
    QWidget* dlg = m_list->entryWindow();
    ASSERT_TRUE(dlg && dlg->isVisible());
    WindowDriver e(dlg);
    e.show();
    e.type("txtEntri1", "C1");
    e.focus("txtEntri7");
    ASSERT_EQ(e.get<ui::NumericBox>("tdbTerm")->value(), 30);
    prompter.clear();
    // The next customer cannot be read: told once, and the sale keeps 30 days, not the 0 of "no such customer".
    const quint64 failuresBefore = db::Connection::failureCount();
    e.type("txtEntri1", "C2");
    cnn().failStatement(1);
    e.focus("txtEntri7");
    cnn().failStatement(0);
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_Customer"), prompter.takeTexts());
    EXPECT_EQ(e.get<ui::NumericBox>("tdbTerm")->value(), 30);
    prompter.answer(true);
    e.click("cmdCancel");
    prompter.clear();
}

TEST_P(JualEntryWindow, AnOrderLineThatCannotBeReadIsToldAndTheProductNotTaken)
{
    WindowDriver(m_list).click("New");
    QWidget* dlg = m_list->entryWindow();
    ASSERT_TRUE(dlg && dlg->isVisible());
    auto* w = static_cast<frmJualIn*>(dlg);
    WindowDriver e(dlg);
    e.show();
    takeOrder(e, QStringLiteral("C1"));
    ASSERT_EQ(cell(w, 1, C::cProduk), QStringLiteral("A"));
    prompter.clear();
    // B is not on SO-1; with the order's lines unreadable it is neither taken at the customer's price as a
    // product outside the order nor at a price of the order: told once, the line left without product.
    const quint64 failuresBefore = db::Connection::failureCount();
    cnn().failStatement(4);  // after the product, its stock level and the customer's discounts
    e.typeInCell(w->VsGrid, 2, C::cProduk, "b");
    cnn().failStatement(0);
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_Order_Penjualan_Detail"), prompter.takeTexts());
    EXPECT_EQ(cell(w, 2, C::cProduk), QString());
    EXPECT_EQ(cell(w, 2, C::cHarga), QStringLiteral("0"));
    EXPECT_EQ(cell(w, 1, C::cProduk), QStringLiteral("A"));
    EXPECT_EQ(cell(w, 1, C::cQty), QStringLiteral("10"));
    prompter.answer(true);
    e.click("cmdCancel");
    prompter.clear();
}

TEST_P(JualEntryWindow, AnEditedSaleIsWrittenInPlaceAndTheWindowCloses)
{
    auto l = line("A", 2, 100);
    l.batchNo = QStringLiteral("B1");
    l.batchFaktur = QStringLiteral("RCV-1");
    ASSERT_EQ(sales::saveJual(draft(QStringLiteral("SJ-001"), QStringLiteral("SO-1"), {l}), true),
              sales::JualSaveResult::Saved);
    m_list->RefreshData();
    m_list->tdbGrid->setFocus();
    QTest::keyClick(m_list->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Penjualan"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        EXPECT_FALSE(e.enabled("txtEntri1"));
        ASSERT_EQ(cell(w, 1, C::cProduk), QStringLiteral("A"));
        EXPECT_EQ(cell(w, 1, C::cBatch), QStringLiteral("B1"));
        e.typeInCell(w->VsGrid, 1, C::cQty, "5");
        e.type("txtEntri10", "TRUK");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Kode Salesman tidak diisi, lanjutkan pemyimpanan?"});
        EXPECT_FALSE(dlg->isVisible());
    }
    EXPECT_EQ(saleLines(QStringLiteral("SJ-001")), QStringList{"A:5:0"});
    EXPECT_EQ(scalar(QStringLiteral("select VIA from Inv_Penjualan where NoFaktur='SJ-001'")).toString(), QStringLiteral("TRUK"));
    EXPECT_EQ(orderClosed(QStringLiteral("SO-1")), 0);
}
