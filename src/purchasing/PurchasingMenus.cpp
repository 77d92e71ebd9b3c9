#include "purchasing/PurchasingMenus.h"

#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/BeliMenus.h"
#include "purchasing/OrderStates.h"
#include "purchasing/ReturBeliMenus.h"
#include "purchasing/frmOrderBeli.h"

void registerPurchasingWindows()
{
    purchasing::registerPurchasingServices();
    purchasing::registerBeliWindows();
    registerReturnWindows();
    MenuRegistry::instance().add(QStringLiteral("mnuOrderBeli"), [] { ui::WindowHost::instance<frmOrderBeli>()->ShowMe(); });
}
