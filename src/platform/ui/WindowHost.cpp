/*
 * Keeps the MDI area and the shared windows through QPointer, so that a widget deleted elsewhere
 * reads as null and not as a stale address.
 */
#include "platform/ui/WindowHost.h"

#include <QCoreApplication>

namespace ui {

namespace {

QPointer<QMdiArea>& area()
{
    static QPointer<QMdiArea> a;
    return a;
}

QHash<QString, QPointer<QWidget>>& table()
{
    static QHash<QString, QPointer<QWidget>> t;
    return t;
}

void clearAtExit()
{
    WindowHost::clear();
}

}  // namespace

void WindowHost::setMdiArea(QMdiArea* a)
{
    area() = a;
}

QMdiArea* WindowHost::mdiArea()
{
    return area().data();
}

QWidget* WindowHost::mainWindow()
{
    return area() ? area()->window() : nullptr;
}

QWidget* WindowHost::find(const QString& key)
{
    return table().value(key).data();
}

void WindowHost::keep(const QString& key, QWidget* w)
{
    static bool registered = false;
    if (!registered) {
        // Widgets must not outlive the application object, so a post routine, registered once,
        // deletes them.
        qAddPostRoutine(clearAtExit);
        registered = true;
    }
    table().insert(key, w);
}

QList<QWidget*> WindowHost::instances()
{
    QList<QWidget*> out;
    for (const auto& p : std::as_const(table()))
        if (p)
            out << p.data();
    return out;
}

void WindowHost::clear()
{
    const auto all = instances();
    // Emptied before the deletes, so a destructor that looks here finds no half-deleted window.
    table().clear();
    for (QWidget* w : all)
        delete w;
}

}  // namespace ui
