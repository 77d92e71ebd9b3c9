// The stock-document entry window driven offscreen by keys and clicks: a typed adjustment, the refusals of the
// validation, production use drawn from an order and split over cost layers, production output taken over
// from a result and split into units, editing, rights, the hidden account row and a second opening.
#include "AdjustEntryFixture.h"
#include "FailedReadTold.h"

#include "WindowDriver.h"
#include "costing/frmStockFIFO.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"
#include "stock/clsAdjust.h"
#include "stock/frmAdjustIn.h"
#include "stock/frmOrderProduksi.h"
#include "masters/products/frmStock.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace adjust;
using testsupport::onNextModal;
using testsupport::WindowDriver;

// Fixture that gives each test a main window with an MDI area for the hosted windows, and one
// entry window with its document. Tests start a document through open(), act on it through
// driver(), grid() and gridKey(), and then compare the prompts, the cells and the stored rows.
class AdjustEntryWindow : public AdjustEntryTest {
protected:
    void SetUp() override
    {
        AdjustEntryTest::SetUp();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        // The host must know the area before a test opens a window through it, so this comes
        // before any call of open().
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        // The entry window goes first, while the document, the host and the main window still
        // exist. The events left by closing it are worked off before it is destroyed.
        if (m_window && m_window->isVisible())
            m_window->close();
        WindowDriver::settle();
        m_window.reset();
        ui::WindowHost::clear();
        // A handler registered for a modal dialog that never appeared fails the test here, so a
        // dialog that was skipped does not go unnoticed.
        EXPECT_FALSE(testsupport::modalActionsPending());
        // The host lets go of the area before m_main is destroyed, because the area is a child of
        // that window and dies with it.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        AdjustEntryTest::TearDown();
    }

    // Opens the entry window for a new document of `kind`, or for the stored document `number`.
    frmAdjustIn* open(const QString& kind, const QString& number = QString())
    {
        // The window works on this object through a plain pointer, so the fixture keeps it alive.
        // An empty number means a new document, and ShowMe is told so by its second argument.
        m_data = std::make_unique<clsAdjust>();
        m_data->Tipe = kind;
        if (!number.isEmpty()) {
            EXPECT_TRUE(m_data->FindData(number));
        }
        m_window = std::make_unique<frmAdjustIn>();
        QObject::connect(m_window.get(), &frmAdjustIn::MeClose, m_window.get(), [this](bool saved) { closes << saved; });
        m_window->ShowMe(m_data.get(), number.isEmpty());
        WindowDriver::settle();
        return m_window.get();
    }
    // The driver is bound to the window that is current at the call. A test that opens another
    // window has to fetch a new one.
    WindowDriver driver() { return WindowDriver(m_window.get()); }
    ui::LineGrid* grid() { return m_window->VsGrid; }
    QString cell(int row, int col) { return grid()->textMatrix(row, col); }
    void gridKey(Qt::Key key, int row, int col)
    {
        // Focus and current cell are set first, because the window reacts to the key according to
        // the cell that is selected when it arrives.
        grid()->setFocus();
        grid()->select(row, col);
        QTest::keyClick(grid(), key);
        WindowDriver::settle();
    }
    double total() { return driver().get<ui::NumericBox>("tdbTotal")->value(); }
    void setDate(const QDate& d) { driver().get<QDateEdit>("dtpDate")->setDate(d); }
    void loginWithRights(const QList<QPair<QString, QString>>& grants)
    {
        // Earlier grants are removed, so a call replaces the rights of the one before. The six
        // digits stand for tambah, koreksi, hapus, lihat, cetak and post in that order: "101111"
        // takes koreksi away, "111110" takes post away.
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        for (const auto& [module, f] : grants)
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)",
                 {module, f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(),
                  f.mid(4, 1).toInt(), f.mid(5, 1).toInt()});
        sUserGroup = QStringLiteral("LIMITED");
    }
    // Picks the row `number` in the production picker that the button opens.
    void pickProduction(const QString& number)
    {
        // The handler has to be registered before the click, since the picker is modal and the
        // click does not return until it is closed. If the number is not listed, the current row
        // stays as it was and Return picks that one.
        onNextModal([number](QWidget* dlg) {
            WindowDriver d(dlg);
            d.settle();
            auto* list = static_cast<frmOrderProduksi*>(dlg)->tdbGrid;
            for (int r = 0; r < list->model()->rowCount(); ++r)
                if (list->model()->index(r, 0).data().toString() == number)
                    list->setCurrentIndex(list->model()->index(r, 0));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        });
        driver().click("cmdVendor");
    }

    // Collects the argument of each MeClose of the windows opened in a test. An empty list means
    // that no window has reported its closing yet.
    QList<bool> closes;
    // Declared before the window and therefore destroyed after it, so the window does not outlive
    // the document it points to.
    std::unique_ptr<clsAdjust> m_data;
    std::unique_ptr<frmAdjustIn> m_window;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(AdjustEntryWindow);

TEST_P(AdjustEntryWindow, AnAdjustmentTypedByKeysIsSavedAndTheWindowStartsTheNextOne)
{
    auto* w = open("A");
    WindowDriver e = driver();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Adjustment"));
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("AD-260310001"));
    EXPECT_EQ(e.text("txtEntri5"), QStringLiteral("5100"));
    EXPECT_EQ(e.text("Label2"), QStringLiteral("Selisih Stock"));
    EXPECT_EQ(e.text("lbltxtEntri5"), QStringLiteral("Acc Adjustment"));
    EXPECT_FALSE(e.visible("Frame1"));
    // Lines count from row 1, so two rows mean one empty line.
    EXPECT_EQ(grid()->rows(), 2);

    // The note of the document is filled before the first product, because a new line takes it
    // over as its own note, which is checked below.
    e.get<QPlainTextEdit>("txtEntri1")->setPlainText(QStringLiteral("opname"));
    // A code typed in lower case is found and replaced by the stored spelling. An adjustment also
    // takes the price of the product, 100, so a quantity of 3 gives an amount of 300.
    e.typeInCell(grid(), 1, cProduk, "a");
    EXPECT_EQ(cell(1, cProduk), "A");
    EXPECT_EQ(cell(1, cNama), "Produk A");
    EXPECT_EQ(cell(1, cUnit), "PCS");
    EXPECT_EQ(cell(1, cHarga), "100");
    EXPECT_EQ(cell(1, cKet), "opname");
    e.typeInCell(grid(), 1, cQty, "3");
    EXPECT_EQ(cell(1, cJumlah), "300");
    EXPECT_EQ(total(), 300);
    e.typeInCell(grid(), 1, cGudang, "G1");
    // Enter in the note of the last line opens the next one.
    e.typeInCell(grid(), 1, cKet, "lebih");
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_EQ(grid()->col(), cProduk);
    e.typeInCell(grid(), 2, cProduk, "B");
    e.typeInCell(grid(), 2, cQty, "-2");
    // An outgoing line waits for its layer: no price, amount, warehouse or batch yet.
    EXPECT_EQ(cell(2, cQty), "-2");
    EXPECT_EQ(cell(2, cHarga), "0");
    EXPECT_EQ(cell(2, cGudang), "");
    EXPECT_EQ(total(), 300);
    // Cells of an outgoing line that only the layer fills do not open.
    grid()->select(2, cGudang);
    QTest::keyClick(grid(), Qt::Key_F2);
    EXPECT_FALSE(grid()->isEditing());
    grid()->setTextMatrix(2, cGudang, "G2");  // as a picked layer would

    // Answers are queued before the click, because the question is asked and answered while the
    // click is still being handled.
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    // A stored line reads product, quantity, price, amount, warehouse, batch document and batch
    // number.
    EXPECT_EQ(storedLines("AD-260310001"), (QStringList{"A:3:100:300:G1::", "B:-2:0:0:G2::"}));
    EXPECT_EQ(scalar("select Keterangan from Inv_Adjust where NoFaktur='AD-260310001'").toString(), "opname");
    // Saving a new document does not close the window: it is emptied and takes the next number.
    // MeClose comes with the Cancel that follows, and carries true because a document was saved
    // before.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("AD-260310002"));
    EXPECT_EQ(e.get<QPlainTextEdit>("txtEntri1")->toPlainText(), QString());
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, cProduk), "");
    EXPECT_TRUE(closes.isEmpty());
    e.click("cmdCancel");
    EXPECT_EQ(closes, QList<bool>{true});
}

TEST_P(AdjustEntryWindow, EachRefusalOfTheValidationNamesItsCauseAndWritesNothing)
{
    // Order and result are both dated 5 March, so the cases that set 4 March lie one day too
    // early. The lock reaches to 28 February.
    addOrder("OP1", QDate(2026, 3, 5), {{"A", 10}});
    addResult("N1", QDate(2026, 3, 5), "BT1", {{"A", 2, 10, "S1"}});
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 2, 28)});
    // Writes the cells directly instead of typing them, so that the validation also meets values
    // which the editing would have changed or refused. The grid grows when the row is missing, and
    // the warehouse is G1 unless the case says otherwise.
    auto lineOf = [this](int row, const char* p, const char* qty, const char* wh = "G1", const char* exp = "") {
        grid()->setRows(std::max(grid()->rows(), row + 1));
        grid()->setTextMatrix(row, cProduk, p);
        grid()->setTextMatrix(row, cQty, qty);
        grid()->setTextMatrix(row, cGudang, wh);
        grid()->setTextMatrix(row, cExpDate, exp);
    };
    struct Case {
        const char* name;
        const char* kind;
        std::function<void()> fill;
        QString message;  // empty: the validation passes and the question comes
        // When false, the fourth flag of INV_CLOSE is taken away, which decides whether a date
        // inside the lock may still be saved.
        bool closeRight = true;
    };
    // Dates are tried on both sides of each limit: 31 January is refused and 1 February passes. An
    // expiry on the current day, 10 March 2026, passes and the day before is refused, but for
    // incoming lines alone: expired stock may still go out. In the last case row 1 has no product,
    // so its missing warehouse does not matter.
    const Case cases[] = {
        {"on the close date", "A", [&] { setDate(QDate(2026, 1, 31)); lineOf(1, "A", "1"); },
         "Tanggal Periode Ini Telah mengalami tutup periode ...!!!"},
        {"on the lock date without the right", "A", [&] { setDate(QDate(2026, 2, 28)); lineOf(1, "A", "1"); },
         "Tanggal Periode Ini Telah di lock oleh supervisor ...!!!", false},
        {"on the lock date with the right", "A", [&] { setDate(QDate(2026, 2, 28)); lineOf(1, "A", "1"); }, ""},
        {"the day after the close", "A", [&] { setDate(QDate(2026, 2, 1)); lineOf(1, "A", "1"); }, ""},
        {"production use without order", "R", [&] { lineOf(1, "A", "-1"); }, "No Order tidak boleh kosong...!!!"},
        {"production use before its order", "R",
         [&] { driver().get<QLineEdit>("txtEntri2")->setText("OP1"); setDate(QDate(2026, 3, 4)); lineOf(1, "A", "-1"); },
         "Tanggal tidak boleh lebih kecil dari Order Produksi ...!!!"},
        {"production output before its result", "G",
         [&] { driver().get<QLineEdit>("txtEntri2")->setText("N1"); setDate(QDate(2026, 3, 4)); lineOf(1, "A", "1"); },
         "Tanggal tidak boleh lebih kecil dari Hasil Produksi ...!!!"},
        {"an unknown order has no date to check", "R",
         [&] { driver().get<QLineEdit>("txtEntri2")->setText("NOPE"); setDate(QDate(2026, 3, 4)); lineOf(1, "A", "-1"); }, ""},
        {"a line without warehouse", "A", [&] { lineOf(1, "A", "1"); lineOf(2, "B", "1", ""); },
         "Gudang tidak boleh kosong...!!!"},
        {"a line of 0", "A", [&] { lineOf(1, "A", "0"); }, "Qty tidak boleh sama dengan NOL ...!!!"},
        {"an expiry that is no date", "A", [&] { lineOf(1, "A", "1", "G1", "31-02-2027"); },
         "Tanggal Expire yang dimasukkan Salah...!!!"},
        {"an incoming line expired", "A", [&] { lineOf(1, "A", "1", "G1", "09-03-2026"); },
         "Tanggal Expire yang dimasukkan harus lebih besar dari tgl hari ini...!!!"},
        {"an incoming line expiring today", "A", [&] { lineOf(1, "A", "1", "G1", "10-03-2026"); }, ""},
        {"an outgoing line expired", "A", [&] { lineOf(1, "A", "-1", "G1", "2020-01-01"); }, ""},
        {"no line", "A", [&] {}, "Detail Transaksi tidak ada...!!!"},
        {"only gaps and a line below them", "A", [&] { lineOf(1, "", "5", ""); lineOf(2, "B", "1"); }, ""},
    };
    for (const Case& c : cases) {
        // The rights are granted before the window opens, for the module of the kind under test,
        // so that a refusal comes from the case and not from a missing right.
        loginWithRights({{clsAdjust::moduleOf(c.kind), "111111"}, {"INV_STOCK", "111111"},
                         {"INV_CLOSE", c.closeRight ? "111111" : "111011"}});
        open(c.kind);
        c.fill();
        prompter.answer(false);  // the question, when it comes, is answered No
        driver().click("cmdSave");
        const QStringList said = prompter.takeTexts();
        if (c.message.isEmpty()) {
            EXPECT_EQ(said, QStringList{"Simpan perubahan data ini... ?"}) << c.name;
        } else {
            EXPECT_EQ(said, QStringList{c.message}) << c.name;
            // A refused save never reaches the question, so the queued No is still waiting and
            // would otherwise answer a prompt of the next case.
            prompter.clear();
        }
        // Holds for the passing cases too, as their question was answered No.
        EXPECT_TRUE(allDocumentRows().isEmpty()) << c.name;
        m_window->close();
        WindowDriver::settle();
    }
}

TEST_P(AdjustEntryWindow, AnOrderWhoseDateCannotBeReadStopsTheSave)
{
    addOrder("OP1", QDate(2026, 3, 5), {{"A", 10}});
    open("R");
    driver().get<QLineEdit>("txtEntri2")->setText("OP1");
    // The day before the order date. The line below is otherwise valid, so the order date is the
    // one thing that can stop this save.
    setDate(QDate(2026, 3, 4));
    grid()->setRows(std::max(grid()->rows(), 2));
    grid()->setTextMatrix(1, cProduk, "A");
    grid()->setTextMatrix(1, cQty, "-1");
    grid()->setTextMatrix(1, cGudang, "G1");
    // The order cannot be read: its date is not known, so the check is not passed as for an unknown order.
    const quint64 failuresBefore = db::Connection::failureCount();
    exec("drop table Inv_OrderProduk");
    // Answers the question with No in case it comes after all, so that the test would fail on the
    // texts and not by a written document.
    prompter.answer(false);
    driver().click("cmdSave");
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_OrderProduk"), prompter.takeTexts());
    prompter.clear();
    EXPECT_TRUE(allDocumentRows().isEmpty());
}

TEST_P(AdjustEntryWindow, ProductionUseIsDrawnFromTheOrderAndSplitOverCostLayers)
{
    // The order asks for 10 of A, and another document has used 5, which leaves 5 open; the 4 of B
    // are untouched. Layer AD-1 is a day older than AD-2 and holds 2 at 1.5, less than the line
    // will ask for.
    addOrder("OP1", QDate(2026, 3, 1), {{"A", 10}, {"B", 4}});
    addDocument("R", "PP-OTHER", "OP1", {{"A", -5}});
    addLayer("AD-1", "A", "G1", "LOT1", 2, 1.5, QDate(2026, 3, 1), QDate(2027, 6, 30));
    addLayer("AD-2", "A", "G2", "LOT2", 9, 2, QDate(2026, 3, 2));
    auto* w = open("R");
    WindowDriver e = driver();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Pemakaian Produksi"));
    EXPECT_EQ(e.text("txtEntri5"), QStringLiteral("5200"));
    EXPECT_EQ(e.text("lbltxtEntri5"), QStringLiteral("Acc Pemakaian Produksi"));
    EXPECT_EQ(e.get<QGroupBox>("Frame1")->title(), QStringLiteral("Order Produksi"));
    pickProduction("OP1");
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("OP1"));
    EXPECT_EQ(e.text("txtEntri3"), QStringLiteral("PABRIK"));
    EXPECT_EQ(e.text("txtEntri4"), QStringLiteral("G1"));
    EXPECT_EQ(e.get<QPlainTextEdit>("txtEntri1")->toPlainText(), QStringLiteral("Order OP1"));
    // Two order lines and no spare row, unlike the other kinds.
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(cell(1, cProduk), "A");
    EXPECT_EQ(cell(1, cQty), "-5");
    EXPECT_EQ(cell(2, cProduk), "B");
    EXPECT_EQ(cell(2, cQty), "-4");
    EXPECT_EQ(cell(2, cKet), "Order OP1");

    // The order has 5 of A open: 7 gives -5, 3 gives -3.
    e.typeInCell(grid(), 1, cQty, "7");
    EXPECT_EQ(cell(1, cQty), "-5");
    e.typeInCell(grid(), 1, cQty, "3");
    EXPECT_EQ(cell(1, cQty), "-3");

    // F3 picks the oldest layer, which holds 2: the line takes 2 at its cost, the last 1 moves to a new line.
    gridKey(Qt::Key_F3, 1, cQty);
    // The layer window is not modal, so it is fetched from the host after the key and driven
    // directly instead of through a handler.
    auto* fifo = ui::WindowHost::instance<frmStockFIFO>();
    ASSERT_TRUE(fifo->isVisible());
    auto* layers = fifo->findChild<QTableView*>("tdbGrid");
    ASSERT_EQ(layers->model()->rowCount(), 2);
    layers->setFocus();
    layers->setCurrentIndex(layers->model()->index(0, 0));
    QTest::keyClick(layers, Qt::Key_Return);
    WindowDriver::settle();
    // The 3 asked for are split into 2 from the layer, at 2 * 1.5 = 3, and 1 that goes to a new
    // last line below B.
    EXPECT_EQ(cell(1, cQty), "-2");
    EXPECT_EQ(cell(1, cHarga), "1.5");
    EXPECT_EQ(cell(1, cJumlah), "-3");
    EXPECT_EQ(cell(1, cGudang), "G1");
    EXPECT_EQ(cell(1, cBatchNo), "LOT1");
    EXPECT_EQ(cell(1, cBatchFaktur), "AD-1");
    EXPECT_EQ(cellDate(cell(1, cExpDate)), QDate(2027, 6, 30));
    ASSERT_EQ(grid()->rows(), 4);
    EXPECT_EQ(cell(3, cProduk), "A");
    EXPECT_EQ(cell(3, cQty), "-1");
    EXPECT_EQ(cell(3, cBatchFaktur), "");
    // Only the line with a layer has an amount so far; B and the rest of A still stand at 0.
    EXPECT_EQ(total(), -3);

    // F3 on an incoming or empty line opens nothing.
    fifo->closeWindow();
    WindowDriver::settle();
    // A quantity of 0 makes the line no longer outgoing. It is set back to -1 afterwards, because
    // a line of 0 would stop the save.
    grid()->setTextMatrix(3, cQty, "0");
    gridKey(Qt::Key_F3, 3, cQty);
    EXPECT_FALSE(ui::WindowHost::instance<frmStockFIFO>()->isVisible());
    grid()->setTextMatrix(3, cQty, "-1");

    // These two lines got no layer, so their warehouse is set by hand to pass the validation. They
    // are stored with price 0 and without batch.
    for (int r : {2, 3})
        grid()->setTextMatrix(r, cGudang, "G2");
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(storedLines("PP-260310001"), (QStringList{"A:-2:1.5:-3:G1:AD-1:LOT1", "B:-4:0:0:G2::", "A:-1:0:0:G2::"}));
    EXPECT_EQ(scalar("select NoOrder from Inv_Adjust where NoFaktur='PP-260310001'").toString(), "OP1");
    // A saved document's own lines count as used when the same order is picked again.
    open("R");
    pickProduction("OP1");
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, cProduk), "A");
    EXPECT_EQ(cell(1, cQty), "-2");
}

TEST_P(AdjustEntryWindow, ProductionOutputTakesTheResultOverSplitsUnitsAndLocksTheResult)
{
    // C has a quantity of 0 and must not become a line, so three entries of the result give two
    // lines.
    addResult("N1", QDate(2026, 3, 1), "BT1", {{"A", 3, 10.125, "SN-A"}, {"B", 1, 5, "SN-B"}, {"C", 0, 0, ""}});
    auto* w = open("G");
    WindowDriver e = driver();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Hasil Produksi"));
    EXPECT_EQ(e.get<QGroupBox>("Frame1")->title(), QStringLiteral("Hasil Produksi"));
    EXPECT_EQ(e.text("txtEntri5"), QStringLiteral("1190"));
    pickProduction("N1");
    EXPECT_EQ(e.text("txtEntri3"), QStringLiteral("BT1"));
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(cell(1, cQty), "3");
    EXPECT_EQ(cell(1, cHarga), "3.38");    // 10.125 / 3 = 3.375, the half to the even 8
    EXPECT_EQ(cell(1, cJumlah), "10.12");  // the half to the even 2
    EXPECT_EQ(cell(1, cBatchFaktur), "BT1");
    EXPECT_EQ(cell(1, cBatchNo), "SN-A");

    // Products and quantities of production output are not typed; Delete removes nothing.
    grid()->select(1, cQty);
    QTest::keyClick(grid(), Qt::Key_F2);
    EXPECT_FALSE(grid()->isEditing());
    gridKey(Qt::Key_Delete, 1, cProduk);
    EXPECT_EQ(grid()->rows(), 3);

    // F5 on the line of 1 asks nothing; on the line of 3 it splits a unit off after the question.
    gridKey(Qt::Key_F5, 2, cProduk);
    EXPECT_TRUE(prompter.empty());
    prompter.answer(true);
    gridKey(Qt::Key_F5, 1, cProduk);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda ingin split item code ini...?"});
    ASSERT_EQ(grid()->rows(), 4);
    EXPECT_EQ(cell(1, cQty), "2");
    EXPECT_EQ(cell(2, cProduk), "A");
    EXPECT_EQ(cell(2, cQty), "1");
    EXPECT_EQ(cell(2, cBatchNo), "");
    EXPECT_EQ(cell(3, cProduk), "B");
    // The split recomputes the amounts from the rounded price: 2 * 3.38 = 6.76 and 3.38, with 5
    // for B, make 15.14. The lines as taken over stood at 10.12 + 5 = 15.12.
    EXPECT_EQ(total(), 3.38 * 2 + 3.38 + 5);
    // No answers No: nothing changes.
    prompter.answer(false);
    gridKey(Qt::Key_F5, 1, cProduk);
    prompter.takeTexts();
    EXPECT_EQ(cell(1, cQty), "2");

    // The unit split off came without a serial, so it gets one here. The warehouse is not part of
    // the result and has to be entered on each line.
    e.typeInCell(grid(), 2, cBatchNo, "SN-A2");
    for (int r : {1, 2, 3})
        e.typeInCell(grid(), r, cGudang, "G2");
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(storedLines("HP-260310001"), (QStringList{"A:2:3.38:6.76:G2:BT1:SN-A", "A:1:3.38:3.38:G2:BT1:SN-A2",
                                                        "B:1:5:5:G2:BT1:SN-B"}));
    // Saving the output also locks the result it was taken from.
    EXPECT_EQ(lockOf("N1"), 1);
}

TEST_P(AdjustEntryWindow, AnExistingDocumentLoadsAndASaveClosesTheWindow)
{
    // The third argument is the price here, so the lines are worth 2 * 3 = 6 and -1 * 4 = -4,
    // which gives the total of 2 below.
    Line in = line("A", 2, 3);
    in[cExpDate] = QStringLiteral("2027-01-31");
    Draft d = draft("A", {in, line("B", -1, 4)});
    d.notes = QStringLiteral("lama");
    const QString no = saveNew(d);
    auto* w = open("A", no);
    WindowDriver e = driver();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Adjustment"));
    EXPECT_EQ(e.text("txtEntri0"), no);
    EXPECT_EQ(e.get<QPlainTextEdit>("txtEntri1")->toPlainText(), QStringLiteral("lama"));
    EXPECT_TRUE(e.enabled("cmdSave"));
    ASSERT_EQ(grid()->rows(), 4);  // two lines and an empty one
    EXPECT_EQ(cell(1, cNama), "Produk A");
    EXPECT_EQ(cellDate(cell(1, cExpDate)), QDate(2027, 1, 31));
    EXPECT_EQ(total(), 2);

    // Delete asks, removes the line and recomputes.
    prompter.answer(true);
    gridKey(Qt::Key_Delete, 2, cProduk);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
    // One line and the spare one are left, and the total rises to 6 because the -4 of B is gone.
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(total(), 6);
    // Delete on the empty row asks nothing.
    gridKey(Qt::Key_Delete, 2, cProduk);
    EXPECT_TRUE(prompter.empty());

    // Saving a stored document closes the window and reports true, whereas after a new one the
    // window stays open for the next entry.
    prompter.answer(true);
    e.click("cmdSave");
    prompter.takeTexts();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(closes, QList<bool>{true});
    EXPECT_EQ(storedLines(no), QStringList{"A:2:3:6:G1::"});
}

// A stored adjustment names its production order and its account by their names: a name that cannot be read as
// the document loads is told once in the system's words, never shown as a blank as if the document named none.
TEST_P(AdjustEntryWindow, AnOrderOrAccountThatCannotBeReadAsTheDocumentLoadsIsTold)
{
    addOrder("OP1", QDate(2026, 3, 1), {{"A", 10}});
    const QString no = saveNew(draft("R", {line("A", -1)}, "OP1"));
    // Each case is met by failing the statements of the loading one after the other until the one
    // that reads this name is hit.
    const struct {
        const char* read;  // the statement that fails names it
        const char* box;   // where its name stands once read
        const char* shown;
    } cases[] = {{"Inv_OrderProduk", "txtEntri3", "PABRIK"}, {"v_GLACC", "Label2", "Selisih Stock"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        // Without this flag a loading that never reads the name would pass the test, because the
        // loop would end at the run without failure.
        bool met = false;
        for (int n = 1; n < 40; ++n) {
            SCOPED_TRACE(n);
            if (m_window)
                m_window->close();
            // The steps of open() are repeated here because the failure must be armed between
            // FindData and ShowMe: the document itself has to be read, and the statements are
            // counted from the loading of the window.
            m_data = std::make_unique<clsAdjust>();
            m_data->Tipe = QStringLiteral("R");
            ASSERT_TRUE(m_data->FindData(no));
            m_window = std::make_unique<frmAdjustIn>();
            prompter.clear();
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n);
            m_window->ShowMe(m_data.get(), false);
            WindowDriver::settle();
            // Disarmed at once, so that a count not yet used up cannot hit a later statement of
            // the test.
            cnn().failStatement(0);
            const QStringList told = prompter.takeTexts();
            // No new failure means that n lies beyond the last statement of the loading. The sweep
            // is complete, and this undisturbed run shows what the box holds normally.
            if (db::Connection::failureCount() == before) {
                // The loading ran fewer statements: everything read, the name stands.
                EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(driver().text(c.box), QString::fromLatin1(c.shown));
                break;
            }
            // Some other statement failed. How that is told is not the matter of this test, so the
            // next one is tried.
            if (!db::Connection::recentFailures().last().statement.contains(QLatin1String(c.read)))
                continue;
            met = true;
            testsupport::expectFailedReadTold(before, QString::fromLatin1(c.read), told);
            // The box stays blank, but the message has told why, so the blank cannot be taken for
            // a document without that name.
            EXPECT_EQ(driver().text(c.box), QString());
        }
        EXPECT_TRUE(met) << "the loading did not read " << c.read;
    }
}

TEST_P(AdjustEntryWindow, DeletingTheOnlyLineLeavesOneEmptyLine)
{
    const QString no = saveNew(draft("A", {line("A", 2, 3)}));
    open("A", no);
    prompter.answer(true);
    // The loaded document has its line and a spare row. Deleting the line leaves the spare one, so
    // there is still a row to type in.
    gridKey(Qt::Key_Delete, 1, cProduk);
    prompter.takeTexts();
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, cProduk), "");
    EXPECT_EQ(total(), 0);
}

TEST_P(AdjustEntryWindow, PostedApprovedOrNotEditableDocumentsOpenWithSaveDisabled)
{
    // change is a statement with the document number as its parameter, or empty when the stored
    // document stays as it is. The last case leaves the document alone and takes away koreksi, the
    // second flag.
    struct Case {
        const char* name;
        const char* change;
        QString editFlags;
        bool saveable;
    } cases[] = {
        {"entered", "", "111111", true},
        {"approved", "update Inv_Adjust set Approve_By='BOSS' where NoFaktur=?", "111111", false},
        {"posted", "update Inv_Adjust set Posted=1 where NoFaktur=?", "111111", false},
        {"no edit right", "", "101111", false},
    };
    for (const Case& c : cases) {
        const QString no = saveNew(draft("A", {line("A", 1)}));
        if (*c.change)
            exec(QString::fromLatin1(c.change), {no});
        // Set before the window opens, as the state of the save button is read right after the
        // loading.
        loginWithRights({{"INV_ADJUST", c.editFlags}});
        open("A", no);
        EXPECT_EQ(driver().enabled("cmdSave"), c.saveable) << c.name;
        m_window->reject();
        WindowDriver::settle();
    }
}

TEST_P(AdjustEntryWindow, ADocumentApprovedWhileItIsOpenIsNotOverwritten)
{
    const QString no = saveNew(draft("A", {line("A", 1)}));
    open("A", no);
    // The approval goes straight to the database after the window has loaded, so the window still
    // shows the old state and lets the operator save. The check has to happen during the save
    // itself.
    exec("update Inv_Adjust set Approve_By='BOSS' where NoFaktur=?", {no});
    grid()->setTextMatrix(1, cQty, "5");
    prompter.answer(true);
    driver().click("cmdSave");
    const QStringList said = prompter.takeTexts();
    // The first text is the usual question and the second the refusal. The stored quantity stays
    // 1, and the window remains open with what was typed.
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1], "Dokumen ini telah di-approve atau di-posting, perubahan tidak disimpan...!!!");
    EXPECT_EQ(storedLines(no), QStringList{"A:1:0:0:G1::"});
    EXPECT_TRUE(m_window->isVisible());
}

TEST_P(AdjustEntryWindow, OutsideProductionLocationsTheAccountRowIsHiddenButTheDefaultIsStored)
{
    // Set before open(), so that the window is already built for a location without production.
    bIsProduction = false;
    open("A");
    WindowDriver e = driver();
    for (const char* name : {"txtEntri5", "Label2", "cmdAcc0", "lbltxtEntri5"})
        EXPECT_FALSE(e.visible(name)) << name;
    grid()->setTextMatrix(1, cProduk, "A");
    grid()->setTextMatrix(1, cQty, "1");
    grid()->setTextMatrix(1, cGudang, "G1");
    prompter.answer(true);
    e.click("cmdSave");
    prompter.takeTexts();
    // The account was neither visible nor chosen, yet it is stored as 5100, the same default that
    // the visible row shows elsewhere.
    EXPECT_EQ(scalar("select Acc_Adjust from Inv_Adjust where NoFaktur='AD-260310001'").toString(), "5100");
}

TEST_P(AdjustEntryWindow, ASecondOpeningWhileTheWindowIsOpenChangesNothing)
{
    // The stored document takes number 001, so the new one in the window has 002. That number must
    // still stand after the second opening.
    const QString no = saveNew(draft("A", {line("A", 1)}));
    auto* w = open("A");
    w->findChild<QPlainTextEdit*>("txtEntri1")->setPlainText("sedang diketik");
    clsAdjust other;
    other.Tipe = QStringLiteral("A");
    ASSERT_TRUE(other.FindData(no));
    // ShowMe is called on the window that is already open, since open() would replace it by
    // another one. Title, kind, note and number must stay, and MeClose must not be sent.
    w->ShowMe(&other, false);
    WindowDriver::settle();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Adjustment"));
    EXPECT_EQ(w->kind(), QStringLiteral("A"));
    EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtEntri1")->toPlainText(), QStringLiteral("sedang diketik"));
    EXPECT_EQ(driver().text("txtEntri0"), QStringLiteral("AD-260310002"));
    EXPECT_TRUE(closes.isEmpty());
}

TEST_P(AdjustEntryWindow, CostsShowOnlyWithTheCostRight)
{
    for (bool right : {true, false}) {
        // The cost right is the sixth flag of INV_STOCK, not one of the module of the document.
        // Without it the total and the price and amount columns are hidden, while the label of the
        // total stays.
        loginWithRights({{"INV_ADJUST", "111111"}, {"INV_STOCK", right ? "111111" : "111110"}});
        open("A");
        EXPECT_EQ(driver().visible("tdbTotal"), right);
        EXPECT_TRUE(driver().visible("lbltdbTotal"));
        EXPECT_EQ(grid()->colKind(cHarga) == ui::LineGrid::Kind::Hidden, !right);
        EXPECT_EQ(grid()->colKind(cJumlah) == ui::LineGrid::Kind::Hidden, !right);
        m_window->reject();
        WindowDriver::settle();
    }
}

TEST_P(AdjustEntryWindow, ProductsTypedOrPickedFillTheLineByKind)
{
    // The menu's product list is open: each entry window's lines are served by a picker of its own.
    frmStock* menuList = ui::WindowHost::instance<frmStock>();
    menuList->ShowMe();
    WindowDriver::settle();
    open("A");
    WindowDriver e = driver();
    // Fetches the picker afresh on each use and checks that it is not the list opened from the
    // menu, and that this list has stayed open.
    auto picker = [this, menuList] {
        frmStock* p = m_window->stockPicker();
        EXPECT_TRUE(p && p != menuList);
        EXPECT_TRUE(menuList->isOpen());
        return p;
    };
    // The product list is not modal, so it is searched and confirmed step by step after it has
    // opened. The wanted row is made current before Return, because the search may list more than
    // one product.
    auto pickInList = [&picker](const QString& code) {
        frmStock* products = picker();
        // The list opens on the code typed; the search box lists the wanted one.
        products->txtCari->setFocus();
        products->txtCari->setText(code);
        QTest::keyClick(products->txtCari, Qt::Key_Return);
        WindowDriver::settle();
        for (int r = 0; r < products->tdbGrid->model()->rowCount(); ++r)
            if (products->tdbGrid->model()->index(r, 0).data().toString() == code)
                products->tdbGrid->setCurrentIndex(products->tdbGrid->model()->index(r, 0));
        products->tdbGrid->setFocus();
        QTest::keyClick(products->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
    };

    // An unknown code opens the product list; closing it without a pick empties the code of an adjustment.
    e.typeInCell(grid(), 1, cProduk, "zz");
    EXPECT_EQ(cell(1, cNama), "");
    ASSERT_TRUE(picker()->isOpen());
    picker()->closeWindow();
    WindowDriver::settle();
    EXPECT_EQ(cell(1, cProduk), "");
    EXPECT_EQ(cell(1, cHarga), "0");

    // A pick fills product, name and unit, with no price.
    e.typeInCell(grid(), 1, cProduk, "zz");
    ASSERT_TRUE(picker()->isOpen());
    pickInList("B");
    EXPECT_EQ(cell(1, cProduk), "B");
    EXPECT_EQ(cell(1, cNama), "Produk B");
    EXPECT_EQ(cell(1, cUnit), "PCS");
    // A picked product comes without price, unlike a typed one, which brings its price along in an
    // adjustment.
    EXPECT_EQ(cell(1, cHarga), "0");

    // The picker button of a known line, closed without a pick, keeps the product and empties the batch.
    grid()->setTextMatrix(1, cBatchNo, "LOT");
    grid()->setTextMatrix(1, cBatchFaktur, "AD-1");
    e.clickCellButton(grid(), 1, cPick);
    ASSERT_TRUE(picker()->isOpen());
    picker()->closeWindow();
    WindowDriver::settle();
    EXPECT_EQ(cell(1, cProduk), "B");
    EXPECT_EQ(cell(1, cBatchNo), "");
    EXPECT_EQ(cell(1, cBatchFaktur), "");
    m_window->close();
    WindowDriver::settle();

    // In production use a typed product takes no price, and a pick changes nothing.
    open("R");
    // The old driver belongs to the window closed above, so a new one is taken for the
    // production-use window.
    e = driver();
    e.typeInCell(grid(), 1, cProduk, "a");
    EXPECT_EQ(cell(1, cNama), "Produk A");
    EXPECT_EQ(cell(1, cHarga), "0");
    e.clickCellButton(grid(), 1, cPick);
    ASSERT_TRUE(picker()->isOpen());
    // C is picked, but the line keeps A: in production use the list is for looking up only.
    pickInList("C");
    EXPECT_EQ(cell(1, cProduk), "A");
    EXPECT_TRUE(menuList->isOpen());
    ui::WindowHost::clear();
}

TEST_P(AdjustEntryWindow, UnitAndWarehouseListsAndTheMovesOfEnter)
{
    exec("update Inv_Stock set Unit='XX' where StockId='C'");
    open("A");
    WindowDriver e = driver();
    e.typeInCell(grid(), 1, cProduk, "A");
    // Enter in the product's editor steps over the button to the name.
    EXPECT_EQ(grid()->col(), cNama);
    // With no cell edited Enter steps over the name.
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->col(), cUnit);

    // The unit list of a line holds its own unit only; an unknown unit leaves the cell to free text.
    bool cancel = false;
    // The signal is sent by hand: it makes the window fill the list of the column without an
    // editor opening in the cell.
    emit grid()->beforeEdit(1, cUnit, &cancel);
    EXPECT_EQ(grid()->comboEntries(cUnit), QStringList{"PCS"});
    grid()->setTextMatrix(1, cUnit, "XX");
    emit grid()->beforeEdit(1, cUnit, &cancel);
    EXPECT_EQ(grid()->comboEntries(cUnit), QStringList{});
    EXPECT_FALSE(cancel);
    // The warehouses of the location, by id.
    const QStringList warehouses = grid()->comboEntries(cGudang);
    ASSERT_EQ(warehouses.size(), 2);
    EXPECT_TRUE(warehouses[0].startsWith("G1"));
    EXPECT_TRUE(warehouses[1].startsWith("G2"));

    // A row prepared as a new line and left without product is blanked again; its warehouse stays.
    e.get<QPlainTextEdit>("txtEntri1")->setPlainText("catatan");
    grid()->addRow();
    // Asking to edit the product of a fresh row prepares it as a line, with number 2 and quantity
    // 0.
    emit grid()->beforeEdit(2, cProduk, &cancel);
    EXPECT_EQ(cell(2, cNo), "2");
    EXPECT_EQ(cell(2, cQty), "0");
    grid()->setTextMatrix(2, cGudang, "G1");
    // The current cell is put into the prepared row and then moved out of it, since leaving the
    // row is what blanks it. Number and quantity go, warehouse and note stay.
    grid()->select(2, cGudang);
    grid()->select(1, cGudang);
    EXPECT_EQ(cell(2, cNo), "");
    EXPECT_EQ(cell(2, cQty), "");
    EXPECT_EQ(cell(2, cGudang), "G1");
    EXPECT_EQ(cell(2, cKet), "catatan");

    m_window->close();
    WindowDriver::settle();
    // Enter in the note of the last production-use line adds nothing.
    open("R");
    e = driver();
    e.typeInCell(grid(), 1, cProduk, "A");
    e.typeInCell(grid(), 1, cKet, "x");
    EXPECT_EQ(grid()->rows(), 2);
}

TEST_P(AdjustEntryWindow, ThePickedAccountIsShownAndSaved)
{
    open("A");
    WindowDriver e = driver();
    // The account list is modal, so its handler is registered before the click on the button. It
    // searches the first column for the account and confirms it with Return.
    onNextModal([](QWidget* list) {
        auto* grid = list->findChild<QTableView*>("tdbGrid");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == "5200")
                grid->setCurrentIndex(grid->model()->index(r, 0));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    });
    e.click("cmdAcc0");
    EXPECT_EQ(e.text("txtEntri5"), "5200");
    EXPECT_EQ(e.text("Label2"), "Biaya Produksi");
    grid()->setTextMatrix(1, cProduk, "A");
    grid()->setTextMatrix(1, cQty, "1");
    grid()->setTextMatrix(1, cGudang, "G1");
    prompter.answer(true);
    e.click("cmdSave");
    prompter.takeTexts();
    // The picked account is stored in place of the default 5100.
    EXPECT_EQ(scalar("select Acc_Adjust from Inv_Adjust where NoFaktur='AD-260310001'").toString(), "5200");
}

TEST_P(AdjustEntryWindow, AnOpenQuantityThatCannotBeReadShowsTheErrorAndTakesNothing)
{
    addOrder("OP1", QDate(2026, 3, 1), {{"A", 10}});
    open("R");
    pickProduction("OP1");
    // Warehouse and batch are filled first, so that the clearing checked at the end can be seen.
    grid()->setTextMatrix(1, cGudang, "G1");
    grid()->setTextMatrix(1, cBatchFaktur, "AD-1");
    // The very next statement fails, which is the one run for the typed quantity. The failure is
    // switched off again before anything else is read.
    cnn().failStatement(1);
    driver().typeInCell(grid(), 1, cQty, "3");
    cnn().failStatement(0);
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    // With the open quantity unknown the line takes 0 and not the typed 3. As for any quantity of
    // 0, its warehouse and batch are emptied too.
    EXPECT_EQ(cell(1, cQty), "0");
    EXPECT_EQ(cell(1, cGudang), "");
    EXPECT_EQ(cell(1, cBatchFaktur), "");
}

TEST_P(AdjustEntryWindow, StoredLinesLoadWithASpareLineExceptInProductionUse)
{
    // The row count is the row above the lines, plus the lines, plus a spare one except in
    // production use: 2 lines give 4 rows, or 3 for "R". A document without lines shows one empty
    // line for either kind, so 2 rows.
    struct Case {
        const char* kind;
        int lines, rows;
    } cases[] = {{"A", 2, 4}, {"G", 2, 4}, {"R", 2, 3}, {"R", 0, 2}, {"A", 0, 2}};
    for (const Case& c : cases) {
        Lines lines;
        // The first line is A and the second B, with a negative quantity for production use, as
        // its lines go out.
        for (int i = 0; i < c.lines; ++i)
            lines << line(i ? "B" : "A", c.kind == QLatin1String("R") ? -1 : 1);
        const QString no = saveNew(draft(c.kind, lines, "X"));
        // Removes whatever detail was stored, so that the window loads a header without lines.
        if (c.lines == 0)
            exec("delete from Inv_Adjust_Detail where NoFaktur=?", {no});
        open(c.kind, no);
        EXPECT_EQ(grid()->rows(), c.rows) << c.kind << " " << c.lines;
        EXPECT_EQ(cell(1, cProduk), c.lines ? "A" : "") << c.kind;
        m_window->reject();
        WindowDriver::settle();
    }
}
