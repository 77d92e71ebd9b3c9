/*
 * Ties the validation list to its menu entry; WindowHost is asked for the window only when the
 * entry is chosen.
 */
#include "core/MenuRegistry.h"
#include "platform/ui/WindowHost.h"
#include "receivables/ReceivablesMenus.h"
#include "receivables/frmPayAR.h"
#include "receivables/frmShowValidasi.h"

void registerValidationWindows()
{
    frmPayAR::registerPrints();
    MenuRegistry::instance().add(QStringLiteral("mnuLunas"), [] { ui::WindowHost::instance<frmPayAR>()->ShowMe(); });
    frmShowValidasi::registerOpeners();
}
