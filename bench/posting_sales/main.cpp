// Sales posting benchmark. A company with 2,000 products, 20,000 cost layers (ten batches of each product) and
// 2,000 unposted sales of 10 lines, each line with its part row naming one batch; posts them as one range through
// clsJual::Post (issue of every part row from its layers, the sales journal of every sale, the posted flags) and
// unposts them again, --runs times over (the unposting leaves the layers, the part rows and the flags as they
// were before the posting). Bars, on the medians of the runs: the posting under 10 s on SQLite and 20 s on
// PostgreSQL; the unposting within the posting's own time (unpost/post at most 1), printed with the ratio. Each
// run's figures are printed as well: one draw of a second or less swings by a fifth from run to run.
//
// With --history H the same sales are posted in a company of their own and again in one with H posted sales of 5
// lines behind them (two years of a shop: 365,000 sales, 1,825,000 lines with their part rows, the used-up
// layers they drew on and a journal each), and the growth of the fastest posting and unposting is stated (bar
// x1.5).
//
// The connection string ("host=... port=... user=... dbname=...") may come from ERP_TEST_PG or the argument;
// without it only SQLite runs. Options: --sales N (2000), --runs N (3), --history H (0), --no-sqlite.
#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "sales/clsJual.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLines = 10;
constexpr int kProducts = 2000;
constexpr int kBatches = 10;

QString product(int i) { return QStringLiteral("P%1").arg(i % kProducts, 5, 10, QLatin1Char('0')); }
QString batchDoc(int layer) { return QStringLiteral("RCV%1").arg(layer); }
QString sale(int s) { return QStringLiteral("SJ%1").arg(s, 6, 10, QLatin1Char('0')); }

void build(db::Connection& cnn, int sales)
{
    const QDate layerDate(2026, 2, 1);
    const QDate saleDate(2026, 3, 10);
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild)"), 5, kProducts,
                      [](int i, QVariantList& v) { v << product(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS") << 0 << 0; });
    // Layer i: product i % 2000, its own batch document, 1,000 units at a price of its own.
    bench::insertRows(cnn, QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, "
                                          "InQty, Harga, Total)"),
                      11, kProducts * kBatches, [&](int i, QVariantList& v) {
                          const double h = double(100 + i % 900) / 100.0;
                          v << sPTID << sLOID << batchDoc(i) << QStringLiteral("B") << product(i) << QStringLiteral("W1") << layerDate
                            << QStringLiteral("L") << 1000 << h << clsSystem::XRound(1000 * h, 2);
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, "
                                          "Currency_Id, Rate, JlhFaktur, Posted, IsARModul, acc_pendapatan, acc_piutang, acc_disc, acc_ppn)"),
                      16, sales, [&](int s, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("S") << sale(s) << QStringLiteral("SO1") << saleDate << QStringLiteral("C1")
                            << QStringLiteral("IDR") << 1 << 1000.0 * kLines << 0 << QStringLiteral("0") << QStringLiteral("4000")
                            << QStringLiteral("1100") << QStringLiteral("4900") << QStringLiteral("2100");
                      });
    // Line k of sale s draws 3 units from layer s * 10 + k (wrapping over the layers).
    const auto layerOf = [](int row) { return row % (kProducts * kBatches); };
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, "
                                          "Qty, Harga, Amount, BatchNo, BatchFaktur)"),
                      12, sales * kLines, [&](int row, QVariantList& v) {
                          const int layer = layerOf(row);
                          v << sPTID << sLOID << sale(row / kLines) << QStringLiteral("S") << product(layer) << QStringLiteral("PCS")
                            << QStringLiteral("W1") << 3 << 1000.0 / 3 << 1000 << QStringLiteral("L") << batchDoc(layer);
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Penjualan_Detail_Part (PTID, LOID, NoFaktur, Tipe, mstockid, StockId, "
                                          "BatchFaktur, BatchNo, WareHouseId, Qty, HPP)"),
                      11, sales * kLines, [&](int row, QVariantList& v) {
                          const int layer = layerOf(row);
                          v << sPTID << sLOID << sale(row / kLines) << QStringLiteral("S") << product(layer) << product(layer)
                            << batchDoc(layer) << QStringLiteral("L") << QStringLiteral("W1") << 3 << 0;
                      });
}

struct Runs {
    std::vector<double> posts, unposts;
    bool ok = true;
};

Runs runBackend(const db::ConnectionSettings& settings, const char* name, int sales, int runs, double bar, const bench::History& history)
{
    db::Connection cnn;
    bench::check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    bench::check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building %d sales...\n", name, sales);
    build(cnn, sales);
    bench::fillHistory(cnn, history);

    clsJual j;
    j.Post_Date1 = QDate(2026, 1, 1);
    j.Post_Date2 = QDate(2026, 12, 31);
    j.Post_Faktur1 = QStringLiteral("0");
    j.Post_Faktur2 = QStringLiteral("zzz");
    std::vector<double> posts, unposts;
    QStringList each;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        const costing::PostResult posted = j.Post(true);
        posts.push_back(bench::seconds(t));
        bench::check(posted.isCompleted() && posted.numbers().size() == sales,
                     QStringLiteral("posting: ") + costing::PostResult::kindName(posted.kind()) + QLatin1Char(' ') + posted.message());
        const double cost = cnn.scalar(QStringLiteral("select sum(HPP) from Inv_Penjualan_Detail_Part where NoFaktur like 'SJ%'")).toDouble();
        const double taken = cnn.scalar(QStringLiteral("select sum(OutBal) from Inv_FIFO where NoFaktur like 'RCV%'")).toDouble();
        bench::check(qAbs(cost - taken) < 0.005 && cost > 0, QStringLiteral("the part rows' cost is not what the layers gave"));
        const int journals = cnn.scalar(QStringLiteral("select count(*) from v_GLNOTA where GLNOTA like 'SJ%'")).toInt();
        bench::check(journals == sales, QStringLiteral("journals: %1").arg(journals));

        t.restart();
        const costing::PostResult unposted = j.Post(false);
        unposts.push_back(bench::seconds(t));
        bench::check(unposted.isCompleted() && unposted.numbers().size() == sales, QStringLiteral("unposting"));
        bench::check(cnn.scalar(QStringLiteral("select sum(OutQty) from Inv_FIFO where NoFaktur like 'RCV%'")).toDouble() == 0, QStringLiteral("layers not restored"));
        bench::check(cnn.scalar(QStringLiteral("select count(*) from v_GLNOTA where GLNOTA like 'SJ%'")).toInt() == 0, QStringLiteral("journals left"));
        each << QStringLiteral("%1/%2").arg(posts.back(), 0, 'f', 2).arg(unposts.back(), 0, 'f', 2);
    }
    const double post = bench::median(posts), unpost = bench::median(unposts);

    // Unposting is the same work backwards: its bar is the posting's own time.
    const double ratio = post > 0 ? unpost / post : 0;
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 sales of two years").arg(history.documents) : QString();
    std::printf("%-10s %d sales x %d lines on %d layers%s, median of %d runs: post %.2f s (bar %.0f s) %s, unpost %.2f s, "
                "unpost/post %.2f (bar 1) %s; each run post/unpost %s s; min / median / max post %s, unpost %s\n",
                name, sales, kLines, kProducts * kBatches, qPrintable(behind), runs, post, bar, post <= bar ? "ok" : "MISSED", unpost,
                ratio, ratio <= 1 ? "ok" : "MISSED", qPrintable(each.join(QStringLiteral(", "))), qPrintable(bench::spread(posts)),
                qPrintable(bench::spread(unposts)));
    std::fflush(stdout);
    oCnn = nullptr;
    return {posts, unposts, post <= bar && ratio <= 1};
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int sales = 2000;
    int runs = 3;
    int history = 0;
    bool sqlite = true;
    const QString pg = bench::CommandLine()
                           .number("--sales", &sales)
                           .number("--runs", &runs, 1)
                           .number("--history", &history, 0)
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());
    bench::Session session;
    dCloseDate = QDate(2026, 1, 31);
    bIsProduction = false;
    std::printf("load average %s\n", qPrintable(bench::loadAverage()));

    bool ok = true;
    try {
        ok = bench::eachBackend("posting_sales", sqlite, pg, [&](bench::Databases& dbs, const QString& server) {
            bool passed = true;
            const double bar = server.isEmpty() ? 10 : 20;
            const Runs own = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), sales, runs, bar, bench::History());
            passed = own.ok && passed;
            if (history > 0) {
                bench::History h;
                h.documents = history;
                h.last = QDate(2025, 12, 31);
                h.productPrefix = QStringLiteral("P");
                h.products = kProducts;
                h.sales = h.layers = h.journals = true;
                const Runs two = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), sales, runs, bar, h);
                passed = two.ok && passed;
                const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
                passed = bench::reportGrowth(dbs.backend(), QStringLiteral("the sales' posting, fastest run"), fastest(own.posts), fastest(two.posts)) && passed;
                passed = bench::reportGrowth(dbs.backend(), QStringLiteral("their unposting, fastest run"), fastest(own.unposts), fastest(two.unposts)) && passed;
            }
            return passed;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_posting_sales: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(bench::loadAverage()));
    return ok ? 0 : 1;
}
