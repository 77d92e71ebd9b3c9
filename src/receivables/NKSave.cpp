#include "receivables/NKSave.h"

#include "core/Globals.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/NoteTaxRecord.h"
#include "documents/pattern/ReturnNoteSave.h"

namespace receivables {

namespace {

// The credit note's tables: its returns are sales returns; "Nota Kredit" in their refusals.
const returnnote::NoteTables creditNoteTables{"Inv_AR", "Inv_AR_Detail", "NK", "Inv_Penjualan", "IsARModul", "Cust_Id", "Nota Kredit",
                                              creditNoteSeries, returnCreditedBy, "creditNote", "NX"};

bool isIdr(const QString& currency) { return currency == QLatin1String("IDR"); }

}  // namespace

QList<clsSystem::NumberTable> creditNoteSeries() { return returnnote::series("Inv_AR", "Inv_Penjualan"); }

NoteFigures noteFigures(const QList<NoteLine>& lines, const QString& currency, const QDate& noteDate, const NoteFigures& typed,
                        double rate, double taxRate)
{
    // Apart from the debit note's figures: the VAT in the note's currency, an "IDR" note's home-currency VAT
    // the VAT itself; another currency's home-currency VAT the rupiah VAT of its base at the tax rate. Rupiah
    // VAT by the rule of the invoices it credits.
    const bool idr = isIdr(currency);
    const auto vat = [&currency](NoteFigures& f) { f.jlhPPN = documents::vatOf(f.jumlah, f.pctPPN, currency); };
    const auto homeVat = [idr, taxRate](const NoteFigures& f) {
        return idr ? f.jlhPPN : documents::rupiahVat(clsSystem::XRound(f.jumlah * taxRate, 2), f.pctPPN);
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
