/*
 * Binds each menu key to a function that fetches the shared window and shows it; the fetch sits
 * inside the function, so registering by itself creates no window.
 */
#include "masters/reference/ReferenceMenus.h"

#include "core/MenuRegistry.h"
#include "masters/reference/frmArea.h"
#include "masters/reference/frmGudang.h"
#include "masters/reference/frmKategori.h"
#include "masters/reference/frmMerek.h"
#include "masters/reference/frmSales.h"
#include "masters/reference/frmTipe.h"
#include "masters/reference/frmUOM.h"
#include "masters/reference/frmViewCur.h"
#include "platform/ui/WindowHost.h"

// The functions capture nothing, so they stay valid however long the registry holds them. A new
// reference master needs its header above and one more line here, with a key of its own.
void registerReferenceMasters()
{
    MenuRegistry& r = MenuRegistry::instance();
    r.add(QStringLiteral("mnuKelompok"), [] { ui::WindowHost::instance<frmKategori>()->ShowMe(); });
    r.add(QStringLiteral("mnuMerek"), [] { ui::WindowHost::instance<frmMerek>()->ShowMe(); });
    r.add(QStringLiteral("mnuTipe"), [] { ui::WindowHost::instance<frmTipe>()->ShowMe(); });
    r.add(QStringLiteral("mnuArea"), [] { ui::WindowHost::instance<frmArea>()->ShowMe(); });
    r.add(QStringLiteral("mnuUOM"), [] { ui::WindowHost::instance<frmUOM>()->ShowMe(); });
    r.add(QStringLiteral("mnuGudang"), [] { ui::WindowHost::instance<frmGudang>()->ShowMe(); });
    r.add(QStringLiteral("mnuSales"), [] { ui::WindowHost::instance<frmSales>()->ShowMe(); });
    r.add(QStringLiteral("mnuMataUang"), [] { ui::WindowHost::instance<frmViewCur>()->ShowMe(); });
}
