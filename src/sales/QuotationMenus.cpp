/*
 * Makes the quotation windows and the quotation's print rows reachable by name. Registration only
 * stores the callbacks; a window is fetched from WindowHost when its entry is used, and a report
 * is built afresh for each request.
 */
#include "sales/QuotationMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/WindowHost.h"
#include "printing/clsReport.h"
#include "sales/frmQhistory.h"
#include "sales/frmQuotation.h"

void registerQuotationWindows()
{
    // The print's rows by number (the list opens its own, as the address source is the operator's choice).
    documents::DocumentServices::registerRows(QStringLiteral("Quotation"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenQuotation(true);
        // The returned pointer addresses the recordset but shares ownership of the report, so the
        // report lives as long as someone holds the rows.
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
    MenuRegistry::instance().add(QStringLiteral("mnuQuotation"), [] { ui::WindowHost::instance<frmQuotation>()->ShowMe(); });
    OpenerRegistry::instance().add(QStringLiteral("frmQuotation"), [](const QVariantMap&, const OpenerRegistry::CloseHandler&) {
        ui::WindowHost::instance<frmQuotation>()->ShowMe();
    });
    OpenerRegistry::instance().add(QStringLiteral("frmQhistory"), [](const QVariantMap&, const OpenerRegistry::CloseHandler&) {
        ui::WindowHost::instance<frmQhistory>()->ShowMe();
    });
}
