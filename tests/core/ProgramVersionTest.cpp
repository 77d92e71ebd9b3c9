/*
 * Checks how dotted version numbers are ordered, which texts count as valid ones, and that the
 * program's own version is three plain numbers.
 */
#include "core/ProgramVersion.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(ProgramVersion, ComparesNumbersPartByPart)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } const cases[] = {
        {"2.1.10", "2.1.9", 1}, {"2.1.9", "2.1.10", -1}, {"2.1.1", "2.1.1", 0},   {"2.1", "2.1.0", 0},
        {"2.1.01", "2.1.1", 0}, {"10.0.0", "9.9.9", 1},  {"2.1.1", "2.1.1.1", -1}, {"0.0.1", "0.0.0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int r = ProgramVersion::compare(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Only the sign of the result is held: this turns any positive value into 1 and any
        // negative one into -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
    for (const char* bad : {"", "2.x.1", "2..1", "v2.1", " ", "2.1.", "2.0.0-rc1", "2.1.18446744073709551616", "2.+1.1", "2.-1.1"})
        EXPECT_FALSE(ProgramVersion::isValid(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(ProgramVersion::isValid(QStringLiteral("0")));
    // The largest unsigned 64-bit number is still a valid part; one more, in the list above, is
    // not.
    EXPECT_TRUE(ProgramVersion::isValid(QStringLiteral("2.1.18446744073709551615")));
}

TEST(ProgramVersion, ProgramTextHasThreePlainNumbers)
{
    ProgramVersion::setOverride(QString());
    const QStringList parts = ProgramVersion::text().split(QLatin1Char('.'));
    ASSERT_EQ(parts.size(), 3);
    for (const QString& p : parts) {
        bool ok = false;
        p.toUInt(&ok);
        EXPECT_TRUE(ok);
        // A lone 0 is allowed, but not a number such as 01.
        EXPECT_TRUE(p == QLatin1String("0") || !p.startsWith(QLatin1Char('0')));
    }
}
