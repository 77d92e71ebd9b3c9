#include "receivables/ReceivablesMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "platform/ui/WindowHost.h"
#include "receivables/frmAR.h"
#include "receivables/frmLookInv.h"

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
}
