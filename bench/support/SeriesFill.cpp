/*
 * Fills tables with SQL that the server expands itself, so no rows travel from the program.
 * withoutIndexes() passes the fill to fillWithoutIndexes(), which lists the plain indexes, drops
 * them, fills, makes them again and commits. The fill is meant to call insert() with texts from
 * number(), daysBefore() and greater(), which return SQL expressions, not values.
 */
#include "SeriesFill.h"

#include "BenchSupport.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace bench {

SeriesFill::SeriesFill(db::Connection& cnn, QDate today)
    : m_cnn(cnn), m_today(today), m_pg(cnn.backend() == db::Backend::PostgreSQL)
{
}

void SeriesFill::insert(const QString& head, const QString& select, qint64 count, const QString& where) const
{
    constexpr qint64 kChunk = 250000;
    // A count of 600000 gives three statements, over 0..249999, 250000..499999 and 500000..599999;
    // a count of 0 gives none.
    for (qint64 from = 0; from < count; from += kChunk) {
        const QString sql = QStringLiteral("WITH RECURSIVE g(n) AS (SELECT %1 UNION ALL SELECT n + 1 FROM g WHERE n < %2) %3 SELECT %4 FROM g%5")
                                .arg(from)
                                .arg(std::min(count, from + kChunk) - 1)
                                .arg(head, select, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        // Every parameter is the company or, after it, the location.
        QVariantList params;
        // The alternation runs on from `select` into `where`: after two marks in `select`, the
        // first in `where` is the company again. Marks in `head` are not counted.
        for (qsizetype i = 0, n = select.count(QLatin1Char('?')) + where.count(QLatin1Char('?')); i < n; ++i)
            params << (i % 2 == 0 ? sPTID : sLOID);
        check(m_cnn.execute(sql, params), head, &m_cnn);
    }
}

void SeriesFill::withoutIndexes(const QStringList& tables, const std::function<void()>& fill)
{
    fillWithoutIndexes(m_cnn, tables, fill);
    // PostgreSQL learns of the rows when autovacuum analyses the tables; the program's SQLite databases hold no
    // statistics (it never gathers them there), so their planner goes by the indexes alone, as here.
    if (m_pg)
        check(m_cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &m_cnn);
}

// An `n` of 42 at width 8 ends in 00000042. right() keeps the last digits, so a number longer than
// `width` loses its leading ones and may repeat another.
QString SeriesFill::number(const char* prefix, const QString& n, int width)
{
    return QStringLiteral("'%1' || right('%2' || (%3), %4)").arg(QLatin1String(prefix), QString(width, QLatin1Char('0')), n).arg(width);
}

QString SeriesFill::daysBefore(const QString& days) const
{
    const QString today = m_today.toString(Qt::ISODate);
    // PostgreSQL subtracts only an integer from a date, hence the cast. SQLite gets a modifier
    // such as '-30 days', so `days` must not be negative.
    return m_pg ? QStringLiteral("(DATE '%1' - CAST(%2 AS INT))").arg(today, days)
                : QStringLiteral("date('%1', '-' || (%2) || ' days')").arg(today, days);
}

QString SeriesFill::greater(const QString& a, const QString& b) const
{
    return QStringLiteral("%1(%2, %3)").arg(m_pg ? QStringLiteral("greatest") : QStringLiteral("max"), a, b);
}

// PostgreSQL folds unquoted names to lower case, hence lower(?). In SQLite the indexes behind keys
// and unique constraints have a null sql and cannot be dropped.
std::vector<std::pair<QString, QString>> plainIndexes(db::Connection& cnn, const QStringList& tables)
{
    std::vector<std::pair<QString, QString>> found;
    const bool pg = cnn.backend() == db::Backend::PostgreSQL;
    for (const QString& table : tables) {
        auto rs = cnn.query(pg ? QStringLiteral("SELECT indexname, indexdef FROM pg_indexes i WHERE tablename = lower(?) AND NOT EXISTS "
                                                "(SELECT 1 FROM pg_constraint k WHERE k.conindid = to_regclass(quote_ident(i.indexname)))")
                               : QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
                            {table});
        check(rs != nullptr, QStringLiteral("the indexes of ") + table, &cnn);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            found.emplace_back(rs->value(0).toString(), rs->value(1).toString());
    }
    return found;
}

void fillWithoutIndexes(db::Connection& cnn, const QStringList& tables, const std::function<void()>& fill)
{
    // Read before the drops, because afterwards the catalogue no longer holds the statements
    // needed to make the indexes again.
    const auto indexes = plainIndexes(cnn, tables);
    check(cnn.beginTrans(), QStringLiteral("begin"), &cnn);
    for (const auto& index : indexes)
        check(cnn.execute(QStringLiteral("DROP INDEX ") + index.first), QStringLiteral("DROP INDEX ") + index.first, &cnn);
    fill();
    for (const auto& index : indexes)
        check(cnn.execute(index.second), index.second, &cnn);
    check(cnn.commitTrans(), QStringLiteral("commit"), &cnn);
}

QString growth(double smaller, double larger)
{
    return smaller > 0 ? QStringLiteral("x%1").arg(larger / smaller, 0, 'f', 2) : QStringLiteral("-");
}

}  // namespace bench
