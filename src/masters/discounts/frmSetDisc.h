#pragma once

#include "masters/discounts/DiscountListOf.h"
#include "masters/discounts/clsSetupDisc.h"
#include "masters/discounts/frmSetDiscIn.h"

// The discount schemes of the login company and location: the browser of the menu item and the scheme
// picker of the customer-discount and customer-product entry windows. Rights of INV_HARGA.
class frmSetDisc : public DiscountListOf<clsSetupDisc, frmSetDiscIn, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmSetDisc();

protected:
    QString deleteQuestion() const override;
};
