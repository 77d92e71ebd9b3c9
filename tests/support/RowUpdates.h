#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

namespace testsupport {

// How PostgreSQL stored the updates of a table so far: all of them, and those whose new row version stayed on
// the row's own page (and so wrote no index entry), as the server counts them.
struct RowUpdates {
    double all = 0;
    double onTheirPage = 0;
};

// Why the server cannot count a test's updates (empty when it can): counted by PostgreSQL alone, and from
// version 15 on this session's counters can be handed over to the server at once.
inline QString rowUpdatesUncounted(db::Connection& cnn)
{
    if (cnn.backend() != db::Backend::PostgreSQL)
        return QStringLiteral("how PostgreSQL stores an updated row");
    const QVariant version = cnn.scalar(QStringLiteral("select cast(current_setting('server_version_num') as integer)"));
    // a version that cannot be read fails the test rather than passing it over
    EXPECT_TRUE(version.isValid()) << cnn.errorText().toStdString();
    if (version.isValid() && version.toInt() < 150000)
        return QStringLiteral("the server cannot hand its table counters over at once");
    return QString();
}

// The counters of each table named (lower case), this session's handed over to the server first.
inline QVector<RowUpdates> rowUpdates(db::Connection& cnn, const QStringList& tables)
{
    cnn.scalar(QStringLiteral("select pg_stat_force_next_flush()"));
    cnn.scalar(QStringLiteral("select pg_stat_clear_snapshot()"));
    QVector<RowUpdates> out;
    for (const QString& table : tables) {
        auto rs = cnn.query(QStringLiteral("select n_tup_upd, n_tup_hot_upd from pg_stat_user_tables where relid = cast(? as regclass)"),
                            {table});
        const bool read = rs && rs->isOpen() && !rs->Eof();
        EXPECT_TRUE(read) << table.toStdString() << ": " << cnn.errorText().toStdString();
        out << (read ? RowUpdates{rs->value(0).toDouble(), rs->value(1).toDouble()} : RowUpdates{});
    }
    return out;
}

// What happened between two readings of the same tables.
inline QVector<RowUpdates> rowUpdatesSince(const QVector<RowUpdates>& before, const QVector<RowUpdates>& after)
{
    QVector<RowUpdates> out;
    for (qsizetype i = 0; i < before.size() && i < after.size(); ++i)
        out << RowUpdates{after[i].all - before[i].all, after[i].onTheirPage - before[i].onTheirPage};
    return out;
}

}  // namespace testsupport
