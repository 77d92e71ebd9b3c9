#include "platform/report/DisplayFormat.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace report {

namespace {

// Splits on ';' outside double quotes.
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
    out << cur;
    return out;
}

struct Pattern {
    QString prefix, suffix;
    bool grouping = false;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool percent = false;
    bool hasDigits = false;
};

Pattern parsePattern(const QString& section)
{
    Pattern p;
    enum { Before, In, After } where = Before;
    bool quoted = false;
    bool inFrac = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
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

// Rounds half away from zero at `decimals` and gives the digits with '.' as the point.
QString fixed(double absValue, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double r = std::floor(absValue * scale + 0.5) / scale;
    if (!std::isfinite(r))
        r = absValue;
    return QString::number(r, 'f', decimals);
}

QString applyPattern(double absValue, const Pattern& p, const QLocale& locale)
{
    if (!p.hasDigits)
        return p.prefix + p.suffix;
    const QString digits = fixed(p.percent ? absValue * 100 : absValue, p.maxFrac);
    const int dot = int(digits.indexOf(QLatin1Char('.')));
    QString whole = dot < 0 ? digits : digits.left(dot);
    QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
    while (frac.size() > p.minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole == QLatin1String("0") && p.minInt == 0)
        whole.clear();
    while (whole.size() < p.minInt)
        whole.prepend(QLatin1Char('0'));
    if (p.grouping && whole.size() > 3) {
        const QString sep = locale.groupSeparator();
        QString grouped;
        const int n = int(whole.size());
        for (int i = 0; i < n; ++i) {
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

bool isDateFormatText(const QString& format)
{
    return !DisplayFormat::isNumberFormat(format);
}

QDateTime parseDateText(const QString& text, bool* hasTime)
{
    const QString t = text.trimmed();
    *hasTime = false;
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        return QDateTime();
    if (t.size() > 10) {
        QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (dt.isValid()) {
            *hasTime = true;
            return dt;
        }
        return QDateTime();
    }
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

bool DisplayFormat::isNumberFormat(const QString& format)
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

QString DisplayFormat::number(double value, const QString& format, const QLocale& locale)
{
    if (!std::isfinite(value))
        return QString();
    const QStringList secs = sections(format);
    const Pattern positive = parsePattern(secs[0]);
    const bool negative = value < 0;
    const double absValue = std::fabs(value);
    // The value as it will show: a negative amount that rounds to zero shows as zero.
    const Pattern& chosen = negative && secs.size() > 1 ? parsePattern(secs[1]) : positive;
    const QString shown = fixed(chosen.percent ? absValue * 100 : absValue, chosen.maxFrac);
    bool zero = true;
    for (const QChar c : shown)
        if (c != QLatin1Char('0') && c != QLatin1Char('.'))
            zero = false;
    if (zero && secs.size() > 2)
        return applyPattern(0, parsePattern(secs[2]), locale);
    if (negative && !zero) {
        if (secs.size() > 1)
            return applyPattern(absValue, parsePattern(secs[1]), locale);
        return QStringLiteral("-") + applyPattern(absValue, positive, locale);
    }
    return applyPattern(absValue, positive, locale);
}

QString DisplayFormat::format(const QVariant& value, db::FieldType type, const QString& fmt, const QLocale& locale)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int id = value.typeId();
    const bool isDate = id == QMetaType::QDate;
    const bool isDateTime = id == QMetaType::QDateTime;
    const bool isNumber = id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Int
        || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::ULongLong;
    if (fmt.isEmpty()) {
        if (isDate)
            return locale.toString(value.toDate(), QStringLiteral("dd-MM-yyyy"));
        if (isDateTime)
            return locale.toString(value.toDateTime(), QStringLiteral("dd-MM-yyyy HH:mm"));
        if (id == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        if (id == QMetaType::Double || id == QMetaType::Float) {
            if (type == db::FieldType::Integer)
                return QString::number(std::llround(value.toDouble()));
            return number(value.toDouble(), QStringLiteral("#,##0.00"), locale);
        }
        if (isNumber)
            return QString::number(value.toLongLong());
        return value.toString();
    }
    if (isNumberFormat(fmt)) {
        if (isNumber || id == QMetaType::Bool)
            return number(value.toDouble(), fmt, locale);
        if (id == QMetaType::QString) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            if (ok)
                return number(d, fmt, locale);
        }
        return format(value, type, QString(), locale);
    }
    if (isDate)
        return locale.toString(value.toDate(), fmt);
    if (isDateTime)
        return locale.toString(value.toDateTime(), fmt);
    if (id == QMetaType::QString && isDateFormatText(fmt)) {
        bool hasTime = false;
        const QDateTime dt = parseDateText(value.toString(), &hasTime);
        if (dt.isValid())
            return locale.toString(dt, fmt);
    }
    return format(value, type, QString(), locale);
}

QString DisplayFormat::raw(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value.toString();
    }
}

}  // namespace report
