#pragma once

#include <QString>

// Gives an order or goods document a new number in every table of the login company and location that carries
// it, in one transaction on oCnn:
//   "OB" / "OJ"  a purchase or sales order: the order's header, lines and charges, the receipts or deliveries
//               drawn from it, the down-payment invoices naming it and (sales) its allocation rows;
//   "B"          a goods receipt (kind `tipe`): its header, lines and charges, the payable invoice and tax lines
//               that bill it, its cost layers, every purchase, stock-document, sales and sales-part line and
//               order allocation whose batch document it is, and its journals;
//   "J"          a sales delivery (kind `tipe`): its header, lines, charges and part rows, the receivable invoice
//               and tax lines that bill it, the return lines that refer to it, its held goods, its cancellation
//               layers ("<number>C") and its journals.
// Receipt and delivery swaps rename cost layers, so they run under the costing lock.
//
// Refused, with nothing changed, when the new number is empty, equal to the old one or longer than 20
// characters, when the document's header table already holds the new number, when (receipts and deliveries)
// another document whose journal shares the key of this one's holds it or a journal holds it
// (ledger::journalNumberHolders; "No Faktur <new> sudah ada...!!!"), when the journal rename refuses, or when
// any statement fails. A statement that finds no row is no
// error.
namespace tax {

struct SwapResult {
    bool ok = false;
    QString error;  // the operator's message when not ok
};

inline constexpr int kSwapNumberWidth = 20;

SwapResult swapNumber(const QString& table, const QString& tipe, const QString& oldNumber, const QString& newNumber);

}  // namespace tax
