// Sales-order benchmark, on SQLite (a temporary file) and on PostgreSQL (a database created for the run and
// dropped afterwards):
//   - picker: the approved open orders of one customer (clsOrderJual::OpenDataLookUp, query and fetch) over
//     200,000 orders of 3 lines and one charge each, spread over 2,000 customers;
//   - open quotation lines: clsOrderJual::OpenDataOSReq for a customer whose 500 quotations hold 5,000 lines
//     and 500 charges, a quarter of them ordered in part, among 10,000 quotations of other customers.
//
//   bench_salesorders [--orders N] [--runs N] [--no-sqlite] [--keep] [PostgreSQL connection string]
//
// --keep leaves the PostgreSQL database in place (its name is printed) for a look at the plans.
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: 0.5 s each
// (median of the runs). Exit status: 0 when every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "sales/clsOrderJual.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <vector>

using namespace bench;

namespace {

constexpr int kCustomers = 2000;
constexpr int kTargetQuotations = 500;   // of customer C00000, 10 lines and one charge each
constexpr int kOtherQuotations = 10000;  // of the other customers, 5 lines each

QString orderNo(int i) { return QStringLiteral("OJ-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString quotationNo(int i) { return QStringLiteral("QT-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString customer(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }
QString stock(int i) { return QStringLiteral("S%1").arg(i % 2000, 5, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int orders)
{
    std::mt19937 random(7u);
    const QDate first(2025, 1, 1);
    check(cnn.beginTrans(), QStringLiteral("begin"), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit)"), 3, 2000, [&](int i, QVariantList& v) {
        v << stock(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS");
    });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Customer (PTID, LOID, Cust_Id, Cust_Name)"), 4, kCustomers,
               [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << customer(i) << QStringLiteral("Pelanggan %1").arg(i);
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, "
                              "Currency_Id, Rate, PctPPN, PctDisc, JlhDisc, Posted, Closed, Approve_By)"),
               14, orders, [&](int i, QVariantList& v) {
                   const QDate d = first.addDays(random() % 365);
                   const int state = int(random() % 10);
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i) << d << d.addDays(7)
                     << customer(int(random() % kCustomers)) << QStringLiteral("IDR") << 1.0 << 11.0 << 0.0 << 0.0
                     << (state < 8 ? 1 : 0) << (state < 5 ? 0 : state < 8 ? 1 : 2) << QStringLiteral("ADMIN");
               });
    const int quotations = kTargetQuotations + kOtherQuotations;
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, PRNO)"),
               9, orders * 3, [&](int i, QVariantList& v) {
                   const double qty = double(1 + random() % 20), price = double(random() % 100000);
                   // Every fourth line comes from a quotation.
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i / 3) << stock(int(random() % 2000))
                     << QStringLiteral("PCS") << qty << price << qty * price
                     << (i % 4 == 0 ? quotationNo(int(random() % quotations)) : QString());
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, Qty, Harga, "
                              "Unit, Amount, PRNO)"),
               10, orders, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i) << QStringLiteral("6100")
                     << QStringLiteral("Biaya Kirim") << 1.0 << 50000.0 << QStringLiteral("LOT") << 50000.0
                     << (i % 8 == 0 ? quotationNo(int(random() % quotations)) : QString());
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Operator, Posted, Closed)"),
               8, quotations, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << quotationNo(i) << first.addDays(i % 365)
                     << (i < kTargetQuotations ? customer(0) : customer(1 + int(random() % (kCustomers - 1))))
                     << QStringLiteral("ADMIN") << 1 << 0;
               });
    const int targetLines = kTargetQuotations * 10;
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, PctDisc)"),
               9, targetLines + kOtherQuotations * 5, [&](int i, QVariantList& v) {
                   const int q = i < targetLines ? i / 10 : kTargetQuotations + (i - targetLines) / 5;
                   v << QStringLiteral("GEN") << QStringLiteral("K") << quotationNo(q) << stock(i * 13) << QStringLiteral("PCS")
                     << 50.0 << 1000.0 << 50000.0 << 0.0;
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Quotation_Charges (PTID, LOID, Order_No, AccId, Description, Unit, Qty, Harga, Amount)"),
               9, kTargetQuotations, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << quotationNo(i) << QStringLiteral("6100")
                     << QStringLiteral("Biaya Kirim") << QStringLiteral("LOT") << 3.0 << 100.0 << 300.0;
               });
    // A quarter of the target customer's quotation lines are ordered in part.
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, PRNO)"),
               9, targetLines / 4, [&](int i, QVariantList& v) {
                   const int line = i * 4;
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(orders + i / 10) << stock(line * 13)
                     << QStringLiteral("PCS") << 10.0 << 1000.0 << 10000.0 << quotationNo(line / 10);
               });
    check(cnn.commitTrans(), QStringLiteral("commit"), &cnn);
    check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

struct Figure {
    double seconds;
    int rows;
};

template <class F>
Figure measure(int runs, F&& open)
{
    std::vector<double> times;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        clsOrderJual o;
        QElapsedTimer t;
        t.start();
        db::Recordset* rs = open(o);
        times.push_back(seconds(t));
        check(rs->isOpen(), QStringLiteral("the query: ") + sErrMsg);
        rows = rs->RecordCount();
    }
    return {median(times), rows};
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int orders, int runs)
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
    const Figure picker = measure(runs, [](clsOrderJual& o) {
        o.CUST_ID = customer(42);
        o.OpenDataLookUp();
        return o.DataSource(0);
    });
    const Figure open = measure(runs, [](clsOrderJual& o) {
        o.OpenDataOSReq(customer(0));
        return o.DataSource(4);
    });
    oCnn = nullptr;
    const double bar = 0.5;
    std::printf("%-10s picker of one customer, %d of %d orders: %.3f s (bar %.1f s) %s\n", name, picker.rows, orders,
                picker.seconds, bar, picker.seconds <= bar ? "ok" : "MISSED");
    std::printf("%-10s open quotation lines of one customer, %d rows: %.3f s (bar %.1f s) %s\n", name, open.rows,
                open.seconds, bar, open.seconds <= bar ? "ok" : "MISSED");
    return picker.seconds <= bar && open.seconds <= bar;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int orders = 200000, runs = 3;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--orders", &orders)
                           .number("--runs", &runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    bench::Session session;
    bool ok = true;
    try {
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        if (sqlite)
            ok = runBackend(lite, "SQLite", orders, runs) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString dbName = QStringLiteral("erp_bench_salesorders_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + dbName), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = dbName;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", orders, runs);
            } catch (...) {
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + dbName);
                throw;
            }
            if (keep)
                std::fprintf(stderr, "kept database %s\n", qPrintable(dbName));
            else
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + dbName);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_salesorders: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
