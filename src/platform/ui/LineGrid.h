#pragma once

#include <QStringList>
#include <QTableView>
#include <QVector>

namespace ui {

class LineGridModel;

// The line grid of document entry windows: an unbound grid of text cells with one fixed heading row.
// Rows and cells are counted as the operator sees them: row 0 is the heading (its texts are the captions),
// rows 1 .. rows()-1 hold the lines. There is no fixed column: column 0 usually shows the row number.
//
// Columns: a width (twips), an alignment, a display format (cells hold plain text; numbers and dates are
// shown formatted), and a kind:
//   Plain   free text, or a drop-down list when a combo list is set: entries separated by "|", a leading
//           "|" giving a blank entry; an entry may hold several fields separated by a tab, of which the
//           first is put in the cell;
//   Button  an ellipsis button ("...") in the current cell; pressing it raises cellButtonClick; the cell
//           still takes typed text;
//   Hidden  not shown;
//   Check   a check box; the cell text is "True" or "False" (reads "1", "-1" and "True" as ticked).
//
// Editable grids (setEditable(true)) select single cells and start editing by typing, F2 or a double
// click; read-only grids select whole rows. Editing raises, in order: beforeEdit (cancel vetoes the
// editor), validateEdit with the new text (cancel keeps the editor open and the cell unchanged) and
// afterEdit. A change of the current cell raises rowColChange. A key pressed inside a cell's editor raises
// keyPressEdit first; a handler that sets *handled takes the key from the editor (it may end the edit itself
// with finishEdit and move the cursor).
class LineGrid : public QTableView {
    Q_OBJECT
public:
    enum class Kind { Plain, Button, Hidden, Check };

    explicit LineGrid(QWidget* parent = nullptr);
    ~LineGrid() override;

    // Empties every cell of the lines; captions, row count and column settings stay.
    void clearCells();
    int rows() const;          // heading included
    void setRows(int rows);    // at least 1 (the heading)
    int cols() const;
    void setCols(int cols);

    QString textMatrix(int row, int col) const;  // row 0: the caption; never null (an empty cell is "")
    void setTextMatrix(int row, int col, const QString& text);
    double valueMatrix(int row, int col) const;  // the cell read as a number (grouping allowed); 0 if none
    QString displayText(int row, int col) const; // as shown, format applied
    bool isChecked(int row, int col) const;
    void setChecked(int row, int col, bool checked);

    void setColWidth(int col, int twips);
    int colWidth(int col) const;  // twips
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment colAlignment(int col) const;
    void setColFormat(int col, const QString& format);
    QString colFormat(int col) const;
    void setColKind(int col, Kind kind);
    Kind colKind(int col) const;
    // What a column's cells hold, as SetVsGrid learns it from the record set. A number or date column
    // without a display format shows its plain cells in the regional form, as a list grid shows the
    // same values (ValueFormat::regional); the cells themselves stay plain.
    enum class ValueType { Text, Number, Date };
    void setColValueType(int col, ValueType type);
    ValueType colValueType(int col) const;
    void setColComboList(int col, const QString& list);  // "..." makes a Button column
    QString colComboList(int col) const;
    QStringList comboEntries(int col) const;  // the entries of the list ("" for the blank one)

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);

    bool isEditing() const { return state() == EditingState; }  // a cell's editor is open
    // Ends the open editor as leaving the cell does: validateEdit, the text into the cell, afterEdit. False
    // when validateEdit refused the text (the editor stays open); true when no editor was open.
    bool finishEdit();

    int row() const;  // current row (1-based line, 0 when none)
    int col() const;  // current column (-1 when none)
    void select(int row, int col);

    void addRow();                 // one empty row at the bottom
    void removeRow(int row);       // a line (row >= 1)
    bool rowIsEmpty(int row) const;
    // Adds an empty entry row when the last row holds any text; true when one was added.
    bool ensureEntryRow();

    // Where the ellipsis button of a Button cell is drawn (viewport coordinates); empty when none shows.
    QRect cellButtonRect(int row, int col) const;

signals:
    void beforeEdit(int row, int col, bool* cancel);
    void validateEdit(int row, int col, const QString& text, bool* cancel);
    void afterEdit(int row, int col);
    void cellButtonClick(int row, int col);
    void rowColChange(int row, int col);
    void keyPressEdit(int row, int col, int key, Qt::KeyboardModifiers modifiers, bool* handled);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class LineGridDelegate;
    void toggleCheck(const QModelIndex& index);
    void raiseButton(const QModelIndex& index);
    bool editorKey(QKeyEvent* event);

    // Widens column `col` to show the text of grid row `row` whole (a value column, up to ColumnFit's limit).
    void widenFor(int row, int col);

    LineGridModel* m_model;
    bool m_editable = false;
    bool m_rejected = false;   // the last validateEdit cancelled: keep the editor
    bool m_committed = false;  // the open editor's text went into the cell
    QPersistentModelIndex m_editing;
};

}  // namespace ui
