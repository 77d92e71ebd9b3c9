#pragma once

// Operations of the document lists as a sweep runs them (FailureSweep.h): the posting or Un Post of the list's
// only document through the list's posting dialog.
#include "FailureSweep.h"
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "costing/frmPost.h"
#include "documents/pattern/DocumentListWindow.h"

#include <functional>
#include <memory>

namespace testsupport {

// Posting (or Un Post) of the list's only document through the list's posting dialog, every question answered
// yes. `open` shows the list.
inline SweptOperation listPostingOperation(ScriptedPrompter& prompter, const QString& name,
                                           std::function<DocumentListWindow*()> open, bool post)
{
    auto list = std::make_shared<DocumentListWindow*>(nullptr);
    SweptOperation op;
    op.name = QLatin1String(post ? "posting of the " : "unposting of the ") + name;
    op.prepare = [&prompter, open, list] {
        *list = open();
        ASSERT_EQ((*list)->tdbGrid->model()->rowCount(), 1);
        prompter.clear();
        prompter.answer(true);
        prompter.answer(true);
    };
    op.run = [list, post] {
        (*list)->PostRange(post);
        WindowDriver::settle();
        // A failure before the dialog (the right, the row read) opens none: it was told.
        frmPost* dlg = (*list)->postDialog();
        if (!dlg || !dlg->isShowing())
            return;
        WindowDriver(dlg).click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
    };
    op.finish = [&prompter, list] {
        if (frmPost* dlg = (*list)->postDialog(); dlg && dlg->isShowing())
            dlg->reject();
        (*list)->closeWindow();
        WindowDriver::settle();
        prompter.clear();
    };
    return op;
}

}  // namespace testsupport
