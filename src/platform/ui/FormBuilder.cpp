/*
 * Stacks three layouts in a window: a grid of label and field rows, the full-width parts below it,
 * and a row of buttons at the bottom. The methods that add a row place it at m_nextRow, the
 * counter they share, so the order of the calls is the order on screen. No row is set beside
 * another while the form is being built. An event filter left on the window waits for its polish
 * or first show, works out from the screen how much height the rows may take, and regroups the
 * finished grid once if they need more.
 */
#include "platform/ui/FormBuilder.h"

#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/NumericBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>

namespace ui {

namespace {

// Lays a form's rows into columns when its window is polished (or first shown, when it was polished before its
// rows were added), just before the first showing: by then every row is there, and the screen the window opens
// on is known.
class ColumnArranger : public QObject {
public:
    ColumnArranger(QWidget* window, QGridLayout* rows, QVBoxLayout* layout)
        : QObject(window), m_window(window), m_rows(rows), m_layout(layout)
    {
        // The window is also the parent, so the arranger and the layouts it points to live as long
        // as the window does, not as long as the FormBuilder that made them.
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A tab strip's first page is polished as it is added, before its rows are there: its first showing
        // then arranges them (still before the window's own show event, which comes after its children's).
        if (watched == m_window && (event->type() == QEvent::Polish || event->type() == QEvent::Show) && !m_done
            && m_rows->count() > 0) {
            // Arranging happens once: a second pass would take the pairs already set side by side
            // for one wide row and spread them again.
            m_done = true;
            arrange();
        }
        // The event is passed on in either case, so the window still handles its own polish and
        // show.
        return QObject::eventFilter(watched, event);
    }

private:
    // Looks for a full-width part that addWide gave a stretch above 0. The rows and the buttons
    // are layouts, not widgets, so they do not count.
    bool hasStretchingPart() const
    {
        for (int i = 0; i < m_layout->count(); ++i)
            if (m_layout->stretch(i) > 0 && m_layout->itemAt(i)->widget())
                return true;
        return false;
    }
    // A form inside a window (a tab page, the totals under the lines) whose window also holds a line grid
    // of its own shares the height with those lines.
    bool besideLines() const
    {
        if (m_window->isWindow())
            return false;
        // Line grids are recognised by class name. One inside this form is passed over, because
        // only lines outside it compete with the form for height.
        for (const QTableView* grid : m_window->window()->findChildren<QTableView*>())
            if (grid->inherits("ui::LineGrid") && !m_window->isAncestorOf(grid))
                return true;
        return false;
    }
    void arrange()
    {
        const QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect free = screen->availableGeometry();
        // The property wins, then the neighbouring lines, then the stretching part. On a free area
        // 1000 pixels high, a share of 25 gives 250, a form beside lines gets 333, one with a
        // stretching part 400 and a plain one 800.
        const int share = m_window->property(FormBuilder::kHeightShare).toInt();
        const int budget = share > 0 ? free.height() * share / 100
                           : besideLines() ? free.height() / 3
                                           : free.height() * (hasStretchingPart() ? 2 : 4) / 5;
        const int columns = FormBuilder::columnsFor(m_rows, free.width() - 60, budget);
        if (columns > 1)
            FormBuilder::arrangeInColumns(m_rows, columns);
    }

    QWidget* m_window;
    QGridLayout* m_rows;
    QVBoxLayout* m_layout;
    bool m_done = false;
};

struct Placed {
    QLayoutItem* item;
    int row, col, rowSpan, colSpan;
};

// Reads the positions without taking anything out, so columnsFor can measure a grid and leave it
// as it was.
QList<Placed> placedItems(const QGridLayout* grid)
{
    QList<Placed> items;
    for (int i = 0; i < grid->count(); ++i) {
        Placed p{grid->itemAt(i), 0, 0, 1, 1};
        grid->getItemPosition(i, &p.row, &p.col, &p.rowSpan, &p.colSpan);
        items << p;
    }
    return items;
}

}  // namespace

FormBuilder::FormBuilder(QWidget* window) : m_window(window)
{
    m_layout = new QVBoxLayout(window);
    m_rows = new QGridLayout();
    // The field column takes the spare width, and the labels keep the width of their text.
    m_rows->setColumnStretch(1, 1);
    m_layout->addLayout(m_rows);
    m_buttons = new QHBoxLayout();
    m_buttons->addStretch(1);
    m_layout->addLayout(m_buttons);
    // Not kept in a member: the window owns it. It must come after the layouts it is given.
    new ColumnArranger(window, m_rows, m_layout);
}

// Adds up the row heights and raises the number of columns until an even share fits the budget,
// the width is used up or each row has a column. Ten rows of 30 pixels with a spacing of 6 make
// 360; against a budget of 150 two columns leave 180, three leave 120, so the answer is 3 if the
// width holds three.
int FormBuilder::columnsFor(const QGridLayout* grid, int width, int heightBudget)
{
    const QList<Placed> items = placedItems(grid);
    int rows = 0, pairColumns = 0;
    for (const Placed& p : items) {
        rows = std::max(rows, p.row + p.rowSpan);
        pairColumns = std::max(pairColumns, p.col + p.colSpan);
    }
    if (rows < 2 || pairColumns < 1)
        return 1;
    QVector<int> heights(rows, 0), widths(rows, 0);
    for (const Placed& p : items) {
        const QSize h = p.item->sizeHint();
        heights[p.row] = std::max(heights[p.row], h.height() / p.rowSpan);
        widths[p.row] += h.width();
    }
    // The spacing can come back negative when neither the layout nor the style sets one; it then
    // counts as none.
    const int spacing = std::max(0, grid->verticalSpacing());
    int total = 0, pairWidth = 240;
    for (int r = 0; r < rows; ++r) {
        total += heights[r] + spacing;
        // A pair is reckoned at 240 to 520 pixels, so one very wide row does not by itself rule
        // out a second column. With pairs of 300, a width of 1000 holds 1000 / 312 = 3.
        pairWidth = std::max(pairWidth, std::min(widths[r] + grid->horizontalSpacing() * pairColumns, 520));
    }
    const int byWidth = std::max(1, width / (pairWidth + 12));
    int columns = 1;
    while (columns < byWidth && columns < rows && total / columns > heightBudget)
        ++columns;
    return columns;
}

// Empties the grid and puts the same items back at new positions. Rows stay whole and in order;
// just the column of pairs and the row within it change.
void FormBuilder::arrangeInColumns(QGridLayout* grid, int columns)
{
    QList<Placed> items;
    // Runs from the end because takeAt shifts the later indexes down, and reads the position first
    // because it is looked up by index. Prepending restores the original order.
    for (int i = grid->count() - 1; i >= 0; --i) {
        Placed p{nullptr, 0, 0, 1, 1};
        grid->getItemPosition(i, &p.row, &p.col, &p.rowSpan, &p.colSpan);
        p.item = grid->takeAt(i);
        items.prepend(p);
    }
    int rows = 0, pairColumns = 0;
    for (const Placed& p : items) {
        rows = std::max(rows, p.row + p.rowSpan);
        pairColumns = std::max(pairColumns, p.col + p.colSpan);
    }
    // Balanced by height: a new column begins once the rows so far reach their share of the whole.
    QVector<int> heights(rows, 0);
    for (const Placed& p : items)
        heights[p.row] = std::max(heights[p.row], p.item->sizeHint().height());
    int total = 0;
    for (int h : heights)
        total += h;
    QVector<int> columnOf(rows, 0), rowIn(rows, 0);
    int column = 0, used = 0, first = 0;
    for (int r = 0; r < rows; ++r) {
        const int share = total * (column + 1) / columns;
        // A row opens the next column when more than half of it would pass the share. Four rows of
        // 30 in two columns have a share of 60: the second row reaches 30 + 15 = 45 and stays, the
        // third 60 + 15 = 75 and moves over. The test against first gives each column at least one
        // row before the next begins.
        if (column < columns - 1 && r > first && used + heights[r] / 2 > share) {
            ++column;
            first = r;
        }
        columnOf[r] = column;
        rowIn[r] = r - first;
        used += heights[r];
    }
    // With label and field in grid columns 0 and 1, a field moved to the second column of pairs
    // lands in grid column 1 * 2 + 1 = 3.
    for (const Placed& p : items)
        grid->addItem(p.item, rowIn[p.row], columnOf[p.row] * pairColumns + p.col, p.rowSpan, p.colSpan);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c * pairColumns + 1, 1);
}

// The buddy link lets a mnemonic in the label move the focus to the field. Takes one grid row and
// moves the shared counter on.
QLabel* FormBuilder::addRow(const QString& label, QWidget* field, const QString& name)
{
    field->setObjectName(name);
    auto* l = new QLabel(label, m_window);
    l->setObjectName(QStringLiteral("lbl") + name);
    l->setBuddy(field);
    m_rows->addWidget(l, m_nextRow, 0);
    m_rows->addWidget(field, m_nextRow, 1);
    ++m_nextRow;
    return l;
}

// A maxLength of 0 sets no limit of its own and leaves the line edit's default.
QLineEdit* FormBuilder::text(const QString& name, const QString& label, int maxLength, bool upperCase)
{
    auto* box = new QLineEdit(m_window);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (upperCase)
        EntryBehaviour::setUpperCase(box);
    addRow(label, box, name);
    return box;
}

NumericBox* FormBuilder::number(const QString& name, const QString& label, const QString& format)
{
    auto* box = new NumericBox(m_window, format);
    addRow(label, box, name);
    return box;
}

DateBox* FormBuilder::date(const QString& name, const QString& label)
{
    auto* box = new DateBox(m_window);
    addRow(label, box, name);
    return box;
}

// An empty combo box takes its first item as the current one when items arrive, so a form with
// items opens with a choice made.
QComboBox* FormBuilder::combo(const QString& name, const QString& label, const QStringList& items, bool editable)
{
    auto* box = new QComboBox(m_window);
    box->setEditable(editable);
    box->addItems(items);
    addRow(label, box, name);
    return box;
}

// The caption belongs to the box itself, so there is no "lbl" label; the box stands in the field
// column, in line with the controls above.
QCheckBox* FormBuilder::check(const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, m_window);
    box->setObjectName(name);
    m_rows->addWidget(box, m_nextRow, 1);
    ++m_nextRow;
    return box;
}

QPlainTextEdit* FormBuilder::memo(const QString& name, const QString& label, int maxLength)
{
    auto* box = new QPlainTextEdit(m_window);
    // QPlainTextEdit has no length limit of its own, so the entry behaviour has to keep it.
    if (maxLength > 0)
        EntryBehaviour::setMaxLength(box, maxLength);
    // Three lines show; more scroll.
    const int margin = int(box->document()->documentMargin());
    // The frame and the document margin count twice, above and below the text. With a line spacing
    // of 16, a frame of 1 and a margin of 4 the height is 48 + 10 + 2 = 60.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 2 * (box->frameWidth() + margin) + 2);
    addRow(label, box, name);
    return box;
}

std::pair<QLineEdit*, QPushButton*> FormBuilder::lookup(const QString& name, const QString& label, int maxLength,
                                                        const QString& buttonName, const QString& buttonCaption,
                                                        bool upperCase)
{
    auto* box = new QLineEdit(m_window);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (upperCase)
        EntryBehaviour::setUpperCase(box);
    auto* b = new QPushButton(buttonCaption, m_window);
    b->setObjectName(buttonName);
    b->setAutoDefault(false);
    // Fixed to the caption, so the spare width of the row goes to the box.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(buttonCaption) + 16);
    row(label, {box, b}, QStringLiteral("lbl") + name);
    return {box, b};
}

// Puts the widgets in a line of their own inside the field column. The first one stretches and
// becomes the buddy; without a labelName its object name also names the label, so it must be set
// before the call.
QLabel* FormBuilder::row(const QString& label, std::initializer_list<QWidget*> widgets, const QString& labelName)
{
    auto* l = new QLabel(label, m_window);
    if (!labelName.isEmpty())
        l->setObjectName(labelName);
    auto* line = new QHBoxLayout();
    bool first = true;
    for (QWidget* w : widgets) {
        // Widgets made under another parent, or none, come to belong to the window here.
        w->setParent(m_window);
        line->addWidget(w, first ? 1 : 0);
        if (first) {
            l->setBuddy(w);
            if (labelName.isEmpty() && !w->objectName().isEmpty())
                l->setObjectName(QStringLiteral("lbl") + w->objectName());
        }
        first = false;
    }
    m_rows->addWidget(l, m_nextRow, 0);
    m_rows->addLayout(line, m_nextRow, 1);
    ++m_nextRow;
    return l;
}

void FormBuilder::addWide(QWidget* widget, int stretch)
{
    widget->setParent(m_window);
    // The button row is the last item and has to stay so, since new parts go in just before it:
    // the first lands at index 1, the second at index 2, in the order of the calls.
    m_layout->insertWidget(m_layout->count() - 1, widget, stretch);
}

QPushButton* FormBuilder::button(const QString& name, const QString& caption, const QString& tip)
{
    auto* b = new QPushButton(caption, m_window);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    // Enter in a box moves on; it never presses a button by being the default.
    b->setAutoDefault(false);
    // The stretch added in the constructor stands before the buttons and pushes them to the right.
    m_buttons->addWidget(b);
    return b;
}

std::pair<QPushButton*, QPushButton*> FormBuilder::saveCancel()
{
    // The name cmdSave is the one the protocol of EntryWindow gives for the button it checks
    // before saving, so it is more than a label.
    QPushButton* save = button(QStringLiteral("cmdSave"), QStringLiteral("&Save"), QStringLiteral("Save Data"));
    QPushButton* cancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    EntryBehaviour::setCancelButton(m_window, cancel);
    return {save, cancel};
}

}  // namespace ui
