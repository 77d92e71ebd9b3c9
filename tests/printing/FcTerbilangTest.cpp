// The database function fc_Terbilang gives the same words on both backends: for whole numbers the words of the
// amount in words without its unit, for fractions the digits after "Koma ".
#include "DbTest.h"

#include "printing/mdlTerbilang.h"

namespace {

// Holds the C++ words of mdlTerbilang and the SQL function fc_Terbilang to the same text. Each
// number is kept as a string, converted to double for the C++ call and pasted unchanged into the
// SELECT, so both sides start from the same digits.
class FcTerbilang : public testsupport::DbTest {};

TEST_P(FcTerbilang, WholeNumbersAreTheAmountInWordsWithoutUnit)
{
    // All of these stay below 2^53, so the double holds each whole number exactly.
    const char* const numbers[] = {"0",          "1",          "11",         "19",      "25",         "100",
                                   "115",        "999",        "1000",       "1100",    "21000",      "110000",
                                   "1001000",    "1500000",    "2000001",    "3000000000", "1000000000000",
                                   "999999999999999", "1000000000000000", "123456789012345", "-2500"};
    for (const char* n : numbers) {
        const double x = QString::fromLatin1(n).toDouble();
        QString expected = mdlTerbilang::Terbilang(x);
        // The unit must be there before it is cut: chop(7) removes "Rupiah " with its trailing
        // space, and would otherwise eat into the words.
        ASSERT_TRUE(expected.endsWith(QLatin1String("Rupiah "))) << n;
        expected.chop(7);
        EXPECT_EQ(mdlTerbilang::NumberWords(x), expected) << n;
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT fc_Terbilang(%1)").arg(QLatin1String(n))).toString(), expected) << n;
    }
}

TEST_P(FcTerbilang, FractionsLimitsAndNull)
{
    struct Case {
        const char* number;
        const char* words;
    };
    // Rounding to four decimals comes before the words are chosen: 2.99996 becomes 3 and loses its
    // "Koma" part, while -0.00001 becomes zero but keeps "Negatif". Zeros after the point are
    // spoken when a digit follows (2.05) and dropped at the end (12.5000). At 10^18 and its
    // negative the words are empty.
    const Case cases[] = {
        {"2.5", "Dua Koma Lima "},
        {"2.05", "Dua Koma Nol Lima "},
        {"0.0001", "Nol Koma Nol Nol Nol Satu "},
        {"1.23456", "Satu Koma Dua Tiga Empat Enam "},  // four decimals, rounded
        {"2.99996", "Tiga "},
        {"12.5000", "Dua belas Koma Lima "},
        {"-0.75", "Negatif Nol Koma Tujuh Lima "},
        {"-0.00001", "Negatif Nol "},
        {"1000000000000000000", ""},
        {"-1000000000000000000", ""},
    };
    for (const Case& c : cases) {
        const QString words = QString::fromUtf8(c.words);
        EXPECT_EQ(mdlTerbilang::NumberWords(QString::fromLatin1(c.number).toDouble()), words) << c.number;
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT fc_Terbilang(%1)").arg(QLatin1String(c.number))).toString(), words)
            << c.number;
    }
    // Tested with isNull because toString would turn both NULL and an empty result into the same
    // empty text.
    EXPECT_TRUE(cnn().scalar(QStringLiteral("SELECT fc_Terbilang(NULL)")).isNull());
}

// As the print queries call it: on stored quantities.
TEST_P(FcTerbilang, OnStoredQuantities)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, Seq_No, Qty) "
                                             "VALUES ('GEN', 'K', 'X', 1, 12.5), ('GEN', 'K', 'X', 2, 3)")))
        << cnn().errorText().toStdString();
    auto rs = cnn().query(QStringLiteral("SELECT fc_Terbilang(Qty) AS w FROM Inv_Order_Pembelian_Detail ORDER BY Seq_No"));
    // Stops here on a failed query or a wrong row count, since the lines below read both rows.
    ASSERT_TRUE(rs && rs->RecordCount() == 2);
    EXPECT_EQ(rs->valueAt(0, 0).toString(), QStringLiteral("Dua belas Koma Lima "));
    EXPECT_EQ(rs->valueAt(1, 0).toString(), QStringLiteral("Tiga "));
}

}  // namespace

ERP_DB_TEST_SUITE(FcTerbilang);
