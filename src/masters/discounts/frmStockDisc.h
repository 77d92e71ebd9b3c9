#pragma once

#include "masters/discounts/DiscountListOf.h"
#include "masters/discounts/clsStockDiscount.h"
#include "masters/discounts/frmStockDiscIn.h"

// The general discounts of the whole database (menu "General Discount"). Rights of INV_GENERAL_DISC; Enter
// and a double click do nothing.
class frmStockDisc : public DiscountListOf<clsStockDiscount, frmStockDiscIn> {
    Q_OBJECT
public:
    frmStockDisc();

protected:
    QString deleteQuestion() const override;
};
