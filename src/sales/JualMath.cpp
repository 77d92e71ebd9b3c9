/*
 * Computes the money figures of a sale, from a single discounted line to document totals, discount
 * shares and returns. The functions keep no state and do not call one another, so the caller
 * carries results onward, such as line amounts into the totals.
 */
#include "sales/JualMath.h"

#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"

#include <QString>

#include <algorithm>

namespace sales {

JualLine calcJualLine(double quantity, double price, const Percents& percents)
{
    const documents::LineAmount a = documents::cascadeLine(quantity, price, std::span<const double>(percents));
    JualLine r;
    r.gross = a.gross;
    // Every step is a whole number of cents: rounding the rest only removes the binary residue.
    r.rest = clsSystem::XRound(a.net, 2);
    r.jlhDisc = a.discount;
    r.amount = clsSystem::XRound(a.amount, 2);
    if (quantity != 0) {
        r.hasNetto = true;
        r.netto = clsSystem::XRound(r.rest / quantity, 2);
    }
    return r;
}

JualTotals calcJualTotal(const QList<double>& lineAmounts, const QList<double>& chargeAmounts,
                         double discountAmount, double vatPercent, double previousPercent)
{
    JualTotals t;
    for (double a : lineAmounts)
        t.sum += a;
    for (double a : chargeAmounts)
        t.sum += a;
    // Lines of 200 with a discount of 30 and 10 percent VAT give 15 percent, VAT 17 and a total of
    // 187.
    t.discountPercent = t.sum != 0 ? discountAmount / t.sum * 100 : previousPercent;
    t.vat = (t.sum - discountAmount) * vatPercent / 100;
    t.total = t.sum - discountAmount + t.vat;
    return t;
}

QList<double> globalDiscShares(const QList<double>& lineAmounts, double sum, double discountAmount)
{
    QList<double> shares;
    double given = 0;
    for (qsizetype i = 0; i < lineAmounts.size(); ++i) {
        double share = 0;
        if (i == lineAmounts.size() - 1) {
            // Three lines of 100 sharing a discount of 100 get 33, 33 and finally 34.
            share = discountAmount - given;
        } else if (sum != 0) {
            const double ratio = clsSystem::XRound(lineAmounts[i] / sum, 2);
            share = clsSystem::XRound(discountAmount * ratio, 0);
        }
        given += share;
        shares << share;
    }
    return shares;
}

ReturnedLine returnedAt(const BilledSaleLine& sold, double qty)
{
    ReturnedLine r;
    r.price = sold.price;
    if (sold.qty != 0 && qty > 0) {
        const double left = std::max(0.0, clsSystem::XRound(clsSystem::XRound(sold.billed, 2) - sold.returnedAmount, 2));
        // Quantities are kept to 4 decimals: the units this return takes, with the others', reach the line's.
        const bool last = clsSystem::XRound(sold.returnedQty + qty, 4) >= clsSystem::XRound(sold.qty, 4);
        // Three units billed at 100 and returned singly are credited 33.33, 33.33 and then the
        // remaining 33.34.
        r.amount = last ? left : std::min(clsSystem::XRound(sold.billed * qty / sold.qty, 2), left);
    }
    r.discount = clsSystem::XRound(clsSystem::XRound(qty * sold.price, 2) - r.amount, 2);
    return r;
}

double netOrderPrice(double price, const Percents& percents)
{
    // A price of 100 with 10 and 5 percent goes to 90, then 85.50.
    double h = price;
    for (double p : percents)
        h = h - clsSystem::XRound(h * p / 100, 2);
    return h;
}

bool strictNumber(const QString& text, double* value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

}  // namespace sales
