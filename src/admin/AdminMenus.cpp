#include "admin/AdminMenus.h"

#include "admin/frmUpdateORV.h"
#include "core/OpenerRegistry.h"
#include "platform/ui/WindowHost.h"

void registerAdminWindows()
{
    // Modal over the main window: the opener returns when the window has closed itself.
    OpenerRegistry::instance().add(QStringLiteral("frmUpdateORV"),
                                   [](const QVariantMap&, const OpenerRegistry::CloseHandler& onClose) {
                                       frmUpdateORV w(ui::WindowHost::mainWindow());
                                       w.ShowMe();
                                       if (onClose)
                                           onClose(w.succeeded(), {});
                                   });
}
