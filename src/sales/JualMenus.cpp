/*
 * Registers the menu entry and the opener through which the delivery window is reached, both
 * showing an instance obtained from WindowHost.
 */
#include "sales/JualMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "platform/ui/WindowHost.h"
#include "sales/frmJual.h"

void registerDeliveryWindows()
{
    MenuRegistry::instance().add(QStringLiteral("mnuPenjualan"), [] { ui::WindowHost::instance<frmJual>()->ShowMe(); });
    // With "ORDERNO" (the sales-order list's F6): the sales of that order, a window per order.
    OpenerRegistry::instance().add(QStringLiteral("frmJual"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        const QString order = args.value(QStringLiteral("ORDERNO")).toString().trimmed();
        if (order.isEmpty()) {
            ui::WindowHost::instance<frmJual>()->ShowMe();
            return;
        }
        // The key is upper-cased so that "so-1" and "SO-1" lead to one window, while the order
        // itself is passed on as given.
        ui::WindowHost::instance<frmJual>(QStringLiteral("order:") + order.toUpper())->ShowOrderJual(order);
    });
}
