#include "payables/PayablesMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "payables/frmAP.h"
#include "payables/frmDB.h"
#include "payables/frmLookDPAP.h"
#include "payables/frmNDebet.h"
#include "payables/frmPayAP.h"
#include "platform/ui/WindowHost.h"

namespace {

// The opener `name` of a list that is also a picker: with "data" (the caller's data class, its supplier and,
// where the list needs it, currency set) and "find" it opens a list of its own as that caller's picker, and
// closing hands back the picked flag; without "data" it shows the one list of the menu.
template <class List, class Data>
void registerListOpener(const QString& name)
{
    OpenerRegistry::instance().add(name, [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        auto* caller = static_cast<Data*>(args.value(QStringLiteral("data")).value<void*>());
        if (!caller) {
            ui::WindowHost::instance<List>()->ShowMe();
            return;
        }
        auto* picker = new List();
        picker->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(picker, &List::MeClose, picker, [onClose](bool picked) {
            if (onClose)
                onClose(picked, {});
        });
        picker->ShowLookUp(caller, args.value(QStringLiteral("find")));
    });
}

}  // namespace

// The supplier-invoice list from the menu (mnuNotaHutang) and its print, as opener "frmAP" (a clsAP*); the
// debit-note list (mnuNotaDebet), as opener "frmDB" (a clsDB*).
void registerPayablesWindows()
{
    frmAP::registerPrints();
    MenuRegistry::instance().add(QStringLiteral("mnuNotaHutang"), [] { ui::WindowHost::instance<frmAP>()->ShowMe(); });
    registerListOpener<frmAP, clsAP>(QStringLiteral("frmAP"));
    MenuRegistry::instance().add(QStringLiteral("mnuNotaDebet"), [] { ui::WindowHost::instance<frmDB>()->ShowMe(); });
    registerListOpener<frmDB, clsDB>(QStringLiteral("frmDB"));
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
// is set) and "find" it opens as that caller's picker.
void registerOlderDebitNoteWindows() { registerListOpener<frmNDebet, clsNDebet>(QStringLiteral("frmNDebet")); }
