#pragma once

#include <QList>

// The arithmetic of a supplier invoice's amounts, apart from its window. Amounts are in the invoice's
// currency unless named IDR (the home currency); "rounded" is half up to 2 decimals (clsSystem::XRound).
namespace payables {

// A billed goods receipt: its tax base, VAT and exchange rate.
struct ReceiptLine {
    double dpp = 0, ppn = 0, rate = 1;
};
// A deducted down-payment invoice: the tax base and VAT deducted, its exchange and tax exchange rate.
struct DownPaymentLine {
    double dpp = 0, ppn = 0, rate = 1, taxRate = 1;
};

// Every amount worked out from the lines: the receipts' tax base and VAT (the sums under the lines), the
// amount (receipts less deductions), the VAT percent (the day's percent once the amount and the receipts' VAT
// are above 0, else the one given), the rounded VAT, the grand total, and the home-currency base (each
// receipt's rounded base at its rate, less each deduction's at its own) and VAT (rounded VAT x tax rate).
struct LineAmounts {
    double receiptsDpp = 0, receiptsPpn = 0, amount = 0, vatPercent = 0, vat = 0, total = 0, grnDppIdr = 0, ppnIdr = 0;
};
LineAmounts fromLines(const QList<ReceiptLine>& receipts, const QList<DownPaymentLine>& deductions, double vatPercent,
                      double dayVatPercent, double discount, double taxRate);

// The home-currency split of an invoice over receipts between what it books and what its deductions take.
// The deductions are valued at the receipts' average rate (their rounded bases over the receipts' rounded
// bases, times the receipts' home-currency total); when the receipts' rounded bases sum to 0 or less each
// deduction counts at its own rate. grnDppIdr + dpApIdr is always the receipts' home-currency total.
struct HomeSplit {
    double grnDppIdr = 0, dpApIdr = 0;
};
HomeSplit homeSplit(const QList<ReceiptLine>& receipts, const QList<DownPaymentLine>& deductions);

// The invoice's adjustment in its own currency: receipts' base less the deducted base less the amount, for an
// invoice over receipts; 0 without receipt lines. Unrounded.
double invoiceAdjustment(const QList<ReceiptLine>& receipts, const QList<DownPaymentLine>& deductions, double amount);

// The home-currency value of one deduction, from the down-payment invoice it deducts (its amount, VAT and
// their home-currency values as stored): the deducted share of those values, or the deduction at its own
// rate (base) and tax rate (VAT) where the invoice's amount or VAT is not above 0. Both rounded.
struct DeductionIdr {
    double dpp = 0, ppn = 0;
};
DeductionIdr deductionIdr(const DownPaymentLine& d, double dpAmount, double dpGrnDppIdr, double dpVat, double dpVatIdr);

}  // namespace payables
