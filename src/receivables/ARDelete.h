#pragma once

#include <QDate>

class clsAR;
class QString;
namespace db {
class TransactionGuard;
}

namespace receivables {

// The close-date step of a list's delete checks: "Transaksi Periode ini Telah ditutup...!!!" shown and true
// when `date` is on or before dCloseDate (the documents pattern's step; a receivable list declares it with
// deleteChecksCloseDate and gives its row's ledger date).
bool closeDateRefuses(const QDate& date);

// Inside the guard's transaction: removes the receivable invoice `number` (Tipe 'S') of the login company and
// location with its billed sales and its deductions, and its own tax record - its tax lines and the headers
// those lines named once no line is left under them; other documents' tax headers are never touched. False
// after a failing statement (the connection's error; the caller rolls back).
bool removeInvoiceRows(db::TransactionGuard& tx, const QString& number);

}  // namespace receivables
