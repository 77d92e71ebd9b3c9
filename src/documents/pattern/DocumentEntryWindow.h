#pragma once

#include "documents/pattern/DocumentSave.h"
#include "platform/ui/EntryWindow.h"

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

    // Reports the outcome of a save: Saved marks the window saved (true). Failed: the database's text
    // (SayAlert) and the error cleared. Stale: `staleMessage`.
    bool reportSave(DocumentSave::Result result, const QString& staleMessage);

    // Called after a line was removed.
    virtual void linesChanged() {}
};
