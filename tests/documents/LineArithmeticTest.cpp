#include "documents/pattern/DocumentMath.h"

#include <gtest/gtest.h>

#include <QString>

using namespace documents;

// Cascaded line discounts: each percent of what the earlier ones left, each rounded on its own.
TEST(LineArithmetic, CascadedDiscountsRoundEachStepAndGiveNothingBelowZero)
{
    struct Case {
        const char* name;
        double qty, price;
        std::array<double, 4> pct;
        double gross, disc, amount;
    };
    const Case cases[] = {
        {"two percents on an odd price", 7, 1250.50, {12.5, 2.5, 0, 0}, 8753.50, 1285.67, 7467.83},
        {"rounding of each step", 3, 33.33, {10, 5, 0, 0}, 99.99, 14.50, 85.49},
        {"no percents", 3, 0.335, {0, 0, 0, 0}, 1.01, 0, 1.01},
        {"all four cascade", 1, 1000, {10, 10, 10, 10}, 1000, 343.90, 656.10},
        {"negative percents give no discount", 2, 50, {-10, 5, 0, 0}, 100, 0, 100},
        {"a negative percent lowers the discount", 1, 100, {10, -5, 0, 0}, 100, 5.50, 94.50},
        {"half cents round up", 1, 0.005, {0, 0, 0, 0}, 0.01, 0, 0.01},
    };
    for (const Case& c : cases) {
        const LineAmount a = cascadeLine(c.qty, c.price, c.pct);
        EXPECT_NEAR(a.gross, c.gross, 1e-9) << c.name;
        EXPECT_NEAR(a.discount, c.disc, 1e-9) << c.name;
        EXPECT_NEAR(a.amount, c.amount, 1e-9) << c.name;
    }
}

// The same cascade over a gross kept whole (the purchase request) and over a rounded one: only the gross, and
// with it the discount, differ; the net is rounded either way.
TEST(LineArithmetic, CascadeOverAnUnroundedGrossKeepsItsDecimals)
{
    struct Case {
        const char* name;
        Gross mode;
        double qty, price;
        std::array<double, 4> pct;
        double gross, disc, amount;
    };
    const Case cases[] = {
        {"request: two percents on a whole gross", Gross::Unrounded, 2, 100, {10, 5, 0, 0}, 200, 29, 171},
        {"request: discount is the whole gross less the net", Gross::Unrounded, 3, 0.3351, {10, 0, 0, 0}, 1.0053, 0.0953, 0.91},
        {"order: the same line on a rounded gross", Gross::Rounded, 3, 0.3351, {10, 0, 0, 0}, 1.01, 0.10, 0.91},
        {"request: no discount keeps the whole gross", Gross::Unrounded, 3, 0.3351, {0, 0, 0, 0}, 1.0053, 0, 1.0053},
        {"order: no discount rounds the gross", Gross::Rounded, 3, 0.3351, {0, 0, 0, 0}, 1.01, 0, 1.01},
        {"request: discounts adding up below 0 give none", Gross::Unrounded, 1, 10.005, {-10, 5, 0, 0}, 10.005, 0, 10.005},
    };
    for (const Case& c : cases) {
        const LineAmount a = cascadeLine(c.qty, c.price, c.pct, c.mode);
        EXPECT_NEAR(a.gross, c.gross, 1e-9) << c.name;
        EXPECT_NEAR(a.discount, c.disc, 1e-9) << c.name;
        EXPECT_NEAR(a.amount, c.amount, 1e-9) << c.name;
        // What the cell shows of the discount is what the amount was taken with.
        EXPECT_DOUBLE_EQ(cellNumber(cellText(a.discount)), a.discount) << c.name;
    }
}

// The order totals: the percent governs the discount amount; a typed amount becomes a percent and back.
TEST(LineArithmetic, TotalsTakeDiscountAndVatOnLinesWithCharges)
{
    const Totals t = documentTotals(850000 + 150000, 2.5, 11);
    EXPECT_DOUBLE_EQ(t.discount, 25000);
    EXPECT_DOUBLE_EQ(t.vat, 107250);
    EXPECT_DOUBLE_EQ(t.total, 1082250);

    // 12,345 typed on 1,000,000 is 1.23 %, and the next recompute makes it 12,300.
    const double pct = discountPercentOf(12345, 1000000, 0);
    EXPECT_DOUBLE_EQ(pct, 1.23);
    EXPECT_DOUBLE_EQ(documentTotals(1000000, pct, 0).discount, 12300);
    // Typed while the sum is 0: the percent stays, VAT and total use the amount as typed.
    EXPECT_DOUBLE_EQ(discountPercentOf(500, 0, 7), 7);
    const Totals typed = documentTotalsWithAmount(0, 500, 10);
    EXPECT_DOUBLE_EQ(typed.vat, -50);
    EXPECT_DOUBLE_EQ(typed.total, -550);
}

TEST(LineArithmetic, CellsReadTheirLeadingNumber)
{
    const std::pair<const char*, double> cases[] = {{"1,000", 1}, {"12.5", 12.5}, {"  7", 7}, {"-3.25x", -3.25},
                                                    {"abc", 0},   {"", 0},        {"1.2.3", 1.2}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(cellNumber(QString::fromLatin1(text)), value) << text;
    EXPECT_EQ(cellText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(cellText(1000), QStringLiteral("1000"));
    EXPECT_EQ(cellText(0), QStringLiteral("0"));
}

// Rupiah VAT in whole rupiah, rounded down: a true fraction is dropped (half a rupiah, 99 sen, 1 sen), binary
// error of a product that should be whole is not (626,069 read as 626,068.9999999 or 626,069.0000001).
TEST(LineArithmetic, RupiahVatIsWholeRupiahRoundedDown)
{
    struct Case {
        const char* name;
        double amount, whole;
    };
    const Case amounts[] = {
        {"a half", 170.5, 170},
        {"99 sen", 198.99, 198},
        {"0.99 sen", 198.0099, 198},
        {"one sen", 626069.01, 626069},
        {"below a rupiah", 0.99, 0},
        {"binary error above", 626069.0000001, 626069},
        {"binary error below", 626068.9999999, 626069},
        {"1.15 x 100 in binary, 114.99999999999999", 1.15 * 100, 115},
        {"a large amount with 99 sen", 123456789012.99, 123456789012},
        {"already whole", 808922, 808922},
        {"negative: towards zero", -170.5, -170},
        {"zero", 0, 0},
    };
    for (const Case& c : amounts)
        EXPECT_EQ(wholeRupiah(c.amount), c.whole) << c.name;

    // base x percent / 100, as the documents multiply their doubles.
    struct VatCase {
        const char* name;
        double base, percent, vat;
    };
    const VatCase vats[] = {
        {"1,550 at 11 %: 170.50", 1550, 11, 170},
        {"1,809 at 11 %: 198.99", 1809, 11, 198},
        {"5,691,537.60 at 11 %: 626,069.136", 5691537.60, 11, 626069},
        {"1,000 at 11 %: exactly 110", 1000, 11, 110},
        {"14,229,007.10 at 11 %: 1,565,190.781", 14229007.10, 11, 1565190},
        {"a rupiah base at 12 % of 11/12", 1000000 * 11.0 / 12, 12, 110000},
    };
    for (const VatCase& c : vats) {
        EXPECT_EQ(rupiahVat(c.base, c.percent), c.vat) << c.name;
        EXPECT_EQ(vatOf(c.base, c.percent, QStringLiteral("IDR")), c.vat) << c.name;
    }
    // Another currency's VAT stays to cents, half up.
    EXPECT_DOUBLE_EQ(vatOf(1550, 11, QStringLiteral("USD")), 170.5);
    EXPECT_DOUBLE_EQ(vatOf(348.96, 11, QStringLiteral("USD")), 38.39);
}
