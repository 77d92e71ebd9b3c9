#pragma once

// Operations of the document lists as a sweep runs them (FailureSweep.h): what is done to the list's only
// document, among it the posting or Un Post through the list's posting dialog.
#include "FailureSweep.h"
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "costing/frmPost.h"
#include "documents/pattern/DocumentListWindow.h"

#include <functional>
#include <memory>

namespace testsupport {

// An operation on the list's only document: `open` shows the list, `answers` queues what the operation asks,
// `act` runs it on the list; `leave` (optional) closes what the operation left open before the list closes.
inline SweptOperation listOperation(ScriptedPrompter& prompter, QString name, std::function<DocumentListWindow*()> open,
                                    std::function<void()> answers, std::function<void(DocumentListWindow*)> act,
                                    std::function<void(DocumentListWindow*)> leave = {})
{
    auto list = std::make_shared<DocumentListWindow*>(nullptr);
    SweptOperation op;
    op.name = std::move(name);
    op.prepare = [&prompter, open, answers, list] {
        *list = open();
        ASSERT_EQ((*list)->tdbGrid->model()->rowCount(), 1);
        prompter.clear();
        answers();
    };
    op.run = [act, list] { act(*list); };
    op.finish = [&prompter, leave, list] {
        if (leave)
            leave(*list);
        (*list)->closeWindow();
        WindowDriver::settle();
        prompter.clear();
    };
    return op;
}

// Posting (or Un Post) of the list's only document through the list's posting dialog, every question answered
// yes. `open` shows the list.
inline SweptOperation listPostingOperation(ScriptedPrompter& prompter, const QString& name,
                                           std::function<DocumentListWindow*()> open, bool post)
{
    return listOperation(
        prompter, QLatin1String(post ? "posting of the " : "unposting of the ") + name, std::move(open),
        [&prompter] {
            prompter.answer(true);
            prompter.answer(true);
        },
        [post](DocumentListWindow* list) {
            list->PostRange(post);
            WindowDriver::settle();
            // A failure before the dialog (the right, the row read) opens none: it was told.
            frmPost* dlg = list->postDialog();
            if (!dlg || !dlg->isShowing())
                return;
            WindowDriver(dlg).click(QStringLiteral("cmdSave"));
            WindowDriver::settle();
        },
        [](DocumentListWindow* list) {
            if (frmPost* dlg = list->postDialog(); dlg && dlg->isShowing())
                dlg->reject();
        });
}

}  // namespace testsupport
