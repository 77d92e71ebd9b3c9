#pragma once

#include "ScriptedPrompter.h"
#include "TableContents.h"
#include "WindowDriver.h"
#include "core/FailureReport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

// An invoice window over document `number` whose tax record could not be read as it opened: neither of its two
// saves (the document's, which would write a second tax record beside the stored one, and the serial's own,
// which would change no record) goes on. Each is refused with the read's failure, the window stays, and
// `tables` keep `contents`.
inline void expectTaxSavesStopped(QWidget* window, const QString& number, const QString& taxNo, ScriptedPrompter& prompter,
                                  db::Connection& cnn, const QStringList& tables, const QStringList& contents)
{
    WindowDriver e(window);
    for (const char* button : {"cmdSave", "cmdFPSave"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(e.enabled(QString::fromLatin1(button)));
        e.type("txtTaxNo", taxNo);
        prompter.answer(true);
        e.click(QString::fromLatin1(button));
        EXPECT_EQ(prompter.takeTexts(), QStringList{failure::readFailedText(QStringLiteral("Faktur Pajak dokumen ") + number)});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(tableContents(cnn, tables), contents);
    }
}

}  // namespace testsupport
