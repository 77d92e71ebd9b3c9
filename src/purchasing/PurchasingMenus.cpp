#include "purchasing/PurchasingMenus.h"

#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/OrderStates.h"
#include "purchasing/ReturBeliMenus.h"
#include "purchasing/frmOrderBeli.h"

void registerPurchasingWindows()
{
    purchasing::registerPurchasingServices();
    registerReturnWindows();
    MenuRegistry::instance().add(QStringLiteral("mnuOrderBeli"), [] { ui::WindowHost::instance<frmOrderBeli>()->ShowMe(); });
}
