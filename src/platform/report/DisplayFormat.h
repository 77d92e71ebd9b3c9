#pragma once

#include "platform/db/Recordset.h"

#include <QLocale>
#include <QString>
#include <QVariant>

namespace report {

// Display formats of report texts.
//
// Number formats: "#,##0.00", "0.0", "#,##0", "#,##0.00;(#,##0.00)", "#,##0;-#,##0;-" with up to three
// sections (positive; negative; zero). '0' is a digit always shown, '#' a digit shown when needed, ','
// in the whole part asks for digit grouping, '.' is the decimal point; other characters (and text in double
// quotes) print as written; a trailing '%' multiplies by 100. Separators follow the given locale. Halves
// round away from zero.
//
// Date formats are Qt's ("dd-MM-yyyy", "dd/MM/yyyy", "dd MMMM yyyy", "HH:mm"), with the locale's month names.
//
// Without a format: numbers (fractional) "#,##0.00", whole numbers as plain digits, dates "dd-MM-yyyy",
// date-times "dd-MM-yyyy HH:mm", truth values "1"/"0", texts as they are, nulls as "".
// The formats themselves are read and rendered by textformat::Formatter (shared with the grids).
class DisplayFormat {
public:
    static QString format(const QVariant& value, db::FieldType type, const QString& format, const QLocale& locale);
    static QString number(double value, const QString& format, const QLocale& locale);
    static bool isNumberFormat(const QString& format);  // holds a '0' or '#' outside quotes
    // The value as plain text for comparisons: numbers without grouping, dates as ISO text.
    static QString raw(const QVariant& value);
};

}  // namespace report
