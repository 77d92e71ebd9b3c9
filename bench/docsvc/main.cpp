// Costing document services benchmark: with 500,000 cost layers in Inv_FIFO (5,000 products of 100 layers),
// how long the batch picker takes to open on a product and show its first screen, and how long CloseOrders
// takes over a month of 10,000 sales orders (three lines each, half of them delivered in full, every one of
// them in the other state before the run, so that each order is written), on SQLite (a temporary file) and on
// PostgreSQL (a database created for the run and dropped afterwards), offscreen in a main window's MDI area.
// The picker figure is the median of several runs; CloseOrders runs once per backend.
//
//   bench_docsvc [--layers N] [--orders N] [--runs N] [--history H] [--no-sqlite] [--keep] [PostgreSQL connection string]
//
// With --history H both figures are taken again in a company with H closed sales orders of 5 lines and 5 H used-up
// layers of the same products behind (two years of a shop: 365,000 orders, 1,825,000 order lines and layers,
// dated before the layers above), and the growth of each stated (bar x1.5).
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Exit status: 0 when every
// figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/OrderFulfilment.h"
#include "costing/clsStockFIFO.h"
#include "costing/frmStockFIFO.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

constexpr int kLayersPerProduct = 100;
constexpr double kPickerBar = 0.2;
constexpr double kCloseOrdersBar = 30.0;

QString product(int i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }

// Rows in one transaction with one prepared statement per table.
void fill(db::Connection& cnn, int layers, int orders)
{
    db::TransactionGuard tx(cnn);
    const QDate first(2024, 1, 1);
    for (int i = 0; i < layers; ++i) {
        const int p = i / kLayersPerProduct, n = i % kLayersPerProduct;
        const double in = 10 + n % 7, out = n % 3 == 0 ? in : n % 5;
        check(tx.run(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                                    " InQty, OutQty, Harga, Total) values (?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {sPTID, sLOID, QStringLiteral("B-%1").arg(i, 7, 10, QLatin1Char('0')), product(p),
                      n % 2 ? QStringLiteral("W1") : QStringLiteral("W2"), first.addDays(n * 3), QStringLiteral("L%1").arg(n),
                      in, out, 1.25 + n, in * (1.25 + n)}),
              QStringLiteral("a layer"), &cnn);
    }
    for (int o = 0; o < orders; ++o) {
        const QString no = QStringLiteral("SO-%1").arg(o, 6, 10, QLatin1Char('0'));
        const bool delivered = o % 2 == 0;
        // each order starts in the state it does not have, so the run writes every one
        check(tx.run(QStringLiteral("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Closed) values (?, ?, ?, ?, ?)"),
                     {sPTID, sLOID, no, QDate(2024, 3, 1 + o % 31), delivered ? 0 : 1}),
              QStringLiteral("an order"), &cnn);
        const QString dn = QStringLiteral("S-%1").arg(o, 6, 10, QLatin1Char('0'));
        if (delivered)
            check(tx.run(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Order_No, Posted)"
                                        " values (?, ?, 'S', ?, ?, ?, 1)"),
                         {sPTID, sLOID, dn, QDate(2024, 3, 1 + o % 31), no}),
                  QStringLiteral("a delivery"), &cnn);
        for (int l = 0; l < 3; ++l) {
            const QString stock = product((o * 3 + l) % 5000);
            check(tx.run(QStringLiteral("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty) values (?, ?, ?, ?, ?)"),
                         {sPTID, sLOID, no, stock, 5 + l}),
                  QStringLiteral("an order line"), &cnn);
            if (delivered)
                check(tx.run(QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty)"
                                            " values (?, ?, 'S', ?, ?, ?)"),
                             {sPTID, sLOID, dn, stock, 5 + l}),
                      QStringLiteral("a delivery line"), &cnn);
        }
    }
    check(tx.commit(), QStringLiteral("commit"), &cnn);
    cnn.execute(QStringLiteral("analyze"));
}

struct Timings {
    std::vector<double> picker;
    int pickerRows = 0;
    double closeOrders = 0;
};

void measure(int layers, int runs, Timings& f)
{
    auto* w = ui::WindowHost::instance<frmStockFIFO>();
    const int products = std::max(1, layers / kLayersPerProduct);
    for (int run = 0; run < runs; ++run) {
        clsStockFIFO data;
        data.setStockId(product((run * 977) % products));
        data.setFifoDate(QDate(2024, 6, 30));
        QElapsedTimer t;
        t.start();
        w->ShowLookUp(&data);
        showNow(w->findChild<QTableView*>(QStringLiteral("tdbGrid")));
        f.picker.push_back(seconds(t));
        f.pickerRows = w->findChild<QTableView*>(QStringLiteral("tdbGrid"))->model()->rowCount();
        check(f.pickerRows > 0, QStringLiteral("the picker lists layers"));
        w->closeWindow();
    }
    QElapsedTimer t;
    t.start();
    check(costing::CloseOrders(QStringLiteral("2"), QDate(2024, 3, 1), QDate(2024, 3, 31)), QStringLiteral("CloseOrders"));
    f.closeOrders = seconds(t);
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int layers, int orders, int runs, const History& history,
                bench::Figures& figures)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: inserting %d layers and %d orders...\n", name, layers, orders);
    oCnn = &cnn;
    fill(cnn, layers, orders);
    fillHistory(cnn, history);
    Timings f;
    measure(layers, runs, f);
    auto rs = cnn.query(QStringLiteral("select count(*) as n from Inv_Order_Penjualan where Closed = 1 and Order_No like 'SO-%'"));
    const int closed = rs->isOpen() ? int(rs->number(QStringLiteral("n"))) : -1;
    check(closed == (orders + 1) / 2, QStringLiteral("CloseOrders closed the delivered half"));
    oCnn = nullptr;
    ui::WindowHost::clear();
    const double picker = median(f.picker);
    const bool ok = picker < kPickerBar && f.closeOrders < kCloseOrdersBar;
    figures = {{QStringLiteral("the batch picker (median)"), picker}, {QStringLiteral("CloseOrders"), f.closeOrders}};
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 orders of two years").arg(history.documents) : QString();
    std::printf("%-10s%s picker open+first screen %.3f s, %d rows (bar %.1f)  CloseOrders %d orders %.2f s (bar %.0f)  %s; picker "
                "min / median / max %s s\n",
                name, qPrintable(behind), picker, f.pickerRows, kPickerBar, orders, f.closeOrders, kCloseOrdersBar, ok ? "ok" : "MISSED",
                qPrintable(spread(f.picker)));
    std::fflush(stdout);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int layers = 500000, orders = 10000, runs = 5, history = 0;
    bool keep = false, sqlite = true;
    const QString pg = bench::CommandLine()
                           .number("--layers", &layers)
                           .number("--orders", &orders)
                           .number("--runs", &runs, 1)
                           .number("--history", &history, 0)
                           .flag("--keep", &keep)
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());

    bench::Session session;

    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1280, 800);
    main.show();
    ui::WindowHost::setMdiArea(area);

    bool ok = true;
    try {
        ok = eachBackend("docsvc", sqlite, pg, [&](Databases& dbs, const QString&) {
            bool passed = true;
            bench::Figures own, two;
            passed = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), layers, orders, runs, History(), own) && passed;
            if (history > 0) {
                History h;
                h.documents = history;
                h.last = QDate(2023, 12, 31);
                h.productPrefix = QStringLiteral("P");
                h.productWidth = 6;
                h.products = std::max(1, layers / kLayersPerProduct);
                h.salesOrders = h.layers = true;
                passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), layers, orders, runs, h, two) && passed;
                passed = reportGrowth(dbs.backend(), own, two) && passed;
            }
            return passed;
        }, keep);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_docsvc: %s\n", e.what());
        return 2;
    }
    ui::WindowHost::setMdiArea(nullptr);
    return ok ? 0 : 1;
}
