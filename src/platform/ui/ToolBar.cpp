/*
 * Keeps each button's action in a hash under its key, and turns a click on it into one buttonClick
 * signal that carries this key.
 */
#include "platform/ui/ToolBar.h"

#include <QToolButton>

namespace ui {

ToolBar::ToolBar(QWidget* parent, const QString& objectName) : QToolBar(parent)
{
    setObjectName(objectName);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QAction* ToolBar::addButton(const QString& key, const QString& caption, const QString& tip)
{
    QAction* a = addAction(caption);
    a->setObjectName(key);
    a->setToolTip(tip.isEmpty() ? caption : tip);
    if (QWidget* w = widgetForAction(a))
        w->setObjectName(QStringLiteral("tlb") + key);
    // The key is captured by value, because the caller's string may be gone when the button is
    // clicked.
    connect(a, &QAction::triggered, this, [this, key]() { emit buttonClick(key); });
    // A repeated key replaces the stored action, while the earlier button stays on the bar.
    m_actions.insert(key, a);
    return a;
}

void ToolBar::addListButtons()
{
    addButton(QStringLiteral("New"), QStringLiteral("New"));
    addButton(QStringLiteral("Edit"), QStringLiteral("Edit"));
    addButton(QStringLiteral("Delete"), QStringLiteral("Delete"));
    addSeparator();
    addButton(QStringLiteral("Refresh"), QStringLiteral("Refresh"));
}

void ToolBar::setButtonEnabled(const QString& key, bool enabled)
{
    if (QAction* a = button(key))
        a->setEnabled(enabled);
}

}  // namespace ui

#include "moc_ToolBar.cpp"
