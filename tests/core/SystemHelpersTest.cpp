// The pure members of the service object: SQL literals, text helpers, calendar, rounding, VAT, and the small
// routines of mdlMain that need no database.
#include "ScriptedPrompter.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "core/mdlMain.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QStringPrinters.h"

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

// --- Data2Str --------------------------------------------------------------------------------------------------

struct LiteralCase {
    // The last argument of the instantiation turns this into the test's name, so it must be unique
    // in the table and hold only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // The type inside the variant matters as much as its value: a variant that was never set gives
    // 0, while a null one that knows its type gives NULL.
    QVariant value;
    // A number that is not negative carries a blank where the minus sign would stand, so 42 is
    // expected as " 42" and -7 as "-7". Booleans and quoted text get no such blank.
    QString expected;
};

class Data2StrTest : public testing::TestWithParam<LiteralCase> {};

TEST_P(Data2StrTest, WritesTheValueAsAnSqlLiteral)
{
    EXPECT_EQ(clsSystem::Data2Str(GetParam().value), GetParam().expected);
}

// The order of trimming shows in CrLfBeforeABlankKept: CR LF pairs are taken off the end first and
// blanks afterwards. In "abc\r\n " the last blank shields the pair, then goes itself, and
// 'abc\r\n' remains; the other order would give 'abc'. NulDropped combines two rules: a, NUL, b,
// quote, NUL loses both NULs, and the quote left over is doubled inside the enclosing quotes,
// giving 'ab'''. A float is written with the digits a float needs, so 0.1f gives 0.1 and not the
// longer digits of its value as a double.
INSTANTIATE_TEST_SUITE_P(
    Values, Data2StrTest,
    testing::Values(
        LiteralCase{"UnsetIsZero", QVariant(), QStringLiteral(" 0")},
        LiteralCase{"NullText", QVariant(QMetaType::fromType<QString>()), QStringLiteral("NULL")},
        LiteralCase{"NullNumber", QVariant(QMetaType::fromType<double>()), QStringLiteral("NULL")},
        LiteralCase{"NullDate", QVariant(QMetaType::fromType<QDate>()), QStringLiteral("NULL")},
        LiteralCase{"EmptyText", QString(QLatin1String("")), QStringLiteral("''")},
        LiteralCase{"QuoteDoubled", QStringLiteral("O'Brien's"), QStringLiteral("'O''Brien''s'")},
        LiteralCase{"BlanksAroundGone", QStringLiteral("  abc d  "), QStringLiteral("'abc d'")},
        LiteralCase{"TwoTrailingCrLfPairsGone", QStringLiteral("abc\r\n\r\n"), QStringLiteral("'abc'")},
        LiteralCase{"CrLfBeforeABlankKept", QStringLiteral("abc\r\n "), QStringLiteral("'abc\r\n'")},
        LiteralCase{"LoneLfKept", QStringLiteral("abc\n"), QStringLiteral("'abc\n'")},
        LiteralCase{"BackslashIsPlain", QStringLiteral("C:\\data\\"), QStringLiteral("'C:\\data\\'")},
        LiteralCase{"QuoteThenBlanks", QStringLiteral("' OR 1=1 --  "), QStringLiteral("''' OR 1=1 --'")},
        LiteralCase{"DateIsIso", QDate(2024, 3, 5), QStringLiteral("'2024-03-05'")},
        LiteralCase{"DateTimeLosesItsTime", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), QStringLiteral("'2024-12-31'")},
        LiteralCase{"True", true, QStringLiteral("1")},
        LiteralCase{"False", false, QStringLiteral("0")},
        LiteralCase{"HalfAsDouble", 0.5, QStringLiteral(" 0.5")},
        LiteralCase{"NegativeDouble", -2.25, QStringLiteral("-2.25")},
        LiteralCase{"ZeroDouble", 0.0, QStringLiteral(" 0")},
        LiteralCase{"WholeDouble", 1500000.0, QStringLiteral(" 1500000")},
        // Numbers keep every digit that reads back as the same double.
        LiteralCase{"SumOfTenths", 0.1 + 0.2, QStringLiteral(" 0.30000000000000004")},
        LiteralCase{"MoneyAmount", 1234567.891, QStringLiteral(" 1234567.891")},
        LiteralCase{"SixteenDigits", 12345678901234.56, QStringLiteral(" 12345678901234.56")},
        LiteralCase{"NegativeSixteenDigits", -12345678901234.56, QStringLiteral("-12345678901234.56")},
        LiteralCase{"LargeWholeAmount", 1e15, QStringLiteral(" 1000000000000000")},
        LiteralCase{"SmallRate", 0.000125, QStringLiteral(" 0.000125")},
        LiteralCase{"BeyondPlainDigits", 1e20, QStringLiteral(" 1e+20")},
        LiteralCase{"TinyNegative", -2.5e-9, QStringLiteral("-2.5e-09")},
        LiteralCase{"Single", QVariant(0.1f), QStringLiteral(" 0.1")},
        LiteralCase{"SingleWhole", QVariant(16777216.0f), QStringLiteral(" 16777216")},
        // Text is always well-formed UTF-16: a lone half of a surrogate pair becomes U+FFFD, a pair stays.
        LiteralCase{"LoneHighSurrogateAtTheEnd", QString(QStringLiteral("abc") + QChar(0xD83D)), QStringLiteral("'abc\uFFFD'")},
        LiteralCase{"LoneLowSurrogate", QString(QChar(0xDE00) + QStringLiteral("x")), QStringLiteral("'\uFFFDx'")},
        LiteralCase{"SurrogatePairKept", QStringLiteral("ok \U0001F600"), QStringLiteral("'ok \U0001F600'")},
        // A NUL would end the statement's text inside the quotes: it is dropped.
        LiteralCase{"NulDropped", QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b'") + QChar(0)),
                    QStringLiteral("'ab'''")},
        LiteralCase{"Int", 42, QStringLiteral(" 42")},
        LiteralCase{"NegativeInt", -7, QStringLiteral("-7")},
        LiteralCase{"ZeroInt", 0, QStringLiteral(" 0")},
        LiteralCase{"LongLong", QVariant(qlonglong(1234567890123)), QStringLiteral(" 1234567890123")},
        LiteralCase{"Short", QVariant::fromValue<short>(-3), QStringLiteral("-3")}),
    [](const testing::TestParamInfo<LiteralCase>& i) { return std::string(i.param.name); });

TEST(Data2Str, NumbersIgnoreTheRegionalSettings)
{
    // A default-constructed QLocale takes the current default, so this copy holds the setting to
    // go back to.
    const QLocale keep;
    // German writes a decimal comma and groups thousands with dots. A literal that followed it
    // would read 0,5, which SQL takes for two values in a list.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(clsSystem::Data2Str(0.5), QStringLiteral(" 0.5"));
    EXPECT_EQ(clsSystem::Data2Str(1234567.25), QStringLiteral(" 1234567.25"));
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // later in the same program. The checks above are EXPECT and not ASSERT, so a failure there
    // still reaches this line.
    QLocale::setDefault(keep);
}

// --- TrimEnter, StrTran, Str_Zero -------------------------------------------------------------------------------

TEST(Data2Str, EveryNumberReadsBackAsTheSameDouble)
{
    // The values sit at the edges of the type: 5e-324 is the smallest positive double and
    // 1.7976931348623157e308 the largest. 9007199254740993 is 2^53 + 1, which no double can hold;
    // the compiler already rounds it to 9007199254740992, and that is the value which must come
    // back.
    for (double d : {12345678901234.56, 0.1 + 0.2, 1.0 / 3, -2.0 / 3 * 1e9, 9007199254740993.0, 123456.78901234567, 5e-324,
                     1.7976931348623157e308, 0.1 * 3, 99999999999999.99}) {
        const QString t = clsSystem::Data2Str(d);
        bool ok = false;
        EXPECT_EQ(t.trimmed().toDouble(&ok), d) << t.toStdString();
        EXPECT_TRUE(ok) << t.toStdString();
    }
}

// Only a complete CR LF pair at the very end counts. "abc\r\r\n" loses its last two characters and
// keeps the first CR, and one blank after the pair is enough to leave the text untouched.
TEST(TrimEnter, RemovesOnlyCrLfPairsAtTheEnd)
{
    const struct { QString in, out; } cases[] = {
        {QStringLiteral("abc\r\n"), QStringLiteral("abc")},
        {QStringLiteral("abc\r\n\r\n"), QStringLiteral("abc")},
        {QStringLiteral("\r\n\r\n"), QString()},
        {QStringLiteral("abc\r"), QStringLiteral("abc\r")},
        {QStringLiteral("abc\n"), QStringLiteral("abc\n")},
        {QStringLiteral("abc\n\r"), QStringLiteral("abc\n\r")},
        {QStringLiteral("abc\r\n "), QStringLiteral("abc\r\n ")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb")},
        {QStringLiteral("abc\r\r\n"), QStringLiteral("abc\r")},
    };
    // The failing text is printed percent-encoded, so that CR and LF show as %0D and %0A instead
    // of breaking the message.
    for (const auto& c : cases)
        EXPECT_EQ(clsSystem::TrimEnter(c.in), c.out) << c.in.toUtf8().toPercentEncoding().toStdString();
}

TEST(StrTran, ReplacesEveryOccurrenceWithoutRegardToCase)
{
    // The row "aab" tells a repeated search from a single pass: "aab" becomes "ab", which holds
    // the searched text again and becomes "b", where one pass would stop at "ab". Case is ignored
    // only in finding a match; the characters around it keep theirs, as in "AxcAxCaxc".
    const struct { QString text, search, replace, out; } cases[] = {
        {QStringLiteral("AD MIN 01"), QStringLiteral(" "), QString(), QStringLiteral("ADMIN01")},
        {QStringLiteral("ADMIN"), QStringLiteral(" "), QString(), QStringLiteral("ADMIN")},
        {QStringLiteral("AbcABCabc"), QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("AxcAxCaxc")},
        {QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("bbbbbb")},
        // The text is searched again from its start after each replacement.
        {QStringLiteral("aab"), QStringLiteral("ab"), QStringLiteral("b"), QStringLiteral("b")},
        {QString(), QStringLiteral("a"), QStringLiteral("b"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsSystem::StrTran(c.text, c.search, c.replace), c.out) << c.text;
}

// Whether the replacement holds the searched text is also judged without regard to case: "B"
// counts as holding "b", so this first call is such a case although the two strings differ.
TEST(StrTran, AReplacementHoldingTheSearchedTextEndsAfterOnePass)
{
    // Replacing again from the start would never end; one pass over the text is what the caller meant.
    EXPECT_EQ(clsSystem::StrTran(QStringLiteral("abcb"), QStringLiteral("b"), QStringLiteral("B")), QStringLiteral("aBcB"));
    EXPECT_EQ(clsSystem::StrTran(QStringLiteral("a-b"), QStringLiteral("-"), QStringLiteral("--")), QStringLiteral("a--b"));
    // An empty search text matches at every position, so it has to be caught and the text handed
    // back as it came.
    EXPECT_EQ(clsSystem::StrTran(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

// The length is a minimum and never cuts: 12345 at length 3 stays 12345. Text loses its outer
// blanks before it is measured, so "  42 " counts as two characters and gets three zeros. The
// decimal point counts as a character, which makes 2.5 at length 5 "002.5", and an empty value
// yields nothing but fill.
TEST(Str_Zero, FillsOnTheLeftUpToTheLength)
{
    const struct { QVariant value; int len; QString fill, out; } cases[] = {
        {7, 3, QStringLiteral("0"), QStringLiteral("007")},
        {12345, 3, QStringLiteral("0"), QStringLiteral("12345")},
        {123, 3, QStringLiteral("0"), QStringLiteral("123")},
        {1, 5, QStringLiteral("0"), QStringLiteral("00001")},
        {10000, 5, QStringLiteral("0"), QStringLiteral("10000")},
        {QVariant(qlonglong(1000)), 3, QStringLiteral("0"), QStringLiteral("1000")},
        {QStringLiteral("  42 "), 5, QStringLiteral("0"), QStringLiteral("00042")},
        {QStringLiteral("AB"), 4, QStringLiteral("x"), QStringLiteral("xxAB")},
        {2.5, 5, QStringLiteral("0"), QStringLiteral("002.5")},
        {QString(), 2, QStringLiteral("0"), QStringLiteral("00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsSystem::Str_Zero(c.value, c.len, c.fill), c.out) << c.value.toString();
}

// --- calendar ------------------------------------------------------------------------------------------------

TEST(Calendar, FirstAndLastOfMonthFollowTheWorkstationDate)
{
    clsSystem sys;
    // Month 0 stands for the month of the workstation date; a number from 1 to 12 would name a
    // month, of which July is tried here. It keeps the year of that date whether July is still
    // ahead or already past: 10 December 2024 gives 1 July 2024.
    const struct { QDate today, first, last, firstOfJuly; } cases[] = {
        {D(2024, 3, 15), D(2024, 3, 1), D(2024, 3, 31), D(2024, 7, 1)},
        {D(2024, 12, 10), D(2024, 12, 1), D(2024, 12, 31), D(2024, 7, 1)},
        {D(2024, 2, 29), D(2024, 2, 1), D(2024, 2, 29), D(2024, 7, 1)},
        {D(2023, 2, 1), D(2023, 2, 1), D(2023, 2, 28), D(2023, 7, 1)},
        {D(2024, 4, 30), D(2024, 4, 1), D(2024, 4, 30), D(2024, 7, 1)},
    };
    for (const auto& c : cases) {
        // The date is set by hand, so the result does not depend on the day the tests run.
        sys.setToday(c.today);
        EXPECT_EQ(sys.FirstOfMonth(0), c.first) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(sys.LastOfMonth(), c.last) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(sys.FirstOfMonth(7), c.firstOfJuly);
    }
}

TEST(Calendar, LastDayCloseDateCalenderIndAndBulan)
{
    // The closing date is the last day of the month before, whatever the day: both 5 and 31 March
    // 2024 give 29 February, and 15 January 2024 goes back over the year's end to 31 December
    // 2023. The years 2100 and 2000 cover the century rule, by which only a century divisible by
    // 400 is a leap year. Days below ten are written with a leading zero.
    const struct { QDate date; int lastDay; QDate close; const char* ind; const char* month; } cases[] = {
        {D(2024, 2, 10), 29, D(2024, 1, 31), "10 Februari 2024", "Februari"},
        {D(2023, 2, 1), 28, D(2023, 1, 31), "01 Februari 2023", "Februari"},
        {D(2024, 1, 15), 31, D(2023, 12, 31), "15 Januari 2024", "Januari"},
        {D(2024, 3, 5), 31, D(2024, 2, 29), "05 Maret 2024", "Maret"},
        {D(2024, 3, 31), 31, D(2024, 2, 29), "31 Maret 2024", "Maret"},
        {D(2024, 4, 1), 30, D(2024, 3, 31), "01 April 2024", "April"},
        {D(2024, 5, 9), 31, D(2024, 4, 30), "09 Mei 2024", "Mei"},
        {D(2024, 6, 30), 30, D(2024, 5, 31), "30 Juni 2024", "Juni"},
        {D(2024, 7, 4), 31, D(2024, 6, 30), "04 Juli 2024", "Juli"},
        {D(2024, 8, 17), 31, D(2024, 7, 31), "17 Agustus 2024", "Agustus"},
        {D(2024, 9, 1), 30, D(2024, 8, 31), "01 September 2024", "September"},
        {D(2024, 10, 28), 31, D(2024, 9, 30), "28 Oktober 2024", "Oktober"},
        {D(2024, 11, 11), 30, D(2024, 10, 31), "11 November 2024", "November"},
        {D(2024, 12, 25), 31, D(2024, 11, 30), "25 Desember 2024", "Desember"},
        {D(2100, 2, 1), 28, D(2100, 1, 31), "01 Februari 2100", "Februari"},
        {D(2000, 2, 1), 29, D(2000, 1, 31), "01 Februari 2000", "Februari"},
    };
    for (const auto& c : cases) {
        const std::string at = c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(clsSystem::LastDay(c.date), c.lastDay) << at;
        EXPECT_EQ(clsSystem::CloseDate(c.date), c.close) << at;
        EXPECT_EQ(clsSystem::CalenderInd(c.date), QString::fromLatin1(c.ind)) << at;
        EXPECT_EQ(clsSystem::Bulan(c.date), QString::fromLatin1(c.month)) << at;
    }
}

// --- XRound and VAT ---------------------------------------------------------------------------------------------

TEST(XRound, RoundsHalvesUpOnTheDecimalValue)
{
    // A half goes towards the larger number, not away from zero: 2.345 gives 2.35 but -2.345 gives
    // -2.34. The double for 1.005 lies slightly below the half, so rounding its binary value would
    // give 1.00; 1.01 is expected because the decimal 1.005 counts. The row 99.994999 guards the
    // other side: a value truly below the half must not be lifted over it.
    const struct { double value; int places; double out; } cases[] = {
        {2.345, 2, 2.35},   {-2.345, 2, -2.34}, {10.125, 2, 10.13}, {-10.125, 2, -10.12},
        {1.005, 2, 1.01},   {2.5, 0, 3.0},      {-2.5, 0, -2.0},    {-1.5, 0, -1.0},
        {0.0, 2, 0.0},      {1234.56789, 4, 1234.5679},             {99.994999, 2, 99.99},
        {150000.5, 0, 150001.0},
        {2.5 * 19.99, 2, 49.98},      // 49.974999999999994 as a double
        {3 * (4.02 / 4), 2, 3.02},    // 3.0149999999999997
        {2201.03 / 8, 4, 275.1288},
    };
    // EXPECT_DOUBLE_EQ accepts a difference of up to four units in the last place, which is why
    // two of the rows are checked again below with plain equality.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(clsSystem::XRound(c.value, c.places), c.out) << c.value << " at " << c.places;
    // The double nearest the rounded decimal, not just one close to it: what is stored must equal what the
    // finance side sums.
    EXPECT_EQ(clsSystem::XRound(2.345, 2), 2.35);
    EXPECT_EQ(clsSystem::XRound(2.5 * 19.99, 2), 49.98);
}

TEST(VAT, ElevenPercentFromApril2022)
{
    // The rate is a percentage, 11 and not 0.11, and depends on the date passed in, not on the
    // workstation date. The change falls between 31 March and 1 April 2022, so both days are
    // tried.
    const struct { QDate date; double vat; } cases[] = {
        {D(2021, 1, 1), 10}, {D(2022, 3, 31), 10}, {D(2022, 4, 1), 11},
        {D(2024, 12, 31), 11}, {D(2025, 1, 1), 11}, {D(2030, 6, 1), 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsSystem::VAT(c.date), c.vat) << c.date.toString(Qt::ISODate).toStdString();
}

// --- small routines ----------------------------------------------------------------------------------------------

TEST(Replicate, RepeatsTheText)
{
    EXPECT_EQ(Replicate(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(Replicate(QStringLiteral("ab"), 1), QStringLiteral("ab"));
    EXPECT_EQ(Replicate(QStringLiteral("ab"), 0), QString());
    // A negative count is treated like zero and gives empty text.
    EXPECT_EQ(Replicate(QStringLiteral("ab"), -2), QString());
    EXPECT_EQ(Replicate(QString(), 5), QString());
}

TEST(RandomNo, IsANumberBelowAThousandOfAtLeastFourCharacters)
{
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString t = RandomNo();
        bool ok = false;
        // The text must parse as a number even with its zeros in front; the ASSERT that follows
        // ends the test at the first one that does not.
        const double v = t.toDouble(&ok);
        ASSERT_TRUE(ok) << t;
        // Four is a minimum: a number with more digits keeps them and is longer.
        EXPECT_GE(t.size(), 4) << t;
        EXPECT_GE(v, 0.0) << t;
        EXPECT_LT(v, 1000.0) << t;
        // The fill is only ever zeros on the left of the number's own text.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9][0-9.e+-]*$")).match(t).hasMatch()) << t;
        seen.insert(t);
    }
    // Repeats are allowed but must stay rare: at least 1901 of the 2000 draws have to differ,
    // which a generator stuck on a few values would miss by far.
    EXPECT_GT(seen.size(), 1900);
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart)
{
    // Blanks in front are skipped and reading stops at the first character that cannot continue
    // the number, so "1.2.3" gives 1.2. Text without a number gives 0, as do an empty text and a
    // lone "-"; a caller cannot tell these from a real zero.
    const struct { const char* text; double value; } cases[] = {
        {"5000000,", 5000000}, {"  42abc", 42}, {"-12.5x", -12.5}, {"+7", 7}, {"abc", 0},
        {"", 0}, {".5", 0.5}, {"1.2.3", 1.2}, {"-", 0}, {"999999999999999", 999999999999999.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(GenTempTable, OperatorIdWithoutBlanksAndFiveDigitsNeverRepeated)
{
    clsSystem sys;
    sys.userid = QStringLiteral("AD MIN 2");
    // The operator id itself ends in a digit. The anchors and the fixed count of five keep that 2
    // out of the captured number, so TADMIN200017 would give 17.
    const QRegularExpression form(QStringLiteral("^TADMIN2(\\d{5})$"));
    QSet<int> numbers;
    // With 99999 numbers to draw from, 3000 independent random draws would be expected to collide
    // about 45 times. The count after the loop therefore holds only if names already given are
    // avoided, not by luck.
    for (int i = 0; i < 3000; ++i) {
        const QString name = sys.GenTempTable();
        const auto m = form.match(name);
        ASSERT_TRUE(m.hasMatch()) << name;
        const int n = m.captured(1).toInt();
        // Zero is not used: the suffix starts at 00001.
        EXPECT_GE(n, 1);
        numbers.insert(n);
    }
    EXPECT_EQ(numbers.size(), 3000);  // never the same name twice in one session
    // An operator id with characters no table name can hold still gives a name both backends take.
    sys.userid = QStringLiteral("o'neil-x");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^T[A-Za-z0-9_]+\\d{5}$")).match(sys.GenTempTable()).hasMatch());
}

TEST(ResetFile, LeavesAnEmptyFileOrSaysWhy)
{
    QTemporaryDir dir;
    // The prompter is declared before the service object and so is destroyed after it; the pointer
    // handed over stays valid for the object's whole life.
    testsupport::ScriptedPrompter prompter;
    clsSystem sys;
    sys.setPrompter(&prompter);

    const QString path = dir.filePath(QStringLiteral("out.txt"));
    {
        // The inner block closes the file at its end, so the old content is on disk and no handle
        // is open when the file is reset.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old content\r\n");
    }
    EXPECT_TRUE(sys.ResetFile(path));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);

    const QString fresh = dir.filePath(QStringLiteral("new.txt"));
    // A file that does not exist yet is created empty and counts as success, without any message.
    EXPECT_TRUE(sys.ResetFile(fresh));
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_TRUE(prompter.empty());

    // A missing folder is not created for the file: the call returns false and tells the operator
    // once, through an alert.
    EXPECT_FALSE(sys.ResetFile(dir.filePath(QStringLiteral("no-such-folder/out.txt"))));
    const auto messages = prompter.take();
    // An ASSERT, because the lines below index the first message and must not run on an empty
    // list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, QStringLiteral("Alert"));
    EXPECT_FALSE(messages[0].text.isEmpty());
}

TEST(Messages, GoThroughThePrompter)
{
    testsupport::ScriptedPrompter prompter;
    clsSystem sys;
    sys.setPrompter(&prompter);
    sys.SayError(QStringLiteral("e"));
    sys.SayAlert(QStringLiteral("a"));
    // The answer has to be queued before the question is put, since AskDialog returns its result
    // at once. One answer serves one question, so the second question below finds none.
    prompter.answer(true);
    EXPECT_TRUE(sys.AskDialog(QStringLiteral("Simpan perubahan data ini... ?")));
    // With no answer queued the question is answered No, the default button.
    EXPECT_FALSE(sys.AskDialog(QStringLiteral("Hapus data ini... ?")));
    const auto m = prompter.take();
    // Both questions are recorded along with the error and the alert, in the order they were
    // raised, whether or not an answer was waiting.
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0].kind, QStringLiteral("Error"));
    EXPECT_EQ(m[1].kind, QStringLiteral("Alert"));
    EXPECT_EQ(m[2].kind, QStringLiteral("Ask Dialog"));
    // Only the second question counts here, so a test can notice a question it had not prepared
    // for even though the default No let the code run on.
    EXPECT_EQ(prompter.unansweredQuestions(), 1);
}

}  // namespace
