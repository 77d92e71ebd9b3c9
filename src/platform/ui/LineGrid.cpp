/*
 * Keeps a table of text cells in a Qt model and lets the operator view, edit, tick and pick values
 * in it. LineGrid is the view callers use, LineGridModel holds texts and column settings, and
 * LineGridDelegate makes the editors and draws the button. Grid row r is model row r - 1, since
 * the captions count as row 0. An edit runs from edit through commitData to closeEditor, with
 * m_editing, m_rejected and m_committed carrying its state between them. A changed cell reports
 * dataChanged, which can also widen its column.
 */
#include "platform/ui/LineGrid.h"

#include "platform/ui/ColumnFit.h"

#include "platform/ui/ValueFormat.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

// Surrounding blanks are ignored and "true" matches in any case; other texts, such as "", "0" or
// "Yes", count as not ticked.
bool isTrueText(const QString& t)
{
    const QString s = t.trimmed();
    return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1")
           || s == QLatin1String("-1");
}

}  // namespace

// --- the cells ---------------------------------------------------------------------------------------------

class LineGridModel : public QAbstractTableModel {
public:
    // The settings of one column. An explicit format takes precedence over valueType, and
    // widthTwips is the width asked for: on screen the column may be wider, because captions and
    // cell texts can widen it.
    struct Col {
        LineGrid::Kind kind = LineGrid::Kind::Plain;
        QString format;
        QString combo;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        int widthTwips = 0;
        LineGrid::ValueType valueType = LineGrid::ValueType::Text;
    };

    // A cell as shown: by the column's format, else numbers and dates in the regional form.
    static QString shown(const Col& c, const QString& t)
    {
        if (!c.format.isEmpty())
            return ValueFormat::format(t, c.format);
        if (t.isEmpty() || c.valueType == LineGrid::ValueType::Text)
            return t;
        if (c.valueType == LineGrid::ValueType::Number) {
            bool ok = false;
            const double d = t.trimmed().toDouble(&ok);
            return ok ? ValueFormat::regional(d) : t;
        }
        const QDateTime dt = ValueFormat::parseDate(t);
        if (!dt.isValid())
            return t;
        // A time of midnight counts as no time, so such a value is shown as a date alone.
        return ValueFormat::regional(dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt));
    }

    explicit LineGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    bool editable = false;
    // A line may be shorter than cols, since setCell pads it only as far as it needs; read it
    // through cell, which copes with that.
    QVector<QStringList> cells;  // one per line (grid row - 1)
    QStringList captions;
    QVector<Col> cols;

    int rowCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(cells.size()); }
    int columnCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(cols.size()); }

    // Never a null string: a cell's text is saved as it is read, and a null would bind as NULL where the
    // column holds '' for "nothing" (an empty cell and one set to "" are the same cell).
    QString cell(int line, int col) const
    {
        if (line < 0 || line >= cells.size() || col < 0 || col >= cols.size())
            return QStringLiteral("");
        const QString t = cells[line].value(col);
        return t.isNull() ? QStringLiteral("") : t;
    }
    void setCell(int line, int col, const QString& text)
    {
        if (line < 0 || line >= cells.size() || col < 0 || col >= cols.size())
            return;
        QStringList& r = cells[line];
        while (r.size() <= col)
            r << QString();
        // An unchanged text sends no dataChanged, so nothing is repainted or widened. A null and
        // an empty string compare equal here.
        if (r[col] == text)
            return;
        r[col] = text;
        emit dataChanged(index(line, col), index(line, col));
    }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return QVariant();
        const Col& c = cols[i.column()];
        const QString t = cell(i.row(), i.column());
        switch (role) {
        case Qt::DisplayRole:
            if (c.kind == LineGrid::Kind::Check)
                return QVariant();
            return shown(c, t);
        case Qt::EditRole:
            return t;
        case Qt::CheckStateRole:
            if (c.kind != LineGrid::Kind::Check)
                return QVariant();
            return isTrueText(t) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            return int(c.alignment);
        default:
            return QVariant();
        }
    }

    // Raises no edit signals: commitData has asked validateEdit before an editor's text arrives
    // here. The result is true even if setCell found nothing to change.
    bool setData(const QModelIndex& i, const QVariant& value, int role) override
    {
        if (!i.isValid())
            return false;
        if (role == Qt::CheckStateRole)
            setCell(i.row(), i.column(), value.toInt() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False"));
        else if (role == Qt::EditRole)
            setCell(i.row(), i.column(), value.toString());
        else
            return false;
        return true;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return captions.value(section);
        if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && section < cols.size())
            return int(cols[section].alignment);
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        if (!i.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        const LineGrid::Kind k = cols[i.column()].kind;
        // Check cells are checkable but not editable, so LineGrid::edit opens no editor for them
        // and a tick goes through the delegate's editorEvent.
        if (editable && k == LineGrid::Kind::Check)
            f |= Qt::ItemIsUserCheckable;
        else if (editable && k != LineGrid::Kind::Hidden)
            f |= Qt::ItemIsEditable;
        return f;
    }

    // The begin and end calls must enclose the change and take inclusive indexes, or the view
    // loses step: going from 3 lines to 5 announces rows 3 to 4.
    void resizeLines(int lines)
    {
        lines = qMax(0, lines);
        if (lines > cells.size()) {
            beginInsertRows(QModelIndex(), int(cells.size()), lines - 1);
            while (cells.size() < lines)
                cells << QStringList();
            endInsertRows();
        } else if (lines < cells.size()) {
            beginRemoveRows(QModelIndex(), lines, int(cells.size()) - 1);
            cells.resize(lines);
            endRemoveRows();
        }
    }
    // Captions, settings and cells shrink together, so a column dropped and added again starts
    // blank. Growing leaves the lines alone, as cell reads a missing entry as empty.
    void resizeCols(int n)
    {
        n = qMax(0, n);
        if (n > cols.size()) {
            beginInsertColumns(QModelIndex(), int(cols.size()), n - 1);
            cols.resize(n);
            while (captions.size() < n)
                captions << QString();
            endInsertColumns();
        } else if (n < cols.size()) {
            beginRemoveColumns(QModelIndex(), n, int(cols.size()) - 1);
            cols.resize(n);
            while (captions.size() > n)
                captions.removeLast();
            for (QStringList& r : cells)
                while (r.size() > n)
                    r.removeLast();
            endRemoveColumns();
        }
    }
    void removeLine(int line)
    {
        if (line < 0 || line >= cells.size())
            return;
        beginRemoveRows(QModelIndex(), line, line);
        cells.removeAt(line);
        endRemoveRows();
    }
    // Emptying the lists keeps the number of lines; cell returns "" for the entries now missing.
    void clearText()
    {
        for (QStringList& r : cells)
            r.clear();
        if (!cells.isEmpty() && !cols.isEmpty())
            emit dataChanged(index(0, 0), index(int(cells.size()) - 1, int(cols.size()) - 1));
    }
    void headingChanged(int col) { emit headerDataChanged(Qt::Horizontal, col, col); }
    // No cell text changes here; dataChanged over the whole grid makes the view repaint after a
    // new column setting or editable flag, and makes the constructor's handler measure the columns
    // again.
    void layoutOfFlags()
    {
        if (!cells.isEmpty() && !cols.isEmpty())
            emit dataChanged(index(0, 0), index(int(cells.size()) - 1, int(cols.size()) - 1));
    }
};

// --- editors and painting ------------------------------------------------------------------------------------

namespace {

// The editor of a button cell: a line box with the ellipsis button at its right end.
class ButtonEditor : public QLineEdit {
public:
    explicit ButtonEditor(QWidget* parent) : QLineEdit(parent)
    {
        button = new QToolButton(this);
        button->setObjectName(QStringLiteral("cellButton"));
        button->setText(QStringLiteral("..."));
        // The button takes no focus on a click, so the line box keeps it; a box that loses focus
        // would be committed and closed by the delegate.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
    }
    QToolButton* button;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLineEdit::resizeEvent(e);
        const int w = qMin(height(), 20);
        button->setGeometry(width() - w, 0, w, height());
        setTextMargins(0, 0, w, 0);
    }
};

// QRect::right() is left + width - 1, hence the + 1. A cell at x 100, 80 wide and 18 high has
// right() 179 and w 18, so the button covers 162 to 179. paint and cellButtonRect share this, so
// the clickable area is the drawn one.
QRect buttonRectIn(const QRect& cell)
{
    const int w = qMin(cell.height(), 20);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

// The property of a list editor that holds the cell's text when the editor opened.
const char* kCellTextProperty = "cellText";

// commitData shows this text to validateEdit and setModelData stores it, so what is checked is
// what is written. A list yields the entry's first field, not the text shown.
QString editorText(QWidget* editor)
{
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        // A cell whose text is not in the list keeps it until the operator picks an entry.
        if (cb->currentIndex() < 0)
            return cb->property(kCellTextProperty).toString();
        return cb->currentData().toString();
    }
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        return le->text();
    return QString();
}

}  // namespace

// Picks an editor by the column's kind and hands ticks, button clicks and editor keys to the grid,
// which raises the signals.
class LineGridDelegate : public QStyledItemDelegate {
public:
    explicit LineGridDelegate(LineGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int col = index.column();
        const LineGrid::Kind kind = m_grid->colKind(col);
        if (kind == LineGrid::Kind::Button) {
            auto* e = new ButtonEditor(parent);
            e->setAlignment(m_grid->colAlignment(col));
            // A persistent index follows its line when others are added or removed and turns
            // invalid when its own goes, so a click reaches the right cell or none.
            QPersistentModelIndex pi(index);
            LineGrid* grid = m_grid;
            QObject::connect(e->button, &QToolButton::clicked, grid, [grid, pi]() {
                if (pi.isValid())
                    grid->raiseButton(pi);
            });
            return e;
        }
        const QStringList entries = m_grid->comboEntries(col);
        if (!entries.isEmpty()) {
            auto* cb = new QComboBox(parent);
            for (const QString& entry : entries) {
                // An entry with the fields 01 and Pusat is listed as "01  Pusat" but carries "01",
                // the text that goes into the cell.
                const QStringList parts = entry.split(QLatin1Char('\t'));
                cb->addItem(parts.join(QStringLiteral("  ")), parts.value(0));
            }
            return cb;
        }
        auto* e = new QLineEdit(parent);
        e->setAlignment(m_grid->colAlignment(col));
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            // The text is kept because findData gives -1 when it is not in the list, and
            // editorText then falls back on this property.
            cb->setProperty(kCellTextProperty, text);
            cb->setCurrentIndex(cb->findData(text));
            return;
        }
        if (auto* le = qobject_cast<QLineEdit*>(editor))
            le->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, editorText(editor), Qt::EditRole);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The button is only painted here and is no widget, so mousePressEvent does the hit test.
        // The conditions must match those in cellButtonRect.
        if (!m_grid->isEditable() || m_grid->colKind(index.column()) != LineGrid::Kind::Button
            || m_grid->currentIndex() != index)
            return;
        QStyleOptionButton b;
        b.rect = buttonRectIn(option.rect);
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        QStyle* s = m_grid->style();
        s->drawControl(QStyle::CE_PushButton, &b, painter, m_grid);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The grid's handlers see a key typed in the editor before the editor and the delegate do.
        if (event->type() == QEvent::KeyPress && m_grid->editorKey(static_cast<QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // The base class would toggle the box by writing to the model directly; going through
    // toggleCheck raises the edit signals, so a handler can refuse the tick.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (m_grid->colKind(index.column()) != LineGrid::Kind::Check)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!m_grid->isEditable())
            return true;
        switch (event->type()) {
        // The press is consumed and the tick waits for the release, so one click toggles once.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint()))
                m_grid->toggleCheck(index);
            return true;
        }
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Space || ke->key() == Qt::Key_Select) {
                m_grid->toggleCheck(index);
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    LineGrid* m_grid;
};

// --- the grid -----------------------------------------------------------------------------------------------

LineGrid::LineGrid(QWidget* parent) : QTableView(parent), m_model(new LineGridModel(this))
{
    setObjectName(QStringLiteral("vsGrid"));
    setModel(m_model);
    setItemDelegate(new LineGridDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultSectionSize(ValueFormat::twipsToPixels(270, this));
    setWordWrap(false);
    setEditable(false);
    // A value written into a cell, by the program or the operator, widens its column to show it whole.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        // r is a model row, so the grid row passed on is r + 1. Only lines are measured here;
        // setColWidth allows for the caption.
        for (int c = from.column(); c <= to.column(); ++c)
            for (int r = from.row(); r <= to.row(); ++r)
                widenFor(r + 1, c);
    });
}

LineGrid::~LineGrid() = default;

// Measures the text as shown, not as stored, and widens up to kMaxWidth. It never narrows, so
// deleting a long text leaves the column wide.
void LineGrid::widenFor(int row, int col)
{
    if (col < 0 || col >= cols() || isColumnHidden(col))
        return;
    const LineGridModel::Col& c = m_model->cols[col];
    if (c.kind == Kind::Check || c.kind == Kind::Hidden)
        return;
    const int alignment = (c.alignment & Qt::AlignRight) ? 1 : (c.alignment & Qt::AlignHCenter) ? 2 : 0;
    const int now = columnWidth(col);
    if (now >= ColumnFit::kMaxWidth || ColumnFit::isText(alignment, c.format, c.widthTwips))
        return;
    int needed = ColumnFit::cellWidth(this, displayText(row, col));
    if (c.kind == Kind::Button)
        needed += verticalHeader()->defaultSectionSize();  // the picker button beside the text
    if (needed > now)
        setColumnWidth(col, std::min(needed, ColumnFit::kMaxWidth));
}

void LineGrid::clearCells()
{
    m_model->clearText();
}

int LineGrid::rows() const
{
    return int(m_model->cells.size()) + 1;
}

// The count includes the heading: setRows(5) leaves four lines, and 0 or less is raised to 1,
// which leaves none.
void LineGrid::setRows(int rows)
{
    m_model->resizeLines(qMax(1, rows) - 1);
}

int LineGrid::cols() const
{
    return int(m_model->cols.size());
}

void LineGrid::setCols(int cols)
{
    const int before = this->cols();
    m_model->resizeCols(cols);
    for (int c = before; c < this->cols(); ++c)
        setColumnHidden(c, false);
}

QString LineGrid::textMatrix(int row, int col) const
{
    if (row == 0)
        return m_model->captions.value(col);
    return m_model->cell(row - 1, col);
}

void LineGrid::setTextMatrix(int row, int col, const QString& text)
{
    // A new caption updates the heading but does not widen the column; setColWidth measures the
    // caption, so call it after the caption is set.
    if (row == 0) {
        if (col >= 0 && col < m_model->captions.size()) {
            m_model->captions[col] = text;
            m_model->headingChanged(col);
        }
        return;
    }
    m_model->setCell(row - 1, col, text);
}

// A tick stored as "True" counts as -1, but one stored as "1" reads as 1, so use isChecked to test
// for a tick. A text parseNumber refuses gives 0, like a real zero.
double LineGrid::valueMatrix(int row, int col) const
{
    const QString t = textMatrix(row, col).trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return -1;
    double v = 0;
    return ValueFormat::parseNumber(t, &v) ? v : 0;
}

QString LineGrid::displayText(int row, int col) const
{
    if (row == 0)
        return textMatrix(0, col);
    if (colKind(col) == Kind::Check)
        return isChecked(row, col) ? QStringLiteral("True") : QStringLiteral("False");
    return m_model->data(m_model->index(row - 1, col), Qt::DisplayRole).toString();
}

bool LineGrid::isChecked(int row, int col) const
{
    return row >= 1 && isTrueText(textMatrix(row, col));
}

void LineGrid::setChecked(int row, int col, bool checked)
{
    setTextMatrix(row, col, checked ? QStringLiteral("True") : QStringLiteral("False"));
}

void LineGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    m_model->cols[col].widthTwips = twips;
    int px = ValueFormat::twipsToPixels(twips, this);
    // A shown column is never narrower than its caption: "Dari Gudang" is read whole, not "Dari Gudar".
    const QString caption = m_model->captions.value(col);
    // With a width of 40 pixels, a caption of 70 and a header margin of 4, the column gets 70 + 2
    // * 4 + 4 = 82. A width of 0 twips is exempt from this minimum.
    if (twips > 0 && !caption.isEmpty())
        px = std::max(px, horizontalHeader()->fontMetrics().horizontalAdvance(caption)
                              + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4);
    setColumnWidth(col, px);
}

int LineGrid::colWidth(int col) const
{
    return col >= 0 && col < cols() ? m_model->cols[col].widthTwips : 0;
}

void LineGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols())
        return;
    m_model->cols[col].alignment = alignment;
    m_model->headingChanged(col);
    m_model->layoutOfFlags();
}

Qt::Alignment LineGrid::colAlignment(int col) const
{
    return col >= 0 && col < cols() ? m_model->cols[col].alignment : (Qt::AlignLeft | Qt::AlignVCenter);
}

void LineGrid::setColFormat(int col, const QString& format)
{
    if (col < 0 || col >= cols())
        return;
    m_model->cols[col].format = format;
    m_model->layoutOfFlags();
}

QString LineGrid::colFormat(int col) const
{
    return col >= 0 && col < cols() ? m_model->cols[col].format : QString();
}

// Keeps kind, combo and visibility in step: a Button column has "..." as its list, and another
// kind drops that marker but keeps a real list. Turning a column into a Button loses its list.
void LineGrid::setColKind(int col, Kind kind)
{
    if (col < 0 || col >= cols())
        return;
    auto& c = m_model->cols[col];
    c.kind = kind;
    if (kind == Kind::Button)
        c.combo = QStringLiteral("...");
    else if (c.combo == QLatin1String("..."))
        c.combo.clear();
    setColumnHidden(col, kind == Kind::Hidden);
    m_model->layoutOfFlags();
}

LineGrid::Kind LineGrid::colKind(int col) const
{
    return col >= 0 && col < cols() ? m_model->cols[col].kind : Kind::Plain;
}

void LineGrid::setColValueType(int col, ValueType type)
{
    if (col < 0 || col >= cols())
        return;
    m_model->cols[col].valueType = type;
    m_model->layoutOfFlags();
}

LineGrid::ValueType LineGrid::colValueType(int col) const
{
    return col >= 0 && col < cols() ? m_model->cols[col].valueType : ValueType::Text;
}

void LineGrid::setColComboList(int col, const QString& list)
{
    if (col < 0 || col >= cols())
        return;
    if (list == QLatin1String("...")) {
        setColKind(col, Kind::Button);
        return;
    }
    auto& c = m_model->cols[col];
    // A real list makes a Button column Plain again; Hidden and Check columns keep their kind.
    if (c.kind == Kind::Button) {
        c.kind = Kind::Plain;
        m_model->layoutOfFlags();
    }
    c.combo = list;
}

QString LineGrid::colComboList(int col) const
{
    return col >= 0 && col < cols() ? m_model->cols[col].combo : QString();
}

QStringList LineGrid::comboEntries(int col) const
{
    const QString list = colComboList(col);
    // The list "|A|B" gives "", "A" and "B". An empty list is caught first, because split would
    // return one blank entry and createEditor would open a drop-down for it.
    if (list.isEmpty() || list == QLatin1String("..."))
        return {};
    return list.split(QLatin1Char('|'));
}

// The grid tests m_editable while the model's flags() tests its own copy, so the two must change
// together.
void LineGrid::setEditable(bool editable)
{
    m_editable = editable;
    m_model->editable = editable;
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(editable ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed)
                             : QAbstractItemView::NoEditTriggers);
    m_model->layoutOfFlags();
}

int LineGrid::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int LineGrid::col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

// Row 0 and positions out of range give an invalid index and are ignored. A move to another cell
// raises rowColChange through currentChanged.
void LineGrid::select(int row, int col)
{
    const QModelIndex i = m_model->index(row - 1, col);
    if (!i.isValid())
        return;
    setCurrentIndex(i);
    scrollTo(i);
}

void LineGrid::addRow()
{
    m_model->resizeLines(int(m_model->cells.size()) + 1);
}

void LineGrid::removeRow(int row)
{
    m_model->removeLine(row - 1);
}

// A row that does not exist counts as empty, as does one holding only blanks. "False" in a Check
// column or a row number is text, so either makes the row count as filled.
bool LineGrid::rowIsEmpty(int row) const
{
    if (row < 1 || row >= rows())
        return true;
    for (const QString& t : m_model->cells[row - 1])
        if (!t.trimmed().isEmpty())
            return false;
    return true;
}

bool LineGrid::ensureEntryRow()
{
    // The first test matters when there are no lines: rowIsEmpty(0) answers true for the heading,
    // so without it no entry row would be added.
    if (rows() > 1 && rowIsEmpty(rows() - 1))
        return false;
    addRow();
    return true;
}

QRect LineGrid::cellButtonRect(int row, int col) const
{
    const QModelIndex i = m_model->index(row - 1, col);
    if (!i.isValid() || !m_editable || colKind(col) != Kind::Button || currentIndex() != i)
        return QRect();
    return buttonRectIn(visualRect(i));
}

// The view also calls this for events that open nothing, such as plain clicks, so beforeEdit is
// raised only for an editable cell, with no editor open and an enabled trigger. The one-argument
// edit(index) passes AllEditTriggers. Check cells go on to the base call, where the delegate
// handles them and toggleCheck raises beforeEdit.
bool LineGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool opening = m_editable && index.isValid() && state() != EditingState
                         && (m_model->flags(index) & Qt::ItemIsEditable)
                         && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (opening) {
        bool cancel = false;
        emit beforeEdit(index.row() + 1, index.column(), &cancel);
        if (cancel)
            return false;
        m_rejected = false;
        m_editing = index;
    }
    return QTableView::edit(index, trigger, event);
}

// Asks validateEdit before the text reaches the model. On a refusal m_rejected tells the
// closeEditor call that follows to keep the editor; otherwise the text is stored and m_committed
// lets closeEditor raise afterEdit, even for an unchanged text.
void LineGrid::commitData(QWidget* editor)
{
    m_rejected = false;
    // The current cell may already be the next one when the view commits on leaving a cell, so
    // m_editing is asked first.
    const QModelIndex i = m_editing.isValid() ? QModelIndex(m_editing) : currentIndex();
    if (i.isValid()) {
        bool cancel = false;
        emit validateEdit(i.row() + 1, i.column(), editorText(editor), &cancel);
        if (cancel) {
            m_rejected = true;
            return;
        }
    }
    QTableView::commitData(editor);
    m_committed = true;
}

void LineGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (m_rejected) {
        // The flag holds back one close only; a later Escape, which commits nothing, closes the
        // editor without afterEdit.
        m_rejected = false;
        editor->setFocus();
        return;
    }
    // State is copied and cleared before the base call, because with Tab that call can open the
    // next cell's editor and edit() sets m_editing anew; clearing it afterwards would lose that
    // cell. The next cell's beforeEdit may thus come before this cell's afterEdit.
    const QPersistentModelIndex done = m_editing;
    const bool committed = m_committed;
    m_committed = false;
    m_editing = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    if (committed && done.isValid())
        emit afterEdit(done.row() + 1, done.column());
}

void LineGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Both cells are repainted, since the ellipsis button is drawn in the current cell alone.
    if (previous.isValid())
        viewport()->update(visualRect(previous));
    if (current.isValid()) {
        viewport()->update(visualRect(current));
        emit rowColChange(current.row() + 1, current.column());
    }
}

void LineGrid::mousePressEvent(QMouseEvent* event)
{
    // The first click on a cell makes it current and so shows the button; a further click on the
    // button is handled here and kept from the base class.
    if (event->button() == Qt::LeftButton && state() != EditingState) {
        const QModelIndex i = currentIndex();
        if (i.isValid() && cellButtonRect(i.row() + 1, i.column()).contains(event->position().toPoint())) {
            raiseButton(i);
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void LineGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex i = currentIndex();
    // F4 and Alt+Down press the button from the keyboard. While an editor is open, its keys go to
    // editorKey instead.
    if (m_editable && i.isValid() && colKind(i.column()) == Kind::Button && state() != EditingState
        && (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)))) {
        raiseButton(i);
        return;
    }
    QTableView::keyPressEvent(event);
}

// Makes the two calls in the order the delegate's signals would. closeEditor has reset m_rejected
// by the end, so a refusal is recognised by the view still being in EditingState.
bool LineGrid::finishEdit()
{
    if (state() != EditingState)
        return true;
    const QModelIndex i = m_editing.isValid() ? QModelIndex(m_editing) : currentIndex();
    QWidget* editor = indexWidget(i);
    if (!editor)
        return true;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return state() != EditingState;
}

// Called from the delegate's event filter, where true swallows the key. Without an edit under way
// there is no cell to report, so the key passes on.
bool LineGrid::editorKey(QKeyEvent* event)
{
    if (!m_editing.isValid())
        return false;
    bool handled = false;
    emit keyPressEdit(m_editing.row() + 1, m_editing.column(), event->key(), event->modifiers(), &handled);
    return handled;
}

// Raises the same signals as a typed edit, and either of the first two can cancel it. The cell is
// rewritten as a word: a ticked "1" becomes "False", and the next toggle gives "True".
void LineGrid::toggleCheck(const QModelIndex& index)
{
    if (!m_editable || !index.isValid())
        return;
    const int row = index.row() + 1, col = index.column();
    bool cancel = false;
    emit beforeEdit(row, col, &cancel);
    if (cancel)
        return;
    const QString next = isChecked(row, col) ? QStringLiteral("False") : QStringLiteral("True");
    emit validateEdit(row, col, next, &cancel);
    if (cancel)
        return;
    setTextMatrix(row, col, next);
    emit afterEdit(row, col);
}

// Reached from the painted button, the editor's own button and the keyboard. indexWidget is null
// when the cell has no open editor, and then only the signal is raised.
void LineGrid::raiseButton(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Finish typing in the cell first, so the picker's answer is not overwritten by the open editor.
    if (QWidget* editor = indexWidget(index)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    emit cellButtonClick(index.row() + 1, index.column());
}

}  // namespace ui

#include "moc_LineGrid.cpp"
