/*
 * Turns what a window's widgets hold into a sorted list of strings that can be compared with an
 * earlier one. Each child widget is first tested for belonging to another window or to a composite
 * widget, then read according to its type; kinds not listed add nothing.
 */
#include "platform/ui/EntryState.h"

#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

// The window must be non-null and top-level: children are kept only if their window() is this very
// widget, so a nested widget passed here would give an empty list. The rows function, when given,
// alone decides which grid rows count, and an empty answer leaves that grid out. Row numbers are
// part of the entries, so a line moved from row 1 to row 2 makes a different state.
QStringList entryState(const QWidget* window, const std::function<QList<int>(const LineGrid*)>& lineRows)
{
    QStringList parts;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window)
            continue;
        const QWidget* up = w->parentWidget();
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
            continue;
        bool inView = false;
        // Looks through all ancestors below the window, since an editor in a view need not be its
        // direct child.
        for (const QWidget* p = up; p && p != window; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p))
                inView = true;
        if (inView)
            continue;
        const QString name = w->objectName() + QLatin1Char('=');
        if (const auto* g = qobject_cast<const LineGrid*>(w)) {
            QList<int> rows;
            if (lineRows) {
                rows = lineRows(g);
            } else {
                for (int r = 1; r < g->rows(); ++r)
                    rows << r;
            }
            for (int r : rows)
                for (int c = 0; c < g->cols(); ++c)
                    parts << name + QString::number(r) + QLatin1Char(',') + QString::number(c) + QLatin1Char(':')
                                 + g->textMatrix(r, c);
        } else if (const auto* n = qobject_cast<const NumericBox*>(w)) {
            // 17 significant digits tell any two different doubles apart, so even the smallest
            // change of value shows.
            parts << name + QString::number(n->value(), 'g', 17);
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            parts << name + e->text();
        } else if (const auto* m = qobject_cast<const QPlainTextEdit*>(w)) {
            parts << name + m->toPlainText();
        } else if (const auto* cb = qobject_cast<const QComboBox*>(w)) {
            parts << name + cb->currentText();
        } else if (const auto* d = qobject_cast<const QDateTimeEdit*>(w)) {
            parts << name + d->dateTime().toString(Qt::ISODate);
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) {
            parts << name + (b->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
        }
    }
    // Makes the result independent of the order in which the child widgets are found. Equal
    // entries are all kept, so widgets sharing a name still count one by one.
    parts.sort();
    return parts;
}

}  // namespace ui
