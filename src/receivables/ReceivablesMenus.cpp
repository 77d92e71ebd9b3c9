#include "receivables/ReceivablesMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "documents/pattern/ListOpener.h"
#include "platform/ui/WindowHost.h"
#include "receivables/frmAR.h"
#include "receivables/frmLookInv.h"
#include "receivables/frmLookNC.h"
#include "receivables/frmNCredit.h"
#include "receivables/frmNK.h"
#include "receivables/frmAR_Edar.h"
#include "receivables/frmLookDPAR.h"
#include "receivables/frmTT_Cust.h"
#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"

#include <QDate>

// "frmLookInv": the multi-select invoice picker. Arguments "mode", "partner", "date", "currency"; closing hands
// back the picked flag (the invoices are in PickedDocs).
void registerReceivablesWindows()
{
    MenuRegistry::instance().add(QStringLiteral("mnuNotaPiutang"), [] { ui::WindowHost::instance<frmAR>()->ShowMe(); });
    OpenerRegistry::instance().add(QStringLiteral("frmLookInv"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmLookInv picker;
        const bool picked = picker.ShowMe(args.value(QStringLiteral("mode")).toString(), args.value(QStringLiteral("partner")).toString(),
                                          args.value(QStringLiteral("date")).toDate(), args.value(QStringLiteral("currency")).toString());
        if (onClose)
            onClose(picked, {});
    });
    registerCreditNoteWindows();
    registerValidationWindows();
    registerReceiptWindows();
}

// The customer receipts (mnuTTCust), the salesman hand-over receipts (mnuTandaTerima) and the sales down
// payments with their allocations (mnuPanjarJual, a modal list).
void registerReceiptWindows()
{
    MenuRegistry::instance().add(QStringLiteral("mnuPanjarJual"), [] {
        frmLookDPAR list;
        list.ShowMe(false);
    });
    MenuRegistry::instance().add(QStringLiteral("mnuTTCust"), [] { ui::WindowHost::instance<frmTT_Cust>()->ShowMe(); });
    MenuRegistry::instance().add(QStringLiteral("mnuTandaTerima"), [] { ui::WindowHost::instance<frmAR_Edar>()->ShowMe(); });
}

// The credit notes: the list from the menu (mnuNotaKredit), the multi-select picker "frmLookNC" (arguments
// "partner" and "currency"; the picked notes are in PickedDocs) and the prints of the list.
void registerCreditNoteWindows()
{
    frmNK::registerPrints();
    MenuRegistry::instance().add(QStringLiteral("mnuNotaKredit"), [] { ui::WindowHost::instance<frmNK>()->ShowMe(); });
    OpenerRegistry::instance().add(QStringLiteral("frmLookNC"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmLookNC picker;
        const bool picked = picker.ShowMe(QStringLiteral("NC"), args.value(QStringLiteral("partner")).toString(),
                                          args.value(QStringLiteral("currency")).toString());
        if (onClose)
            onClose(picked, {});
    });
    // "frmNCredit": the older credit-note list; with "data" (a clsNCredit* whose CUST_ID is set) and "find"
    // it opens as that caller's picker, closing hands back the picked flag.
    documents::registerListOpener<frmNCredit, clsNCredit>(QStringLiteral("frmNCredit"));
}
