#pragma once

#include "core/clsSystem.h"
#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/ReturnNoteSave.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The figures and the save of a payable debit note (an Inv_AP row of Tipe 'R'), apart from its window.
namespace payables {

// The "ND" numbers: the debit notes of the payable table and the older ones kept among the purchases share one
// series, so neither ever takes a number the other holds.
QList<clsSystem::NumberTable> debitNoteSeries();

// One covered purchase return: its tax base, VAT and exchange rate in the note's currency.
struct DebitLine {
    QString orderNo, grnNo;
    double dpp = 0, ppn = 0, rate = 0;
};

// The amounts of a note: tax base, VAT percent and amount, discount, total in its currency, and the
// home-currency tax base and VAT written with it.
struct DebitFigures {
    double jumlah = 0, pctPPN = 0, jlhPPN = 0, jlhDisc = 0, total = 0, homeDpp = 0, homePpn = 0;
};

// The window's recalculation. With lines: the tax base is their sum, the percent that of the note date when any
// line carries VAT (else it stays), and the home-currency tax base the sum of each line's base at its own rate,
// each rounded to cents; without lines the typed base and percent stand and the home-currency base is 0. In
// both, VAT = base x percent rounded to cents (the discount not deducted), total = base - discount + VAT, and the
// home-currency VAT = VAT at `taxRate`, rounded to cents.
DebitFigures recalcDebitNote(const QList<DebitLine>& lines, const QDate& noteDate, const DebitFigures& typed, double taxRate);
// The home-currency figures a save writes: for a note with lines those of recalcDebitNote; without lines the
// typed base at `rate` and the typed VAT at `taxRate`, each rounded to cents.
DebitFigures savedDebitNote(const QList<DebitLine>& lines, const QDate& noteDate, const DebitFigures& typed, double rate, double taxRate);

// The note as its window fills it: what every returns note holds, the supplier, its invoice number and the
// accounts of the return and the payable.
struct DebitDraft : returnnote::Draft<DebitFigures, DebitLine> {
    QString vendorId, supplierInvoice, accReturn, accPayable;
};

// The note of another payable document (not `exceptNote`) whose line names the purchase return `grnNo`; empty
// when none does; std::nullopt when the read failed (the error in the shared state).
std::optional<QString> returnCoveredBy(const QString& grnNo, const QString& exceptNote);

// Saves the note in one transaction: its header (a changed note only while it is unposted: Stale otherwise), its
// covered returns, and its tax record, replaced by every save and written only when the VAT is above 0 (under
// the note's own autono, or an "RX" number drawn under the numbering lock). Each line's return is held and must
// still be a posted purchase return of the supplier and currency that no other note names. On success
// `d.number` and `d.tax.autono` hold what was saved; a failure leaves the error in the shared state.
// `previewPrefix`: a new note's number is a preview that F5 completed for that prefix, kept while free.
DocumentSave::Result saveDebitNote(DebitDraft& d, bool isNew, const QString& previewPrefix = QString());

}  // namespace payables
