#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace textformat {

// Display formats of numbers and dates: the one place that reads and renders them, for the list and line
// grids, the number boxes (ui::ValueFormat) and the report renderer (report::DisplayFormat). Those add only
// their own defaults for values shown without a format.
//
// Number formats: "#,##0.00", "#,##0", "0.0", "#,##0.00;(#,##0.00)", "#,##0;-#,##0;-": up to three sections
// separated by ';' (positive; negative; zero).
//   '0'   a digit always shown          '#'  a digit shown when needed (".5" for 0.5 with "#.##")
//   ','   in the whole part: digit grouping, in the locale's grouping character
//   '.'   the decimal point, in the locale's decimal character
//   '%'   outside the digits: the value is multiplied by 100
//   text in double quotes, and a character after '\', print as written; so do other characters.
// Rounding: halves away from zero, on the value as written (2.675 shows "2.68" with two decimals, though
// its double lies just below). A negative value that shows as zero shows as zero: no sign, and the zero
// section when there is one. Without a negative section a negative value shows '-' before the positive one.
// A value that is no number (NaN, infinity) shows as "".
//
// Date formats are Qt's ("dd-MM-yyyy", "dd-MM-yyyy hh:mm", "dd/MM/yyyy", "dd MMMM yyyy", "HH:mm"), with the
// locale's month and day names; an invalid date shows as "".
//
// A format is a number format when it holds '0' or '#' outside double quotes, and a date format when it is
// none and holds d, M or y.
class Formatter {
public:
    static QString number(double value, const QString& format, const QLocale& locale);
    static QString date(const QDateTime& value, const QString& format, const QLocale& locale);  // invalid: ""
    static QString date(const QDate& value, const QString& format, const QLocale& locale);      // invalid: ""

    static bool isNumberFormat(const QString& format);  // holds a '0' or '#' outside double quotes
    static bool isDateFormat(const QString& format);    // no number format, and holds d, M or y
    static int decimals(const QString& format);         // most digits after the point in the first section
};

}  // namespace textformat
