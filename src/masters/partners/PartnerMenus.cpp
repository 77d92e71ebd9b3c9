#include "masters/partners/PartnerMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "masters/partners/frmBP.h"
#include "masters/partners/frmSupplier.h"
#include "platform/ui/WindowHost.h"

void registerPartnerMasters()
{
    MenuRegistry& r = MenuRegistry::instance();
    r.add(QStringLiteral("mnuBP"), [] { ui::WindowHost::instance<frmBP>()->ShowMe(); });
    r.add(QStringLiteral("mnuSupplier"), [] { ui::WindowHost::instance<frmSupplier>()->ShowMe(); });
    r.add(QStringLiteral("mnuCustomer"), [] { ui::WindowHost::instance<frmCustomer>()->ShowMe(); });
    // The picker of other windows is an instance of its own, so the menu's list may stay open beside it.
    OpenerRegistry::instance().add(QStringLiteral("frmBP"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        ui::WindowHost::instance<frmBP>(QStringLiteral("lookup"))->lookUpFor(args.value(QStringLiteral("find")).toString(), onClose);
    });
}
