#include "receivables/ARMath.h"

#include "core/clsSystem.h"

#include <cmath>

namespace receivables {

double vatAmount(double base, double percent, const QString& currency)
{
    return clsSystem::XRound(base * percent / 100, currency == QLatin1String("IDR") ? 0 : 2);
}

Totals calcTotals(const TotalsInput& in)
{
    Totals t;
    t.amount = in.amount;
    t.ppnPercent = in.ppnPercent;
    t.ppnAmount = in.ppnAmount;
    double sumDpp = 0, sumPpn = 0, sumDppHome = 0, sumDeducted = 0;
    for (const BilledLine& l : in.lines) {
        sumDpp += l.dpp;
        sumPpn += l.ppn;
        sumDppHome += clsSystem::XRound(l.dpp * l.rate, 2);
    }
    for (const Deduction& d : in.deductions) {
        const Deduction rounded{clsSystem::XRound(d.dpp, 2), clsSystem::XRound(d.ppn, 2)};
        t.deductions << rounded;
        sumDeducted += rounded.dpp;
    }
    if (!in.lines.isEmpty()) {
        t.amount = sumDpp - sumDeducted;
        if (t.amount > 0 && sumPpn > 0)
            t.ppnPercent = clsSystem::VAT(in.invoiceDate);
        t.ppnAmount = vatAmount(t.amount, t.ppnPercent, in.currency);
    }
    if (in.currency == QLatin1String("IDR")) {
        t.totalPpnIdr = t.ppnAmount;
    } else {
        const double taxBaseHome = clsSystem::XRound(t.amount * in.taxRate, 2);
        // Whole rupiah, never rounded up; the small term keeps an exact product from falling a unit short.
        t.totalPpnIdr = std::floor(taxBaseHome * t.ppnPercent / 100 + 1e-6);
    }
    if (sumDpp > 0)
        t.dpAr = clsSystem::XRound(sumDeducted / sumDpp * sumDppHome, 2);
    t.totalDppIdr = sumDppHome - t.dpAr;
    return t;
}

}  // namespace receivables
