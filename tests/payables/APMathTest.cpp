// The arithmetic of a supplier invoice: amounts from the lines, the home-currency split, the deduction shares
// and the adjustment.
#include "payables/APMath.h"

#include <gtest/gtest.h>

namespace {

using namespace payables;

struct FromLinesCase {
    const char* name;
    QList<ReceiptLine> receipts;
    QList<DownPaymentLine> deductions;
    double vatPercent, dayVat, taxRate;
    double amount, vatPct, vat, grnDppIdr, ppnIdr;
};

TEST(APMath, AmountsFromTheLines)
{
    const FromLinesCase cases[] = {
        // Receipts at 15,000 and 15,100 less a down payment at 14,900, each line rounded at its own rate.
        {"two receipts and a deduction", {{1000, 110, 15000}, {500, 55, 15100}}, {{300, 33, 14900, 14900}}, 0, 11, 1,
         1200, 11, 132, 18080000, 132},
        // VAT is rounded half up once it comes from the lines.
        {"12.35 at 11 %", {{12.35, 1.36, 1}}, {}, 0, 11, 1, 12.35, 11, 1.36, 12.35, 1.36},
        // Without VAT on the receipts the percent stays as it was.
        {"receipts without VAT", {{100, 0, 1}}, {}, 5, 11, 2, 100, 5, 5, 100, 10},
        // Deducting more than is billed leaves a negative amount and the day's percent is not taken.
        {"deductions over the receipts", {{100, 11, 1}}, {{150, 0, 1, 1}}, 0, 11, 1, -50, 0, 0, -50, 0},
    };
    for (const auto& c : cases) {
        const LineAmounts a = fromLines(c.receipts, c.deductions, c.vatPercent, c.dayVat, 0, c.taxRate);
        EXPECT_DOUBLE_EQ(a.amount, c.amount) << c.name;
        EXPECT_DOUBLE_EQ(a.vatPercent, c.vatPct) << c.name;
        EXPECT_DOUBLE_EQ(a.vat, c.vat) << c.name;
        EXPECT_DOUBLE_EQ(a.grnDppIdr, c.grnDppIdr) << c.name;
        EXPECT_DOUBLE_EQ(a.ppnIdr, c.ppnIdr) << c.name;
        EXPECT_DOUBLE_EQ(a.total, a.amount + a.vat) << c.name;
    }
}

TEST(APMath, HomeSplitValuesDeductionsAtTheReceiptsAverageRate)
{
    struct Case {
        const char* name;
        QList<ReceiptLine> receipts;
        QList<DownPaymentLine> deductions;
        double grn, dpAp;
    } const cases[] = {
        {"average rate", {{1000, 110, 15000}, {500, 55, 15100}}, {{300, 33, 14900, 14900}}, 18040000, 4510000},
        {"no deduction", {{1000, 110, 15000}}, {}, 15000000, 0},
        // Receipts whose rounded bases sum to 0: each deduction at its own rate, nothing left over.
        {"bases at 0", {{0, 0, 15000}}, {{10, 0, 14000, 1}, {5.5, 0, 2, 1}}, -140011, 140011},
        {"no receipts", {}, {{10, 0, 3, 1}}, -30, 30},
    };
    for (const auto& c : cases) {
        const HomeSplit s = homeSplit(c.receipts, c.deductions);
        EXPECT_DOUBLE_EQ(s.grnDppIdr, c.grn) << c.name;
        EXPECT_DOUBLE_EQ(s.dpApIdr, c.dpAp) << c.name;
    }
}

TEST(APMath, DeductionSharesAndAdjustment)
{
    // 20,000 of a 50,000 down payment booked at 750,000,000: 300,000,000, whatever the line's rate.
    DeductionIdr d = deductionIdr({20000, 2200, 99, 98}, 50000, 750000000, 5500, 82500000);
    EXPECT_DOUBLE_EQ(d.dpp, 300000000.00);
    EXPECT_DOUBLE_EQ(d.ppn, 33000000.00);
    // A down payment without amount or VAT: the line at its own rate and tax rate.
    d = deductionIdr({10.25, 1.125, 3, 2}, 0, 750000000, 0, 82500000);
    EXPECT_DOUBLE_EQ(d.dpp, 30.75);
    EXPECT_DOUBLE_EQ(d.ppn, 2.25);

    EXPECT_DOUBLE_EQ(invoiceAdjustment({{1000, 0, 1}, {500, 0, 1}}, {{300, 0, 1, 1}}, 1150), 50.00);
    EXPECT_DOUBLE_EQ(invoiceAdjustment({}, {{300, 0, 1, 1}}, 1150), 0) << "no receipt lines, no adjustment";
}

}  // namespace
