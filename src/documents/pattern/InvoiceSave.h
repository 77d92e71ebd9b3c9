#pragma once

#include "documents/pattern/DocumentSave.h"

#include <QList>
#include <QString>

#include <functional>

// The save of a ledger invoice (the receivable invoice, the payable invoice): one transaction that writes the
// header in the ledger table of its side, the goods documents it bills as lines, its down-payment deductions,
// and replaces its tax record. What the two sides share lives here; each side declares its tables and words
// (`Side`) and writes its header columns and the tax record's own row itself.
namespace invoicesave {

// What tells one side's invoice from the other's.
struct Side {
    const char* table;      // the header table ("Inv_AP"), of kind `kind` in Tipe
    const char* kind;       // "B" payable, "S" receivable: the kind of the lines, deductions and tax record
    const char* lineTable;  // the billed documents ("Inv_AP_Detail")
    const char* dpTable;    // the down-payment deductions ("Inv_AP_DP")
    const char* goodsTable;     // the goods documents billed ("Inv_Pembelian"), of kind `kind`
    const char* otherBilling;   // the lines of other invoices, after "GRNNO=? and GRNTipe=<kind> and", bound to the number
    const char* billedWord;     // in "<billedWord> X sudah ditagih...!!!"
    const char* validationLines;  // a stored invoice is no longer changed while one of these names it
    const char* validationName;   // ... and the operator is told with this name
    const char* taxPrefix;        // the tax record's number series ("TX")
};

struct Billed {
    QString doc;
    double dpp = 0, ppn = 0, rate = 1;
};
struct Deduction {
    QString dpNo;
    double dpp = 0, ppn = 0, rate = 1, taxRate = 1, idrDpp = 0, idrPpn = 0;
};

// One invoice as its side hands it to the save.
struct Invoice {
    QString& number;     // empty for a new invoice: drawn at the save; on success the number saved
    QString& taxAutono;  // the tax record's number; on a failure it keeps what it held before
    QString previewPrefix;
    DocumentSave::Row common;      // what an insert and an update write
    DocumentSave::Row insertOnly;  // ... and what only an insert writes
    DocumentSave::Row updateOnly;  // ... and what only an update writes
    QString updateGuard;           // what the stored header must still meet to be rewritten (Stale otherwise)
    QList<Billed> billed;
    QList<Deduction> deductions;
};

// Saves `inv` in one transaction: the header, its billed documents and deductions as lines, a stored invoice
// refused while a validation settles it, then `finalStep` (each try starting from the autono the window held).
DocumentSave::Result save(const Side& side, Invoice& inv, bool isNew, const std::function<bool(const QString& no)>& finalStep);

// Inside the save: each billed document held (in key order) and refused when another invoice bills it.
bool billedOnce(const Side& side, const QList<Billed>& billed, const QString& no);
// Inside the save: each deduction's down-payment invoice held (in key order), and the deductions of every invoice
// (this one's included) at most its amount and VAT.
bool deductionsCovered(const Side& side, const QList<Deduction>& deductions);
// Inside the save: the invoice's tax record removed, and when `vat` is above 0 a record number drawn under the
// numbering lock (kept in `autono` when it held none). False after a failure; `drawn` false when there is no VAT.
bool replaceTaxStart(const Side& side, const QString& no, QString& autono, double vat, bool& drawn);
// Inside the save: the tax record's lines, one per billed document, or one for the whole invoice without any.
bool writeTaxLines(const Side& side, const QString& autono, const QList<Billed>& billed, double amount, double vat, double rate,
                   const QString& no);

}  // namespace invoicesave
