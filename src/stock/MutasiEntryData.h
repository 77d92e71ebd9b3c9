#pragma once

#include "documents/pattern/DocumentSave.h"
#include "stock/MutasiMath.h"

#include <QDate>
#include <QString>

// What the transfer entry window reads and writes, apart from the window.
namespace mutasi {

// A transfer as the entry window saves it.
struct Draft {
    QString number;  // a changed transfer's own; empty for a new one (drawn at save, "MT")
    QDate date;
    QString remark;
    QString copyFrom;  // the source document named in "Copy From :" (NoOrder)
    QString currency;  // a new transfer's currency
    Lines lines;
};

// Saves header and lines in one transaction (DocumentSave). A new transfer draws its number (MT-yyMMdd999)
// under the numbering lock and stores currency, unposted state, the link accounts PERSEDIAAN and ADJUST and the
// operator; a changed one rewrites date, remark, reference, operator and time of change only, and only while it
// is still neither posted nor approved (Stale otherwise, nothing written). Every line with a product and a
// quantity above 0 is stored, with its voucher columns. `d.number` holds the number saved under.
DocumentSave::Result saveDraft(Draft& d, bool isNew);

// What is still open of the document Copy From names (R, as typed; a number beginning "MT" is a transfer,
// anything else a sales order), with what every transfer naming R as its reference has taken of each
// product; false with the error in the shared error state when it cannot be read.
bool copySources(const QString& reference, QList<CopySource>* out);

// The voucher of a transfer in one transaction: partner and currency on the header, the voucher price,
// percent, discount and net amount on each line up to the first line without product, each line by its key
// (ColSeqNo). A failure is shown (SayAlert) and nothing is stored; false then.
bool saveInsurancePrices(const QString& number, const QString& partner, const QString& currency, const Lines& lines);

}  // namespace mutasi
