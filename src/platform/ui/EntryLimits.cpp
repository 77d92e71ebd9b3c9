/*
 * Decides whether the values in a window's boxes and grids stay within the number and year limits,
 * and stops at the first that does not. The check walks the child widgets and hands each grid to a
 * cell search, which sorts columns into number, date or neither before reading any text. A refused
 * value is then given a readable name from the labels and layouts around it, for the alert. The
 * only state kept between calls is the function that supplies the prompter.
 */
#include "platform/ui/EntryLimits.h"

#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ValueFormat.h"

#include <QDateEdit>
#include <QLabel>
#include <QGridLayout>
#include <QLayout>
#include <QRegularExpression>

#include <cmath>

namespace ui {

namespace {

// The number a cell holds as the documents read it: its leading number ("1,500 pcs" reads 1500).
bool cellNumber(const QString& text, double* value)
{
    if (ValueFormat::parseNumber(text, value))
        return true;
    // Every part of the pattern is optional, so it matches any text, if need be with an empty
    // head; the test below turns that into "no number". For "1,500 pcs" the head is "1,500".
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?[0-9,]*(?:\\.[0-9]*)?"));
    const QString head = leading.match(text).captured(0);
    return !head.trimmed().isEmpty() && ValueFormat::parseNumber(head, value);
}

enum class CellKind { Other, Number, Date };

// A check column is ruled out before its format is looked at. Number is tested before date, so a
// column that answers to both is checked as a number.
CellKind kindOf(const LineGrid* grid, int col)
{
    if (grid->colKind(col) == LineGrid::Kind::Check)
        return CellKind::Other;
    const QString format = grid->colFormat(col);
    if (ValueFormat::isNumberFormat(format) || grid->colValueType(col) == LineGrid::ValueType::Number)
        return CellKind::Number;
    if (ValueFormat::isDateFormat(format) || grid->colValueType(col) == LineGrid::ValueType::Date)
        return CellKind::Date;
    return CellKind::Other;
}

// The first cell of the grid that does not fit, as (row, col) and how; false when all fit.
bool firstMisfit(const LineGrid* grid, int* row, int* col, EntryLimits::Misfit* misfit)
{
    // Goes column by column, so with misfits in several columns the leftmost column is reported,
    // even if another has one in a higher row. Row 0 holds the captions and is skipped.
    for (int c = 0; c < grid->cols(); ++c) {
        const CellKind kind = kindOf(grid, c);
        if (kind == CellKind::Other)
            continue;
        for (int r = 1; r < grid->rows(); ++r) {
            const QString text = grid->textMatrix(r, c);
            if (text.trimmed().isEmpty())
                continue;
            bool fits = true;
            if (kind == CellKind::Number) {
                double v = 0;
                // Text that does not read as a number counts as fitting. The misfit is written for
                // every value read and means something only when this function returns true.
                fits = !cellNumber(text, &v) || EntryLimits::numberFits(v);
                *misfit = v < 0 ? EntryLimits::Misfit::TooSmall : EntryLimits::Misfit::TooLarge;
            } else {
                const QDateTime dt = ValueFormat::parseDate(text);
                fits = !dt.isValid() || EntryLimits::dateFits(dt.date());
                *misfit = EntryLimits::Misfit::Date;
            }
            if (!fits) {
                *row = r;
                *col = c;
                return true;
            }
        }
    }
    return false;
}

// The innermost layout under `layout` that holds the widget itself.
const QLayout* rowOf(const QLayout* layout, const QWidget* w)
{
    // An item that is not a layout gives a null layout in the recursion below, which ends here.
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return layout;
        if (const QLayout* inner = rowOf(item->layout(), w))
            return inner;
        // A container widget, such as a group box, has a layout of its own that is not a child
        // item of the outer one, so it is entered separately.
        if (item->widget() && item->widget()->layout())
            if (const QLayout* inner = rowOf(item->widget()->layout(), w))
                return inner;
    }
    return nullptr;
}

QString labelText(QString text)
{
    // The '&' goes first and the spaces next, so that the colon is the last character when it is
    // tested: "&Price : " becomes "Price".
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

std::function<Prompter*()>& prompterSource()
{
    // Built on first use, so a source can be set at any point of start-up. Both the setter and
    // prompter() work on this one object.
    static std::function<Prompter*()> source;
    return source;
}

}  // namespace

void EntryLimits::setPrompterSource(std::function<Prompter*()> source) { prompterSource() = std::move(source); }

// The source is asked anew on each call, so the prompter it returns may change between checks.
Prompter* EntryLimits::prompter() { return prompterSource() ? prompterSource()() : nullptr; }

// The limit itself is refused: 999,999,999,999,999 fits, 1e15 does not. Infinity and NaN are
// refused too.
bool EntryLimits::numberFits(double value) { return std::isfinite(value) && std::fabs(value) < kNumberLimit; }

bool EntryLimits::dateFits(const QDate& date)
{
    // Both end years are included.
    return !date.isValid() || (date.year() >= kFirstYear && date.year() <= kLastYear);
}

QString EntryLimits::message(const QString& field, Misfit misfit)
{
    switch (misfit) {
    case Misfit::TooLarge: return field + QStringLiteral(" tidak boleh lebih dari 999,999,999,999,999...!!!");
    case Misfit::TooSmall: return field + QStringLiteral(" tidak boleh kurang dari -999,999,999,999,999...!!!");
    default: return field + QStringLiteral(" yang dimasukkan tidak valid...!!!");
    }
}

QString EntryLimits::fieldName(const QWidget* box)
{
    if (!box)
        return QString();
    if (const QWidget* window = box->window()) {
        const auto labels = window->findChildren<QLabel*>();
        // The label of the box, else the label of the row the box stands in (a currency and its price).
        for (const QLabel* l : labels)
            if (l->buddy() == box && !labelText(l->text()).isEmpty())
                return labelText(l->text());
        // Reached only when no label with text has the box as its buddy. A label then counts if
        // its own buddy sits in the same innermost layout as the box.
        const QLayout* row = rowOf(window->layout(), box);
        if (qobject_cast<const QGridLayout*>(row))
            row = nullptr;  // the form's grid of rows: not one row
        for (const QLabel* l : labels)
            if (row && l->buddy() && rowOf(window->layout(), l->buddy()) == row && !labelText(l->text()).isEmpty())
                return labelText(l->text());
    }
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    return box->objectName();
}

bool EntryLimits::check(QWidget* window, Prompter* prompter)
{
    if (!window)
        return true;
    const auto widgets = window->findChildren<QWidget*>();
    // What the operator typed first; then the read-only boxes, which show what was computed from it (a total).
    QList<QWidget*> ordered;
    // Two passes over the same list keep the order within each group. Widgets of other kinds go in
    // the first pass and are skipped in the loop below.
    for (QWidget* w : widgets)
        if (auto* n = qobject_cast<NumericBox*>(w); !n || !n->isReadOnly())
            ordered << w;
    for (QWidget* w : widgets)
        if (auto* n = qobject_cast<NumericBox*>(w); n && n->isReadOnly())
            ordered << w;
    for (QWidget* w : ordered) {
        QString field;
        // Stands for date boxes as it is; the number and grid branches overwrite it.
        Misfit misfit = Misfit::Date;
        if (auto* n = qobject_cast<NumericBox*>(w)) {
            if (numberFits(n->value()))
                continue;
            field = fieldName(n);
            misfit = n->value() < 0 ? Misfit::TooSmall : Misfit::TooLarge;
        } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
            if (dateFits(d->date()))
                continue;
            field = fieldName(d);
        } else if (auto* g = qobject_cast<LineGrid*>(w)) {
            int row = 0, col = 0;
            if (!firstMisfit(g, &row, &col, &misfit))
                continue;
            // The column's caption names the field; a column without one falls back to the name of
            // the grid.
            field = g->textMatrix(0, col).trimmed();
            if (field.isEmpty())
                field = fieldName(g);
            g->select(row, col);
        } else {
            continue;
        }
        // Without a prompter the value is still refused, only silently.
        if (prompter)
            prompter->sayAlert(message(field, misfit));
        // A disabled or hidden box is left without the focus, but the check fails all the same.
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
        return false;
    }
    return true;
}

}  // namespace ui
