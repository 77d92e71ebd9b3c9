#pragma once

#include "platform/ui/DataClass.h"
#include "platform/ui/GridColumn.h"

#include <QString>
#include <QVariant>

class Prompter;
class QTableView;

namespace ui {

class LineGrid;
class RecordsetModel;

// The grid binding shared by every list and document window. The data class owns the layouts and the record
// sets, the window owns the grid; these members keep no state. Steps that fail (a field the set lacks, a bad
// criterion) are skipped silently, except where a member says otherwise.
//
// Text the operator typed is always taken literally: it goes into criteria and conditions as a quoted
// literal (quotes doubled) and, where it is searched anywhere in a field, with its LIKE wildcards escaped.
class Grid {
public:
    // The first column whose caption, outer blanks removed, equals `caption` with outer blanks removed
    // (letter case counts); -1 when none.
    static int findColumn(const ColumnLayout& layout, const QString& caption);
    static QString fieldOf(const ColumnLayout& layout, const QString& caption);

    // The common look of list grids: white below the last row, rows 270 twips high, the current row black
    // with yellow text, Tahoma, no row selectors, whole-row selection.
    static void InitGrid(QTableView* grid);

    // Binds the grid to record set `tipe` of the data class through a RecordsetModel: grid column i takes
    // caption, field, width (twips), alignment and format from layout column i; a boolean field shows as a
    // check box; columns from the count of captioned columns on are hidden. The grid and the set then move
    // together: the set's current row is the grid's current row and the other way round.
    static void SetGrid(DataClass* data, QTableView* grid, const ColumnLayout& aField, int tipe);

    // Lays out a line grid and fills it from record set `tipe`: heading row, column kinds, widths,
    // formats and alignments; one row per record with the row number in column 0 (unless column 0 names a
    // field) and, when `xInput`, an editable grid with one empty entry row at the bottom. The set is left
    // after its last row.
    static void SetVsGrid(DataClass* data, LineGrid* grid, const ColumnLayout& aField, int tipe, bool xInput);

    // Makes column `col` a drop-down list of the set's rows (entries "a|b|c"; fields of `fieldList`
    // separated by "|" are shown side by side, the first being the value); a leading "|" (a blank entry)
    // unless `blankNotAllowed`. A set without rows leaves the column to free input. The set's position is
    // not changed.
    static void SetVsGridCombo(LineGrid* grid, int col, db::Recordset* rs, const QString& fieldList, bool blankNotAllowed);
    static QString comboListText(db::Recordset* rs, const QString& fieldList, bool blankNotAllowed);

    // Sorts the main set descending on the captioned column, keeping the current row. A failure is shown
    // through the prompter's SayAlert with its description; the order stays as it was.
    static void SortData(DataClass* data, const ColumnLayout& aField, const QString& sField, Prompter* prompter);

    // Moves the main set to the row whose captioned field holds the smallest value not below the value,
    // whatever order the list shows; to the last row when none is. The value is read as the column's kind:
    // text compares without regard to case, numbers and dates by value (a typed "1,500" or "05/03/2024"
    // too); an empty value finds the smallest value of the column. An unknown caption leaves the row as it
    // was. One pass over the rows.
    static void dbSeek(DataClass* data, const ColumnLayout& aField, const QString& sField, const QVariant& xValue);
    // The record-set criterion "field >= value" for that search; empty when the value cannot be read as the
    // column's kind (or there is no such field).
    static QString seekCriterion(db::Recordset* rs, const QString& field, const QVariant& xValue);

    // Filters the main set: "true"/"false" (any case) compare for equality, other text is searched anywhere
    // in the field, an empty value removes the filter.
    static void dbFilterData(DataClass* data, const ColumnLayout& aField, const QString& sField, const QVariant& xValue);
    static QString filterCriterion(const QString& field, const QVariant& xValue);

    // An SQL condition on the captioned column for a data class's look-up query. The column is tested
    // through its own expression: the layout's search expression when it has one, else alias + field
    // (alias "" or "a."). The value is read as what the column holds: the field's type in the data class's
    // main record set when that is a number, flag or date, else the layout's format (a number or date format
    // marks a typed column):
    //   text without format   expr like ? ESCAPE '!'    text with a format   expr = ?
    //   number                expr = number             flag                 true / false / 1 / 0
    //   date                  expr = 'yyyy-MM-dd'       date and time        the typed day (or minute)
    // The text typed reaches the statement as a value: each '?' of the condition has its value appended to
    // `params` (the pattern '%text%' with the text's wildcards escaped, or the trimmed text), to be bound with
    // the condition. Numbers, dates and times are written from the values the program parsed out of it.
    // A value the column cannot hold (no number, no date in 1753..9999, no flag) and an unknown caption give
    // "1=0": the search finds nothing, on either backend, instead of an error of the database. An empty
    // value alerts "Tolong masukkan data yang ingin di filter...!!!" and gives "1=0".
    static QString GenFilterData(DataClass* data, const ColumnLayout& aField, const QString& sField,
                                 const QVariant& xValue, const QString& xTableAlias, Prompter* prompter,
                                 QVariantList& params);

    // A quoted text with quotes doubled, for criteria and for values the program wrote itself.
    static QString textLiteral(const QString& text);

private:
    // Keeps the widths of a bound list's first `shown` columns fitted to their values (ColumnFit) for as long
    // as the model lives: after every fill, and widened for rows added, changed or scrolled into view.
    static void fitColumns(QTableView* grid, RecordsetModel* model, const ColumnLayout& aField, int shown);
};

}  // namespace ui
