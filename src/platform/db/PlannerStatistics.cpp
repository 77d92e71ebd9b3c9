#include "platform/db/PlannerStatistics.h"

#include "platform/db/Connection.h"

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
    ++m_gatherings;
    // the names are the program's own table names, never an operator's text
    return m_cnn.execute(QStringLiteral("ANALYZE (SKIP_LOCKED) ") + m_tables.join(QStringLiteral(", ")));
}

}  // namespace db
