#pragma once

#include "masters/discounts/DiscountListOf.h"
#include "masters/discounts/clsCustDisc.h"
#include "masters/discounts/frmCustDiscIn.h"

// The discounts of one customer of the login company and location, opened from the customer list (one
// instance). Rights of INV_CUST_DISC; Enter and a double click do nothing.
class frmCustDisc : public DiscountListOf<clsCustDisc, frmCustDiscIn> {
    Q_OBJECT
public:
    frmCustDisc();

    // Opens the list of the customer; asked for another customer while open, it lists that one's rows.
    void ShowMe(const QString& custId);

protected:
    std::unique_ptr<MasterData> createData() const override;
    QString caption() const override;
    QString deleteQuestion() const override;
    void onFirstActivate() override;

private:
    QString m_custId;
};
