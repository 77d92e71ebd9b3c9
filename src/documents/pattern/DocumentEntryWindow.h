#pragma once

#include "documents/pattern/DocumentSave.h"
#include "platform/ui/EntryWindow.h"

#include <QHash>
#include <QList>

namespace ui {
class LineGrid;
}

// The entry window of a document: header boxes above, line grids (ui::LineGrid laid out from the data class's
// line layouts by clsSystem::SetVsGrid) on a tab strip below, totals beside them. A document window derives
// from it and declares its cell rules as a table (CellRule: which columns the operator edits, which are read
// back as numbers and recompute the line); the shared steps are here:
//   - a line is a row whose key cell is not empty; scans (totals, validation, save) pass over the others,
//     wherever they stand (keyedRows);
//   - a cell is edited only when the line above it has a key (row 1: the heading counts), and only in a
//     column its rule lets the operator edit (allowEdit);
//   - a number cell is read by its leading number and written back plain (documents::cellNumber);
//   - Delete on a line asks "Delete This Detail Transaction...?", removes it, recomputes and keeps one empty
//     line; Insert adds an empty line when the last one is filled;
//   - Enter moves the cursor as the window declares it per column (EnterMove), in one table for a key
//     pressed while no cell is edited and one for a key pressed inside a cell's editor;
//   - the save goes through DocumentSave in one transaction; a failure shows the database's text and gives a
//     new document a fresh number; a stale edit (the guard of the header update) is reported with the
//     window's own message and nothing is written.
class DocumentEntryWindow : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit DocumentEntryWindow(QWidget* parent = nullptr);

    struct CellRule {
        int col;
        bool editable;
        bool number;  // read back as a number and the line recomputed
    };

    // What Enter does in a line grid, by the column it is pressed in (anyColumn: every column the table does
    // not name). A column without a move keeps the cursor where it is; a move past the last column does
    // nothing. Enter in a grid with moves never reaches the window (and so never its default button).
    struct EnterMove {
        int col;
        int step = 0;            // columns to the right
        bool toNewLine = false;  // to the key column of the last line, after adding an empty line when the
                                 // last one holds a key
    };
    static constexpr int anyColumn = -1;

    static QList<int> keyedRows(const ui::LineGrid* grid, int keyCol = 1);
    static bool hasKey(const ui::LineGrid* grid, int row, int keyCol = 1);

protected:
    // Whether a cell may be edited: the line above holds a key, and the column's rule allows it.
    static bool allowEdit(const ui::LineGrid* grid, const QList<CellRule>& rules, int row, int col, int keyCol = 1);
    static const CellRule* ruleOf(const QList<CellRule>& rules, int col);
    // Rewrites a number cell as the number it reads.
    static double normaliseNumber(ui::LineGrid* grid, int row, int col);
    // Delete on a keyed line: the question, the removal, recompute; one empty line stays.
    bool deleteLine(ui::LineGrid* grid, int keyCol = 1);
    // Insert: an empty line when the last row holds a key.
    static bool insertLine(ui::LineGrid* grid, int keyCol = 1);

    // Declares the Enter moves of `grid`: `idle` while no cell is edited, `editing` inside a cell's editor.
    // In an editor the edit is finished first (validateEdit, the cell stored, afterEdit) and the cursor moves
    // after; a refused value keeps the editor open and the cursor where it is. The cursor lands on a cell
    // without opening its editor: typing there starts the edit. A window that filters the grid's key events
    // itself passes the ones it does not take on to DocumentEntryWindow::eventFilter.
    void setEnterMoves(ui::LineGrid* grid, const QList<EnterMove>& idle, const QList<EnterMove>& editing, int keyCol = 1);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Reports the outcome of a save: Saved marks the window saved (true). Failed: the database's text
    // (SayAlert) and the error cleared. Stale: `staleMessage`.
    bool reportSave(DocumentSave::Result result, const QString& staleMessage);

    // Called after a line was removed.
    virtual void linesChanged() {}

private:
    struct EnterMoves {
        QList<EnterMove> idle, editing;
        int keyCol = 1;
    };
    static const EnterMove* moveOf(const QList<EnterMove>& moves, int col);
    // Applies the move declared for column `col` of line `row`.
    static void moveOnEnter(ui::LineGrid* grid, const QList<EnterMove>& moves, int row, int col, int keyCol);

    QHash<const QObject*, EnterMoves> m_enterMoves;  // by grid
};
