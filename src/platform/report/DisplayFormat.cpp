/*
 * Chooses how a report value is shown from the type the variant holds, and leaves the rendering of
 * numbers and dates to textformat::Formatter. When a format does not suit the value, format()
 * calls itself once more with an empty format; that branch returns for every type, so the
 * recursion ends there. raw() stands apart: its texts are for comparing values, not for showing
 * them.
 */
#include "platform/report/DisplayFormat.h"

#include "platform/format/Formatter.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace report {

namespace {

bool isDateFormatText(const QString& format)
{
    // Anything without digit places passes, so that a time format such as "HH:mm" also works on a
    // date text.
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
        // A longer text whose rest is no time is refused as a whole. Otherwise a text like
        // "2024-05-01 to 2024-06-01" would show as its first date alone.
        return QDateTime();
    }
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

bool DisplayFormat::isNumberFormat(const QString& format)
{
    return textformat::Formatter::isNumberFormat(format);
}

QString DisplayFormat::number(double value, const QString& format, const QLocale& locale)
{
    return textformat::Formatter::number(value, format, locale);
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
            return textformat::Formatter::date(value.toDate(), QStringLiteral("dd-MM-yyyy"), locale);
        if (isDateTime)
            return textformat::Formatter::date(value.toDateTime(), QStringLiteral("dd-MM-yyyy HH:mm"), locale);
        if (id == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        if (id == QMetaType::Double || id == QMetaType::Float) {
            // A whole-number field can arrive as a double; it is rounded to the nearest whole
            // number and shown without decimals.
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
        return textformat::Formatter::date(value.toDate(), fmt, locale);
    if (isDateTime)
        return textformat::Formatter::date(value.toDateTime(), fmt, locale);
    if (id == QMetaType::QString && isDateFormatText(fmt)) {
        bool hasTime = false;
        const QDateTime dt = parseDateText(value.toString(), &hasTime);
        if (dt.isValid())
            return textformat::Formatter::date(dt, fmt, locale);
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
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Milliseconds are dropped, so two moments within one second give the same text.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value.toString();
    }
}

}  // namespace report
