#include "payables/PayablesMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "payables/frmAP.h"
#include "payables/frmLookDPAP.h"
#include "payables/frmNDebet.h"
#include "payables/frmPayAP.h"
#include "platform/ui/WindowHost.h"

// The supplier-invoice list from the menu (mnuNotaHutang) and its print. "frmAP" with "data" (a clsAP* whose
// VENDOR_ID and CurrencyId are set) and "find" opens the list as that caller's picker; closing hands back the
// picked flag.
void registerPayablesWindows()
{
    frmAP::registerPrints();
    MenuRegistry::instance().add(QStringLiteral("mnuNotaHutang"), [] { ui::WindowHost::instance<frmAP>()->ShowMe(); });
    OpenerRegistry::instance().add(QStringLiteral("frmAP"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        auto* caller = static_cast<clsAP*>(args.value(QStringLiteral("data")).value<void*>());
        if (!caller) {
            ui::WindowHost::instance<frmAP>()->ShowMe();
            return;
        }
        auto* picker = new frmAP();
        picker->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(picker, &frmAP::MeClose, picker, [onClose](bool picked) {
            if (onClose)
                onClose(picked, {});
        });
        picker->ShowLookUp(caller, args.value(QStringLiteral("find")));
    });
    // The payable validations.
    frmPayAP::registerPrints();
    MenuRegistry::instance().add(QStringLiteral("mnuBayarHutang"), [] { ui::WindowHost::instance<frmPayAP>()->ShowMe(); });
    // The hidden "Panjar Pembelian" item: the month list of down payments.
    MenuRegistry::instance().add(QStringLiteral("mnuPanjarBeli"), [] {
        frmLookDPAP list;
        list.ShowMe(false, QString());
    });
    registerOlderDebitNoteWindows();
}

// "frmNDebet": the older debit-note list, which no menu item opens; with "data" (a clsNDebet* whose VENDOR_ID
// is set) and "find" it opens as that caller's picker, closing hands back the picked flag.
void registerOlderDebitNoteWindows()
{
    OpenerRegistry::instance().add(QStringLiteral("frmNDebet"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        auto* caller = static_cast<clsNDebet*>(args.value(QStringLiteral("data")).value<void*>());
        if (!caller) {
            ui::WindowHost::instance<frmNDebet>()->ShowMe();
            return;
        }
        auto* picker = new frmNDebet();
        picker->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(picker, &frmNDebet::MeClose, picker, [onClose](bool picked) {
            if (onClose)
                onClose(picked, {});
        });
        picker->ShowLookUp(caller, args.value(QStringLiteral("find")));
    });
}
