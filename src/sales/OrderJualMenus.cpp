#include "sales/OrderJualMenus.h"

#include "core/MenuRegistry.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/WindowHost.h"
#include "printing/clsReport.h"
#include "sales/frmOrderJual.h"

namespace {

// The print rows of the order templates: one order's lines and charges.
void registerOrderPrints()
{
    const auto orderRows = [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenOrderJual();
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    };
    for (const char* name : {"OrderJual", "OrderJual2", "OrderJualHarga", "OrderJualHarga2"})
        documents::DocumentServices::registerRows(QString::fromLatin1(name), orderRows);
    const auto proformaRows = [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenProformaInvoice();
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    };
    for (const char* name : {"Proforma", "ProformaFull"})
        documents::DocumentServices::registerRows(QString::fromLatin1(name), proformaRows);
}

}  // namespace

void registerOrderJualWindows()
{
    registerOrderPrints();
    MenuRegistry::instance().add(QStringLiteral("mnuOrderJual"), [] { ui::WindowHost::instance<frmOrderJual>()->ShowMe(); });
}
