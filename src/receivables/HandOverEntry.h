#pragma once

#include <optional>

#include "documents/pattern/DocumentEntryWindow.h"
#include "platform/ui/WindowHost.h"

#include <memory>

class clsAR;
class clsNCredit;
class frmAR;
class HandOverData;
class QDateEdit;
class QLineEdit;
namespace ui {
class FormBuilder;
class LineGrid;
class NumericBox;
}  // namespace ui

// The invoice lines every receipt of handed-over invoices shares (the customer receipt, the salesman hand-over
// receipt): columns No., kind (every line "S", a receivable invoice), number, the picker button, amount, then
// the receipt's own. A row holding a number is a line, for the total, the checks and the save alike.
//   - a row is edited only below one that has a kind; editing it gives it its number and the kind "S";
//   - a number typed is written in capitals and looked up: an invoice the receipt takes (invoiceTaken) fills
//     the line (fillLine, an empty line below the last); any other number opens the single-invoice picker
//     (frmAR in the receipt's mode) on it;
//   - the picker (also behind the button) fills the line it was opened for, unless the invoice stands already;
//   - Enter in an editor: from the number over the button to the amount, from the last column to a new line;
//     Delete asks and removes a line;
//   - the checks: every line's invoice taken (a row left without kind is looked up as an older credit note)
//     and no invoice twice, each refusal with its message.
class HandOverEntry : public DocumentEntryWindow {
    Q_OBJECT
public:
    enum LineCol { cNo, cTipe, cFaktur, cButton, cJumlah };

    explicit HandOverEntry(QWidget* parent = nullptr);
    ~HandOverEntry() override;

    // The sum of the amounts of every line into the total box.
    void CalcTotal();

    ui::LineGrid* VsGrid = nullptr;
    // The single-invoice picker, once a line asked for it (tests drive it).
    frmAR* invoicePicker() const;

protected:
    // The line grid "VsGrid" (Enter in `lastCol` goes on to a new line; a row without kind loses `notes` too)
    // with `buttons` in a row below it, the total box "tdbTotal", then Save (saveData) and Cancel.
    void addLines(ui::FormBuilder& f, int lastCol, std::initializer_list<int> notes, std::initializer_list<QWidget*> buttons = {});
    // The receipt's number and numbering: the table, its number column and the prefix of its numbers.
    void declareNumbering(QLineEdit* numberBox, const QString& table, const QString& prefix);
    // A new receipt's number offered (drawn afresh at the save while unchanged).
    void offerReceiptNumber();
    virtual void saveData() = 0;
    // The checks before the lines: the close date (a receipt moves nothing: the lock date does not count), then
    // the number; true when one refused (its message shown).
    bool dateOrNumberRefused(QDateEdit* date);
    // The lines' checks, then the question; true when the save is not to go on.
    bool linesRefusedOrDeclined();
    // After the save: saved, a new receipt clears the window for the next and an edited one closes it; failed
    // (told), a new receipt is offered a fresh number.
    void saved(DocumentSave::Result result);
    // The lines of the receipt `number` of `data` shown (one empty line after them); false when they did not
    // open (told, grid kept).
    bool loadLines(HandOverData* data, const ui::ColumnLayout& layout, const QString& number);
    // An empty grid of one entry line.
    void emptyLines();

    // The mode of the single-invoice picker ("TTC", "TT") and the caller's filter set on the look-up class.
    virtual QString pickerMode() const = 0;
    virtual void preparePicker(clsAR& ar) const = 0;
    // Whether the invoice just found (in `ar`) may stand on this receipt.
    virtual bool invoiceTaken(const clsAR& ar) const = 0;
    // The line `row` of the invoice in `ar`: its amount and the receipt's own cells.
    virtual void fillLine(int row, const clsAR& ar) = 0;

    // Looks the invoice up into the window's look-up class; true when this receipt takes it. A read that
    // failed is told and answers nothing, neither taken nor not there.
    std::optional<bool> findInvoice(const QString& number);
    clsAR& invoices() const { return *m_ar; }
    // The checks of every line (see above); true when one refused (its message shown).
    bool linesRefused();
    // The rows holding a number, top down.
    QList<int> lineRows() const;
    // Appends the invoices of PickedDocs (a multi-select pick) as lines, each looked up for its amount; an
    // invoice that stands already is not added again.
    void addPicked();

    void linesChanged() override { CalcTotal(); }
    void onUnload() override;

private:
    void invoiceTyped(int row);
    void openInvoicePicker(int row, const QString& seek);
    void invoicePicked(bool picked);
    bool standsElsewhere(const QString& number, int row) const;
    int rowForNewLine();

    ui::NumericBox* m_total = nullptr;
    QLineEdit* m_number = nullptr;
    QString m_table, m_prefix;
    int m_pickRow = 0;
    std::unique_ptr<clsAR> m_ar;
    std::unique_ptr<clsNCredit> m_notes;
    ui::WindowPtr<frmAR> m_picker;
};
