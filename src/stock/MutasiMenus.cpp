#include "stock/MutasiMenus.h"

#include "core/MenuRegistry.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/WindowHost.h"
#include "printing/clsReport.h"
#include "stock/clsMutasi.h"
#include "stock/frmMutasi.h"

namespace {

// The print rows of a transfer: one row per line with both warehouses and the voucher prices.
std::shared_ptr<const db::Recordset> transferRows(const QString& number)
{
    auto report = std::make_shared<clsReport>();
    report->setFaktur(number);
    report->OpenMutasi();
    return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
}

}  // namespace

void registerMutasiWindows()
{
    registerMutasiCostMembers();
    for (const char* name : {"Mutasi", "Mutasi_Full", "MutasiInsurance"})
        documents::DocumentServices::registerRows(QLatin1String(name), transferRows);
    MenuRegistry::instance().add(QStringLiteral("mnuMutasi"), [] { ui::WindowHost::instance<frmMutasi>()->ShowMe(); });
}
