#pragma once

#include "masters/discounts/DiscountEntryWindow.h"
#include "masters/discounts/clsCustStock.h"
#include "masters/discounts/clsSetupDisc.h"
#include "masters/products/clsStock.h"
#include "platform/ui/WindowHost.h"
#include "masters/products/frmStock.h"
#include "masters/discounts/frmSetDisc.h"


// Adds a product with its scheme to a customer's list, or changes the scheme of a listed product (the
// product is then fixed). The product must be an active one; the scheme one of the login company and location.
class frmCustStockIn : public DiscountEntryOf<clsCustStock> {
    Q_OBJECT
public:
    frmCustStockIn();
    ~frmCustStockIn() override;

    Lookup stock, disc;
    QLineEdit* txtEntri1 = nullptr;  // the product's name, shown only

    frmStock* stockPicker() const { return m_stockPicker.get(); }
    frmSetDisc* discPicker() const { return m_discPicker.get(); }

protected:
    void onLoad() override;
    void lockKey() override;
    void readCurrent() override;
    bool isNotValid() override;
    void writeData(bool isNew) override;
    void onUnload() override;

private:
    clsStock m_stock;
    clsSetupDisc m_scheme;
    ui::WindowPtr<frmStock> m_stockPicker;
    ui::WindowPtr<frmSetDisc> m_discPicker;
    QString m_custId, m_stockId;  // the row the window writes
};
