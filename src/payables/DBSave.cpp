#include "payables/DBSave.h"

#include "core/Globals.h"
#include "documents/pattern/ReturnNoteSave.h"

namespace payables {

namespace {

// The debit note's tables: its returns are purchase returns; "Nota Debet" in their refusals.
const returnnote::NoteTables debitNoteTables{"Inv_AP", "Inv_AP_Detail", "ND", "Inv_Pembelian", "IsAPModul", "Vendor_Id", "Nota Debet",
                                             debitNoteSeries, returnCoveredBy, "debitNote", "RX"};

// Apart from the credit note's figures: the VAT is rounded to cents in every currency and the discount counts in
// the total; the home-currency VAT is the VAT at the tax rate, to cents.
void debitVat(DebitFigures& f)
{
    f.jlhPPN = clsSystem::XRound(f.jumlah * f.pctPPN / 100, 2);
    f.total = f.jumlah - f.jlhDisc + f.jlhPPN;
}

double debitHomeVat(const DebitFigures& f, double taxRate) { return clsSystem::XRound(taxRate * f.jlhPPN, 2); }

}  // namespace

QList<clsSystem::NumberTable> debitNoteSeries() { return returnnote::series("Inv_AP", "Inv_Pembelian"); }

DebitFigures recalcDebitNote(const QList<DebitLine>& lines, const QDate& noteDate, const DebitFigures& typed, double taxRate)
{
    DebitFigures f = typed;
    f.homeDpp = 0;
    if (!lines.isEmpty())
        returnnote::sumLines(f, lines, noteDate);
    debitVat(f);
    f.homePpn = debitHomeVat(f, taxRate);
    return f;
}

DebitFigures savedDebitNote(const QList<DebitLine>& lines, const QDate& noteDate, const DebitFigures& typed, double rate, double taxRate)
{
    return returnnote::noteFigures<DebitFigures, DebitLine>(lines, noteDate, typed, rate, debitVat,
                                                            [taxRate](const DebitFigures& f) { return debitHomeVat(f, taxRate); });
}

std::optional<QString> returnCoveredBy(const QString& grnNo, const QString& exceptNote)
{
    return returnnote::coveringNote("Inv_AP_Detail", "", grnNo, exceptNote);
}

DocumentSave::Result saveDebitNote(DebitDraft& d, bool isNew, const QString& previewPrefix)
{
    using F = DocumentSave::Field;
    // Besides what every returns note writes and its supplier: the accounts of the return and the payable, the
    // send-to address (emptied by every save), the supplier's invoice number and the returns' home-currency base.
    const DocumentSave::Row own{F(QStringLiteral("acc_biaya"), d.accReturn), F(QStringLiteral("acc_hutang"), d.accPayable),
                                F(QStringLiteral("SendTo"), QString()), F(QStringLiteral("InvoiceNo"), d.supplierInvoice),
                                F(QStringLiteral("GRNDPP_IDR"), d.figures.homeDpp)};
    return returnnote::saveDraft(debitNoteTables, d, d.vendorId, d.figures.jlhPPN, d.figures.jlhDisc, own, {}, previewPrefix, isNew);
}

}  // namespace payables
