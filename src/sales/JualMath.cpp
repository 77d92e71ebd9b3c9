#include "sales/JualMath.h"

#include "core/clsSystem.h"

#include <QString>

namespace sales {

JualLine calcJualLine(double quantity, double price, const Percents& percents)
{
    JualLine r;
    r.gross = clsSystem::XRound(price * quantity, 2);
    double rest = r.gross;
    double given = 0;
    for (size_t k = 0; k < percents.size(); ++k) {
        const double d = clsSystem::XRound(percents[k] * rest / 100, 2);
        r.discounts[k] = d;
        given += d;
        rest -= d;
    }
    // Every step is a whole number of cents: rounding the rest only removes the binary residue.
    r.rest = clsSystem::XRound(rest, 2);
    if (given > 0) {
        r.jlhDisc = clsSystem::XRound(r.gross - r.rest, 2);
        r.amount = clsSystem::XRound(r.gross - r.jlhDisc, 2);
    } else {
        r.amount = r.gross;
    }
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

double netOrderPrice(double price, const Percents& percents)
{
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
