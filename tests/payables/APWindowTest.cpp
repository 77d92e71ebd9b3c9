// The supplier-invoice list and its entry window, driven offscreen in a main window's MDI area.
#include "APFixture.h"

#include "JobRender.h"
#include "LineKeyCases.h"
#include "NoteSaveChecks.h"
#include "OrderTakeOverChecks.h"
#include "PastedTexts.h"
#include "TaxRecordChecks.h"
#include "TableContents.h"
#include "WindowDriver.h"
#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "core/frmPeriodTrans.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"
#include "payables/APSave.h"
#include "payables/PayablesMenus.h"
#include "payables/frmAP.h"
#include "payables/frmAPIn.h"
#include "purchasing/frmOrderBeli.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <functional>

using testsupport::WindowDriver;

namespace {

// Fixture for the tests below. Each test gets its own main window and MDI area; openList() puts
// the list in it, newInvoice() and inEntry() open the entry window from the list, run the test's
// steps and close it again. m_list is shared state: the key presses go to its grid, so a list must
// be open before key() or inEntry() is called.
class APWindow : public APTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the statements below already write to its database.
        // GTEST_SKIP returns from SetUp, so without a QApplication nothing after it is built;
        // googletest still calls TearDown, which therefore has to cope with an empty m_list and
        // m_main.
        APTest::SetUp();
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        // Posting accounts the windows take as defaults, keyed by the link name. The tests meet
        // them again in the entry window: 5-1000 in txtEntri9 for an ordinary invoice, 1-1600 in
        // the same box for a down-payment invoice and 2-1000 in txtEntri10.
        for (const auto& [key, acc] : {std::pair{"PEMBELIAN", "5-1000"}, std::pair{"DPBELI", "1-1600"}, std::pair{"HUTANG", "2-1000"},
                                       std::pair{"DISCBELI", "5-1200"}, std::pair{"PPNMASUKAN", "1-1500"}})
            aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QString::fromLatin1(acc);
        // A cost account apart from the linked ones. Tests that save an invoice without receipts
        // book on 6-1000, because the save refuses the purchase account 5-1000 there.
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('6-1000', 'Biaya', 'E', 1)");
        // Inserted only where absent, so a currency the base fixture already created does not make
        // a duplicate row.
        for (const char* c : {"IDR", "USD"})
            if (count("select count(*) from Inv_Currency where Currency_Id=?", {QString::fromLatin1(c)}) == 0)
                exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)", {QString::fromLatin1(c), QString::fromLatin1(c)});
        // The area is a child of the main window and dies with it. It is handed to WindowHost
        // before any list or entry window is asked for, since those are to open inside it.
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        // The print test's printer holds references to that test's local variables. It is dropped
        // here, before anything else is torn down, so that no later print can call into a finished
        // test.
        documents::DocumentServices::setPrinter(nullptr);
        // The same holds for the two openers: their handlers write into a local map of the
        // drill-down test. Removing them also gives the next test a registry in which both are
        // absent, which that test asserts at its start.
        for (const char* o : {"frmShowValidasi", "frmAPEditFP"})
            OpenerRegistry::instance().remove(QString::fromLatin1(o));
        // Closed while the MDI area still exists. The QPointer reads null when the list has
        // already been destroyed, so a test may end with or without a list.
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        WindowDriver::settle();
        // A modal action still pending means that a dialog a test prepared for never appeared. The
        // check is skipped when SetUp was skipped for want of a QApplication.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            EXPECT_FALSE(testsupport::modalActionsPending());
        }
        // The host's pointer is cleared before the main window is destroyed; in the other order it
        // would point at a deleted area for a moment.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        APTest::TearDown();
    }
    // Fetches the list again on each call instead of keeping the old pointer, because many tests
    // close it at the end of a round and reopen it to see rows changed in between.
    frmAP* openList()
    {
        m_list = ui::WindowHost::instance<frmAP>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    // Sends the key to the list's grid, focused first so that the list handles it as it would the
    // operator's. The events are then settled, so that a window the key opens is there when the
    // caller looks for it.
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    // Opens a new invoice from the list (Insert) and runs `steps` in it; `typedLeft` as for inEntry.
    void newInvoice(const std::function<void(frmAPIn*, WindowDriver&)>& steps, bool typedLeft = false)
    {
        // A test that opened the list itself, through the menu for instance, keeps that list;
        // otherwise one is opened here. The static_cast below holds because inEntry passes on the
        // frmAPIn pointer it got from entryWindow().
        if (!m_list)
            openList();
        inEntry(Qt::Key_Insert, [&](QWidget* dlg) {
            WindowDriver e(dlg);
            steps(static_cast<frmAPIn*>(dlg), e);
        }, typedLeft);
    }
    // Presses `k` on the list and runs `steps` in the entry window it opened beside the list; the window is
    // closed afterwards when the steps left it open. `typedLeft`: the steps leave typed changes unsaved, so that
    // Cancel asks first (answered Yes).
    void inEntry(int k, const std::function<void(QWidget*)>& steps, bool typedLeft = false)
    {
        // The entry window is not modal, so the key press returns and the steps run straight after
        // it rather than from inside a nested event loop. The ASSERT leaves only this helper: when
        // no window opened, the steps are skipped but the test body goes on, which is why tests
        // also check the database afterwards.
        key(k);
        frmAPIn* w = m_list->entryWindow();
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_FALSE(w->isModal());
        steps(w);
        // With typedLeft the window is expected to be still open and to ask before it closes.
        // Without it a plain Cancel is enough, and a window that a successful save has already
        // closed is left alone. Steps that leave typed data behind must pass true, or the question
        // comes up with no answer prepared.
        if (typedLeft)
            discardTyped(w);
        else if (w->isVisible())
            WindowDriver(w).click("&Cancel");
        WindowDriver::settle();
    }
    // AP-1's input-tax record TX-1: serial 010.000-26.00000001 of 5 March, the tax invoice at hand.
    void addTaxRecord()
    {
        // The header and its detail row share the key TX-1; DocNo and DocTipe in the detail row
        // tie it to the invoice. The invoice AP-1 itself is not added here, so a test has to add
        // it as well.
        exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxForm) values (?, ?, 'TX-1', '010.000-26.00000001', 'B', ?, 'SDH')",
             {sPTID, sLOID, QDate(2026, 3, 5)});
        exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'TX-1', '', '', 'AP-1', 'B')",
             {sPTID, sLOID});
    }
    static void tab(frmAPIn* w, int index)
    {
        // The window may refuse the change and go back to tab 0, so callers that care read
        // currentIndex() afterwards. Tab 1 offers the outstanding receipts, tab 2 the down
        // payments to deduct.
        w->SSTab2->setCurrentIndex(index);
        WindowDriver::settle();
    }
    // Starts at row 1 because row 0 is the heading. Column 2 holds the document number and column
    // 0 the tick. A number that is not offered ticks nothing and reports nothing, so the tests
    // count the lines taken over afterwards.
    static void tick(ui::LineGrid* grid, const QString& number)
    {
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->textMatrix(r, 2) == number)
                grid->setChecked(r, 0, true);
    }

    // Invoice `number` of V1 billing the receipt GRN-1, ticked under "Outstanding".
    static void billReceipt(frmAPIn* w, WindowDriver& e, const char* number)
    {
        // The order matters: moving the focus to txtEntri7 leaves the supplier box, which makes
        // the window look V1 up, and the receipts tab turns back while no supplier is filled in.
        // cmdOk then moves the ticked receipt into the invoice's lines and brings tab 0 to the
        // front.
        e.type("txtEntri0", number);
        e.type("txtEntri1", "V1");
        e.focus("txtEntri7");
        tab(w, 1);
        tick(w->vsDetail, "GRN-1");
        e.click("cmdOk");
    }

    // A posted purchase order of V1 of one line, 10 at 100 with 11 % VAT (1,000 and 110), and a down-payment
    // invoice already billed on it of 300 and 33: 777 of it is still open.
    void orderWithDownPayment()
    {
        // Worked out, the order comes to 1,000 + 110 = 1,110 and DP-1 has taken 300 + 33 = 333.
        // That leaves 700 of the amount and 77 of the VAT, together the 777 the down-payment tests
        // expect.
        exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Rate, Terms, PCTPPN, PCTDISC, "
             "JLHDISC, Posted, Closed, Keterangan, Approve_By) values (?, ?, 'PO-7', ?, 'V1', 'IDR', 1, 45, 11, 0, 0, 1, 0, '', 'BOSS')",
             {sPTID, sLOID, QDate(2026, 3, 1)});
        exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, PctDisc2, PctDisc3, "
             "PctDisc4, JlhDisc, PRNO, Keterangan) values (?, ?, 'PO-7', 'P1', 'PCS', 10, 100, 0, 0, 0, 0, 0, '', '')",
             {sPTID, sLOID});
        addInvoice({.no = "DP-1", .dpp = 300, .ppn = 33, .posted = true, .kind = "3"});
        // The order number is what makes DP-1 count against PO-7; addInvoice is not given one, so
        // it is set afterwards.
        exec("update Inv_AP set Order_No='PO-7' where NoFaktur='DP-1'");
    }
    // The order picked through the window's order button: the picker lists PO-7, Enter takes it.
    static void pickOrder(WindowDriver& e) { testsupport::pickThroughOrderButton<frmOrderBeli>(e, 1); }

    // A QPointer, since the list can be destroyed by Qt when its window closes or the main window
    // goes; it then reads null instead of dangling.
    QPointer<frmAP> m_list;

private:
    // Owns the whole window tree. m_area is only a borrowed pointer into it and must not be
    // deleted separately.
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(APWindow);

// The main path from menu to database: 1,000 and 500 from two receipts make 1,500, the deduction
// of 300 leaves 1,200, and 11 % VAT on that is 132. The same figures are read first from the
// window's boxes and then from the stored rows, so a slip in either the calculation or the save
// shows.
TEST_P(APWindow, AnInvoiceOverTwoReceiptsAndADeductionIsSavedAndTheWindowStartsTheNext)
{
    addReceipt("GRN-1", QDate(2026, 3, 1), true, 1000);
    addReceipt("GRN-2", QDate(2026, 3, 2), true, 500);
    // The invoice is dated 10 March, the date its GLDate is later checked against. A receipt of 11
    // March is therefore one day too late to be offered.
    addReceipt("GRN-3", QDate(2026, 3, 11), true, 500);  // after the invoice date
    exec("update Inv_Pembelian set PctPPN=10 where NoFaktur='GRN-1'");  // the first line's percent is asked about
    addInvoice({.no = "DP-1", .dpp = 300, .ppn = 33, .posted = true, .kind = "3"});
    registerPayablesWindows();
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuNotaHutang")));
    WindowDriver::settle();
    // The menu has opened the list, so it is only picked up here. With m_list set, newInvoice()
    // does not open one of its own.
    m_list = ui::WindowHost::instance<frmAP>();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Nota Hutang"));
    newInvoice([&](frmAPIn* w, WindowDriver& e) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Nota Hutang"));
        EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("5-1000"));
        EXPECT_EQ(e.text("txtEntri10"), QStringLiteral("2-1000"));
        // The receipts want a supplier first.
        tab(w, 1);
        // takeTexts() is used right after each step that should speak, so that the messages of one
        // step are not mixed with those of a later one.
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Supplier Harus Diisi...!!!"});
        EXPECT_EQ(w->SSTab2->currentIndex(), 0);
        e.type("txtEntri0", "ap-1");
        e.type("txtEntri1", "V1");
        e.focus("txtEntri7");
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Pemasok"));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("AP-1")) << "typed in capitals";
        tab(w, 1);
        QStringList offered;
        for (int r = 1; r < w->vsDetail->rows(); ++r)
            if (!w->vsDetail->textMatrix(r, 2).isEmpty())
                offered << w->vsDetail->textMatrix(r, 2);
        ASSERT_EQ(offered, (QStringList{"GRN-1", "GRN-2"})) << "GRN-3 is dated after the invoice";
        tick(w->vsDetail, "GRN-1");
        tick(w->vsDetail, "GRN-2");
        e.click("cmdOk");
        // Three rows are the heading and the two receipts. The rows of vsPanjar are counted the
        // same way, so 2 there means one deduction.
        ASSERT_EQ(w->VsGrid->rows(), 3);
        EXPECT_EQ(w->SSTab2->currentIndex(), 0);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbGRN0")->value(), 1500);
        tab(w, 2);
        tick(w->vsPanjarDtl, "DP-1");
        e.click("cmdPanjar");
        ASSERT_EQ(w->vsPanjar->rows(), 2);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 1200);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbPPN")->value(), 11);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 132);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("SDPP_IDR1")->value(), 132);
        // Once receipts are billed the currency can no longer be changed, as the lines' amounts
        // are already in it.
        EXPECT_FALSE(e.enabled("cboUang"));
        e.type("txtEntri7", "S-INV-9");
        e.type("txtTaxNo", "010.900-26.00000001");
        // The answers are queued before the click because the questions come up while the save
        // runs. They are used in the order asked: first the VAT percent, 10 on GRN-1 against 11 on
        // the invoice, then the save itself.
        prompter.answer(true);  // the first receipt's VAT percent differs from the invoice's
        prompter.answer(true);  // save?
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(),
                  (QStringList{"jumlah persen PPN yang dimasukkan tidak sesuai dengan PO , Lanjutkan... ?", "Simpan perubahan data ini... ?"}));
        // The window stays open after saving a new invoice, emptied for the next one. As nothing
        // is typed in it any more, the Cancel that inEntry clicks closes it without a question.
        EXPECT_EQ(e.text("txtEntri0"), QString()) << "a new invoice's window starts the next";
        EXPECT_EQ(w->VsGrid->rows(), 1);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Nota Hutang"));
    });
    auto h = cnn().query(QStringLiteral("select * from Inv_AP where NoFaktur='AP-1'"));
    ASSERT_EQ(h->RecordCount(), 1);
    EXPECT_EQ(h->text(QStringLiteral("IsAPModul")), QStringLiteral("1"));
    EXPECT_EQ(h->text(QStringLiteral("InvoiceNo")), QStringLiteral("S-INV-9"));
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("JlhFaktur")), 1200);
    // The invoice's amount is stored net of the deduction, 1,200, while the receipts' 1,500 is
    // recovered as GRNDPP_IDR plus DP_AP. INVADJ is 0 because nobody typed over the calculated
    // total.
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("GRNDPP_IDR")) + h->number(QStringLiteral("DP_AP")), 1500);
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("DP_AP")), 300);
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("INVADJ")), 0);
    EXPECT_EQ(h->value(QStringLiteral("GLDate")).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where NoFaktur='AP-1' and GRNNO in ('GRN-1','GRN-2')"), 2);
    EXPECT_EQ(count("select count(*) from Inv_AP_DP where NoFaktur='AP-1' and DPNO='DP-1' and DPP=300"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax where Type='B' and TaxNo='010.900-26.00000001'"), 1);
    // One tax record, but two detail rows for the invoice: one for each receipt billed. The next
    // test bills a single receipt and expects one row.
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='AP-1' and DocTipe='B'"), 2);
}

// The save through the window, new and changed, as its statements fail in turn: each failure told, nothing of
// the invoice, its lines or its tax record written, until it goes through; one posted meanwhile is refused.
TEST_P(APWindow, ASaveIsWholeOrNothingNewAndChanged)
{
    addReceipt("GRN-1", QDate(2026, 3, 1), true, 1000);
    const QStringList tables{"Inv_AP", "Inv_AP_Detail", "Inv_AP_DP", "Inv_Tax", "Inv_Tax_Detail"};
    newInvoice([&](frmAPIn* w, WindowDriver& e) {
        billReceipt(w, e, "AP-1");
        ASSERT_EQ(w->VsGrid->rows(), 2);
        e.type("txtEntri7", "S-INV-1");
        e.type("txtTaxNo", "010.900-26.00000001");
        // The helper is told how to recognise success. A new invoice's window stays open after the
        // save, so the stored row is counted; the edit further down can go by the window closing.
        // The count returned must exceed 3, or the faults would have hit too little of the save to
        // prove anything.
        EXPECT_GT(testsupport::saveAsStatementsFail(cnn(), prompter, e, tables,
                                                    [&] { return count("select count(*) from Inv_AP where NoFaktur='AP-1'") == 1; }),
                  3);
    });
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where NoFaktur='AP-1' and GRNNO='GRN-1'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='AP-1' and DocTipe='B'"), 1);

    // The plain change has to come first: it stores the remark 'diubah', and the round posted
    // meanwhile then tries 'diubah lagi' and must leave the first text in place. The final count
    // depends on this order.
    for (const bool postedMeanwhile : {false, true}) {
        SCOPED_TRACE(postedMeanwhile ? "posted meanwhile" : "changed");
        openList();
        inEntry(Qt::Key_Return, [&](QWidget* dlg) {
            WindowDriver e(dlg);
            ASSERT_EQ(e.text("txtEntri0"), QStringLiteral("AP-1"));
            e.type("txtEntri8", postedMeanwhile ? "diubah lagi" : "diubah");
            if (postedMeanwhile) {
                testsupport::savePostedMeanwhileRefused(cnn(), prompter, e, dlg, "Inv_AP", "AP-1", tables,
                                                        "Nota Hutang ini telah diposting, perubahan tidak disimpan...!!!");
                // A refused save leaves the typed remark in the window, so this round passes
                // postedMeanwhile on as typedLeft and the close is confirmed. After a successful
                // change the window has closed by itself.
                return;
            }
            EXPECT_GT(testsupport::saveAsStatementsFail(cnn(), prompter, e, tables, [&] { return !dlg->isVisible(); }), 3);
        }, postedMeanwhile);
        m_list->closeWindow();
    }
    EXPECT_EQ(count("select count(*) from Inv_AP where NoFaktur='AP-1' and Keterangan='diubah'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail where NoFaktur='AP-1' and GRNNO='GRN-1'"), 1);
}

// A read of the save that fails is not "nothing there": the purchase order of a down-payment invoice and the
// first receipt's VAT percent (read by the checks, before the question) and a deducted down payment (read after
// it) each stop the save, told in the system's words rather than the database's, and nothing is written.
TEST_P(APWindow, AFailedReadOfTheOrderTheReceiptOrADeductionStopsTheSave)
{
    orderWithDownPayment();
    addReceipt("GRN-1", QDate(2026, 3, 1), true, 1000);
    rights({{"INV_AP", "111111"}, {"INV_CLOSE", "111111"}});
    // Fills a down-payment invoice on PO-7 for the 700 still open. The box is ticked before the
    // order is picked because the order button is enabled only for a down-payment invoice.
    const auto onOrder = [](frmAPIn*, WindowDriver& e) {
        e.type("txtEntri0", "AP-9");
        e.get<QCheckBox>("chkPanjar")->click();
        pickOrder(e);
        e.get<ui::NumericBox>("tdbPPN")->setValue(11);
        e.type("tdbJumlah", "700.00");
    };
    // Bills GRN-1 and, for the deduction case, also takes DP-1 off it, so that the save has a down
    // payment to read back. Without the deduction, the receipt's VAT percent is the read under
    // test.
    const auto billing = [](frmAPIn* w, WindowDriver& e, bool deducting) {
        billReceipt(w, e, "AP-9");
        if (deducting) {
            tab(w, 2);
            tick(w->vsPanjarDtl, "DP-1");
            e.click("cmdPanjar");
        }
    };
    // One read that is made to fail: how to fill the window so that the save needs that read,
    // where the read lies relative to the save question, and the one message the operator should
    // see.
    struct Case {
        const char* name;
        std::function<void(frmAPIn*, WindowDriver&)> fill;
        int afterQuestion;  // the failing statement counted from the question answered Yes; 0: one before the question
        const char* message;
    };
    const Case cases[] = {
        {"the down payment's order", onOrder, 0, "Simpan Nota Hutang AP-9: Purchase Order PO-7 tidak dapat dibaca, tidak ada yang disimpan, silakan ulangi...!!!"},
        {"the first receipt's VAT percent", [&](frmAPIn* w, WindowDriver& e) { billing(w, e, false); }, 0,
         "Simpan Nota Hutang AP-9: Penerimaan GRN-1 tidak dapat dibaca, tidak ada yang disimpan, silakan ulangi...!!!"},
        {"a deduction's down payment", [&](frmAPIn* w, WindowDriver& e) { billing(w, e, true); }, 1,
         "Simpan Nota Hutang AP-9: Panjar DP-1 tidak dapat dibaca, tidak ada yang disimpan, silakan ulangi...!!!"},
    };
    // The order and receipt tables are compared too, so a save that touched its source documents
    // before giving up would also be caught.
    const QStringList tables{"Inv_AP", "Inv_AP_Detail", "Inv_AP_DP", "Inv_Tax", "Inv_Tax_Detail", "Inv_Order_Pembelian", "Inv_Pembelian"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = tableContents(tables);
        const QString message = QString::fromUtf8(c.message);
        // The helper decides which statement fails and passes in a save function; the steps call
        // that function instead of clicking cmdSave. The window must still be visible afterwards
        // with its data, hence typedLeft is true.
        const QStringList told = testsupport::toldAsAReadFails(cnn(), prompter, c.afterQuestion, message, [&](const auto& save) {
            newInvoice([&](frmAPIn* w, WindowDriver& e) {
                c.fill(w, e);
                e.type("txtEntri7", "S-9");
                e.type("txtTaxNo", "010.900-26.00000002");
                save(e);
                EXPECT_TRUE(w->isVisible());
            }, true);
        });
        // A read before the question stops the save without asking, so the failure is the only
        // text. A read after it comes once the operator has said Yes, and both texts appear in
        // that order.
        const QStringList expected = c.afterQuestion > 0 ? QStringList{"Simpan perubahan data ini... ?", message} : QStringList{message};
        EXPECT_EQ(told, expected);
        EXPECT_EQ(tableContents(tables), before);
    }
}

// Delete on a receipt line or a deduction (both keyed by the document number) asks and removes it, inside a cell's
// editor too, and the amounts follow each removal; Insert adds no line.
TEST_P(APWindow, DeleteAndInsertOnTheReceiptLinesAndTheDeductions)
{
    testsupport::runInvoiceLineKeyCases<frmAPIn, clsAP>(prompter, 2, 2);
}

// Ticking the down-payment box changes what kind of invoice this is, so lines and deductions
// already taken are thrown away at once and the expense account moves from 5-1000 to 1-1600.
// Unticking brings the purchase account back and disables the order button again.
TEST_P(APWindow, TheDownPaymentBoxEmptiesTheLinesAndSwitchesTheAccount)
{
    addReceipt("GRN-1", QDate(2026, 3, 1), true, 1000);
    addInvoice({.no = "DP-1", .dpp = 300, .ppn = 33, .posted = true, .kind = "3"});
    newInvoice([&](frmAPIn* w, WindowDriver& e) {
        e.type("txtEntri1", "V1");
        e.focus("txtEntri7");
        tab(w, 1);
        tick(w->vsDetail, "GRN-1");
        e.click("cmdOk");
        tab(w, 2);
        tick(w->vsPanjarDtl, "DP-1");
        e.click("cmdPanjar");
        ASSERT_EQ(w->VsGrid->rows(), 2);
        ASSERT_EQ(w->vsPanjar->rows(), 2);
        e.get<QCheckBox>("chkPanjar")->click();
        // One row is the heading alone, so both grids are empty.
        EXPECT_EQ(w->VsGrid->rows(), 1);
        EXPECT_EQ(w->vsPanjar->rows(), 1);
        EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("1-1600"));
        EXPECT_TRUE(e.enabled("cmdOrder"));
        // A down-payment invoice has no receipts and deducts nothing: both tabs fall back without a word.
        for (int t : {1, 2}) {
            tab(w, t);
            EXPECT_EQ(w->SSTab2->currentIndex(), 0) << t;
        }
        // The tabs go back without a message here, unlike the missing supplier, which is told. An
        // empty prompter proves that neither of the two attempts said anything.
        EXPECT_TRUE(prompter.empty());
        e.get<QCheckBox>("chkPanjar")->click();
        EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("5-1000"));
        EXPECT_FALSE(e.enabled("cmdOrder"));
    }, true);
}

// Each case satisfies the checks that come before its own and breaks the next one. As the whole
// list of messages is compared, a check moved earlier or later, or a save that went on after a
// refusal, makes a case fail. Nothing may be stored in any of them.
TEST_P(APWindow, TheChecksOfASaveRunInOrder)
{
    struct Case {
        const char* name;
        std::function<void(frmAPIn*, WindowDriver&)> arrange;
        QStringList messages;
        // May be left empty; the loop over these cases calls it only when it is set. The loop over
        // the line cases further down does not look at it.
        std::function<void(frmAPIn*, WindowDriver&)> kept;  // what the checks leave in the window
        bool untouched = false;  // nothing typed into the window: it closes without a question
    };
    auto supplier = [](WindowDriver& e) {
        e.type("txtEntri0", "AP-9");
        e.type("txtEntri1", "V1");
        e.focus("txtEntri7");
    };
    // A total and a VAT percent typed as the operator does: each box left for the next.
    auto amount = [](WindowDriver& e, double total, double percent) {
        // Typing into tdbPPN and then focusing txtEntri7 leaves both boxes in turn, so the amounts
        // that depend on them are recalculated before the save is clicked.
        e.type("tdbJumlah", QString::number(total));
        e.type("tdbPPN", QString::number(percent));
        e.focus("txtEntri7");
    };
    const Case cases[] = {
        {"locked ledger date",
         [&](frmAPIn*, WindowDriver&) {
             // 10 March is the ledger date a new invoice starts with, so a lock on that very day
             // already stops the save. The rights are set again here without INV_CLOSE, which the
             // loop had granted.
             exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 10)});
             rights({{"INV_AP", "111111"}});
         },
         {"Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"}, {}, true},
        {"tax invoice VAT",
         [&](frmAPIn*, WindowDriver& e) {
             // 11 % of 100 is 11.00, and the tax invoice's VAT is set to 10.99, so a difference of
             // a single cent is refused. The invoice number is still empty, which shows that this
             // check runs before the one for the number.
             amount(e, 100, 11);
             e.get<ui::NumericBox>("SDPP_IDR1")->setValue(10.99);  // the tax invoice's VAT typed over
         },
         {"PPN Nilai Invoice tidak sama dengan nilai PPN faktur pajak...!!!"}, {}},
        {"number", [&](frmAPIn*, WindowDriver&) {}, {"No Faktur tidak boleh kosong...!!!"},
         [](frmAPIn*, WindowDriver& e) { EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0")); }, true},
        {"supplier",
         [&](frmAPIn*, WindowDriver& e) {
             e.type("txtEntri0", "AP-9");
             e.type("txtEntri1", "NOBODY");
         },
         {"Vendor tidak Di temukan...!!!"}, {}},
        {"foreign rate",
         [&](frmAPIn*, WindowDriver& e) {
             // A rate of 1 for a foreign currency counts as not filled in.
             supplier(e);
             e.choose("cboUang", "USD");
             e.get<ui::NumericBox>("tdbKurs")->setValue(1);
         },
         {"Kurs Mata Uang Asing harus diisi...!!!"}, {}},
        {"amount", [&](frmAPIn*, WindowDriver& e) { supplier(e); }, {"Jumlah Faktur tidak boleh kosong...!!!"}, {}},
        {"tax number of a standard invoice",
         [&](frmAPIn*, WindowDriver& e) {
             // A VAT percent above zero is what makes the tax number necessary; the cases with 0 %
             // further down get past this check without one. The window also brings the tab with
             // the missing number to the front.
             supplier(e);
             amount(e, 100, 11);
         },
         {"No Faktur Pajak Tidak boleh kosong...!!!"},
         [](frmAPIn* w, WindowDriver&) { EXPECT_EQ(w->SSTab1->currentIndex(), 1); }},
        {"tax number's form, No",
         [&](frmAPIn*, WindowDriver& e) {
             supplier(e);
             amount(e, 100, 11);
             e.type("txtTaxNo", "12345");
             prompter.answer(false);
         },
         {"Format No Faktur 999.999-99.99999999, Lanjutkan Penyimpanan ?"}, {}},
        {"tax number's length after Yes, No",
         [&](frmAPIn*, WindowDriver& e) {
             // The malformed number raises two questions, one after the other. Yes to the first
             // leads only to the second, and No to that still ends the save.
             supplier(e);
             amount(e, 100, 11);
             e.type("txtTaxNo", "12345");
             prompter.answer(true);
             prompter.answer(false);
         },
         {"Format No Faktur 999.999-99.99999999, Lanjutkan Penyimpanan ?",
          "No Faktur Pajak Yang dimasukkan tidak cocok, Lanjutkan Penyimpanan?"},
         {}},
        {"supplier invoice number",
         [&](frmAPIn*, WindowDriver& e) {
             // With 0 % VAT no tax number is asked for, so the next check reached is the
             // supplier's invoice number.
             supplier(e);
             amount(e, 100, 0);
         },
         {"Supplier Invoice No Harus diisi...!!!"}, {}},
        {"a cost invoice on the purchase account",
         [&](frmAPIn*, WindowDriver& e) {
             // Neither receipts nor a down payment: the purchase account the window filled in by
             // default does not fit such an invoice. The save empties the box and shows its tab,
             // so that the operator has to choose an account.
             supplier(e);
             amount(e, 100, 0);
             e.type("txtEntri7", "S-1");
         },
         {"Kode Perkiraan GL tidak boleh kosong...!!!"},
         [](frmAPIn* w, WindowDriver& e) {
             EXPECT_EQ(e.text("txtEntri9"), QString());
             EXPECT_EQ(w->SSTab1->currentIndex(), 2);
         }},
        {"a down-payment invoice takes the down-payment account; the question No",
         [&](frmAPIn*, WindowDriver& e) {
             // The account is changed to 6-1000 behind the window's back, and the save puts 1-1600
             // back before it asks. The answer No keeps the window open, so that the corrected
             // account can be read from it.
             supplier(e);
             e.get<QCheckBox>("chkPanjar")->click();
             amount(e, 100, 0);
             e.type("txtEntri7", "S-1");
             e.get<QLineEdit>("txtEntri9")->setText("6-1000");
             prompter.answer(false);
         },
         {"Simpan perubahan data ini... ?"},
         [](frmAPIn*, WindowDriver& e) { EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("1-1600")); }},
        {"a closed invoice date moves the ledger date",
         [&](frmAPIn*, WindowDriver& e) {
             // The ledger date is moved to the first day after the close date, not refused. The
             // missing amount then stops the save, which leaves the moved date in the window to be
             // checked.
             supplier(e);
             e.get<ui::DateBox>("dtpDate")->setDate(dCloseDate);
         },
         {"Jumlah Faktur tidak boleh kosong...!!!"},
         [&](frmAPIn*, WindowDriver& e) { EXPECT_EQ(e.get<ui::DateBox>("dtpGLDate")->date(), dCloseDate.addDays(1)); }},
    };
    addReceipt("GRN-1", QDate(2026, 3, 1), true, 1000);
    addReceipt("GRN-9", QDate(2026, 3, 1), true, 200000);
    // Receipt lines taken from the outstanding tab, then the boxes a save needs.
    auto overReceipt = [](frmAPIn* w, WindowDriver& e, const QString& receipt) {
        // Fills in all the save needs besides the lines, including the supplier's invoice number
        // and a well-formed tax number, so that the only thing wrong is what the case changes
        // afterwards.
        e.type("txtEntri0", "AP-9");
        e.type("txtEntri1", "V1");
        e.focus("txtEntri7");
        tab(w, 1);
        tick(w->vsDetail, receipt);
        e.click("cmdOk");
        e.type("txtEntri7", "S-1");
        e.type("txtTaxNo", "010.900-26.00000001");
    };
    const Case lineCases[] = {
        {"receipts and total far apart",
         [&](frmAPIn* w, WindowDriver& e) {
             // The receipt is worth 200,000 and the total is set to 50,000, so the message names
             // the difference of 150,000.
             overReceipt(w, e, "GRN-9");
             e.get<ui::NumericBox>("tdbJumlah")->setValue(50000);
         },
         {"Nilai DPP yang di input bermasalah, selisih (  150000 ) ...!!!"}, {}},
        {"a line cell that is no number",
         [&](frmAPIn* w, WindowDriver& e) {
             overReceipt(w, e, "GRN-1");
             // Written straight into the cell, past any editor. The save has to find it itself and
             // quote the text as it stands rather than read it as some other amount.
             w->VsGrid->setTextMatrix(1, 3, QStringLiteral("1.000,50"));
         },
         {"Nilai '1.000,50' bukan angka...!!!"}, {}},
    };
    // Runs before the other cases, while inv_Lock is still empty. The first of those inserts a
    // lock on 10 March, so if the loops changed places, this one would have to clear the table
    // too.
    for (const Case& c : lineCases) {
        SCOPED_TRACE(c.name);
        rights({{"INV_AP", "111111"}, {"INV_CLOSE", "111111"}, {"INV_CURRENCY", "111111"}});
        newInvoice([&](frmAPIn* w, WindowDriver& e) {
            c.arrange(w, e);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), c.messages);
        }, true);
        EXPECT_EQ(count("select count(*) from Inv_AP"), 0);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rights({{"INV_AP", "111111"}, {"INV_CLOSE", "111111"}, {"INV_CURRENCY", "111111"}});
        // Takes away the lock left by the first case; otherwise each later case would stop at the
        // ledger date instead of at its own check.
        exec("delete from inv_Lock");
        // untouched is turned round into typedLeft: a window in which nothing was typed closes
        // without asking, and waiting for a question there would fail.
        newInvoice([&](frmAPIn* w, WindowDriver& e) {
            c.arrange(w, e);
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), c.messages);
            if (c.kept)
                c.kept(w, e);
        }, !c.untouched);
        EXPECT_EQ(count("select count(*) from Inv_AP"), 0);
    }
}

// Follows an order into the window and on into the stored invoice. Supplier, terms and currency
// come from PO-7, while the amounts are what DP-1 left open: 1,000 - 300 = 700 and 110 - 33 = 77.
// The invoice is then saved without changing any of them.
TEST_P(APWindow, ADownPaymentInvoiceTakesWhatIsStillOpenOfThePurchaseOrderPickedAndIsSavedOnIt)
{
    orderWithDownPayment();
    rights({{"INV_AP", "111111"}, {"INV_CLOSE", "111111"}});
    newInvoice([&](frmAPIn* w, WindowDriver& e) {
        e.type("txtEntri0", "AP-9");
        e.get<QCheckBox>("chkPanjar")->click();
        ASSERT_TRUE(e.enabled("cmdOrder"));
        pickOrder(e);
        EXPECT_EQ(e.text("txtEntri13"), QStringLiteral("PO-7"));
        // The order's supplier, terms and currency, locked while the order is named.
        EXPECT_EQ(e.text("txtEntri1"), QStringLiteral("V1"));
        EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("PT Pemasok"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri1")->isReadOnly());
        EXPECT_FALSE(e.enabled("cmdVendor"));
        EXPECT_FALSE(e.enabled("cboUang"));
        EXPECT_EQ(e.get<QComboBox>("cboUang")->currentText(), QStringLiteral("IDR"));
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTerm")->value(), 45);
        // The due date follows from the order's terms: 10 March and 45 days is 24 April.
        EXPECT_EQ(e.get<ui::DateBox>("dtpDueDate")->date(), QDate(2026, 3, 10).addDays(45));
        // What the earlier down payment left open of the order.
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJumlah")->value(), 700);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbJlhPPN")->value(), 77);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("tdbTotal")->value(), 777);
        EXPECT_DOUBLE_EQ(e.get<ui::NumericBox>("SDPP_IDR1")->value(), 77);
        EXPECT_EQ(e.text("txtEntri9"), QStringLiteral("1-1600"));
        EXPECT_EQ(w->VsGrid->rows(), 1);
        e.type("txtEntri7", "S-DP-2");
        e.type("txtTaxNo", "010.900-26.00000002");
        prompter.answer(true);  // save?
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        EXPECT_EQ(e.text("txtEntri0"), QString()) << "saved; the window starts the next";
    });
    auto h = cnn().query(QStringLiteral("select * from Inv_AP where NoFaktur='AP-9' and Tipe='B'"));
    ASSERT_EQ(h->RecordCount(), 1);
    EXPECT_EQ(h->text(QStringLiteral("Order_No")), QStringLiteral("PO-7"));
    // A down-payment invoice is stored with 3 here, where the invoice over receipts in the first
    // test has 1. It carries no detail lines, as the last count of this test confirms.
    EXPECT_EQ(h->text(QStringLiteral("IsAPModul")), QStringLiteral("3"));
    EXPECT_EQ(h->text(QStringLiteral("Vendor_Id")), QStringLiteral("V1"));
    EXPECT_EQ(h->text(QStringLiteral("acc_biaya")), QStringLiteral("1-1600"));
    EXPECT_EQ(h->value(QStringLiteral("Terms")).toInt(), 45);
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("JlhFaktur")), 700);
    EXPECT_DOUBLE_EQ(h->number(QStringLiteral("PPN")), 77);
    EXPECT_EQ(count("select count(*) from Inv_AP_Detail"), 0);
}

TEST_P(APWindow, ADownPaymentInvoiceTakesNoMoreThanIsOpenOfItsOrder)
{
    // Window states of a down-payment invoice on PO-7 (777 open, and on an edit its own amount besides) ->
    // the save's messages.
    struct Case {
        const char* name;
        const char* invoice;  // empty: a new invoice
        double amount;
        QStringList messages;
    };
    // At 11 % the totals are 777.01 for 700.01, which is one cent too much, 777.00 for 700, which
    // just fits, and 1,110 for 1,000. AP-8 already holds 777 itself; on an edit that is counted as
    // open again, so the same 700 can be saved and the limit stays 777.
    const Case cases[] = {
        {"new, over the order's remainder by a cent", "", 700.01,
         {"Nilai Sisa Total Panjar Hanya 777.00"}},
        {"new, the remainder to the cent", "", 700, {"Simpan perubahan data ini... ?"}},
        {"edited, its own amount counts as open", "AP-8", 700, {"Simpan perubahan data ini... ?"}},
        {"edited, over what is open with its own", "AP-8", 1000,
         {"Nilai Sisa Total Panjar Hanya 777.00"}},
    };
    orderWithDownPayment();
    rights({{"INV_AP", "111111"}, {"INV_CLOSE", "111111"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only DP-1 is kept between cases, so that each one starts with the same 777 open whatever
        // the case before it saved.
        exec("delete from Inv_AP where NoFaktur<>'DP-1'");
        exec("delete from Inv_Tax");
        exec("delete from Inv_Tax_Detail");
        const bool edit = QLatin1String(c.invoice) == QLatin1String("AP-8");
        // Read from the expected message, so a case needs no flag of its own. It decides whether
        // an answer is queued, whether the close has to be confirmed, and which of the two checks
        // at the end applies.
        const bool refused = c.messages.value(0).startsWith(QLatin1String("Nilai Sisa"));
        if (edit) {
            // AP-8 already takes the 777 open of the order (with DP-1, the whole order).
            addInvoice({.no = "AP-8", .gl = QDate(2026, 3, 10), .dpp = 700, .ppn = 77, .kind = "3", .acc = "1-1600",
                        .supplierInvoice = "S-8"});
            exec("update Inv_AP set Order_No='PO-7', PCTPPN=11 where NoFaktur='AP-8'");
        }
        const auto steps = [&](frmAPIn*, WindowDriver& e) {
            // An edited invoice already has its order, number and supplier invoice; only a new one
            // gets them here. From the next check on, both take the same steps.
            if (!edit) {
                e.type("txtEntri0", "AP-9");
                e.get<QCheckBox>("chkPanjar")->click();
                pickOrder(e);
                e.type("txtEntri7", "S-9");
            }
            EXPECT_EQ(e.text("txtEntri13"), QStringLiteral("PO-7"));
            // The amount typed; the VAT follows at 11 %.
            e.get<ui::NumericBox>("tdbPPN")->setValue(11);
            e.type("tdbJumlah", QString::number(c.amount, 'f', 2));
            e.focus("txtEntri7");
            e.type("txtTaxNo", "010.900-26.00000002");
            if (!refused)
                prompter.answer(true);  // save?
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), c.messages);
            // These two are globals that a refused save can leave set. They are cleared so that
            // one case's error is not taken for the next one's.
            nErrNo = 0;
            sErrMsg.clear();
        };
        // Taken after AP-8 was added, so that the comparison for a refused edit includes that
        // invoice's own row.
        const QStringList before = tableContents({QStringLiteral("Inv_AP")});
        if (edit) {
            // The list is closed and opened again so that it reads AP-8, which was inserted behind
            // its back.
            if (m_list && m_list->isOpen())
                m_list->closeWindow();
            WindowDriver::settle();
            openList();
            // The list also shows DP-1, so the row is looked up by number instead of relying on
            // the sort order. The -1 makes the ASSERT below stop the test when AP-8 is not listed.
            int row = -1;
            for (int r = 0; r < m_list->tdbGrid->model()->rowCount(); ++r)
                if (m_list->tdbGrid->model()->index(r, 0).data().toString() == QLatin1String("AP-8"))
                    row = r;
            ASSERT_GE(row, 0);
            m_list->tdbGrid->setCurrentIndex(m_list->tdbGrid->model()->index(row, 0));
            inEntry(Qt::Key_Return, [&](QWidget* dlg) {
                WindowDriver e(dlg);
                steps(static_cast<frmAPIn*>(dlg), e);
            }, refused);
            m_list->closeWindow();
            WindowDriver::settle();
        } else {
            newInvoice(steps, refused);
        }
        // A refused save must leave Inv_AP exactly as it was. Otherwise the one invoice on PO-7
        // besides DP-1 must hold the typed amount; that query relies on the clean-up at the start
        // of the case.
        if (refused)
            EXPECT_EQ(tableContents({QStringLiteral("Inv_AP")}), before);
        else
            EXPECT_DOUBLE_EQ(scalar("select JlhFaktur from Inv_AP where Order_No='PO-7' and NoFaktur<>'DP-1'").toDouble(), c.amount);
    }
}

// On a posted invoice cmdSave is disabled and the number is read-only, but the tax number and its
// date can still be stored through cmdFPSave. That save changes the tax record TX-1 and leaves the
// invoice posted.
TEST_P(APWindow, ThePostedInvoiceTakesOnlyTheQuickTaxSave)
{
    addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 10), .posted = true});
    addTaxRecord();
    openList();
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
    inEntry(Qt::Key_Return, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Nota Hutang"));
        EXPECT_FALSE(e.enabled("cmdSave"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        EXPECT_EQ(e.text("txtAuto"), QStringLiteral("TX-1"));
        EXPECT_TRUE(e.checked("optSDH"));
        e.type("txtTaxNo", "010.000-26.00000002");
        e.get<ui::DateBox>("dtpTax")->setDate(QDate(2026, 3, 9));
        e.click("cmdFPSave");
        EXPECT_FALSE(dlg->isVisible()) << "the quick save closes the window";
    });
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='TX-1'").toString(), QStringLiteral("010.000-26.00000002"));
    EXPECT_EQ(scalar("select TaxDate from Inv_Tax where Autono='TX-1'").toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(scalar("select Posted from Inv_AP where NoFaktur='AP-1'").toInt(), 1);
}

// The quick save failing at each of its statements in turn, as the operator clicks it again: the failure told
// (a deadlock, a clash with another workstation, in the system's words), the window kept, every row of the
// invoice and tax tables as it was; then it goes through and the window closes. AP-2 (the list's first row) is
// given AP-1's serial: the payable side tests no serial against the other input-tax records, so both records
// carry it then.
TEST_P(APWindow, TheQuickTaxSaveFailingAtAnyStatementIsToldAndWritesNothing)
{
    using Fault = db::Connection::Fault;
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {{"an error", Fault::Error}, {"a deadlock", Fault::Deadlock}};
    const QStringList tables{"Inv_AP", "Inv_Tax", "Inv_Tax_Detail"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both faults start from the same rows: the error round ends with a successful save that
        // changed TX-2, so the tables are emptied and filled afresh.
        for (const char* t : {"Inv_AP", "Inv_Tax", "Inv_Tax_Detail"})
            exec(QStringLiteral("delete from ") + QLatin1String(t));
        addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 10), .posted = true});
        addInvoice({.no = "AP-2", .gl = QDate(2026, 3, 10), .posted = true});
        addTaxRecord();
        exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxForm) values (?, ?, 'TX-2', '010.000-26.00000002', 'B', ?, 'SDH')",
             {sPTID, sLOID, QDate(2026, 3, 6)});
        exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'TX-2', '', '', 'AP-2', 'B')",
             {sPTID, sLOID});
        const QStringList before = tableContents(tables);
        openList();
        int n = 0;
        inEntry(Qt::Key_Return, [&](QWidget* dlg) {
            WindowDriver e(dlg);
            ASSERT_EQ(e.text("txtAuto"), QStringLiteral("TX-2"));
            // Sets the new serial and date directly in the boxes. It is passed to the helper
            // rather than run once here, which leaves it to the helper when the window is filled
            // for an attempt.
            const auto typed = [&] {
                e.get<QLineEdit>("txtTaxNo")->setText(QStringLiteral("010.000-26.00000001"));
                e.get<ui::DateBox>("dtpTax")->setDate(QDate(2026, 3, 9));
            };
            // The callback checks each failed attempt: for a deadlock exactly the clash text for
            // document AP-2, for an error one message of whatever wording, and in both cases
            // unchanged tables.
            n = testsupport::clickAsStatementsFail(cnn(), dlg, QStringLiteral("cmdFPSave"), c.fault, typed, [&](int at) {
                const QStringList told = prompter.takeTexts();
                if (c.fault == Fault::Deadlock)
                    EXPECT_EQ(told, QStringList{clash::text(QStringLiteral("Dokumen AP-2"))}) << "statement " << at;
                else
                    EXPECT_EQ(told.size(), 1) << "statement " << at;
                ASSERT_EQ(tableContents(tables), before) << "statement " << at;
            });
        });
        // An ASSERT inside a lambda leaves only that lambda. Without this line the test would go
        // on after such a failure and report errors that merely follow from it.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(n, 1) << "the save ran too few statements";
        EXPECT_TRUE(prompter.empty());
        // Both records now carry the same serial. The dates tell them apart: TX-2 has the new 9
        // March, while TX-1 keeps its 5 March and so was not written.
        EXPECT_EQ(count("select count(*) from Inv_Tax where TaxNo='010.000-26.00000001'"), 2);
        EXPECT_EQ(scalar("select TaxDate from Inv_Tax where Autono='TX-2'").toDate(), QDate(2026, 3, 9));
        EXPECT_EQ(scalar("select TaxDate from Inv_Tax where Autono='TX-1'").toDate(), QDate(2026, 3, 5));
        m_list->closeWindow();
    }
}

// A tax number keeps no half of a surrogate pair, pasted (the box drops it) or held by the box (the save drops
// it); an emoji, a quote and a backslash are stored as they are.
TEST_P(APWindow, ATaxNumberIsStoredWithoutAHalfCharacter)
{
    using testsupport::Entry;
    addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 10), .posted = true});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxForm) values (?, ?, 'TX-1', '010.000-26.00000001', 'B', ?, 'SDH')",
         {sPTID, sLOID, QDate(2026, 3, 5)});
    exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'TX-1', '', '', 'AP-1', 'B')",
         {sPTID, sLOID});
    for (const Entry entry : {Entry::Pasted, Entry::Held}) {
        for (const testsupport::PastedText& c : testsupport::pastedTaxNumbers()) {
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + " " + c.name);
            openList();
            inEntry(Qt::Key_Return, [&](QWidget* dlg) {
                WindowDriver e(dlg);
                // The two ways differ in what the box shows, not in what is stored. Pasted text is
                // already cut when it arrives, so the box holds the stored form; held text still
                // shows the half character, and the save has to drop it.
                EXPECT_EQ(testsupport::enter(e, QStringLiteral("txtTaxNo"), c.pasted, entry), entry == Entry::Pasted ? c.stored : c.pasted);
                e.click("cmdFPSave");
                EXPECT_FALSE(dlg->isVisible());
            });
            EXPECT_TRUE(prompter.empty());
            EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='TX-1'").toString(), c.stored);
            m_list->closeWindow();
        }
    }
}

// Of an invoice still open, the quick save stores the serial alone: the remark typed beside it is not, so the
// close asks; No keeps the window with the remark.
TEST_P(APWindow, TheQuickTaxSaveAsksForWhatElseWasTyped)
{
    // Not posted, so the ordinary save is enabled as well and the window can hold changes that the
    // quick save does not cover.
    addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 10)});
    addTaxRecord();
    openList();
    inEntry(Qt::Key_Return, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        EXPECT_TRUE(e.enabled("cmdSave"));
        e.get<QPlainTextEdit>("txtEntri8")->setPlainText(QStringLiteral("belum disimpan"));
        e.type("txtTaxNo", "010.000-26.00000002");
        // No to closing without saving. The serial has been stored by then all the same, as the
        // query after the window shows; only the remark remains unsaved, and inEntry then discards
        // it.
        prompter.answer(false);
        e.click("cmdFPSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(e.get<QPlainTextEdit>("txtEntri8")->toPlainText(), QStringLiteral("belum disimpan"));
    }, true);
    EXPECT_EQ(scalar("select TaxNo from Inv_Tax where Autono='TX-1'").toString(), QStringLiteral("010.000-26.00000002"));
    EXPECT_EQ(scalar("select Keterangan from Inv_AP where NoFaktur='AP-1'").toString(), QStringLiteral("Nota"));
}

// The toolbar button and the keys F6 and F7 are disabled while no opener is registered for the
// window they lead to. Registering one enables the button in the open list at once, without
// reopening it.
TEST_P(APWindow, EditFpAndTheDrillDownsWaitForTheirWindows)
{
    addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 10)});
    openList();
    QAction* editFp = m_list->tlbMenu->button(QStringLiteral("tlbEditFP"));
    ASSERT_NE(editFp, nullptr);
    EXPECT_FALSE(editFp->isEnabled());
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F6));
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F7));
    QVariantMap opened;
    // Stands in for the real window: it only records the arguments the list passes. It holds a
    // reference to the local map, so it must not outlive the test.
    OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened = args; });
    OpenerRegistry::instance().add(QStringLiteral("frmAPEditFP"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened = args; });
    EXPECT_TRUE(editFp->isEnabled());
    const struct {
        int key;
        const char* mode;
    } keys[] = {{Qt::Key_F6, "AP"}, {Qt::Key_F7, "PJAP"}};
    for (const auto& k : keys) {
        // Emptied before each key, so that arguments left by the previous one cannot pass for this
        // one's.
        opened.clear();
        key(k.key);
        EXPECT_EQ(opened.value(QStringLiteral("mode")).toString(), QString::fromLatin1(k.mode));
        EXPECT_EQ(opened.value(QStringLiteral("code")).toString(), QStringLiteral("AP-1"));
    }
    opened.clear();
    editFp->trigger();
    WindowDriver::settle();
    EXPECT_EQ(opened.value(QStringLiteral("number")).toString(), QStringLiteral("AP-1"));
    EXPECT_EQ(opened.value(QStringLiteral("currency")).toString(), QStringLiteral("IDR"));
}

TEST_P(APWindow, ThePrintCarriesTheAmountInWordsAndLeavesThePostedStateAlone)
{
    rights({{"INV_AP", "111111"}});
    exec("update Inv_Supplier set Address='Jl. Gudang 5', City='Bekasi' where Vendor_Id='V1'");
    // Saved through the draft instead of the entry window, since only the printing is under test.
    // The figures give 1,000 - 100 = 900, with VAT of 99 a total of 999, the amount the printout
    // must show in figures and in words. The remark has quotes in it to see that they reach the
    // printout unchanged.
    payables::PayableDraft d;
    d.number = QStringLiteral("AP-7");
    d.supplierId = QStringLiteral("V1");
    d.currency = QStringLiteral("IDR");
    d.supplierInvoice = QStringLiteral("SUP-1");
    d.date = d.glDate = QDate(2026, 3, 10);
    d.dueDate = QDate(2026, 4, 9);
    d.amount = 1000;
    d.discount = 100;
    d.vat = 99;
    d.remark = QStringLiteral("biaya angkut 'Maret'");
    d.accCost = QStringLiteral("6-1000");
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    QList<documents::PrintJob> jobs;
    QStringList texts;
    // The job is rendered inside the callback, while its rows are at hand; only the resulting text
    // is kept for the checks below.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        texts << testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    registerPayablesWindows();
    openList();
    ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
    m_list->tlbMenu->button(QStringLiteral("tlbPrint"))->trigger();
    WindowDriver::settle();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("NotaHutang"));
    EXPECT_EQ(jobs[0].parameter("Jumlah"), QStringLiteral("IDR 999.00"));
    EXPECT_EQ(jobs[0].parameter("Customer"), QStringLiteral("PT Pemasok"));
    EXPECT_EQ(jobs[0].parameter("Alamat"), QStringLiteral("Jl. Gudang 5 Bekasi"));
    EXPECT_EQ(jobs[0].parameter("Tanggal"), QStringLiteral("10-Mar-2026"));
    EXPECT_EQ(jobs[0].parameter("JthTempo"), QStringLiteral("09-Apr-2026"));
    EXPECT_TRUE(jobs[0].parameter("Terbilang").contains(QStringLiteral("Sembilan Ratus"), Qt::CaseInsensitive))
        << jobs[0].parameter("Terbilang").toStdString();
    EXPECT_EQ(jobs[0].parameter("Keterangan"), QStringLiteral("biaya angkut 'Maret'"));
    ASSERT_EQ(texts.size(), 1);
    for (const char* shown : {"AP-7", "PT Pemasok", "IDR 999.00"})
        EXPECT_TRUE(texts[0].contains(QString::fromLatin1(shown))) << shown << "\n" << texts[0].toStdString();
    EXPECT_EQ(scalar("select Posted from Inv_AP where NoFaktur='AP-7'").toInt(), 0) << "printing does not post";
}

// The stored code 99 is not among the combo box's entries. The window has to show it all the same,
// because saving what the box holds would otherwise replace the code with another or with nothing.
TEST_P(APWindow, AStoredTaxCodeNoListEntryHoldsIsSavedUnchanged)
{
    // Booked on the cost account 6-1000, as an invoice without receipts on the purchase account
    // would be refused before the tax code is ever written.
    addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 10), .acc = "6-1000"});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxForm, TaxJenis, TaxTipe, TaxRate) "
         "values (?, ?, 'TX-1', '010.000-26.00000001', 'B', ?, 'STD', '99', '', 1)",
         {sPTID, sLOID, QDate(2026, 3, 5)});
    exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'TX-1', '', '', 'AP-1', 'B')",
         {sPTID, sLOID});
    openList();
    inEntry(Qt::Key_Return, [&](QWidget* dlg) {
        WindowDriver e(dlg);
        EXPECT_EQ(e.get<QComboBox>("cboJenisTrans")->currentText(), QStringLiteral("99"));
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        EXPECT_FALSE(dlg->isVisible()) << "an edited invoice's window closes";
    });
    EXPECT_EQ(scalar("select TaxJenis from Inv_Tax where Autono='TX-1'").toString(), QStringLiteral("99"));
    // Still a single detail row: the save renews the link to the tax record and does not add a
    // second one beside it.
    EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo='AP-1'"), 1);
}

// The invoice's tax record cannot be read as the window opens: the window does not open as an invoice without a
// tax record (either save would then write a second record beside the stored one), the failure is told naming the
// window, and nothing is written.
TEST_P(APWindow, ATaxRecordThatCouldNotBeReadKeepsTheWindowClosed)
{
    addInvoice({.no = "AP-1", .gl = QDate(2026, 3, 10), .acc = "6-1000"});
    addTaxRecord();
    const QStringList tables{"Inv_AP", "Inv_AP_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    const QStringList before = testsupport::tableContents(cnn(), tables);
    openList();
    // Read before the key is pressed, so that the helper can tell that a database failure happened
    // during the opening and not earlier.
    const quint64 failuresBefore = db::Connection::failureCount();
    // With the table renamed away, the read of the tax record fails as a real database error
    // instead of finding no rows. It is renamed back before the checks, because they read that
    // table themselves.
    exec("alter table Inv_Tax_Detail rename to Inv_Tax_Detail_Away");
    // key() and not inEntry(), since inEntry() demands a visible window and here none may open.
    key(Qt::Key_Return);
    exec("alter table Inv_Tax_Detail_Away rename to Inv_Tax_Detail");
    testsupport::expectNotOpenedOnFailedRead(m_list->entryWindow(), failuresBefore, QStringLiteral("Inv_Tax_Detail"), prompter.takeTexts(),
                                             cnn(), tables, before);
    // Read whole, the same invoice opens with its record.
    inEntry(Qt::Key_Return, [&](QWidget*) {
        EXPECT_EQ(m_list->entryWindow()->txtTaxNo->text(), QStringLiteral("010.000-26.00000001"));
        EXPECT_EQ(prompter.takeTexts(), QStringList());
    });
}

// Each case passes the checks before its own, so the messages give their order: the delete right,
// the closed period, the posting, the lock, and last the question. A posted invoice in a closed
// period is told about the period, which places that check ahead of the posting.
TEST_P(APWindow, DeleteChecksRunInOrder)
{
    struct Case {
        const char* name;
        const char* deleteRight;  // flags of INV_AP
        const char* closeRight;   // flags of INV_CLOSE
        QDate gl;
        bool posted;
        int answer;  // -1 none asked, 0 No, 1 Yes
        QStringList messages;
        bool deleted;
    };
    // Lies between the closed January and the March dates, so a case can fall on the lock date
    // without also falling into the closed period. The row inserted below stays for all cases.
    const QDate lock(2026, 2, 28);
    const QStringList question{"Delete This 'AP-1' AP Invoice ?"};
    const Case cases[] = {
        {"no delete right", "110100", "000100", QDate(2026, 3, 5), false, -1,
         {"Maaf, anda tidak berhak untuk menghapus data ini...!!!"}, false},
        {"on the close date, even posted", "111111", "000100", QDate(2026, 1, 31), true, -1,
         {"Transaksi Periode ini Telah ditutup...!!!"}, false},
        {"posted after the close date", "111111", "000100", QDate(2026, 3, 5), true, -1, {"Transaksi ini telah mengalami posting data...!!!"}, false},
        {"on the lock date without the supervisor's right", "111111", "000000", lock, false, -1,
         {"Data telah dilock oleh supervisor...!!!"}, false},
        {"on the lock date with the supervisor's right, No", "111111", "000100", lock, false, 0, question, false},
        {"after the lock date, Yes", "111111", "000000", QDate(2026, 3, 5), false, 1, question, true},
    };
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, lock});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own date and posted state, so the invoice is inserted anew instead of
        // being updated.
        exec("delete from Inv_AP");
        addInvoice({.no = "AP-1", .gl = c.gl, .posted = c.posted});
        rights({{"INV_AP", c.deleteRight}, {"INV_CLOSE", c.closeRight}});
        openList();
        // F3 and the period dialog's Save: the whole year.
        key(Qt::Key_F3);
        frmPeriodTrans* period = m_list->periodDialog();
        ASSERT_TRUE(period->isVisible());
        EXPECT_EQ(period->windowTitle(), QStringLiteral("Periode Transaksi Nota Hutang"));
        WindowDriver p(period);
        p.get<QDateEdit>("dtpDate0")->setDate(QDate(2026, 1, 1));
        p.get<QDateEdit>("dtpDate1")->setDate(QDate(2026, 12, 31));
        p.click("cmdSave");
        WindowDriver::settle();
        ASSERT_EQ(m_list->tdbGrid->model()->rowCount(), 1);
        // An answer is queued only where the question is expected; one left over would be used up
        // by a later prompt.
        if (c.answer >= 0)
            prompter.answer(c.answer == 1);
        key(Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(count("select count(*) from Inv_AP"), c.deleted ? 0 : 1);
        // A deletion leaves one line in the log and a refusal none. The log is not emptied between
        // cases, so this count holds because the only case that deletes is the last one.
        EXPECT_EQ(count("select count(*) from Inv_Penjualan_Log where Keterangan='DELETE AP INV-S'"), c.deleted ? 1 : 0);
        m_list->closeWindow();
    }
}

}  // namespace
