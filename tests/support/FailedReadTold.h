#pragma once

#include "WordedFailure.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

// A read that failed, as a window test expects it told: a statement on `table` failed after `before`
// (db::Connection::failureCount()), `said` (what the operator was told since) is that one failure in the system's
// words with the log's reference, never naming the table, and the shared error state is left clear.
inline void expectFailedReadTold(quint64 before, const QString& table, const QStringList& said)
{
    ASSERT_GT(db::Connection::failureCount(), before);
    const QString failed = db::Connection::recentFailures().last().statement;
    EXPECT_TRUE(failed.contains(table)) << failed.toStdString();
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(isWordedFailure(said[0])) << said[0].toStdString();
    EXPECT_FALSE(said[0].contains(table, Qt::CaseInsensitive)) << said[0].toStdString();
    EXPECT_EQ(nErrNo, 0);
    EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg.toStdString();
}

}  // namespace testsupport
