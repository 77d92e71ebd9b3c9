/*
 * Fills the menu and opener registries with closures stored under fixed names; a window is asked
 * for only when its closure runs. Menu closures take no arguments, while openers read theirs from
 * a map by key.
 */
#include "masters/discounts/DiscountMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "masters/discounts/frmCustDisc.h"
#include "masters/discounts/frmDiscView.h"
#include "masters/discounts/frmPromo.h"
#include "masters/discounts/frmSetDisc.h"
#include "masters/discounts/frmStockDisc.h"
#include "masters/products/clsStock.h"
#include "platform/ui/WindowHost.h"

void registerDiscountWindows()
{
    MenuRegistry& menus = MenuRegistry::instance();
    menus.add(QStringLiteral("mnuSetupDisc"), [] { ui::WindowHost::instance<frmSetDisc>()->ShowMe(); });
    menus.add(QStringLiteral("mnuGeneralDisc"), [] { ui::WindowHost::instance<frmStockDisc>()->ShowMe(); });
    menus.add(QStringLiteral("mnuSpecialPromo"), [] { ui::WindowHost::instance<frmPromo>()->ShowMe(); });

    OpenerRegistry& openers = OpenerRegistry::instance();
    // The close handler is left unnamed because this opener never calls it. A map without "code"
    // gives an empty customer code.
    openers.add(QStringLiteral("frmCustDisc"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        ui::WindowHost::instance<frmCustDisc>()->ShowMe(args.value(QStringLiteral("code")).toString());
    });
    // The product's promotions are an instance of their own beside the menu's full list.
    openers.add(QStringLiteral("frmPromo"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        ui::WindowHost::instance<frmPromo>(QStringLiteral("product"))->showForProduct(args.value(QStringLiteral("code")).toString());
    });
    openers.add(QStringLiteral("frmDiscView"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        // The view lives only as long as this closure, so ShowMe has to last until the window is
        // closed.
        frmDiscView view;
        // The value is null when "data" is missing or holds another type.
        view.ShowMe(args.value(QStringLiteral("data")).value<clsStock*>());
        // Called after ShowMe returns, with the same answer whatever was done in the view.
        if (onClose)
            onClose(false, {});
    });
}
