/*
 * Shows the wait pointer through Qt's stack of override cursors: each object pushes and pops its
 * own entry, while busy() and normal() share one entry guarded by a flag.
 */
#include "platform/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

namespace {
bool g_busy = false;

bool haveGui()
{
    // Also false before any application object exists, since the cast of null gives null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
}  // namespace

BusyCursor::BusyCursor()
{
    if (haveGui()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_on = true;
    }
}

BusyCursor::~BusyCursor()
{
    if (m_on)
        QGuiApplication::restoreOverrideCursor();
}

void BusyCursor::busy()
{
    if (g_busy || !haveGui())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    g_busy = true;
}

void BusyCursor::normal()
{
    // Without this check, an unmatched normal() would pop the entry of a living BusyCursor object.
    if (!g_busy)
        return;
    QGuiApplication::restoreOverrideCursor();
    g_busy = false;
}

bool BusyCursor::isBusy()
{
    return g_busy;
}

}  // namespace ui
