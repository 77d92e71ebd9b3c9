#include "platform/ui/ValueFormat.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace ui {

namespace {

QLocale& formatLocale()
{
    static QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Splits a format into its sections at ';' outside double quotes.
QStringList sections(const QString& format)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (QChar ch : format) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        if (ch == QLatin1Char(';') && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += ch;
    }
    out << cur;
    return out;
}

struct NumberPattern {
    QString prefix, suffix;
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool grouping = false, percent = false, hasDigits = false;
};

NumberPattern parsePattern(const QString& section)
{
    NumberPattern p;
    int first = -1, last = -1;
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar ch = section[i];
        if (ch == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (ch == QLatin1Char('0') || ch == QLatin1Char('#'))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    auto literal = [](const QString& s, bool* percent) {
        QString out;
        bool q = false;
        for (QChar ch : s) {
            if (ch == QLatin1Char('"')) {
                q = !q;
                continue;
            }
            if (!q && ch == QLatin1Char('%'))
                *percent = true;
            out += ch;
        }
        return out;
    };
    if (first < 0) {
        p.prefix = literal(section, &p.percent);
        return p;
    }
    // A point or comma right before the first digit belongs to the pattern (".00").
    while (first > 0 && (section[first - 1] == QLatin1Char('.') || section[first - 1] == QLatin1Char(',')))
        --first;
    p.hasDigits = true;
    p.prefix = literal(section.left(first), &p.percent);
    p.suffix = literal(section.mid(last + 1), &p.percent);
    const QString body = section.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    const QString frac = point < 0 ? QString() : body.mid(point + 1);
    p.grouping = whole.contains(QLatin1Char(','));
    p.minInt = int(whole.count(QLatin1Char('0')));
    p.minFrac = int(frac.count(QLatin1Char('0')));
    p.maxFrac = p.minFrac + int(frac.count(QLatin1Char('#')));
    return p;
}

// Rounds a non-negative value to `decimals` digits, halves away from zero, working on its shortest decimal
// text so that 2.675 rounds to 2.68 as written.
void roundDecimal(double value, int decimals, QString* whole, QString* frac)
{
    QString s;
    // Use the shortest text that reads back as the same double.
    QString shortest = QString::number(value, 'g', 17);
    for (int prec = 1; prec <= 17; ++prec) {
        const QString t = QString::number(value, 'g', prec);
        if (t.toDouble() == value) {
            shortest = t;
            break;
        }
    }
    if (shortest.contains(QLatin1Char('e')) || shortest.contains(QLatin1Char('E')))
        s = QString::number(value, 'f', qMax(decimals + 2, 0));
    else
        s = shortest;
    const int point = s.indexOf(QLatin1Char('.'));
    QString w = point < 0 ? s : s.left(point);
    QString f = point < 0 ? QString() : s.mid(point + 1);
    if (f.size() > decimals) {
        const bool up = f[decimals] >= QLatin1Char('5');
        f.truncate(decimals);
        if (up) {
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
            w = digits.left(digits.size() - decimals);
            f = digits.right(decimals);
        }
    }
    while (f.size() < decimals)
        f += QLatin1Char('0');
    *whole = w;
    *frac = f;
}

QString applyPattern(double value, const NumberPattern& p)
{
    if (!p.hasDigits)
        return p.prefix;
    if (p.percent)
        value *= 100;
    QString whole, frac;
    roundDecimal(std::fabs(value), p.maxFrac, &whole, &frac);
    while (frac.size() > p.minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole == QLatin1String("0") && p.minInt == 0)
        whole.clear();
    while (whole.size() < p.minInt)
        whole.prepend(QLatin1Char('0'));
    const QLocale& loc = formatLocale();
    if (p.grouping && whole.size() > 3) {
        QString grouped;
        const int n = int(whole.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += loc.groupSeparator();
            grouped += whole[i];
        }
        whole = grouped;
    }
    QString out = whole;
    if (!frac.isEmpty())
        out += loc.decimalPoint() + frac;
    return p.prefix + out + p.suffix;
}

bool isZeroText(const QString& digits)
{
    for (QChar ch : digits)
        if (ch.isDigit() && ch != QLatin1Char('0'))
            return false;
    return true;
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
    bool quoted = false;
    for (QChar ch : format) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (ch == QLatin1Char('0') || ch == QLatin1Char('#')))
            return true;
    }
    return false;
}

bool ValueFormat::isDateFormat(const QString& format)
{
    if (format.isEmpty() || isNumberFormat(format))
        return false;
    return format.contains(QLatin1Char('d')) || format.contains(QLatin1Char('M')) || format.contains(QLatin1Char('y'));
}

int ValueFormat::decimals(const QString& format)
{
    return parsePattern(sections(format).value(0)).maxFrac;
}

QString ValueFormat::number(double value, const QString& format)
{
    const QStringList sec = sections(format);
    const NumberPattern first = parsePattern(sec.value(0));
    if (sec.size() >= 3 && value != 0) {
        // A value that rounds to zero takes the zero section.
        QString w, f;
        roundDecimal(std::fabs(value), first.maxFrac, &w, &f);
        if (isZeroText(w + f))
            return applyPattern(0, parsePattern(sec[2]));
    }
    if (value == 0 && sec.size() >= 3)
        return applyPattern(0, parsePattern(sec[2]));
    if (value < 0 && sec.size() >= 2)
        return applyPattern(-value, parsePattern(sec[1]));
    const QString text = applyPattern(value, first);
    if (value < 0) {
        QString w, f;
        roundDecimal(std::fabs(value) * (first.percent ? 100 : 1), first.maxFrac, &w, &f);
        if (!isZeroText(w + f))
            return QLatin1Char('-') + text;
    }
    return text;
}

QString ValueFormat::date(const QDateTime& value, const QString& format)
{
    if (!value.isValid())
        return QString();
    return formatLocale().toString(value, format);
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
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(Qt::ISODate);
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QString ValueFormat::format(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.typeId();
    if (format.isEmpty()) {
        if (type == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        if (type == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd-MM-yyyy"))
                                            : dt.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        }
        return plain(value);
    }
    if (isNumberFormat(format)) {
        switch (type) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return number(value.toDouble(), format);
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
    return plain(value);
}

bool ValueFormat::parseNumber(const QString& text, double* value)
{
    const QString t = text.trimmed();
    const QLocale& loc = formatLocale();
    const QString group = QRegularExpression::escape(loc.groupSeparator());
    const QString point = QRegularExpression::escape(loc.decimalPoint());
    const QRegularExpression rx(QStringLiteral("^([+-]?)(\\d{1,3}(?:%1\\d{3})+|\\d*)(?:%2(\\d*))?$").arg(group, point));
    const auto m = rx.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    QString whole = m.captured(2);
    whole.remove(loc.groupSeparator());
    const QString plainText = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.')
                              + (m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
    bool ok = false;
    const double d = plainText.toDouble(&ok);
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
        m = dmy.match(t);
        if (!m.hasMatch())
            return QDateTime();
        d = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        y = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            y += y < 30 ? 2000 : 1900;
    }
    const QDate date(y, mo, d);
    if (!date.isValid())
        return QDateTime();
    QTime time(0, 0);
    if (!m.captured(4).isEmpty()) {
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
    return int(std::lround(twips * dpiOf(widget) / 1440.0));
}

int ValueFormat::pixelsToTwips(int pixels, const QWidget* widget)
{
    return int(std::lround(pixels * 1440.0 / dpiOf(widget)));
}

}  // namespace ui
