// Journal benchmark: a month of deliveries (10,000 by default, five lines and one charge each) of the login
// company and location, with as many again of another location under the same numbers, and how long
//   - regenerating the sales journals of that month takes in its three cases: every journal written new (the
//     first run at the location), every journal found equal to what its delivery gives and left as it stands,
//     and every journal changed first (a line's text), so that each is removed and written again,
//   - the receivable and the payable journal check of that month take (bar 2 s each up to 10,000 deliveries, in
//     proportion beyond),
// on SQLite (a temporary file) and on PostgreSQL (a database created for the run and dropped afterwards).
//
//   bench_journals [--deliveries N] [--runs N] [--no-sqlite] [PostgreSQL connection string]
//
// BENCH_ANALYZE=1 gathers PostgreSQL's statistics after filling, as a database in use has them (the bars hold
// without it: the regeneration gathers the statistics of the journals it writes).
// BENCH_KEEP=1 keeps the PostgreSQL database of the run (named in the output) for a look at its tables afterwards.
//
// Bars of each case of the regeneration: 10 s on SQLite and 25 s on PostgreSQL up to 10,000 deliveries; beyond,
// a second a thousand on SQLite and on PostgreSQL a year's 182,500 deliveries within 40 s, in proportion. The
// cases timed in every round (all equal, all changed) print their median and each round, and hold the bar in
// every round. The PostgreSQL ÷ SQLite ratio of each case is printed when both backends run.
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Exit status: 0 when
// every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "ledger/JournalCheck.h"
#include "ledger/JournalRegeneration.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <cstdio>
#include <functional>
#include <vector>

using namespace bench;

namespace {

const QDate kFrom(2024, 3, 1), kTo(2024, 3, 31);

QString number(int i) { return QStringLiteral("SJ%1").arg(i, 7, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int deliveries)
{
    check(cnn.beginTrans(), QStringLiteral("begin"), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name)"), 2, 500, [](int i, QVariantList& v) {
        v << QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')) << QStringLiteral("Pelanggan %1").arg(i);
    });
    for (const char* loc : {"K", "L2"}) {
        const QString l = QLatin1String(loc);
        insertRows(cnn,
                   QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, Cust_Id, Rate, JlhFaktur,"
                                  " Posted, acc_piutang, acc_pendapatan, acc_disc)"),
                   12, deliveries, [&](int i, QVariantList& v) {
                       v << QStringLiteral("GEN") << l << QStringLiteral("S") << number(i) << kFrom.addDays(i % 31)
                         << QStringLiteral("C%1").arg(i % 500, 4, 10, QLatin1Char('0')) << 1.0 << 5 * 90.0 + 10
                         << 1 << QStringLiteral("1200") << QStringLiteral("4100") << QStringLiteral("4200");
                   });
        insertRows(cnn,
                   QStringLiteral("INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty, Harga, JlhDisc,"
                                  " Amount, HPP)"),
                   10, deliveries * 5, [&](int i, QVariantList& v) {
                       v << QStringLiteral("GEN") << l << QStringLiteral("S") << number(i / 5)
                         << QStringLiteral("P%1").arg(i % 5) << 1 << 100.0 << 10.0 << 90.0 << 60.0;
                   });
        insertRows(cnn, QStringLiteral("INSERT INTO Inv_Penjualan_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Amount)"), 6,
                   deliveries, [&](int i, QVariantList& v) {
                       v << QStringLiteral("GEN") << l << QStringLiteral("S") << number(i) << QStringLiteral("6100") << 10.0;
                   });
    }
    check(cnn.commitTrans(), QStringLiteral("commit"), &cnn);
}

struct Figures {
    double fresh = 0;                              // every journal written new, on the freshly filled tables
    std::vector<double> equal, changed, receivable, payable;
    int documents = 0, lines = 0;
};

Figures runBackend(const db::ConnectionSettings& settings, const char* name, int deliveries, int runs)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: filling %s...\n", name, qPrintable(settings.database));
    fill(cnn, deliveries);
    if (getenv("BENCH_ANALYZE") && cnn.backend() == db::Backend::PostgreSQL)
        check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
    oCnn = &cnn;
    const int sales = 4;  // "Penjualan"
    Figures f;
    // The other location's journals first, as that location would have written them; then this location's, every
    // one new: the first case.
    QElapsedTimer t;
    t.start();
    sLOID = QStringLiteral("L2");
    check(ledger::regenerate(sales, kFrom, kTo).ok, QStringLiteral("regeneration at L2"), &cnn);
    std::fprintf(stderr, "%s: the other location's journals written in %.2f s (not a case)\n", name, seconds(t));
    sLOID = QStringLiteral("K");
    t.restart();
    const ledger::RegenerationResult first = ledger::regenerate(sales, kFrom, kTo);
    f.fresh = seconds(t);
    check(first.ok, QStringLiteral("first regeneration: ") + first.message);
    for (int run = 0; run < runs; ++run) {
        // Every journal found equal to what its delivery gives, and left as it stands.
        t.restart();
        const ledger::RegenerationResult r = ledger::regenerate(sales, kFrom, kTo);
        f.equal.push_back(seconds(t));
        check(r.ok, QStringLiteral("regeneration: ") + r.message);
        f.documents = r.documents;
        // Every journal of this location changed (a line's text): each is removed and written again.
        check(cnn.execute(QStringLiteral("UPDATE v_GLJURNAL SET GLKET=GLKET || '.' WHERE LOID='K'")),
              QStringLiteral("changing the journals"), &cnn);
        t.restart();
        const ledger::RegenerationResult c = ledger::regenerate(sales, kFrom, kTo);
        f.changed.push_back(seconds(t));
        check(c.ok, QStringLiteral("regeneration over changed journals: ") + c.message);
        for (bool payable : {false, true}) {
            int lines = 0;
            ledger::JournalCheckSink sink;
            sink.addLine = [&](const QString&) { ++lines; };
            t.restart();
            const ledger::JournalCheckResult jc = ledger::runJournalCheck(payable, 3, 2024, sink);
            (payable ? f.payable : f.receivable).push_back(seconds(t));
            check(jc.ok, QStringLiteral("journal check: ") + jc.error);
            if (!payable)
                f.lines = lines;
        }
    }
    oCnn = nullptr;
    return f;
}

const char* mark(bool ok) { return ok ? "ok" : "MISSED"; }

// " (rounds a, b, c s)" of a case timed more than once, else nothing.
std::string rounds(const std::vector<double>& v)
{
    if (v.size() < 2)
        return {};
    std::string out = " (rounds";
    for (size_t i = 0; i < v.size(); ++i)
        out += (i ? ", " : " ") + QString::number(v[i], 'f', 2).toStdString();
    return out + " s)";
}

double slowest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Prints a backend's figures; true when each meets its bar.
bool reportFigures(const char* name, const Figures& f, double regenBar)
{
    const double fresh = f.fresh, equal = median(f.equal), changed = median(f.changed);
    const double a = median(f.receivable), p = median(f.payable);
    // The checks' bar is a month's (10,000 deliveries), in proportion beyond.
    const double checkBar = std::max(2.0, 2.0 * f.documents / 10000);
    const bool checksOk = a < checkBar && p < checkBar;
    // The cases timed in every round hold their bar in every round: the median is printed, the slowest checked.
    const bool equalOk = slowest(f.equal) < regenBar, changedOk = slowest(f.changed) < regenBar;
    const bool ok = fresh < regenBar && equalOk && changedOk && checksOk;
    std::printf("%-10s regeneration of %d deliveries (bar %.0f s each, every round): all new %.2f s %s, all equal %.2f s%s %s,"
                " all changed %.2f s%s %s;  receivable check %.3f s (%d lines)  payable check %.3f s (bar %.1f each) %s\n",
                name, f.documents, regenBar, fresh, mark(fresh < regenBar), equal, rounds(f.equal).c_str(), mark(equalOk),
                changed, rounds(f.changed).c_str(), mark(changedOk), a, f.lines, p, checkBar, mark(checksOk));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int deliveries = 10000, runs = 3;
    bool sqlite = true;
    const QString pg = bench::CommandLine()
                           .number("--deliveries", &deliveries)
                           .number("--runs", &runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());

    bench::Session session;
    for (const char* k : {"DISCBELI", "DISCJUAL", "HUTANG", "PEMBELIAN", "PENJUALAN", "PIUTANG", "PPNMASUKAN",
                          "PPNKELUARAN", "RETURBELI", "RETURJUAL"})
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(k))] = QStringLiteral("1200");

    std::printf("load average %s before\n", qPrintable(loadAverage()));
    bool ok = true;
    try {
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        Figures onSqlite;
        if (sqlite) {
            onSqlite = runBackend(lite, "SQLite", deliveries, runs);
            ok = reportFigures("SQLite", onSqlite, std::max(10.0, deliveries / 1000.0)) && ok;
        }
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString name = QStringLiteral("erp_bench_journals_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            Figures onPg;
            try {
                onPg = runBackend(s, "PostgreSQL", deliveries, runs);
            } catch (...) {
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            if (!getenv("BENCH_KEEP"))
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = reportFigures("PostgreSQL", onPg, std::max(25.0, 40.0 * deliveries / 182500)) && ok;
            if (sqlite)
                std::printf("PostgreSQL / SQLite: all new %.2f, all equal %.2f, all changed %.2f\n", onPg.fresh / onSqlite.fresh,
                            median(onPg.equal) / median(onSqlite.equal), median(onPg.changed) / median(onSqlite.changed));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_journals: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s after\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
