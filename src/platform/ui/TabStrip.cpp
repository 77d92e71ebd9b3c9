/*
 * Finds pages again by the object name stored on the page widget itself; no separate table is
 * kept.
 */
#include "platform/ui/TabStrip.h"

namespace ui {

TabStrip::TabStrip(QWidget* parent, const QString& objectName) : QTabWidget(parent)
{
    setObjectName(objectName);
}

QWidget* TabStrip::addPage(const QString& name, const QString& caption)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    addTab(page, caption);
    return page;
}

int TabStrip::pageIndex(const QString& name) const
{
    // Where two pages share a name, the first one wins.
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName() == name)
            return i;
    return -1;
}

}  // namespace ui

#include "moc_TabStrip.cpp"
