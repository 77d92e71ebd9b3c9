#pragma once

#include "platform/ui/LineGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

namespace testsupport {

// What an entry window shows, as its operator reads it: each named line, memo, date and choice box with its
// text, then every cell of the line grids given, row by row. Two of them compared tell whether a step left the
// window exactly as it was.
inline QStringList shownEntry(const QWidget* w, std::initializer_list<const ui::LineGrid*> grids)
{
    QStringList shown;
    for (const QWidget* box : w->findChildren<QWidget*>()) {
        const QString name = box->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* line = qobject_cast<const QLineEdit*>(box); line && !qobject_cast<const QComboBox*>(box->parentWidget())
            && !qobject_cast<const QDateEdit*>(box->parentWidget()))
            shown << name + QLatin1Char('=') + line->text();
        else if (auto* memo = qobject_cast<const QPlainTextEdit*>(box))
            shown << name + QLatin1Char('=') + memo->toPlainText();
        else if (auto* date = qobject_cast<const QDateEdit*>(box))
            shown << name + QLatin1Char('=') + date->text();
        else if (auto* choice = qobject_cast<const QComboBox*>(box))
            shown << name + QLatin1Char('=') + choice->currentText();
    }
    for (const ui::LineGrid* grid : grids)
        for (int r = 0; r < grid->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->cols(); ++c)
                cells << grid->textMatrix(r, c);
            shown << grid->objectName() + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    return shown;
}

}  // namespace testsupport
