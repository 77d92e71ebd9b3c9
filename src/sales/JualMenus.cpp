#include "sales/JualMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "platform/ui/WindowHost.h"
#include "sales/frmJual.h"

void registerDeliveryWindows()
{
    MenuRegistry::instance().add(QStringLiteral("mnuPenjualan"), [] { ui::WindowHost::instance<frmJual>()->ShowMe(); });
    OpenerRegistry::instance().add(QStringLiteral("frmJual"), [](const QVariantMap&, const OpenerRegistry::CloseHandler&) {
        ui::WindowHost::instance<frmJual>()->ShowMe();
    });
}
