/*
 * Refreshes the six discount percents of a grid line by looking up the customer's scheme and
 * writing back what lineDiscountAfterLookup makes of it and the percents already there.
 */
#include "sales/CustomerDiscountCells.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/discounts/LineDiscount.h"
#include "masters/products/clsStock.h"
#include "platform/ui/LineGrid.h"
#include "sales/OrderJualMath.h"

#include <array>

namespace sales {

void putCustomerDiscount(ui::LineGrid* grid, int row, int firstPct, const QString& customer, const clsStock& stock)
{
    const CustomerDiscount found = customerLineDiscount(sPTID, sLOID, customer, stock.GROUPID(), stock.BrandId(), stock.TipeId());
    if (found.failed) {
        // Nothing is known of the customer's discount: the line keeps its percents and the operator is told.
        oSystem->TellReadFailure();
        return;
    }
    nErrNo = 0;
    // The present percents feed the decision, so they are read before the last loop overwrites
    // them. With firstPct 7 the cells are columns 7 to 12.
    std::array<double, 6> current{};
    for (int i = 0; i < 6; ++i)
        current[i] = documents::cellNumber(grid->textMatrix(row, firstPct + i));
    const std::array<double, 6> p = lineDiscountAfterLookup(found, current);
    for (int i = 0; i < 6; ++i)
        grid->setTextMatrix(row, firstPct + i, documents::cellText(p[i]));
}

}  // namespace sales
