#pragma once

#include "masters/pattern/LookUp.h"
#include "receivables/HandOverEntry.h"

class clsTT_Cust;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateBox;
class NumericBox;
}  // namespace ui

// The customer receipt entry window ("Add Data" / "Edit Data"): number (drawn at the save), date, the customer
// typed or picked, a note, the contact person (chosen from the customer's contacts, which fill address and
// telephone, the mobile number joined as "/HP:", or typed), and the invoices handed over (HandOverEntry): typed
// by number, or picked among the customer's posted invoices no validation names yet (frmAR in mode "TTC").
//
// A line takes only an invoice of the receipt's customer, with its net plus VAT (no VAT for a VAT-free invoice)
// as amount and the customer's reference as note. Another customer empties the lines and brings its contacts.
// Save checks the close date, the number, the customer and the lines, asks, and writes the receipt in one
// transaction; a new receipt then clears the window for the next, an edited one closes it. A receipt already
// printed is shown only.
class frmTT_CustIn : public DocumentEntryWindowOf<clsTT_Cust, HandOverEntry> {
    Q_OBJECT
public:
    enum Col { cKet = cJumlah + 1 };

    explicit frmTT_CustIn(QWidget* parent = nullptr);
    ~frmTT_CustIn() override;

protected:
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString pickerMode() const override { return QStringLiteral("TTC"); }
    void preparePicker(clsAR& ar) const override;
    bool invoiceTaken(const clsAR& ar) const override;
    void fillLine(int row, const clsAR& ar) override;

private:
    // After the customer box: another customer empties the lines; the contacts are read anew (none for a
    // customer that could not be read).
    void customerChanged(bool rebuildContacts, LookUp customer = LookUp::Found);
    void clearContacts();
    void contactChosen(int index);
    bool CheckData();  // true: do not save
    void saveData() override;

    QString m_lastCustomer;
    bool m_loading = false;

    QLineEdit* txtEntri[8] = {};
    ui::DateBox* dtpDate = nullptr;
    QComboBox* cboPerson = nullptr;
    QComboBox* cboPersonId = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* cmdVendor = nullptr;
};
