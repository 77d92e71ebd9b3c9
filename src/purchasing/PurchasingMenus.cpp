/*
 * Calls the registration functions for the purchasing services, the Beli windows and the returns,
 * then adds two menu actions of its own; each action fetches its window from the window host only
 * when it runs.
 */
#include "purchasing/PurchasingMenus.h"

#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/BeliMenus.h"
#include "purchasing/OrderStates.h"
#include "purchasing/ReturBeliMenus.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliReq.h"

void registerPurchasingWindows()
{
    purchasing::registerPurchasingServices();
    purchasing::registerBeliWindows();
    registerReturnWindows();
    MenuRegistry::instance().add(QStringLiteral("mnuOrderBeli"), [] { ui::WindowHost::instance<frmOrderBeli>()->ShowMe(); });
    MenuRegistry::instance().add(QStringLiteral("mnuReqBeli"), [] { ui::WindowHost::instance<frmOrderBeliReq>()->ShowMe(); });
}
