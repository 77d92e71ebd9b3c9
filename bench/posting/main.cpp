// Posting benchmark: how long posting one range of 2,000 goods receipts of 10 lines each takes (20,000 cost
// layers and 2,000 purchase journals), and unposting the same range, on SQLite (a temporary file) and on
// PostgreSQL (a database created for the run and dropped afterwards).
//
//   bench_posting [--receipts N] [--runs R] [--history H] [PostgreSQL connection string]
//
// With --history H the same receipts are posted twice on each backend: in a company of their own, and in one
// with H posted receipts of 5 lines behind them (two years of a shop: 365,000 receipts, 1,825,000 lines and their
// used-up cost layers, and a journal each), and the growth of the fastest posting and unposting is stated. R
// posts and unposts of the range in each company (1).
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: the posting 5 s on
// SQLite, 15 s on PostgreSQL; the unposting within the posting's own time (unposting/posting at most 1); the
// growth at two years x1.5. Exit status: 0 when every figure meets its bar, 1 when one misses it, 2 on an
// error.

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
#include "purchasing/clsBeli.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace bench;

namespace {

QString receiptNo(int i) { return QStringLiteral("PB-%1").arg(i, 9, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int receipts)
{
    const QDate day(2026, 3, 10);
    check(cnn.beginTrans(), QStringLiteral("begin"), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name)"), 2, 50, [&](int i, QVariantList& v) {
        v << QStringLiteral("V%1").arg(i, 4, 10, QLatin1Char('0')) << QStringLiteral("Pemasok %1").arg(i);
    });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, Currency_Id, "
                              "Rate, JlhFaktur, PCTPPN, PPN, Posted, IsAPModul, acc_biaya, acc_hutang, acc_disc, acc_ppn)"),
               18, receipts, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("B") << receiptNo(i) << QString() << day
                     << QStringLiteral("V%1").arg(i % 50, 4, 10, QLatin1Char('0')) << QStringLiteral("IDR") << 1.0 << 5500.0
                     << 11.0 << 605.0 << 0 << QStringLiteral("0") << QStringLiteral("5100") << QStringLiteral("2100")
                     << QStringLiteral("5110") << QStringLiteral("1170");
               });
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, "
                              "Harga2, Harga, BatchNo)"),
               11, receipts * 10, [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("B") << receiptNo(i / 10)
                     << QStringLiteral("S%1").arg(i % 10) << QStringLiteral("PCS") << QStringLiteral("G1") << double(1 + i % 19)
                     << 100.0 + i % 7 << 100.0 + i % 7 << QStringLiteral("B%1").arg(i / 10);
               });
    check(cnn.commitTrans(), QStringLiteral("commit"), &cnn);
    check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

struct Runs {
    std::vector<double> posts, unposts;
    bool ok = true;
};

Runs runBackend(const db::ConnectionSettings& settings, const char* name, int receipts, int runs, double bar, const History& history)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: filling...\n", name);
    fill(cnn, receipts);
    fillHistory(cnn, history);
    oCnn = &cnn;
    const int layersBefore = cnn.scalar(QStringLiteral("select count(*) from Inv_FIFO")).toInt();
    Runs f;
    int layers = 0;
    for (int run = 0; run < runs; ++run) {
        clsBeli b;
        b.Post_Date1 = b.Post_Date2 = QDate(2026, 3, 10);
        b.Post_Faktur1 = receiptNo(0);
        b.Post_Faktur2 = receiptNo(receipts - 1);
        QElapsedTimer t;
        t.start();
        const costing::PostResult posted = b.Post(true);
        f.posts.push_back(seconds(t));
        check(posted.isCompleted() && int(posted.numbers().size()) == receipts, QStringLiteral("posting: ") + posted.message());
        layers = cnn.scalar(QStringLiteral("select count(*) from Inv_FIFO")).toInt() - layersBefore;
        check(layers == receipts * 10, QStringLiteral("%1 layers made").arg(layers));
        t.restart();
        const costing::PostResult unposted = b.Post(false);
        f.unposts.push_back(seconds(t));
        check(unposted.isCompleted() && int(unposted.numbers().size()) == receipts, QStringLiteral("unposting: ") + unposted.message());
        check(cnn.scalar(QStringLiteral("select count(*) from Inv_FIFO")).toInt() == layersBefore, QStringLiteral("layers left after unposting"));
    }
    oCnn = nullptr;
    // Unposting is the same work backwards: its bar is the posting's own time.
    const double post = median(f.posts), unpost = median(f.unposts);
    const double ratio = post > 0 ? unpost / post : 0;
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 receipts of two years").arg(history.documents) : QString();
    std::printf("%-10s posting %d receipts (%d layers)%s, median of %d: %.3f s (bar %.0f s) %s, unposting: %.3f s, unposting/posting %.2f "
                "(bar 1) %s; min / median / max post %s, unpost %s s\n",
                name, receipts, layers, qPrintable(behind), runs, post, bar, post <= bar ? "ok" : "MISSED", unpost, ratio,
                ratio <= 1 ? "ok" : "MISSED", qPrintable(spread(f.posts)), qPrintable(spread(f.unposts)));
    std::fflush(stdout);
    f.ok = post <= bar && ratio <= 1;
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the progress window is a widget
    QApplication app(argc, argv);
    int receipts = 2000, runs = 1, history = 0;
    const QString pg = bench::CommandLine()
                           .number("--receipts", &receipts, 1)
                           .number("--runs", &runs, 1)
                           .number("--history", &history, 0)
                           .read(app.arguments());
    bench::Session session;
    LinkAccounts::clear();
    for (const auto& [key, acc] : {std::pair{"PEMBELIAN", "5100"}, {"HUTANG", "2100"}, {"DISCBELI", "5110"}, {"PPNMASUKAN", "1170"}})
        aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QString::fromLatin1(acc);
    std::printf("load average %s\n", qPrintable(loadAverage()));
    bool ok = true;
    try {
        ok = eachBackend("posting", true, pg, [&](Databases& dbs, const QString& server) {
            bool passed = true;
            const double bar = server.isEmpty() ? 5.0 : 15.0;
            const Runs own = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), receipts, runs, bar, History());
            passed = own.ok && passed;
            if (history > 0) {
                History h;
                h.documents = history;
                h.last = QDate(2026, 2, 28);
                h.productPrefix = QStringLiteral("S");
                h.productWidth = 0;
                h.partnerPrefix = QStringLiteral("V");
                h.partners = 50;
                h.receipts = h.layers = h.journals = true;
                const Runs two = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), receipts, runs, bar, h);
                passed = two.ok && passed;
                const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
                passed = reportGrowth(dbs.backend(), QStringLiteral("the receipts' posting, fastest run"), fastest(own.posts), fastest(two.posts)) && passed;
                passed = reportGrowth(dbs.backend(), QStringLiteral("their unposting, fastest run"), fastest(own.unposts), fastest(two.unposts)) && passed;
            }
            return passed;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_posting: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
