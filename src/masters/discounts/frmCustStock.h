#pragma once

#include "masters/discounts/DiscountListOf.h"
#include "masters/discounts/clsCustStock.h"
#include "masters/discounts/frmCustStockIn.h"

// The product list of one customer of the login company and location, each product with its scheme. The
// rights are those of the sales-area master (INV_AREA); Enter and a double click do nothing.
class frmCustStock : public DiscountListOf<clsCustStock, frmCustStockIn> {
    Q_OBJECT
public:
    frmCustStock();

    // Opens the list of the customer; asked for another customer while open, it lists that one's products.
    void ShowMe(const QString& custId);

protected:
    std::unique_ptr<MasterData> createData() const override;
    QString caption() const override;
    QString deleteQuestion() const override;
    void onFirstActivate() override;

private:
    QString m_custId;
};
