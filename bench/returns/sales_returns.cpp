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
// Both companies are filled first; their returns are then posted and unposted R times over (3), the companies
// in turn, the medians taken. The connection string may also come from ERP_TEST_PG; without one only SQLite
// runs. Bars: posting 1,000 returns in 5 s on SQLite and 15 s on
// PostgreSQL; the unposting within the posting's own time (unpost/post at most 1); one customer's returnable
// lines among 200,000 sale lines in 1 s on either; the posting's and the unposting's time per return beside all
// the sales within 1.5 x their time beside a tenth of them (the fastest run of each). Exit status: 0 when every figure meets its bar, 1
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
    double fastestPost = 0, fastestUnpost = 0;
    QStringList each;  // each run's post/unpost
};

// One company of the measure, its connection kept open while the runs go from one company to the other.
struct Company {
    db::Connection cnn;
    QDate returnDate;
    std::vector<double> posts, unposts;
    Figures f;
};

// Fills a new company of `sales` sales and `returns` returns and reads one customer's returnable lines.
void prepare(Company& c, const db::ConnectionSettings& settings, const char* name, int sales, int returns)
{
    check(c.cnn.open(settings), QStringLiteral("opening the database"), &c.cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(c.cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    const QDate today = QDate::currentDate();
    c.returnDate = today.addDays(-10);
    std::fprintf(stderr, "%s: filling %d sale lines...\n", name, sales * 5);
    QElapsedTimer t;
    t.start();
    fill(c.cnn, sales, returns, today.addDays(-30), c.returnDate);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    oCnn = &c.cnn;
    clsReturJual r;
    t.restart();
    r.OpenDataDtl(QString(), true, customer(7), QStringLiteral("IDR"));
    c.f.pick = seconds(t);
    // Customer 7's sales are 7, 207, 407, ... below `sales`, every line still returnable.
    const int want = sales > 7 ? ((sales - 8) / 200 + 1) * 5 : 0;
    check(!oSystem->IsError() && r.DataSource(1)->RecordCount() == want,
          QStringLiteral("returnable lines: %1, %2 expected").arg(r.DataSource(1)->RecordCount()).arg(want));
    oCnn = nullptr;
}

// Posts the company's returns and unposts them again (the unposting leaves the returns as the posting found them).
void postAndUnpost(Company& c, int returns)
{
    oCnn = &c.cnn;
    clsReturJual r;
    r.Post_Date1 = r.Post_Date2 = c.returnDate;
    r.Post_Faktur1 = QStringLiteral("0");
    r.Post_Faktur2 = QStringLiteral("zzz");
    const auto layersOfReturns = [&](const char* what) {
        return c.cnn.scalar(QStringLiteral("select %1 from Inv_FIFO where Tipe='R'").arg(QLatin1String(what))).toDouble();
    };
    QElapsedTimer t;
    t.start();
    const costing::PostResult posted = r.Post(true);
    c.posts.push_back(seconds(t));
    check(posted.isCompleted() && posted.numbers().size() == returns,
          QStringLiteral("posting: %1 %2").arg(costing::PostResult::kindName(posted.kind()), posted.message()));
    check(layersOfReturns("sum(Total)") == returns * 5 * 700.0, QStringLiteral("the returns' layers"));
    t.restart();
    const costing::PostResult unposted = r.Post(false);
    c.unposts.push_back(seconds(t));
    check(unposted.isCompleted() && unposted.numbers().size() == returns,
          QStringLiteral("unposting: %1 %2").arg(costing::PostResult::kindName(unposted.kind()), unposted.message()));
    check(layersOfReturns("count(*)") == 0, QStringLiteral("the returns' layers left after the unposting"));
    c.f.each << QStringLiteral("%1/%2").arg(c.posts.back(), 0, 'f', 2).arg(c.unposts.back(), 0, 'f', 2);
    c.f.post = median(c.posts);
    c.f.unpost = median(c.unposts);
    c.f.fastestPost = *std::min_element(c.posts.begin(), c.posts.end());
    c.f.fastestUnpost = *std::min_element(c.unposts.begin(), c.unposts.end());
    oCnn = nullptr;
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
    // Both companies are filled first and their runs taken in turn, so that the machine's own swings over the
    // minutes of the run fall on both alike and not on their ratio.
    Company smaller, larger;
    prepare(smaller, database(QStringLiteral("small")), name, fewer, returns);
    prepare(larger, database(QStringLiteral("large")), name, sales, returns);
    for (int i = 0; i < runs; ++i) {
        postAndUnpost(smaller, returns);
        postAndUnpost(larger, returns);
    }
    const Figures& small = smaller.f;
    const Figures& large = larger.f;
    bool ok = report(name, fewer, returns, runs, small, bar);
    ok = report(name, sales, returns, runs, large, bar) && ok;
    // The growth compares each company's fastest run: a run of a few tenths of a second on a shared machine is
    // now and then slowed by half by other work, never sped up, while a question that reads the whole company
    // slows every run.
    const double postGrowth = small.fastestPost > 0 ? large.fastestPost / small.fastestPost : 0;
    const double unpostGrowth = small.fastestUnpost > 0 ? large.fastestUnpost / small.fastestUnpost : 0;
    const bool flat = postGrowth <= kGrowthBar && unpostGrowth <= kGrowthBar;
    std::printf("%-10s per return as the sale lines grow %.0f-fold (%d -> %d), the fastest of %d runs: post %.3f -> %.3f ms "
                "(x%.2f), unpost %.3f -> %.3f ms (x%.2f) (bar x%.1f) %s\n",
                name, double(sales) / fewer, fewer * 5, sales * 5, runs, small.fastestPost * 1000 / returns,
                large.fastestPost * 1000 / returns, postGrowth, small.fastestUnpost * 1000 / returns,
                large.fastestUnpost * 1000 / returns, unpostGrowth, kGrowthBar, flat ? "ok" : "MISSED");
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
