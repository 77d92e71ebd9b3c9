#pragma once

#include "platform/db/Recordset.h"

#include <QLocale>
#include <QString>
#include <QVariant>

namespace report {

// Report texts: a value shown with its display format. The formats (numbers and dates, their sections,
// rounding and regional characters) are those of textformat::Formatter, described there.
//
// Without a format: numbers (fractional) "#,##0.00", whole numbers as plain digits, dates "dd-MM-yyyy",
// date-times "dd-MM-yyyy HH:mm", truth values "1"/"0", texts as they are, nulls as "". A number format on a
// text that reads as a number formats that number; a date format on an ISO date text formats that date;
// a format that does not suit the value shows it as without a format.
class DisplayFormat {
public:
    static QString format(const QVariant& value, db::FieldType type, const QString& format, const QLocale& locale);
    static QString number(double value, const QString& format, const QLocale& locale);
    static bool isNumberFormat(const QString& format);  // holds a '0' or '#' outside quotes
    // The value as plain text for comparisons: numbers without grouping, dates as ISO text.
    static QString raw(const QVariant& value);
};

}  // namespace report
