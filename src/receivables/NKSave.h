#pragma once

#include "core/clsSystem.h"
#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/ReturnNoteSave.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The figures and the save of a receivable credit note (an Inv_AR row of Tipe 'R'), apart from its window.
namespace receivables {

// The "NK" numbers: the credit notes of the receivable table and the older ones kept among the sales share
// one series, so neither ever takes a number the other holds.
QList<clsSystem::NumberTable> creditNoteSeries();

// The goods of a covered return that one invoice billed: the tax invoice the note reduces. `base` is their
// amount in the note's currency, `earlier` what the other credit notes credited of that invoice's goods; the
// invoice's tax base (its amount less its discount), tax rate, VAT percent and the VAT it charged, in its
// currency and in rupiah.
struct ChargedPart {
    QString invoice;
    double base = 0, earlier = 0;
    double invoiceBase = 0, taxRate = 1, pct = 0, chargedVat = 0, chargedIdr = 0;
};

// One covered sales return: its tax base, VAT and exchange rate in the note's currency, and the invoices that
// billed its goods (chargedParts; none: the note's own rule on the whole base).
struct NoteLine {
    QString custRef, orderNo, grnNo;
    double dpp = 0, ppn = 0, rate = 0;
    QList<ChargedPart> charged = {};
};

// The amounts of a note: tax base, VAT percent and amount in its currency, and the home-currency tax base and
// VAT written with it.
struct NoteFigures {
    double jumlah = 0, pctPPN = 0, jlhPPN = 0, homeDpp = 0, homePpn = 0;
};

// The figures of a note. With lines: the tax base is their sum; when any line carries VAT the percent is that
// of the note date (else it stays `typed.pctPPN`); the VAT of an "IDR" note is cut to whole units, of another
// currency rounded to cents; the home-currency tax base is the sum of each line's base at its own rate (each
// rounded to cents). Without lines the typed tax base, percent and VAT stand, and the home-currency tax base is
// the base at `rate`. In both, the home-currency VAT of an "IDR" note is its VAT, of another currency the VAT
// percent of the base at `taxRate` (rounded to cents), cut to whole units. The discount counts nowhere here.
//
// A note reduces the tax invoices that billed the goods it credits. The part of its base an invoice billed
// (the lines' ChargedPart, summed by invoice) is credited VAT by that invoice's rule: its percent, and for a
// foreign note its tax rate (not the note's), the rupiah VAT in whole rupiah rounded down. Counted over the
// invoice's goods credited so far: what this note credits is the VAT of the goods credited with it less the
// VAT of those credited before (`earlier`), each never above what the invoice charged and the whole of it once
// all its goods are credited. So the notes over one invoice never reclaim more than it charged, and the one that
// takes its last goods takes exactly the remainder. Only the base no invoice billed takes the note's own rule.
NoteFigures noteFigures(const QList<NoteLine>& lines, const QString& currency, const QDate& noteDate, const NoteFigures& typed,
                        double rate, double taxRate);

// The invoices that billed the goods of each of `returns` (by return number), and what the credit notes other
// than `note` credited of each such invoice's goods. `hold`: the invoices are held to the commit first (a save
// reads them so: two notes over one invoice are figured one after the other). std::nullopt when a read failed
// (the error in the shared state).
std::optional<QHash<QString, QList<ChargedPart>>> chargedParts(const QString& note, const QStringList& returns, bool hold);

// The tax rate the note's rupiah VAT stands on: that of the invoices its lines' goods were billed by when they
// share one, else 0.
double chargedTaxRate(const QList<NoteLine>& lines);

// The note as its window fills it: what every returns note holds, the customer, the salesman, the accounts of the
// revenue and the receivable, and the discount (not among the figures: it counts nowhere in them).
struct NoteDraft : returnnote::Draft<NoteFigures, NoteLine> {
    QString custId, salesId, accRevenue, accReceivable;
    double jlhDisc = 0;
};

// The note of another credit note (not `exceptNote`) whose line names the sales return `grnNo`; empty when
// none does; std::nullopt when the read failed (the error in the shared state).
std::optional<QString> returnCreditedBy(const QString& grnNo, const QString& exceptNote);

// Saves the note in one transaction: a note over returns whose goods invoices billed has its figures worked
// again (noteFigures) from those invoices read under their hold (chargedParts), a foreign note's tax rate that
// of those invoices when they share one; its header (a changed note only while it is unposted: Stale otherwise),
// its lines, and its tax record, replaced by every save, written only when the VAT is above 0 (under the
// note's own autono, or an "NX" number drawn under the numbering lock). Each line's return is held and must
// still be a posted sales return that no other note names. On success `d.number` and `d.tax.autono` hold what
// was saved (the autono empty without VAT); a failure leaves the error in the shared state.
// `previewPrefix`: a new note's number is a preview that F5 completed for that prefix, kept while free.
DocumentSave::Result saveCreditNote(NoteDraft& d, bool isNew, const QString& previewPrefix = QString());

}  // namespace receivables
