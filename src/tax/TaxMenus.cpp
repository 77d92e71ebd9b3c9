#include "tax/TaxMenus.h"

#include "core/OpenerRegistry.h"
#include "core/MenuRegistry.h"
#include "tax/frmAPEditFP.h"
#include "tax/frmCHFaktur.h"
#include "tax/frmExportFP.h"

// "Export Faktur Pajak" (mnuExportFaktur, opener "frmExportFP"): the modal export window.
// "frmAPEditFP" with "number" and "currency" (of a payable invoice): the modal input-tax record edit; the close
// handler hears whether it was saved.
// "frmCHFaktur" with R_Tipe, R_Table and R_NoFaktur: the modal number swap; the close handler hears true
// after a committed swap.
void registerTaxWindows()
{
    auto showExport = [] {
        frmExportFP window;
        window.ShowMe();
    };
    MenuRegistry::instance().add(QStringLiteral("mnuExportFaktur"), showExport);
    OpenerRegistry::instance().add(QStringLiteral("frmExportFP"), [showExport](const QVariantMap&, const OpenerRegistry::CloseHandler& onClose) {
        showExport();
        if (onClose)
            onClose(false, {});
    });
    OpenerRegistry::instance().add(QStringLiteral("frmAPEditFP"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmAPEditFP window;
        window.ShowMe(args.value(QStringLiteral("number")).toString(), args.value(QStringLiteral("currency")).toString());
        if (onClose)
            onClose(window.isSaved(), {});
    });
    OpenerRegistry::instance().add(QStringLiteral("frmCHFaktur"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmCHFaktur window;
        window.R_Tipe = args.value(QStringLiteral("R_Tipe")).toString();
        window.R_Table = args.value(QStringLiteral("R_Table")).toString();
        window.R_NoFaktur = args.value(QStringLiteral("R_NoFaktur")).toString();
        window.ShowMe();
        if (onClose)
            onClose(window.isSaved(), {});
    });
}
