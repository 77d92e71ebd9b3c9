// Sales-return benchmark: how long posting one range of approved sales returns takes (each part row costed at
// its sale's cost, the layers inserted, the lines' cost rolled up, the journal written), how long unposting it
// again takes (the layers removed unless drawn on or named as a batch, the journals removed), and how long
// reading one customer's returnable sale lines takes among many sale lines, on SQLite (temporary files) and on
// PostgreSQL (databases created for the run and dropped afterwards). Every figure is taken twice: beside a tenth
// of the sales and beside all of them, so that a return whose cost grows with the company's sales is seen.
//
//   bench_sales_returns [--returns N] [--sales M] [--runs R] [--no-sqlite] [PostgreSQL connection string]
//
// The data: M posted sales of 5 lines (M x 5 sale lines, 200 customers) with their part rows and cost, and N
// approved returns of 5 lines, return n taking back 1 of every line of sale n, with one part row per line.
// The returns are posted and unposted R times over (3), the medians taken. The connection string may also come
// from ERP_TEST_PG; without one only SQLite runs. Bars: posting 1,000 returns in 5 s on SQLite and 15 s on
// PostgreSQL; the unposting within the posting's own time (unpost/post at most 1); one customer's returnable
// lines among 200,000 sale lines in 1 s on either; the posting's and the unposting's time per return beside all
// the sales within 1.5 x their time beside a tenth of them. Exit status: 0 when every figure meets its bar, 1
// when one misses it, 2 on an error.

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

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace bench;

namespace {

// How much a return's posting or unposting may slow when the company's sales grow tenfold.
constexpr double kGrowthBar = 1.5;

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

struct Figures {
    double pick = 0, post = 0, unpost = 0;  // seconds, the runs' medians
    QStringList each;                       // each run's post/unpost
};

// Fills a new company of `sales` sales and `returns` returns, reads one customer's returnable lines, then posts
// and unposts the returns `runs` times over (the unposting leaves the returns as the posting found them).
Figures measure(const db::ConnectionSettings& settings, const char* name, int sales, int returns, int runs)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    const QDate today = QDate::currentDate();
    const QDate returnDate = today.addDays(-10);
    std::fprintf(stderr, "%s: filling %d sale lines...\n", name, sales * 5);
    QElapsedTimer t;
    t.start();
    fill(cnn, sales, returns, today.addDays(-30), returnDate);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    oCnn = &cnn;
    Figures f;
    {
        clsReturJual r;
        t.restart();
        r.OpenDataDtl(QString(), true, customer(7), QStringLiteral("IDR"));
        f.pick = seconds(t);
        check(!oSystem->IsError() && r.DataSource(1)->RecordCount() == sales / 200 * 5, QStringLiteral("returnable lines"));
    }
    clsReturJual r;
    r.Post_Date1 = r.Post_Date2 = returnDate;
    r.Post_Faktur1 = QStringLiteral("0");
    r.Post_Faktur2 = QStringLiteral("zzz");
    const auto layersOfReturns = [&](const char* what) {
        return cnn.scalar(QStringLiteral("select %1 from Inv_FIFO where Tipe='R'").arg(QLatin1String(what))).toDouble();
    };
    std::vector<double> posts, unposts;
    for (int i = 0; i < runs; ++i) {
        t.restart();
        const costing::PostResult posted = r.Post(true);
        posts.push_back(seconds(t));
        check(posted.isCompleted() && posted.numbers().size() == returns,
              QStringLiteral("posting: %1 %2").arg(costing::PostResult::kindName(posted.kind()), posted.message()));
        check(layersOfReturns("sum(Total)") == returns * 5 * 700.0, QStringLiteral("the returns' layers"));
        t.restart();
        const costing::PostResult unposted = r.Post(false);
        unposts.push_back(seconds(t));
        check(unposted.isCompleted() && unposted.numbers().size() == returns,
              QStringLiteral("unposting: %1 %2").arg(costing::PostResult::kindName(unposted.kind()), unposted.message()));
        check(layersOfReturns("count(*)") == 0, QStringLiteral("the returns' layers left after the unposting"));
        f.each << QStringLiteral("%1/%2").arg(posts.back(), 0, 'f', 2).arg(unposts.back(), 0, 'f', 2);
    }
    oCnn = nullptr;
    f.post = median(posts);
    f.unpost = median(unposts);
    return f;
}

// Prints one size's figures; true when they meet their bars.
bool report(const char* name, int sales, int returns, int runs, const Figures& f, double bar)
{
    // Unposting is the same work backwards: its bar is the posting's own time.
    const double ratio = f.post > 0 ? f.unpost / f.post : 0;
    std::printf("%-10s %d returns of 5 lines among %d sale lines, median of %d runs: post %.3f s (bar %.0f s) %s, unpost %.3f s, "
                "unpost/post %.2f (bar 1) %s; each run post/unpost %s s\n",
                name, returns, sales * 5, runs, f.post, bar, f.post <= bar ? "ok" : "MISSED", f.unpost, ratio,
                ratio <= 1 ? "ok" : "MISSED", qPrintable(f.each.join(QStringLiteral(", "))));
    std::printf("%-10s one customer's returnable lines among %d sale lines: %.3f s (bar 1 s) %s\n", name, sales * 5, f.pick,
                f.pick <= 1.0 ? "ok" : "MISSED");
    return f.post <= bar && ratio <= 1 && f.pick <= 1.0;
}

// The same returns beside a tenth of the sales and beside all of them: what a return costs must not grow with
// the company's other documents (a question that reads every sale line would).
bool runBackend(const std::function<db::ConnectionSettings(const QString& tag)>& database, const char* name, int sales,
                int returns, int runs, double bar)
{
    const int fewer = std::max(returns, sales / 10);
    const Figures small = measure(database(QStringLiteral("small")), name, fewer, returns, runs);
    bool ok = report(name, fewer, returns, runs, small, bar);
    const Figures large = measure(database(QStringLiteral("large")), name, sales, returns, runs);
    ok = report(name, sales, returns, runs, large, bar) && ok;
    const double postGrowth = small.post > 0 ? large.post / small.post : 0;
    const double unpostGrowth = small.unpost > 0 ? large.unpost / small.unpost : 0;
    const bool flat = postGrowth <= kGrowthBar && unpostGrowth <= kGrowthBar;
    std::printf("%-10s per return as the sale lines grow %.0f-fold (%d -> %d): post %.3f -> %.3f ms (x%.2f), unpost %.3f -> "
                "%.3f ms (x%.2f) (bar x%.1f) %s\n",
                name, double(sales) / fewer, fewer * 5, sales * 5, small.post * 1000 / returns, large.post * 1000 / returns,
                postGrowth, small.unpost * 1000 / returns, large.unpost * 1000 / returns, unpostGrowth, kGrowthBar,
                flat ? "ok" : "MISSED");
    std::fflush(stdout);
    return ok && flat;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // the progress window of the run needs no screen
    QApplication app(argc, argv);
    int returns = 1000, sales = 40000, runs = 3;
    bool sqlite = true;
    const QString pg = bench::CommandLine()
                           .number("--returns", &returns, 1)
                           .number("--sales", &sales, 200)
                           .number("--runs", &runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());
    returns = std::min(returns, sales);
    bench::Session session;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    bool ok = true;
    try {
        QTemporaryDir dir;
        if (sqlite)
            ok = runBackend(
                     [&](const QString& tag) {
                         db::ConnectionSettings lite;
                         lite.database = dir.path() + QStringLiteral("/bench-%1.db").arg(tag);
                         return lite;
                     },
                     "SQLite", sales, returns, runs, 5.0)
                 && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            QStringList made;
            const auto database = [&](const QString& tag) {
                const QString name = QStringLiteral("erp_bench_sales_returns_%1_%2").arg(QCoreApplication::applicationPid()).arg(tag);
                check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
                made << name;
                db::ConnectionSettings s = admin;
                s.database = name;
                return s;
            };
            const auto drop = [&] {
                for (const QString& name : made)
                    server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            };
            bool pgOk = false;
            try {
                pgOk = runBackend(database, "PostgreSQL", sales, returns, runs, 15.0);
            } catch (...) {
                drop();
                throw;
            }
            drop();
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_sales_returns: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
