#pragma once

#include <QDate>

class clsAR;
class QString;
namespace db {
class TransactionGuard;
}

namespace receivables {

// The close-date step of a list's delete checks: "Transaksi Periode ini Telah ditutup...!!!" shown and true
// when `date` is on or before dCloseDate. Every receivable list checks the ledger date of its row so.
bool closeDateRefuses(const QDate& date);

// The delete of the invoice under the list's cursor, checks in this order: rows in the list and the delete
// right on "INV_AR" (AllowAccess shows its refusal); the row loaded (GetData); its GL date against the close
// date (closeDateRefuses); a posted invoice stays, without a word; a GL date on or before the lock date without
// right 3 on "INV_CLOSE": "Data telah dilock oleh supervisor...!!!"; the question "Delete This '<number>' AP
// Invoice ?" (No by default); then DeleteData. True when the invoice was deleted (the list then refreshes).
bool deleteCurrentInvoice(clsAR& data);

// Inside the guard's transaction: removes the receivable invoice `number` (Tipe 'S') of the login company and
// location with its billed sales and its deductions, and its own tax record - its tax lines and the headers
// those lines named once no line is left under them; other documents' tax headers are never touched. False
// after a failing statement (the connection's error; the caller rolls back).
bool removeInvoiceRows(db::TransactionGuard& tx, const QString& number);

}  // namespace receivables
