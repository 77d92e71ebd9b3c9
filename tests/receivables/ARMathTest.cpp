// The invoice totals and home-currency figures, without the window.
#include "receivables/ARMath.h"

#include <gtest/gtest.h>

#include "QStringPrinters.h"

namespace {

TEST(ARMath, TotalsAndHomeCurrencyFigures)
{
    using receivables::BilledLine;
    using receivables::Deduction;
    struct Case {
        const char* name;
        receivables::TotalsInput in;
        double amount, ppnPercent, ppnAmount, dpAr, totalDppIdr, totalPpnIdr;
    };
    const QDate may24(2024, 5, 10);
    const Case cases[] = {
        {"home currency with a deduction",
         {{{1000000, 110000, 1}, {500000, 55000, 1}}, {{300000, 33000}}, "IDR", may24, 0, 0, 0, 1},
         1200000, 11, 132000, 300000, 1200000, 132000},
        {"foreign currency valued at the lines' average rate",
         {{{1000, 110, 15000}, {500, 55, 15500}}, {{300, 33}}, "USD", QDate(2023, 1, 10), 0, 0, 0, 15200},
         1200, 11, 132, 4550000, 18200000, 2006400},
        {"home-currency VAT is whole",
         {{{1234567, 1, 1}}, {}, "IDR", may24, 0, 0, 0, 1}, 1234567, 11, 135802, 0, 1234567, 135802},
        {"foreign VAT to cents, its home-currency VAT floored",
         {{{1234567, 1, 1}}, {}, "USD", may24, 0, 0, 0, 1.5}, 1234567, 11, 135802.37, 0, 1234567, 203703},
        {"lines without VAT keep the percent",
         {{{1000, 0, 1}}, {}, "IDR", may24, 0, 12, 0, 1}, 1000, 12, 120, 0, 1000, 120},
        {"deductions above the lines: negative, percent kept",
         {{{1000, 110, 1}}, {{1500, 165}}, "IDR", may24, 0, 12, 0, 1}, -500, 12, -60, 1500, -500, -60},
        {"the day before the rate change", {{{1000, 100, 1}}, {}, "IDR", QDate(2022, 3, 31), 0, 0, 0, 1},
         1000, 10, 100, 0, 1000, 100},
        {"the day of the rate change", {{{1000, 100, 1}}, {}, "IDR", QDate(2022, 4, 1), 0, 0, 0, 1}, 1000, 11, 110, 0,
         1000, 110},
        {"no lines: the typed amount and VAT stand", {{}, {}, "IDR", may24, 5000, 11, 549, 1}, 5000, 11, 549, 0, 0, 549},
        {"no lines, foreign", {{}, {}, "USD", may24, 100, 11, 11, 15000}, 100, 11, 11, 0, 0, 165000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const receivables::Totals t = receivables::calcTotals(c.in);
        EXPECT_NEAR(t.amount, c.amount, 1e-6);
        EXPECT_DOUBLE_EQ(t.ppnPercent, c.ppnPercent);
        EXPECT_NEAR(t.ppnAmount, c.ppnAmount, 1e-6);
        EXPECT_NEAR(t.dpAr, c.dpAr, 1e-6);
        EXPECT_NEAR(t.totalDppIdr, c.totalDppIdr, 1e-6);
        EXPECT_NEAR(t.totalPpnIdr, c.totalPpnIdr, 1e-6);
    }
}

TEST(ARMath, DeductionsAreRoundedToCents)
{
    receivables::TotalsInput in;
    in.currency = QStringLiteral("IDR");
    in.lines = {{1000, 110, 1}};
    in.deductions = {{100.005, 11.004}};
    const receivables::Totals t = receivables::calcTotals(in);
    ASSERT_EQ(t.deductions.size(), 1);
    EXPECT_DOUBLE_EQ(t.deductions[0].dpp, 100.01);
    EXPECT_DOUBLE_EQ(t.deductions[0].ppn, 11);
    EXPECT_NEAR(t.amount, 899.99, 1e-9);
}

}  // namespace
