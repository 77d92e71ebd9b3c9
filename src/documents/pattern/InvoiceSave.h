#pragma once

#include "documents/pattern/DocumentSave.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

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
    // Its kind among the drawn sources ("apInvoice"): a stored invoice is no longer changed while a validation
    // settles it or another document draws on it (drawn::pairs).
    const char* heldAs;
    const char* taxPrefix;        // the tax record's number series ("TX")
    // A serial another tax record of the side carries is refused ("No Faktur pajak telah pernah dimasukkan...!!!"),
    // tested under the tax records' numbering lock (the receivable side); the payable side stores any serial.
    bool serialOnce = false;
    // The header's flag the serial-only save sets back to 0 when it changes the serial or date (the receivable's
    // E-Faktur upload mark "ISDO", "not yet uploaded"); none: that save writes the tax record alone.
    const char* serialMark = nullptr;
};

struct Billed {
    QString doc;
    double dpp = 0, ppn = 0, rate = 1;
};
struct Deduction {
    QString dpNo;
    double dpp = 0, ppn = 0, rate = 1, taxRate = 1, idrDpp = 0, idrPpn = 0;
};

// What the draft of either side's invoice holds alike, as its entry window fills it (InvoiceEntryWindow::headerInto):
// number, order, currency, remark, the discount and VAT accounts, dates, terms, rates, amounts, the home-currency
// tax base and VAT, and the tax record's fields. A side's draft adds its partner, its own accounts and columns,
// and its billed documents (`Billed`) and deductions (`Deduction`).
struct Draft {
    QString number, orderNo, currency, remark;
    QString accDiscount, accVat;
    QDate date, glDate, dueDate;
    double rate = 1, taxRate = 1;
    int terms = 0;
    double amount = 0, vatPercent = 0, vat = 0, discountPercent = 0, discount = 0;
    bool freeVat = false;
    double totalDppIdr = 0, totalPpnIdr = 0;

    // The tax record: its number (empty: drawn at the save), serial, date, codes and form.
    QString taxAutono, taxNo, taxJenis, taxTipe, taxForm = QStringLiteral("STD");
    QDate taxDate;

    // A new invoice's number completed from this prefix ("G" / F5): a preview, drawn again when taken.
    QString previewPrefix;
};

// One invoice as its side hands it to the save.
struct Invoice {
    QString& number;     // empty for a new invoice: drawn at the save; on success the number saved
    QString& taxAutono;  // the tax record's number; on a failure it keeps what it held before
    QString previewPrefix;
    DocumentSave::Row common{};      // what an insert and an update write
    DocumentSave::Row insertOnly{};  // ... and what only an insert writes
    DocumentSave::Row updateOnly{};  // ... and what only an update writes
    QString updateGuard{};           // what the stored header must still meet to be rewritten (Stale otherwise)
    QList<Billed> billed{};
    QList<Deduction> deductions{};
};

// The header columns both sides write alike from their draft: invoice, ledger and due dates, rates, terms, amount,
// percents and discount, the home-currency base and VAT, VAT freedom, operator and time of change. The texts,
// partner, accounts and the VAT amount each side writes itself.
DocumentSave::Row draftColumns(const Draft& d);

// Saves `inv` in one transaction: the header, its billed documents and deductions as lines, a stored invoice
// refused while a validation settles it, then `finalStep` (each try starting from the autono the window held).
DocumentSave::Result save(const Side& side, Invoice& inv, bool isNew, const std::function<bool(const QString& no)>& finalStep);
// The same with the final step both sides take (finalStep over the draft `d` and the invoice's billed documents and
// deductions), the side's tax row written by `record`.
DocumentSave::Result save(const Side& side, Invoice& inv, Draft& d, bool isNew, const std::function<bool()>& record);

// Inside the save: each billed document held (in key order) and refused when another invoice bills it.
bool billedOnce(const Side& side, const QList<Billed>& billed, const QString& no);
// Inside the save: each deduction's down-payment invoice held (in key order), and the deductions of every invoice
// (this one's included) at most its amount and VAT.
bool deductionsCovered(const Side& side, const QList<Deduction>& deductions);
// Inside the save: the invoice's tax record removed, and when `vat` is above 0 a record number drawn under the
// numbering lock (kept in `autono` when it held none). False after a failure; `drawn` false when there is no VAT.
bool replaceTaxStart(const Side& side, const QString& no, QString& autono, double vat, bool& drawn);
// Inside the save: the invoice's tax record `d.taxAutono` (of the side's kind) for `partner` in `currency`, its
// serial stored as every save stores a text (MasterData::value), dated the tax date or else the invoice date, with
// the draft's codes, rate, form and VAT freedom; `taxDesc` (when valid) its remark position. False after a failure.
bool insertTaxRecord(const Side& side, const Draft& d, const QVariant& partner, const QVariant& currency,
                     const QVariant& taxDesc = QVariant());
// Inside the save: the tax record's lines, one per billed document, or one for the whole invoice without any.
bool writeTaxLines(const Side& side, const QString& autono, const QList<Billed>& billed, double amount, double vat, double rate,
                   const QString& no);

// Inside the save, after the header and its lines, what both sides check and write alike: each billed document
// billed once (billedOnce; a test of two workstations holds the save at "billing-checked" after it), each
// deduction covered (deductionsCovered), the tax record replaced (replaceTaxStart, over the draft's autono and
// VAT); with a record drawn, its row written by `record` (the side's own row, after any check of its own) and its
// lines (writeTaxLines). False after a refusal or a failure.
bool finalStep(const Side& side, const QString& no, Draft& d, const QList<Billed>& billed, const QList<Deduction>& deductions,
               const std::function<bool()>& record);

// How many tax records of the side other than `autono` carry `serial` (as every save stores a text); -1 after a
// failure (in the shared error state).
int serialUsers(const Side& side, const QString& serial, const QString& autono);
// Inside the save of a side with serialOnce, its tax record's serial tested under the numbering lock the save
// holds: false with the refusal when another record carries it, or after a failure. An empty serial passes.
bool serialFree(const Side& side, const QString& serial, const QString& autono);

// The serial-only save (the tax page's own button, of any invoice, posted or not): tax record `autono` of the
// side's kind gets serial `taxNo` (stored as every save stores a text) and `date`, and nothing else of it changes;
// an empty autono changes nothing. In one transaction, with what the side declares: a serial in use refused
// under the numbering lock (serialOnce); invoice `invoice`'s serialMark set back to 0 when serial or date change.
// False after a refusal or a failure, its text in the shared error state, nothing written.
bool saveSerial(const Side& side, const QString& invoice, const QString& autono, const QString& taxNo, const QDate& date);

// What the operator reads when a read of the save of invoice `number` failed (`what` was read, e.g. "Panjar
// DP-1"), so that nothing was saved: a clash with another workstation in the system's words for the invoice
// (clash::operatorText), a lost connection (clash::lostConnectionText), any
// other failure as "<what> tidak dapat dibaca, tidak ada yang disimpan, silakan ulangi...!!!", after the save under
// way (failure::Doing: "Simpan Nota Hutang AP-1: Panjar DP-1 tidak dapat dibaca, ..."). The database's
// text goes to the log; the shared error state is cleared.
QString readFailureText(const QString& number, const QString& what);

}  // namespace invoicesave
