#include "stock/MutasiMenus.h"

#include "documents/pattern/DocumentServices.h"
#include "printing/clsReport.h"
#include "stock/clsMutasi.h"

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
}
