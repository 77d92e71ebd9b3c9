#pragma once

#include "masters/discounts/DiscountEntryWindow.h"
#include "masters/discounts/clsSetupDisc.h"

// Adds or edits one discount scheme: the code (capitals, locked when editing) and its six percentages.
class frmSetDiscIn : public DiscountEntryOf<clsSetupDisc> {
    Q_OBJECT
public:
    frmSetDiscIn();

    QLineEdit* txtEntri0 = nullptr;
    ui::NumericBox* tdbDisc[6] = {};

protected:
    void readCurrent() override;
    void writeData(bool isNew) override;

private:
    QString m_key;  // the scheme being edited
};
