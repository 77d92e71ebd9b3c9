#pragma once

// Operations of the document lists as a sweep runs them (FailureSweep.h): what is done to the list's only
// document, among it the posting or Un Post through the list's posting dialog.
#include "FailureSweep.h"
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "costing/frmPost.h"
#include "documents/pattern/DocumentListWindow.h"

#include <QRegularExpression>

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

// What every told failure of a posting (or Un Post) of the document `number` begins with: the work and the
// document ("Posting SJ-1 gagal: ...", "Un Post SJ-1: jurnal gagal: ..."), or, once the run is saved, that it was
// ("SJ-1 telah diposting, tetapi ...", "Posting SJ-1 telah dibatalkan, tetapi ...").
inline QStringList postingWork(const QString& number, bool post)
{
    if (post)
        return {QStringLiteral("Posting ") + number, number + QStringLiteral(" telah diposting")};
    return {QStringLiteral("Un Post ") + number, QStringLiteral("Posting ") + number + QStringLiteral(" telah dibatalkan")};
}

// The document number an operation's name holds ("delivery SJ-1", "supplier invoice AP-2 deducting UMB-1": the
// first).
inline QString numberIn(const QString& name)
{
    static const QRegularExpression number(QStringLiteral("\\b[A-Z]{1,4}-\\d+\\b"));
    return number.match(name).captured(0);
}

// Posting (or Un Post) of the list's only document through the list's posting dialog, every question answered
// yes. `open` shows the list; `name` holds the document's number, which every failure told names with the work.
inline SweptOperation listPostingOperation(ScriptedPrompter& prompter, const QString& name,
                                           std::function<DocumentListWindow*()> open, bool post)
{
    SweptOperation op = listOperation(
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
    const QString number = numberIn(name);
    EXPECT_FALSE(number.isEmpty()) << name.toStdString();
    op.work = postingWork(number, post);
    return op;
}

}  // namespace testsupport
