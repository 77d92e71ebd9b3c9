/*
 * Connects the service windows and prints to the rest of the program through the menu, opener and
 * print-row registries. Registration opens nothing itself: the stored functions run when a menu
 * item, an opener or a print asks for them. The diagnosis list is registered by hand because its
 * opener doubles as a picker.
 */
#include "service/ServiceMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/WindowHost.h"
#include "printing/clsReport.h"
#include "service/frmService.h"
#include "service/frmServiceTT.h"

#include <functional>

namespace {

void registerPrintRows(const QString& templateName, void (clsReport::*open)())
{
    documents::DocumentServices::registerRows(templateName, [open](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        ((*report).*open)();
        // The returned pointer addresses the first recordset but shares ownership of the report,
        // so the report stays alive as long as the rows are in use.
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}

// W is fixed at compile time, so the menu item and the opener reach the same default instance of
// the window.
template <class W>
void registerList(const char* menu, const char* opener)
{
    MenuRegistry::instance().add(QString::fromLatin1(menu), [] { ui::WindowHost::instance<W>()->ShowMe(); });
    OpenerRegistry::instance().add(QString::fromLatin1(opener), [](const QVariantMap&, const OpenerRegistry::CloseHandler&) {
        ui::WindowHost::instance<W>()->ShowMe();
    });
}

}  // namespace

void registerServiceWindows()
{
    registerPrintRows(QStringLiteral("Svc_TandaTerima"), &clsReport::OpenTTService);
    registerPrintRows(QStringLiteral("Svc_Diagnosa"), &clsReport::OpenHasilDiagnosa);
    registerPrintRows(QStringLiteral("Svc_Quotation"), &clsReport::OpenHDQuotation);
    registerPrintRows(QStringLiteral("Svc_SPKS"), &clsReport::OpenSPKS);
    registerPrintRows(QStringLiteral("Svc_HS"), &clsReport::OpenHS);
    registerList<frmServiceTT>("mnusvcTandaTerima", "frmServiceTT");
    registerList<frmSPKS>("mnuSPKS", "frmSPKS");
    registerList<frmHS>("mnuhasilservice", "frmHS");
    MenuRegistry::instance().add(QStringLiteral("mnuHasilDiagnosa"), [] { ui::WindowHost::instance<frmService>()->ShowMe(); });
    // The list from the menu, or the diagnosis picker of another library's window, an instance of its own.
    OpenerRegistry::instance().add(QStringLiteral("frmService"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        // The picker runs in the instance named "lookup", apart from the list opened from the
        // menu. A missing argument reads as false and shows the list.
        if (args.value(QStringLiteral("lookup")).toBool())
            ui::WindowHost::instance<frmService>(QStringLiteral("lookup"))->lookUpFor(args, onClose);
        else
            ui::WindowHost::instance<frmService>()->ShowMe();
    });
}
