#pragma once

#include "documents/pattern/DocumentSave.h"
#include "documents/pattern/InvoiceSave.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace receivables {

// One receivable invoice as its entry window saves it: the Inv_AR header (kind 'S'), its billed sales
// (Inv_AR_Detail), its down-payment deductions (Inv_AR_DP) and its output-tax record (Inv_Tax 'S' with one
// Inv_Tax_Detail per billed sale, or one for the whole invoice without billed sales), all in one transaction.
//
// Inside that transaction, with the rows held (Dialect::forUpdate) to the commit, the save refuses
// - a billed sale that another invoice bills meanwhile ("Surat Jalan ... sudah ditagih...!!!");
// - a deduction that takes more of a down payment than is left of it after every invoice's deductions
//   ("Potongan panjar ... melebihi sisa panjar...!!!");
// - a tax serial another output-tax record of the company and location carries ("No Faktur pajak telah pernah
//   dimasukkan...!!!"), tested under the numbering lock of the tax records, so two workstations cannot store
//   the same serial.
// The tax record is written only when the invoice has VAT; its record number (Autono, "SX...") is drawn under
// the numbering lock when the invoice has none yet, and kept for the next save otherwise. Every save replaces
// lines, deductions and tax record whole. An existing invoice's save sets its E-Faktur upload mark back to 0.
struct InvoiceDraft : invoicesave::Draft {
    using Line = invoicesave::Billed;  // doc: the sale billed
    // The deduction with its home-currency values (idrDpp, idrPpn) as the window worked them out.
    using DownPayment = invoicesave::Deduction;

    QString customerId, salesId, bankAccount, kind, sppb, custRefNo;
    QString accRevenue, accReceivable;
    double dpAr = 0;
    int contact = 0;
    QString purchaser, purchaserEmail;
    QList<Line> lines;
    QList<DownPayment> downPayments;
    int taxDesc = 0;  // the tax record's remark position

    // Saves. On success `number` holds the number saved under and taxAutono the tax record's number (drawn
    // when it was empty and the invoice has VAT). A refusal or a database failure rolls everything back and
    // leaves its text in the shared error state (sErrMsg).
    DocumentSave::Result save(bool isNew);
};

// How many output-tax records of the company and location other than `autono` carry the serial `taxNo` (as every
// save stores a text); -1 after a failure (in the shared error state).
int taxSerialUsers(const QString& taxNo, const QString& autono);
// The serial-only save of invoice `invoice`'s output-tax record `autono` (any invoice, posted or not), in one
// transaction: a serial another output-tax record carries refused ("No Faktur pajak telah pernah
// dimasukkan...!!!") under the numbering lock of the tax records; the invoice's E-Faktur upload mark (ISDO) set
// back to 0 when serial or date change; then the record's serial and date. Nothing else of the record changes.
// False after a refusal or a failure, its text in the shared error state, nothing written.
bool saveTaxSerial(const QString& invoice, const QString& autono, const QString& taxNo, const QDate& taxDate);

// The contact number, purchaser and purchaser e-mail of a sales order (0 and empty texts when none, or when
// the order does not exist); nothing when the order could not be read (the failure in the shared error state).
struct OrderContact {
    int contact = 0;
    QString purchaser, email;
};
std::optional<OrderContact> orderContact(const QString& orderNo);
// The customer's reference of a sales order; empty when the order has none or does not exist; nothing when the
// order could not be read (the failure in the shared error state).
std::optional<QString> orderRefNo(const QString& orderNo);

}  // namespace receivables
