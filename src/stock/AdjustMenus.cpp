#include "stock/AdjustMenus.h"

#include "core/Globals.h"
#include "core/MenuRegistry.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowHost.h"
#include "printing/clsReport.h"
#include "stock/AdjustCostMembers.h"
#include "stock/frmAdjust.h"

namespace {

// The print rows of a stock document: its lines, read for its own kind (numbers are unique over the kinds).
std::shared_ptr<const db::Recordset> adjustRows(const QString& number)
{
    auto report = std::make_shared<clsReport>();
    // A kind that could not be read gives no rows: the print stops, told as this document's, instead of
    // printing the document without its lines.
    const quint64 failures = db::Connection::failureCount();
    const QVariant tipe = oCnn->scalar(QStringLiteral("select Tipe from Inv_Adjust where PTID=? and LOID=? and NoFaktur=?"),
                                       {sPTID, sLOID, number});
    if (db::Connection::failureCount() != failures)
        return nullptr;
    report->setFaktur(number);
    report->setR_Tipe(tipe.toString());
    report->OpenAdjust();
    return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
}

}  // namespace

void registerAdjustWindows()
{
    registerAdjustCostMembers();
    documents::DocumentServices::registerRows(QStringLiteral("Adjust"), adjustRows);
    documents::DocumentServices::registerRows(QStringLiteral("Garansi"), adjustRows);
    auto& menus = MenuRegistry::instance();
    for (const auto& [item, kind] : {std::pair{"mnuAdjust", "A"}, std::pair{"mnuPakaiProduksi", "R"}, std::pair{"mnuHasilProduksi", "G"}}) {
        const QString k = QLatin1String(kind);
        menus.add(QLatin1String(item), [k] { ui::WindowHost::instance<frmAdjust>(k)->ShowMe(k); });
    }
}
