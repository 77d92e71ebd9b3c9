#pragma once

#include <QString>

class clsStock;
namespace ui {
class LineGrid;
}

namespace sales {

// The customer's discount scheme for the product in `stock` (its group, brand and type) into the six percents of
// line `row` of `grid`, from column `firstPct` on, as lineDiscountAfterLookup decides (the quotation and the
// sales order alike). A look-up that fails leaves the line as it was and tells the failure.
void putCustomerDiscount(ui::LineGrid* grid, int row, int firstPct, const QString& customer, const clsStock& stock);

}  // namespace sales
