/*
 * Gives the list's toolbar a print button with a menu of the declared prints, and readies the
 * current row for one. The menu connects each print directly, without testing for a row, so that
 * test belongs to the print itself, through printableRow.
 */
#include "documents/pattern/DocumentListWindow.h"

#include "core/clsSystem.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

void DocumentListWindow::addPrintMenu(const QList<PrintChoice>& choices)
{
    QAction* print = tlbMenu->addButton(QStringLiteral("Print"), QStringLiteral("Print"));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuPrint"));
    for (const PrintChoice& c : choices) {
        QAction* entry = menu->addAction(QString::fromLatin1(c.caption));
        entry->setObjectName(QString::fromLatin1(c.name));
        connect(entry, &QAction::triggered, this, c.print);
    }
    print->setMenu(menu);
    if (auto* b = qobject_cast<QToolButton*>(tlbMenu->widgetForAction(print)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
}

bool DocumentListWindow::printableRow(const QString& module)
{
    if (!hasRow() || !oSystem->AllowAccess(module, 4, true))
        return false;
    // The row is read only once the right is granted.
    getData();
    return true;
}
