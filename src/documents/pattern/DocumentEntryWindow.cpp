#include "documents/pattern/DocumentEntryWindow.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "platform/ui/LineGrid.h"

#include <QKeyEvent>

// A document's header and its line grid rarely fit a laptop's screen at their natural size: the window
// resizes, maximises, and opens within the screen (the grid shrinks, Save stays in sight).
DocumentEntryWindow::DocumentEntryWindow(QWidget* parent) : ui::EntryWindow(parent) { setResizable(true); }

bool DocumentEntryWindow::hasKey(const ui::LineGrid* grid, int row, int keyCol)
{
    if (row <= 0)
        return true;  // the heading counts as filled
    return row < grid->rows() && !grid->textMatrix(row, keyCol).trimmed().isEmpty();
}

QList<int> DocumentEntryWindow::keyedRows(const ui::LineGrid* grid, int keyCol)
{
    QList<int> rows;
    for (int r = 1; r < grid->rows(); ++r)
        if (hasKey(grid, r, keyCol))
            rows << r;
    return rows;
}

const DocumentEntryWindow::CellRule* DocumentEntryWindow::ruleOf(const QList<CellRule>& rules, int col)
{
    for (const CellRule& r : rules)
        if (r.col == col)
            return &r;
    return nullptr;
}

bool DocumentEntryWindow::allowEdit(const ui::LineGrid* grid, const QList<CellRule>& rules, int row, int col, int keyCol)
{
    if (!hasKey(grid, row - 1, keyCol))
        return false;
    const CellRule* r = ruleOf(rules, col);
    return r && r->editable;
}

double DocumentEntryWindow::normaliseNumber(ui::LineGrid* grid, int row, int col)
{
    const double v = documents::cellNumber(grid->textMatrix(row, col));
    grid->setTextMatrix(row, col, documents::cellText(v));
    return v;
}

bool DocumentEntryWindow::deleteLine(ui::LineGrid* grid, int keyCol)
{
    const int r = grid->row();
    if (r < 1 || !hasKey(grid, r, keyCol))
        return false;
    if (!oSystem->AskDialog(QStringLiteral("Delete This Detail Transaction...?")))
        return false;
    grid->removeRow(r);
    linesChanged();
    if (grid->rows() < 2) {
        grid->addRow();
        grid->select(1, keyCol);
    }
    grid->setFocus();
    return true;
}

bool DocumentEntryWindow::insertLine(ui::LineGrid* grid, int keyCol)
{
    if (grid->rows() > 1 && !hasKey(grid, grid->rows() - 1, keyCol))
        return false;
    grid->addRow();
    return true;
}

bool DocumentEntryWindow::reportSave(DocumentSave::Result r, const QString& staleMessage)
{
    switch (r) {
    case DocumentSave::Result::Saved:
        setSaved();
        break;
    case DocumentSave::Result::Stale:
        oSystem->SayAlert(staleMessage);
        break;
    case DocumentSave::Result::Failed:
        oSystem->SayAlert(sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
        break;
    }
    return r == DocumentSave::Result::Saved;
}

namespace {

bool isEnter(int key, Qt::KeyboardModifiers modifiers)
{
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

const DocumentEntryWindow::EnterMove* DocumentEntryWindow::moveOf(const QList<EnterMove>& moves, int col)
{
    const EnterMove* any = nullptr;
    for (const EnterMove& m : moves) {
        if (m.col == col)
            return &m;
        if (m.col == anyColumn)
            any = &m;
    }
    return any;
}

void DocumentEntryWindow::moveOnEnter(ui::LineGrid* grid, const QList<EnterMove>& moves, int row, int col, int keyCol)
{
    const EnterMove* m = moveOf(moves, col);
    if (!m)
        return;
    if (m->toNewLine) {
        insertLine(grid, keyCol);
        grid->select(grid->rows() - 1, keyCol);
        return;
    }
    if (m->step != 0 && col + m->step < grid->cols())
        grid->select(row, col + m->step);
}

void DocumentEntryWindow::setEnterMoves(ui::LineGrid* grid, const QList<EnterMove>& idle, const QList<EnterMove>& editing,
                                        int keyCol)
{
    const bool first = !m_enterMoves.contains(grid);
    m_enterMoves.insert(grid, EnterMoves{idle, editing, keyCol});
    if (!first)
        return;
    grid->installEventFilter(this);
    connect(grid, &ui::LineGrid::keyPressEdit, this,
            [this, grid](int row, int col, int key, Qt::KeyboardModifiers modifiers, bool* handled) {
                if (!isEnter(key, modifiers))
                    return;
                *handled = true;
                const EnterMoves moves = m_enterMoves.value(grid);
                if (!grid->finishEdit())
                    return;  // the value was refused: the editor stays
                moveOnEnter(grid, moves.editing, row, col, moves.keyCol);
            });
}

bool DocumentEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto it = m_enterMoves.constFind(watched);
        auto* ke = static_cast<QKeyEvent*>(event);
        auto* grid = it != m_enterMoves.constEnd() ? static_cast<ui::LineGrid*>(watched) : nullptr;
        if (grid && !grid->isEditing() && isEnter(ke->key(), ke->modifiers())) {
            if (grid->row() >= 1)
                moveOnEnter(grid, it->idle, grid->row(), grid->col(), it->keyCol);
            return true;
        }
    }
    return ui::EntryWindow::eventFilter(watched, event);
}
