#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QPair>
#include <QStringList>

namespace testsupport {

// The text columns whose default is '' in every table of the database, as "table" and its columns: the columns a
// save fills with '' rather than NULL when the operator left them empty. Read from the catalog of the backend.
inline QList<QPair<QString, QStringList>> blankDefaultColumns(db::Connection& cnn)
{
    QList<QPair<QString, QStringList>> out;
    const auto add = [&out](const QString& table, const QString& column) {
        if (out.isEmpty() || out.last().first != table)
            out.append({table, {}});
        out.last().second << column;
    };
    if (cnn.backend() == db::Backend::SQLite) {
        auto tables = cnn.query(QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%' order by name"));
        if (!tables)
            return out;
        for (tables->MoveFirst(); !tables->Eof(); tables->MoveNext()) {
            const QString table = tables->value(0).toString();
            auto cols = cnn.query(QStringLiteral("select name, dflt_value from pragma_table_info(?) order by cid"), {table});
            if (!cols)
                continue;
            for (cols->MoveFirst(); !cols->Eof(); cols->MoveNext())
                if (cols->value(1).toString().trimmed() == QLatin1String("''"))
                    add(table, cols->value(0).toString());
        }
    } else {
        auto cols = cnn.query(QStringLiteral("select c.table_name, c.column_name from information_schema.columns c"
                                             " join information_schema.tables t on t.table_schema=c.table_schema and t.table_name=c.table_name"
                                             " where c.table_schema=current_schema() and t.table_type='BASE TABLE'"
                                             " and c.column_default like '''''::%' order by c.table_name, c.ordinal_position"));
        if (!cols)
            return out;
        for (cols->MoveFirst(); !cols->Eof(); cols->MoveNext())
            add(cols->value(0).toString(), cols->value(1).toString());
    }
    return out;
}

// Every "table.column" of blankDefaultColumns that holds NULL in some row (of `onlyTables` when given).
inline QStringList nullBlankTexts(db::Connection& cnn, const QStringList& onlyTables = {})
{
    QStringList out;
    for (const auto& [table, columns] : blankDefaultColumns(cnn)) {
        if (!onlyTables.isEmpty() && !onlyTables.contains(table, Qt::CaseInsensitive))
            continue;
        for (const QString& c : columns) {
            const QVariant n = cnn.scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + c
                                          + QStringLiteral(" is null"));
            if (!n.isValid())
                out << table + QLatin1Char('.') + c + QStringLiteral(" <unreadable>");
            else if (n.toInt() > 0)
                out << table + QLatin1Char('.') + c;
        }
    }
    return out;
}

}  // namespace testsupport
