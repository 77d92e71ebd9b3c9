/*
 * Turns values into display text and typed text back into values, with one locale shared by both
 * directions. format() is the entry for display: it chooses number, date, regional or plain text
 * from the format and the value's type, and leaves the pattern work to textformat::Formatter.
 * parseNumber and parseDate read typed text and also serve format() when a value is a string. The
 * twip and pixel conversions stand apart and rest on the DPI of a widget or of the primary screen.
 */
#include "platform/ui/ValueFormat.h"

#include "platform/format/Formatter.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace ui {

namespace {

// Returned by reference, so that setLocale can assign through it and later formatting and parsing
// see the new locale.
QLocale& formatLocale()
{
    static QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The shortest text that reads back as the same double (12345678901234.56 keeps every digit), never in
// exponent form: cells and boxes read their text back as a number, and "1e-05" would read as none.
QString plainNumber(double d)
{
    if (!std::isfinite(d))
        return QString::number(d);
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

QLocale ValueFormat::locale()
{
    return formatLocale();
}

void ValueFormat::setLocale(const QLocale& locale)
{
    formatLocale() = locale;
}

bool ValueFormat::isNumberFormat(const QString& format)
{
    return textformat::Formatter::isNumberFormat(format);
}

bool ValueFormat::isDateFormat(const QString& format)
{
    return textformat::Formatter::isDateFormat(format);
}

int ValueFormat::decimals(const QString& format)
{
    return textformat::Formatter::decimals(format);
}

QString ValueFormat::number(double value, const QString& format)
{
    return textformat::Formatter::number(value, format, formatLocale());
}

QString ValueFormat::date(const QDateTime& value, const QString& format)
{
    return textformat::Formatter::date(value, format, formatLocale());
}

QString ValueFormat::plain(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight counts as no time, so such a value prints as the date alone.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(Qt::ISODate);
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QString ValueFormat::regional(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QString t = plainNumber(value.toDouble());
        const QString point = formatLocale().decimalPoint();
        // The text has no grouping, so its one point is the decimal point: 1234.5 becomes "1234,5"
        // under a locale with a decimal comma.
        if (point != QLatin1String("."))
            t.replace(QLatin1Char('.'), point);
        return t;
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd-MM-yyyy"))
                                        : dt.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    }
    default:
        return plain(value);
    }
}

bool ValueFormat::isNumber(const QVariant& value)
{
    // Bool is not in the list, so under a number format it falls through to plain() and shows
    // "True" or "False".
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString ValueFormat::format(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.typeId();
    if (format.isEmpty())
        return regional(value);
    if (isNumberFormat(format)) {
        if (isNumber(value))
            return number(value.toDouble(), format);
        switch (type) {
        // A string is read as a number first, so "1234.5" gets the format too; a text that is no
        // number is shown as it stands.
        case QMetaType::QString: {
            double d = 0;
            if (parseNumber(value.toString(), &d))
                return number(d, format);
            return value.toString();
        }
        default:
            return plain(value);
        }
    }
    if (isDateFormat(format)) {
        if (type == QMetaType::QDate)
            return date(QDateTime(value.toDate(), QTime(0, 0)), format);
        if (type == QMetaType::QDateTime)
            return date(value.toDateTime(), format);
        if (type == QMetaType::QString) {
            const QDateTime dt = parseDate(value.toString());
            return dt.isValid() ? date(dt, format) : value.toString();
        }
    }
    // Reached by a value that does not suit the format, such as a number under a date format:
    // 1234.5 shows as "1234.5".
    return plain(value);
}

bool ValueFormat::parseNumber(const QString& text, double* value)
{
    const QString t = text.trimmed();
    const QLocale& loc = formatLocale();
    const QString group = QRegularExpression::escape(loc.groupSeparator());
    const QString point = QRegularExpression::escape(loc.decimalPoint());
    // The whole part is either one to three digits followed by groups of exactly three, or a plain
    // run of digits, so "1,234" and "1234" pass and "1,23" does not.
    const QRegularExpression rx(QStringLiteral("^([+-]?)(\\d{1,3}(?:%1\\d{3})+|\\d*)(?:%2(\\d*))?$").arg(group, point));
    const auto m = rx.match(t);
    // Both parts may be missing on their own, as in ".5" or "5.", but not together: a lone sign or
    // point is no number.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    QString whole = m.captured(2);
    whole.remove(loc.groupSeparator());
    const QString plainText = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.')
                              + (m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
    bool ok = false;
    const double d = plainText.toDouble(&ok);
    // On failure the caller's variable keeps its old value; a null pointer just asks whether the
    // text is a number.
    if (ok && value)
        *value = d;
    return ok;
}

QDateTime ValueFormat::parseDate(const QString& text)
{
    static const QRegularExpression dmy(
        QStringLiteral("^(\\d{1,2})[/\\-.](\\d{1,2})[/\\-.](\\d{4}|\\d{2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression ymd(
        QStringLiteral("^(\\d{4})[/\\-.](\\d{1,2})[/\\-.](\\d{1,2})(?:[T\\s]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = text.trimmed();
    int y = 0, mo = 0, d = 0;
    QRegularExpressionMatch m = ymd.match(t);
    if (m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    } else {
        // Without a leading four-digit year the day comes first, so 05/06/2024 is 5 June.
        m = dmy.match(t);
        if (!m.hasMatch())
            return QDateTime();
        d = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        y = m.captured(3).toInt();
        // Two-digit years split at 30: 29 gives 2029 and 30 gives 1930.
        if (m.captured(3).size() == 2)
            y += y < 30 ? 2000 : 1900;
    }
    const QDate date(y, mo, d);
    if (!date.isValid())
        return QDateTime();
    QTime time(0, 0);
    if (!m.captured(4).isEmpty()) {
        // Missing seconds read as 0. An impossible time such as 25:00 rejects the whole text, not
        // just its time.
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid())
            return QDateTime();
    }
    return QDateTime(date, time);
}

namespace {
double dpiOf(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiX();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = app->primaryScreen())
            return s->logicalDotsPerInchX();
    return 96.0;
}
}  // namespace

int ValueFormat::twipsToPixels(int twips, const QWidget* widget)
{
    // Rounds to the nearest pixel, so a round trip can lose twips: at 96 dpi 20 twips give 1
    // pixel, and 1 pixel gives 15 twips.
    return int(std::lround(twips * dpiOf(widget) / 1440.0));
}

int ValueFormat::pixelsToTwips(int pixels, const QWidget* widget)
{
    return int(std::lround(pixels * 1440.0 / dpiOf(widget)));
}

}  // namespace ui
