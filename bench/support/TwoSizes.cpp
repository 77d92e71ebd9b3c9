/*
 * Carries a benchmark from its databases to its verdict. onBackends() hands the caller a maker of
 * empty databases, makeCompanies() opens and fills one for each connection, inTurn() collects the
 * times, and stateFigure() judges and prints them. The databases live only as long as the caller's
 * run on that backend, unless they are kept, so connections to them must be closed by the time it
 * returns.
 */
#include "TwoSizes.h"

#include "BenchSupport.h"
#include "SeriesFill.h"
#include "core/DatabaseSetup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace bench {

bool onBackends(const char* program, bool sqlite, const QString& pg, bool keep,
                const std::function<bool(const char* backend, const DatabaseMaker& database)>& run)
{
    bool ok = true;
    if (sqlite) {
        // The folder and the databases in it go at the end of this block, unless auto-removal is
        // turned off below.
        QTemporaryDir dir;
        check(dir.isValid(), QStringLiteral("a temporary folder"));
        if (keep) {
            dir.setAutoRemove(false);
            std::fprintf(stderr, "SQLite databases kept in %s\n", qPrintable(dir.path()));
        }
        // The run stands before `&& ok`, here and in later tests of this shape, so that it is
        // carried out whatever the earlier result was.
        ok = run("SQLite",
                 [&](const QString& tag) {
                     db::ConnectionSettings lite;
                     lite.database = dir.path() + QStringLiteral("/bench-%1.db").arg(tag);
                     return lite;
                 })
             && ok;
    }
    if (pg.isEmpty())
        return ok;
    const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
    // This connection stays on the database named in `pg`, since PostgreSQL cannot drop the
    // database a session is connected to.
    db::Connection server;
    check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
    QStringList made;
    const auto drop = [&] {
        for (const QString& name : made)
            if (keep)
                std::fprintf(stderr, "kept database %s\n", qPrintable(name));
            else
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    };
    bool pgOk = false;
    try {
        pgOk = run("PostgreSQL", [&](const QString& tag) {
            // The process id keeps two benchmarks running at once apart: program tax, process 4711
            // and tag larger give erp_bench_tax_4711_larger.
            const QString name =
                QStringLiteral("erp_bench_%1_%2_%3").arg(QLatin1String(program)).arg(QCoreApplication::applicationPid()).arg(tag);
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            // Noted only after the creation succeeded, so drop() touches no database that this run
            // did not make.
            made << name;
            db::ConnectionSettings s = admin;
            s.database = name;
            return s;
        });
    } catch (...) {
        // By now the run's own connections have been closed by unwinding, which matters because
        // PostgreSQL refuses to drop a database in use.
        drop();
        throw;
    }
    drop();
    return pgOk && ok;
}

void makeCompanies(const DatabaseMaker& database, const char* backend, std::vector<db::Connection>& cnn,
                   const std::function<QString(size_t company)>& describe,
                   const std::function<void(db::Connection& cnn, size_t company)>& fill)
{
    for (size_t i = 0; i < cnn.size(); ++i) {
        // A single company is tagged larger; two are smaller, then larger. The tag becomes part of
        // the database's name, so it has to differ within a run.
        check(cnn[i].open(database(i + 1 < cnn.size() ? QStringLiteral("smaller") : QStringLiteral("larger"))),
              QStringLiteral("opening the database"), &cnn[i]);
        QString error;
        check(DatabaseSetup::createNewDatabase(cnn[i], setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
        std::fprintf(stderr, "%s: filling %s...\n", backend, qPrintable(describe(i)));
        QElapsedTimer t;
        t.start();
        fill(cnn[i], i);
        std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    }
}

Runs inTurn(size_t companies, size_t figures, int runs, const std::function<std::vector<double>(size_t company)>& measure)
{
    Runs seconds(companies, std::vector<std::vector<double>>(figures));
    // Two companies and three runs are measured in the order 0, 1, 0, 1, 0, 1, not one company's
    // runs in a block.
    for (int r = 0; r < runs; ++r)
        for (size_t c = 0; c < companies; ++c) {
            const std::vector<double> took = measure(c);
            // Guards the indexing below, which reads one time for each figure.
            check(took.size() == figures, QStringLiteral("a measurement gave %1 figures, %2 expected").arg(took.size()).arg(figures));
            for (size_t f = 0; f < figures; ++f)
                seconds[c][f].push_back(took[f]);
        }
    return seconds;
}

bool stateFigure(const char* backend, const char* what, const std::vector<Sized>& sizes, double bar, double growthBar, double noise)
{
    check(!sizes.empty() && !sizes.back().runs.empty(), QStringLiteral("a figure without runs"));
    const auto fastest = [](const Sized& s) { return *std::min_element(s.runs.begin(), s.runs.end()); };
    const auto slowest = [](const Sized& s) { return *std::max_element(s.runs.begin(), s.runs.end()); };
    const Sized& larger = sizes.back();
    // The bar is held against the median of the larger size, while growth compares the fastest
    // runs, which outside load disturbs least.
    bool ok = median(larger.runs) <= bar;
    if (sizes.size() == 1) {
        std::printf("%-10s %s, %d rows among %s: %.3f s (bar %.1f s) %s\n", backend, what, larger.rows, qPrintable(larger.size),
                    median(larger.runs), bar, ok ? "ok" : "MISSED");
        return ok;
    }
    const Sized& smaller = sizes.front();
    // With a growth bar of 1.5 and a smaller time of 0.20 s, 0.29 s passes and 0.31 s misses; 0.04
    // s passes at the default noise of 0.05 s whatever the ratio.
    ok = ok && (fastest(larger) <= growthBar * fastest(smaller) || fastest(larger) < noise);
    std::printf("%-10s %s: %s, %d rows: %.3f / %.3f / %.3f s -> %s, %d rows: %.3f / %.3f / %.3f s (min / median / max of %zu), "
                "fastest %s (bars %.1f s, x%.1f) %s\n",
                backend, what, qPrintable(smaller.size), smaller.rows, fastest(smaller), median(smaller.runs), slowest(smaller),
                qPrintable(larger.size), larger.rows, fastest(larger), median(larger.runs), slowest(larger), larger.runs.size(),
                qPrintable(growth(fastest(smaller), fastest(larger))), bar, growthBar, ok ? "ok" : "MISSED");
    std::fflush(stdout);
    return ok;
}

}  // namespace bench
