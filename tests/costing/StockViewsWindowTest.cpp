// The stock windows offscreen, opened through the registry as the product list opens them: the stock per
// warehouse with its footer totals and sorting, the availability figures, the price history with its partner
// filter, rights and row cap.
#include "StockViewsFixture.h"
#include "FailedReadTold.h"
#include "FailureSweep.h"
#include "WindowDriver.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "core/OpenerRegistry.h"
#include "costing/StockViewsMenus.h"
#include "costing/frmHistory.h"
#include "costing/frmStockWH.h"
#include "masters/products/frmStock.h"
#include "platform/db/Connection.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Each test fills the tables directly, opens a window by pressing a side button of the product
// list, and compares the displayed texts with figures worked out by hand. Modal windows are read
// inside an action queued with onNextModal before the press; the price history is fetched from
// WindowHost afterwards. Grid contents are read through viewColumn, which takes the model's
// display text in its current row order, so formatting and sorting are checked together. Failing
// reads are provoked with failStatement or by renaming a table, and the prompter's collected texts
// show what the user was told.
QStringList viewColumn(QTableView* grid, int col)
{
    QStringList out;
    QAbstractItemModel* m = grid->model();
    for (int r = 0; m && r < m->rowCount(); ++r)
        out << m->index(r, col).data().toString();
    return out;
}

}  // namespace

// Every test starts with the stock openers registered and one product, P1 named Pipa. The tests
// add their own orders, layers and partners.
class StockViewsWindows : public StockViewsTest {
protected:
    void SetUp() override
    {
        StockViewsTest::SetUp();
        registerStockViews();
        product(QStringLiteral("P1"), QStringLiteral("Pipa"));
    }
    void TearDown() override
    {
        // The registry is a single instance shared by the whole process, so the keys are taken out
        // again and the next test starts without these openers.
        for (const char* key : {"frmStockWH", "frmSaldoStock", "frmHistory", "RecalcStockFifo", "RecalcAllStockFifo"})
            OpenerRegistry::instance().remove(QString::fromLatin1(key));
        // The list is still null when a test ended before opening one. It is closed first, then
        // destroyed, and only then are the hosted windows cleared and the remaining events
        // settled.
        if (list)
            list->closeWindow();
        list.reset();
        ui::WindowHost::clear();
        WindowDriver::settle();
        // An action still queued here means a modal window the test waited for never appeared.
        EXPECT_FALSE(modalActionsPending());
        StockViewsTest::TearDown();
    }

    // The product list on P1, its side button pressed.
    void press(const char* button)
    {
        // Assigning replaces the list of an earlier call, which is why tests that press repeatedly
        // close the old one first.
        list = std::make_unique<frmStock>();
        list->ShowMe();
        WindowDriver d(list.get());
        d.settle();
        // A failed assertion leaves only this helper, not the calling test. The button is then not
        // triggered, and an action queued for its window stays pending until TearDown reports it.
        ASSERT_TRUE(list->tlbMenu->button(QString::fromLatin1(button))->isEnabled()) << button;
        // For a modal window this returns only after the window has closed, so callers queue their
        // action beforehand and can check what it collected straight afterwards.
        list->tlbMenu->button(QString::fromLatin1(button))->trigger();
    }

    std::unique_ptr<frmStock> list;
};

TEST_P(StockViewsWindows, StockPerWarehouseTotalsInTheFooterAndSorts)
{
    struct Case {
        const char* what;
        QList<QVariantList> layers;  // warehouse, InitQty, InQty, OutQty
        QStringList rows;            // warehouse|balance as shown
        QStringList footer;
    };
    // The balance is InitQty + InQty - OutQty, summed per warehouse. W1 has two layers: 1000 +
    // 250.5 - 200 = 1,050.50 and 0 + 10 - 0 = 10, together 1,060.50. W2 comes to 0 and is still
    // listed; W3 gives 2 - 3 = -1 and lowers the total: 1,060.50 + 0 - 1 = 1,059.50, which equals
    // 1,005 + 262.50 - 208.
    const Case cases[] = {
        {"no layers", {}, {}, {"Total :", "0.00", "0.00", "0.00", "0.00"}},
        {"two warehouses, one used up, one issued beyond what it held",
         {{"W2", 5, 0, 5}, {"W1", 1000, 250.5, 200}, {"W1", 0, 10, 0}, {"W3", 0, 2, 3}},
         {"W1|1,060.50", "W2|0.00", "W3|-1.00"},
         {"Total :", "1,005.00", "262.50", "208.00", "1,059.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run in one test on the same database, so the layers of the previous case have
        // to go.
        exec(QStringLiteral("delete from Inv_FIFO"));
        for (const QVariantList& l : c.layers)
            exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, InitQty, InQty, OutQty)"
                                " values (?, ?, 'D', 'B', 'P1', ?, ?, ?, ?)"),
                 {sPTID, sLOID, l[0], l[1], l[2], l[3]});
        QString title;
        QStringList rows, footer, sorted;
        // Runs while press is still inside the modal window. The results go into locals captured
        // by reference, because the window is gone when the comparisons below are made.
        onNextModal([&](QWidget* w) {
            auto* window = qobject_cast<frmStockWH*>(w);
            ASSERT_TRUE(window);
            title = w->windowTitle();
            WindowDriver d(w);
            auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
            // Column 0 holds the warehouse and column 4 the balance. The footer uses the same five
            // columns, with its label in column 0 and the sums of InitQty, InQty, OutQty and
            // balance in 1 to 4.
            const QStringList wh = viewColumn(grid, 0), bal = viewColumn(grid, 4);
            for (int i = 0; i < wh.size(); ++i)
                rows << wh[i] + QLatin1Char('|') + bal[i];
            for (int col = 0; col < 5; ++col)
                footer << window->footer()->text(col);
            // sorting by the balance puts the largest first and leaves the totals alone
            d.choose(QStringLiteral("cboSort"), QStringLiteral("Balance"));
            sorted = viewColumn(grid, 0);
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(window->footer()->text(col), footer[col]);
            // Closing the window ends the modal loop and lets press return.
            w->close();
        });
        press("Inventory");
        EXPECT_EQ(title, QStringLiteral("Product - Pipa"));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(footer, c.footer);
        // Without layers there is no order to compare. With them the balances descend 1,060.50,
        // 0.00, -1.00, hence W1, W2, W3.
        if (!c.rows.isEmpty()) {
            EXPECT_EQ(sorted, (QStringList{"W1", "W2", "W3"}));
        }
        list->closeWindow();
    }
}

TEST_P(StockViewsWindows, AvailabilityAddsWhatIsComingAndTakesWhatIsPromised)
{
    // Writes an order header and one line for P1 into the given table. The same helper serves
    // requests, purchase orders and sales orders, as their headers share these columns.
    const auto order = [&](const char* table, const char* number, int posted, int closed, double qty, const char* prNo = "") {
        const QString t = QString::fromLatin1(table);
        exec(QStringLiteral("insert into %1 (PTID, LOID, Order_No, Tgl_Order, Posted, Closed) values (?, ?, ?, '2024-02-01', ?, ?)").arg(t),
             {sPTID, sLOID, QString::fromLatin1(number), posted, closed});
        const QString lines = t == QLatin1String("Inv_Order_Request") ? QStringLiteral("Inv_Order_Request_Detail") : t + QStringLiteral("_Detail");
        // Only purchase order lines carry PRNo, the number of the request they fulfil. It is the
        // link by which PO1 reduces what is still requested on PR1.
        if (t == QLatin1String("Inv_Order_Pembelian"))
            exec(QStringLiteral("insert into %1 (PTID, LOID, Order_No, StockId, Qty, PRNo) values (?, ?, ?, 'P1', ?, ?)").arg(lines),
                 {sPTID, sLOID, QString::fromLatin1(number), qty, QString::fromLatin1(prNo)});
        else
            exec(QStringLiteral("insert into %1 (PTID, LOID, Order_No, StockId, Qty) values (?, ?, ?, 'P1', ?)").arg(lines),
                 {sPTID, sLOID, QString::fromLatin1(number), qty});
    };
    // Writes a receipt or a delivery against an order. The order number stands on the header and
    // the quantity on the line, so the two must be joined to find what an order has been served.
    const auto served = [&](const char* header, const char* number, const char* orderNo, int posted, double qty) {
        const QString h = QString::fromLatin1(header);
        const QString tipe = h == QLatin1String("Inv_Pembelian") ? QStringLiteral("B") : QStringLiteral("S");
        exec(QStringLiteral("insert into %1 (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Posted) values (?, ?, ?, ?, ?, '2024-02-02', ?)").arg(h),
             {sPTID, sLOID, tipe, QString::fromLatin1(number), QString::fromLatin1(orderNo), posted});
        exec(QStringLiteral("insert into %1_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty) values (?, ?, ?, ?, 'P1', 'W1', ?)").arg(h),
             {sPTID, sLOID, tipe, QString::fromLatin1(number), qty});
    };
    // requested 8, of which a posted order takes 3 (an unposted one takes nothing): 5
    order("Inv_Order_Request", "PR1", 1, 0, 8);
    // Not posted, so its 50 must stay out of the requested figure.
    order("Inv_Order_Request", "PR2", 0, 0, 50);
    // Posted, but Closed is 2 as on the cancelled PO3, so this request does not count either.
    order("Inv_Order_Request", "PR3", 1, 2, 50);
    // on order: PO1 3 (all still open), PO2 9 of which 2 received: 7, PO3 cancelled by hand, PO4 unposted
    order("Inv_Order_Pembelian", "PO1", 1, 0, 3, "PR1");
    order("Inv_Order_Pembelian", "PO2", 1, 0, 9);
    order("Inv_Order_Pembelian", "PO3", 1, 2, 40);
    // Names PR1 as PO1 does. If an unposted order counted, its 40 would both use up the request
    // and raise the quantity on order.
    order("Inv_Order_Pembelian", "PO4", 0, 0, 40, "PR1");
    served("Inv_Pembelian", "B1", "PO2", 1, 2);
    // An unposted receipt changes nothing. Counted, it would bring PO2 down from 7 to 2.
    served("Inv_Pembelian", "B2", "PO2", 0, 5);
    // in stock: 20 left; a layer issued beyond what it held does not count
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2024, 1, 1), 20, 20);
    // With 1 in and 3 out this layer stands at -2. Netted against the other one it would show 18
    // in stock instead of 20.
    exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, InQty, OutQty) values (?, ?, 'O2', 'B', 'P1', 'W1', 1, 3)"),
         {sPTID, sLOID});
    // promised: SO1 10 of which 4 delivered (6 more unposted): 6; SO2 delivered beyond: nothing; SO3 6 open
    order("Inv_Order_Penjualan", "SO1", 1, 0, 10);
    served("Inv_Penjualan", "S1", "SO1", 1, 4);
    // Counting this unposted delivery would leave SO1 with nothing open, since 4 + 6 covers the
    // whole 10.
    served("Inv_Penjualan", "S2", "SO1", 0, 6);
    order("Inv_Order_Penjualan", "SO2", 1, 1, 2);
    // Delivers 5 on an order for 2. The surplus of 3 must not reduce what other orders still
    // promise, or the figure would be 9 instead of 12.
    served("Inv_Penjualan", "S3", "SO2", 1, 5);
    order("Inv_Order_Penjualan", "SO3", 1, 0, 6);
    QStringList figures;
    onNextModal([&](QWidget* w) {
        WindowDriver d(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Saldo Stock"));
        for (const char* box : {"tdbReq", "tdbOrderBeli", "tdbGudang", "tdbOrderJual", "tdbAvailable"})
            figures << d.text(QString::fromLatin1(box));
        w->close();
    });
    press("Saldo Stock");
    // Available is requested + on order + in stock - promised: 5 + 10 + 20 - 12 = 23.
    EXPECT_EQ(figures, (QStringList{"5.00", "10.00", "20.00", "12.00", "23.00"}));
}

// A figure of the availability that cannot be read (the database's failure, the session cut) is not shown as
// 0.00: the window stays closed and says so in the system's words, with a reference under which the log holds
// the database's text.
TEST_P(StockViewsWindows, AvailabilityWhoseFigureCannotBeReadStaysClosed)
{
    // The log goes to a directory of this test, where the entry behind each reference can be
    // looked up.
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    using Fault = db::Connection::Fault;
    for (const Fault fault : {Fault::Error, Fault::ConnectionLost}) {
        SCOPED_TRACE(fault == Fault::Error ? "failed" : "cut");
        int told = 0;
        // Fails the first statement after the button press, then the second, and so on, until an
        // opening gets through without reaching the failing one. The 12 is only an upper bound.
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(n);
            list = std::make_unique<frmStock>();
            list->ShowMe();
            // The list must finish its own reads before the fault is set, since the count starts
            // at failStatement and should cover just the opening of the window.
            WindowDriver(list.get()).settle();
            bool opened = false;
            onNextModal([&](QWidget* w) {
                opened = true;
                w->close();
            });
            // Comparing this counter afterwards tells whether the n-th statement was reached at
            // all.
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n, fault);
            list->tlbMenu->button(QStringLiteral("Saldo Stock"))->trigger();
            // Clears a fault that was not reached, which would otherwise strike a later read.
            cnn().failStatement(0);
            // A window that stayed closed never consumed its action, which would otherwise fire on
            // the next modal window or be found pending in TearDown.
            if (!opened)
                testsupport::cancelModalActions();
            const QStringList said = prompter.takeTexts();
            list->closeWindow();
            // The opening needed fewer than n statements, so nothing failed: the window must have
            // opened without a message, and the sweep is complete.
            if (db::Connection::failureCount() == before) {
                EXPECT_TRUE(opened);
                EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
                break;
            }
            EXPECT_FALSE(opened) << "shown with a figure that was not read";
            // Has to stop the test on a mismatch, because the lines below read the first message.
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
            // The window named; a lost session in its own words (the next try connects again).
            if (said[0].startsWith(fault == Fault::Error ? QStringLiteral("Saldo Stock: ") : failure::lostConnectionReadText()))
                ++told;
            const QStringList refs = testsupport::FailureSweep::references(said[0]);
            ASSERT_EQ(refs.size(), 1);
            // Only the injected error carries this marker text, so the log entry is not searched
            // for it when the session was cut.
            if (fault == Fault::Error) {
                EXPECT_TRUE(testsupport::FailureSweep::logEntry(refs[0]).contains(QStringLiteral("injected_failure")))
                    << testsupport::FailureSweep::logEntry(refs[0]).toStdString();
            }
        }
        // (Cut, every read that meets the lost session says so, those before the figures too.)
        if (fault == Fault::Error) {
            // The window has five boxes, yet four failures are expected under its name.
            EXPECT_EQ(told, 4) << "each of the four figures";
        } else {
            EXPECT_GE(told, 4) << "each of the four figures";
        }
    }
    // Detaches the log from the temporary directory, which is removed when the test ends.
    failure::setLogFile(QString());
}

TEST_P(StockViewsWindows, PriceHistoryByPartnerOrGroupWithRightsAndCap)
{
    exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, City, BP_Group) values ('C1', 'Satu', 'Kota', 'G1'), ('C2', 'Dua', 'Kota', 'G1'),"
                        " ('C3', 'Tiga', 'Kota', 'G2')"));
    // sales orders of three customers, each served by posted sales; one more served only by an unposted sale
    int n = 0;
    // Writes an order for 5 at the given price less 10 percent, and a sale of 4 dated one day
    // later. The counter gives the numbers SO001, SO002 and so on in calling order, and the row
    // cap check further down relies on them.
    const auto sold = [&](const QString& customer, const QDate& date, double price, bool posted) {
        const QString order = QStringLiteral("SO%1").arg(++n, 3, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Posted, CustRefNo)"
                            " values (?, ?, ?, ?, ?, 'IDR', 1, 'REF')"),
             {sPTID, sLOID, order, date, customer});
        exec(QStringLiteral("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty, Harga, PctDisc) values (?, ?, ?, 'P1', 5, ?, 10)"),
             {sPTID, sLOID, order, price});
        exec(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Posted) values (?, ?, 'S', ?, ?, ?, ?)"),
             {sPTID, sLOID, QStringLiteral("S") + order, order, date.addDays(1), posted ? 1 : 0});
        exec(QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty) values (?, ?, 'S', ?, 'P1', 'W1', 4)"),
             {sPTID, sLOID, QStringLiteral("S") + order});
    };
    // Net of the 10 percent this is 90.4995, shown as 90.50; the next two prices give 45.00 and
    // 63.00.
    sold(QStringLiteral("C1"), QDate(2024, 1, 5), 100.555, true);
    sold(QStringLiteral("C2"), QDate(2024, 1, 6), 50, true);
    sold(QStringLiteral("C3"), QDate(2024, 1, 7), 70, true);
    // Never listed, but it uses up the number SO004.
    sold(QStringLiteral("C1"), QDate(2024, 1, 8), 80, false);

    // Joins order number, order date, net price and the date of the sale, so one comparison covers
    // all four columns of a row.
    const auto shown = [&](frmHistory* w) {
        auto* grid = WindowDriver(w).get<QTableView>(QStringLiteral("tdbGrid"));
        QStringList out;
        const QStringList orders = viewColumn(grid, 0), dates = viewColumn(grid, 1), net = viewColumn(grid, 8), faktur = viewColumn(grid, 11);
        for (int i = 0; i < orders.size(); ++i)
            out << orders[i] + QLatin1Char('|') + dates[i] + QLatin1Char('|') + net[i] + QLatin1Char('|') + faktur[i];
        return out;
    };
    press("History");
    // This window is not modal, so it is still open after press and is taken from the host.
    auto* w = ui::WindowHost::instance<frmHistory>();
    WindowDriver d(w);
    d.settle();
    // sales of every partner, newest order first; the unposted sale is not there
    EXPECT_EQ(shown(w), (QStringList{"SO003|07/01/2024|63.00|08/01/2024", "SO002|06/01/2024|45.00|07/01/2024",
                                     "SO001|05/01/2024|90.50|06/01/2024"}));
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    // The price columns are visible under the initial login, so hiding them later is an effect of
    // the changed rights.
    EXPECT_FALSE(grid->isColumnHidden(6));

    struct Case {
        const char* what;
        const char* code;
        bool group;
        const char* name;
        const char* groupShown;
        QStringList orders;
    };
    // C1 and C2 share group G1, so asking for C1's group also brings C2's order, while C2 alone
    // gives just its own. The last code contains quotes and must be treated as plain text: spliced
    // into the SQL, its condition would be true for every partner.
    const Case cases[] = {
        {"a partner's group", "C1", true, "Satu", "G1", {"SO002", "SO001"}},
        {"the partner alone", "C2", false, "Dua", "G1", {"SO002"}},
        {"an unknown code clears name and group", "C9", true, "", "", {}},
        {"a hostile code", "C1' or '1'='1", false, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.type(QStringLiteral("txtEntri0"), QString::fromUtf8(c.code));
        // Leaving the box makes the window look up the typed partner.
        d.key(Qt::Key_Tab);
        // The tick carries over from the previous case, so it is clicked only when it differs from
        // what this case needs.
        if (d.checked(QStringLiteral("chkGroup")) != c.group)
            d.click(QStringLiteral("chkGroup"));
        d.click(QStringLiteral("cmdGO"));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QString::fromUtf8(c.name));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri2")), QString::fromUtf8(c.groupShown));
        EXPECT_EQ(viewColumn(grid, 0), c.orders);
    }
    // Empties the partner filter, so that the next list again covers all customers and has three
    // rows.
    d.click(QStringLiteral("btnClear"));

    // without the post right of receivables the prices are hidden; without the view right of sales, no list
    loginWithRights({{QStringLiteral("INV_JUAL"), QStringLiteral("000100")}, {QStringLiteral("INV_AR"), QStringLiteral("111110")}});
    // The rights were changed while the window was open; they take effect when the list is asked
    // for again.
    d.click(QStringLiteral("cmdGO"));
    EXPECT_EQ(viewColumn(grid, 0).size(), 3);
    for (int col : {6, 7, 8})
        EXPECT_TRUE(grid->isColumnHidden(col)) << col;
    EXPECT_FALSE(grid->isColumnHidden(5));
    // The limited group has rights for sales and receivables only, so switching to purchase prices
    // is refused and the three sales rows stay.
    d.click(QStringLiteral("optBeli"));
    d.click(QStringLiteral("cmdGO"));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Anda Tidak Berhak untuk melihat history harga beli...!!!")});
    EXPECT_EQ(viewColumn(grid, 0).size(), 3);

    // more than 100 rows: the 100 of the latest orders
    loginWithRights({{QStringLiteral("INV_JUAL"), QStringLiteral("000101")}, {QStringLiteral("INV_AR"), QStringLiteral("000001")}});
    // Adds SO005 to SO105, one per day from 1 March. With the three from January that makes 104
    // posted sales.
    for (int i = 0; i < 101; ++i)
        sold(QStringLiteral("C3"), QDate(2024, 3, 1).addDays(i), 1, true);
    d.click(QStringLiteral("OptJual"));
    d.click(QStringLiteral("cmdGO"));
    const QStringList orders = viewColumn(grid, 0);
    ASSERT_EQ(orders.size(), 100);
    // Newest first, the cap keeps SO105 down to SO006. SO005 and the January orders are the four
    // that drop out.
    EXPECT_EQ(orders.first(), QStringLiteral("SO105"));
    EXPECT_EQ(orders.last(), QStringLiteral("SO006"));
    w->closeWindow();
}

// The typed partner cannot be read: the failure is told and the list stays as it was, not drawn for an empty
// group as if the partner had no history; the code is looked up again at the next turn.
TEST_P(StockViewsWindows, PriceHistoryPartnerThatCannotBeReadIsToldAndKeepsTheList)
{
    exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, City, BP_Group) values ('C1', 'Satu', 'Kota', 'G1'), ('C3', 'Tiga', 'Kota', 'G2')"));
    // One posted sale per partner, each in a group of its own, so the order number in the list
    // shows which partner was used.
    for (const char* c : {"C1", "C3"}) {
        const QString order = QStringLiteral("SO-") + QLatin1String(c), sale = QStringLiteral("S-") + QLatin1String(c);
        exec(QStringLiteral("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Posted, CustRefNo)"
                            " values (?, ?, ?, ?, ?, 'IDR', 1, 'REF')"),
             {sPTID, sLOID, order, QDate(2024, 1, 5), QString::fromLatin1(c)});
        exec(QStringLiteral("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty, Harga, PctDisc) values (?, ?, ?, 'P1', 5, 100, 0)"),
             {sPTID, sLOID, order});
        exec(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Posted) values (?, ?, 'S', ?, ?, ?, 1)"),
             {sPTID, sLOID, sale, order, QDate(2024, 1, 6)});
        exec(QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty) values (?, ?, 'S', ?, 'P1', 'W1', 4)"),
             {sPTID, sLOID, sale});
    }
    press("History");
    auto* w = ui::WindowHost::instance<frmHistory>();
    WindowDriver d(w);
    d.settle();
    auto* grid = d.get<QTableView>(QStringLiteral("tdbGrid"));
    d.click(QStringLiteral("chkGroup"));
    d.type(QStringLiteral("txtEntri0"), QStringLiteral("C1"));
    // Go is pressed without leaving the box by Tab first, and the partner typed last still has to
    // be applied.
    d.click(QStringLiteral("cmdGO"));
    ASSERT_EQ(viewColumn(grid, 0), QStringList{QStringLiteral("SO-C1")});
    ASSERT_TRUE(prompter.takeTexts().isEmpty());

    // Leaving the box: the one read is the partner's.
    d.type(QStringLiteral("txtEntri0"), QStringLiteral("C3"));
    // Fails the very next statement, which is the partner lookup started by leaving the box.
    cnn().failStatement(1);
    d.key(Qt::Key_Tab);
    cnn().failStatement(0);
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(viewColumn(grid, 0), QStringList{QStringLiteral("SO-C1")});
    // Go reads the partner again: its group's list.
    d.click(QStringLiteral("cmdGO"));
    // The name and the list of C3 show that the failed lookup was not kept as an answer for that
    // code.
    EXPECT_EQ(d.text(QStringLiteral("txtEntri1")), QStringLiteral("Tiga"));
    EXPECT_EQ(viewColumn(grid, 0), QStringList{QStringLiteral("SO-C3")});
    EXPECT_TRUE(prompter.takeTexts().isEmpty());

    // Go with the partner's read failing: told, the list kept.
    d.type(QStringLiteral("txtEntri0"), QStringLiteral("C1"));
    const quint64 failuresBefore = db::Connection::failureCount();
    // Go runs more than one read. Taking the table away hits the partner's read wherever it comes
    // in the sequence, which a statement number would not guarantee.
    exec(QStringLiteral("alter table Inv_BP rename to Inv_BP_Away"));
    d.click(QStringLiteral("cmdGO"));
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_BP"), prompter.takeTexts());
    // The box already says C1, but the rows are still those of C3 from the last successful read.
    EXPECT_EQ(viewColumn(grid, 0), QStringList{QStringLiteral("SO-C3")});
    w->closeWindow();
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, which is
// done here.
ERP_DB_TEST_SUITE(StockViewsWindows);
