/*
 * Turns numbers and dates into display text. number() splits the format into sections, parses the
 * ones it needs into a Pattern, settles which section applies from the value as it will show, and
 * has applyPattern() build the text from the absolute value. The choice and the text both go
 * through roundDecimal(), which works on decimal text instead of binary fractions, so they agree
 * on what counts as zero. Nothing is kept between calls: a format is parsed again each time.
 */
#include "platform/format/Formatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace textformat {

namespace {

// Splits a format into its sections at ';' outside double quotes.
QStringList sections(const QString& format)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Added even when empty, so the list has at least one entry and secs[0] may be read unchecked:
    // "" gives one empty section, "0;" gives two.
    out << cur;
    return out;
}

struct Pattern {
    QString prefix, suffix;
    bool grouping = false;
    int minInt = 0;
    // The place of the last '0' after the point, so it never exceeds maxFrac: "0.0#" gives 1 and
    // 2, "0.#0" gives 2 and 2.
    int minFrac = 0;
    int maxFrac = 0;
    bool percent = false;
    bool hasDigits = false;
};

// Reads one section: the text before the digits, the digits ('0', '#', ',' and '.' in one run; a '.' just
// before the first digit starts the run, as in ".00") and the text after them.
Pattern parsePattern(const QString& section)
{
    Pattern p;
    enum { Before, In, After } where = Before;
    bool quoted = false;
    bool inFrac = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // The quotes themselves are not printed. One inside the digit run ends it, so a '0' after
        // that is plain suffix text.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            if (where == In)
                where = After;
            continue;
        }
        const bool digitChar = !quoted
            && (c == QLatin1Char('#') || c == QLatin1Char('0')
                || (where == In && (c == QLatin1Char(',') || c == QLatin1Char('.')))
                || (where == Before && c == QLatin1Char('.') && i + 1 < section.size()
                    && (section[i + 1] == QLatin1Char('0') || section[i + 1] == QLatin1Char('#'))));
        if (where != After && digitChar) {
            where = In;
            p.hasDigits = true;
            if (c == QLatin1Char('.')) {
                inFrac = true;
            } else if (c == QLatin1Char(',')) {
                if (!inFrac)
                    p.grouping = true;
            } else if (inFrac) {
                ++p.maxFrac;
                if (c == QLatin1Char('0'))
                    p.minFrac = p.maxFrac;
            } else if (c == QLatin1Char('0')) {
                ++p.minInt;
            }
            continue;
        }
        if (where == In)
            where = After;
        // The sign is still added to the text below. An escaped one does not scale the value,
        // because the backslash branch skips over it.
        if (!quoted && c == QLatin1Char('%'))
            p.percent = true;
        if (!quoted && c == QLatin1Char('\\') && i + 1 < section.size()) {
            ++i;
            (where == Before ? p.prefix : p.suffix) += section[i];
            continue;
        }
        (where == Before ? p.prefix : p.suffix) += c;
    }
    return p;
}

// The fewest significant digits any decimal that reads back as the value can have (std::to_chars writes the
// shortest such decimal); 1 for a value it cannot write so. No precision below it reads back.
int fewestDigits(double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (r.ec != std::errc() || !std::isfinite(value))
        return 1;
    int digits = 0;
    // Exponent digits must not count: 2.675 is written "2.675e+00" and gives 4.
    for (const char* p = buf; p != r.ptr && *p != 'e'; ++p)
        digits += *p >= '0' && *p <= '9';
    return std::clamp(digits, 1, 17);
}

// Rounds a non-negative value to `decimals` digits, halves away from zero, working on its shortest decimal
// text so that 2.675 rounds to 2.68 as written (its double lies just below 2.675).
void roundDecimal(double value, int decimals, QString* whole, QString* frac)
{
    // The shortest precision whose 'g' text reads back as the value: the search starts where one can first.
    QString shortest;
    for (int prec = fewestDigits(value); prec <= 17 && shortest.isNull(); ++prec) {
        QString t = QString::number(value, 'g', prec);
        if (t.toDouble() == value)
            shortest = std::move(t);
    }
    if (shortest.isNull())
        shortest = QString::number(value, 'g', 17);
    // 'g' turns to an exponent when the whole part has more digits than the precision, so plain
    // round amounts come here too: 1500 needs 2 digits and reads "1.5e+03". Fixed notation with
    // two spare decimals makes it "1500.0000" for two decimals, which can be split at the point.
    const QString s = shortest.contains(QLatin1Char('e')) || shortest.contains(QLatin1Char('E'))
        ? QString::number(value, 'f', qMax(decimals + 2, 0))
        : shortest;
    const int point = int(s.indexOf(QLatin1Char('.')));
    QString w = point < 0 ? s : s.left(point);
    QString f = point < 0 ? QString() : s.mid(point + 1);
    if (f.size() > decimals) {
        const bool up = f[decimals] >= QLatin1Char('5');
        f.truncate(decimals);
        if (up) {
            // The carry runs over whole part and fraction as one digit string. 9.995 with two
            // decimals gives "999", which turns into "000" and gets a leading 1: "1000", split
            // into "10" and "00".
            QString digits = w + f;
            int i = int(digits.size()) - 1;
            while (i >= 0) {
                if (digits[i] == QLatin1Char('9')) {
                    digits[i] = QLatin1Char('0');
                    --i;
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0)
                digits.prepend(QLatin1Char('1'));
            // Counted from the right, so that a digit gained by the carry falls to the whole part.
            w = digits.left(digits.size() - decimals);
            f = digits.right(decimals);
        }
    }
    while (f.size() < decimals)
        f += QLatin1Char('0');
    *whole = w;
    *frac = f;
}

// True when the value rounds to zero under the pattern.
bool showsAsZero(double absValue, const Pattern& p)
{
    // The value is scaled and rounded just as applyPattern() does it: 0.004 under "0%" becomes 0.4
    // and shows as zero, 0.006 becomes 0.6 and does not.
    QString w, f;
    roundDecimal(p.percent ? absValue * 100 : absValue, p.maxFrac, &w, &f);
    for (const QChar c : w + f)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// Expects the absolute value; a sign is the caller's business.
QString applyPattern(double absValue, const Pattern& p, const QLocale& locale)
{
    // A section of text alone, such as "-" for zero, prints that text and no number.
    if (!p.hasDigits)
        return p.prefix + p.suffix;
    QString whole, frac;
    roundDecimal(p.percent ? absValue * 100 : absValue, p.maxFrac, &whole, &frac);
    while (frac.size() > p.minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole == QLatin1String("0") && p.minInt == 0)
        whole.clear();
    while (whole.size() < p.minInt)
        whole.prepend(QLatin1Char('0'));
    // Grouping comes after the padding, so that padded zeros are grouped as well: 12 under "0,000"
    // is padded to "0012" and shows as "0,012".
    if (p.grouping && whole.size() > 3) {
        const QString sep = locale.groupSeparator();
        QString grouped;
        const int n = int(whole.size());
        for (int i = 0; i < n; ++i) {
            // A separator goes where the digits still to come are a multiple of three: in 1234567
            // before the 2 (6 left) and the 5 (3 left).
            if (i > 0 && (n - i) % 3 == 0)
                grouped += sep;
            grouped += whole[i];
        }
        whole = grouped;
    }
    QString out = whole;
    if (!frac.isEmpty())
        out += locale.decimalPoint() + frac;
    return p.prefix + out + p.suffix;
}

}  // namespace

bool Formatter::isNumberFormat(const QString& format)
{
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('0') || c == QLatin1Char('#')))
            return true;
    }
    return false;
}

bool Formatter::isDateFormat(const QString& format)
{
    // A number format wins over the letters. A time alone, such as "HH:mm", holds none of the
    // three letters and gives false.
    if (format.isEmpty() || isNumberFormat(format))
        return false;
    return format.contains(QLatin1Char('d')) || format.contains(QLatin1Char('M')) || format.contains(QLatin1Char('y'));
}

int Formatter::decimals(const QString& format)
{
    return parsePattern(sections(format).value(0)).maxFrac;
}

QString Formatter::number(double value, const QString& format, const QLocale& locale)
{
    if (!std::isfinite(value))
        return QString();
    const QStringList secs = sections(format);
    const Pattern positive = parsePattern(secs[0]);
    const bool negative = value < 0;
    const double absValue = std::fabs(value);
    // The value as it will show decides: a negative amount that rounds to zero shows as zero.
    const Pattern chosen = negative && secs.size() > 1 ? parsePattern(secs[1]) : positive;
    const bool zero = showsAsZero(absValue, chosen);
    if (zero && secs.size() > 2)
        return applyPattern(0, parsePattern(secs[2]), locale);
    if (negative && !zero) {
        // A negative section carries its own marks, such as parentheses, so no '-' is added.
        if (secs.size() > 1)
            return applyPattern(absValue, chosen, locale);
        return QLatin1Char('-') + applyPattern(absValue, positive, locale);
    }
    return applyPattern(absValue, positive, locale);
}

QString Formatter::date(const QDateTime& value, const QString& format, const QLocale& locale)
{
    return value.isValid() ? locale.toString(value, format) : QString();
}

QString Formatter::date(const QDate& value, const QString& format, const QLocale& locale)
{
    return value.isValid() ? locale.toString(value, format) : QString();
}

}  // namespace textformat
