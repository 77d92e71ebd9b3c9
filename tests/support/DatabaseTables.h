#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace testsupport {

// The name of every table of the database (not the views), sorted, from the catalog of the backend: what a test
// compares whole when it must not name the tables a piece of work writes.
inline QStringList tableNames(db::Connection& cnn)
{
    const QString sql = cnn.backend() == db::Backend::SQLite
                            ? QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%' order by name")
                            : QStringLiteral("select table_name from information_schema.tables where table_schema=current_schema()"
                                             " and table_type='BASE TABLE' order by table_name");
    QStringList out;
    auto rs = cnn.query(sql);
    if (!rs || !rs->isOpen())
        return out;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        out << rs->value(0).toString();
    return out;
}

}  // namespace testsupport
