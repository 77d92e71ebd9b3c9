// Sales-return benchmark: how long posting one range of approved sales returns takes (each part row costed at
// its sale's cost, the layers inserted, the lines' cost rolled up, the journal written) and how long reading
// one customer's returnable sale lines takes among many sale lines, on SQLite (a temporary file) and on
// PostgreSQL (a database created for the run and dropped afterwards).
//
//   bench_sales_returns [--returns N] [--sales M] [PostgreSQL connection string]
//
// The data: M posted sales of 5 lines (M x 5 sale lines, 200 customers) with their part rows and cost, and N
// approved returns of 5 lines, return n taking back 1 of every line of sale n, with one part row per line.
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: posting 1,000
// returns in 5 s on SQLite and 15 s on PostgreSQL; one customer's returnable lines among 200,000 sale lines in
// 1 s on either. Exit status: 0 when every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "sales/clsReturJual.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace bench;

namespace {

QString saleNo(int i) { return QStringLiteral("SJ-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString returnNo(int i) { return QStringLiteral("RJ-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString stock(int k) { return QStringLiteral("S%1").arg(k % 2000, 5, 10, QLatin1Char('0')); }
QString customer(int n) { return QStringLiteral("C%1").arg(n % 200, 3, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int sales, int returns, const QDate& saleDate, const QDate& returnDate)
{
    check(cnn.beginTrans(), QStringLiteral("begin"), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit)"), 3, 2000, [&](int i, QVariantList& v) {
        v << stock(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS");
    });
    const QString head = QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Currency_Id, "
                                        "Rate, JlhFaktur, PCTPPN, Posted, IsARModul, Approve_By, acc_pendapatan, acc_piutang, "
                                        "acc_disc, acc_ppn, DueDate)");
    insertRows(cnn, head, 18, sales + returns, [&](int i, QVariantList& v) {
        const bool sale = i < sales;
        const int n = sale ? i : i - sales;
        v << QStringLiteral("GEN") << QStringLiteral("K") << (sale ? QStringLiteral("S") : QStringLiteral("R"))
          << (sale ? saleNo(n) : returnNo(n)) << (sale ? saleDate : returnDate) << customer(n) << QStringLiteral("IDR") << 1.0
          << (sale ? 5 * 10 * 1000.0 : 5 * 1000.0) << 11.0 << (sale ? 1 : 0) << QStringLiteral("0") << QStringLiteral("SPV")
          << QStringLiteral("4110") << QStringLiteral("1100") << QStringLiteral("4900") << QStringLiteral("2100")
          << (sale ? QVariant(saleDate.addDays(30)) : QVariant(QMetaType::fromType<QDate>()));
    });
    // Sale lines first (their Seq_No are 1 .. sales x 5 in a fresh table), then the returns' lines naming them.
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, "
                              "Harga, Amount, BatchNo, QtyReturn, FakturJual, Faktur_SeqNo)"),
               14, (sales + returns) * 5, [&](int i, QVariantList& v) {
                   const bool sale = i < sales * 5;
                   const int k = sale ? i : i - sales * 5;
                   const int n = k / 5;
                   v << QStringLiteral("GEN") << QStringLiteral("K") << (sale ? QStringLiteral("S") : QStringLiteral("R"))
                     << (sale ? saleNo(n) : returnNo(n)) << stock(k) << QStringLiteral("PCS") << QStringLiteral("W1")
                     << (sale ? 10.0 : 1.0) << 1000.0 << (sale ? 10000.0 : 1000.0) << QStringLiteral("B%1").arg(k % 5)
                     << (sale && n < returns ? 1.0 : 0.0) << (sale ? QString() : saleNo(n))
                     << (sale ? 0 : k + 1);
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Penjualan_Detail_Part (PTID, LOID, Tipe, NoFaktur, mstockid, StockId, WareHouseId, "
                              "Qty, HPP, BatchNo, FakturJual)"),
               11, (std::min(sales, returns) + returns) * 5, [&](int i, QVariantList& v) {
                   const bool sale = i < returns * 5;
                   const int k = sale ? i : i - returns * 5;
                   const int n = k / 5;
                   v << QStringLiteral("GEN") << QStringLiteral("K") << (sale ? QStringLiteral("S") : QStringLiteral("R"))
                     << (sale ? saleNo(n) : returnNo(n)) << stock(k) << stock(k) << QStringLiteral("W1")
                     << (sale ? 10.0 : 1.0) << (sale ? 7000.0 : 0.0) << QStringLiteral("B%1").arg(k % 5)
                     << (sale ? QString() : saleNo(n));
               });
    check(cnn.commitTrans(), QStringLiteral("commit"), &cnn);
    check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int sales, int returns, double bar)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    const QDate today = QDate::currentDate();
    const QDate returnDate = today.addDays(-10);
    std::fprintf(stderr, "%s: filling...\n", name);
    QElapsedTimer t;
    t.start();
    fill(cnn, sales, returns, today.addDays(-30), returnDate);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    oCnn = &cnn;
    // One customer's returnable sale lines.
    double pick = 0;
    {
        clsReturJual r;
        t.restart();
        r.OpenDataDtl(QString(), true, customer(7), QStringLiteral("IDR"));
        pick = seconds(t);
        check(!oSystem->IsError() && r.DataSource(1)->RecordCount() == sales / 200 * 5, QStringLiteral("returnable lines"));
    }
    clsReturJual r;
    r.Post_Date1 = r.Post_Date2 = returnDate;
    r.Post_Faktur1 = QStringLiteral("0");
    r.Post_Faktur2 = QStringLiteral("zzz");
    t.restart();
    const costing::PostResult result = r.Post(true);
    const double post = seconds(t);
    check(result.isCompleted() && result.numbers().size() == returns,
          QStringLiteral("posting: %1 %2").arg(costing::PostResult::kindName(result.kind()), result.message()));
    const double total = cnn.scalar(QStringLiteral("select sum(Total) from Inv_FIFO where Tipe='R'")).toDouble();
    check(total == returns * 5 * 700.0, QStringLiteral("the returns' layers"));
    oCnn = nullptr;
    std::printf("%-10s posting %d returns of 5 lines: %.3f s (bar %.0f s) %s\n", name, returns, post, bar,
                post <= bar ? "ok" : "MISSED");
    std::printf("%-10s one customer's returnable lines among %d sale lines: %.3f s (bar 1 s) %s\n", name, sales * 5, pick,
                pick <= 1.0 ? "ok" : "MISSED");
    return post <= bar && pick <= 1.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // the progress window of the run needs no screen
    QApplication app(argc, argv);
    int returns = 1000, sales = 40000;
    const QString pg = bench::CommandLine()
                           .number("--returns", &returns, 1)
                           .number("--sales", &sales, 200)
                           .read(app.arguments());
    returns = std::min(returns, sales);
    bench::Session session;
    bool ok = true;
    try {
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        ok = runBackend(lite, "SQLite", sales, returns, 5.0) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString name = QStringLiteral("erp_bench_sales_returns_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", sales, returns, 15.0);
            } catch (...) {
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_sales_returns: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
