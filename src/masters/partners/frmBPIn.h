#pragma once

#include "masters/partners/clsBP.h"
#include "masters/pattern/MasterEntryWindow.h"

#include <QList>

class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace ui {
class DateBox;
class NumericBox;
}

// Adds partners to the register or edits one, on the opener's clsBP, in five tabs: "Master", "Contact",
// "Lain-Lain", "Tax Information" and "Payment Terms". The partner is written by the pattern's save; its
// contacts and tax identities one row at a time in their own areas, each a small state machine:
//
//   disabled  a new partner: boxes open, the seven buttons off; a typed first contact (first name given) and
//             tax identity (NPWP given) are saved right after the partner
//   browsing  a stored row shown, boxes locked; New, Edit, Delete, Previous, Next
//   editing   a new row (new flag) or a stored one; Save (with the edit right on INV_BP) and Cancel
//
// The account picker "---" asks the registry for frmGL (bank accounts, kind "2"); until one is registered the
// button is disabled and the account is typed.
class frmBPIn : public MasterEntryOf<clsBP> {
    Q_OBJECT
public:
    frmBPIn();

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* txtEntri[15] = {};  // 7 is the business-type combo
    QComboBox* cboBisnis = nullptr;
    QComboBox* cboRayon = nullptr;
    QComboBox* cboTax = nullptr;
    QComboBox* cboRate = nullptr;
    ui::NumericBox* tdbNum = nullptr;
    ui::NumericBox* tdbLimit = nullptr;
    QCheckBox* chkTrans = nullptr;
    QRadioButton* optUser = nullptr;
    QRadioButton* optReseller = nullptr;
    QLineEdit* txtEntriDtl[14] = {};
    QLineEdit* txtTax[8] = {};
    ui::DateBox* dtpKukuh = nullptr;
    ui::DateBox* dtpKuasa = nullptr;
    ui::DateBox* dtUpdate = nullptr;
    QPlainTextEdit* txtCatatan = nullptr;
    QPlainTextEdit* txtJadwal = nullptr;
    QPlainTextEdit* txtJam = nullptr;
    QPlainTextEdit* txtPortal = nullptr;
    QPlainTextEdit* txtPaymentTerms = nullptr;
    QLineEdit* txtAccountNo = nullptr;
    QPushButton* cmdAccount = nullptr;
    QPushButton* Command1[7] = {};  // contact buttons
    QPushButton* Command2[7] = {};  // tax buttons

    // The area's state, for tests and the save: true while the area holds a row not yet stored.
    bool newContact() const { return m_contact.isNew; }
    bool newTax() const { return m_tax.isNew; }

protected:
    void onLoad() override;
    void onFirstActivate() override;
    void clearForNext() override;
    // Terms are days from 0 to 32767; then the pattern's checks (code, name, the question).
    bool isNotValid() override;

private:
    struct Area {
        QList<QWidget*> boxes;   // the boxes that lock while browsing
        QPushButton** buttons;   // New, Edit, Delete, Save, Cancel, Previous, Next
        bool isNew = false;
    };
    enum { New, Edit, Delete, Save, Cancel, Previous, Next };

    void buildMaster(QWidget* page);
    void buildContact(QWidget* page);
    void buildOther(QWidget* page);
    void buildTax(QWidget* page);
    void buildTerms(QWidget* page);
    void loadCombos();
    void openDetails();
    void setState(Area& area, bool editing);
    void loadContact(bool show);
    void loadTax(bool show);
    void areaButton(bool contact, int index);
    // Re-reads the area's list and shows its first row (browsing) or starts a new row when it is empty.
    void reread(bool contact);
    bool saveContact();
    bool saveTax();
    void pickAccount();
    void updateAccountPicker();

    Area m_contact, m_tax;
};
