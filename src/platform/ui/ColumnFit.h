#pragma once

#include <QString>
#include <QVector>

class QWidget;
class QTableView;

namespace ui {

// Column widths that show the values whole: a column of amounts, dates or codes is widened to its widest value
// (up to a limit), and the columns of free text (names, remarks: wide, left-aligned, unformatted columns of the
// layout) give the room it took back where the view is narrower than the columns.
class ColumnFit {
public:
    struct Column {
        int layout = 0;   // the layout's width, pixels
        int needed = 0;   // the widest text shown in it (the caption included), with the cell's margins
        bool text = false;
        bool hidden = false;
    };

    // The widest a widened column grows, pixels.
    static constexpr int kMaxWidth = 320;

    // A column of free text: left-aligned, no format, wider than a code is.
    static bool isText(int alignment, const QString& format, int layoutTwips);
    // The width of `text` in a cell of `view`, margins included.
    static int cellWidth(const QWidget* view, const QString& text);
    // What a cell of `view` adds to its text's width: cellWidth() is the text's width plus this.
    static int cellMargins(const QWidget* view);
    // The widths of `columns` in a view `room` pixels wide.
    static QVector<int> widths(const QVector<Column>& columns, int room);
    // Applies widths() to the columns of `view` that are not hidden.
    static void apply(QTableView* view, const QVector<Column>& columns);
};

}  // namespace ui
