/*
 * Checks the quotation arithmetic without a database or window: one line's price, discount and
 * amount, the reading of a typed quantity, and the header totals. Lines are rounded to cents at
 * each step while header sums are not, so the two groups of expected values cannot be worked out
 * in the same way.
 */
#include "sales/QuotationMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "QStringPrinters.h"

TEST(QuotationMath, OneLineFromOriPriceRatePercentsAndFreight)
{
    struct Case {
        const char* name;
        sales::QuotationLineInput in;
        double harga, discount, amount;
        std::optional<double> net;
        double withOngkir;
    };
    // Inputs are quantity, Ori Price, rate, six percents and freight. The first case: 3 x 100 =
    // 300, 10% is 30, 5% of the remaining 270 is 13.5, so the discount is 43.5, the amount 256.5
    // and the net price 85.5. In the half-cent case 49.975 becomes 49.98, less 3.75 gives 46.23.
    const Case cases[] = {
        {"two percents, no freight", {3, 100, 1, {10, 5, 0, 0, 0, 0}, 0}, 100, 43.5, 256.5, 85.5, 85.5},
        {"the same with freight 2 per unit: freight outside the discount", {3, 100, 1, {10, 5, 0, 0, 0, 0}, 2}, 100,
         43.5, 262.5, 85.5, 87.5},
        {"all percents 0", {3, 33.34, 1, {}, 1.1}, 33.34, 0, 103.32, 33.34, 34.44},
        {"Harga is Ori Price x Rate rounded", {2, 1.5, 15234.567, {}, 0}, 22851.85, 0, 45703.7, 22851.85, 22851.85},
        {"six percents cascade, each rounded", {1, 1000, 1, {10, 10, 10, 10, 10, 10}, 0}, 1000, 468.56, 531.44, 531.44,
         531.44},
        {"quantity 0: no net price", {0, 100, 1, {10, 0, 0, 0, 0, 0}, 5}, 100, 0, 0, std::nullopt, 12},
        {"negative percent gives no discount", {2, 50, 1, {-10, 0, 0, 0, 0, 0}, 0}, 50, 0, 100, 50, 50},
        {"a gross of exactly half a cent goes up", {2.5, 19.99, 1, {7.5, 0, 0, 0, 0, 0}, 0}, 19.99, 3.75, 46.23, 18.49,
         18.49},
    };
    for (const Case& c : cases) {
        // The 7 shows in the quantity 0 case: without a net price of its own, the price with
        // freight is 7 + 5 = 12. Elsewhere it is the line's net price plus freight, 85.5 + 2 =
        // 87.5.
        const sales::QuotationLine r = sales::quotationLine(c.in, 7);
        EXPECT_DOUBLE_EQ(r.harga, c.harga) << c.name;
        EXPECT_NEAR(r.discount, c.discount, 1e-9) << c.name;
        EXPECT_NEAR(r.amount, c.amount, 1e-9) << c.name;
        EXPECT_EQ(r.hargaNet.has_value(), c.net.has_value()) << c.name;
        if (r.hargaNet && c.net) {
            EXPECT_NEAR(*r.hargaNet, *c.net, 1e-9) << c.name;
        }
        EXPECT_NEAR(r.hargaWithOngkir, c.withOngkir, 1e-9) << c.name;
    }
}

TEST(QuotationMath, TypedQuantityBelowOneOrAWordIsOne)
{
    const QList<QPair<QString, double>> cases{{"3", 3}, {"2.5", 2.5}, {"0", 1}, {"-4", 1}, {"abc", 1}, {"", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(sales::quotationQty(c.first), c.second) << c.first.toStdString();
}

TEST(QuotationMath, HeaderSumsAreNotRoundedAndThePercentGoverns)
{
    struct Case {
        QList<double> lines, charges;
        double pctDisc, pctVat;
        double sum, discount, vat, total;
    };
    // The second case: 3.33% of 100.01 is 3.330333, and 11% of the remaining 96.679667 is
    // 10.63476337. The third shows that charges are discounted and taxed like lines: 1000 - 100 +
    // 90 = 990.
    const Case cases[] = {
        {{100.01, 0.02}, {50}, 0, 0, 150.03, 0, 0, 150.03},
        {{100.01}, {}, 3.33, 11, 100.01, 3.330333, 10.63476337, 107.31443037},
        {{}, {1000}, 10, 10, 1000, 100, 90, 990},
    };
    for (const Case& c : cases) {
        const sales::QuotationTotals t = sales::quotationTotals(c.lines, c.charges, c.pctDisc, c.pctVat);
        EXPECT_NEAR(t.sum, c.sum, 1e-9);
        // The tolerance is far below a cent, so a discount rounded to 3.33 would fail.
        EXPECT_NEAR(t.discount, c.discount, 1e-7);
        EXPECT_NEAR(t.vat, c.vat, 1e-7);
        EXPECT_NEAR(t.total, c.total, 1e-7);
    }
}
