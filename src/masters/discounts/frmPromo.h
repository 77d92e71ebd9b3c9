#pragma once

#include "masters/discounts/DiscountListOf.h"
#include "masters/discounts/clsPromo.h"
#include "masters/discounts/frmPromoIn.h"

// The special promotions, in two uses, each an instance of its own so that one never acts on the rows of
// the other:
//   menu mode     (ShowMe) every promotion on a data class of its own; Enter edits, a double click does nothing
//   product mode  (ShowLookUp) the ten newest promotions of one product on the caller's data class; Enter
//                 and a double click pick the row and close the window; the entry window keeps the product
// Rights of INV_HARGA.
class frmPromo : public DiscountListOf<clsPromo, frmPromoIn, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmPromo();

    void ShowMe();
    // Product mode on the caller's data class for the product `code`; asked again while open, it lists
    // that product.
    void ShowLookUp(clsPromo* data, const QString& code);
    // Product mode on a data class the window keeps itself (the product list's "Disc" button).
    void showForProduct(const QString& code);

protected:
    void openData() override;
    QString caption() const override;
    QString deleteQuestion() const override;

private:
    clsPromo m_productData;
};
