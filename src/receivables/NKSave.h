#pragma once

#include "core/clsSystem.h"
#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/ReturnNoteSave.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The figures and the save of a receivable credit note (an Inv_AR row of Tipe 'R'), apart from its window.
namespace receivables {

// The "NK" numbers: the credit notes of the receivable table and the older ones kept among the sales share
// one series, so neither ever takes a number the other holds.
QList<clsSystem::NumberTable> creditNoteSeries();

// One covered sales return: its tax base, VAT and exchange rate in the note's currency.
struct NoteLine {
    QString custRef, orderNo, grnNo;
    double dpp = 0, ppn = 0, rate = 0;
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
NoteFigures noteFigures(const QList<NoteLine>& lines, const QString& currency, const QDate& noteDate, const NoteFigures& typed,
                        double rate, double taxRate);

// The note as its window fills it: what every returns note holds, the customer, the salesman, the accounts of the
// revenue and the receivable, and the discount (not among the figures: it counts nowhere in them).
struct NoteDraft : returnnote::Draft<NoteFigures, NoteLine> {
    QString custId, salesId, accRevenue, accReceivable;
    double jlhDisc = 0;
};

// The note of another credit note (not `exceptNote`) whose line names the sales return `grnNo`; empty when
// none does; std::nullopt when the read failed (the error in the shared state).
std::optional<QString> returnCreditedBy(const QString& grnNo, const QString& exceptNote);

// Saves the note in one transaction: its header (a changed note only while it is unposted: Stale otherwise),
// its lines, and its tax record, replaced by every save, written only when the VAT is above 0 (under the
// note's own autono, or an "NX" number drawn under the numbering lock). Each line's return is held and must
// still be a posted sales return that no other note names. On success `d.number` and `d.tax.autono` hold what
// was saved (the autono empty without VAT); a failure leaves the error in the shared state.
// `previewPrefix`: a new note's number is a preview that F5 completed for that prefix, kept while free.
DocumentSave::Result saveCreditNote(NoteDraft& d, bool isNew, const QString& previewPrefix = QString());

}  // namespace receivables
