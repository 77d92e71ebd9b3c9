#include "masters/products/ProductMenus.h"

#include "core/MenuRegistry.h"
#include "masters/products/frmStock.h"
#include "platform/ui/WindowHost.h"

void registerProductWindows()
{
    MenuRegistry::instance().add(QStringLiteral("mnuProduk"), [] { ui::WindowHost::instance<frmStock>()->ShowMe(); });
}
