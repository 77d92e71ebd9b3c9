#pragma once

#include <QString>
#include <QVariantList>

// The goods documents an invoice or note bills (deliveries and sales returns in Inv_Penjualan, receipts and
// purchase returns in Inv_Pembelian) keep in InvoicedGLDate the earliest ledger date of the invoices and notes of
// their side whose lines name them, NULL while none does; deliveries and sales returns also keep in
// InvoicedOwnGLDate the earliest of those of their own customer and currency. The list of documents not invoiced by
// a day reads them through their indexes instead of testing every document against every invoice line.
//
// It is worked out in SQL from the rows, never read, changed and written back by the program, so that two
// workstations saving invoices over the same document leave it right: every road that changes an invoice's lines
// or its ledger date, or deletes it, runs both statements below inside its own transaction.
namespace invoiced {

enum class Side { Receivable, Payable };

struct Statement {
    QString sql;
    QVariantList params;
};

// Before invoice `number` of kind `tipe` loses its lines (they are replaced at a save, or the invoice is deleted):
// each document its stored lines name gets the earliest ledger date of the other invoices naming it. Must run
// while those lines are still there.
Statement leaving(Side side, const QString& tipe, const QString& number);
// After invoice `number` of kind `tipe` wrote its lines and header: each document its lines name gets the earliest
// ledger date of every invoice naming it, this one's as now stored included.
Statement covered(Side side, const QString& tipe, const QString& number);
// What the save of invoice (note) `number` of kind `tipe` runs last, inside its transaction, after its lines and
// header are written: `covered`, and on the payable side the document's own settled flag from its amounts as
// written (settledflag::document). False after a failure, left in the error state.
bool afterSave(Side side, const QString& tipe, const QString& number);

}  // namespace invoiced
