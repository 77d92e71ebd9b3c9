#pragma once

#include <QString>
#include <QVector>

namespace ui {

// One column of a column layout, in display order:
//   caption    the heading; sorting, searching and filtering name a column by it
//   field      the record-set field shown; empty for a column that shows no field
//   width      in twips
//   alignment  0 left, 1 right, 2 centre
//   format     a display format ("#,##0.00", "dd-MM-yyyy"); empty for none; for GenFilterData a format
//              marks a typed (number or date) column
//   kind       line grids only: "1" a picker-button column, "2" hidden, "3" a check box; else plain
//   search     the SQL expression a look-up query's search (GenFilterData) tests, where it is not the table
//              alias + field: a column of a joined table, a computed column, a name that must be quoted
struct GridColumn {
    QString caption;
    QString field;
    int width = 0;
    int alignment = 0;
    QString format;
    QString kind;
    QString search = {};
};

// The column-layout array a data class hands out through ListField.
using ColumnLayout = QVector<GridColumn>;

}  // namespace ui
