// Return benchmark: how long posting one range of purchase returns takes (each of its lines drawn from the
// layers of its source receipt, the line cost written, the return's journal written) and unposting the same
// range (the quantities given back, the costs cleared, the journals removed), on SQLite (a temporary file) and
// on PostgreSQL (a database created for the run and dropped afterwards).
//
//   bench_returns [--returns N] [--runs R] [--history H] [PostgreSQL connection string]
//
// With --history H the same returns are posted in a company of their own and again in one with H posted receipts
// of 5 lines behind them (two years of a shop: 365,000 receipts, 1,825,000 lines, their used-up layers and a
// journal each), and the growth of the fastest posting and unposting is stated (bar x1.5). R posts and unposts of
// the range in each company (1).
//
// The data: N posted receipts of 10 lines, each line its own batch and layer (N x 10 layers), and N unposted
// returns of 10 lines, each giving back half of every line of one receipt. The connection string may also
// come from ERP_TEST_PG; without one only SQLite runs. Bars (taken from the receipts' posting): 5 s on SQLite,
// 15 s on PostgreSQL for each of the two runs over 2,000 returns, and the unposting within the posting's own
// time (unposting/posting at most 1). Exit status: 0 when every figure meets its
// bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "purchasing/clsReturBeli.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace bench;

namespace {

const QDate kReceiptDate(2025, 6, 1);
const QDate kReturnDate(2025, 6, 20);

QString receiptNo(int i) { return QStringLiteral("PB-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString returnNo(int i) { return QStringLiteral("RB-%1").arg(i, 9, 10, QLatin1Char('0')); }
QString stock(int i) { return QStringLiteral("S%1").arg(i % 2000, 5, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int returns)
{
    check(cnn.beginTrans(), QStringLiteral("begin"), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit)"), 3, 2000, [&](int i, QVariantList& v) {
        v << stock(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS");
    });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name)"), 2, 100, [&](int i, QVariantList& v) {
        v << QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0')) << QStringLiteral("Pemasok %1").arg(i);
    });
    const QString head = QStringLiteral("INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, "
                                        "Currency_Id, Rate, JlhFaktur, PCTPPN, PPN, Posted, IsAPModul, acc_biaya, acc_hutang, "
                                        "acc_disc, acc_ppn)");
    insertRows(cnn, head, 18, returns * 2, [&](int i, QVariantList& v) {
        const bool receipt = i < returns;
        const int n = receipt ? i : i - returns;
        v << QStringLiteral("GEN") << QStringLiteral("K") << (receipt ? QStringLiteral("B") : QStringLiteral("R"))
          << (receipt ? receiptNo(n) : returnNo(n)) << QString() << (receipt ? kReceiptDate : kReturnDate)
          << QStringLiteral("V%1").arg(n % 100, 3, 10, QLatin1Char('0')) << QStringLiteral("IDR") << 1.0
          << (receipt ? 10 * 10 * 1000.0 : 10 * 5 * 1000.0) << 0.0 << 0.0 << (receipt ? 1 : 0) << QStringLiteral("0")
          << (receipt ? QStringLiteral("5100") : QStringLiteral("5110")) << QStringLiteral("2100") << QStringLiteral("5120")
          << QStringLiteral("1170");
    });
    // Receipt lines and returns' lines: line j of receipt n is batch "B<j>" of product n*10+j, 10 at 1,000.
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, "
                              "Harga, BatchNo, BatchFaktur)"),
               11, returns * 20, [&](int i, QVariantList& v) {
                   const bool receipt = i < returns * 10;
                   const int k = receipt ? i : i - returns * 10;
                   const int n = k / 10;
                   v << QStringLiteral("GEN") << QStringLiteral("K") << (receipt ? QStringLiteral("B") : QStringLiteral("R"))
                     << (receipt ? receiptNo(n) : returnNo(n)) << stock(k) << QStringLiteral("PCS") << QStringLiteral("W1")
                     << (receipt ? 10.0 : 5.0) << 1000.0 << QStringLiteral("B%1").arg(k % 10)
                     << (receipt ? QVariant(QMetaType::fromType<QString>()) : QVariant(receiptNo(n)));
               });
    // The receipts' layers, as their posting leaves them.
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, InQty, Harga, "
                              "OutQty, InitQty, Total, InitBal, OutBal, BatchNo)"),
               15, returns * 10, [&](int k, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << receiptNo(k / 10) << QStringLiteral("B") << stock(k)
                     << QStringLiteral("W1") << kReceiptDate << 10.0 << 1000.0 << 0.0 << 0.0 << 10000.0 << 0.0 << 0.0
                     << QStringLiteral("B%1").arg(k % 10);
               });
    check(cnn.commitTrans(), QStringLiteral("commit"), &cnn);
    check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

double run(bool xPost, int expected)
{
    clsReturBeli r;
    r.Post_Date1 = kReturnDate;
    r.Post_Date2 = kReturnDate;
    r.Post_Faktur1 = QStringLiteral("0");
    r.Post_Faktur2 = QStringLiteral("zzz");
    QElapsedTimer t;
    t.start();
    const costing::PostResult result = r.Post(xPost);
    const double s = seconds(t);
    check(result.isCompleted() && result.numbers().size() == expected,
          QStringLiteral("%1: %2 %3").arg(xPost ? QStringLiteral("posting") : QStringLiteral("unposting"),
                                          costing::PostResult::kindName(result.kind()), result.message()));
    return s;
}

struct Runs {
    std::vector<double> posts, unposts;
    bool ok = true;
};

Runs runBackend(const db::ConnectionSettings& settings, const char* name, int returns, int runs, double bar, const History& history)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: filling...\n", name);
    QElapsedTimer t;
    t.start();
    fill(cnn, returns);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    fillHistory(cnn, history);
    oCnn = &cnn;
    Runs f;
    for (int r = 0; r < runs; ++r) {
        f.posts.push_back(run(true, returns));
        const double hpp = cnn.scalar(QStringLiteral("select sum(HPP) from Inv_Pembelian_Detail where Tipe='R'")).toDouble();
        check(hpp == returns * 10 * 5000.0, QStringLiteral("the returns' cost"));
        f.unposts.push_back(run(false, returns));
    }
    oCnn = nullptr;
    const double post = median(f.posts), unpost = median(f.unposts);
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 receipts of two years").arg(history.documents) : QString();
    std::printf("%-10s posting %d returns of 10 lines%s, median of %d: %.3f s (bar %.0f s) %s; min / median / max %s s\n", name, returns,
                qPrintable(behind), runs, post, bar, post <= bar ? "ok" : "MISSED", qPrintable(spread(f.posts)));
    // Unposting is the same work backwards: its bar is the posting's own time as well.
    const double ratio = post > 0 ? unpost / post : 0;
    std::printf("%-10s unposting them:                 %.3f s (bar %.0f s) %s, unposting/posting %.2f (bar 1) %s; min / median / max %s s\n",
                name, unpost, bar, unpost <= bar ? "ok" : "MISSED", ratio, ratio <= 1 ? "ok" : "MISSED", qPrintable(spread(f.unposts)));
    std::fflush(stdout);
    f.ok = post <= bar && unpost <= bar && ratio <= 1;
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // the progress window of the runs needs no screen
    QApplication app(argc, argv);
    int returns = 2000, runs = 1, history = 0;
    const QString pg = bench::CommandLine()
                           .number("--returns", &returns, 1)
                           .number("--runs", &runs, 1)
                           .number("--history", &history, 0)
                           .read(app.arguments());
    bench::Session session;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    bool ok = true;
    try {
        ok = eachBackend("returns", true, pg, [&](Databases& dbs, const QString& server) {
            bool passed = true;
            const double bar = server.isEmpty() ? 5.0 : 15.0;
            const Runs own = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), returns, runs, bar, History());
            passed = own.ok && passed;
            if (history > 0) {
                History h;
                h.documents = history;
                h.last = kReceiptDate.addDays(-1);
                h.partnerPrefix = QStringLiteral("V");
                h.partnerWidth = 3;
                h.partners = 100;
                h.receipts = h.layers = h.journals = true;
                const Runs two = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), returns, runs, bar, h);
                passed = two.ok && passed;
                const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
                passed = reportGrowth(dbs.backend(), QStringLiteral("the returns' posting, fastest run"), fastest(own.posts), fastest(two.posts)) && passed;
                passed = reportGrowth(dbs.backend(), QStringLiteral("their unposting, fastest run"), fastest(own.unposts), fastest(two.unposts)) && passed;
            }
            return passed;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_returns: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
