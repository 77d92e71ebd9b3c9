// Posting benchmark: how long posting one range of 2,000 goods receipts of 10 lines each takes (20,000 cost
// layers and 2,000 purchase journals), and unposting the same range, on SQLite (a temporary file) and on
// PostgreSQL (a database created for the run and dropped afterwards).
//
//   bench_posting [--receipts N] [PostgreSQL connection string]
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: the posting 5 s on
// SQLite, 15 s on PostgreSQL; the unposting within the posting's own time (unposting/posting at most 1). Exit status: 0 when every figure meets its bar, 1 when one misses it, 2 on an
// error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "purchasing/clsBeli.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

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

bool runBackend(const db::ConnectionSettings& settings, const char* name, int receipts, double bar)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: filling...\n", name);
    fill(cnn, receipts);
    oCnn = &cnn;
    clsBeli b;
    b.Post_Date1 = b.Post_Date2 = QDate(2026, 3, 10);
    b.Post_Faktur1 = receiptNo(0);
    b.Post_Faktur2 = receiptNo(receipts - 1);
    QElapsedTimer t;
    t.start();
    const costing::PostResult posted = b.Post(true);
    const double post = seconds(t);
    check(posted.isCompleted() && int(posted.numbers().size()) == receipts, QStringLiteral("posting: ") + posted.message());
    const int layers = cnn.scalar(QStringLiteral("select count(*) from Inv_FIFO")).toInt();
    t.restart();
    const costing::PostResult unposted = b.Post(false);
    const double unpost = seconds(t);
    check(unposted.isCompleted() && int(unposted.numbers().size()) == receipts, QStringLiteral("unposting: ") + unposted.message());
    oCnn = nullptr;
    // Unposting is the same work backwards: its bar is the posting's own time.
    const double ratio = post > 0 ? unpost / post : 0;
    std::printf("%-10s posting %d receipts (%d layers): %.3f s (bar %.0f s) %s, unposting: %.3f s, unposting/posting %.2f (bar 1) %s\n",
                name, receipts, layers, post, bar, post <= bar ? "ok" : "MISSED", unpost, ratio, ratio <= 1 ? "ok" : "MISSED");
    return post <= bar && ratio <= 1;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the progress window is a widget
    QApplication app(argc, argv);
    int receipts = 2000;
    const QString pg = bench::CommandLine().number("--receipts", &receipts, 1).read(app.arguments());
    bench::Session session;
    LinkAccounts::clear();
    for (const auto& [key, acc] : {std::pair{"PEMBELIAN", "5100"}, {"HUTANG", "2100"}, {"DISCBELI", "5110"}, {"PPNMASUKAN", "1170"}})
        aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QString::fromLatin1(acc);
    bool ok = true;
    try {
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        ok = runBackend(lite, "SQLite", receipts, 5.0) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString name = QStringLiteral("erp_bench_posting_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", receipts, 15.0);
            } catch (...) {
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_posting: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
