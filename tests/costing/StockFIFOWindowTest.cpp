// The cost-layer browser and batch picker, driven offscreen inside a main window's MDI area: what each role
// lists, what a pick hands back, the ways a picker ends without a pick, the cost column and the rights, the
// rebuild hooks, the usage window and a failing query.
#include "DbTest.h"
#include "DocumentRows.h"
#include "FailureSweep.h"
#include "WindowDriver.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "costing/CostingWindows.h"
#include "costing/clsStockFIFO.h"
#include "costing/frmStockFIFO.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowHost.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

#include "QStringPrinters.h"

namespace {

// The shown texts of one column of the grid, by caption.
QStringList column(QTableView* grid, const QString& caption)
{
    // A null grid, a grid without a model and an unknown caption all give an empty list, so a
    // caller comparing with expected texts fails instead of crashing.
    QStringList out;
    QAbstractItemModel* m = grid ? grid->model() : nullptr;
    if (!m)
        return out;
    int col = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption)
            col = c;
    // The texts come from the model's display role, so expected values are written as formatted,
    // "0.50" and not 0.5. Rows come in the model's current order, which lets the tests check
    // sorting too.
    for (int r = 0; col >= 0 && r < m->rowCount(); ++r)
        out << m->index(r, col).data().toString();
    return out;
}

// Counts the model's columns that the view does not hide. A grid without a model counts 0, but the
// grid pointer itself must not be null.
int visibleColumns(QTableView* grid)
{
    int n = 0;
    for (int c = 0; grid->model() && c < grid->model()->columnCount(); ++c)
        n += grid->isColumnHidden(c) ? 0 : 1;
    return n;
}

}  // namespace

class StockFIFOWindow : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because grantCost() and layers() below already write through
        // the connection.
        DbTest::SetUp();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1000, 700);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        dCloseDate = QDate(2023, 12, 31);
        grantCost(true);
        layers();
    }
    // Takes things down in the reverse of their dependencies: pending events run first, then the
    // registry and the window host let go, and only then do the main window and the database go.
    void TearDown() override
    {
        WindowDriver::settle();
        EXPECT_FALSE(modalActionsPending());
        // The registry is shared by all tests, and the rebuild test registers lambdas that hold
        // references to its own locals. An entry left behind would be called with those locals
        // gone.
        OpenerRegistry::instance().remove(QStringLiteral("RecalcStockFifo"));
        OpenerRegistry::instance().remove(QStringLiteral("RecalcAllStockFifo"));
        OpenerRegistry::instance().remove(QStringLiteral("frmStockFIFO"));
        // The host is emptied and its area pointer reset before m_main goes, because the MDI area
        // is a child of the main window and is destroyed with it.
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        DbTest::TearDown();
    }
    // A failing ASSERT_TRUE leaves only this helper; the test that called it runs on with the
    // failure recorded.
    void run(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << cnn().errorText() << "\n" << sql;
    }
    void grantCost(bool costRight)
    {
        // Deleting first lets one test switch the right back and forth: each call leaves a single
        // row for the group, with costRight in the post column and the other rights fixed at 1.
        run(QStringLiteral("delete from setotorisasi where OTORTIPE = 'STOCKER'"));
        run(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post)"
                           " values ('STOCKER', 'INV_STOCK', 1, 1, 1, 1, 1, ?)"),
            {costRight ? 1 : 0});
        sUserGroup = QStringLiteral("STOCKER");
    }
    // Total is the received quantity times the price and leaves the opening quantity out: 10
    // received at 1.5 gives 15, while a layer with only 0.5 of opening stock gets 0.
    void layer(const QString& ptid, const QString& stock, const QString& no, const QDate& date, const QString& wh,
               const QVariant& batch, const QVariant& exp, double init, double in, double out, double harga)
    {
        run(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate,"
                           " InitQty, InQty, OutQty, Harga, Total) values (?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {ptid, sLOID, no, stock, wh, date, batch, exp, init, in, out, harga, in * harga});
    }
    // Layers of P1: two with stock on 10 January (W1 and W2, one without batch number or expiry), one emptied,
    // one after the cut-off of 31 January, one issued beyond its quantity; and layers that are never listed.
    void layers()
    {
        const QVariant none;
        // What the lists show as Sisa is InitQty + InQty - OutQty: 0 + 10 - 4 = 6 here, 0.5 for
        // B-001, 5 + 0 - 5 = 0 for B-003, 3 for B-004 and 0 + 10 - 12 = -2 for B-005.
        layer(sPTID, "P1", "B-002", QDate(2024, 1, 10), "W1", "A", QDate(2025, 1, 1), 0, 10, 4, 1.5);
        layer(sPTID, "P1", "B-001", QDate(2024, 1, 10), "W2", none, QVariant(QMetaType::fromType<QDate>()), 0.5, 0, 0, 2.25);
        layer(sPTID, "P1", "B-003", QDate(2024, 1, 5), "W1", "C", none, 5, 0, 5, 1);
        layer(sPTID, "P1", "B-004", QDate(2024, 2, 1), "W1", "D", none, 0, 3, 0, 1);
        layer(sPTID, "P1", "B-005", QDate(2024, 1, 20), "W1", "E", none, 0, 10, 12, 1);
        // Kept out of the lists of P1 by its product; ProductListOpensTheBrowserByName opens the
        // browser on this layer.
        layer(sPTID, "P2", "B-009", QDate(2024, 1, 1), "W1", "F", none, 0, 7, 0, 1);
        // Same product but another PTID, so B-008 must be missing from each expected list.
        layer(QStringLiteral("OTH"), "P1", "B-008", QDate(2024, 1, 1), "W1", "G", none, 0, 7, 0, 1);
    }

    // The tests count on getting the same window from each call: openPicker() connects to it,
    // opens it and is followed by checks on it through separate calls.
    frmStockFIFO* window() { return ui::WindowHost::instance<frmStockFIFO>(); }
    QTableView* grid() { return window()->findChild<QTableView*>(QStringLiteral("tdbGrid")); }

    // A picker on `data` for P1 up to 31 January; MeClose answers land in `closes`.
    void openPicker(clsStockFIFO& data, QVector<bool>& closes)
    {
        // Product and cut-off are the caller's keys and have to be set before ShowLookUp() gets
        // the object.
        data.setStockId("P1");
        data.setFifoDate(QDate(2024, 1, 31));
        // Connected before the picker opens, since a failed read ends it during ShowLookUp() and
        // that answer would be missed. The connection drops after one answer, so a second picker
        // on the same window does not write into an earlier list. The caller's `closes` must live
        // until the answer comes.
        QObject::connect(window(), &frmStockFIFO::MeClose, m_main.get(), [&closes](bool r) { closes << r; },
                         Qt::SingleShotConnection);
        window()->ShowLookUp(&data);
        WindowDriver::settle();
    }
    void selectRow(int row)
    {
        grid()->setCurrentIndex(grid()->model()->index(row, 0));
        WindowDriver::settle();
    }

    QMdiArea* area() const { return m_area; }

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};

TEST_P(StockFIFOWindow, EachRoleListsItsLayers)
{
    window()->ShowMe("P1", "Paracetamol");
    WindowDriver::settle();
    EXPECT_EQ(window()->windowTitle(), "Product - Paracetamol");
    // The browser orders by date and then number, which puts B-001 before B-002 on 10 January. It
    // applies neither the cut-off nor the stock condition, so the emptied, the overdrawn and the
    // February layer are all there.
    EXPECT_EQ(column(grid(), "NoFaktur"), QStringList({"B-003", "B-001", "B-002", "B-005", "B-004"}));
    EXPECT_EQ(column(grid(), "Sisa"), QStringList({"0.00", "0.50", "6.00", "-2.00", "3.00"}));
    EXPECT_EQ(column(grid(), "Gudang"), QStringList({"W1", "W2", "W1", "W1", "W1"}));
    // Browser and picker share one window, so the browser is closed before the picker takes it
    // over.
    window()->closeWindow();

    clsStockFIFO data;
    QVector<bool> closes;
    openPicker(data, closes);
    // The picker is given only the product code, so the title carries P1 where the browser showed
    // the name.
    EXPECT_EQ(window()->windowTitle(), "Product - P1");
    // stock left on or before the cut-off, in both warehouses, oldest first and then by number
    EXPECT_EQ(column(grid(), "NoFaktur"), QStringList({"B-001", "B-002"}));
    EXPECT_EQ(column(grid(), "Tanggal"), QStringList({"10-01-2024", "10-01-2024"}));
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(window()->findChild<QComboBox*>("cboSort")->currentText(), "Tanggal");
    EXPECT_EQ(window()->findChild<QComboBox*>("cboSort")->count(), 9);
    // Escape must still send an answer, and that answer is false, so a waiting caller learns that
    // nothing was picked.
    WindowDriver(window()).key("tdbGrid", Qt::Key_Escape);
    EXPECT_EQ(closes, QVector<bool>{false});
}

TEST_P(StockFIFOWindow, PickHandsTheLayerBackAndKeepsTheCallersKeys)
{
    const struct {
        const char* name;
        // Row numbers refer to the picker's order, B-001 then B-002, so row 1 is the layer with 6
        // left at 1.5.
        int row;
        bool doubleClick;
        QString batchFaktur, batchNo, gudang;
        double qty, harga;
        QDate exp;
    } cases[] = {
        {"Enter on the second row", 1, false, "B-002", "A", "W1", 6, 1.5, QDate(2025, 1, 1)},
        {"double click, no batch number, no expiry", 0, true, "B-001", "", "W2", 0.5, 2.25, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsStockFIFO data;
        QVector<bool> closes;
        openPicker(data, closes);
        selectRow(c.row);
        if (c.doubleClick) {
            // visualRect() answers in viewport coordinates, which is why the clicks go to the
            // viewport and not to the grid.
            const QRect r = grid()->visualRect(grid()->model()->index(c.row, 0));
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        } else {
            WindowDriver(window()).key("tdbGrid", Qt::Key_Return);
        }
        WindowDriver::settle();
        EXPECT_EQ(closes, QVector<bool>{true});
        EXPECT_FALSE(window()->isOpen());
        EXPECT_EQ(data.BATCHFAKTUR(), c.batchFaktur);
        EXPECT_EQ(data.BATCHNO(), c.batchNo);
        EXPECT_EQ(data.GUDANG(), c.gudang);
        EXPECT_DOUBLE_EQ(data.QTY(), c.qty);
        EXPECT_DOUBLE_EQ(data.HARGA(), c.harga);
        EXPECT_EQ(data.EXPDATE(), c.exp);
        // A layer without expiry hands back an invalid date, and NoExpiry() must recognise it as
        // such.
        EXPECT_EQ(clsStockFIFO::NoExpiry(data.EXPDATE()), !c.exp.isValid());
        // The pick fills the result fields only; the product and cut-off set by openPicker() stay,
        // so the caller can use the same object again.
        EXPECT_EQ(data.StockId(), "P1");
        EXPECT_EQ(data.FifoDate(), QDate(2024, 1, 31));
        EXPECT_FALSE(data.DataSource(0)->isOpen());
    }
}

TEST_P(StockFIFOWindow, PickerEndsUnpickedWhenAnotherChildWindowBecomesActive)
{
    QWidget caller;
    QMdiSubWindow* callerSub = area()->addSubWindow(&caller);
    // addSubWindow() creates a subwindow that deletes itself on close. Switching that off keeps
    // callerSub valid for the later activations.
    callerSub->setAttribute(Qt::WA_DeleteOnClose, false);
    callerSub->show();
    clsStockFIFO data;
    // A marker value: if losing the front wrote a layer into the object, B-001 or B-002 would
    // replace it.
    data.setBATCHFAKTUR("KEEP");
    QVector<bool> closes;
    openPicker(data, closes);
    ASSERT_TRUE(window()->isOpen());
    // The picker coming to the front at opening must not itself count as a change of window.
    EXPECT_TRUE(closes.isEmpty());
    selectRow(1);

    area()->setActiveSubWindow(callerSub);  // the operator clicks into the caller's window
    WindowDriver::settle();
    EXPECT_EQ(closes, QVector<bool>{false});
    EXPECT_FALSE(window()->isOpen());
    EXPECT_EQ(data.BATCHFAKTUR(), "KEEP");

    // a browser stays open whatever window comes to the front
    window()->ShowMe("P1", "Paracetamol");
    WindowDriver::settle();
    area()->setActiveSubWindow(callerSub);
    WindowDriver::settle();
    EXPECT_TRUE(window()->isOpen());
    window()->closeWindow();
    // Frees the widget on the stack from its subwindow before it goes out of scope; the subwindow
    // stays with the area.
    area()->removeSubWindow(&caller);
}

TEST_P(StockFIFOWindow, CostColumnNeedsThePostRightOfStock)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "with the right" : "without the right");
        // Set while the window is closed; the next opening has to follow the new right, both as
        // browser and as picker.
        grantCost(right);
        window()->ShowMe("P1", "Paracetamol");
        WindowDriver::settle();
        EXPECT_EQ(visibleColumns(grid()), right ? 9 : 8);
        // Without the right the column is hidden, not removed, so the model keeps Harga at index 4
        // and the other indexes do not shift.
        EXPECT_EQ(grid()->isColumnHidden(4), !right);
        EXPECT_EQ(grid()->model()->headerData(4, Qt::Horizontal).toString(), "Harga");
        window()->closeWindow();

        clsStockFIFO data;
        QVector<bool> closes;
        openPicker(data, closes);
        EXPECT_EQ(visibleColumns(grid()), right ? 9 : 8);
        // Row 1 is B-002, whose price of 1.5 must reach the caller even when the operator cannot
        // see the column.
        selectRow(1);
        WindowDriver(window()).key("tdbGrid", Qt::Key_Return);
        EXPECT_DOUBLE_EQ(data.HARGA(), 1.5);  // filled all the same
    }
}

TEST_P(StockFIFOWindow, SortAndSearch)
{
    window()->ShowMe("P1", "Paracetamol");
    WindowDriver::settle();
    WindowDriver d(window());
    d.choose("cboSort", "Sisa");
    // Choosing Sisa sorts by number from the largest down; the overdrawn layer with -2.00 ends
    // last.
    EXPECT_EQ(column(grid(), "Sisa"), QStringList({"6.00", "3.00", "0.50", "0.00", "-2.00"}));
    d.choose("cboSort", "Tanggal");
    EXPECT_EQ(column(grid(), "NoFaktur").first(), "B-004");  // the newest first
    d.choose("cboSort", "NoFaktur");
    // Typed in lower case on purpose: the search has to find B-003 regardless of case.
    d.type("txtCari", "b-003");
    d.key("txtCari", Qt::Key_Return);
    // After the search the field is emptied and the focus moves to the grid, ready for the next
    // key on the found row.
    EXPECT_EQ(d.text("txtCari"), "");
    EXPECT_EQ(d.focusedName(), "tdbGrid");
    EXPECT_EQ(grid()->model()->index(grid()->currentIndex().row(), 1).data().toString(), "B-003");
    window()->closeWindow();
}

TEST_P(StockFIFOWindow, RebuildHooksComeAliveWithTheirRegistration)
{
    window()->ShowMe("P1", "Paracetamol");
    WindowDriver::settle();
    WindowDriver d(window());
    EXPECT_FALSE(d.enabled("cmdRecal"));
    // The check of the prompter's texts further down finds only two questions, which proves that
    // this key press asked none.
    d.key("tdbGrid", Qt::Key_F12);  // nothing registered: no question

    QStringList calls;
    bool answer = true;
    // The handler writes its layer before it answers, whatever the answer is, so the database and
    // the shown list can differ until a re-read.
    OpenerRegistry::instance().add("RecalcStockFifo", [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& done) {
        calls << "one " + args.value("code").toString();
        // the rebuild changed the layers: a new one appears
        layer(sPTID, "P1", "B-006", QDate(2024, 3, 1), "W1", "H", QVariant(), 0, 1, 0, 1);
        done(answer, {});
    });
    OpenerRegistry::instance().add("RecalcAllStockFifo", [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& done) {
        calls << QStringLiteral("all %1").arg(args.size());
        layer(sPTID, "P1", "B-007", QDate(2024, 3, 2), "W1", "I", QVariant(), 0, 1, 0, 1);
        done(true, {});
    });
    // The window was already open when the handler was registered, so the button follows the
    // registry without a reopening.
    EXPECT_TRUE(d.enabled("cmdRecal"));

    answer = false;  // a failed rebuild: the list is not re-read
    d.click("cmdRecal");
    // One B-006 is already in the table, but the answer was false and the list keeps its 5 rows.
    // The second run adds another B-006 and answers true, which gives 5 + 2 = 7.
    EXPECT_EQ(column(grid(), "NoFaktur").size(), 5);
    answer = true;
    d.click("cmdRecal");
    EXPECT_EQ(column(grid(), "NoFaktur").size(), 7);  // re-read: both new layers of the two runs

    // The answer is queued before the key, because the question is asked while the key press is
    // being handled. Of the two questions only the second is confirmed, hence a single "all 0"
    // among the calls.
    prompter.answer(false);
    d.key("tdbGrid", Qt::Key_F12);
    prompter.answer(true);
    d.key("tdbGrid", Qt::Key_F12);
    EXPECT_EQ(prompter.takeTexts(), QStringList({"Recall All Stock ?", "Recall All Stock ?"}));
    EXPECT_EQ(calls, QStringList({"one P1", "one P1", "all 0"}));
    // The confirmed run wrote B-007, so a re-read would have shown 8 rows.
    EXPECT_EQ(column(grid(), "NoFaktur").size(), 7);  // F12 does not re-read the list

    OpenerRegistry::instance().remove("RecalcStockFifo");
    EXPECT_FALSE(d.enabled("cmdRecal"));
    window()->closeWindow();
}

TEST_P(StockFIFOWindow, UsageWindowListsWhatDrewOnTheCurrentLayer)
{
    DocLine l;
    l.stockId = "P1";
    l.wareHouseId = "W1";
    l.batchNo = "A";
    l.batchFaktur = "B-002";
    // Entered out of order, with S-2 before S-1 on the same day, so the expected list holds only
    // if the window sorts by date and then by number.
    for (const auto& [no, day, qty] : {std::tuple{"S-2", 15, 1.0}, std::tuple{"S-1", 15, 2.0}, std::tuple{"S-0", 12, 1.5}}) {
        DocHeader h;
        h.number = QString::fromLatin1(no);
        h.date = QDate(2024, 1, day);
        l.qty = qty;
        addSale(h, {l});
    }
    DocHeader other;  // another batch of the product
    other.number = "S-9";
    other.date = QDate(2024, 1, 11);
    // Product, warehouse and batch number A stay as they were; only the invoice number differs.
    // S-9 is therefore kept out by the invoice of the layer alone.
    l.batchFaktur = "B-001";
    addSale(other, {l});

    window()->ShowMe("P1", "Paracetamol");
    WindowDriver::settle();
    // In the browser's order B-003, B-001, B-002 the layer wanted is row 2; the picker would have
    // it at row 1.
    selectRow(2);  // B-002
    QString caption;
    QStringList dates, numbers, qtys;
    // Set up before F5, because the modal dialog holds up the key call until it is closed. The
    // handler copies the texts while the dialog exists and then rejects it so that the test can go
    // on.
    onNextModal([&](QWidget* dlg) {
        caption = dlg->windowTitle();
        auto* g = dlg->findChild<QTableView*>("tdbGrid");
        dates = column(g, "Tanggal");
        numbers = column(g, "No_Faktur");
        qtys = column(g, "Qty");
        static_cast<QDialog*>(dlg)->reject();
    });
    WindowDriver(window()).key("tdbGrid", Qt::Key_F5);
    EXPECT_EQ(caption, "Stock FIFO Detail - P1");
    EXPECT_EQ(numbers, QStringList({"S-0", "S-1", "S-2"}));
    EXPECT_EQ(dates, QStringList({"12-01-2024", "15-01-2024", "15-01-2024"}));
    EXPECT_EQ(qtys, QStringList({"1.50", "2.00", "1.00"}));
    EXPECT_TRUE(window()->isOpen());
    window()->closeWindow();
}

// The usage window's read failing (the database's failure, the session cut): the window is not shown as if
// nothing had drawn on the layer; the operator reads the system's words with a reference under which the log
// holds the database's text.
TEST_P(StockFIFOWindow, UsageWindowWhoseReadFailsSaysSoAndStaysClosed)
{
    QTemporaryDir logs;
    // The log goes to a temporary folder so that the entries can be read back by reference; the
    // last line of the test resets the path before that folder is removed.
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    DocLine l;
    l.stockId = "P1";
    l.wareHouseId = "W1";
    l.batchNo = "A";
    l.batchFaktur = "B-002";
    DocHeader h;
    h.number = "S-1";
    h.date = QDate(2024, 1, 15);
    l.qty = 1;
    addSale(h, {l});
    window()->ShowMe("P1", "Paracetamol");
    WindowDriver::settle();
    // The row is chosen before the fault is armed, so the statement that fails is the one F5 runs.
    selectRow(2);
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        bool opened = false;
        // Expected not to run. It is there so that a dialog opened by mistake is noticed and
        // closed instead of blocking the test.
        onNextModal([&](QWidget* dlg) {
            opened = true;
            static_cast<QDialog*>(dlg)->reject();
        });
        cnn().failStatement(1, fault);
        WindowDriver(window()).key("tdbGrid", Qt::Key_F5);
        cnn().failStatement(0);
        // Withdraws the handler that was not used; left in place it would meet the next dialog or
        // fail the check in TearDown.
        testsupport::cancelModalActions();
        const QStringList said = prompter.takeTexts();
        EXPECT_FALSE(opened) << "shown with an empty list";
        ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
        EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
        // A failed read names the window it did not open; a lost session is told in its own words.
        if (fault == Fault::Error) {
            EXPECT_TRUE(said[0].startsWith("Stock FIFO Detail - P1")) << said[0].toStdString();
        } else {
            EXPECT_TRUE(said[0].startsWith("Koneksi ke database terputus")) << said[0].toStdString();
        }
        const QStringList refs = testsupport::FailureSweep::references(said[0]);
        ASSERT_EQ(refs.size(), 1);
        // The injected text is required only for the failed statement. For a cut session an entry
        // under the reference is enough, which the next check demands.
        EXPECT_TRUE(testsupport::FailureSweep::logEntry(refs[0]).contains("injected_failure")
                    || fault == Fault::ConnectionLost)
            << testsupport::FailureSweep::logEntry(refs[0]).toStdString();
        EXPECT_FALSE(testsupport::FailureSweep::logEntry(refs[0]).isEmpty());
        // The connection is whole again: the next F5 shows the usage.
        onNextModal([&](QWidget* dlg) {
            opened = true;
            static_cast<QDialog*>(dlg)->reject();
        });
        WindowDriver(window()).key("tdbGrid", Qt::Key_F5);
        // `opened` was still false after the failed attempt, so only this second F5 can have set
        // it.
        EXPECT_TRUE(opened);
        EXPECT_TRUE(prompter.takeTexts().isEmpty());
    }
    window()->closeWindow();
    failure::setLogFile(QString());
}

// A list whose read fails says so and does not open as if the product had no layers.
TEST_P(StockFIFOWindow, FailedQueryOpensNoListAndLeavesAPickerUnpicked)
{
    cnn().failStatement(1);
    window()->ShowMe("P1", "Paracetamol");
    WindowDriver::settle();
    EXPECT_FALSE(window()->isOpen());
    // take() also empties the prompter, so the count after the picker's failure below covers that
    // failure alone.
    auto shown = prompter.take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, "Error");

    clsStockFIFO data;
    QVector<bool> closes;
    // Armed after the object is made and just before the opening, so that the fault meets the
    // picker's own read.
    cnn().failStatement(1);
    openPicker(data, closes);
    EXPECT_EQ(prompter.take().size(), 1);
    // A picker that never opened still answers false, so its caller is not left waiting.
    EXPECT_EQ(closes, QVector<bool>{false});
    EXPECT_FALSE(window()->isOpen());
}

TEST_P(StockFIFOWindow, ProductListOpensTheBrowserByName)
{
    registerCostingWindows();
    ASSERT_TRUE(OpenerRegistry::instance().open("frmStockFIFO", {{"code", "P2"}, {"name", "Vitamin"}}));
    WindowDriver::settle();
    EXPECT_TRUE(window()->isOpen());
    EXPECT_EQ(window()->windowTitle(), "Product - Vitamin");
    EXPECT_EQ(column(grid(), "NoFaktur"), QStringList({"B-009"}));
    // asked again for another product, it shows that one
    OpenerRegistry::instance().open("frmStockFIFO", {{"code", "P1"}, {"name", "Paracetamol"}});
    WindowDriver::settle();
    // Exactly the 5 layers of P1: the open window changes product and keeps nothing of P2's list.
    EXPECT_EQ(column(grid(), "NoFaktur").size(), 5);
    window()->closeWindow();
}

ERP_DB_TEST_SUITE(StockFIFOWindow);
