#pragma once

#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/ValidationSave.h"

#include <QDate>
#include <QList>
#include <QString>

// The check and the save of a payable validation, apart from its window.
namespace payables {

// One validation as its entry window saves it: lines "B" invoice (positive), "R" debit note and "P" down
// payment (negative).
struct PayableValidation {
    QString number;  // empty for a new validation: drawn at the save ("VH")
    QDate date;
    QString supplierId, currency, remark;
    double rate = 1;
    QList<validation::Line> lines;
};

// The documents of the lines checked against what the other validations (not `v.number`) left open of them,
// document by document in the order the lines first name them: "B" lines name payable invoices, "R" lines debit
// notes of the validation's supplier and currency (another's is not found); "P" lines are not tested. All the
// lines naming one document together settle at most its open tax base and open VAT (a VAT-free invoice none),
// compared to the cent; a document is not dated after the validation. The answer is the first refusal's text
// (empty when everything passes). The home-currency amounts of each tested line are written into it on the way:
// an invoice line its share of the home-currency base of the receipts the invoice bills less its adjustment and
// of its VAT, a debit-note line (negative) its share of the note's own. `hold`: each document's row is held
// first (inside a save's transaction), so that two workstations settling one document take turns.
QString checkPayables(PayableValidation& v, bool hold = false);

// Saves the validation in one transaction: the header (Posted 1 exactly when the lines net to 0) and its lines
// in their order; its journal removed, and written again when it is saved posted. The documents are checked
// again inside the transaction with their rows held, and the home-currency amounts of the invoice and debit-note
// lines are those checkPayables works out from the documents as read under that hold; a changed validation must
// still be unposted (or posted at a net of 0) and unapproved, and not taken over by the finance side with a net
// other than 0. A refusal or a database failure leaves everything as it was, its text in the shared error state.
// On success `v.number` holds the number saved under.
DocumentSave::Result savePayableValidation(PayableValidation& v, bool isNew);

// The journal of validation `number` as a posted or unposted validation books it, inside the caller's
// transaction: removed, and written again when `posted` and the lines as stored net to 0 in the validation's
// currency (a validation whose documents cancel each other out books what its home-currency amounts still add
// up to). The save passes whether it stored the validation posted; the posting passes true, the unposting false,
// so that an unposted validation books nothing and a posting books it again. Throws on a failure (a failed read
// of the lines is costing::DatabaseError, a journal statement's failure ledger::JournalError).
void bookValidationJournal(const QString& number, bool posted);

}  // namespace payables
