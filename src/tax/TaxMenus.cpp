#include "tax/TaxMenus.h"

#include "core/OpenerRegistry.h"
#include "tax/frmCHFaktur.h"

// "frmCHFaktur" with R_Tipe, R_Table and R_NoFaktur: the modal number swap; the close handler hears true
// after a committed swap.
void registerTaxWindows()
{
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
