/*
 * Gives each backend's run its own throw-away databases and judges how the timings grow between
 * two sizes. eachBackend builds a Databases object per server and hands it to the callback, which
 * gets settings for new databases from make. The object's destructor clears up, also when the
 * callback throws.
 */
#include "Growth.h"

#include "BenchSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace bench {

Databases::Databases(const char* program, const QString& pg) : m_program(QString::fromLatin1(program)), m_pg(pg)
{
    check(m_dir.isValid(), QStringLiteral("a temporary folder"));
    // For SQLite m_server stays unopened and m_made stays empty, so the destructor has nothing to
    // drop.
    if (!m_pg.isEmpty())
        check(m_server.open(db::ConnectionSettings::fromPgConnString(m_pg)), QStringLiteral("PostgreSQL"), &m_server);
}

Databases::~Databases()
{
    if (m_keep)
        return;
    // The results go unchecked because check would throw, and this may run while a Failure is
    // unwinding. PostgreSQL refuses to drop a database in use, so connections to it must be closed
    // first.
    for (const QString& name : m_made)
        m_server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
}

void Databases::keep()
{
    m_keep = true;
    m_dir.setAutoRemove(false);
    std::printf("databases kept: %s\n", qPrintable(m_pg.isEmpty() ? m_dir.path() : m_made.join(QStringLiteral(", "))));
}

db::ConnectionSettings Databases::make(const QString& tag)
{
    if (m_pg.isEmpty()) {
        db::ConnectionSettings lite;
        lite.database = m_dir.path() + QStringLiteral("/bench-%1.db").arg(tag);
        return lite;
    }
    // The name goes into the SQL unquoted, hence no dashes: program "grid-bench", process 4711 and
    // tag "own" give erp_bench_grid_bench_4711_own. The process id keeps parallel runs apart.
    const QString name = QStringLiteral("erp_bench_%1_%2_%3").arg(m_program).arg(QCoreApplication::applicationPid()).arg(tag).replace(QLatin1Char('-'), QLatin1Char('_'));
    check(m_server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &m_server);
    m_made << name;
    db::ConnectionSettings s = db::ConnectionSettings::fromPgConnString(m_pg);
    s.database = name;
    return s;
}

bool eachBackend(const char* program, bool sqlite, const QString& pg,
                 const std::function<bool(Databases& dbs, const QString& server)>& run, bool keep)
{
    QStringList servers;  // SQLite, then the PostgreSQL server when one is given
    if (sqlite)
        servers << QString();
    if (!pg.isEmpty())
        servers << pg;
    bool ok = true;
    for (const QString& server : servers) {
        Databases dbs(program, server);
        // run stands before `&& ok`, so a miss on one backend does not keep the next from running.
        ok = run(dbs, server) && ok;
        if (keep)
            dbs.keep();
    }
    return ok;
}

bool reportGrowth(const char* backend, const QString& what, double own, double twoYears)
{
    const double growth = own > 0 ? twoYears / own : 0;
    // 0.020 s to 0.045 s is x2.25 but passes under the noise limit; 0.20 s to 0.32 s is x1.6 and
    // misses.
    const bool ok = growth <= kGrowthBar || twoYears < kGrowthNoise;
    std::printf("%-10s growth at two years, %s: %.3f s -> %.3f s, x%.2f (bar x%.1f) %s\n", backend, qPrintable(what), own, twoYears, growth,
                kGrowthBar, ok ? "ok" : "MISSED");
    std::fflush(stdout);
    return ok;
}

bool reportGrowth(const char* backend, const Figures& own, const Figures& twoYears)
{
    bool ok = true;
    for (const Figure& f : own)
        for (const Figure& g : twoYears)
            if (g.what == f.what)
                ok = reportGrowth(backend, f.what, f.seconds, g.seconds) && ok;
    return ok;
}

QString spread(const std::vector<double>& runs)
{
    if (runs.empty())
        return QStringLiteral("-");
    const auto [lo, hi] = std::minmax_element(runs.begin(), runs.end());
    return QStringLiteral("%1 / %2 / %3").arg(*lo, 0, 'f', 3).arg(median(runs), 0, 'f', 3).arg(*hi, 0, 'f', 3);
}

}  // namespace bench
