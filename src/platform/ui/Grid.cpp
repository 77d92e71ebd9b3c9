/*
 * Shows record sets in grids by a column layout, and turns a value typed for a captioned column
 * into a criterion or an SQL condition. SetGrid lays a RecordsetModel over the data class's record
 * set, so sorting, seeking and filtering act on that set, and the list follows through the model's
 * signals while a helper object keeps the widths in step. SetVsGrid copies the values as text into
 * a LineGrid and sets up no such link. GenFilterData leaves the record set as it is and returns a
 * condition for the caller's statement, appending text values to the caller's parameters.
 */
#include "platform/ui/Grid.h"

#include "platform/ui/ColumnFit.h"

#include "platform/db/Dialect.h"
#include "platform/ui/EntryLimits.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/ValueFormat.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace ui {

namespace {

const char* kFontFamily = "Tahoma";
// 270 twips are 13.5 points, or 18 pixels at 96 dpi.
constexpr int kRowHeightTwips = 270;

// The layout's codes are 0 for left and 1 for right; any other number centres.
Qt::Alignment alignmentOf(int alignment)
{
    switch (alignment) {
    case 0: return Qt::AlignLeft | Qt::AlignVCenter;
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
    }
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar || v.typeId() == QMetaType::QByteArray;
}

// Zero, false and a text of blanks count as values: nothing is trimmed here.
bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (isText(v) && v.toString().isEmpty());
}

// The shortest text that reads back as the same number.
QString numberText(double d)
{
    // Written with a decimal point whatever the operator's locale, because the text goes into
    // criteria and SQL: 0.1 stays 0.1 and does not become 0,1.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// A LIKE pattern for record-set criteria that finds the text anywhere: the criteria know % and * (any text),
// _ and ? (one character); an ESCAPE clause makes them literal.
QString criteriaLikeAnywhere(const QString& text)
{
    // The exclamation mark is listed because it is the escape character itself. Typing 10% gives
    // the pattern %10!%% with the ESCAPE clause, so just the outer signs match freely; typing abc
    // gives %abc% and needs no clause.
    static const QString special = QStringLiteral("%*_?!");
    bool needsEscape = false;
    QString t;
    for (QChar ch : text) {
        if (special.contains(ch)) {
            t += QLatin1Char('!');
            needsEscape = true;
        }
        t += ch;
    }
    const QString pattern = Grid::textLiteral(QLatin1Char('%') + t + QLatin1Char('%'));
    return needsEscape ? pattern + QStringLiteral(" ESCAPE '!'") : pattern;
}

// Keeps a list grid's current row and its record set's current row together.
void linkCurrentRow(QTableView* grid, RecordsetModel* model)
{
    auto syncFromSet = [grid, model]() {
        db::Recordset* rs = model->recordset();
        QItemSelectionModel* sel = grid->selectionModel();
        if (!rs || !sel)
            return;
        // The record set counts its rows from 1 and the model from 0. Before the first or after
        // the last record there is no current row, and the list's selection is cleared to show
        // that.
        const int row = rs->Bof() || rs->Eof() ? -1 : rs->AbsolutePosition() - 1;
        if (row < 0) {
            sel->clearCurrentIndex();
            sel->clearSelection();
            return;
        }
        // Keeps the column the operator is in, and moves right past hidden ones so that the
        // current cell can be seen.
        int col = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
        while (col < model->columnCount() - 1 && grid->isColumnHidden(col))
            ++col;
        const QModelIndex idx = model->index(row, col);
        // Together with the position test in the handler below, this comparison ends the round
        // trip. A click on row 4 sets position 5; when the set reports the move, the grid already
        // stands on row 4 and nothing more is set.
        if (grid->currentIndex() != idx)
            sel->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid->scrollTo(idx);
    };
    QObject::connect(model, &RecordsetModel::currentRowChanged, grid, syncFromSet);
    // A reset makes the view drop its current index, so it is taken again from the set. The view
    // connected to the model earlier, in setModel, so its own reset has run by the time this does.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, syncFromSet);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& current) {
                         db::Recordset* rs = model->recordset();
                         if (!rs || !current.isValid())
                             return;
                         if (rs->AbsolutePosition() != current.row() + 1)
                             rs->setAbsolutePosition(current.row() + 1);
                     });
    // The set may already stand on a row when it is bound, and no signal would announce that.
    syncFromSet();
}

}  // namespace

// Blanks around the captions are ignored but case is not, and the first match wins.
int Grid::findColumn(const ColumnLayout& layout, const QString& caption)
{
    const QString wanted = caption.trimmed();
    for (int i = 0; i < layout.size(); ++i)
        if (layout[i].caption.trimmed() == wanted)
            return i;
    return -1;
}

// Empty both for an unknown caption and for a column without a field.
QString Grid::fieldOf(const ColumnLayout& layout, const QString& caption)
{
    const int i = findColumn(layout, caption);
    return i < 0 ? QString() : layout[i].field;
}

QString Grid::textLiteral(const QString& text)
{
    return db::Dialect::quote(text);
}

void Grid::InitGrid(QTableView* grid)
{
    if (!grid)
        return;
    QPalette p = grid->palette();
    // Both groups are set so that the selected row keeps its black and yellow when the focus
    // leaves the list.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, QColor(0, 0, 0));
        p.setColor(g, QPalette::HighlightedText, QColor(255, 255, 0));
        p.setColor(g, QPalette::Base, QColor(255, 255, 255));
    }
    grid->setPalette(p);
    grid->verticalHeader()->setDefaultSectionSize(ValueFormat::twipsToPixels(kRowHeightTwips, grid));
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
}

// Makes one model column for each field of the set, in the set's order, and then lays the layout
// over the first of them. With 3 layout columns and 5 fields, columns 0 to 2 follow the layout and
// 3 and 4 are hidden further down; layout columns beyond the number of fields are dropped. It may
// be called again on the same grid.
void Grid::SetGrid(DataClass* data, QTableView* grid, const ColumnLayout& aField, int tipe)
{
    if (!data || !grid)
        return;
    db::Recordset* rs = data->DataSource(tipe);
    if (!rs)
        return;
    QVector<RecordsetModel::Column> cols;
    for (int i = 0; i < rs->fieldCount(); ++i) {
        RecordsetModel::Column c;
        c.field = i;
        c.caption = rs->fieldName(i);
        cols << c;
    }
    const int shown = int(qMin(aField.size(), cols.size()));
    for (int i = 0; i < shown; ++i) {
        const GridColumn& l = aField[i];
        RecordsetModel::Column& c = cols[i];
        c.caption = l.caption;
        // A layout column without a field shows no data. One whose field the set does not have
        // stays on the set's field at the same position.
        if (l.field.isEmpty())
            c.field = -1;
        else if (const int f = rs->fieldIndex(l.field); f >= 0)
            c.field = f;
        c.alignment = alignmentOf(l.alignment);
        c.format = l.format;
    }
    // Done after the layout is applied, because that may have pointed a column at another field.
    // Columns without a field have no type to ask for.
    for (RecordsetModel::Column& c : cols)
        c.checkBox = c.field >= 0 && rs->fieldType(c.field) == db::FieldType::Boolean;

    // Both are read before setModel replaces them.
    QAbstractItemModel* old = grid->model();
    QItemSelectionModel* oldSelection = grid->selectionModel();
    // The grid as parent marks the model as one made here: the next binding deletes an old model
    // just when it has this parent. The ColumnFitter is in turn a child of the model and goes with
    // it.
    auto* model = new RecordsetModel(rs, grid);
    model->setColumns(cols);
    grid->setModel(model);
    // A list that opens its data again binds again: the view made a new selection model and leaves the
    // old one (and an old model of ours) to be deleted here.
    if (oldSelection && oldSelection->parent() == grid && oldSelection != grid->selectionModel())
        oldSelection->deleteLater();
    if (old && old->parent() == grid)
        old->deleteLater();

    // The fonts come before fitColumns, which measures with them.
    QFont f = grid->font();
    f.setFamily(QString::fromLatin1(kFontFamily));
    grid->setFont(f);
    QFont hf = grid->horizontalHeader()->font();
    hf.setFamily(QString::fromLatin1(kFontFamily));
    grid->horizontalHeader()->setFont(hf);
    grid->verticalHeader()->hide();

    for (int i = 0; i < shown; ++i)
        grid->setColumnWidth(i, ValueFormat::twipsToPixels(aField[i].width, grid));
    int captioned = 0;
    // The count serves as a position: everything from that column on is hidden. Captions "Kode",
    // "Nama" and "" give 2, so the third column and the fields after it disappear. Columns without
    // a caption therefore belong at the end of the layout.
    for (const GridColumn& l : aField)
        if (!l.caption.isEmpty())
            ++captioned;
    for (int c = 0; c < model->columnCount(); ++c)
        grid->setColumnHidden(c, c >= captioned);
    // Has to follow the hiding, since hidden columns are not measured.
    fitColumns(grid, model, aField, shown);

    // Has to follow setModel, because it connects to the selection model that the view made there.
    linkCurrentRow(grid, model);
}

namespace {

// Keeps a bound list's value columns as wide as the values it shows. The widths are worked out from the
// header and a bounded sample of rows (the first screens, rows spread evenly over the rest, the last row),
// so that a list of any length costs a few hundred measurements: again from the start each time the rows
// are read anew (a refresh, the list read again after a save, a sort or a filter; a list opened empty gets
// its widths with its first rows), and widened, never narrowed, for a row added or changed and for the rows
// scrolled into view. A text column (a name) gives room back to the others only as far as the texts of the
// first screens leave it: a list read again while shown (after a save or an edit) cuts no name that it showed
// whole when it opened. It lives as long as the model it watches.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView* grid, RecordsetModel* model, const ColumnLayout& layout, int shown)
        : QObject(model), m_grid(grid), m_model(model), m_layout(layout), m_shown(shown)
    {
        // The connections end with the fitter, which ends with its model, so a grid bound again is
        // not fitted by an earlier binding.
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::refit);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { widen(first, last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) { widen(from.row(), to.row()); });
        if (QScrollBar* bar = grid->verticalScrollBar())
            connect(bar, &QScrollBar::valueChanged, this, &ColumnFitter::widenShown);
        refit();
    }

    // Forgets the former needs, so this is where columns can become narrower again. Each need
    // starts from the caption, which is all that counts when the list is empty.
    void refit()
    {
        if (!m_grid)
            return;
        m_fit = QVector<ColumnFit::Column>(m_shown);
        for (int i = 0; i < m_shown; ++i) {
            const GridColumn& l = m_layout[i];
            ColumnFit::Column& c = m_fit[i];
            c.layout = ValueFormat::twipsToPixels(l.width, m_grid);
            c.text = ColumnFit::isText(l.alignment, l.format, l.width);
            c.needed = ColumnFit::cellWidth(m_grid->horizontalHeader(), l.caption) + 8;  // the sort mark beside it
        }
        const int all = m_model->rowCount();
        const int head = std::min(all, kFirstRows);
        for (int r = 0; r < head; ++r)
            measure(r, true);
        // Rows spread over the rest, the last among them.
        const int rest = all - head;
        const int spread = std::min(rest, kSpreadRows);
        // With 1000 rows the first 100 are measured, then 99 + 900 * k / 100 gives rows 108, 117
        // and so on to 999. With 150 rows the step is 1 and every row is measured. The product is
        // taken in 64 bits because 100 times a very long list would pass the range of int.
        for (int k = 1; k <= spread; ++k)
            measure(head - 1 + int(qint64(rest) * k / spread));
        apply();
    }

private:
    static constexpr int kFirstRows = 100;
    static constexpr int kSpreadRows = 100;

    // The value columns are measured on every row sampled; the text columns (`texts`) on the first screens only,
    // what keeps them from giving back room their names take.
    bool measured(int i, bool texts) const
    {
        // Columns without a field have no values to measure, check box columns show no text, and
        // hidden columns take no room.
        const RecordsetModel::Column& mc = m_model->columns()[i];
        return (texts || !m_fit[i].text) && mc.field >= 0 && !mc.checkBox && !m_grid->isColumnHidden(i);
    }

    // Only raises a need, never lowers it, so samples may come in any order and may repeat.
    void measure(int row, bool texts = false)
    {
        const QFontMetrics metrics = m_grid->fontMetrics();
        const int margins = ColumnFit::cellMargins(m_grid);
        for (int i = 0; i < m_shown && i < m_model->columns().size(); ++i)
            if (measured(i, texts))
                m_fit[i].needed = std::max(m_fit[i].needed, metrics.horizontalAdvance(m_model->text(row, i)) + margins);
    }

    void apply()
    {
        // Read at each use, because a column can be hidden or shown after the list was bound.
        for (int i = 0; i < m_shown; ++i)
            m_fit[i].hidden = m_grid->isColumnHidden(i);
        ColumnFit::apply(m_grid, m_fit);
    }

    // Measures the given rows and sets widths again just when a value needs more than its column
    // now has. If a need grows from 80 to 95 in a column 120 wide, nothing moves; at 130 the
    // columns are fitted again. Text columns are not measured here.
    void widen(int first, int last)
    {
        if (!m_grid || m_fit.size() != m_shown)
            return;
        QVector<int> before;
        for (const ColumnFit::Column& c : std::as_const(m_fit))
            before << c.needed;
        // The range comes from a signal or the viewport, so it is held to the rows the model has.
        for (int r = std::max(0, first); r <= last && r < m_model->rowCount(); ++r)
            measure(r);
        for (int i = 0; i < m_shown; ++i)
            if (m_fit[i].needed > before[i] && m_fit[i].needed > m_grid->columnWidth(i)) {
                // One apply covers all columns, so the first one found too narrow settles it.
                apply();
                return;
            }
    }

    void widenShown()
    {
        if (!m_grid)
            return;
        // rowAt answers -1 where no row lies: at the top that means an empty list, at the bottom
        // that the rows end above the viewport's edge, and then the last row is the limit.
        const int top = m_grid->rowAt(0);
        if (top < 0)
            return;
        const int bottom = m_grid->rowAt(m_grid->viewport()->height() - 1);
        widen(top, bottom < 0 ? m_model->rowCount() - 1 : bottom);
    }

    // Becomes null when the grid goes, so the handlers test it before they measure.
    QPointer<QTableView> m_grid;
    RecordsetModel* m_model;
    // A copy, because refit reads it long after the call that bound the list has returned.
    ColumnLayout m_layout;
    int m_shown;
    QVector<ColumnFit::Column> m_fit;
};

}  // namespace

void Grid::fitColumns(QTableView* grid, RecordsetModel* model, const ColumnLayout& aField, int shown)
{
    // Not a lost pointer: the fitter becomes a child of the model, fits once in its constructor
    // and then waits for the model's signals.
    new ColumnFitter(grid, model, aField, shown);
}

// Sets up the columns first and fills the cells afterwards, with the captions in row 0. Without
// records the column setup still stands, and an input grid is left one blank line to type in.
void Grid::SetVsGrid(DataClass* data, LineGrid* grid, const ColumnLayout& aField, int tipe, bool xInput)
{
    if (!grid)
        return;
    grid->clearCells();
    grid->setRows(1);
    grid->setEditable(xInput);
    grid->setCols(int(aField.size()));
    for (int i = 0; i < aField.size(); ++i) {
        const GridColumn& l = aField[i];
        // Set back to plain text first, so that a grid filled before with another layout keeps
        // nothing of it; the kind codes then change what differs.
        grid->setColKind(i, LineGrid::Kind::Plain);
        grid->setColValueType(i, LineGrid::ValueType::Text);
        grid->setColComboList(i, QString());
        if (l.kind == QLatin1String("1"))
            grid->setColComboList(i, QStringLiteral("..."));
        else if (l.kind == QLatin1String("2"))
            grid->setColKind(i, LineGrid::Kind::Hidden);
        else if (l.kind == QLatin1String("3"))
            grid->setColKind(i, LineGrid::Kind::Check);
        grid->setTextMatrix(0, i, l.caption);
        grid->setColWidth(i, l.width);
        grid->setColFormat(i, l.format);
        grid->setColAlignment(i, alignmentOf(l.alignment));
    }
    db::Recordset* rs = data ? data->DataSource(tipe) : nullptr;
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0) {
        grid->setRows(xInput ? 2 : 1);
        return;
    }
    // Three records make 5 rows for input, which are the captions, the records and a blank line,
    // and 4 rows without input.
    grid->setRows(rs->RecordCount() + 1 + (xInput ? 1 : 0));
    // A column stays at -1 when it has no field or the set does not know it, and the filling below
    // passes it over.
    QVector<int> fields(aField.size(), -1);
    for (int c = 0; c < aField.size(); ++c) {
        if (aField[c].field.isEmpty())
            continue;
        fields[c] = rs->fieldIndex(aField[c].field);
        switch (fields[c] < 0 ? db::FieldType::Text : rs->fieldType(fields[c])) {
        case db::FieldType::Number:
        case db::FieldType::Integer: grid->setColValueType(c, LineGrid::ValueType::Number); break;
        case db::FieldType::Date:
        case db::FieldType::DateTime: grid->setColValueType(c, LineGrid::ValueType::Date); break;
        default: break;
        }
    }
    // The walk moves the record set's own current row and leaves it past the last record, so a
    // caller that needs a certain row has to go to it afterwards.
    rs->MoveFirst();
    int r = 1;
    while (!rs->Eof()) {
        // Column 0 first gets the line number; a field bound to that column then overwrites it.
        if (grid->cols() > 0)
            grid->setTextMatrix(r, 0, QString::number(r));
        for (int c = 0; c < fields.size(); ++c)
            if (fields[c] >= 0)
                grid->setTextMatrix(r, c, ValueFormat::plain(rs->value(fields[c])));
        rs->MoveNext();
        ++r;
    }
}

// Joins the fields of a row with tabs and the rows with bars. Fields "Kode|Nama" over the rows A1
// Beras and B2 Gula give two entries, A1 and Beras, then B2 and Gula; when a blank is allowed, a
// leading bar puts an empty entry before them. Unknown field names are skipped. The result is
// empty when no field is left or there are no rows.
QString Grid::comboListText(db::Recordset* rs, const QString& fieldList, bool blankNotAllowed)
{
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0)
        return QString();
    QVector<int> fields;
    for (const QString& name : fieldList.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int f = rs->fieldIndex(name.trimmed());
        if (f >= 0)
            fields << f;
    }
    if (fields.isEmpty())
        return QString();
    QStringList entries;
    for (int row = 0; row < rs->RecordCount(); ++row) {
        QStringList parts;
        for (int f : fields) {
            // Read by row number, so the set's current row does not move.
            QString t = ValueFormat::plain(rs->valueAt(row, f));
            // The list separators cannot stand inside an entry.
            t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
            parts << t;
        }
        entries << parts.join(QLatin1Char('\t'));
    }
    const QString list = entries.join(QLatin1Char('|'));
    return blankNotAllowed ? list : QLatin1Char('|') + list;
}

void Grid::SetVsGridCombo(LineGrid* grid, int col, db::Recordset* rs, const QString& fieldList, bool blankNotAllowed)
{
    if (!grid)
        return;
    grid->setColComboList(col, comboListText(rs, fieldList, blankNotAllowed));
}

// Sorts the record set itself, largest value first, and the list shows the new order through its
// model. Each refusal is told through the prompter if one is given, and leaves the order as it
// was.
void Grid::SortData(DataClass* data, const ColumnLayout& aField, const QString& sField, Prompter* prompter)
{
    db::Recordset* rs = data ? data->DataSource(0) : nullptr;
    if (!rs || !rs->isOpen()) {
        if (prompter)
            prompter->sayAlert(QStringLiteral("The list holds no data to sort."));
        return;
    }
    const QString field = fieldOf(aField, sField);
    if (field.isEmpty()) {
        if (prompter)
            prompter->sayAlert(QStringLiteral("No column of the list is captioned '%1'.").arg(sField.trimmed()));
        return;
    }
    // Sorting may leave another record current, so the record the operator was on is remembered
    // and made current again. A negative bookmark means there is none to return to.
    const db::Recordset::Bookmark keep = rs->bookmark();
    if (!rs->setSort(field + QStringLiteral(" Desc"))) {
        if (prompter)
            prompter->sayAlert(rs->lastError());
        return;
    }
    if (keep >= 0)
        rs->setBookmark(keep);
}

// Builds a criterion of the form "field >= value", with the value written as the column's type
// needs. An empty result means that there is no such column or that the value cannot be read as
// its type; dbSeek then goes to the last row.
QString Grid::seekCriterion(db::Recordset* rs, const QString& field, const QVariant& xValue)
{
    const int col = rs ? rs->fieldIndex(field) : -1;
    if (col < 0)
        return QString();
    // Nothing typed: every value is not below it.
    if (isEmptyValue(xValue))
        return field + QStringLiteral(" is not null");
    const QString prefix = field + QStringLiteral(" >=");
    const int type = xValue.typeId();
    const bool dateValue = type == QMetaType::QDate || type == QMetaType::QDateTime;
    // The typed value is read as the column's kind; one that cannot be read so gives no criterion (no row is
    // then not below it).
    switch (rs->fieldType(col)) {
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        // A date value is used as it is and a text is parsed. A date column gets the day alone,
        // such as 2024-03-05, and a date-time column gets 2024-03-05 00:00:00.
        const QDateTime dt = dateValue ? xValue.toDateTime() : isText(xValue) ? ValueFormat::parseDate(xValue.toString()) : QDateTime();
        if (!dt.isValid())
            return QString();
        return prefix + textLiteral(rs->fieldType(col) == db::FieldType::Date ? dt.date().toString(Qt::ISODate)
                                                                                : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case db::FieldType::Number:
    case db::FieldType::Integer: {
        double d = 0;
        // Typed text goes through the parser and is written anew by numberText, so the criterion
        // does not depend on how the operator wrote the number.
        if (ValueFormat::isNumber(xValue))
            d = xValue.toDouble();
        else if (!isText(xValue) || !ValueFormat::parseNumber(xValue.toString(), &d))
            return QString();
        return prefix + numberText(d);
    }
    case db::FieldType::Boolean: {
        // For a real flag or number anything but zero means true. Typed text counts only as the
        // word true or false, in any case.
        if (type == QMetaType::Bool || ValueFormat::isNumber(xValue))
            return prefix + (xValue.toDouble() != 0 ? QStringLiteral("true") : QStringLiteral("false"));
        const QString t = xValue.toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("false"))
            return prefix + t;
        return QString();
    }
    default:
        return prefix + textLiteral(isText(xValue) ? xValue.toString() : ValueFormat::plain(xValue));
    }
}

// Moves the current row of the main record set, and the linked list follows. An unknown caption or
// an empty set leaves everything where it is.
void Grid::dbSeek(DataClass* data, const ColumnLayout& aField, const QString& sField, const QVariant& xValue)
{
    db::Recordset* rs = data ? data->DataSource(0) : nullptr;
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0)
        return;
    const QString field = fieldOf(aField, sField);
    const int col = rs->fieldIndex(field);
    if (col < 0)
        return;  // no such column: the current row stays
    // The row holding the smallest value not below the typed one, in whatever order the list shows; the
    // last row when none is.
    const QString criterion = seekCriterion(rs, field, xValue);
    // With 30, 10 and 20 in the list, typing 15 goes to 20, and typing 40 goes to the last row.
    if (criterion.isEmpty() || !rs->FindSmallest(criterion, col))
        rs->MoveLast();
}

// Typed text becomes a search for that text anywhere in the field, except that the words true and
// false are compared as flags. Any other kind of value, and an empty text, gives an empty
// criterion.
QString Grid::filterCriterion(const QString& field, const QVariant& xValue)
{
    if (!isText(xValue))
        return QString();
    const QString text = xValue.toString();
    const QString lower = text.toLower();
    if (lower == QLatin1String("true") || lower == QLatin1String("false"))
        return field + QStringLiteral(" =") + text;
    if (text.isEmpty())
        return QString();
    return field + QStringLiteral(" like ") + criteriaLikeAnywhere(text);
}

// Filters the open record set itself, whereas GenFilterData writes a condition for a statement.
void Grid::dbFilterData(DataClass* data, const ColumnLayout& aField, const QString& sField, const QVariant& xValue)
{
    db::Recordset* rs = data ? data->DataSource(0) : nullptr;
    if (!rs || !rs->isOpen())
        return;
    rs->setFilter(filterCriterion(fieldOf(aField, sField), xValue));
}

namespace {

// Decides how GenFilterData compares: text by content, numbers and dates by value, flags as on or
// off, and times as a span.
enum class SearchKind { Text, Number, Flag, Date, DateTime };

// What the column holds: the field's type in the open main record set when it tells (a number, a flag, a
// date), else the layout's format.
SearchKind searchKind(DataClass* data, const GridColumn& column)
{
    db::Recordset* rs = data ? data->DataSource(0) : nullptr;
    // The type is asked only of an open set and a column with a field. In other cases, and for
    // text fields, the layout's format decides, so a text field with a number format is searched
    // as a number.
    const int f = rs && rs->isOpen() && !column.field.isEmpty() ? rs->fieldIndex(column.field) : -1;
    switch (f < 0 ? db::FieldType::Text : rs->fieldType(f)) {
    case db::FieldType::Boolean: return SearchKind::Flag;
    case db::FieldType::Number:
    case db::FieldType::Integer: return SearchKind::Number;
    case db::FieldType::Date: return SearchKind::Date;
    case db::FieldType::DateTime: return SearchKind::DateTime;
    default: break;
    }
    if (ValueFormat::isNumberFormat(column.format))
        return SearchKind::Number;
    if (ValueFormat::isDateFormat(column.format)) {
        // An h anywhere in the format, in either case, means that the list shows hours, and the
        // search then works on spans of time.
        const bool time = column.format.contains(QLatin1Char('h'), Qt::CaseInsensitive);
        return time ? SearchKind::DateTime : SearchKind::Date;
    }
    return SearchKind::Text;
}

QString timeLiteral(const QDateTime& t)
{
    return Grid::textLiteral(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

}  // namespace

// Returns one condition for a WHERE clause. Only text searches use a placeholder, with its value
// appended to params; numbers, flags and dates are written into the condition from the parsed
// value. The caller therefore has to place the condition where its placeholder matches the order
// of params.
QString Grid::GenFilterData(DataClass* data, const ColumnLayout& aField, const QString& sField, const QVariant& xValue,
                            const QString& xTableAlias, Prompter* prompter, QVariantList& params)
{
    if (isEmptyValue(xValue)) {
        if (prompter)
            prompter->sayAlert(QStringLiteral("Tolong masukkan data yang ingin di filter...!!!"));
        // A condition that is true for no row keeps the caller's statement valid and gives an
        // empty list, not the whole table.
        return QStringLiteral("1=0");
    }
    static const QString nothing = QStringLiteral("1=0");
    const int col = findColumn(aField, sField);
    if (col < 0 || (aField[col].field.isEmpty() && aField[col].search.isEmpty()))
        return nothing;
    const GridColumn& column = aField[col];
    // The alias is simply put in front, so it has to bring its own dot: "a." and "Nama" give
    // a.Nama. A search expression from the layout is used as written, without the alias.
    const QString expr = column.search.isEmpty() ? xTableAlias + column.field : column.search;
    const QString text = isText(xValue) ? xValue.toString() : ValueFormat::plain(xValue);
    const bool dateValue = xValue.typeId() == QMetaType::QDate || xValue.typeId() == QMetaType::QDateTime;

    switch (searchKind(data, column)) {
    case SearchKind::Text:
        // Without a format the text may stand anywhere in the field. With one, the whole value has
        // to match, and blanks around the typed text are dropped.
        if (column.format.isEmpty()) {
            params << db::Dialect::likeContainsValue(db::Dialect::validText(text));
            return expr + QStringLiteral(" like ?") + db::Dialect::likeEscape();
        }
        params << db::Dialect::validText(text.trimmed());
        return expr + QStringLiteral(" = ?");
    case SearchKind::Number: {
        double d = 0;
        if (ValueFormat::isNumber(xValue))
            d = xValue.toDouble();
        else if (!isText(xValue) || !ValueFormat::parseNumber(text, &d))
            return nothing;
        // Infinity and not-a-number would be written as the words inf and nan, which are not SQL
        // numbers.
        if (!qIsFinite(d))
            return nothing;
        return expr + QStringLiteral(" = ") + numberText(d);
    }
    case SearchKind::Flag: {
        const QString t = text.trimmed().toLower();
        double d = 0;
        bool on = false;
        if (xValue.typeId() == QMetaType::Bool)
            on = xValue.toBool();
        else if (t == QLatin1String("true") || t == QLatin1String("false"))
            on = t == QLatin1String("true");
        else if (ValueFormat::parseNumber(t, &d) && (d == 0 || d == 1 || d == -1))
            on = d != 0;
        else
            return nothing;
        // On is any value but zero, so both 1 and -1 match. A null counts as off, which a plain
        // comparison with 0 would leave out.
        return on ? expr + QStringLiteral(" <> 0") : QStringLiteral("COALESCE(") + expr + QStringLiteral(", 0) = 0");
    }
    case SearchKind::Date:
    case SearchKind::DateTime: {
        const QDateTime dt = dateValue ? xValue.toDateTime() : ValueFormat::parseDate(text);
        // The date is also held against the entry limits, so one outside them finds nothing and
        // never reaches the database.
        if (!dt.isValid() || !EntryLimits::dateFits(dt.date()))
            return nothing;
        if (searchKind(data, column) == SearchKind::Date)
            return expr + QStringLiteral(" = ") + textLiteral(dt.date().toString(Qt::ISODate));
        // A time column: the day typed, or the minute (second) typed, as the list shows it.
        QDateTime from = dt, to;
        // Typing 2024-03-05 covers that midnight up to the next, 14:30 covers 14:30:00 up to
        // 14:31:00, and 14:30:15 covers one second. A typed time of 00:00 cannot be told from a
        // bare date and means the whole day.
        if (dt.time() == QTime(0, 0))
            to = dt.addDays(1);
        else
            to = dt.addSecs(dt.time().second() == 0 ? 60 : 1);
        // The end is left out of the span, so a record at exactly the next midnight belongs to the
        // next day.
        return QStringLiteral("(") + expr + QStringLiteral(" >= ") + timeLiteral(from) + QStringLiteral(" and ") + expr
               + QStringLiteral(" < ") + timeLiteral(to) + QStringLiteral(")");
    }
    }
    // Each kind above returns by itself; one added to SearchKind without a case here would find
    // nothing.
    return nothing;
}

}  // namespace ui
