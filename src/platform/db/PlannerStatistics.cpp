#include "platform/db/PlannerStatistics.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace db {

PlannerStatistics::PlannerStatistics(Connection& cnn, QStringList tables, qint64 threshold)
    : m_cnn(cnn), m_tables(std::move(tables)), m_threshold(std::max<qint64>(1, threshold))
{
    // one order for every run, so that two runs analysing the same tables take their locks alike
    std::sort(m_tables.begin(), m_tables.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
}

bool PlannerStatistics::wrote(qint64 rows)
{
    m_written += std::max<qint64>(0, rows);
    const qint64 since = m_written - m_atLastGathering;
    if (since < m_threshold || since < m_known + m_atLastGathering)
        return true;
    return gather();
}

bool PlannerStatistics::finish()
{
    const qint64 since = m_written - m_atLastGathering;
    if (since < m_threshold || since < m_known)
        return true;
    return gather();
}

bool PlannerStatistics::knowPlannedRows(const QString& table)
{
    if (m_cnn.backend() != Backend::PostgreSQL)
        return true;
    // reltuples is -1 for a table never gathered; a table not found counts as empty
    const QVariant rows = m_cnn.scalar(QStringLiteral("SELECT coalesce((SELECT greatest(reltuples, 0) FROM pg_class"
                                                      " WHERE oid = to_regclass(?)), 0)"),
                                       {table});
    if (!rows.isValid())
        return false;
    m_known = std::max<qint64>(0, qint64(rows.toDouble()));
    return true;
}

bool PlannerStatistics::gather()
{
    m_atLastGathering = m_written;
    if (m_cnn.backend() != Backend::PostgreSQL || m_tables.isEmpty())
        return true;
    return analyze(m_tables);
}

bool PlannerStatistics::gatherStale()
{
    m_atLastGathering = m_written;
    if (m_cnn.backend() != Backend::PostgreSQL || m_tables.isEmpty())
        return true;
    QStringList stale;
    for (const QString& table : m_tables) {
        // "table (a, b)" names the table before its columns
        const QString name = table.section(QLatin1Char('('), 0, 0).trimmed();
        // reltuples is -1 for a table never gathered, and a gathering rolled back leaves it but not the figures
        // (pg_stats); the live rows are the server's count and what this connection has not handed over to it
        // yet (pg_stat_get_xact_*: its transactions since its last report and the open one)
        auto rs = m_cnn.query(QStringLiteral("SELECT CASE WHEN c.reltuples < 0 OR NOT EXISTS (SELECT 1 FROM pg_stats s WHERE"
                                             " s.schemaname = n.nspname and s.tablename = c.relname) OR abs(pg_stat_get_live_tuples(c.oid)"
                                             " + pg_stat_get_xact_tuples_inserted(c.oid) - pg_stat_get_xact_tuples_deleted(c.oid)"
                                             " - c.reltuples) > 50 + 0.1 * c.reltuples THEN 1 ELSE 0 END AS Stale FROM pg_class c"
                                             " INNER JOIN pg_namespace n ON (n.oid = c.relnamespace) WHERE c.oid = to_regclass(?)"),
                              {name});
        if (!rs->isOpen())
            return false;
        rs->MoveFirst();
        if (rs->Eof() || rs->value(0).toInt() != 0)
            stale << table;
    }
    return stale.isEmpty() || analyze(stale);
}

namespace {

// Turns the named planner settings off for the rest of the caller's transaction, runs `statements`, and sets
// each back to what it was.
bool withPlannerSettingsOff(Connection& cnn, const QStringList& names, const std::function<bool()>& statements)
{
    if (cnn.backend() != Backend::PostgreSQL)
        return statements();
    QStringList was;
    for (const QString& name : names) {
        // the names are the program's own setting names, never an operator's text
        auto setting = cnn.query(QStringLiteral("SELECT current_setting(?) AS Was, set_config(?, 'off', true)"), {name, name});
        if (!setting->isOpen())
            return false;
        setting->MoveFirst();
        if (setting->Eof())
            return false;
        was << setting->text(QStringLiteral("Was"));
    }
    if (!statements())
        return false;
    for (int i = 0; i < names.size(); ++i)
        if (!cnn.query(QStringLiteral("SELECT set_config(?, ?, true)"), {names[i], was[i]})->isOpen())
            return false;
    return true;
}

}  // namespace

bool withoutNestedLoops(Connection& cnn, const std::function<bool()>& statements)
{
    return withPlannerSettingsOff(cnn, {QStringLiteral("enable_nestloop")}, statements);
}

bool withoutNestedLoopsOrSorts(Connection& cnn, const std::function<bool()>& statements)
{
    return withPlannerSettingsOff(cnn, {QStringLiteral("enable_nestloop"), QStringLiteral("enable_sort")}, statements);
}

bool PlannerStatistics::analyze(const QStringList& tables)
{
    ++m_gatherings;
    // the names are the program's own table names, never an operator's text
    return m_cnn.execute(QStringLiteral("ANALYZE (SKIP_LOCKED) ") + tables.join(QStringLiteral(", ")));
}

}  // namespace db
