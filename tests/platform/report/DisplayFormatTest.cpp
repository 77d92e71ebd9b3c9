#include "platform/report/DisplayFormat.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using report::DisplayFormat;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

struct NumberCase {
    double value;
    const char* format;
    const char* english;
    const char* indonesian;
};

TEST(DisplayFormat, NumberFormats)
{
    const NumberCase cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89"},
        {0, "#,##0.00", "0.00", "0,00"},
        {-1500.5, "#,##0.00", "-1,500.50", "-1.500,50"},
        {999.5, "#,##0", "1,000", "1.000"},
        {0.125, "#,##0.00", "0.13", "0,13"},
        {-0.125, "#,##0.00", "-0.13", "-0,13"},      // halves away from zero
        {-0.004, "#,##0.00", "0.00", "0,00"},        // a negative that shows as zero shows no sign
        {1234.5, "0.0", "1234.5", "1234,5"},         // no grouping asked
        {7, "000", "007", "007"},
        {0.5, "#.##", ".5", ",5"},
        {2.1, "#,##0.0#", "2.1", "2,1"},
        {2.125, "#,##0.0#", "2.13", "2,13"},
        {1.005, "#,##0.00", "1.01", "1,01"},         // rounds the value as written, not its binary double
        {-0.004, "#,##0.00;(#,##0.00)", "0.00", "0,00"},
        {-2500, "#,##0.00;(#,##0.00)", "(2,500.00)", "(2.500,00)"},
        {0, "#,##0;-#,##0;-", "-", "-"},
        {0.2, "0%", "20%", "20%"},
        {12, "\"Rp \"#,##0", "Rp 12", "Rp 12"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(DisplayFormat::number(c.value, QString::fromUtf8(c.format), kEnglish), QString::fromUtf8(c.english))
            << c.value << " " << c.format;
        EXPECT_EQ(DisplayFormat::number(c.value, QString::fromUtf8(c.format), kIndonesian),
                  QString::fromUtf8(c.indonesian))
            << c.value << " " << c.format;
    }
}

struct ValueCase {
    QVariant value;
    db::FieldType type;
    const char* format;
    const char* expected;
};

TEST(DisplayFormat, ValuesByKindAndFormat)
{
    const ValueCase cases[] = {
        {QVariant(), db::FieldType::Number, "#,##0.00", ""},
        {QVariant(1234.5), db::FieldType::Number, "", "1,234.50"},        // money by default
        {QVariant(qlonglong(2024)), db::FieldType::Integer, "", "2024"},  // whole numbers plain
        {QVariant(QDate(2024, 3, 5)), db::FieldType::Date, "", "05-03-2024"},
        {QVariant(QDate(2024, 3, 5)), db::FieldType::Date, "dd/MM/yyyy", "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7))), db::FieldType::DateTime, "", "05-03-2024 14:07"},
        {QVariant(QStringLiteral("2024-03-05")), db::FieldType::Text, "dd-MM-yyyy", "05-03-2024"},  // ISO date text
        {QVariant(QStringLiteral("12.5")), db::FieldType::Text, "#,##0.00", "12.50"},
        {QVariant(QStringLiteral("ABC")), db::FieldType::Text, "#,##0.00", "ABC"},  // not a number: as it is
        {QVariant(QStringLiteral("ABC")), db::FieldType::Text, "dd-MM-yyyy", "ABC"},
        {QVariant(true), db::FieldType::Boolean, "", "1"},
        {QVariant(1234.5), db::FieldType::Number, "dd-MM-yyyy", "1,234.50"},  // a date format on a number
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(DisplayFormat::format(c.value, c.type, QString::fromUtf8(c.format), kEnglish),
                  QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " " << c.format;
}

TEST(DisplayFormat, MonthNamesFollowTheLanguage)
{
    EXPECT_EQ(DisplayFormat::format(QDate(2024, 3, 5), db::FieldType::Date, QStringLiteral("dd MMMM yyyy"), kIndonesian),
              QStringLiteral("05 Maret 2024"));
    EXPECT_EQ(DisplayFormat::format(QDate(2024, 3, 5), db::FieldType::Date, QStringLiteral("dd MMM yyyy"), kEnglish),
              QStringLiteral("05 Mar 2024"));
}

TEST(DisplayFormat, RawValuesForComparisons)
{
    EXPECT_EQ(DisplayFormat::raw(QVariant(1234.5)), QStringLiteral("1234.5"));
    EXPECT_EQ(DisplayFormat::raw(QVariant(QDate(2024, 3, 5))), QStringLiteral("2024-03-05"));
    EXPECT_EQ(DisplayFormat::raw(QVariant()), QString());
}

}  // namespace
