/*
 * Works out a supplier invoice's amounts from its receipt and down-payment lines, in functions
 * that keep no state between calls. Home-currency values are rounded line by line before they are
 * summed, so those totals agree with the rounded lines; the adjustment alone stays unrounded.
 */
#include "payables/APMath.h"

#include "core/clsSystem.h"

namespace payables {

namespace {
double apRound(double v) { return clsSystem::XRound(v, 2); }
}  // namespace

LineAmounts fromLines(const QList<ReceiptLine>& receipts, const QList<DownPaymentLine>& deductions, double vatPercent,
                      double dayVatPercent, double discount, double taxRate)
{
    LineAmounts a;
    for (const ReceiptLine& r : receipts) {
        a.receiptsDpp += r.dpp;
        a.receiptsPpn += r.ppn;
        a.grnDppIdr += apRound(r.dpp * r.rate);
    }
    double deducted = 0;
    for (const DownPaymentLine& d : deductions) {
        deducted += d.dpp;
        a.grnDppIdr -= apRound(d.dpp * d.rate);
    }
    // The order matters: the percent depends on the amount, and the VAT on both. The discount
    // lowers the total but not the VAT: amount 1000, 11 percent and discount 50 give VAT 110 and
    // total 1060.
    a.amount = a.receiptsDpp - deducted;
    a.vatPercent = a.amount > 0 && a.receiptsPpn > 0 ? dayVatPercent : vatPercent;
    a.vat = apRound(a.amount * a.vatPercent / 100);
    a.total = a.amount - discount + a.vat;
    a.ppnIdr = apRound(a.vat * taxRate);
    return a;
}

HomeSplit homeSplit(const QList<ReceiptLine>& receipts, const QList<DownPaymentLine>& deductions)
{
    double bases = 0, home = 0, deducted = 0, deductedHome = 0;
    for (const ReceiptLine& r : receipts) {
        bases += apRound(r.dpp);
        home += apRound(r.dpp * r.rate);
    }
    for (const DownPaymentLine& d : deductions) {
        deducted += apRound(d.dpp);
        deductedHome += apRound(apRound(d.dpp) * d.rate);
    }
    HomeSplit s;
    // Receipts of 100 at rate 10 and 300 at rate 12 give bases 400 and home 4600; a deduction of
    // 100 then takes 1150 and leaves 3450.
    s.dpApIdr = bases > 0 ? apRound(deducted / bases * home) : deductedHome;
    s.grnDppIdr = home - s.dpApIdr;
    return s;
}

double invoiceAdjustment(const QList<ReceiptLine>& receipts, const QList<DownPaymentLine>& deductions, double amount)
{
    if (receipts.isEmpty())
        return 0;
    double billed = 0, deducted = 0;
    for (const ReceiptLine& r : receipts)
        billed += r.dpp;
    for (const DownPaymentLine& d : deductions)
        deducted += d.dpp;
    return billed - deducted - amount;
}

DeductionIdr deductionIdr(const DownPaymentLine& d, double dpAmount, double dpGrnDppIdr, double dpVat, double dpVatIdr)
{
    DeductionIdr r;
    // The test also keeps a zero out of the divisor. Deducting 50 of 200 stored as 3000 gives 750.
    r.dpp = dpAmount > 0 ? apRound(d.dpp / dpAmount * dpGrnDppIdr) : apRound(d.dpp * d.rate);
    r.ppn = dpVat > 0 ? apRound(d.ppn / dpVat * dpVatIdr) : apRound(d.ppn * d.taxRate);
    return r;
}

}  // namespace payables
