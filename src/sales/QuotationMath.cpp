/*
 * Prices quotation lines and sums the quotation, borrowing the sales order's line calculation for
 * the discount cascade. Delivery cost joins the amount but stays out of the discount's base.
 */
#include "sales/QuotationMath.h"

#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "sales/OrderJualMath.h"

namespace sales {

double quotationQty(const QString& typed)
{
    const double q = documents::cellNumber(typed);
    return q > 0 ? q : 1;
}

QuotationLine quotationLine(const QuotationLineInput& in, double previousNet)
{
    QuotationLine r;
    r.harga = clsSystem::XRound(in.oriPrice * in.rate, 2);
    // Price 15, ongkir 2, quantity 4 and one discount of 10 percent: 68 here, discount 6 (of 60),
    // amount 62, net price 13.50, with ongkir 15.50.
    const double grossWithOngkir = clsSystem::XRound((r.harga + in.ongkir) * in.qty, 2);
    const OrderLineAmount a = orderLineAmount(in.qty, r.harga, in.percents);
    r.discount = a.discount;
    r.amount = clsSystem::XRound(grossWithOngkir - a.discount, 2);
    // Guards the division; without a net price the next step falls back on previousNet.
    if (in.qty > 0)
        r.hargaNet = clsSystem::XRound((a.gross - a.discount) / in.qty, 2);
    r.hargaWithOngkir = clsSystem::XRound(in.ongkir + r.hargaNet.value_or(previousNet), 2);
    return r;
}

QuotationTotals quotationTotals(const QList<double>& lineAmounts, const QList<double>& chargeAmounts,
                                double discountPercent, double vatPercent)
{
    QuotationTotals t;
    for (double a : lineAmounts)
        t.sum += a;
    for (double c : chargeAmounts)
        t.sum += c;
    t.discount = discountPercent * t.sum / 100;
    t.vat = vatPercent * (t.sum - t.discount) / 100;
    t.total = t.sum - t.discount + t.vat;
    return t;
}

}  // namespace sales
