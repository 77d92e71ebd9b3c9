/*
 * Prints one product sheet: opens the template, sets its parameters, lets clsReport fetch the rows
 * and hands both to the viewer. The two kinds differ in template, query and one extra parameter.
 */
#include "printing/StockSheetPrint.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/report/Report.h"
#include "printing/clsReport.h"

namespace printing {

QString locationAddressBlock()
{
    return sLoAlamat + QStringLiteral("\r\nTEL.") + sLoTelp + QStringLiteral(" ( HUNTING ), FAX. ") + sLoFax
           + QStringLiteral("\r\nEmail. ") + sLoEmail;
}

bool stockSheetPrint(const QString& kind, const QString& code, const QString& name)
{
    const bool scope = kind == QLatin1String("1");
    // Checked before the template is opened, so an unknown kind has no side effect.
    if (!scope && kind != QLatin1String("2"))
        return false;
    std::unique_ptr<report::Report> rpt;
    if (!oSystem->OpenCrReport(rpt, scope ? QStringLiteral("ScopeDel") : QStringLiteral("PackingList")))
        return false;
    clsReport data;
    // Must come before either Open call, which looks the rows up by this product.
    data.setR_Stock(code);
    oSystem->SetCrParameter(rpt.get(), QStringLiteral("PT"), sReportCompany);
    oSystem->SetCrParameter(rpt.get(), QStringLiteral("TITLE1"), sPTKet);
    oSystem->SetCrParameter(rpt.get(), QStringLiteral("ALAMAT"), locationAddressBlock());
    oSystem->SetCrParameter(rpt.get(), QStringLiteral("STOCKPACKNAME"), name);
    if (scope) {
        oSystem->SetCrParameter(rpt.get(), QStringLiteral("Operator"), oSystem->userid);
        data.OpenScopeDelivery();
    } else {
        data.OpenPackingList();
    }
    rpt->setDataSource(data.DataSource(0));
    rpt->setExportName(QStringLiteral("Stock Packing List ") + code.trimmed());
    oSystem->PrintCrReport(rpt.get(), QStringLiteral("Stock Packing List"));
    // The record set belongs to data, so it is closed after PrintCrReport has returned.
    data.CloseData();
    return true;
}

}  // namespace printing
