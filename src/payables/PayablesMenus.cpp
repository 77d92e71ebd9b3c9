#include "payables/PayablesMenus.h"

#include "core/MenuRegistry.h"
#include "documents/pattern/ListOpener.h"
#include "payables/frmAP.h"
#include "payables/frmDB.h"
#include "payables/frmLookDPAP.h"
#include "payables/frmNDebet.h"
#include "payables/frmPayAP.h"
#include "platform/ui/WindowHost.h"

// The supplier-invoice list from the menu (mnuNotaHutang) and its print, as opener "frmAP" (a clsAP*); the
// debit-note list (mnuNotaDebet), as opener "frmDB" (a clsDB*).
void registerPayablesWindows()
{
    frmAP::registerPrints();
    MenuRegistry::instance().add(QStringLiteral("mnuNotaHutang"), [] { ui::WindowHost::instance<frmAP>()->ShowMe(); });
    documents::registerListOpener<frmAP, clsAP>(QStringLiteral("frmAP"));
    MenuRegistry::instance().add(QStringLiteral("mnuNotaDebet"), [] { ui::WindowHost::instance<frmDB>()->ShowMe(); });
    documents::registerListOpener<frmDB, clsDB>(QStringLiteral("frmDB"));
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
void registerOlderDebitNoteWindows() { documents::registerListOpener<frmNDebet, clsNDebet>(QStringLiteral("frmNDebet")); }
