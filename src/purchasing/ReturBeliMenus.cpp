/*
 * Registers the return services first, then a menu action that fetches the return window when it
 * runs.
 */
#include "purchasing/ReturBeliMenus.h"

#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsReturBeli.h"
#include "purchasing/frmReturBeli.h"

void registerReturnWindows()
{
    purchasing::registerReturnServices();
    MenuRegistry::instance().add(QStringLiteral("mnuReturBeli"), [] { ui::WindowHost::instance<frmReturBeli>()->ShowMe(); });
}
