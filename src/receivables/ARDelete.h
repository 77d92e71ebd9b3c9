#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>

namespace receivables {

// The close-date step of a list's delete checks: "Transaksi Periode ini Telah ditutup...!!!" shown and true
// when `date` is on or before dCloseDate (the documents pattern's step; a receivable list declares it with
// deleteChecksCloseDate and gives its row's ledger date).
bool closeDateRefuses(const QDate& date);

// Through `run` (a statement of the caller's transaction): removes the receivable invoice `number` (Tipe 'S')
// of the login company and location with its billed sales and its deductions, and its own tax record - its
// tax lines and the headers those lines named once no other document's line names them; other documents' tax
// headers are never touched. False after a failing statement (the caller rolls back).
bool removeInvoiceRows(const std::function<bool(const QString& sql, const QVariantList& params)>& run, const QString& number);

}  // namespace receivables
