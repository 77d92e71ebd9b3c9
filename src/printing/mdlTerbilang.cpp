/*
 * Amounts are spelled from the largest group of three digits down to the units. Terbilang and
 * NumberWords both refuse values they can't word, split the rest into a whole part and a
 * remainder, and hand the whole part to wholeWords. That function words each group through
 * HundredsToWords, which draws on UnitWord and TensWord. These lower levels give empty text for
 * zero, so the two entry functions add "Nol " themselves. The remainder becomes a count of cents
 * in Terbilang and digits read one by one in NumberWords.
 */
#include "printing/mdlTerbilang.h"

#include "platform/format/DecimalRound.h"

#include <cmath>
#include <cstdint>

namespace mdlTerbilang {

namespace {

const char* const kUnits[] = {"Satu ",          "Dua ",          "Tiga ",          "Empat ",        "Lima ",
                              "Enam ",          "Tujuh ",        "Delapan ",       "Sembilan ",     "Sepuluh ",
                              "Sebelas ",       "Dua belas ",    "Tiga belas ",    "Empat belas ",  "Lima belas ",
                              "Enam belas ",    "Tujuh belas ",  "Delapan belas ", "Sembilan belas "};
const char* const kTens[] = {"Dua ", "Tiga ", "Empat ", "Lima ", "Enam ", "Tujuh ", "Delapan ", "Sembilan "};
// Group n (2 to 5) stands for 10 to the power 3n-3.
const char* const kGroups[] = {"Ribu ", "Juta ", "Milyar ", "Trilyun "};

// Takes off one group per pass: 2001500 gives "Dua Juta ", then "Seribu ", and the remaining 500
// gives "Lima Ratus ". Zero gives the empty text.
QString wholeWords(std::uint64_t w)
{
    QString text;
    std::uint64_t p = 1000000000000ULL;  // group 5
    for (int n = 5; n >= 2; --n, p /= 1000) {
        const std::uint64_t g = w / p;
        if (g == 0)
            continue;
        // Only a thousand group of exactly 1 contracts to one word; 1000000 is still "Satu Juta ".
        if (n == 2 && g == 1)
            text += QStringLiteral("Seribu ");
        else if (g > 999)  // only the trillion group can hold more than three digits
            text += wholeWords(g) + QLatin1String(kGroups[n - 2]);
        else
            text += HundredsToWords(int(g)) + QLatin1String(kGroups[n - 2]);
        // Leaves a remainder below p, so the next, smaller group never exceeds 999.
        w -= p * g;
    }
    if (w > 0)
        text += HundredsToWords(int(w));
    return text;
}

}  // namespace

QString UnitWord(int n) { return n >= 1 && n <= 19 ? QLatin1String(kUnits[n - 1]) : QString(); }

QString TensWord(int digit)
{
    return digit >= 2 && digit <= 9 ? QLatin1String(kTens[digit - 2]) + QStringLiteral("puluh ") : QString();
}

QString HundredsToWords(int x)
{
    if (x <= 0 || x > 999)
        return QString();
    QString text;
    if (x > 99) {
        const int h = x / 100;
        text += h == 1 ? QStringLiteral("Seratus ") : UnitWord(h) + QStringLiteral("Ratus ");
        x -= 100 * h;
    }
    // From 20 on, tens and units are worded apart. 10 to 19 stay whole because kUnits has a word
    // for each: 115 leaves 15, "Lima belas ".
    if (x > 19) {
        text += TensWord(x / 10);
        x %= 10;
    }
    if (x > 0)
        text += UnitWord(x);
    return text;
}

QString Terbilang(double amount, const QString& unitWord, const QString& centWord)
{
    const QString unit = unitWord.isEmpty() ? QStringLiteral("Rupiah ") : unitWord;
    const QString cent = centWord.isEmpty() ? QStringLiteral("Sen ") : centWord;
    // Must come before the conversion to an integer below. A NaN fails every comparison, so the
    // size test alone would let it through.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e18)
        return QString();
    // The sign is taken here because the rounding works on the absolute value.
    const bool negative = amount < 0;
    // Cents rounded half up on the decimal amount, as money is rounded everywhere (1.005 has 1 cent though its
    // double lies below); 99.5 cents and more make the next whole unit.
    amount = textformat::DecimalRound::halfUp(std::fabs(amount), 2);
    const double whole = std::floor(amount);
    // Rounds instead of truncating: 1.15 - 1 is slightly under 0.15 in a double, and truncation
    // would give 14 cents.
    const int cents = int(std::llround((amount - whole) * 100));
    // Any amount below 0 says so, also one whose cents round to nothing.
    QString text;
    if (negative)
        text = QStringLiteral("Negatif ");
    const QString words = wholeWords(std::uint64_t(whole));
    text += words.isEmpty() ? QStringLiteral("Nol ") : words;
    text += unit;
    const QString centWords = HundredsToWords(cents);
    if (!centWords.isEmpty()) {
        // A caller's unit word may lack the closing blank; without this one it would run into the
        // cents.
        if (!unit.endsWith(QLatin1Char(' ')))
            text += QLatin1Char(' ');
        text += centWords + cent;
    }
    return text;
}

QString NumberWords(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e18)
        return QString();
    static const char* const kDigits[] = {"Nol ",  "Satu ", "Dua ",     "Tiga ",    "Empat ",
                                          "Lima ", "Enam ", "Tujuh ",   "Delapan ", "Sembilan "};
    // The decimal text rounded to 4 places, as the database rounds a numeric value to 4 places.
    const QString digits = QString::number(std::fabs(value), 'f', 4);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    // Whole part and fraction come from the same rounded text, so a carry reaches both: 1.99996
    // becomes "2.0000" and reads "Dua ".
    const std::uint64_t whole = digits.left(dot).toULongLong();
    QString fraction = digits.mid(dot + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text;
    if (value < 0)
        text = QStringLiteral("Negatif ");
    const QString words = wholeWords(whole);
    text += words.isEmpty() ? QStringLiteral("Nol ") : words;
    if (!fraction.isEmpty()) {
        text += QStringLiteral("Koma ");
        for (QChar c : fraction)
            text += QLatin1String(kDigits[c.digitValue()]);
    }
    return text;
}

}  // namespace mdlTerbilang
