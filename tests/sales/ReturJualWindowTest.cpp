/*
 * Drives the sales-return windows the way an operator does and checks both what they show and what
 * they store. The entry window takes its lines from the customer's sales, through its "Look Up"
 * tab or through a separate picker, works out what each unit was billed at and saves through the
 * data class. The list window approves, prints, deletes and posts stored returns. The scripted
 * prompter plays the operator's answers: an answer is queued before the click that asks for it,
 * and the shown texts are taken afterwards, so an unexpected message fails the test. Rights, close
 * date and lock date are set per test because they decide what the windows allow.
 */
#include "ReturJualFixture.h"

#include "JobRender.h"
#include "WindowDriver.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/MenuRegistry.h"
#include "costing/PostingGate.h"
#include "costing/frmPost.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"
#include "sales/ReturJualMenus.h"
#include "sales/frmLookReturJual.h"
#include "sales/frmReturJual.h"
#include "sales/frmReturJualIn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;
using RC = frmReturJualIn;

// The sales-return windows driven offscreen in a main window's MDI area. The workstation's day is the real
// one, so that the sales stay within the returnable days of the server's clock.
class ReturJualWindow : public ReturJualTest {
protected:
    // The base fixture provides the customers, products and link accounts, so it runs before the
    // sales are added. The main window comes last, when the data that windows read on opening is
    // in place.
    void SetUp() override
    {
        ReturJualTest::SetUp();
        m_today = QDate::currentDate();
        sys().setToday(m_today);
        // Sixty days back leaves the sales and most returns in an open period. The delete test
        // dates a return exactly on this day to meet the closed period.
        dCloseDate = m_today.addDays(-60);
        nVAT = 11;
        sReportPath = reporttest::reportsDir() + QLatin1Char('/');
        // S-1: 10 of P1 at 1000 (10 % off) and 5 of P2 at 12.35, due in 20 days; S-2: 3 of P1, of C2.
        Sale s1 = simple("S-1", 10, m_today.addDays(-10));
        s1.lines[0].harga = 1000;
        s1.lines << SaleLine{"P2", "RCV2", "B5", 5, 12.35, 0};
        addPostedSale(s1);
        // Written after the sale is stored to give its line a discount: 10 x 1000 less 10 % is
        // 9000. The P2 line below gets 5 x 12.35 = 61.75.
        exec("update Inv_Penjualan_Detail set PctDisc=10, JlhDisc=1000, Amount=9000 where NoFaktur='S-1' and StockId='P1'");
        exec("update Inv_Penjualan_Detail set Amount=61.75 where NoFaktur='S-1' and StockId='P2'");
        Sale s2 = simple("S-2", 3, m_today.addDays(-9));
        // A sale of the other customer, there to show that it is not offered to C1 and is refused
        // when a line names it.
        s2.cust = QStringLiteral("C2");
        addPostedSale(s2);
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    // The printer and viewer callbacks refer to local variables of the test that set them, so they
    // go first. The windows are then closed and their pending events handled while the MDI area
    // still exists, and the main window goes last.
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        sys().reports().hooks().viewerShown = {};
        if (m_window && m_window->isVisible())
            m_window->close();
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        m_window.reset();
        // A modal action still waiting means that the expected dialog did not open and the checks
        // inside the action did not run.
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        ReturJualTest::TearDown();
    }

    // Opens the entry window on a new return, or on a stored one when a number is given. The
    // window works on m_data through a plain pointer, so m_data has to live as long as the window;
    // a test that opens twice closes the first window beforehand.
    frmReturJualIn* open(const QString& number = QString())
    {
        m_data = std::make_unique<clsReturJual>();
        if (!number.isEmpty())
            EXPECT_TRUE(m_data->FindData(number));
        m_window = std::make_unique<frmReturJualIn>();
        // Collects the flag of each MeClose, from which a test can tell whether the window
        // reported a save.
        QObject::connect(m_window.get(), &frmReturJualIn::MeClose, m_window.get(), [this](bool saved) { closes << saved; });
        m_window->ShowMe(m_data.get(), number.isEmpty());
        WindowDriver::settle();
        return m_window.get();
    }
    WindowDriver driver() { return WindowDriver(m_window.get()); }
    ui::LineGrid* grid() { return m_window->VsGrid; }
    QString cell(int row, int col) { return grid()->textMatrix(row, col); }
    ui::TabStrip* tabs() { return m_window->findChild<ui::TabStrip*>("SSTab1"); }
    // The expected n-th number of the day: RJ-, the date as yyMMdd and three digits, so the first
    // one on 12 March 2026 is RJ-260312001. It hides the base fixture's number(), which reads a
    // value by SQL and has to be called as JualTest::number here.
    QString number(int n) const
    {
        return QStringLiteral("RJ-") + m_today.toString(QStringLiteral("yyMMdd")) + QString::asprintf("%03d", n);
    }
    void customer(const char* code)
    {
        // The customer is looked up when the focus leaves the code field, so typing alone is not
        // enough; moving to txtEntri11 triggers it.
        driver().type("txtEntri1", QLatin1String(code));
        driver().focus("txtEntri11");
    }
    // Ticks the "Look Up" lines of the given products and takes them over with OK.
    void takeOver(const QStringList& products)
    {
        tabs()->setCurrentIndex(1);
        // Row 0 holds the headings. Rows of other products keep the tick they have, since OK acts
        // on the ticks of the whole tab.
        for (int r = 1; r < m_window->vsDetail->rows(); ++r)
            if (products.contains(m_window->vsDetail->textMatrix(r, RC::cProduk)))
                m_window->vsDetail->setChecked(r, RC::cNo, true);
        driver().click("cmdOk");
    }
    // Clicks Save and compares the complete list of messages shown. An answer is queued only when
    // the question is among them; in a case that stops earlier it would stay queued and answer
    // some later question.
    void save(const QStringList& messages, bool answer = true)
    {
        if (messages.contains(QStringLiteral("Simpan perubahan data ini... ?")))
            prompter.answer(answer);
        driver().click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), messages);
    }
    // The window host owns the list window, so the fixture keeps a QPointer, which turns null when
    // the window is destroyed.
    frmReturJual* openList()
    {
        m_list = ui::WindowHost::instance<frmReturJual>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    void limited(const QList<QPair<QString, QString>>& grants) { rights(grants); }

    QDate m_today;
    QList<bool> closes;
    std::unique_ptr<clsReturJual> m_data;
    std::unique_ptr<frmReturJualIn> m_window;
    QPointer<frmReturJual> m_list;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(ReturJualWindow);

TEST_P(ReturJualWindow, AReturnTakenFromTheLookUpTabIsSavedAndCountedOnItsSaleLine)
{
    auto* w = open();
    WindowDriver e = driver();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Data Retur Penjualan"));
    EXPECT_EQ(e.text("txtEntri0"), number(1));
    EXPECT_EQ(e.text("cboUang"), QStringLiteral("IDR"));
    EXPECT_EQ(e.get<ui::NumericBox>("tdbKurs")->value(), 1);
    EXPECT_EQ(e.get<ui::NumericBox>("tdbPPN")->value(), 11);
    EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1")) << "a new return begins with its customer";
    EXPECT_EQ(grid()->rows(), 1);
    // The "Look Up" tab wants a customer first.
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Customer Harus Diisi...!!!"});
    // The tab refuses to open without a customer, and the window stays on the first tab.
    EXPECT_EQ(tabs()->currentIndex(), 0);
    customer("c1");
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
    tabs()->setCurrentIndex(1);
    // The heading row and the two lines of S-1.
    ASSERT_EQ(w->vsDetail->rows(), 3) << "the other customer's sale is not offered";
    // Only the tick of a sale line changes.
    bool refused = false;
    emit w->vsDetail->beforeEdit(1, RC::cQty, &refused);
    EXPECT_TRUE(refused);
    takeOver({"P1"});
    EXPECT_EQ(tabs()->currentIndex(), 0);
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, RC::cFaktur), QStringLiteral("S-1"));
    EXPECT_EQ(cell(1, RC::cSeq), QString::number(seqOf("S-1")));
    EXPECT_EQ(cell(1, RC::cQty), QStringLiteral("10")) << "the sale line's whole quantity until it is edited";
    // What the sale line determines cannot be edited in the return; only the quantity and the
    // remark are typed below. The signal is emitted directly, and the window answers through the
    // flag.
    for (int col : {int(RC::cFaktur), int(RC::cProduk), int(RC::cUnit), int(RC::cGudang), int(RC::cHarga),
                    int(RC::cPctDisc), int(RC::cDisc), int(RC::cBatch)}) {
        bool no = false;
        emit grid()->beforeEdit(1, col, &no);
        EXPECT_TRUE(no) << "column " << col;
    }
    // 3 x 1000 is 3000, the 10 % discount takes 300 and leaves 2700, and 11 % PPN of 297 brings
    // the total to 2997.
    e.typeInCell(grid(), 1, RC::cQty, "3");
    e.typeInCell(grid(), 1, RC::cKet, "pecah");
    EXPECT_EQ(cell(1, RC::cDisc), QStringLiteral("300"));
    EXPECT_EQ(cell(1, RC::cJumlah), QStringLiteral("2700"));
    EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 2997);
    e.type("txtEntri11", "barang rusak");
    save({"Simpan perubahan data ini... ?"});
    // Saved: the window starts the next return.
    EXPECT_EQ(e.text("txtEntri0"), number(2));
    EXPECT_EQ(grid()->rows(), 1);
    const QString no = number(1);
    // The header stores the amount before tax, 2700, with the tax percentage beside it.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur=? and Tipe='R' and Cust_Id='C1' and JlhFaktur=2700 "
                    "and PCTPPN=11 and Keterangan='barang rusak'", {no}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail where NoFaktur=? and Tipe='R' and Qty=3 and Harga=1000 "
                    "and PctDisc=10 and JlhDisc=300 and Amount=2700 and Keterangan='pecah' and FakturJual='S-1'", {no}), 1);
    EXPECT_DOUBLE_EQ(qtyReturn(seqOf("S-1")), 3);
    e.click("&Cancel");
    // One entry, true: the window reports on closing that something was saved, although the return
    // shown last was left empty.
    EXPECT_EQ(closes, QList<bool>{true});
}

// A sale line's units come back at what they were billed: after the line's own discount (S-1's P1: 10 at 1,000
// less 10 %), its share of the delivery's header discount and its share of a discount typed on the invoice
// billing the delivery; the quantity typed is read as a number.
TEST_P(ReturJualWindow, ASaleLinesUnitsComeBackAtWhatTheyWereBilled)
{
    // One way of having been billed, or of typing a quantity, with the cell texts expected for it.
    // The texts are compared as shown, so rounding to two decimals is part of the check.
    struct Case {
        const char* what;
        double headerShare, typed;  // the line's Global_Disc; the invoice's typed discount over S-1 (0: none)
        const char* qty;
        const char* disc;
        const char* amount;
        const char* qtyCell;
    };
    // S-1's tax base on the invoice: P1's 9,000 less its header share, and P2's 61.75.
    const Case cases[] = {{"its own discount", 0, 0, "3", "300", "2700", "3"},
                          {"a share of the header discount", 900, 0, "3", "570", "2430", "3"},
                          {"a share of the invoice's discount", 900, 810, "3", "811.16", "2188.84", "3"},
                          {"a fraction of a unit", 0, 0, "1.5", "150", "1350", "1.5"},
                          {"a quantity with letters", 0, 0, "2abc", "200", "1800", "2"},
                          {"no quantity", 0, 0, "abc", "0", "0", "0"}};
    // With a header share of 900, P1 was billed at 8100, or 810 a unit, so 3 units give 2430 and a
    // discount of 570. The invoice's 810 is spread over 8100 + 61.75 = 8161.75, of which P1 bears
    // about 803.87. That leaves about 729.61 a unit, so 3 units give 2188.84.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("update Inv_Penjualan_Detail set Global_Disc=? where NoFaktur='S-1' and StockId='P1'", {c.headerShare});
        exec("delete from Inv_AR_Detail");
        exec("delete from Inv_AR");
        // The invoice's detail row names delivery S-1 in GRNNO, which links the typed discount to
        // the sale. Its base is the 9061.75 of both lines less the header share.
        if (c.typed != 0) {
            exec("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, JLHDISC, IsARModul, "
                 "Posted) values (?, ?, 'S', 'INV-1', ?, 'C1', 'IDR', 1, ?, ?, '1', 0)",
                 {sPTID, sLOID, m_today, 9061.75 - c.headerShare, c.typed});
            exec("insert into Inv_AR_Detail (PTID, LOID, Tipe, NoFaktur, GRNNO, GRNTipe, DPP, PPN, Rate) "
                 "values (?, ?, 'S', 'INV-1', 'S-1', 'S', ?, 0, 1)",
                 {sPTID, sLOID, 9061.75 - c.headerShare});
        }
        open();
        WindowDriver e = driver();
        customer("C1");
        takeOver({"P1"});
        e.typeInCell(grid(), 1, RC::cQty, QLatin1String(c.qty));
        EXPECT_EQ(cell(1, RC::cQty), QLatin1String(c.qtyCell));
        // The unit price stays as sold whatever the discounts are; the whole difference goes into
        // the discount column.
        EXPECT_EQ(cell(1, RC::cHarga), QStringLiteral("1000"));
        EXPECT_EQ(cell(1, RC::cDisc), QLatin1String(c.disc));
        EXPECT_EQ(cell(1, RC::cJumlah), QLatin1String(c.amount));
        // Closed without saving, so the sale line still has its full quantity to return in the
        // next case.
        m_window->close();
        WindowDriver::settle();
    }
}

TEST_P(ReturJualWindow, APickThroughTheSaleLinePickerFillsTheLinesWithTheTypedQuantities)
{
    auto* w = open();
    WindowDriver e = driver();
    customer("C1");
    takeOver({"P2"});
    ASSERT_EQ(grid()->rows(), 2);
    // PickedLines is shared between the picker and the entry window. The four old records have to
    // be gone afterwards, which the size of 3 below shows.
    PickedLines = QVector<PickedLine>(4);  // an earlier pick nobody read
    // Registered before the click that opens the picker, because the click does not return until
    // the modal dialog is closed; the checks run while it is open.
    onNextModal([&](QWidget* dlg) {
        auto* p = static_cast<frmLookReturJual*>(dlg);
        WindowDriver d(dlg);
        d.settle();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Look Up Penjualan Detail Customer C1"));
        ui::LineGrid* g = p->grid();
        ASSERT_EQ(g->rows(), 3);
        int p1 = 0, p2 = 0;
        // Finds the row of each product instead of relying on the order in which the picker lists
        // them.
        for (int r = 1; r < 3; ++r)
            (g->textMatrix(r, frmLookReturJual::cProduk) == QLatin1String("P1") ? p1 : p2) = r;
        // A quantity only on a ticked row; more than the line still holds is refused.
        bool refused = false;
        emit g->beforeEdit(p2, frmLookReturJual::cQtyRetur, &refused);
        EXPECT_TRUE(refused);
        // setChecked() sets the tick without going through the key handling that fills in a
        // quantity, so P1 stays ticked with no quantity. That is the row which must not become a
        // return line.
        g->setChecked(p2, frmLookReturJual::cX, true);
        g->setChecked(p1, frmLookReturJual::cX, true);
        // Five were sold, so 5.01 is just over the limit. The refused entry puts the cell back to
        // 0 instead of cutting it down to 5.
        d.typeInCell(g, p2, frmLookReturJual::cQtyRetur, "5.01");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Qty Retur Kelebihan...!!!"});
        EXPECT_EQ(g->textMatrix(p2, frmLookReturJual::cQtyRetur), QStringLiteral("0"));
        d.typeInCell(g, p2, frmLookReturJual::cQtyRetur, "3");
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    e.click("cmdLookUp");
    // Two rows taken; the one without a quantity left an empty record, and the grid holds the other only.
    ASSERT_EQ(PickedLines.size(), 3);
    // The P2 line of 5 taken over earlier does not stay beside the picked one: the grid holds a
    // single line with the picked 3.
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, RC::cNo), QStringLiteral("1"));
    EXPECT_EQ(cell(1, RC::cProduk), QStringLiteral("P2"));
    EXPECT_EQ(cell(1, RC::cQty), QStringLiteral("3"));
    EXPECT_EQ(cell(1, RC::cHarga), QStringLiteral("12.35"));
    EXPECT_EQ(cell(1, RC::cJumlah), QStringLiteral("37.05"));
    EXPECT_EQ(cell(1, RC::cSeq), QString::number(seqOf("S-1", "P2")));
    // A cancelled pick leaves the lines.
    onNextModal([](QWidget* dlg) { WindowDriver(dlg).click("cmdCancel"); });
    e.click("cmdLookUp");
    EXPECT_EQ(grid()->rows(), 2);
    save({"Simpan perubahan data ini... ?"});
    EXPECT_DOUBLE_EQ(qtyReturn(seqOf("S-1", "P2")), 3);
    // The batch is not typed anywhere in the window; the stored part row has it from the sale, B5.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail_Part where Tipe='R' and StockId='P2' and BatchNo='B5' "
                    "and FakturJual='S-1' and Qty=3"), 1);
    Q_UNUSED(w);
}

// Starts with several things wrong or missing and puts them right one by one, in the order in
// which the window checks them. A step moved out of order would meet the message of another check
// first.
TEST_P(ReturJualWindow, ValidationStopsAtTheFirstFaultWithItsMessage)
{
    auto* w = open();
    WindowDriver e = driver();
    auto* date = e.get<ui::DateBox>("dtpDate");
    // The close date itself already counts as closed.
    date->setDate(dCloseDate);
    save({"Tanggal Periode Ini Telah mengalami tutup periode ...!!!"});
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, m_today.addDays(-5)});
    date->setDate(m_today.addDays(-5));
    // These rights leave out INV_CLOSE, which would let the operator save on a locked date. The
    // lock date itself counts as locked.
    limited({{"INV_RETUR_JUAL", "111111"}, {"INV_AR", "111111"}});
    save({"Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"});
    date->setDate(m_today);
    e.get<QLineEdit>("txtEntri0")->clear();
    save({"No Faktur tidak boleh kosong...!!!"});
    // The number is turned into capitals, and F5 completes the typed prefix to a free number, here
    // RJ001.
    e.type("txtEntri0", "rj");
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("RJ"));
    e.key("txtEntri0", Qt::Key_F5);
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("RJ001"));
    // An unknown code leaves the name field empty, and the message comes on saving, not on leaving
    // the field.
    e.type("txtEntri1", "NOBODY");
    e.focus("txtEntri11");
    EXPECT_EQ(e.text("txtEntri2"), QString());
    save({"Customer tidak Di temukan...!!!"});
    customer("C1");
    e.choose("cboUang", "USD");
    // A foreign currency at a rate of 1 counts as a rate not filled in.
    e.get<ui::NumericBox>("tdbKurs")->setValue(1);
    save({"Kurs Mata Uang Asing harus diisi...!!!"});
    e.choose("cboUang", "IDR");
    save({"Detail Transaksi tidak ada...!!!"});
    takeOver({"P1", "P2"});
    // The cells are written directly, because the window does not let an operator edit the sale
    // number or the warehouse. This reaches the checks that guard the save itself.
    grid()->setTextMatrix(2, RC::cFaktur, QStringLiteral("S-2"));
    save({"Retur Barang tidak boleh atas faktur penjualan yang tidak sama ...!!!"});
    grid()->setTextMatrix(2, RC::cFaktur, QStringLiteral("S-1"));
    grid()->setTextMatrix(2, RC::cGudang, QString());
    save({"Gudang tidak boleh kosong...!!!"});
    // The cursor is put on the faulty cell, so the operator lands where the entry is needed.
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_EQ(grid()->col(), int(RC::cGudang));
    grid()->setTextMatrix(2, RC::cGudang, QStringLiteral("W1"));
    e.typeInCell(grid(), 2, RC::cQty, "0");
    save({"Qty harus lebih besar dari NOL ...!!!"});
    // Lines of another customer's sale are refused.
    for (int r = 1; r <= 2; ++r)
        grid()->setTextMatrix(r, RC::cFaktur, QStringLiteral("S-2"));
    // The quantity goes back above zero first; otherwise the quantity check would answer before
    // the sale's customer is looked at.
    e.typeInCell(grid(), 2, RC::cQty, "1");
    save({"Faktur penjualan S-2 bukan milik customer ini ...!!!"});
    // A sale that is not there is refused as such, even when an earlier statement of the session failed: the
    // read's own result tells "not there" from "could not be read", never what the connection met before.
    EXPECT_FALSE(oCnn->execute(QStringLiteral("select no_such_column from Inv_Penjualan")));
    for (int r = 1; r <= 2; ++r)
        grid()->setTextMatrix(r, RC::cFaktur, QStringLiteral("S-9"));
    save({"Faktur penjualan S-9 bukan milik customer ini ...!!!"});
    for (int r = 1; r <= 2; ++r)
        grid()->setTextMatrix(r, RC::cFaktur, QStringLiteral("S-1"));
    // No to the question writes nothing; a line over what its sale line holds is refused by the save.
    save({"Simpan perubahan data ini... ?"}, false);
    // 11 against 10 sold passes the window's own checks and even the question. The limit is
    // enforced while saving, and the refused save leaves no return behind.
    e.typeInCell(grid(), 1, RC::cQty, "11");
    save({"Simpan perubahan data ini... ?", clsReturJual::kOverReturn});
    EXPECT_EQ(count("select count(*) from Inv_Penjualan where Tipe='R'"), 0);
    Q_UNUSED(w);
}

TEST_P(ReturJualWindow, AStoredReturnOpensWithSaveEnabledOnlyWhereItMayBeSaved)
{
    // A state of the stored return and of the operator's rights, and whether Save is enabled when
    // that return is opened.
    struct Case {
        const char* name;
        bool posted;
        int daysBack;        // the return's date; the lock date is 3 days back
        const char* close;   // rights of INV_CLOSE
        const char* approver;
        bool enabled;
    };
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, m_today.addDays(-3)});
    // The fourth digit of the INV_CLOSE rights opens a locked period, as the fourth case shows,
    // but it does not open a posted return. An approval blocks only other operators; the approver
    // may still save.
    const Case cases[] = {{"unposted, after the lock", false, 0, "000000", "", true},
                          {"posted", true, 0, "000100", "", false},
                          {"before the lock", false, 4, "000000", "", false},
                          {"before the lock with the supervisor's right", false, 4, "000100", "", true},
                          {"approved by another operator", false, 0, "000000", "SPV", false},
                          {"approved by this operator", false, 0, "000000", "ADMIN", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = saveReturn(draft({line("S-1", seqOf("S-1"), 1)}, m_today.addDays(-c.daysBack)));
        // Set before open(), because the data class and the window are built there and take the
        // rights into account.
        limited({{"INV_RETUR_JUAL", "111111"}, {"INV_CLOSE", QString::fromLatin1(c.close)}, {"INV_AR", "111111"}});
        // ADMIN in the table marks the operator who is signed in, so it is replaced by the actual
        // user id.
        const QString approver = QString::fromLatin1(c.approver) == QLatin1String("ADMIN") ? sys().userid : QString::fromLatin1(c.approver);
        exec("update Inv_Penjualan set Posted=?, Approve_By=? where NoFaktur=?", {c.posted ? 1 : 0, approver, no});
        open(no);
        EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Edit Data Retur Penjualan"));
        EXPECT_EQ(driver().enabled("cmdSave"), c.enabled);
        EXPECT_EQ(driver().text("txtEntri0"), no);
        EXPECT_EQ(grid()->rows(), 2);
        m_window->reject();
        // Removes the return and its count on the sale line directly, so that the next case can
        // return the same unit again.
        exec("delete from Inv_Penjualan where Tipe='R'");
        exec("delete from Inv_Penjualan_Detail where Tipe='R'");
        exec("update Inv_Penjualan_Detail set QtyReturn=0");
    }
}

// Goes through the refusals around one successful approval: no right, already approved, already
// posted. The right is the last digit of INV_ADJUST_APPROVE, the only one that differs between the
// two grants.
TEST_P(ReturJualWindow, ApprovalNamesTheApproverAndNeedsItsRight)
{
    const QString no = saveReturn(draft({line("S-1", seqOf("S-1"), 1)}, m_today));
    openList();
    auto approve = [&] {
        m_list->tlbMenu->button(QStringLiteral("Approve"))->trigger();
        WindowDriver::settle();
    };
    limited({{"INV_RETUR_JUAL", "111111"}, {"INV_ADJUST_APPROVE", "111110"}});
    approve();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf!, Anda tidak berhak menyetujui transaksi ini...!!!"});
    limited({{"INV_RETUR_JUAL", "111111"}, {"INV_ADJUST_APPROVE", "111111"}});
    prompter.answer(true);
    approve();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk menyetujui transaksi ini...?"});
    // The approver stored is the signed-in user, and the second attempt names that user in its
    // refusal.
    EXPECT_EQ(scalar("select Approve_By from Inv_Penjualan where NoFaktur=?", {no}).toString(), sys().userid);
    approve();
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf!, transaksi ini telah disetujui oleh ") + sys().userid + QStringLiteral("...!!!")});
    // The approver is emptied so that the posted state is the only reason left to refuse. The list
    // has to be refreshed, since the update went past it.
    exec("update Inv_Penjualan set Posted=1, Approve_By='' where NoFaktur=?", {no});
    m_list->RefreshData();
    approve();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"})
        << "a posted return: refused, told why";
}

TEST_P(ReturJualWindow, APrintedReturnIsPostedOnlyWhenApprovedAndTheGateAllowsIt)
{
    // Posting follows a print only if the return is approved, was really printed and passes the
    // posting gate. Each case but the last breaks at most one of these conditions or none.
    struct Case {
        const char* name;
        bool approved;
        bool printed;
        const char* post;  // rights of INV_RETUR_JUAL
        int closeBack;     // the close date, days before the return
        int lockBack;      // the lock date, days before the return
        const char* close; // rights of INV_CLOSE
        bool posts;
        QString message;
    };
    // The first three cases show no message at all, also where nothing is posted; a message comes
    // only when a printed, approved return is turned down. With a distance of 0 the close or lock
    // date falls on the return's own day, which counts as closed or locked.
    const Case cases[] = {
        {"approved, printed", true, true, "111111", 30, 10, "000000", true, {}},
        {"unapproved: preview only", false, true, "111111", 30, 10, "000000", false, {}},
        {"viewer closed without printing", true, false, "111111", 30, 10, "000000", false, {}},
        {"no post right", true, true, "111110", 30, 10, "000000", false, "Maaf, anda tidak berhak untuk menposting data ini...!!!"},
        {"on the close date", true, true, "111111", 0, 10, "000000", false, costing::PostingGate::closeText()},
        {"on the lock date", true, true, "111111", 30, 0, "000000", false, costing::PostingGate::lockText(m_today)},
        {"on the lock date with the supervisor's right", true, true, "111111", 30, 0, "000100", true, {}},
    };
    bool printed = false;
    bool previewOnly = false;
    // Takes the operator's place in the report viewer: it marks the report as printed when the
    // case says so and the viewer allows printing, then closes it. The flag is captured by
    // reference, so each case only sets it before printing.
    sys().reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
        previewOnly = !viewer.canPrint();
        viewer.setLPrint(printed && !previewOnly);
        viewer.reject();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = saveReturn(draft({line("S-1", seqOf("S-1"), 2)}, m_today));
        if (c.approved)
            approve(no);
        printed = c.printed;
        dCloseDate = m_today.addDays(-c.closeBack);
        exec("delete from inv_Lock");
        exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, m_today.addDays(-c.lockBack)});
        limited({{"INV_RETUR_JUAL", QString::fromLatin1(c.post)}, {"INV_CLOSE", QString::fromLatin1(c.close)}, {"INV_AR", "111111"}});
        openList();
        m_list->PrintReturJual(QStringLiteral("0"));
        EXPECT_EQ(returnPosted(no), c.posts);
        EXPECT_EQ(prompter.takeTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Two units at the fixture's default cost of 10.
        if (c.posts)
            EXPECT_DOUBLE_EQ(JualTest::number("select sum(Total) from Inv_FIFO where NoFaktur=?", {no}), 20);
        m_list->closeWindow();
        // The posting is cleared away table by table instead of being unposted, since some cases
        // leave rights or dates under which an unposting might be refused.
        exec("delete from Inv_FIFO where Tipe='R'");
        exec("delete from v_GLJURNAL");
        exec("delete from v_GLNOTA");
        exec("delete from Inv_Penjualan where Tipe='R'");
        exec("delete from Inv_Penjualan_Detail where Tipe='R'");
        exec("delete from Inv_Penjualan_Detail_Part where Tipe='R'");
        exec("update Inv_Penjualan_Detail set QtyReturn=0");
    }
}

TEST_P(ReturJualWindow, ThePrintsShowTheirParametersAndPricesOnlyWithPrices)
{
    auto d = draft({line("S-1", seqOf("S-1"), 2, "P1", 1000)}, m_today);
    d.keterangan = QStringLiteral("kemasan rusak");
    const QString no = saveReturn(d);
    openList();
    QString text;
    QList<documents::PrintJob> jobs;
    // Takes the print jobs instead of a printer and renders them to plain text. The text is
    // overwritten by each job, so the checks always look at the latest print.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        text = testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    // Type 1 prints with prices, type 0 further down without them.
    m_list->PrintReturJual(QStringLiteral("1"));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].previewOnly) << "not yet approved";
    EXPECT_EQ(jobs[0].parameter("TYPE"), QStringLiteral("1"));
    EXPECT_EQ(jobs[0].parameter("DIBUAT"), sys().userid);
    // Credited at what the two were billed: 2 x 1,000 less the sale line's 10 %.
    for (const QString& f : {QStringLiteral("PPN 11 %"), QStringLiteral("1,800.00"), QStringLiteral("kemasan rusak"),
                             QStringLiteral("Produk P1"), QStringLiteral("S-1"), sReportCompany})
        EXPECT_TRUE(text.contains(f)) << "missing \"" << f.toStdString() << "\" in\n" << text.toStdString();
    // The words give the total with tax: 1,800 plus 11 % is 1,998.
    EXPECT_TRUE(jobs[0].parameter("TERBILANG").startsWith(QStringLiteral("Seribu Sembilan Ratus Sembilan puluh Delapan"), Qt::CaseInsensitive))
        << jobs[0].parameter("TERBILANG").toStdString();
    m_list->PrintReturJual(QStringLiteral("0"));
    ASSERT_EQ(jobs.size(), 2);
    // The parameter carries two line breaks where the amount in words would stand.
    EXPECT_TRUE(jobs[1].parameter("TERBILANG").startsWith(QStringLiteral("\r\n\r\n"))) << "no amount in words without prices";
    EXPECT_FALSE(text.contains(QStringLiteral("1,800.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Produk P1")));
    // The remark still printed, without a "Terbilang:" label over no words.
    EXPECT_TRUE(text.contains(QStringLiteral("kemasan rusak"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Terbilang"))) << text.toStdString();
    Q_UNUSED(no);
}

TEST_P(ReturJualWindow, TheMenuOpensTheListOnTodaysReturns)
{
    const QString today = saveReturn(draft({line("S-1", seqOf("S-1"), 1)}, m_today));
    // Yesterday's return is there to be left out: without it, a list that ignores its period would
    // pass as well.
    saveReturn(draft({line("S-1", seqOf("S-1"), 1)}, m_today.addDays(-1)));
    registerSalesReturnWindows();
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuReturJual")));
    WindowDriver::settle();
    // The menu opened the window, not openList(), so it is fetched from the host; keeping it in
    // m_list lets TearDown close it.
    m_list = ui::WindowHost::instance<frmReturJual>();
    ASSERT_TRUE(m_list->isOpen());
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Retur Penjualan"));
    auto* rs = m_list->dataClass()->DataSource(0);
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->text(QStringLiteral("NoFaktur")), today);
}

TEST_P(ReturJualWindow, DeleteRefusesAClosedPeriodKeepsAPostedReturnAndGivesTheQuantityBack)
{
    // What stands in the way of deleting a return, if anything. The messages may hold %1 for the
    // return number, which is filled in once the return has been saved.
    struct Case {
        const char* name;
        int daysBack;  // the return's date; the close date is 60 days back
        bool posted, approved;
        QStringList messages;
        bool deleted;
    };
    // The only deletable case is approved, which shows that an approval alone does not protect a
    // return; being posted does.
    const Case cases[] = {
        {"on the close date", 60, false, false, {"Transaksi Periode ini Telah ditutup...!!!"}, false},
        {"posted: refused", 0, true, true, {"Transaksi ini telah mengalami posting data...!!!"}, false},
        {"approved, unposted", 0, false, true, {"Delete This '%1' Invoice ?"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two lines draw on the same sale line, 2 + 3 = 5. Deleting has to give back both, so the
        // counter ends at 0 and not at 2 or 3.
        const QString no = saveReturn(draft({line("S-1", seqOf("S-1"), 2), line("S-1", seqOf("S-1"), 3)},
                                            m_today.addDays(-c.daysBack)));
        exec("update Inv_Penjualan set Posted=?, Approve_By=? where NoFaktur=?",
             {c.posted ? 1 : 0, c.approved ? QStringLiteral("SPV") : QString(), no});
        openList();
        // The list's period is widened to 90 days, because the return in the closed period lies 60
        // days back. Earlier cases have removed their returns, so row 0 is the one just saved.
        m_list->dataClass()->Periode1 = m_today.addDays(-90);
        m_list->dataClass()->Periode2 = m_today;
        m_list->RefreshData();
        m_list->dataClass()->OpenData();
        m_list->tdbGrid->selectRow(0);
        // Only the deletable case gets as far as the question; in the others the refusal is the
        // single message.
        if (c.deleted)
            prompter.answer(true);
        m_list->tlbMenu->button(QStringLiteral("Delete"))->trigger();
        WindowDriver::settle();
        QStringList want;
        for (const QString& m : c.messages)
            want << m.arg(no);
        EXPECT_EQ(prompter.takeTexts(), want);
        EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur=?", {no}), c.deleted ? 0 : 1);
        EXPECT_DOUBLE_EQ(qtyReturn(seqOf("S-1")), c.deleted ? 0 : 5);
        m_list->closeWindow();
        exec("delete from Inv_Penjualan where Tipe='R'");
        exec("delete from Inv_Penjualan_Detail where Tipe='R'");
        exec("delete from Inv_Penjualan_Detail_Part where Tipe='R'");
        exec("update Inv_Penjualan_Detail set QtyReturn=0");
    }
}

// A tick carries a sale line: in the picker a line ticked without a quantity returns what it still holds, and the
// "Look Up" tab shows the lines the return takes ticked, so nothing has to be ticked twice; its OK lets an
// unticked line go and takes no line twice.
TEST_P(ReturJualWindow, TheTicksOfThePickerAndTheLookUpTabCarryTheLines)
{
    // Four of the ten sold units count as returned already, so a tick without a typed quantity has
    // to offer the other six.
    exec("update Inv_Penjualan_Detail set QtyReturn=4 where NoFaktur='S-1' and StockId='P1'");
    open();
    WindowDriver e = driver();
    customer("C1");
    // Ticks with the space bar, so that the grid handles it as operator input; this is what fills
    // in the quantity in the picker, and a second press removes the tick.
    const auto tick = [](ui::LineGrid* g, int row, int col) {
        g->setFocus();
        g->select(row, col);
        QTest::keyClick(g, Qt::Key_Space);
    };
    onNextModal([&](QWidget* dlg) {
        auto* p = static_cast<frmLookReturJual*>(dlg);
        WindowDriver d(dlg);
        d.settle();
        ui::LineGrid* g = p->grid();
        ASSERT_EQ(g->rows(), 3);
        for (int r = 1; r < 3; ++r) {
            if (g->textMatrix(r, frmLookReturJual::cProduk) != QLatin1String("P1"))
                continue;
            tick(g, r, frmLookReturJual::cX);
            ASSERT_TRUE(g->isChecked(r, frmLookReturJual::cX));
            EXPECT_EQ(g->textMatrix(r, frmLookReturJual::cQtyRetur), QStringLiteral("6")) << "sold 10, 4 returned before";
        }
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    });
    e.click("cmdLookUp");
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, RC::cProduk), QStringLiteral("P1"));
    EXPECT_EQ(cell(1, RC::cQty), QStringLiteral("6"));
    // Lower than the 6 that were picked, so that an OK which read the line afresh from its sale
    // would show.
    grid()->setTextMatrix(1, RC::cQty, QStringLiteral("2"));  // as the operator would type it

    // The tab shows P1 ticked; OK keeps it as typed, takes the newly ticked P2 once.
    tabs()->setCurrentIndex(1);
    QStringList ticked;
    int p1 = 0, p2 = 0;
    for (int r = 1; r < m_window->vsDetail->rows(); ++r) {
        const QString product = m_window->vsDetail->textMatrix(r, RC::cProduk);
        (product == QLatin1String("P1") ? p1 : p2) = r;
        if (m_window->vsDetail->isChecked(r, RC::cNo))
            ticked << product;
    }
    EXPECT_EQ(ticked, QStringList{"P1"});
    tick(m_window->vsDetail, p2, RC::cNo);
    e.click("cmdOk");
    ASSERT_EQ(grid()->rows(), 3);
    // P1 keeps the typed 2 and stands once, and P2 is added after it.
    EXPECT_EQ((QStringList{cell(1, RC::cProduk), cell(1, RC::cQty), cell(2, RC::cProduk)}), (QStringList{"P1", "2", "P2"}));

    // Unticked in the tab, P1 leaves the return; the lines are numbered again.
    tabs()->setCurrentIndex(1);
    // The tick was already set by the window itself, so one press takes it away.
    tick(m_window->vsDetail, p1, RC::cNo);
    EXPECT_FALSE(m_window->vsDetail->isChecked(p1, RC::cNo));
    e.click("cmdOk");
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ((QStringList{cell(1, RC::cNo), cell(1, RC::cProduk)}), (QStringList{"1", "P2"}));
    // None of these steps is meant to ask or warn; a message left here would be one that the test
    // did not expect.
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
}

// A posting that skips the current return says why instead of closing in silence.
TEST_P(ReturJualWindow, PostingAReturnNotYetApprovedSaysWhy)
{
    open();
    customer("C1");
    takeOver({"P1"});
    // Saved but deliberately not approved, which is what the posting has to report.
    save({"Simpan perubahan data ini... ?"});
    m_window->close();
    const QString no = number(1);
    // With the link accounts filled in, a missing account cannot be the reason why nothing is
    // posted.
    for (const char* key : {"RETURJUAL", "PIUTANG", "DISCJUAL", "PPNKELUARAN"})
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(key))] = QStringLiteral("1100");
    openList();
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
    // Kept for comparison, because a run that posts nothing must leave the note of the last
    // posting as it was.
    const QString noteBefore = m_list->lastPostingNote();
    m_list->PostRange(true);
    ASSERT_TRUE(m_list->postDialog()->isShowing());
    // PostRange() only shows the dialog and returns; the posting starts with this button, on the
    // range the dialog offers for the current return.
    WindowDriver(m_list->postDialog()).click(QStringLiteral("cmdSave"));
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(),
              QStringList{QStringLiteral("Tidak ada retur yang diposting: retur ") + no
                          + QStringLiteral(" telah diposting atau belum disetujui (Approve)...!!!")});
    EXPECT_EQ(m_list->lastPostingNote(), noteBefore) << "nothing was posted";
    EXPECT_FALSE(returnPosted(no));
}
