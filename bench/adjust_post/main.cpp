// Stock-document posting benchmark. Builds a company with 100,000 cost layers carried from the last closed month
// (5,000 products in 4 warehouses, each layer a batch of its own holding 1,000 units) and 1,000 approved
// adjustments of the running month with 10 outgoing lines each, every line drawing one unit from a random layer
// (no batch runs short). It then times:
//   - posting the whole range with clsAdjust::Post (one transaction: 10,000 issues, their line costs, the flags);
//     bar 5 s on SQLite, 15 s on PostgreSQL;
//   - unposting it again, with the posting's bar and within the posting's own time (unposting/posting at most 1:
//     unposting does the same work backwards);
//   - the month's cost replay (RecalcFIFO) over the posted adjustments with the stock documents' members
//     registered (their month form), to show that they keep the replay in memory (no bar here: the replay
//     benchmark, bench/replay, holds the replay's own bar);
//   - posting 1,000 transfers of the same month with 5 lines each (5,000 lines, every line moving one unit of a
//     random layer into another warehouse) with clsMutasi::Post; bar 5 s on SQLite, 15 s on PostgreSQL; then the
//     replay again with the transfer member registered, which must stay in memory; then unposting the transfers,
//     within the posting's own time (unpost/post at most 1).
//
// With --history H every figure is taken again in a company with H posted adjustments of 5 lines behind (two years
// of a shop: 365,000 adjustments, 1,825,000 lines, a journal each, dated before the carried month), and the
// growth of each stated (bar x1.5).
//
// The connection string may come from ERP_TEST_PG or the argument; without it only SQLite runs.
// Options: --docs N (1000), --layers N (100000), --history H (0), --no-sqlite, --keep (leaves the databases in place
// and names them, for a look at the plans). Each replay's phases follow its line.
#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplay.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "stock/AdjustCostMembers.h"
#include "stock/clsAdjust.h"
#include "stock/clsMutasi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int kProducts = 5000;
constexpr int kWarehouses = 4;
constexpr int kLinesPerDoc = 10;

QString product(int i) { return QStringLiteral("P%1").arg(i % kProducts, 5, 10, QLatin1Char('0')); }
QString warehouse(int layer) { return QStringLiteral("W%1").arg(1 + (layer / kProducts) % kWarehouses); }
QString layerDoc(int layer) { return QStringLiteral("OPEN%1").arg(layer); }

void build(db::Connection& cnn, int docs, int layers)
{
    db::TransactionGuard tx(cnn);
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                                     " InQty, Harga, Total, OutQty, InitQty, InitBal, OutBal)"),
                      15, layers, [](int i, QVariantList& v) {
                          const double h = double(100 + i % 900) / 100.0;
                          v << sPTID << sLOID << layerDoc(i) << QStringLiteral("B") << product(i) << warehouse(i)
                            << QDate(2024, 1, 1 + i % 28) << QStringLiteral("L") << 0 << h << 0 << 0 << 1000
                            << clsSystem::XRound(1000 * h, 2) << 0;
                      });
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan,"
                                     " Acc_Persediaan, Acc_Adjust, Operator, NoOrder, Approve_By)"),
                      12, docs, [](int i, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("A") << QStringLiteral("AD-%1").arg(i, 5, 10, QLatin1Char('0'))
                            << QDate(2024, 2, 1 + i % 28) << 0 << QStringLiteral("bench") << QStringLiteral("1140")
                            << QStringLiteral("6900") << QStringLiteral("ADMIN") << QStringLiteral("") << QStringLiteral("BOSS");
                      });
    QRandomGenerator rng(20240201);
    QVector<int> drawn(docs * kLinesPerDoc);
    for (int& d : drawn)
        d = int(rng.bounded(layers));
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId,"
                                     " Qty, Harga, Jumlah, BatchFaktur, BatchNo, NoOrder)"),
                      13, docs * kLinesPerDoc, [&](int i, QVariantList& v) {
                          const int layer = drawn[i];
                          v << sPTID << sLOID << QStringLiteral("A")
                            << QStringLiteral("AD-%1").arg(i / kLinesPerDoc, 5, 10, QLatin1Char('0')) << product(layer)
                            << QStringLiteral("PCS") << warehouse(layer) << -1.0 << 0.0 << 0.0 << layerDoc(layer)
                            << QStringLiteral("L") << QStringLiteral("");
                      });
    bench::check(tx.commit(), QStringLiteral("commit of the month"), &cnn);
    bench::check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

constexpr int kLinesPerTransfer = 5;

// Transfers of the month, each line moving one unit of a random layer from its warehouse into W9.
void buildTransfers(db::Connection& cnn, int transfers, int layers)
{
    db::TransactionGuard tx(cnn);
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan,"
                                     " Acc_Persediaan, Acc_Adjust, Operator, NoOrder)"),
                      11, transfers, [](int i, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("M") << QStringLiteral("MT-%1").arg(i, 5, 10, QLatin1Char('0'))
                            << QDate(2024, 2, 1 + i % 28) << 0 << QStringLiteral("bench") << QStringLiteral("1140")
                            << QStringLiteral("6900") << QStringLiteral("ADMIN") << QStringLiteral("");
                      });
    QRandomGenerator rng(20240202);
    QVector<int> drawn(transfers * kLinesPerTransfer);
    for (int& d : drawn)
        d = int(rng.bounded(layers));
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId,"
                                     " WareHouseId2, Qty, Harga, Jumlah, BatchFaktur, BatchNo, NoOrder)"),
                      14, transfers * kLinesPerTransfer, [&](int i, QVariantList& v) {
                          const int layer = drawn[i];
                          v << sPTID << sLOID << QStringLiteral("M")
                            << QStringLiteral("MT-%1").arg(i / kLinesPerTransfer, 5, 10, QLatin1Char('0')) << product(layer)
                            << QStringLiteral("PCS") << warehouse(layer) << QStringLiteral("W9") << 1.0 << 0.0 << 0.0
                            << layerDoc(layer) << QStringLiteral("L") << QStringLiteral("");
                      });
    bench::check(tx.commit(), QStringLiteral("commit of the transfers"), &cnn);
    bench::plansAsInUse(cnn);
}

double timeTransferPost(bool post = true)
{
    clsMutasi m;
    m.Post_Date1 = QDate(2024, 2, 1);
    m.Post_Date2 = QDate(2024, 2, 29);
    m.Post_Faktur1 = QStringLiteral("0");
    m.Post_Faktur2 = QStringLiteral("zzz");
    QElapsedTimer t;
    t.start();
    const costing::PostResult r = m.Post(post);
    const double s = bench::seconds(t);
    bench::check(r.isCompleted(), QStringLiteral("the transfer run did not complete: ") + r.message());
    return s;
}

// The phases of the last replay, on one line under its figure.
void printPhases(const char* name)
{
    QStringList parts;
    for (const costing::ReplayPhase& p : costing::lastReplayPhases())
        parts << QStringLiteral("%1 %2").arg(p.name).arg(p.seconds, 0, 'f', 3);
    std::printf("%-10s   replay phases: %s\n", name, qPrintable(parts.join(QStringLiteral(", "))));
}

double timePost(bool post)
{
    clsAdjust a;
    a.Tipe = QStringLiteral("A");
    a.Post_Date1 = QDate(2024, 2, 1);
    a.Post_Date2 = QDate(2024, 2, 29);
    a.Post_Faktur1 = QStringLiteral("0");
    a.Post_Faktur2 = QStringLiteral("zzz");
    QElapsedTimer t;
    t.start();
    const costing::PostResult r = a.Post(post);
    const double s = bench::seconds(t);
    bench::check(r.isCompleted(), QStringLiteral("the run did not complete: ") + r.message());
    return s;
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int docs, int layers, const bench::History& history,
                bench::Figures& figures)
{
    db::Connection cnn;
    bench::check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    bench::check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building %d documents over %d layers...\n", name, docs, layers);
    build(cnn, docs, layers);
    bench::fillHistory(cnn, history);
    registerAdjustCostMembers();

    const double post = timePost(true);
    const double issued = cnn.scalar(QStringLiteral("select sum(OutQty) from Inv_FIFO where NoFaktur like 'OPEN%'")).toDouble();
    bench::check(qRound(issued) == docs * kLinesPerDoc, QStringLiteral("the posting issued %1 units").arg(issued));
    const double unpost = timePost(false);
    timePost(true);
    QElapsedTimer t;
    t.start();
    bench::check(costing::RecalcFIFO(QString(), false), QStringLiteral("the replay failed"));
    const double replay = bench::seconds(t);
    const bool inMemory = costing::lastReplayWay() == costing::ReplayWay::InMemory;
    const double bar = cnn.backend() == db::Backend::SQLite ? 5.0 : 15.0;
    // Unposting is the same work backwards: its bar is the posting's own time as well.
    const double ratio = post > 0 ? unpost / post : 0;
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 adjustments of two years").arg(history.documents) : QString();
    std::printf("%-10s %d documents, %d lines, %d layers%s: post %.2f s (bar %.0f) %s, unpost %.2f s (bar %.0f) %s, unpost/post %.2f"
                " (bar 1) %s, replay %.2f s (%s)\n",
                name, docs, docs * kLinesPerDoc, layers, qPrintable(behind), post, bar, post <= bar ? "ok" : "MISSED", unpost, bar,
                unpost <= bar ? "ok" : "MISSED", ratio, ratio <= 1 ? "ok" : "MISSED", replay,
                inMemory ? "in memory" : "document by document: MISSED");
    printPhases(name);
    bool ok = post <= bar && unpost <= bar && ratio <= 1 && inMemory;

    buildTransfers(cnn, docs, layers);
    registerMutasiCostMembers();
    const double transferPost = timeTransferPost();
    const double moved = cnn.scalar(QStringLiteral("select sum(InQty) from Inv_FIFO where Tipe='M'")).toDouble();
    bench::check(qRound(moved) == docs * kLinesPerTransfer, QStringLiteral("the transfers moved %1 units").arg(moved));
    t.restart();
    bench::check(costing::RecalcFIFO(QString(), false), QStringLiteral("the replay with transfers failed"));
    const double replayWithTransfers = bench::seconds(t);
    const bool transfersInMemory = costing::lastReplayWay() == costing::ReplayWay::InMemory;
    const double transferUnpost = timeTransferPost(false);
    bench::check(cnn.scalar(QStringLiteral("select count(*) from Inv_FIFO where Tipe='M'")).toInt() == 0,
                 QStringLiteral("the transfers' layers left after their unposting"));
    bench::check(qRound(cnn.scalar(QStringLiteral("select sum(OutQty) from Inv_FIFO where NoFaktur like 'OPEN%'")).toDouble()) == qRound(issued),
                 QStringLiteral("the transfers' unposting gave back what they drew"));
    const double transferRatio = transferPost > 0 ? transferUnpost / transferPost : 0;
    std::printf("%-10s %d transfers, %d lines: post %.2f s (bar %.0f) %s, unpost %.2f s, unpost/post %.2f (bar 1) %s,"
                " replay with transfers %.2f s (%s)\n",
                name, docs, docs * kLinesPerTransfer, transferPost, bar, transferPost <= bar ? "ok" : "MISSED", transferUnpost,
                transferRatio, transferRatio <= 1 ? "ok" : "MISSED", replayWithTransfers,
                transfersInMemory ? "in memory" : "document by document: MISSED");
    printPhases(name);
    ok = ok && transferPost <= bar && transferRatio <= 1 && transfersInMemory;
    figures = {{QStringLiteral("the adjustments' posting"), post},      {QStringLiteral("their unposting"), unpost},
               {QStringLiteral("the month's replay"), replay},          {QStringLiteral("the transfers' posting"), transferPost},
               {QStringLiteral("the replay with transfers"), replayWithTransfers}, {QStringLiteral("the transfers' unposting"), transferUnpost}};
    std::fflush(stdout);
    oCnn = nullptr;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int docs = 1000;
    int layers = 100000;
    int history = 0;
    bool sqlite = true;
    bool keep = false;
    const QString pg = bench::CommandLine()
                           .number("--docs", &docs)
                           .number("--layers", &layers)
                           .number("--history", &history, 0)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    bench::Session session;
    dCloseDate = QDate(2024, 1, 31);
    bIsProduction = false;

    bool ok = true;
    try {
        ok = bench::eachBackend("adjust", sqlite, pg, [&](bench::Databases& dbs, const QString&) {
            bool passed = true;
            bench::Figures own, two;
            passed = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), docs, layers, bench::History(), own) && passed;
            if (history > 0) {
                bench::History h;
                h.documents = history;
                h.last = QDate(2023, 12, 31);
                h.productPrefix = QStringLiteral("P");
                h.products = kProducts;
                h.adjustments = h.journals = true;
                passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), docs, layers, h, two) && passed;
                passed = bench::reportGrowth(dbs.backend(), own, two) && passed;
            }
            return passed;
        }, keep);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_adjust_post: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
