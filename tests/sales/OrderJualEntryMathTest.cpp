/*
 * Checks the arithmetic of a sales order without a database or a window: line amounts after six
 * discount percents, order totals, a changed VAT percent, the choice of percents after a discount
 * look-up, and the text of the credit question. Most tests walk a table of named cases and put the
 * name in a trace, so a failure tells which row broke. The results are compared as money already
 * rounded to two decimals.
 */
#include "sales/OrderJualMath.h"

#include <gtest/gtest.h>

using namespace sales;

namespace {

// Inputs come first and the expected results last, since the cases fill the struct by position. A
// new field in the middle would shift the values of each row.
struct OrderLineCase {
    const char* name;
    double qty, price;
    std::array<double, 6> pct;
    double gross, discount, amount;
};

}  // namespace

TEST(OrderJualEntryMath, ALineCascadesSixPercentsEachRoundedOnItsOwn)
{
    // Each percent works on what the previous one left, and each discount is rounded before the
    // next. For 7 x 12.35 = 86.45, 12.5 % is 10.81, leaving 75.64, and 2.5 % of that is 1.89, so
    // 12.70 in all. With -10 then 5 the expected discount is 0 and not 5, so the lower bound
    // applies to the sum of the steps.
    const OrderLineCase cases[] = {
        {"one percent", 10, 1000, {10, 0, 0, 0, 0, 0}, 10000, 1000, 9000},
        {"second percent of what the first left", 10, 1000, {10, 5, 0, 0, 0, 0}, 10000, 1450, 8550},
        {"each step rounded half up", 7, 12.35, {12.5, 2.5, 0, 0, 0, 0}, 86.45, 12.70, 73.75},
        {"all six steps count", 1, 1000, {10, 10, 10, 10, 10, 10}, 1000, 468.56, 531.44},
        {"a negative percent gives no discount", 1, 100, {-10, 0, 0, 0, 0, 0}, 100, 0, 100},
        {"discounts adding up to less than 0", 1, 100, {-10, 5, 0, 0, 0, 0}, 100, 0, 100},
        {"empty quantity", 0, 1000, {10, 0, 0, 0, 0, 0}, 0, 0, 0},
        {"gross rounded before discounts", 3, 33.333, {0, 0, 0, 0, 0, 0}, 100, 0, 100},
        {"quotation price copied", 3, 33.33, {0, 0, 0, 0, 0, 0}, 99.99, 0, 99.99},
    };
    for (const OrderLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderLineAmount a = orderLineAmount(c.qty, c.price, c.pct);
        EXPECT_DOUBLE_EQ(a.gross, c.gross);
        EXPECT_DOUBLE_EQ(a.discount, c.discount);
        EXPECT_DOUBLE_EQ(a.amount, c.amount);
    }
}

TEST(OrderJualEntryMath, TotalsRoundDiscountAndVatAndKeepTheSpareFreightOutside)
{
    struct Case {
        const char* name;
        QList<OrderLineFigures> lines;
        QList<double> charges;
        double discPct, vatPct;
        double sum, ongkir, discount, vat, total;
    };
    // A line is quantity, amount, freight per unit. In the charges case 500 + 250.5 = 750.5, less
    // 75.05 leaves 675.45, and VAT of 67.545 rounds to 67.55, giving 743. Freight of 0.999 and
    // 0.005 rounds per line to 1.00 + 0.01, where rounding the sum would give 1.00.
    const Case cases[] = {
        {"header percent 3.33 and VAT 11", {{1, 30000, 0}}, {}, 3.33, 11, 30000, 0, 999, 3190.11, 32191.11},
        {"freight per unit outside the total", {{4, 1000, 2500}}, {}, 0, 10, 1000, 10000, 0, 100, 1100},
        {"freight rounded per line", {{3, 0, 0.333}, {1, 0, 0.005}}, {}, 0, 0, 0, 1.01, 0, 0, 0},
        {"charges count in the sum", {{1, 500, 0}}, {250, 0.5}, 10, 10, 750.5, 0, 75.05, 67.55, 743},
        {"discount rounded half up", {{1, 0.5, 0}}, {}, 1, 0, 0.5, 0, 0.01, 0, 0.49},
        {"nothing at all", {}, {}, 5, 11, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderTotals t = orderTotals(c.lines, c.charges, c.discPct, c.vatPct);
        EXPECT_NEAR(t.sum, c.sum, 1e-9);
        EXPECT_NEAR(t.ongkir, c.ongkir, 1e-9);
        EXPECT_NEAR(t.discount, c.discount, 1e-9);
        EXPECT_NEAR(t.vat, c.vat, 1e-9);
        EXPECT_NEAR(t.total, c.total, 1e-9);
    }
}

TEST(OrderJualEntryMath, ANewVatPercentKeepsSumAndDiscount)
{
    OrderTotals t = orderTotals({{1, 30000, 0}}, {}, 3.33, 11);
    // The new VAT is taken on 30000 - 999 = 29001, so 10 % gives 2900.10.
    t = withVat(t, 10);
    EXPECT_DOUBLE_EQ(t.discount, 999);
    EXPECT_DOUBLE_EQ(t.vat, 2900.10);
    EXPECT_DOUBLE_EQ(t.total, 31901.10);
}

TEST(OrderJualEntryMath, TheCustomerDiscountReplacesKeepsOrClearsTheLinePercents)
{
    const std::array<double, 6> typed{7, 1, 0, 0, 0, 0};
    struct Case {
        const char* name;
        CustomerDiscount found;
        std::array<double, 6> expected;
    };
    // The failed look-up differs from "no row" only by its fourth value, yet has the opposite
    // result: typed percents are kept, not zeroed.
    const Case cases[] = {
        {"no row: zeros over what was typed", {false, false, {}}, {0, 0, 0, 0, 0, 0}},
        {"a row with its scheme", {true, true, {10, 5, 2, 1, 0.5, 0.25}}, {10, 5, 2, 1, 0.5, 0.25}},
        {"a row whose scheme is gone: the line keeps its own", {true, false, {}}, typed},
        {"a failed look-up: the line keeps its own", {false, false, {}, true}, typed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineDiscountAfterLookup(c.found, typed), c.expected);
    }
}

TEST(OrderJualEntryMath, TheCreditQuestionNamesExposureAndLimitBetweenCarriageReturns)
{
    const QString cr(QChar(13));
    EXPECT_EQ(creditLimitQuestion(QStringLiteral("PT Maju"), 1234567.5, 0),
              QStringLiteral("Limit penjualan utk customer PT Maju ini telah melampui target...!!!") + cr + cr
                  + QStringLiteral(" Piutang : 1,234,567.50") + cr + cr + QStringLiteral(" Limit : 0.00") + cr + cr
                  + QStringLiteral(" Lanjutkan ? "));
    EXPECT_FALSE(creditLimitQuestion(QStringLiteral("X"), 1, 1).contains(QLatin1Char('\n')));
}
