#include "receivables/NKSave.h"

#include "core/Globals.h"
#include "documents/pattern/NoteTaxRecord.h"
#include "documents/pattern/ReturnNoteSave.h"

#include <cmath>

namespace receivables {

namespace {

// The credit note's tables: its returns are sales returns; "Nota Kredit" in their refusals.
const returnnote::NoteTables creditNoteTables{"Inv_AR", "Inv_AR_Detail", "NK", "Inv_Penjualan", "IsARModul", "Cust_Id", "Nota Kredit",
                                              creditNoteSeries, returnCreditedBy, "creditNote", "NX"};

// The whole units of an amount, the fraction dropped. A product such as 1000 x 11 / 100 may land a hair
// below its whole value in binary; that hair does not cost a unit.
double wholeUnits(double v) { return std::floor(v + 1e-7); }

bool isIdr(const QString& currency) { return currency == QLatin1String("IDR"); }

}  // namespace

QList<clsSystem::NumberTable> creditNoteSeries() { return returnnote::series("Inv_AR", "Inv_Penjualan"); }

NoteFigures noteFigures(const QList<NoteLine>& lines, const QString& currency, const QDate& noteDate, const NoteFigures& typed,
                        double rate, double taxRate)
{
    // Apart from the debit note's figures: an "IDR" note's VAT in whole units, its home-currency VAT the VAT
    // itself; another currency's home-currency VAT the percent of its base at the tax rate, in whole units.
    const bool idr = isIdr(currency);
    const auto vat = [idr](NoteFigures& f) {
        const double v = f.jumlah * f.pctPPN / 100;
        f.jlhPPN = idr ? wholeUnits(v) : clsSystem::XRound(v, 2);
    };
    const auto homeVat = [idr, taxRate](const NoteFigures& f) {
        return idr ? f.jlhPPN : wholeUnits(clsSystem::XRound(f.jumlah * taxRate, 2) * f.pctPPN / 100);
    };
    return returnnote::noteFigures<NoteFigures, NoteLine>(lines, noteDate, typed, rate, vat, homeVat);
}

std::optional<QString> returnCreditedBy(const QString& grnNo, const QString& exceptNote)
{
    // Only a credit note's line covers one.
    return returnnote::coveringNote("Inv_AR_Detail", " and Tipe='R'", grnNo, exceptNote);
}

DocumentSave::Result saveCreditNote(NoteDraft& d, bool isNew, const QString& previewPrefix)
{
    using F = DocumentSave::Field;
    // Besides what every returns note writes and its customer: the salesman and the accounts of the revenue and
    // the receivable; the send-to address is written once, by the insert. Its PPN is stored to cents.
    const DocumentSave::Row own{F(QStringLiteral("Sales_Id"), d.salesId), F(QStringLiteral("acc_pendapatan"), d.accRevenue),
                                F(QStringLiteral("acc_piutang"), d.accReceivable)};
    return returnnote::saveDraft(creditNoteTables, d, d.custId, clsSystem::XRound(d.figures.jlhPPN, 2), d.jlhDisc, own,
                                 {F(QStringLiteral("SendTo"), QString())}, previewPrefix, isNew);
}

}  // namespace receivables
