#pragma once

#include "masters/discounts/LineDiscount.h"

#include <QList>
#include <QString>

#include <array>

// The arithmetic of the sales-order entry: one line with six cascaded discounts, the order's totals, the
// customer discount a line takes and the text of the credit-limit question. Plain functions over numbers, so
// the window only reads its cells and writes the answers back. Amounts are rounded with clsSystem::XRound
// (half up, 2 decimals) exactly where written here and nowhere else.
namespace sales {

struct OrderLineAmount {
    double gross = 0;     // XRound(Qty x Harga, 2)
    double discount = 0;  // gross - XRound(what the six discounts leave, 2) when they add up to more than 0
    double amount = 0;    // gross - discount
};
// Six cascaded percents: each takes its percent, rounded to 2 decimals on its own, of what the earlier ones
// left. Discounts that add up to 0 or less (a negative percent) give no discount at all. The delivery cost
// per unit is not part of the amount.
OrderLineAmount orderLineAmount(double qty, double price, const std::array<double, 6>& percents);

// What the totals read of one line with a product.
struct OrderLineFigures {
    double qty = 0, amount = 0, ongkir = 0;  // ongkir: delivery cost per unit
};
struct OrderTotals {
    double sum = 0;       // line amounts plus charge amounts
    double ongkir = 0;    // spare freight: the sum of XRound(Qty x @Ongkir, 2); not part of the total
    double discount = 0;  // XRound(sum x header percent / 100, 2): the percent governs the amount
    double vat = 0;       // XRound((sum - discount) x VAT percent / 100, 2)
    double total = 0;     // sum - discount + vat, not rounded again
};
// The order's totals over its lines with a product and its charges with an account (the caller passes only
// those, wherever they stand in the grids).
OrderTotals orderTotals(const QList<OrderLineFigures>& lines, const QList<double>& chargeAmounts, double discountPercent,
                        double vatPercent);
// VAT and total after a change of the VAT percent alone, the sum and discount kept.
OrderTotals withVat(OrderTotals totals, double vatPercent);

// The figures a saved order's prints state under its lines (the priced order and the proforma alike): the
// stored sum of lines and charges, less the stored header discount, with VAT at the order's percent on what
// remains; the total, rounded to 2 decimals, is what the amount in words states.
OrderTotals printedOrderTotals(double sum, double discount, double vatPercent);

// The six percents a line keeps after the customer discount look-up: the scheme's percents when a row matched
// and its scheme exists; zeros when no row matched; the line's own percents when the matched row names a
// scheme that is gone, and when the look-up failed.
std::array<double, 6> lineDiscountAfterLookup(const CustomerDiscount& found, const std::array<double, 6>& current);

// The question asked before a save: the over-limit text (carriage returns, not line ends, between its parts)
// when the customer's exposure passes its limit, else the plain confirmation.
QString creditLimitQuestion(const QString& customerName, double exposure, double limit);
QString plainSaveQuestion();

}  // namespace sales
