// Quotation benchmark, on SQLite (a temporary file) and on PostgreSQL (a database created for the run and
// dropped afterwards): the outstanding-quotation report (clsQuotation::OpenReportData, mode "1", query and
// fetch) over 20,000 posted quotations of 5 lines and one charge each, spread over 1,000 customers, with
// 40,000 lines and 5,000 charges of posted sales orders naming them.
//
//   bench_quotations [--quotations N] [--runs N] [--no-sqlite] [--keep] [PostgreSQL connection string]
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: 2 s on SQLite,
// 3 s on PostgreSQL (median of the runs). Exit status: 0 when every figure meets its bar, 1 when one misses
// it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "sales/clsQuotation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <vector>

using namespace bench;

namespace {

constexpr int kCustomers = 1000;

QString quotationNo(int i) { return QStringLiteral("QT-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString orderNo(int i) { return QStringLiteral("OJ-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString customer(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }
QString stock(int i) { return QStringLiteral("S%1").arg(i % 2000, 5, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int quotations)
{
    std::mt19937 random(11u);
    const QDate first(2025, 1, 1);
    check(cnn.beginTrans(), QStringLiteral("begin"), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit)"), 3, 2000, [&](int i, QVariantList& v) {
        v << stock(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS");
    });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name)"), 2, kCustomers, [&](int i, QVariantList& v) {
        v << customer(i) << QStringLiteral("Pelanggan %1").arg(i);
    });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, PctPPN, "
                              "Operator, Posted, Closed, CustRefNo)"),
               11, quotations, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << quotationNo(i) << first.addDays(i % 365)
                     << customer(int(random() % kCustomers)) << QStringLiteral("IDR") << 11.0 << QStringLiteral("ADMIN") << 1
                     << (i % 10 == 0 ? 1 : 0) << (i % 3 == 0 ? QStringLiteral("PO-%1").arg(i) : QString());
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, "
                              "JlhDisc, Ongkir)"),
               10, quotations * 5, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << quotationNo(i / 5) << stock(i / 5 * 7 + i % 5)
                     << QStringLiteral("PCS") << 20.0 << 1000.0 << 20000.0 << 0.0 << 10.0;
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Quotation_Charges (PTID, LOID, Order_No, AccId, Description, Unit, Qty, Harga, Amount)"),
               9, quotations, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << quotationNo(i) << QStringLiteral("4100")
                     << QStringLiteral("Biaya Kirim") << QStringLiteral("LOT") << 1.0 << 300.0 << 300.0;
               });
    const int orderLines = quotations * 2;
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, "
                              "Posted, Closed)"),
               8, orderLines / 4, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i) << first << customer(i % kCustomers)
                     << QStringLiteral("IDR") << (i % 5 == 0 ? 0 : 1) << 0;
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, PRNO)"),
               9, orderLines, [&](int i, QVariantList& v) {
                   const int q = int(random() % quotations);
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i / 4) << stock(q * 7 + int(random() % 5))
                     << QStringLiteral("PCS") << double(1 + random() % 20) << 1000.0 << 1000.0 << quotationNo(q);
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, Qty, Harga, "
                              "Amount, PRNO)"),
               9, quotations / 4, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << orderNo(i % (orderLines / 4)) << QStringLiteral("4100")
                     << QStringLiteral("Biaya Kirim") << 1.0 << 300.0 << 300.0 << quotationNo(i * 4);
               });
    check(cnn.commitTrans(), QStringLiteral("commit"), &cnn);
    check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int quotations, int runs, double bar)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: filling...\n", name);
    QElapsedTimer t;
    t.start();
    fill(cnn, quotations);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    oCnn = &cnn;
    std::vector<double> times;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        clsQuotation q;
        q.R_OS = QStringLiteral("1");
        q.R_Currency = QStringLiteral("IDR");
        QElapsedTimer run;
        run.start();
        q.OpenReportData();
        db::Recordset* rs = q.DataSource(0);
        check(rs->isOpen(), QStringLiteral("the report: ") + sErrMsg);
        rows = rs->RecordCount();
        times.push_back(seconds(run));
    }
    oCnn = nullptr;
    const double s = median(times);
    std::printf("%-10s outstanding quotations, %d rows of %d quotations: %.3f s (bar %.1f s) %s\n", name, rows, quotations, s,
                bar, s <= bar ? "ok" : "MISSED");
    return s <= bar;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int quotations = 20000, runs = 3;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--quotations", &quotations)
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
            ok = runBackend(lite, "SQLite", quotations, runs, 2.0) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString dbName = QStringLiteral("erp_bench_quotations_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + dbName), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = dbName;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", quotations, runs, 3.0);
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
        std::fprintf(stderr, "bench_quotations: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
