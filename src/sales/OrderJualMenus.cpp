#include "sales/OrderJualMenus.h"

#include "core/MenuRegistry.h"
#include "costing/OrderFulfilment.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/WindowHost.h"
#include "printing/clsReport.h"
#include "sales/clsOrderJual.h"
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

// The sales order's state hooks, for the documents of later libraries that ask by kind: "SO" the order
// recomputed from its deliveries, "SO-QT" the quotations it names (approved or withdrawn), its completeness
// and the recompute of a date range.
void registerOrderStates()
{
    using documents::DocumentServices;
    DocumentServices::registerStateRecompute(QStringLiteral("SO"),
                                             [](const QString& number, bool) { return clsOrderJual::RecomputeState(number); });
    DocumentServices::registerStateRecompute(QStringLiteral("SO-QT"), [](const QString& number, bool post) {
        return clsOrderJual::RecomputeQuotations(number, post);
    });
    DocumentServices::registerCompleteness(QStringLiteral("SO"),
                                           [](const QString& number, bool* ok) { return clsOrderJual::IsComplete(number, ok); });
    DocumentServices::registerRangeRecompute(QStringLiteral("SO"), [](const QDate& from, const QDate& to) {
        costing::CloseOrders(QStringLiteral("2"), from, to);
    });
}

}  // namespace

void registerOrderJualWindows()
{
    registerOrderPrints();
    registerOrderStates();
    MenuRegistry::instance().add(QStringLiteral("mnuOrderJual"), [] { ui::WindowHost::instance<frmOrderJual>()->ShowMe(); });
}
