// The invoice totals and home-currency figures, without the window.
#include "receivables/ARMath.h"

#include <gtest/gtest.h>

#include "QStringPrinters.h"

namespace {

// Checks the invoice arithmetic by handing literal figures to the receivables functions and
// comparing the returned amounts. Apart from the test of deduction rounding, each test walks
// tables of cases whose expected values were worked out beforehand, so the functions are not
// checked against a copy of their own formulas. The cases are plain aggregates filled by position:
// reordering members here or in the input structs shifts figures into the wrong place, often
// without a compile error. The tests share no state and can run in any order.
TEST(ARMath, TotalsAndHomeCurrencyFigures)
{
    using receivables::BilledLine;
    using receivables::Deduction;
    struct Case {
        const char* name;
        // Filled in the order lines, deductions, currency, date, typed amount, VAT percent, VAT
        // amount, tax rate, then discount percent and discount, which most cases leave out. A line
        // is amount, VAT, exchange rate.
        receivables::TotalsInput in;
        // In the foreign case with a deduction, the lines are worth 22,750,000 rupiah for 1,500
        // dollars. That average rate turns the net 1,200 into 18,200,000 and the deducted 300 into
        // 4,550,000, while the VAT of 132 goes at the tax rate: 132 x 15,200 = 2,006,400.
        double amount, ppnPercent, ppnAmount, dpAr, totalDppIdr, totalPpnIdr, discount = 0;
    };
    const QDate may24(2024, 5, 10);
    // The two discount cases in rupiah differ in the typed amount. Where it equals the billed
    // 5,500,000, the typed discount of 500,000 stands, although 9.0909 % would give 499,999.50.
    // Where it is 0 against billed lines of 1,000,000, the discount is taken anew from the 10 %:
    // 100,000, leaving VAT of 99,000.
    const Case cases[] = {
        {"home currency with a deduction",
         {{{1000000, 110000, 1}, {500000, 55000, 1}}, {{300000, 33000}}, "IDR", may24, 0, 0, 0, 1},
         1200000, 11, 132000, 300000, 1200000, 132000},
        {"foreign currency valued at the lines' average rate",
         {{{1000, 110, 15000}, {500, 55, 15500}}, {{300, 33}}, "USD", QDate(2023, 1, 10), 0, 0, 0, 15200},
         1200, 11, 132, 4550000, 18200000, 2006400},
        {"home-currency VAT is whole",
         {{{1234567, 1, 1}}, {}, "IDR", may24, 0, 0, 0, 1}, 1234567, 11, 135802, 0, 1234567, 135802},
        // 1,234,567 x 1.5 = 1,851,850.50 in rupiah, its 11 % 203,703.555.
        {"foreign VAT to cents, its home-currency VAT in whole rupiah, rounded down",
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
        // A discount lowers the VAT and the home tax base; the one computation the save repeats.
        {"a discount typed on billed lines", {{{5500000, 605000, 1}}, {}, "IDR", may24, 5500000, 11, 550000, 1, 9.0909, 500000},
         5500000, 11, 550000, 0, 5000000, 550000, 500000},
        {"a new amount takes the discount percent", {{{1000000, 110000, 1}}, {}, "IDR", may24, 0, 11, 0, 1, 10, 0},
         1000000, 11, 99000, 0, 900000, 99000, 100000},
        {"a delivery net of its header discount, a down payment deducted",
         {{{33000000, 3630000, 1}}, {{5000000, 550000}}, "IDR", QDate(2026, 3, 10), 0, 11, 0, 1},
         28000000, 11, 3080000, 5000000, 28000000, 3080000},
        {"foreign with a discount: home VAT on the net at the tax rate",
         {{{1250, 137.5, 16250}}, {}, "USD", QDate(2026, 3, 10), 1250, 11, 0, 16310, 4, 50},
         1250, 11, 132, 0, 19500000, 2152920, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const receivables::Totals t = receivables::calcTotals(c.in);
        // The tolerance absorbs binary rounding, for instance from an average rate of
        // 15,166.666..., yet is far below a cent, so a wrongly rounded figure still fails.
        EXPECT_NEAR(t.amount, c.amount, 1e-6);
        EXPECT_DOUBLE_EQ(t.ppnPercent, c.ppnPercent);
        EXPECT_NEAR(t.ppnAmount, c.ppnAmount, 1e-6);
        EXPECT_NEAR(t.dpAr, c.dpAr, 1e-6);
        EXPECT_NEAR(t.totalDppIdr, c.totalDppIdr, 1e-6);
        EXPECT_NEAR(t.totalPpnIdr, c.totalPpnIdr, 1e-6);
        EXPECT_NEAR(t.discount, c.discount, 1e-6);
    }
}

TEST(ARMath, DeductionsAreRoundedToCents)
{
    receivables::TotalsInput in;
    in.currency = QStringLiteral("IDR");
    in.lines = {{1000, 110, 1}};
    in.deductions = {{100.005, 11.004}};
    const receivables::Totals t = receivables::calcTotals(in);
    // Stops the test here if the count is wrong, since the next lines index the first deduction.
    ASSERT_EQ(t.deductions.size(), 1);
    EXPECT_DOUBLE_EQ(t.deductions[0].dpp, 100.01);
    EXPECT_DOUBLE_EQ(t.deductions[0].ppn, 11);
    // The amount must come from the rounded deduction: 1,000 - 100.01 = 899.99. Subtracting the
    // raw 100.005 would give 899.995 and fail.
    EXPECT_NEAR(t.amount, 899.99, 1e-9);
}

}  // namespace

namespace {

// The base uses the exchange rate and the VAT the tax rate: 10 less 1 is 9, so 9 x 150 = 1,350,
// and 11 % of 9 x 155 is 153.45, cut to 153.
TEST(ARMath, HomeFiguresOfAnInvoiceWithoutBilledSales)
{
    struct Case {
        const char* name;
        double amount, discount, percent, vat, rate, taxRate;
        const char* currency;
        // The last figure is the VAT in the invoice's own currency. It is worked out again from
        // the discounted amount, 1.1 becoming 0.99, but a foreign invoice entered with 0 stays at
        // 0 even though its home VAT is 153.
        double dppIdr, ppnIdr, vatSaved;
    };
    const Case cases[] = {
        {"foreign with VAT: home figures on the discounted amount, VAT again to cents", 10, 1, 11, 1.1, 150, 155, "USD", 1350, 153, 0.99},
        {"foreign without VAT keeps no VAT", 10, 1, 11, 0, 150, 155, "USD", 1350, 153, 0},
        {"home currency keeps its VAT, its tax base net of the discount", 1000, 100, 11, 99, 1, 1, "IDR", 900, 99, 99},
        {"a free invoice less 10 %", 12000000, 1200000, 11, 1188000, 1, 1, "IDR", 10800000, 1188000, 1188000},
        {"a dollar invoice less its discount at the tax rate", 1250, 50, 11, 132, 16250, 16310, "USD", 19500000, 2152920, 132},
        {"the home tax base to cents", 12.345, 0, 0, 0, 3.3333, 1, "USD", 41.15, 0, 0},
    };
    for (const Case& c : cases) {
        const auto h = receivables::unbilledHome(c.amount, c.discount, c.percent, c.vat, c.rate, c.taxRate, QString::fromLatin1(c.currency));
        // Compared almost to the last bit, so results must arrive already rounded: 12.345 x 3.3333
        // = 41.1495885 has to come back as 41.15.
        EXPECT_DOUBLE_EQ(h.totalDppIdr, c.dppIdr) << c.name;
        EXPECT_DOUBLE_EQ(h.totalPpnIdr, c.ppnIdr) << c.name;
        EXPECT_DOUBLE_EQ(h.ppnAmount, c.vatSaved) << c.name;
    }
}

// For dollars the stored figure is passed over: (1,250 - 50) x 16,310 = 19,572,000, not the stored
// 19,500,000. The result is rounded to cents, 0.05 x 3.3 = 0.165 giving 0.17.
TEST(ARMath, TheTaxBaseInRupiahIsTheNetAmountAtTheTaxRate)
{
    struct Case {
        const char* currency;
        double amount, discount, taxRate, stored, base;
    };
    for (const Case& c : {Case{"IDR", 12000000, 1200000, 1, 10800000, 10800000}, Case{"USD", 1250, 50, 16310, 19500000, 19572000},
                          Case{"USD", 0.05, 0, 3.3, 0, 0.17}}) {
        EXPECT_DOUBLE_EQ(receivables::taxBaseHome(QString::fromLatin1(c.currency), c.amount, c.discount, c.taxRate, c.stored), c.base)
            << c.currency << " " << c.amount;
    }
}

TEST(ARMath, ADeductionIsValuedAsItsShareOfTheDownPaymentsHomeFigures)
{
    struct Case {
        const char* name;
        double dpp, ppn, rate, taxRate;
        // In order: the down payment's amount, its home value, its VAT and its home VAT.
        receivables::DownPaymentFigures dp;
        double dppIdr, ppnIdr;
    };
    // Amount and VAT are shared out separately: 250 / 1,000 of 15,200,000 is 3,800,000, and 27.5 /
    // 110 of 1,700,500 is 425,125. A down payment figure of zero cannot be divided by, so that
    // part alone falls back to a rate: 250 x 15,000 for the amount, 10 x 15,500 for the VAT.
    const Case cases[] = {
        {"a share of each", 250, 27.5, 15000, 15500, {1000, 15200000, 110, 1700500}, 3800000, 425125},
        {"a share to cents", 1, 1, 1, 1, {3, 100, 3, 100}, 33.33, 33.33},
        {"no amount: at the deduction's rate", 250, 0, 15000, 15500, {0, 0, 0, 0}, 3750000, 0},
        {"no VAT: at the deduction's tax rate", 250, 10, 15000, 15500, {1000, 15000000, 0, 0}, 3750000, 155000},
    };
    for (const Case& c : cases) {
        const auto h = receivables::deductionHome(c.dpp, c.ppn, c.rate, c.taxRate, c.dp);
        EXPECT_DOUBLE_EQ(h.dpp, c.dppIdr) << c.name;
        EXPECT_DOUBLE_EQ(h.ppn, c.ppnIdr) << c.name;
    }
}

TEST(ARMath, FacilityRemarksAndSerialProposals)
{
    struct Remarks {
        const char* code;
        int count;
        const char* fifth;
    };
    // Codes 07 and 08 have their own lists; an ordinary code or an empty one gives an empty list.
    for (const Remarks& r : {Remarks{"07 - Penyerahan", 27, "5 - (Tidak ada Cap)"}, Remarks{"08 - Dibebaskan", 10, "5 - PPN Dibebaskan Sesuai Dengan PP Nomor 81 Tahun 2015"},
                             Remarks{"01 - Biasa", 0, ""}, Remarks{"", 0, ""}}) {
        const QStringList list = receivables::facilityRemarks(QString::fromLatin1(r.code));
        EXPECT_EQ(list.size(), r.count) << r.code;
        // An empty list has no fifth entry, and reading it would be out of range.
        if (r.count) {
            EXPECT_EQ(list.at(4), QString::fromLatin1(r.fifth)) << r.code;
            // Each entry begins with its position, the number stored for it.
            for (int i = 0; i < list.size(); ++i)
                EXPECT_TRUE(list.at(i).startsWith(QString::number(i + 1) + QLatin1Char(' '))) << r.code << " " << i;
        }
    }
    struct Serial {
        const char* prefix;
        const char* yy;
        // The highest serial in use, without the leading "010." that the proposal adds; empty when
        // there is none yet.
        const char* highest;
        const char* next;
    };
    // Numbering starts at 1 and is padded to eight digits. After 99999999 it grows to nine digits
    // rather than wrapping to zero or being cut.
    for (const Serial& s : {Serial{"900", "25", "", "010.900-25.00000001"},
                            Serial{"900", "25", "900-25.00000041", "010.900-25.00000042"},
                            Serial{"900", "26", "900-26.99999999", "010.900-26.100000000"}})
        EXPECT_EQ(receivables::nextTaxSerial(QString::fromLatin1(s.prefix), QString::fromLatin1(s.yy), QString::fromLatin1(s.highest)),
                  QString::fromLatin1(s.next))
            << s.highest;
}

}  // namespace
