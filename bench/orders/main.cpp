// Order benchmark: how long the outstanding purchase-order report (lines and charges, all suppliers) takes over
// 20,000 approved orders of 5 lines and one charge each and 40,000 posted receipt lines against them, and the
// outstanding purchase-request report over 20,000 approved requests of 5 lines and 40,000 order lines naming
// them, on SQLite (a temporary file) and on PostgreSQL (a database created for the run and dropped afterwards).
//
//   bench_orders [--orders N] [--runs N] [PostgreSQL connection string]
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: 2 s on SQLite,
// 3 s on PostgreSQL for each report (median of the runs). Exit status: 0 when every figure meets its bar, 1 when one misses
// it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/clsOrderBeliReq.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace bench;

namespace {

QString orderNo(int i) { return QStringLiteral("OP-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString requestNo(int i) { return QStringLiteral("PR-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString requestStock(int line) { return QStringLiteral("S%1").arg(int((line / 5 * 13 + line % 5 * 397) % 2000), 5, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int orders)
{
    std::mt19937 random(5u);
    const QDate first(2025, 1, 1);
    check(cnn.beginTrans(), QStringLiteral("begin"), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit, Merek_Id)"), 4, 2000, [&](int i, QVariantList& v) {
        v << QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS")
          << QStringLiteral("M%1").arg(i % 20);
    });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name)"), 4, 500, [&](int i, QVariantList& v) {
        v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("V%1").arg(i, 4, 10, QLatin1Char('0'))
          << QStringLiteral("Pemasok %1").arg(i);
    });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Vendor_Id, Currency_Id, "
                              "Rate, PCTPPN, PCTDISC, JLHDISC, Posted, Closed, Approve_By)"),
               14, orders, [&](int i, QVariantList& v) {
                   const QDate d = first.addDays(random() % 365);
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i) << d << d.addDays(14)
                     << QStringLiteral("V%1").arg(int(random() % 500), 4, 10, QLatin1Char('0')) << QStringLiteral("IDR") << 1.0
                     << 11.0 << 0.0 << 0.0 << 1 << int(random() % 20 == 0 ? 2 : 0) << QStringLiteral("ADMIN");
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, "
                              "PctDisc2, PctDisc3, PctDisc4, JlhDisc, PRNO)"),
               13, orders * 5, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i / 5)
                     << QStringLiteral("S%1").arg(int((i / 5 * 7 + i % 5 * 311) % 2000), 5, 10, QLatin1Char('0')) << QStringLiteral("PCS")
                     << double(1 + random() % 20) << double(random() % 100000) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << QString();
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Pembelian_Charges (PTID, LOID, Order_No, AccId, Description, Qty, Harga, Unit, Amount)"),
               9, orders, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i) << QStringLiteral("6100") << QStringLiteral("Biaya Kirim")
                     << 1.0 << 50000.0 << QStringLiteral("LOT") << 50000.0;
               });
    // One receipt per two lines' worth: 40,000 receipt lines over 8,000 receipts of 5 lines, each on one order.
    const int receipts = orders * 2 / 5;
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, Currency_Id, Posted)"),
               9, receipts, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("B") << QStringLiteral("PB-%1").arg(i, 9, 10, QLatin1Char('0'))
                     << orderNo(int(i * 5 / 2) % orders) << first.addDays(random() % 365) << QString() << QStringLiteral("IDR") << 1;
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty)"), 6, receipts * 5,
               [&](int i, QVariantList& v) {
                   const int order = int(i / 5 * 5 / 2) % orders;
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("B")
                     << QStringLiteral("PB-%1").arg(i / 5, 9, 10, QLatin1Char('0'))
                     << QStringLiteral("S%1").arg(int((order * 7 + i % 5 * 311) % 2000), 5, 10, QLatin1Char('0'))
                     << double(1 + random() % 20);
               });
    // Requests: 20,000 approved (one in 20 cancelled) of 5 lines, and 8,000 approved orders of 5 lines that
    // name them line by line (40,000 order lines), each on the request line's own product; in another currency,
    // so that the order report above measures the same rows as before.
    const int requests = orders;
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Request (PTID, LOID, Order_No, Tgl_Order, Keterangan, Operator, Posted, Closed, "
                              "Approve_By)"),
               9, requests, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << requestNo(i) << first.addDays(random() % 365) << QString()
                     << QStringLiteral("ADMIN") << 1 << int(random() % 20 == 0 ? 2 : 0) << QStringLiteral("ADMIN");
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Request_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Keterangan, DueDate)"),
               8, requests * 5, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << requestNo(i / 5) << requestStock(i) << QStringLiteral("PCS")
                     << double(1 + random() % 20) << QString() << first.addDays(random() % 400);
               });
    const int requestOrders = requests * 2 / 5;
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Posted, Closed)"),
               8, requestOrders, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("OR-%1").arg(i, 9, 10, QLatin1Char('0'))
                     << first.addDays(random() % 365) << QStringLiteral("V0001") << QStringLiteral("USD") << 1 << 0;
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, PRNO)"), 7,
               requestOrders * 5, [&](int i, QVariantList& v) {
                   // Order line i takes request line (i * 5 / 2): every request line of two in five.
                   const int line = int(qint64(i) * 5 / 2) % (requests * 5);
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("OR-%1").arg(i / 5, 9, 10, QLatin1Char('0'))
                     << requestStock(line) << QStringLiteral("PCS") << double(1 + random() % 20) << requestNo(line / 5);
               });
    check(cnn.commitTrans(), QStringLiteral("commit"), &cnn);
    // The planner's statistics of the filled tables, as a running database keeps them.
    check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int orders, int runs, double bar)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: filling...\n", name);
    QElapsedTimer t;
    t.start();
    fill(cnn, orders);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    oCnn = &cnn;
    std::vector<double> times;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        clsOrderBeli o;
        o.R_OS = QStringLiteral("1");
        o.R_Data_Print = QStringLiteral("1");
        o.R_Currency = QStringLiteral("IDR");
        QElapsedTimer run;
        run.start();
        o.OpenReportData();
        times.push_back(seconds(run));
        check(o.DataSource(0)->isOpen(), QStringLiteral("the report query: ") + sErrMsg);
        rows = o.DataSource(0)->RecordCount();
    }
    std::vector<double> requestTimes;
    int requestRows = 0;
    for (int r = 0; r < runs; ++r) {
        clsOrderBeliReq q;
        q.R_OS = QStringLiteral("1");
        QElapsedTimer run;
        run.start();
        q.OpenReportData();
        requestTimes.push_back(seconds(run));
        check(q.DataSource(0)->isOpen(), QStringLiteral("the request report query: ") + sErrMsg);
        requestRows = q.DataSource(0)->RecordCount();
    }
    oCnn = nullptr;
    const double m = median(times);
    std::printf("%-10s outstanding order report, %d rows: %.3f s (bar %.1f s) %s\n", name, rows, m, bar,
                m <= bar ? "ok" : "MISSED");
    const double mr = median(requestTimes);
    std::printf("%-10s outstanding request report, %d rows: %.3f s (bar %.1f s) %s\n", name, requestRows, mr, bar,
                mr <= bar ? "ok" : "MISSED");
    return m <= bar && mr <= bar;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int orders = 20000, runs = 3;
    const QString pg = bench::CommandLine()
                           .number("--orders", &orders)
                           .number("--runs", &runs, 1)
                           .read(app.arguments());
    bench::Session session;
    bool ok = true;
    try {
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        ok = runBackend(lite, "SQLite", orders, runs, 2.0) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString name = QStringLiteral("erp_bench_orders_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", orders, runs, 3.0);
            } catch (...) {
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_orders: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
