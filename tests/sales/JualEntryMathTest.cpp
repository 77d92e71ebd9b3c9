/*
 * Checks the arithmetic of a sale without a database: line amounts, totals, the split of the
 * header discount over the lines, net order prices and the reading of typed numbers. Most tests
 * walk a table of hand-worked cases and name the failing one in the message. One test draws random
 * sales instead and compares the split with its rounding rule and with the discount that went in.
 */
#include "sales/JualMath.h"

#include "core/clsSystem.h"

#include <gtest/gtest.h>

#include <QString>

#include <random>

using sales::Percents;

namespace {

struct LineCase {
    const char* name;
    double qty, price;
    Percents pct;
    double gross, jlhDisc, amount;
    // netto is compared when hasNetto is true, so the 0 in the row with quantity 0 is not checked.
    bool hasNetto;
    double netto;
};

// Second row traced: 3 * 33.33 is 99.99; 10 percent is 9.999, rounded to 10.00, leaving 89.99; 5
// percent of that is 4.4995, rounded to 4.50. Together 14.50 is taken off and 85.49 remains.
const LineCase lineCases[] = {
    {"two cascaded discounts", 3, 1000, {10, 5}, 3000, 435, 2565, true, 855},
    {"each discount rounded before the next", 3, 33.33, {10, 5}, 99.99, 14.5, 85.49, true, 28.50},
    {"all six percents cascade", 1, 100, {10, 10, 10, 10, 10, 10}, 100, 46.86, 53.14, true, 53.14},
    {"quantity 0 leaves the net price alone", 0, 1000, {10}, 0, 0, 0, false, 0},
    {"no discount", 4, 12.5, {}, 50, 0, 50, true, 12.5},
    {"negative percents give no discount but a higher net", 1, 100, {-10}, 100, 0, 100, true, 110},
    {"gross rounded half up", 3, 0.335, {}, 1.01, 0, 1.01, true, 0.34},
    {"fractional quantity", 2.5, 10, {20}, 25, 5, 20, true, 8},
};

}  // namespace

TEST(JualLineMath, LineAmountsFollowTheCascade)
{
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.name);
        const sales::JualLine l = sales::calcJualLine(c.qty, c.price, c.pct);
        EXPECT_DOUBLE_EQ(l.gross, c.gross);
        EXPECT_DOUBLE_EQ(l.jlhDisc, c.jlhDisc);
        EXPECT_DOUBLE_EQ(l.amount, c.amount);
        EXPECT_EQ(l.hasNetto, c.hasNetto);
        if (c.hasNetto) {
            EXPECT_DOUBLE_EQ(l.netto, c.netto);
        }
    }
}

TEST(JualLineMath, TotalsLetTheDiscountAmountGovernThePercent)
{
    struct Case {
        const char* name;
        QList<double> lines, charges;
        // The percent is derived from the amount: 65 of 2665 is about 2.44. VAT is 11 percent of
        // the remaining 2600, so 286, and the total is 2886. With a sum of 0 there is nothing to
        // divide by, and prevPct is handed back.
        double disc, vatPct, prevPct;
        double sum, pct, vat, total;
    } cases[] = {
        {"lines, a charge, discount and VAT", {2565}, {100}, 65, 11, 0, 2665, 65.0 / 2665 * 100, 286, 2886},
        {"sum 0 keeps the previous percent", {}, {}, 0, 11, 7.5, 0, 7.5, 0, 0},
        {"no VAT", {100, 50.5}, {}, 0, 0, 3, 150.5, 0, 0, 150.5},
        {"VAT left unrounded", {10.01}, {}, 0, 11, 0, 10.01, 0, 1.1011, 11.1111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sales::JualTotals t = sales::calcJualTotal(c.lines, c.charges, c.disc, c.vatPct, c.prevPct);
        EXPECT_DOUBLE_EQ(t.sum, c.sum);
        EXPECT_DOUBLE_EQ(t.discountPercent, c.pct);
        EXPECT_NEAR(t.vat, c.vat, 1e-9);
        EXPECT_NEAR(t.total, c.total, 1e-9);
    }
}

TEST(JualLineMath, DiscountSharesOfEqualLinesGiveTheLastTheRest)
{
    // 100 / 300 is rounded to 0.33, which gives 330 for the first two lines; the last takes what
    // is left of 1000, so 340.
    EXPECT_EQ(sales::globalDiscShares({100, 100, 100}, 300, 1000), (QList<double>{330, 330, 340}));
    // A sum of 0: only the last line carries the discount.
    EXPECT_EQ(sales::globalDiscShares({0, 0}, 0, 50), (QList<double>{0, 50}));
    EXPECT_TRUE(sales::globalDiscShares({}, 0, 50).isEmpty());
}

TEST(JualLineMath, DiscountSharesAlwaysAddUpToTheHeaderDiscount)
{
    // The fixed seed repeats the same draws on each run with the same library, so a reported round
    // can be looked at again.
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<int> lineCount(1, 12), cents(1, 5000000), chargeCount(0, 3);
    for (int round = 0; round < 2000; ++round) {
        QList<double> lines;
        double sum = 0;
        const int n = lineCount(rng);
        for (int i = 0; i < n; ++i) {
            lines << cents(rng) / 100.0;
            sum += lines.last();
        }
        // Charges raise the sum but get no share of their own, so their part of the discount ends
        // up on the last line.
        for (int i = chargeCount(rng); i > 0; --i)
            sum += cents(rng) / 100.0;
        // The factor runs from 0 to 0.2999, so the discount stays below 30 percent of the sum and
        // can also be 0.
        const double disc = clsSystem::XRound(sum * (cents(rng) % 3000) / 10000.0, 2);
        const QList<double> shares = sales::globalDiscShares(lines, sum, disc);
        ASSERT_EQ(shares.size(), n);
        double given = 0;
        for (int i = 0; i + 1 < n; ++i) {
            // The ratio is rounded to two places and the share to whole units. The last line is
            // left out here because it takes the remainder, cents included.
            ASSERT_DOUBLE_EQ(shares[i], clsSystem::XRound(disc * clsSystem::XRound(lines[i] / sum, 2), 0)) << round;
            given += shares[i];
        }
        ASSERT_NEAR(given + shares.last(), disc, 1e-6) << "round " << round;
    }
}

TEST(JualLineMath, NetOrderPriceFoldsEveryPercent)
{
    struct Case {
        double price;
        // 999 less 12.5 percent is exactly 874.125 and 874.12 is expected, so rounding the net
        // price half up at the end would break that row. Zeros between percents do not end the
        // cascade: 1000 becomes 900, then 450.
        Percents pct;
        double net;
    } cases[] = {
        {999, {12.5}, 874.12},
        {1000, {10}, 900},
        {1000, {10, 5}, 855},
        {1000, {10, 0, 0, 0, 0, 50}, 450},
        {250.5, {}, 250.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(sales::netOrderPrice(c.price, c.pct), c.net) << c.price;
}

TEST(JualLineMath, StrictReadingRefusesAnythingButANumber)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"12.5", true, 12.5}, {" -3 ", true, -3}, {"", false, 0}, {"1,000", false, 0}, {"3x", false, 0}};
    for (const auto& c : cases) {
        // No case expects -1, so an accepted text whose value was not written would be noticed.
        double v = -1;
        EXPECT_EQ(sales::strictNumber(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}
