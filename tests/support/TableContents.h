#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <algorithm>

namespace testsupport {

// Every row of the given tables, every column, as text ("table|v1|v2|..."; NULL as "<null>"), sorted: what a
// fault test compares before and after, so that a half-done update shows even when no row count changes.
// `where` (optional) narrows every table alike, e.g. "Tipe='B'".
inline QStringList tableContents(db::Connection& cnn, const QStringList& tables, const QString& where = QString(),
                                 const QVariantList& params = {})
{
    QStringList out;
    for (const QString& t : tables) {
        QString sql = QStringLiteral("select * from ") + t;
        if (!where.isEmpty())
            sql += QStringLiteral(" where ") + where;
        auto rs = cnn.query(sql, params);
        if (!rs || !rs->isOpen()) {
            out << t + QStringLiteral("|<unreadable>|") + cnn.errorText();
            continue;
        }
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList row{t};
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant v = rs->value(c);
                row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << row.join(QLatin1Char('|'));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testsupport
