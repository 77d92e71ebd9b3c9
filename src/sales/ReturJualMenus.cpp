/*
 * Registers the services of sales returns and release notes, then a menu entry for each window,
 * which is fetched from WindowHost only when its entry is chosen.
 */
#include "sales/ReturJualMenus.h"

#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsCabutDO.h"
#include "sales/clsReturJual.h"
#include "sales/frmCabutDO.h"
#include "sales/frmReturJual.h"

void registerSalesReturnWindows()
{
    sales::registerReturnServices();
    sales::registerReleaseNoteServices();
    MenuRegistry::instance().add(QStringLiteral("mnuReturJual"), [] { ui::WindowHost::instance<frmReturJual>()->ShowMe(); });
    MenuRegistry::instance().add(QStringLiteral("mnuCabutDO"), [] { ui::WindowHost::instance<frmCabutDO>()->ShowMe(); });
}
