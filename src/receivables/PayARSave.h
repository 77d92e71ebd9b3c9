#pragma once

#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/ValidationSave.h"

#include <QDate>
#include <QList>
#include <QString>

// The check and the save of a receivable validation, apart from its window.
namespace receivables {

// One line: kind "S" invoice, "R" credit note, "P" down payment; the tax base and VAT settled in the
// validation's currency ("R" and "P" negative) and their home-currency amounts.
using ValidationLine = validation::Line;

struct ValidationDraft {
    QString number;  // empty for a new validation: drawn at the save
    QDate date;
    QString custId, currency, remark;
    double rate = 1;
    QList<ValidationLine> lines;
};

// The net of the lines (tax base + VAT), and whether it is 0 to the cent: such a validation is stored posted.
double validationNet(const QList<ValidationLine>& lines);
bool netsToZero(const QList<ValidationLine>& lines);

// The documents of the lines checked against what the other validations (not `d.number`) left open of them,
// document by document in the order the lines first name them. "S" lines name invoices, "R" lines credit notes
// of the validation's customer and currency; "P" lines are not tested. All the lines naming one document
// together may settle at most its open tax base and open VAT, compared to the cent; an "S" line settles no
// negative amount; a document is not dated after the validation. The answer is the first refusal's text (empty
// when everything passes). The home-currency amounts of each tested line are written into it on the way (the
// line's share of the document's home-currency tax base and VAT, where the document has them).
// `hold`: each document's row is held first (inside a save's transaction), so that two workstations settling
// the same document take turns and the second sees what the first saved.
QString checkDocuments(ValidationDraft& d, bool hold = false);

// Saves the validation in one transaction: the header (Posted 1 exactly when the lines net to 0) and its lines
// in their order. The documents are checked again inside the transaction with their rows held
// (checkDocuments), the lines written with the home-currency amounts that check gives them under the hold, and
// a changed validation must still be open to change: not posted, or posted with a net of 0, and not taken over
// by the finance side (refused with validation::takenOverText()). A refusal or a database failure leaves
// everything as it was, its text in the shared error state. On success `d.number` holds the number
// saved under (drawn for a new validation).
DocumentSave::Result saveValidation(ValidationDraft& d, bool isNew);

}  // namespace receivables
