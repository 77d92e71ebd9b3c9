#pragma once

#include "masters/pattern/MasterData.h"
#include "platform/ui/GridColumn.h"

#include <QString>

// What the receivable and the payable invoice (clsAR, clsAP) and their down-payment lists (clsDPAR, clsDPAP)
// show and read alike: the grid of billed documents, the grid of down-payment deductions with its picker query,
// and the columns a down-payment list ends with. Each side names its tables, kind and partner column.
namespace ledgerinvoice {

// One side's tables and kind for the deductions.
struct DeductionSide {
    const char* table;          // the ledger table ("Inv_AP"), whose kind `kind` rows are the invoices
    const char* dpTable;        // its deduction lines ("Inv_AP_DP")
    const char* kind;           // "B" payable, "S" receivable
    const char* partnerColumn;  // "Vendor_Id", "CUST_ID"
    const char* moduleFlag;     // the flag whose value '3' marks a down-payment invoice ("IsAPModul")
};

// The billed documents' grid: the tick ("Cek", a check box) in the picker, hidden otherwise; the customer's
// reference when `custRef` (the receivable side), the order (`orderWidth` wide), the document (its number as
// InvoiceNo in the picker, GRNNo on the invoice), base, VAT and rate.
ui::ColumnLayout billedLayout(bool lookup, bool custRef, int orderWidth);
// The deductions' grid: as the billed grid, with the down payment's number and its tax rate.
ui::ColumnLayout deductionLayout(bool lookup);
// The deductions of invoice `invoice` (lookup false), or the picker's down-payment invoices of `partner` in
// `currency`: posted, what every invoice has deducted of each taken off, with something left.
MasterData::Sql deductionSelect(const DeductionSide& side, const QString& invoice, const QString& partner, const QString& currency,
                                bool lookup);
// A down-payment list of either side: number, date, the partner (`partnerCaption` over `partnerField`), terms and
// due date in the side's widths, then currency, rate, total, settled, settled percent, remark, operator.
struct DownPaymentListWidths {
    int number, date, partner, terms, due;
};
ui::ColumnLayout downPaymentListLayout(const char* partnerCaption, const char* partnerField, const DownPaymentListWidths& widths);

}  // namespace ledgerinvoice
