// The number and date display formats that grids, boxes and reports share, in two regional forms.
#include "platform/format/Formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using textformat::Formatter;

#include "QStringPrinters.h"

namespace {

// Runs tables of values and format strings through the formatter and compares the text with what
// is expected for English and Indonesian. The locales are passed in explicitly, so the results
// don't depend on the regional settings of the machine. Number rows become one parameterized test
// each, while dates and the classification of formats loop over local tables. The two locales swap
// the grouping and decimal marks, so a mark that ignores the locale fails in one of the columns.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

// One row of the number table. The format may hold up to three sections parted by ';': for
// positive, negative and zero values; the expected texts are read as UTF-8.
struct NumberCase {
    double value;
    const char* format;
    const char* english;
    const char* indonesian;
};

// The section is chosen after rounding: -0.004 at two decimals becomes 0.00, so a third section
// "-" prints just "-". Rounding can also lengthen the number, as 999.5 becomes 1,000 and gains a
// group. Decimals round from the shortest text of the double, so 2.675 gives 2.68, yet a huge
// whole number shows its exact binary value: 1e23 prints as 99,999,999,999,999,991,611,392.
const NumberCase kNumbers[] = {
    {1234.5, "#,##0.00", "1,234.50", "1.234,50"},
    {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89"},
    {0, "#,##0.00", "0.00", "0,00"},
    {-1500.5, "#,##0.00", "-1,500.50", "-1.500,50"},
    {1234.5, "#,##0", "1,235", "1.235"},
    {999.5, "#,##0", "1,000", "1.000"},
    {1e15, "#,##0", "1,000,000,000,000,000", "1.000.000.000.000.000"},
    {12345678901234.56, "#,##0.00", "12,345,678,901,234.56", "12.345.678.901.234,56"},
    // Halves round away from zero, on the value as written (not on its binary double, which lies below).
    {0.125, "#,##0.00", "0.13", "0,13"},
    {-0.125, "#,##0.00", "-0.13", "-0,13"},
    {2.675, "#,##0.00", "2.68", "2,68"},
    {1.005, "#,##0.00", "1.01", "1,01"},
    {-0.005, "#,##0.00", "-0.01", "-0,01"},
    {2.125, "#,##0.0#", "2.13", "2,13"},
    {2.1, "#,##0.0#", "2.1", "2,1"},
    // A negative amount that shows as zero shows no sign (and the zero section when there is one).
    {-0.004, "#,##0.00", "0.00", "0,00"},
    {-0.004, "#,##0.00;(#,##0.00)", "0.00", "0,00"},
    {-0.004, "#,##0.00;(#,##0.00);-", "-", "-"},
    {-5, "#,##0.00;(#,##0.00)", "(5.00)", "(5,00)"},
    {-2500, "#,##0.00;(#,##0.00)", "(2,500.00)", "(2.500,00)"},
    {0, "#,##0;-#,##0;-", "-", "-"},
    // Digits without grouping, fixed digits, optional digits.
    {12, "0.0", "12.0", "12,0"},
    {1234.5, "0.0", "1234.5", "1234,5"},
    {1234.5, "0", "1235", "1235"},
    {7, "000", "007", "007"},
    {0.5, "#.##", ".5", ",5"},
    // Percent, quoted text and an escaped character.
    {0.25, "0%", "25%", "25%"},
    {0.2, "0%", "20%", "20%"},
    {12, "\"Rp \"#,##0", "Rp 12", "Rp 12"},
    {3, "0\\x", "3x", "3x"},
    // Values whose shortest text is long, tiny or huge, and powers of two (whose neighbours below lie nearer).
    {0.30000000000000004, "0.##################", "0.30000000000000004", "0,30000000000000004"},
    {0.1 + 0.7, "#,##0.0000000000000000", "0.7999999999999999", "0,7999999999999999"},
    {1e23, "#,##0", "99,999,999,999,999,991,611,392", "99.999.999.999.999.991.611.392"},
    {9007199254740992.0, "#,##0", "9,007,199,254,740,992", "9.007.199.254.740.992"},
    {0.000244140625, "0.##################", "0.000244140625", "0,000244140625"},
    {1125899906842624.0 * 8, "#,##0.00", "9,007,199,254,740,992.00", "9.007.199.254.740.992,00"},
    {std::ldexp(1.0, -60), "0.####################", "0.00000000000000000087", "0,00000000000000000087"},
    {5e-324, "#,##0.00", "0.00", "0,00"},
    {123456.78901234567, "#,##0.0000", "123,456.7890", "123.456,7890"},
    // No number to show.
    {std::numeric_limits<double>::quiet_NaN(), "#,##0.00", "", ""},
    {std::numeric_limits<double>::infinity(), "#,##0.00", "", ""},
};

class NumberFormats : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormats, InBothRegionalForms)
{
    const NumberCase& c = GetParam();
    const QString format = QString::fromUtf8(c.format);
    EXPECT_EQ(Formatter::number(c.value, format, kEnglish), QString::fromUtf8(c.english));
    EXPECT_EQ(Formatter::number(c.value, format, kIndonesian), QString::fromUtf8(c.indonesian));
}

// The test name carries the row's position from zero, so Case0 is the first row and a row inserted
// in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Table, NumberFormats, testing::ValuesIn(kNumbers),
                         [](const testing::TestParamInfo<NumberCase>& i) { return "Case" + std::to_string(i.index); });

TEST(DateFormats, QtPatternsWithTheLocalesNames)
{
    // Day and month are single digits to show the zero padding, they differ so that a swap is
    // noticed, and the hour is past noon to tell 14 from 02.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case {
        const char* format;
        const char* english;
        const char* indonesian;
    } cases[] = {
        {"dd-MM-yyyy", "05-03-2024", "05-03-2024"},
        {"dd/MM/yyyy", "05/03/2024", "05/03/2024"},
        {"dd-MM-yyyy hh:mm", "05-03-2024 14:07", "05-03-2024 14:07"},
        {"HH:mm", "14:07", "14:07"},
        {"dd MMMM yyyy", "05 March 2024", "05 Maret 2024"},
        {"dd MMM yyyy", "05 Mar 2024", "05 Mar 2024"},
    };
    for (const Case& c : cases) {
        const QString format = QString::fromLatin1(c.format);
        EXPECT_EQ(Formatter::date(at, format, kEnglish), QString::fromUtf8(c.english)) << c.format;
        EXPECT_EQ(Formatter::date(at, format, kIndonesian), QString::fromUtf8(c.indonesian)) << c.format;
    }
    EXPECT_EQ(Formatter::date(QDate(2024, 3, 5), QStringLiteral("dd-MM-yyyy"), kEnglish), QStringLiteral("05-03-2024"));
    // An invalid date gives empty text, not a placeholder. QString() compares equal to an empty
    // string, so a null or an empty result both pass.
    EXPECT_EQ(Formatter::date(QDate(), QStringLiteral("dd-MM-yyyy"), kEnglish), QString());
    EXPECT_EQ(Formatter::date(QDateTime(), QStringLiteral("dd-MM-yyyy"), kEnglish), QString());
}

TEST(FormatKinds, NumberOrDateFormatAndItsDecimals)
{
    // The two flags are independent, and a format can be neither: "hh:mm" has no date part, and so
    // isn't a date format although the date function accepts time patterns. Decimals count
    // optional places too, so "0.0#" has 2.
    struct Case {
        const char* format;
        bool number;
        bool date;
        int decimals;
    } cases[] = {
        {"#,##0.00", true, false, 2},
        {"#,##0", true, false, 0},
        {"0.0", true, false, 1},
        {"#,##0.0#;(#,##0.00)", true, false, 2},  // the first section decides
        {"\"Rp \"#,##0", true, false, 0},
        {"dd-MM-yyyy", false, true, 0},
        {"dd-MM-yyyy hh:mm", false, true, 0},
        {"yyyy", false, true, 0},
        {"\"0\"", false, false, 0},  // a quoted 0 is text
        {"", false, false, 0},
        {"hh:mm", false, false, 0},
    };
    for (const Case& c : cases) {
        const QString f = QString::fromUtf8(c.format);
        EXPECT_EQ(Formatter::isNumberFormat(f), c.number) << c.format;
        EXPECT_EQ(Formatter::isDateFormat(f), c.date) << c.format;
        // Decimals are asked only of number formats; the 0 in the other rows just fills the field.
        if (c.number) {
            EXPECT_EQ(Formatter::decimals(f), c.decimals) << c.format;
        }
    }
}

}  // namespace
