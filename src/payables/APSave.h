#pragma once

#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/InvoiceSave.h"

#include <QList>
#include <QString>

namespace payables {

// The text a save answers with when the invoice was posted elsewhere since the window loaded it.
QString postedMeanwhileText();

// One supplier invoice as its entry window saves it: the Inv_AP header (Tipe 'B'), its billed receipts
// (Inv_AP_Detail), its down-payment deductions (Inv_AP_DP) and its input-tax record (Inv_Tax 'B' with one
// Inv_Tax_Detail per billed receipt, or one for the whole invoice without receipts), all in one transaction.
//
// The kind follows from the lines: "1" with receipt lines, else "3" for a down-payment invoice, else "2". The
// adjustment (INVADJ) and each deduction's home-currency values are worked out here (APMath); a deduction
// whose down-payment invoice no longer exists is passed over, one whose down-payment invoice could not be read
// stops the save (invoicesave::readFailureText in the shared error state).
//
// Inside the transaction, with the rows held (Dialect::forUpdate) to the commit, the save refuses
// - a receipt that another payable bills meanwhile ("Penerimaan ... sudah ditagih...!!!");
// - a deduction that takes more of a down payment than is left of it after every payable's deductions
//   ("Potongan panjar ... melebihi sisa panjar...!!!").
// The tax record is written only when the invoice has VAT; its record number (Autono, "TX...") is drawn under
// the numbering lock when the invoice has none yet, and kept for the next save otherwise. A changed invoice
// posted meanwhile is not written (Stale).
struct PayableDraft : invoicesave::Draft {
    using Receipt = invoicesave::Billed;  // doc: the goods receipt billed
    // The deduction's home-currency values (idrDpp, idrPpn) are worked out by the save from its down payment.
    using Deduction = invoicesave::Deduction;

    QString supplierId, supplierInvoice, pib;
    QString accCost, accPayable;
    bool downPaymentInvoice = false;
    // For an invoice over receipts the booked base and the deductions' share (APMath::homeSplit); a cost or
    // down-payment invoice books its amount at its rate, rounded, whatever grnDppIdr holds.
    double grnDppIdr = 0, dpApIdr = 0;
    QList<Receipt> receipts;
    QList<Deduction> deductions;

    QString kind() const;
    double adjustment() const;

    // Saves. On success `number` holds the number saved under and taxAutono the tax record's number. A refusal
    // or a database failure rolls everything back and leaves its text in the shared error state (sErrMsg);
    // taxAutono then keeps what it held before.
    DocumentSave::Result save(bool isNew);

private:
    QList<invoicesave::Deduction> m_rows;  // the deductions with their home-currency values
};

// The quick save of a tax record's serial and date (any invoice, posted or not), the serial stored as every save
// stores a text; nothing else is written, and the serial is not tested against other input-tax records. An empty
// Autono changes nothing. False after a failure (shown by the caller).
bool saveTaxNumber(const QString& autono, const QString& taxNo, const QDate& taxDate);

}  // namespace payables
