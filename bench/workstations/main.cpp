// Several workstations posting at once. A company with 2,000 products of one batch each (one layer that holds
// far more than is sold) and 8 x 200 unposted sales of 3 lines, each line drawing 1 to 5 units of a batch picked
// at random (seeded) from the shared 2,000. Each workstation is a process of its own with its own connection; it
// posts its 200 sales one at a time, each as a range of one sale through clsJual::Post, as an operator printing
// deliveries one after the other would. Runs, on a freshly reset set of sales each time:
//   - one workstation alone, with the costing lock;
//   - eight workstations at once, with the costing lock;
//   - eight workstations at once, without it (the program never runs so: the figure the lock is measured against,
//     and the most any finer lock could give).
// After every run: no layer gives out more than it holds, every sale is posted once (completed answers, part
// rows issued, one journal each), and each layer gave out what the posted sales drew from it. The bar: eight
// workstations with the lock keep at least half the throughput they have without it.
//
//   bench_workstations [connection string]   (or ERP_TEST_PG; PostgreSQL only: SQLite serialises its writers)
//   options: --workstations N (8), --sales N (200 a workstation), --history H (0): the runs again in a company with
//   H posted sales of 5 lines behind (two years of a shop: 365,000 sales, 1,825,000 lines with their part rows,
//   their used-up layers and a journal each), and the growth of each run's time stated (bar x1.5)
#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "sales/clsJual.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBatches = 2000;
constexpr int kLines = 3;

QString product(int i) { return QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')); }
QString batchDoc(int i) { return QStringLiteral("RCV%1").arg(i, 4, 10, QLatin1Char('0')); }
QString sale(int w, int s) { return QStringLiteral("W%1-%2").arg(w).arg(s, 4, 10, QLatin1Char('0')); }

void build(db::Connection& cnn, int workstations, int sales)
{
    const QDate layerDate(2026, 2, 1), saleDate(2026, 3, 10);
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild)"), 5, kBatches,
                      [](int i, QVariantList& v) { v << product(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS") << 0 << 0; });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, "
                                          "InQty, Harga, Total)"),
                      11, kBatches, [&](int i, QVariantList& v) {
                          v << sPTID << sLOID << batchDoc(i) << QStringLiteral("B") << product(i) << QStringLiteral("W1") << layerDate
                            << QStringLiteral("L") << 100000 << 10 << 1000000;
                      });
    const int total = workstations * sales;
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, "
                                          "Currency_Id, Rate, JlhFaktur, Posted, IsARModul, acc_pendapatan, acc_piutang, acc_disc, acc_ppn)"),
                      16, total, [&](int s, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("S") << sale(s / sales, s % sales) << QStringLiteral("SO1") << saleDate
                            << QStringLiteral("C1") << QStringLiteral("IDR") << 1 << 300.0 << 0 << QStringLiteral("0")
                            << QStringLiteral("4000") << QStringLiteral("1100") << QStringLiteral("4900") << QStringLiteral("2100");
                      });
    QRandomGenerator random(33);
    std::vector<int> batchOf(total * kLines), qtyOf(total * kLines);
    for (int i = 0; i < total * kLines; ++i) {
        batchOf[i] = int(random.bounded(kBatches));
        qtyOf[i] = 1 + int(random.bounded(5));
    }
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, "
                                          "Qty, Harga, Amount, BatchNo, BatchFaktur)"),
                      12, total * kLines, [&](int row, QVariantList& v) {
                          const int s = row / kLines;
                          v << sPTID << sLOID << sale(s / sales, s % sales) << QStringLiteral("S") << product(batchOf[row])
                            << QStringLiteral("PCS") << QStringLiteral("W1") << qtyOf[row] << 100 << 100 * qtyOf[row]
                            << QStringLiteral("L") << batchDoc(batchOf[row]);
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Penjualan_Detail_Part (PTID, LOID, NoFaktur, Tipe, mstockid, StockId, "
                                          "BatchFaktur, BatchNo, WareHouseId, Qty, HPP)"),
                      11, total * kLines, [&](int row, QVariantList& v) {
                          const int s = row / kLines;
                          v << sPTID << sLOID << sale(s / sales, s % sales) << QStringLiteral("S") << product(batchOf[row])
                            << product(batchOf[row]) << batchDoc(batchOf[row]) << QStringLiteral("L") << QStringLiteral("W1")
                            << qtyOf[row] << 0;
                      });
}

// Everything a run writes, undone: the sales unposted, the layers full, the journals gone.
void reset(db::Connection& cnn)
{
    // the run's own rows only: the sales "W..", their layers "RCV.." and journals (two years of others may lie behind)
    for (const char* sql : {"update Inv_Penjualan set Posted=0, FIFO_Issued=0, IsPrint=0 where NoFaktur like 'W%'",
                            "update Inv_Penjualan_Detail_Part set HPP=0 where NoFaktur like 'W%'",
                            "update Inv_FIFO set OutQty=0, OutBal=0 where NoFaktur like 'RCV%'", "delete from v_GLJURNAL where GLNOTA like 'W%'",
                            "delete from v_GLNOTA where GLNOTA like 'W%'"})
        bench::check(cnn.execute(QString::fromLatin1(sql)), QString::fromLatin1(sql), &cnn);
    cnn.execute(QStringLiteral("VACUUM ANALYZE"));
}

// The checks of a run; throws on any fault.
void verify(db::Connection& cnn, int sales)
{
    const auto number = [&](const char* sql) { return cnn.scalar(QString::fromLatin1(sql)).toDouble(); };
    bench::check(number("select count(*) from Inv_FIFO where NoFaktur like 'RCV%' and (OutQty > InitQty + InQty or OutQty < 0)") == 0,
                 QStringLiteral("over-issued layers"));
    bench::check(number("select count(*) from Inv_Penjualan where Posted=1 and FIFO_Issued=1 and NoFaktur like 'W%'") == sales,
                 QStringLiteral("sales not posted once"));
    bench::check(number("select count(*) from v_GLNOTA where GLNOTA like 'W%'") == sales, QStringLiteral("journals"));
    bench::check(number("select count(*) from Inv_FIFO f where f.NoFaktur like 'RCV%' and f.OutQty <> (select coalesce(sum(p.Qty), 0) from "
                        "Inv_Penjualan_Detail_Part p inner join Inv_Penjualan h on (h.NoFaktur = p.NoFaktur and h.Tipe = p.Tipe) "
                        "where h.FIFO_Issued = 1 and p.BatchFaktur = f.NoFaktur and p.StockId = f.StockId)") == 0,
                 QStringLiteral("a layer gave out other than the posted sales drew"));
    bench::check(qAbs(number("select sum(OutBal) from Inv_FIFO where NoFaktur like 'RCV%'")
                      - number("select sum(HPP) from Inv_Penjualan_Detail_Part where NoFaktur like 'W%'"))
                         < 0.005
                     && number("select sum(OutBal) from Inv_FIFO where NoFaktur like 'RCV%'") > 0,
                 QStringLiteral("the part rows' cost is not what the layers gave"));
}

// One workstation: waits for "go" on standard input, posts its sales one at a time, prints "done <completed>".
int worker(const QString& connection, int w, int sales, bool lock)
{
    db::Connection cnn;
    bench::Session session;
    oCnn = &cnn;
    session.sys.setConnectionSettings(db::ConnectionSettings::fromPgConnString(connection));
    session.sys.OpenCnn(cnn);
    if (!cnn.isOpen())
        return 2;
    dCloseDate = QDate(2026, 1, 31);
    bIsProduction = false;
    costing::setLayerLockForBenchmark(lock);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    int completed = 0;
    try {
        for (int s = 0; s < sales; ++s) {
            clsJual j;
            j.Post_Date1 = QDate(2026, 1, 1);
            j.Post_Date2 = QDate(2026, 12, 31);
            j.Post_Faktur1 = j.Post_Faktur2 = sale(w, s);
            if (j.Post(true).isCompleted())
                ++completed;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "workstation %d: %s\n", w, e.what());
    }
    std::printf("done %d\n", completed);
    std::fflush(stdout);
    return 0;
}

// Starts the workstations, lets them go at once and gives the seconds until the last is done.
double run(const QString& connection, int workstations, int sales, bool lock)
{
    std::vector<std::unique_ptr<QProcess>> ws;
    for (int w = 0; w < workstations; ++w) {
        ws.push_back(std::make_unique<QProcess>());
        ws.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ws.back()->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--worker"), connection, QString::number(w), QString::number(sales), lock ? QStringLiteral("1") : QStringLiteral("0")});
    }
    for (auto& p : ws) {
        bench::check(p->waitForStarted(30000), QStringLiteral("starting a workstation"));
        while (!p->canReadLine() && p->state() == QProcess::Running)
            p->waitForReadyRead(30000);
        bench::check(p->readLine().trimmed() == "ready", QStringLiteral("a workstation did not get ready"));
    }
    QElapsedTimer t;
    t.start();
    for (auto& p : ws)
        p->write("go\n");
    int completed = 0;
    for (auto& p : ws) {
        bench::check(p->waitForFinished(600000), QStringLiteral("a workstation did not finish"));
        const QByteArray out = p->readAllStandardOutput().trimmed();
        bench::check(out.startsWith("done "), QStringLiteral("a workstation failed"));
        completed += out.mid(5).toInt();
    }
    const double seconds = bench::seconds(t);
    bench::check(completed == workstations * sales, QStringLiteral("%1 of %2 postings completed").arg(completed).arg(workstations * sales));
    return seconds;
}

// One company's three runs (the seconds of each in `took`); true when the lock keeps its share.
bool measure(bench::Databases& dbs, const QString& tag, const QString& pg, int workstations, int sales, const bench::History& history,
             double took[3])
{
    const db::ConnectionSettings s = dbs.make(tag);
    QString connection = pg;
    connection.replace(QRegularExpression(QStringLiteral("dbname=\\S+")), QString());
    connection += QStringLiteral(" dbname=") + s.database;
    db::Connection cnn;
    bench::check(cnn.open(s), QStringLiteral("opening the database"), &cnn);
    QString error;
    bench::check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "building %d batches and %d sales of %d lines...\n", kBatches, workstations * sales, kLines);
    build(cnn, workstations, sales);
    bench::fillHistory(cnn, history);
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 sales of two years").arg(history.documents) : QString();
    struct Run {
        const char* label;
        int workstations;
        bool lock;
    };
    const Run runs[] = {{"one workstation, lock", 1, true},
                        {"workstations at once, lock", workstations, true},
                        {"workstations at once, no lock", workstations, false}};
    double perSecond[3] = {};
    for (int r = 0; r < 3; ++r) {
        reset(cnn);
        took[r] = run(connection, runs[r].workstations, sales, runs[r].lock);
        verify(cnn, runs[r].workstations * sales);
        perSecond[r] = runs[r].workstations * sales / took[r];
        std::printf("%-32s %d x %d sales%s: %.2f s, %.0f documents/s\n", runs[r].label, runs[r].workstations, sales, qPrintable(behind),
                    took[r], perSecond[r]);
        std::fflush(stdout);
    }
    const double share = perSecond[1] / perSecond[2];
    const bool ok = share >= 0.5;
    std::printf("with the lock %d workstations keep %.0f%% of their throughput without it (bar 50%%)%s %s\n", workstations, 100 * share,
                qPrintable(behind), ok ? "ok" : "MISSED");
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
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--worker"))
        return worker(args.value(2), args.value(3).toInt(), args.value(4).toInt(), args.value(5) == QLatin1String("1"));
    int workstations = 8, sales = 200, history = 0;
    const QString pg = bench::CommandLine()
                           .number("--workstations", &workstations)
                           .number("--sales", &sales)
                           .number("--history", &history, 0)
                           .read(args);
    if (pg.isEmpty()) {
        std::fprintf(stderr, "bench_workstations: PostgreSQL only; give a connection string or set ERP_TEST_PG\n");
        return 2;
    }
    bench::Session session;
    std::printf("load average %s\n", qPrintable(bench::loadAverage()));
    bool ok = true;
    try {
        bench::Databases dbs("workstations", pg);
        double own[3] = {}, two[3] = {};
        ok = measure(dbs, QStringLiteral("own"), pg, workstations, sales, bench::History(), own);
        if (history > 0) {
            bench::History h;
            h.documents = history;
            h.last = QDate(2026, 1, 31);
            h.productPrefix = QStringLiteral("P");
            h.productWidth = 4;
            h.products = kBatches;
            h.sales = h.layers = h.journals = true;
            ok = measure(dbs, QStringLiteral("two_years"), pg, workstations, sales, h, two) && ok;
            const char* what[3] = {"one workstation", "the workstations at once, lock", "the workstations at once, no lock"};
            for (int r = 0; r < 3; ++r)
                ok = bench::reportGrowth("PostgreSQL", QString::fromLatin1(what[r]), own[r], two[r]) && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_workstations: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
