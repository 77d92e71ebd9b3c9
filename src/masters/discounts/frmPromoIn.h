#pragma once

#include "masters/discounts/DiscountEntryWindow.h"
#include "masters/discounts/clsPromo.h"
#include "masters/products/clsStock.h"
#include "platform/ui/WindowHost.h"
#include "masters/products/frmStock.h"

class QComboBox;
namespace ui {
class DateBox;
}

// Adds or edits one special promotion: the product (picked from the active products, or fixed when the list
// serves one product), the dates, the currency and the four amounts. Picking a product puts its price level A
// into both prices and its selling currency into the currency list when listed; the percentages stay.
class frmPromoIn : public DiscountEntryOf<clsPromo> {
    Q_OBJECT
public:
    frmPromoIn();
    ~frmPromoIn() override;

    Lookup stock;
    QLineEdit* txtEntri1 = nullptr;
    ui::DateBox* dtpDate1 = nullptr;
    ui::DateBox* dtpDate2 = nullptr;
    QComboBox* cboCur = nullptr;
    ui::NumericBox* tdbHarga[2] = {};
    ui::NumericBox* tdbPctDisc[2] = {};

    frmStock* stockPicker() const { return m_stockPicker.get(); }

protected:
    void onLoad() override;
    void lockKey() override {}
    void onFirstActivate() override;
    void readCurrent() override;
    bool isNotValid() override;
    void writeData(bool isNew) override;
    void clearForNext() override;
    void onUnload() override;

private:
    void fillCurrencies();
    void applyProductMode();
    void productPicked();

    clsStock m_stock;
    ui::WindowPtr<frmStock> m_stockPicker;
    bool m_productMode = false;
    QString m_productId;  // the product of the list in product mode
    int m_seqNo = 0;      // the promotion being edited
};
