#pragma once

#include "FailedReadTold.h"
#include "TableContents.h"
#include "core/FailureReport.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// An entry window over a stored document whose own read, or a read its showing needs (the tax record on
// `table`, the tax rate), failed after `before` (db::Connection::failureCount()) as it opened: the window is not
// shown as a document without one, `said` (what the operator was told since) is the one failure naming the
// window in the system's words, and `tables` keep `contents`.
inline void expectNotOpenedOnFailedRead(const QWidget* window, quint64 before, const QString& table, const QStringList& said,
                                        db::Connection& cnn, const QStringList& tables, const QStringList& contents)
{
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    expectFailedReadTold(before, table, said);
    if (!said.isEmpty()) {
        EXPECT_TRUE(said[0].startsWith(failure::windowNotOpenedText(window->windowTitle()))) << said[0].toStdString();
    }
    EXPECT_EQ(tableContents(cnn, tables), contents);
}

}  // namespace testsupport
