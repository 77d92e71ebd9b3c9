#pragma once

#include "documents/pattern/NoteTaxRecord.h"

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
namespace ui {
class DateBox;
class LineGrid;
class NumericBox;
class TabStrip;
}  // namespace ui

// What the entry windows of the returns notes (the receivable credit note, the payable debit note) share: the
// page of the note's own tax invoice, and the returns on offer taken into the note's lines.
namespace returnnote {

struct TaxPage {
    QLineEdit* txtTaxNo = nullptr;
    ui::DateBox* dtpTax = nullptr;
    QComboBox* cboJenisTrans = nullptr;
    QComboBox* cboJenisFak = nullptr;
    ui::NumericBox* NumTaxRate = nullptr;
    QLineEdit* txtAuto = nullptr;
    QRadioButton* optSTD = nullptr;
    QRadioButton* optSDH = nullptr;

    // The page `name` captioned `caption` on `tabs`: the tax number, its date, the transaction and invoice
    // kinds, the tax rate, the record number (shown only) and the form, standard chosen.
    static TaxPage add(ui::TabStrip* tabs, const QString& name, const QString& caption);
    // The note's record could not be read (until a new note): the note is unsaveable (unreadRefused), as a save
    // would write a second record beside the stored one.
    mutable bool recordUnread = false;

    // The kind lists, each a blank entry first: list '93' the kinds of transaction, '92' of tax invoice.
    void fillKinds() const;
    // A new note: no number, no record, dated today at rate 1.
    void clear() const;
    // The note's own record into the page; without one the number and record number are emptied and the rest
    // stays. `keepUnknown`: a stored kind no entry begins is kept as an entry of its own. A failed read leaves the
    // page as it was and answers false, for the window to tell (DocumentEntryWindow::tellUnread).
    bool show(const QString& note, bool keepUnknown) const;
    // True, with the refusal told, while the note's record could not be read (note `note`).
    bool unreadRefused(const QString& note) const;
    // What the save writes of the page, with the note's record number `autono`.
    notetax::Own own() const;
};

// The ticked rows of `offer` copied into `lines` (columns `firstCol`..`lastCol`), each once: a return already in
// the lines is refused ("Retur X sudah ada di detail...!!!"), and so is one `coveredBy` names another note of
// (`noteWord` + that note in "Retur X sudah dipakai <noteWord> Y...!!!"). A failed read of `coveredBy` is shown
// and ends the copy there.
void copyTicked(ui::LineGrid* offer, ui::LineGrid* lines, int tickCol, int keyCol, int firstCol, int lastCol,
                const std::function<std::optional<QString>(const QString& grn)>& coveredBy, const QString& noteWord);

// The amount boxes below a note's tabs, in the note's currency.
struct Amounts {
    ui::NumericBox* jumlah;  // tax base
    ui::NumericBox* disc;    // discount percent
    ui::NumericBox* jlhDisc; // discount amount
    ui::NumericBox* ppn;     // VAT percent
    ui::NumericBox* jlhPPN;  // VAT amount
    ui::NumericBox* total;

    // The total: tax base less discount plus VAT.
    void showTotal() const;
    // Leaving `box`: the amount or the discount percent gives the discount amount, the discount amount the
    // percent (with an amount); then the VAT on the amount less the discount, and the total. False when `box`
    // is none of those boxes.
    bool left(const QObject* box) const;
};

// The checks of a note's dates and rates before its save, each refusal shown with the focus on its box (true:
// do not save). A new note's ledger date moves past the close date; the ledger date on or before the lock date
// needs right 3 of INV_CLOSE.
bool ledgerDateRefused(ui::DateBox* date, ui::DateBox* glDate, bool isNew);
// A foreign currency wants its rate and its tax rate.
bool ratesRefused(const QString& currency, ui::NumericBox* rate, ui::NumericBox* taxRate);

}  // namespace returnnote
