#include "platform/report/DisplayFormat.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using report::DisplayFormat;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The number and date formats themselves are tested in tests/platform/format; here the report's defaults
// for values shown without a format and its reading of texts.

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
        {QVariant(QDate(2024, 3, 5)), db::FieldType::Date, "dd MMMM yyyy", "05 March 2024"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(DisplayFormat::format(c.value, c.type, QString::fromUtf8(c.format), kEnglish),
                  QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " " << c.format;
}

TEST(DisplayFormat, RawValuesForComparisons)
{
    EXPECT_EQ(DisplayFormat::raw(QVariant(1234.5)), QStringLiteral("1234.5"));
    EXPECT_EQ(DisplayFormat::raw(QVariant(12345678901234.56)), QStringLiteral("12345678901234.56"));
    EXPECT_EQ(DisplayFormat::raw(QVariant(QDate(2024, 3, 5))), QStringLiteral("2024-03-05"));
    EXPECT_EQ(DisplayFormat::raw(QVariant()), QString());
}

}  // namespace
