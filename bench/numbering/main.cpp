// Document-number benchmark: several workstations (processes) saving stock-adjustment documents (a header and
// three lines each) under numbers drawn by SaveWithNewNumber, all at once and all on the same day's counter,
// on SQLite (a file in a temporary folder) and on PostgreSQL (a database created for the run and dropped
// afterwards). For two and for eight writers it reports the failed saves, the duplicate numbers, how many
// tries the numbers took and the documents saved per second.
//
//   bench_numbering [--saves N] [--writers 2,8] [--rounds R] [--history H] [--no-sqlite] [PostgreSQL connection string]
//   bench_numbering --writer <SQLite file | connection string> <saves>     (one writer; run by the program)
//
// The connection string ("host=... port=... user=... dbname=...") may also come from ERP_TEST_PG; without
// one only SQLite runs. With --history H the writers run again in a company with H posted adjustments of 5 lines
// behind (two years of a shop: 365,000 documents and 1,825,000 lines under other numbers), and the growth of each
// run's time is stated (bar x1.5). Each writer count runs R rounds (3), every round stated; its figure is the
// fastest round's, since a run of a few tenths of a second, writers' start-up included, moves with the machine's
// load more than with the data behind it. Exit status: 0 when no save failed and no number was saved twice, 1 otherwise, 2 on an
// error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"

#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kDefaultSaves = 200;

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}

using bench::check;
using bench::Failure;
using bench::setupInfo;

db::ConnectionSettings settingsFor(const QString& database)
{
    if (database.contains(QLatin1Char('=')))
        return db::ConnectionSettings::fromPgConnString(database);
    db::ConnectionSettings s;
    s.database = database;
    return s;
}

// --- one writer ------------------------------------------------------------------------------------------------

bool saveDocument(const QString& no, int serial)
{
    db::TransactionGuard tx(*oCnn);
    auto run = [&](const QString& sql, const QVariantList& params) {
        sSQL = sql;
        if (tx.run(sql, params))
            return true;
        oSystem->SetError(*oCnn);
        return false;
    };
    if (!run(QStringLiteral("INSERT INTO Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Keterangan, Operator) "
                            "VALUES (?, ?, 'A', ?, ?, ?, ?)"),
             {sPTID, sLOID, no, oSystem->today(), QStringLiteral("bench writer %1").arg(QCoreApplication::applicationPid()),
              oSystem->userid}))
        return false;
    for (int line = 1; line <= 3; ++line)
        if (!run(QStringLiteral("INSERT INTO Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty, "
                                "Harga, Jumlah) VALUES (?, ?, 'A', ?, ?, 'G1', ?, 100, ?)"),
                 {sPTID, sLOID, no, QStringLiteral("S%1").arg(line), serial, serial * 100}))
            return false;
    sSQL = QStringLiteral("COMMIT");
    if (tx.commit())
        return true;
    oSystem->SetError(*oCnn);
    return false;
}

// Prints "saved N failed M tries T"; failures go to standard error.
int runWriter(const QString& database, int saves)
{
    // No prompter: a failed save is counted and its error printed, not shown.
    clsSystem sys;
    db::Connection cnn;
    oSystem = &sys;
    oCnn = &cnn;
    sys.setConnectionSettings(settingsFor(database));
    bench::logIn(sys);
    int saved = 0, failed = 0, tries = 0;
    for (int i = 1; i <= saves; ++i) {
        QString no;
        if (sys.SaveWithNewNumber(QStringLiteral("Inv_Adjust"), QStringLiteral("NoFaktur"), QStringLiteral("AD"), no,
                                  [i](const QString& n) { return saveDocument(n, i); })) {
            ++saved;
        } else {
            ++failed;
            std::fprintf(stderr, "save %d: %d %s\n", i, int(nErrNo), qPrintable(sErrMsg.simplified()));
        }
        tries += sys.numberTries();
    }
    std::printf("saved %d failed %d tries %d\n", saved, failed, tries);
    oSystem = nullptr;
    oCnn = nullptr;
    return failed == 0 ? 0 : 1;
}

// --- the runs ----------------------------------------------------------------------------------------------------

struct Result {
    int writers = 0, saved = 0, failed = 0, tries = 0, duplicates = 0, incomplete = 0;
    double seconds = 0;
};

Result runWriters(db::Connection& cnn, const QString& database, int writers, int saves)
{
    // The writers' own documents ("AD" numbers) go; two years of others may lie behind them.
    check(cnn.execute(QStringLiteral("DELETE FROM Inv_Adjust_Detail WHERE NoFaktur LIKE 'AD%'")), QStringLiteral("clearing"), &cnn);
    check(cnn.execute(QStringLiteral("DELETE FROM Inv_Adjust WHERE NoFaktur LIKE 'AD%'")), QStringLiteral("clearing"), &cnn);
    Result r;
    r.writers = writers;
    std::vector<std::unique_ptr<QProcess>> procs;
    QElapsedTimer t;
    t.start();
    for (int w = 0; w < writers; ++w) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        procs.back()->start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--writer"), database, QString::number(saves)});
    }
    static const QRegularExpression line(QStringLiteral("saved (\\d+) failed (\\d+) tries (\\d+)"));
    for (auto& p : procs) {
        check(p->waitForFinished(-1) && p->exitStatus() == QProcess::NormalExit, QStringLiteral("a writer crashed"));
        const auto m = line.match(QString::fromLatin1(p->readAllStandardOutput()));
        check(m.hasMatch(), QStringLiteral("a writer gave no figures"));
        r.saved += m.captured(1).toInt();
        r.failed += m.captured(2).toInt();
        r.tries += m.captured(3).toInt();
    }
    r.seconds = double(t.nsecsElapsed()) / 1e9;
    r.duplicates = cnn.scalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT PTID || '/' || LOID || '/' || NoFaktur) "
                                             "FROM Inv_Adjust WHERE NoFaktur LIKE 'AD%'"))
                       .toInt();
    // Headers without exactly their three lines, and any difference between the saves reported and stored.
    r.incomplete = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT h.NoFaktur FROM Inv_Adjust h LEFT JOIN "
                                             "Inv_Adjust_Detail d ON d.PTID = h.PTID AND d.LOID = h.LOID AND d.Tipe = h.Tipe AND "
                                             "d.NoFaktur = h.NoFaktur WHERE h.NoFaktur LIKE 'AD%' GROUP BY h.NoFaktur HAVING COUNT(d.NoFaktur) <> 3) x"))
                       .toInt()
                   + qAbs(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Inv_Adjust WHERE NoFaktur LIKE 'AD%'")).toInt() - r.saved);
    return r;
}

bool runBackend(const char* name, const db::ConnectionSettings& settings, const QString& database,
                const QList<int>& writerCounts, int saves, int rounds, const bench::History& history, bench::Figures& figures)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    sPTID = setupInfo().companyId;
    sLOID = setupInfo().locationId;
    bench::fillHistory(cnn, history);
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 adjustments of two years").arg(history.documents) : QString();
    bool ok = true;
    for (int writers : writerCounts) {
        double fastest = 0;
        for (int round = 0; round < rounds; ++round) {
            std::fprintf(stderr, "%s: %d writers x %d saves, round %d...\n", name, writers, saves, round + 1);
            const Result r = runWriters(cnn, database, writers, saves);
            const bool good = r.failed == 0 && r.duplicates == 0 && r.incomplete == 0 && r.saved == writers * saves;
            std::printf("%-10s %2d writers  %5d saved  %3d failed  %3d duplicates  %3d incomplete  %5d tries "
                        "(%.2f per save)  %7.2f s  %7.1f documents/s%s  %s\n",
                        name, writers, r.saved, r.failed, r.duplicates, r.incomplete, r.tries,
                        r.saved ? double(r.tries) / r.saved : 0.0, r.seconds, r.saved / r.seconds, qPrintable(behind), good ? "ok" : "FAILED");
            std::fflush(stdout);
            fastest = round == 0 ? r.seconds : std::min(fastest, r.seconds);
            ok = ok && good;
        }
        figures.push_back({QStringLiteral("%1 writers' saves (fastest of %2)").arg(writers).arg(rounds), fastest});
    }
    cnn.close();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--writer"))
        return runWriter(args[1], args[2].toInt());

    int saves = kDefaultSaves;
    QList<int> writerCounts{2, 8};
    bool sqlite = true;
    int history = 0;
    int rounds = 3;
    const QString pg = bench::CommandLine()
                           .number("--saves", &saves)
                           .number("--history", &history, 0)
                           .number("--rounds", &rounds, 1)
                           .option("--writers",
                                   [&writerCounts](const QString& list) {
                                       writerCounts.clear();
                                       for (const QString& n : list.split(QLatin1Char(',')))
                                           writerCounts << n.toInt();
                                   })
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());
    std::printf("Document-number benchmark: %d saves per writer, a header and three lines each\n", saves);
    std::printf("%d CPUs, %s, %s, load average %s before\n\n", QThread::idealThreadCount(),
                qPrintable(QSysInfo::prettyProductName()),
                qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
                qPrintable(loadAverage()));
    bool ok = true;
    try {
        ok = bench::eachBackend("numbering", sqlite, pg, [&](bench::Databases& dbs, const QString& server) {
            bool passed = true;
            // A writer is given the SQLite file or the connection string of its database.
            const auto target = [&](const db::ConnectionSettings& s) {
                if (server.isEmpty())
                    return s.database;
                QString database = server;
                database.remove(QRegularExpression(QStringLiteral("\\bdbname=\\S*")));
                return database.simplified() + QStringLiteral(" dbname=") + s.database;
            };
            bench::Figures own, two;
            const db::ConnectionSettings first = dbs.make(QStringLiteral("own"));
            passed = runBackend(dbs.backend(), settingsFor(target(first)), target(first), writerCounts, saves, rounds, bench::History(), own) && passed;
            if (history > 0) {
                bench::History h;
                h.documents = history;
                h.last = QDate::currentDate().addDays(-1);
                h.adjustments = true;
                const db::ConnectionSettings second = dbs.make(QStringLiteral("two_years"));
                passed = runBackend(dbs.backend(), settingsFor(target(second)), target(second), writerCounts, saves, rounds, h, two) && passed;
                passed = bench::reportGrowth(dbs.backend(), own, two) && passed;
            }
            return passed;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s after\n", qPrintable(loadAverage()));
    std::printf("\n%s\n", ok ? "No save failed, no number was saved twice and no figure grew over its bar." : "Some saves FAILED, or a figure grew over its bar (MISSED above).");
    return ok ? 0 : 1;
}
