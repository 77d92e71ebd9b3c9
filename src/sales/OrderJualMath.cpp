/*
 * Works out a sales order's money from plain numbers and keeps no state between calls. orderTotals
 * adds up line and charge amounts and leaves VAT and total to withVat, so a later change of the
 * VAT percent alone follows the same formula. printedOrderTotals starts from a given sum and
 * discount and derives only what follows from them.
 */
#include "sales/OrderJualMath.h"

#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"

#include <QLocale>

namespace sales {

OrderLineAmount orderLineAmount(double qty, double price, const std::array<double, 6>& percents)
{
    const documents::LineAmount a = documents::cascadeLine(qty, price, percents);
    // The amount of two 2-decimal figures is rounded again only to keep the binary residue out.
    return {a.gross, a.discount, clsSystem::XRound(a.amount, 2)};
}

OrderTotals orderTotals(const QList<OrderLineFigures>& lines, const QList<double>& chargeAmounts, double discountPercent,
                        double vatPercent)
{
    OrderTotals t;
    for (const OrderLineFigures& l : lines) {
        t.sum += l.amount;
        t.ongkir += clsSystem::XRound(l.qty * l.ongkir, 2);
    }
    for (double c : chargeAmounts)
        t.sum += c;
    // The charges are already in the sum here, so the header discount reduces them as well as the
    // lines.
    t.discount = clsSystem::XRound(t.sum * discountPercent / 100, 2);
    return withVat(t, vatPercent);
}

OrderTotals withVat(OrderTotals t, double vatPercent)
{
    // With sum 1000, discount 100 and 11 percent, VAT is 99 and the total 999.
    t.vat = clsSystem::XRound((t.sum - t.discount) * vatPercent / 100, 2);
    t.total = t.sum - t.discount + t.vat;
    return t;
}

OrderTotals printedOrderTotals(double sum, double discount, double vatPercent)
{
    OrderTotals t;
    t.sum = sum;
    t.discount = discount;
    t.vat = clsSystem::XRound((sum - discount) * vatPercent / 100, 2);
    t.total = clsSystem::XRound(sum - discount + t.vat, 2);
    return t;
}

std::array<double, 6> lineDiscountAfterLookup(const CustomerDiscount& found, const std::array<double, 6>& current)
{
    // Tested first, so that a failed look-up keeps the line's percents instead of clearing them as
    // a missing match does.
    if (found.failed)
        return current;
    if (!found.matched)
        return {0, 0, 0, 0, 0, 0};
    if (!found.schemeFound)
        return current;
    return found.disc;
}

QString creditLimitQuestion(const QString& customerName, double exposure, double limit)
{
    // A fixed locale writes 1234.5 as 1,234.50 whatever the machine's regional settings are.
    const QLocale en(QLocale::English);
    const QString cr(QChar(13));
    return QStringLiteral("Limit penjualan utk customer ") + customerName + QStringLiteral(" ini telah melampui target...!!!")
           + cr + cr + QStringLiteral(" Piutang : ") + en.toString(exposure, 'f', 2) + cr + cr + QStringLiteral(" Limit : ")
           + en.toString(limit, 'f', 2) + cr + cr + QStringLiteral(" Lanjutkan ? ");
}

QString plainSaveQuestion() { return QStringLiteral("Simpan perubahan data ini... ?"); }

}  // namespace sales
