#include "documents/pattern/DocumentPrintParts.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/pattern/LookUp.h"
#include "masters/reference/clsCurrency.h"
#include "printing/clsReport.h"

#include <QLocale>

namespace documents {

std::optional<QString> currencyWord(const QString& currencyId, bool blankIsRupiah)
{
    clsCurrency currency;
    const LookUp found = lookUp(currency, currencyId);
    if (found == LookUp::NotRead)
        return std::nullopt;
    if (found == LookUp::NotFound || (blankIsRupiah && currency.Description().trimmed().isEmpty()))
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

QString currencyAmount(const QString& currencyId, double amount)
{
    return currencyId + QLatin1Char(' ') + QLocale(QLocale::English).toString(amount, 'f', 2);
}

PrintParameters partnerNoteParameters(const PartnerRelation& partner, const PartnerNote& note)
{
    PrintParameters p{{QStringLiteral("PT"), sReportCompany}};
    if (!note.number.isEmpty())
        p.append({QStringLiteral("Faktur"), note.number});
    p.append({{QStringLiteral("Tanggal"), note.date.toString(QStringLiteral("dd-MMM-yyyy"))},
              {QStringLiteral("Customer"), partner.name()},
              {QStringLiteral("Alamat"), partner.Address + QLatin1Char(' ') + partner.City},
              // The due date as the note's other dates print (day, month and year in figures).
              {QStringLiteral("JthTempo"), note.dueDate.toString(QStringLiteral("dd-MM-yyyy"))},
              {QStringLiteral("Jumlah"), currencyAmount(note.currencyId, note.amount)},
              {QStringLiteral("Terbilang"), note.words},
              {QStringLiteral("Keterangan"), note.remark},
              {QStringLiteral("DiBuat"), oSystem->userid}});
    return p;
}

TaxParty companyTaxParty() { return {sPTName, sLoAlamat, sLoNPWP, sLoNPPKP, dLoTglPKP}; }

TaxParty partnerTaxParty(const clsBP& bp) { return {bp.T_NAMA, bp.T_ALAMAT, bp.T_NPWP, bp.T_NPPKP, bp.T_tglKukuh}; }

PrintParameters taxReturnParameters(const QString& returnNo, const QString& taxNo, const TaxParty& seller, const TaxParty& buyer,
                                    const QDate& taxDate, const QDate& noteDate, double vat, double rate, const QString& vatIdr)
{
    return {{QStringLiteral("NORETUR"), returnNo},
            {QStringLiteral("NOPAJAK"), taxNo},
            {QStringLiteral("NAMAPKP"), seller.name},
            {QStringLiteral("ALAMATPKP"), seller.address},
            {QStringLiteral("NPWPPKP"), seller.npwp + QStringLiteral("   NPPKP : ") + seller.nppkp},
            {QStringLiteral("TGLPKP"), seller.since.toString(QStringLiteral("dd-MM-yyyy"))},
            {QStringLiteral("NAMAPBKP"), buyer.name},
            {QStringLiteral("ALAMATPBKP"), buyer.address},
            {QStringLiteral("NPWPPBKP"), buyer.npwp + QStringLiteral("   NPPKP : ") + buyer.nppkp},
            {QStringLiteral("TGLPAJAK"), taxDate.toString(QStringLiteral("dd-MM-yyyy"))},
            {QStringLiteral("TANGGAL"), clsSystem::CalenderInd(noteDate)},
            {QStringLiteral("PEMBELI"), buyer.name},
            {QStringLiteral("PPN"), QString::number(vat, 'g', 15)},
            {QStringLiteral("RATE"), QString::number(rate, 'g', 15)},
            {QStringLiteral("PPNIDR"), vatIdr}};
}

void printReportRows(const PrintJob& job, const std::function<void(clsReport&)>& open)
{
    clsReport report;
    report.setFaktur(job.number);
    open(report);
    if (oSystem->IsError())
        return;
    DocumentServices::printRows(job, report.DataSource(0));
}

}  // namespace documents
