#include "documents/pattern/DocumentPrintParts.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/reference/clsCurrency.h"

namespace documents {

QString currencyWord(const QString& currencyId, bool blankIsRupiah)
{
    clsCurrency currency;
    if (!currency.FindData(currencyId) || (blankIsRupiah && currency.Description().trimmed().isEmpty()))
        return QStringLiteral("Rupiah");
    return currency.Description();
}

PrintParameters goodsPrintOpening(const QString& words, double pctPpn)
{
    return {{QStringLiteral("TERBILANG"), words},
            {QStringLiteral("PPN"), QString::number(pctPpn)},
            {QStringLiteral("DIBUAT"), oSystem->userid},
            {QStringLiteral("PT"), sReportCompany}};
}

PrintParameters goodsPrintFooter(double discount, double vat, double total)
{
    return {{QStringLiteral("DISKON"), PrintJob::amount(discount)},
            {QStringLiteral("NILAIPPN"), PrintJob::amount(vat)},
            {QStringLiteral("TOTAL"), PrintJob::amount(total)}};
}

}  // namespace documents
