#include "admin/AdminMenus.h"

#include "admin/frmAnnouncement.h"
#include "admin/frmEmailAdmin.h"
#include "admin/frmIdentitas.h"
#include "admin/frmImages.h"
#include "admin/frmLog.h"
#include "admin/frmSQLQuery.h"
#include "admin/frmUpdateORV.h"
#include "core/OpenerRegistry.h"
#include "platform/ui/WindowHost.h"

namespace {

// A modal window of this library behind an opener: shown over the main window, the opener returns when it
// has closed.
template <class Window>
void addModal(const char* name)
{
    OpenerRegistry::instance().add(QString::fromLatin1(name), [](const QVariantMap&, const OpenerRegistry::CloseHandler& onClose) {
        Window w(ui::WindowHost::mainWindow());
        w.ShowMe();
        if (onClose)
            onClose(w.isSaved(), {});
    });
}

}  // namespace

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
    addModal<frmSQLQuery>("frmSQLQuery");
    addModal<frmEmailAdmin>("frmEmailAdmin");
    addModal<frmIdentitas>("frmIdentitas");
    addModal<frmLog>("frmLog");
    // The pictures of the product list's current product ("code"), of the kind "type", with the list's "tag".
    OpenerRegistry::instance().add(QStringLiteral("frmImages"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmImages w(ui::WindowHost::mainWindow());
        w.F_PayNo = args.value(QStringLiteral("code")).toString();
        w.F_Type = args.value(QStringLiteral("type")).toString();
        w.F_RndNUmber = args.value(QStringLiteral("tag")).toString();
        w.ShowImages(w.F_PayNo);
        if (onClose)
            onClose(w.F_Return, {});
    });
    // The menu's maintenance list, or with "lookup" the display right after the login.
    OpenerRegistry::instance().add(QStringLiteral("frmAnnouncement"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmAnnouncement w;
        if (args.value(QStringLiteral("lookup")).toBool())
            w.ShowLookUp();
        else
            w.ShowMe();
        if (onClose)
            onClose(true, {});
    });
}
