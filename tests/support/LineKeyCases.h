#pragma once

// Delete and Insert on a document's line grid as the operator presses them, by one table of cases that every
// entry window's test runs on its own grid: the lines a case starts with (their key cells), the cursor's line,
// the key pressed with no cell edited or while a cell's editor is open, the delete question answered yes or no
// or not asked at all, and the key cells of the lines afterwards (an added or removed row shows there).
#include "ScriptedPrompter.h"
#include "WindowDriver.h"
#include "platform/ui/LineGrid.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

struct LineKeyCase {
    enum Asked { NotAsked, Yes, No };
    QString name;
    QStringList before;  // the key cell of lines 1, 2, ... (empty: a line without key)
    int row;             // the cursor's line
    Qt::Key key;
    Asked asked;         // the delete question and its answer
    QStringList after;
    bool inEditor = false;
};

// What a grid's Delete does on a keyed line: asks "Delete This Detail Transaction...?" and removes it (while no
// cell is edited, or also inside a cell's editor), or nothing (no question). What its Insert does: adds an empty
// line below a filled last one, or nothing.
enum class DeleteKey { AsksAndRemoves, AsksAndRemovesAlsoInEditor, DoesNothing };
enum class InsertKey { AddsBelowFilledLast, DoesNothing };

inline QList<LineKeyCase> lineKeyCases(DeleteKey del, InsertKey ins)
{
    const bool asks = del != DeleteKey::DoesNothing;
    const bool inEditor = del == DeleteKey::AsksAndRemovesAlsoInEditor;
    const bool adds = ins == InsertKey::AddsBelowFilledLast;
    const QStringList two{"A", "B", ""};
    const auto answered = [asks](LineKeyCase::Asked a) { return asks ? a : LineKeyCase::NotAsked; };
    return {
        {"Delete on a keyed line, answered no", two, 2, Qt::Key_Delete, answered(LineKeyCase::No), two},
        {"Delete on a keyed line, answered yes", two, 1, Qt::Key_Delete, answered(LineKeyCase::Yes), asks ? QStringList{"B", ""} : two},
        {"Delete on the only line", {"A"}, 1, Qt::Key_Delete, answered(LineKeyCase::Yes), asks ? QStringList{""} : QStringList{"A"}},
        {"Delete on a line without key between two", {"A", "", "B"}, 2, Qt::Key_Delete, LineKeyCase::NotAsked, {"A", "", "B"}},
        {"Delete while a cell is edited", two, 1, Qt::Key_Delete, inEditor ? LineKeyCase::Yes : LineKeyCase::NotAsked,
         inEditor ? QStringList{"B", ""} : two, true},
        {"Insert below a filled last line", {"A", "B"}, 1, Qt::Key_Insert, LineKeyCase::NotAsked,
         adds ? two : QStringList{"A", "B"}},
        {"Insert while the last line is empty", two, 1, Qt::Key_Insert, LineKeyCase::NotAsked, two},
        {"Insert while a cell is edited", {"A", "B"}, 2, Qt::Key_Insert, LineKeyCase::NotAsked, {"A", "B"}, true},
    };
}

// Runs `cases` on `grid`: its lines set anew from `before` in `keyCol` (`keyed` fills what else a line with a
// key holds in the window, as its kind), the cursor on the case's line in
// `keyCol` (or, for a key inside an editor, the editor of `editCol` opened first, then closed with Escape when
// the key left it open), the answer queued, the key pressed on the grid. The question must be asked exactly when
// answered. `checked` sees each case once its lines are compared (what the window does after a removal).
inline void runLineKeyCases(ScriptedPrompter& prompter, ui::LineGrid* grid, int keyCol, int editCol,
                            const QList<LineKeyCase>& cases, const std::function<void(int row)>& keyed = {},
                            const std::function<void(const LineKeyCase&)>& checked = {})
{
    WindowDriver window(grid->window());
    window.show();
    for (const LineKeyCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        grid->setRows(1);
        grid->setRows(int(c.before.size()) + 1);
        for (int i = 0; i < c.before.size(); ++i) {
            grid->setTextMatrix(i + 1, 0, QString::number(i + 1));
            grid->setTextMatrix(i + 1, keyCol, c.before[i]);
            if (keyed && !c.before[i].isEmpty())
                keyed(i + 1);
        }
        grid->setFocus();
        grid->select(c.row, c.inEditor ? editCol : keyCol);
        if (c.inEditor) {
            QTest::keyClick(grid, Qt::Key_F2);
            WindowDriver::settle();
            ASSERT_TRUE(grid->isEditing());
        }
        if (c.asked != LineKeyCase::NotAsked)
            prompter.answer(c.asked == LineKeyCase::Yes);
        QTest::keyClick(grid, c.key);
        WindowDriver::settle();
        if (c.inEditor && grid->isEditing())
            window.key(Qt::Key_Escape);
        EXPECT_FALSE(grid->isEditing());
        const QStringList asked = prompter.takeTexts();
        EXPECT_EQ(asked, c.asked == LineKeyCase::NotAsked ? QStringList() : QStringList{"Delete This Detail Transaction...?"});
        QStringList keys;
        for (int r = 1; r < grid->rows(); ++r)
            keys << grid->textMatrix(r, keyCol);
        EXPECT_EQ(keys, c.after);
        if (checked)
            checked(c);
        prompter.clear();  // an answer left unasked goes with its case
    }
}

// Runs `cases` on a grid whose cells its window never opens: those with no cell edited as the window leaves the
// grid, then those inside an editor with the grid made to open one all the same (the window's refusals of an edit
// dropped), so that what its keys do inside an editor is pinned as well.
inline void runLineKeyCasesOpeningEditors(ScriptedPrompter& prompter, ui::LineGrid* grid, int keyCol, int editCol,
                                          const QList<LineKeyCase>& cases,
                                          const std::function<void(const LineKeyCase&)>& checked = {})
{
    QList<LineKeyCase> idle, inEditor;
    for (const LineKeyCase& c : cases)
        (c.inEditor ? inEditor : idle) << c;
    runLineKeyCases(prompter, grid, keyCol, keyCol, idle, {}, checked);
    QObject::disconnect(grid, &ui::LineGrid::beforeEdit, nullptr, nullptr);
    grid->setEditable(true);
    runLineKeyCases(prompter, grid, keyCol, editCol, inEditor, {}, checked);
}

// An entry window counting the step that follows a removed line (`lineRemoved`): a case's Delete that removed a
// line is followed by it exactly once, any other case not at all.
template <class Window>
struct CountingRemovals : Window {
    int removals = 0;
    void expectFollowed(const LineKeyCase& c)
    {
        EXPECT_EQ(removals, c.key == Qt::Key_Delete && c.after != c.before ? 1 : 0);
        removals = 0;
    }

protected:
    void lineRemoved(ui::LineGrid* grid) override
    {
        ++removals;
        Window::lineRemoved(grid);
    }
};

// A new ledger invoice in `Window` on a `Data` of its own: Delete on a billed line (keyed in `billedKey`) or a
// deduction (`deductionKey`) asks and removes it, inside a cell's editor too, and the window's step follows each
// removal; Insert adds no line. The window is cancelled afterwards (the cases leave nothing typed).
template <class Window, class Data>
void runInvoiceLineKeyCases(ScriptedPrompter& prompter, int billedKey, int deductionKey)
{
    Data data;
    CountingRemovals<Window> w;
    w.ShowMe(&data, true);
    const QList<LineKeyCase> cases = lineKeyCases(DeleteKey::AsksAndRemovesAlsoInEditor, InsertKey::DoesNothing);
    const auto followed = [&w](const LineKeyCase& c) { w.expectFollowed(c); };
    for (const auto& [grid, keyCol] : {std::pair{w.VsGrid, billedKey}, std::pair{w.vsPanjar, deductionKey}}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        runLineKeyCasesOpeningEditors(prompter, grid, keyCol, keyCol, cases, followed);
    }
    WindowDriver(&w).click(QStringLiteral("cmdCancel"));
    EXPECT_FALSE(w.isVisible());
}

// A new validation in `Window` on a `Data` of its own, its lines of kind `kind`: Delete asks and removes a line
// while no cell is edited, Insert adds none (the remark's editor open for the cases inside one). `leave` closes
// the window, whose lines were changed.
template <class Window, class Data>
void runValidationLineKeyCases(ScriptedPrompter& prompter, const QString& kind, const std::function<void(QWidget*)>& leave)
{
    Data data;
    Window w;
    w.ShowMe(&data, true);
    runLineKeyCases(prompter, w.VsGrid, Window::cFaktur, Window::cKet, lineKeyCases(DeleteKey::AsksAndRemoves, InsertKey::DoesNothing),
                    [&w, kind](int row) { w.VsGrid->setTextMatrix(row, Window::cTipe, kind); });
    leave(&w);
}

}  // namespace testsupport
