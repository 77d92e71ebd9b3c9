#pragma once

#include "masters/partners/PartnerRelationIn.h"

class QCheckBox;

// The entry window of one customer of the login company and location: its row and the partner's contacts,
// and on a third tab its sales terms: the price level (one of six boxes, "0" to "5"; none ticked stores
// the empty text), the discount scheme of the company, the credit limit and a note.
class frmCustomerIn : public PartnerRelationIn {
    Q_OBJECT
public:
    frmCustomerIn();

    void ShowMe(clsCustomer* data, bool isNew) { PartnerRelationIn::ShowMe(data, isNew); }

    QCheckBox* ChkHarga[6] = {};
    QComboBox* cboDisc = nullptr;
    ui::NumericBox* tdbLimit = nullptr;
    QPlainTextEdit* txtCatatan = nullptr;

    static constexpr double kMaxLimit = 999999999999999.0;

protected:
    void fillLists() override;
    bool isNotValid() override;

private:
    clsCustomer* customer() const { return static_cast<clsCustomer*>(dataClass()); }
    void tickLevel(int level);
};
