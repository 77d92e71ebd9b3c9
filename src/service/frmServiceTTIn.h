#pragma once

#include "documents/pattern/DocumentEntryWindow.h"

#include <QVariantList>

class clsServiceTT;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateBox;
class NumericBox;
}  // namespace ui

// The intake receipt's entry window: the customer (through the customer picker) and one of its contact persons
// with the contact's e-mail, who handed the item over, the item, quantity, purchase date (a tick: none),
// problem, accessories, remark and technician. Customer, item, problem and technician are required. A new
// receipt's number is a preview drawn again at the save; after a saved new receipt the window clears itself
// for the next one, an edited one closes. A posted receipt, or one the operator may not edit, opens read-only.
class frmServiceTTIn : public DocumentEntryWindowOf<clsServiceTT> {
    Q_OBJECT
public:
    explicit frmServiceTTIn(QWidget* parent = nullptr);
    ~frmServiceTTIn() override;

    QLineEdit* txtEntri[7] = {};  // 0 the number; 1..6 the customer block (code, name; the address rows hidden)
    QLineEdit *txtCustRef = nullptr, *txtTerimaDari = nullptr, *txtNamaBarang = nullptr, *txtAccessories = nullptr,
              *txtKeterangan = nullptr, *txtTeknisi = nullptr, *txtEmail = nullptr;
    QPlainTextEdit* txtMasalah = nullptr;
    ui::DateBox *dtpDate = nullptr, *dtpBeli = nullptr, *dtpEst = nullptr;
    QCheckBox* chkBeli = nullptr;
    QComboBox* cboContact = nullptr;
    ui::NumericBox* tdbQty = nullptr;
    QPushButton *cmdVendor = nullptr, *cmdSave = nullptr;

    // The contact persons of the customer `custId` into the contact list, their ids kept beside it.
    void LoadContacts(const QString& custId);
    const QVariantList& contactIds() const { return m_contactIds; }

protected:
    void loadDocument(bool existing) override;

private:
    void clearForm();
    void contactChosen(int index);
    bool ValidateTandaTerima();  // true: do not save
    void SaveTandaTerima();

    QVariantList m_contactIds;
    bool m_contactsUnread = false;  // the last read of the contacts failed (told)
};
