// The declared steps of an entry window's product lines (the edit of a line's cells, the product picker on a
// line, the grid's keys) and the small steps that fill lines and charges taken from another document.
#include "core/Globals.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/products/clsStock.h"
#include "platform/ui/KeyHints.h"
#include "platform/ui/LineGrid.h"

#include <QKeyEvent>
#include <QLineEdit>

// The handlers read the steps from m_lineSteps when they fire, but `key` is fixed here, so the
// grid's setup must already be in m_gridSetups. Call it once for a grid: each call connects all
// three handlers again.
void DocumentEntryWindow::declareLines(ui::LineGrid* grid, const LineSteps& steps)
{
    m_linesGrid = grid;
    m_lineSteps = steps;
    const int key = m_gridSetups.value(grid).product.code;
    connect(grid, &ui::LineGrid::beforeEdit, this, [this, grid, key](int row, int col, bool* cancel) {
        const LineSteps& s = m_lineSteps;
        if (!allowEdit(grid, s.rules, row, col, key) || (s.refuses && s.refuses(row, col))
            || (col == key && lineStartRefused(grid, row))) {
            *cancel = true;
            return;
        }
        if (s.editing)
            s.editing(row, col);
        // Entering the key cell of a line that has no key yet begins the line: its number goes
        // into column 0 before `start` runs.
        if (col == key && s.start && !hasKey(grid, row, key)) {
            grid->setTextMatrix(row, 0, QString::number(row));
            s.start(row);
        }
    });
    connect(grid, &ui::LineGrid::afterEdit, this, [this, grid, key](int row, int col) {
        const LineSteps& s = m_lineSteps;
        if (col == key) {
            // stockPicked reads m_pickRow, so the row is noted before productCodeTyped runs.
            m_pickRow = row;
            const bool found = productCodeTyped(grid, row, s.stock());
            if (s.codeTyped)
                s.codeTyped(row, found);
            return;
        }
        const CellRule* rule = ruleOf(s.rules, col);
        if (rule && rule->number) {
            // The cell is normalised before numberTyped is called. A column without a rule, or
            // whose rule is not a number, goes to otherTyped instead.
            normaliseNumber(grid, row, col);
            if (s.numberTyped)
                s.numberTyped(row, col);
        } else if (s.otherTyped) {
            s.otherTyped(row, col);
        }
    });
    connect(grid, &ui::LineGrid::cellButtonClick, this, [this, grid](int row, int col) {
        // The column is compared first, so a button outside pickCol neither opens a picker nor
        // asks whether a line may start.
        if ((m_lineSteps.pickCol == anyColumn || col == m_lineSteps.pickCol) && !lineStartRefused(grid, row))
            pickProduct(grid, row);
    });
}

bool DocumentEntryWindow::lineStartRefused(const ui::LineGrid* grid, int row)
{
    // A row that already holds a product key is never refused, and startRefused is then not even
    // called; a line once begun can still be changed.
    return m_lineSteps.startRefused && !hasKey(grid, row, m_gridSetups.value(grid).product.code) && m_lineSteps.startRefused();
}

void DocumentEntryWindow::pickProduct(ui::LineGrid* grid, int row)
{
    m_pickRow = row;
    // A grid other than the declared one, or steps without `use`, get the plain product picker.
    // Otherwise the stock picker opens with the code now in the row.
    if (grid != m_linesGrid || !m_lineSteps.use) {
        openProductPicker(row);
        return;
    }
    openStockPicker(m_lineSteps.stock(), grid->textMatrix(row, m_gridSetups.value(grid).product.code),
                    QString::fromLatin1(m_lineSteps.use));
}

void DocumentEntryWindow::stockPicked(bool picked)
{
    productPicked(picked);
    // The row is checked again because the grid may have shrunk since the picker opened; lines
    // start at row 1. linePicked is told of a pick that was given up too, with `picked` false.
    if (m_linesGrid && m_pickRow >= 1 && m_pickRow < m_linesGrid->rows())
        linePicked(m_pickRow, picked);
}

void DocumentEntryWindow::setLineKeys(ui::LineGrid* grid, const QList<LineKey>& keys)
{
    // Replaces the keys held for this grid, so they may be declared again while the window runs. A
    // key without an action gets no hint, though lineKey still counts it as handled.
    m_lineKeys.insert(grid, keys);
    grid->installEventFilter(this);
    QList<ui::KeyHint> hints;
    for (const LineKey& k : keys)
        if (k.action)
            hints.append({k.key, k.says});
    ui::showKeyHints(grid, hints);
}

bool DocumentEntryWindow::lineKey(QObject* watched, QEvent* event)
{
    // `watched` is looked up by address before the cast below, so an object that was never given
    // line keys is not taken for a grid.
    const auto it = m_lineKeys.constFind(watched);
    if (it == m_lineKeys.constEnd())
        return false;
    const bool editing = static_cast<ui::LineGrid*>(watched)->isEditing();
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QList<LineKey> keys = *it;  // an action may declare again
    for (const LineKey& k : keys) {
        // While a cell is being edited only keys marked inEditor match; for the others the result
        // is false, as for an undeclared key.
        if (k.key != key || (editing && !k.inEditor))
            continue;
        if (k.action)
            k.action();
        return true;
    }
    return false;
}

bool DocumentEntryWindow::takeNumber(QLineEdit* box, const QString& number, const std::function<bool()>& take)
{
    const QString before = box->text();
    // The number must be in the box before `take` runs, so that it can be read from there. If
    // `take` refuses, the former text comes back.
    box->setText(number);
    if (take())
        return true;
    box->setText(before);
    return false;
}

void DocumentEntryWindow::fillLines(ui::LineGrid* grid, int count, const std::function<void(int row, int index)>& fill)
{
    // Leaves the heading row and one line, whose old cells are then cleared. Each pass adds the
    // row for the next, so a count of 3 fills rows 1 to 3 and leaves row 4 empty.
    grid->setRows(2);
    grid->clearCells();
    for (int i = 0; i < count; ++i) {
        const int row = i + 1;
        grid->setTextMatrix(row, 0, QString::number(row));
        fill(row, i);
        grid->addRow();
    }
}

void DocumentEntryWindow::putCharge(ui::LineGrid* grid, int row, const QStringList& texts, double qty, double price, double amount)
{
    // The texts fill neighbouring columns from Account onwards, in the order given; the three
    // numbers are written after them.
    for (int i = 0; i < texts.size(); ++i)
        grid->setTextMatrix(row, Charges::Account + i, texts.at(i));
    grid->setTextMatrix(row, Charges::Qty, documents::cellText(qty));
    grid->setTextMatrix(row, Charges::Price, documents::cellText(price));
    grid->setTextMatrix(row, Charges::Amount, documents::cellText(amount));
}

void DocumentEntryWindow::setCells(ui::LineGrid* grid, int row, std::initializer_list<int> cols, const QString& text)
{
    for (int c : cols)
        grid->setTextMatrix(row, c, text);
}

void DocumentEntryWindow::copyCells(const ui::LineGrid* from, int fromRow, ui::LineGrid* to, int toRow,
                                    std::initializer_list<std::pair<int, int>> cols)
{
    // Each pair names the target column first and the source column second.
    for (const auto& [toCol, fromCol] : cols)
        to->setTextMatrix(toRow, toCol, from->textMatrix(fromRow, fromCol));
}

QList<int> DocumentEntryWindow::tickedRows(const ui::LineGrid* grid, int col)
{
    QList<int> rows;
    // Row 0 is the heading, so the search begins at 1; the rows come back in ascending order.
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->isChecked(r, col))
            rows << r;
    return rows;
}

double DocumentEntryWindow::cellNumberAt(const ui::LineGrid* grid, int row, int col)
{
    return documents::cellNumber(grid->textMatrix(row, col));
}
