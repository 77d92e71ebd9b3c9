#pragma once

#include "receivables/HandOverEntry.h"

#include <memory>

class clsAR_Edar;
class frmLookInv;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class DateBox;
class NumericBox;
}  // namespace ui

// The salesman hand-over receipt entry window ("Add Data" / "Edit Data"): number (drawn at the save), date,
// salesman, a remark, and the invoices handed over (HandOverEntry): ticked in the multi-select invoice picker
// ("&Invoice", mode "TT"), typed by number, or chosen in the single-invoice picker (frmAR in mode "TT"); every
// posted invoice of the company and location with an open balance, of any customer. A line proposes the
// invoice's open amount (net less discount plus VAT less what validations settled), which the operator may
// change, and takes a kind of hand-over from the pick list 91 (free text when the list is empty) and a remark.
//
// Save checks the close date, the number and the lines, asks, and writes the receipt in one transaction; a new
// receipt then clears the window for the next (the salesman stays), an edited one closes it. A receipt
// already printed is shown only.
class frmAR_EdarIn : public DocumentEntryWindowOf<clsAR_Edar, HandOverEntry> {
    Q_OBJECT
public:
    enum Col { cType = cJumlah + 1, cKet };

    explicit frmAR_EdarIn(QWidget* parent = nullptr);
    ~frmAR_EdarIn() override;

    frmLookInv* multiPicker();

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    QString pickerMode() const override { return QStringLiteral("TT"); }
    void preparePicker(clsAR& ar) const override;
    bool invoiceTaken(const clsAR&) const override { return true; }
    void fillLine(int row, const clsAR& ar) override;

private:
    void pickInvoices();
    void saveData() override;

    std::unique_ptr<frmLookInv> m_multi;

    QLineEdit* txtEntri[9] = {};
    ui::DateBox* dtpDate = nullptr;
    QComboBox* cboSales = nullptr;
    QComboBox* cboSalesId = nullptr;
    QPushButton* cmdInvoice = nullptr;
};
