#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace textformat {

// Display formats of numbers and dates, shared by the grids and boxes and by the report renderer.
//
// Number formats: "#,##0.00", "#,##0", "0.0", "#,##0.00;(#,##0.00)", "#,##0;-#,##0;-" with up to three
// sections (positive; negative; zero). '0' is a digit always shown, '#' a digit shown when needed, ',' in
// the whole part asks for digit grouping, '.' is the decimal point, a '%' outside the digits multiplies by
// 100; other characters (text in double quotes, a character after '\') print as written. Halves round away
// from zero on the value as written (2.675 shows "2.68" with two decimals). A negative value that shows as
// zero shows as zero (no sign, the zero section when there is one). Grouping and decimal characters come
// from the given locale.
//
// Date formats are Qt's ("dd-MM-yyyy", "dd-MM-yyyy hh:mm", "dd/MM/yyyy", "dd MMMM yyyy"), with the
// locale's month and day names.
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
