#include "sales/ReturJualMenus.h"

#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsReturJual.h"
#include "sales/frmReturJual.h"

void registerSalesReturnWindows()
{
    sales::registerReturnServices();
    MenuRegistry::instance().add(QStringLiteral("mnuReturJual"), [] { ui::WindowHost::instance<frmReturJual>()->ShowMe(); });
}
