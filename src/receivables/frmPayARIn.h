#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "receivables/PayARSave.h"

#include <memory>

class clsPayAR;
class frmLookDPAR;
class frmLookInv;
class frmLookNC;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class DateBox;
class LineGrid;
class NumericBox;
}  // namespace ui

// The receivable validation entry window ("Add Data" / "Edit Data"): number (drawn at the save), date, the
// customer typed or picked, currency (fixed while lines exist) with its rate, remark, and the lines: invoices
// taken with "&Invoice" (kind "S", as picked), credit notes with "&Credit Note" (kind "R", negative) and the
// customer's open down payments with "&Panjar" (kind "P", the number only: the amount is typed). The
// kind of a line is chosen from "S|R|P"; the amounts of an "R" or "P" line are kept negative. Every row that
// names a document is a line: the total, the check and the save agree on them.
//
// Save checks the date (close and lock), the number, the customer, the finance side's takeover and each
// document's open amount (receivables::checkDocuments, which also writes the home-currency columns), asks
// "Simpan perubahan data ini... ?" and writes the validation in one transaction, posted when the lines net to
// 0. A new validation then clears the window for the next one; an edited one closes it.
class frmPayARIn : public DocumentEntryWindowOf<clsPayAR> {
    Q_OBJECT
public:
    enum Col { cNo, cTipe, cFaktur, cButton, cDPP, cPPN, cKet, cHomeDpp, cHomePpn };

    explicit frmPayARIn(QWidget* parent = nullptr);
    ~frmPayARIn() override;

    // The total of the lines into "Total"; the currency chosen only while there are no lines.
    void CalcTotal();
    // Appends the documents of PickedDocs as lines of `kind` ("S" invoices, "R" credit notes, "P" down payments).
    void AddPicked(const QString& kind);

    ui::LineGrid* VsGrid = nullptr;
    frmLookInv* invoicePicker();
    frmLookNC* creditNotePicker();
    frmLookDPAR* downPaymentPicker();

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void linesChanged() override { CalcTotal(); }

private:
    void LoadLines();
    bool CheckData();  // true: do not save
    void SaveData();
    void customerEntered();
    void emptyLines(bool keepOneRow);
    QList<receivables::ValidationLine> lines() const;
    void pickInvoices();
    void pickCreditNotes();
    void pickDownPayments();

    QString m_lastCustomer;
    bool m_loading = false;
    std::unique_ptr<frmLookInv> m_invoices;
    std::unique_ptr<frmLookNC> m_notes;
    std::unique_ptr<frmLookDPAR> m_downPayments;

    QLineEdit* txtEntri[9] = {};
    ui::DateBox* dtpDate = nullptr;
    QComboBox* cboUang = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdInvoice = nullptr;
    QPushButton* cmdCredit = nullptr;
    QPushButton* cdmDP = nullptr;
    QPushButton* cmdSave = nullptr;
};
