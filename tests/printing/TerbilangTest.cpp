/*
 * Checks the conversion of amounts into Indonesian words, first through whole sentences and then
 * through the word helpers beneath them. A table of amounts with expected texts drives Terbilang,
 * separate cases cover input it answers with an empty string, and the last test calls the helpers
 * directly at the edges of their ranges. The tests share no state, so they can run in any order.
 * Blanks count in every comparison, including those at the end of a text.
 */
#include "printing/mdlTerbilang.h"

#include <gtest/gtest.h>

using namespace mdlTerbilang;

namespace {

// Rows are filled by position, so the field order must match the table. The strings are read as
// UTF-8.
struct Case {
    double amount;
    const char* unit;
    const char* cent;
    const char* text;
};

TEST(Terbilang, AmountsInWords)
{
    // The contracted "Seribu" stands for a thousands group of exactly 1, while 21000 keeps "Satu
    // Ribu". The sign comes from the amount before rounding: -0.004 rounds to zero yet still reads
    // "Negatif".
    const Case cases[] = {
        {0, "", "", "Nol Rupiah "},
        {11, "", "", "Sebelas Rupiah "},
        {25, "", "", "Dua puluh Lima Rupiah "},
        {115, "", "", "Seratus Lima belas Rupiah "},
        {1000, "", "", "Seribu Rupiah "},
        {1001000, "", "", "Satu Juta Seribu Rupiah "},
        {1500000, "", "", "Satu Juta Lima Ratus Ribu Rupiah "},
        {100.25, "", "", "Seratus Rupiah Dua puluh Lima Sen "},
        {-2500, "", "", "Negatif Dua Ribu Lima Ratus Rupiah "},
        {100.25, "Rupiah", "Sen", "Seratus Rupiah Dua puluh Lima Sen"},
        {1000, "Rupiah", "Sen", "Seribu Rupiah"},
        // one thousand and one million
        {1000000, "", "", "Satu Juta Rupiah "},
        {21000, "", "", "Dua puluh Satu Ribu Rupiah "},
        {100, "", "", "Seratus Rupiah "},
        {1100, "", "", "Seribu Seratus Rupiah "},
        {110000, "", "", "Seratus Sepuluh Ribu Rupiah "},
        {10, "", "", "Sepuluh Rupiah "},
        {12, "", "", "Dua belas Rupiah "},
        {19, "", "", "Sembilan belas Rupiah "},
        {20, "", "", "Dua puluh Rupiah "},
        {999, "", "", "Sembilan Ratus Sembilan puluh Sembilan Rupiah "},
        {2000001, "", "", "Dua Juta Satu Rupiah "},
        {3000000000.0, "", "", "Tiga Milyar Rupiah "},
        {1000000000000.0, "", "", "Satu Trilyun Rupiah "},
        {999999999999999.0, "", "",
         "Sembilan Ratus Sembilan puluh Sembilan Trilyun Sembilan Ratus Sembilan puluh Sembilan Milyar "
         "Sembilan Ratus Sembilan puluh Sembilan Juta Sembilan Ratus Sembilan puluh Sembilan Ribu "
         "Sembilan Ratus Sembilan puluh Sembilan Rupiah "},
        // cents: none written without cents; rounded half up; a unit word ending in a blank is followed directly
        {12345, "", "", "Dua belas Ribu Tiga Ratus Empat puluh Lima Rupiah "},
        {0.29, "", "", "Nol Rupiah Dua puluh Sembilan Sen "},
        {1.005, "", "", "Satu Rupiah Satu Sen "},  // half a cent, though its double lies below
        {1.994, "", "", "Satu Rupiah Sembilan puluh Sembilan Sen "},
        {1.996, "", "", "Dua Rupiah "},  // 99.6 cents make the next whole unit
        {1000000.1, "", "", "Satu Juta Rupiah Sepuluh Sen "},
        {12.5, "US Dollar", "Cent", "Dua belas US Dollar Lima puluh Cent"},
        {12.5, "Rupiah ", "Sen", "Dua belas Rupiah Lima puluh Sen"},
        {1000, " Rupiah", "", "Seribu  Rupiah"},  // the receivable invoice passes a blank before the unit
        // below one
        {-0.5, "", "", "Negatif Nol Rupiah Lima puluh Sen "},
        {-0.004, "", "", "Negatif Nol Rupiah "},
        {-0.001, "", "", "Negatif Nol Rupiah "},
        {-0.996, "", "", "Negatif Satu Rupiah "},
        {-1e-300, "", "", "Negatif Nol Rupiah "},
        {-0.0, "", "", "Nol Rupiah "},  // negative zero is not below 0
        // beyond the trillions the trillion group counts on
        {1e15, "", "", "Seribu Trilyun Rupiah "},
        {2500000000000000.0, "", "", "Dua Ribu Lima Ratus Trilyun Rupiah "},
    };
    // EXPECT_EQ does not stop the test, so one run reports every failing row. Some amounts occur
    // twice, such as 100.25, and there the expected text tells the rows apart.
    for (const Case& c : cases)
        EXPECT_EQ(Terbilang(c.amount, QString::fromUtf8(c.unit), QString::fromUtf8(c.cent)), QString::fromUtf8(c.text))
            << c.amount;
}

TEST(Terbilang, OutOfRange)
{
    EXPECT_EQ(Terbilang(1e18), QString());
    // NaN compares false with every limit, so it needs its own check beside the large value.
    EXPECT_EQ(Terbilang(std::nan("")), QString());
}

TEST(Terbilang, WordTables)
{
    // Zero gives no word here, yet Terbilang(0) reads "Nol Rupiah ", so "Nol" has to be added
    // outside this helper.
    EXPECT_EQ(HundredsToWords(0), QString());
    EXPECT_EQ(HundredsToWords(100), QStringLiteral("Seratus "));
    EXPECT_EQ(HundredsToWords(205), QStringLiteral("Dua Ratus Lima "));
    EXPECT_EQ(HundredsToWords(1000), QString());
    EXPECT_EQ(UnitWord(1), QStringLiteral("Satu "));
    EXPECT_EQ(UnitWord(13), QStringLiteral("Tiga belas "));
    // The teens belong to UnitWord and the tens from 20 up to TensWord, which takes the tens
    // digit: 25 reads as TensWord(2) followed by "Lima ".
    EXPECT_EQ(UnitWord(20), QString());
    EXPECT_EQ(TensWord(2), QStringLiteral("Dua puluh "));
    EXPECT_EQ(TensWord(9), QStringLiteral("Sembilan puluh "));
    EXPECT_EQ(TensWord(1), QString());
}

}  // namespace
