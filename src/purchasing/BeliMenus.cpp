#include "purchasing/BeliMenus.h"

#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "costing/CostReplayRegistry.h"
#include "documents/pattern/DocumentServices.h"
#include "printing/clsReport.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsBeli.h"
#include "purchasing/frmBeli.h"

namespace purchasing {

void registerBeliCostMembers()
{
    CostReplayRegistry::instance().add(QStringLiteral("B"),
                                       [](const QString& number) { return clsBeli::CheckFIFO(true, number); });
}

void registerBeliWindows()
{
    registerBeliCostMembers();
    for (const QString& name : {QStringLiteral("Beli"), QStringLiteral("BeliFull")})
        documents::DocumentServices::registerRows(name, [](const QString& number) {
            auto report = std::make_shared<clsReport>();
            report->setFaktur(number);
            report->OpenBeli();
            return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
        });
    // The receipts of one purchase order (the order list's F6): a window per order.
    OpenerRegistry::instance().add(QStringLiteral("frmBeli"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        const QString order = args.value(QStringLiteral("ORDERNO")).toString();
        if (order.isEmpty()) {
            ui::WindowHost::instance<frmBeli>()->ShowMe();
            return;
        }
        ui::WindowHost::instance<frmBeli>(QStringLiteral("order:") + order)->ShowOrderBeli(order);
    });
    MenuRegistry::instance().add(QStringLiteral("mnuPembelian"), [] { ui::WindowHost::instance<frmBeli>()->ShowMe(); });
}

}  // namespace purchasing
