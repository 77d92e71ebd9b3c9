#include "purchasing/PurchasingMenus.h"

#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/OrderStates.h"
#include "purchasing/frmOrderBeli.h"

void registerPurchasingWindows()
{
    purchasing::registerPurchasingServices();
    MenuRegistry::instance().add(QStringLiteral("mnuOrderBeli"), [] { ui::WindowHost::instance<frmOrderBeli>()->ShowMe(); });
}
