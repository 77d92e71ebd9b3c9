/*
 * Turns cell text into numbers and dates and back, and works out line discounts, document totals
 * and VAT. The functions keep no state of their own. documentTotals turns its percent into an
 * amount and hands over to documentTotalsWithAmount, so both share one VAT and total; vatOf picks
 * the rounding by currency.
 */
#include "documents/pattern/DocumentMath.h"

#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "platform/format/DecimalRound.h"

#include <QString>

#include <cmath>

namespace documents {

double cellNumber(const QString& text) { return LeadingNumber(text); }

QString cellText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // Six decimals put a point in the text, so only zeros after it can go: 100 gives "100.000000",
    // then "100"; 1.5 gives "1.5".
    return QString::number(value, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QDate cellDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"yyyy-MM-dd", "dd-MM-yyyy", "dd-MMM-yyyy", "dd/MM/yyyy", "yyyy/MM/dd"}) {
        const QString format = QString::fromLatin1(f);
        // The format's length is also the date's: "05-Mar-2024" has an eleventh character that is
        // no separator, so the ten-character formats pass it on to dd-MMM-yyyy.
        const qsizetype n = format.size();
        // What follows the date, if anything, is a time of day.
        if (t.size() > n && t.at(n) != QLatin1Char(' ') && t.at(n) != QLatin1Char('T'))
            continue;
        const QDate d = QDate::fromString(t.left(n), format);
        if (d.isValid())
            return d;
    }
    return QDate::fromString(t, QStringLiteral("d-M-yyyy"));
}

QString cellDateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

LineAmount cascadeLine(double quantity, double price, std::span<const double> percents, Gross gross)
{
    LineAmount r;
    r.gross = gross == Gross::Rounded ? clsSystem::XRound(price * quantity, 2) : price * quantity;
    double rest = r.gross;
    double given = 0;
    for (double p : percents) {
        // Gross 1000 with 10 and 5 percent: 100 leaves 900, then 45 leaves 855; discount 145, not
        // 150.
        const double d = clsSystem::XRound(p * rest / 100, 2);
        given += d;
        rest -= d;
    }
    r.net = rest;
    if (given > 0) {
        // The rounding keeps the binary residue of the subtraction out: 2 decimals of a rounded gross, the
        // 6 a cell holds of an unrounded one.
        r.discount = clsSystem::XRound(r.gross - clsSystem::XRound(rest, 2), gross == Gross::Rounded ? 2 : 6);
        r.amount = r.gross - r.discount;
    } else {
        r.amount = r.gross;
    }
    return r;
}

Totals documentTotalsWithAmount(double sum, double discountAmount, double vatPercent)
{
    Totals t;
    t.sum = sum;
    t.discount = discountAmount;
    t.vat = clsSystem::XRound(vatPercent * (sum - discountAmount) / 100, 2);
    t.total = t.vat + (sum - discountAmount);
    return t;
}

Totals documentTotals(double sum, double discountPercent, double vatPercent)
{
    // Sum 1000, discount 5, VAT 11 percent: discount 50, VAT 104.50 on 950, total 1054.50.
    return documentTotalsWithAmount(sum, clsSystem::XRound(discountPercent * sum / 100, 2), vatPercent);
}

double discountPercentOf(double amount, double sum, double current)
{
    if (sum == 0)
        return current;
    // The rounded percent need not lead back to the typed amount: 100 of 30000 gives 0.33, which
    // would give 99.
    return clsSystem::XRound(amount / sum * 100, 2);
}

double wholeRupiah(double amount) { return textformat::DecimalRound::down(amount, 0); }

double rupiahVat(double base, double percent) { return wholeRupiah(base * percent / 100); }

double vatOf(double base, double percent, const QString& currency)
{
    // The match is exact, case included. At 11 percent a base of 1554.45 gives 170 for "IDR" and
    // 170.99 otherwise.
    return currency == QLatin1String("IDR") ? rupiahVat(base, percent) : clsSystem::XRound(base * percent / 100, 2);
}

}  // namespace documents
