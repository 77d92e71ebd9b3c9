#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

class QWidget;

namespace ui {

// Values in grids and number boxes: shown with a display format, as plain cell text, and read back from
// what an operator typed. The formats (numbers and dates, their sections, rounding and regional
// characters) are those of textformat::Formatter, described there; the regional characters come from
// locale() (by default "," and ".", as the formats are written).
class ValueFormat {
public:
    // The value as shown with the format: numbers by a number format, dates by a date format; without a
    // format (or with a format that does not suit the value) the plain text.
    static QString format(const QVariant& value, const QString& format);
    static QString number(double value, const QString& format);
    static QString date(const QDateTime& value, const QString& format);
    static bool isNumberFormat(const QString& format);  // holds '0' or '#'
    static bool isNumber(const QVariant& value);          // a value of one of the number types
    static bool isDateFormat(const QString& format);    // holds d, M or y and no '0' / '#'
    static int decimals(const QString& format);         // digits after the point in the first section

    // The plain text of a value, as line grids hold cells: numbers without grouping ("1234.5"), dates as
    // "yyyy-MM-dd" (with " hh:mm:ss" when a time is set), booleans "True"/"False", null as "".
    static QString plain(const QVariant& value);
    // The regional form of a value shown without a display format, in list grids and line grids alike:
    // numbers with every digit and the locale's decimal point, no grouping; dates "dd-MM-yyyy" (with
    // " HH:mm:ss" when a time is set); booleans "True"/"False"; null as "".
    static QString regional(const QVariant& value);

    // Reads a number written plainly or with grouping ("1,234.50", "-5", " 7 "); false when it is none.
    static bool parseNumber(const QString& text, double* value);
    // Reads a date typed as dd/MM/yyyy, dd-MM-yyyy, d/M/yyyy, yyyy-MM-dd (also with two-digit years
    // and a time); an invalid date when the text is none.
    static QDateTime parseDate(const QString& text);

    // Twips (1/1440 inch) and pixels on the widget's screen; 1 twip = 1/15 pixel at 96 dpi.
    static int twipsToPixels(int twips, const QWidget* widget = nullptr);
    static int pixelsToTwips(int pixels, const QWidget* widget = nullptr);

    static QLocale locale();
    static void setLocale(const QLocale& locale);
};

}  // namespace ui
