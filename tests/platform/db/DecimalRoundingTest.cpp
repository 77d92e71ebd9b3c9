// Amounts round on their decimal value, one rule per kind of rounding, alike in the program and in the statements
// of both backends: half up (XRound, xround), half away from zero (round, the cost layers) and half to even (the
// charges and tax files that ask it). Each answer is checked against an exact reference computed on whole
// numbers from the decimals the operands stand for.
#include "BackendTest.h"

#include "platform/db/Dialect.h"
#include "platform/format/DecimalRound.h"

#include <QRandomGenerator>

#include "QStringPrinters.h"

using testsupport::BackendTest;
using textformat::DecimalRound;

namespace {

using Big = __int128;

Big pow10(int n)
{
    Big p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The exact value num / den (den > 0) rounded to `places` by each rule, as the nearest double.
struct Reference {
    double halfUp, halfAwayFromZero, halfEven;
};

Reference reference(Big num, Big den, int places)
{
    // value x 10^places = q + r / d with 0 <= r < d (floor division)
    Big n = places >= 0 ? num * pow10(places) : num;
    Big d = places >= 0 ? den : den * pow10(-places);
    Big q = n / d, r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    const int cmp = 2 * r < d ? -1 : (2 * r > d ? 1 : 0);  // against the half
    const Big up = cmp >= 0 ? q + 1 : q;
    const Big away = cmp > 0 || (cmp == 0 && num > 0) ? q + 1 : q;
    const Big even = cmp > 0 || (cmp == 0 && q % 2 != 0) ? q + 1 : q;
    auto asDouble = [places](Big k) {
        if (k == 0)
            return 0.0;
        return places >= 0 ? double(k) / std::pow(10.0, places) : double(k) * double(pow10(-places));
    };
    return {asDouble(up), asDouble(away), asDouble(even)};
}

// The operands a x b / c, given as decimal texts: the program multiplies and divides their doubles, the
// statements their stored values.
struct Operands {
    const char* a;
    const char* b;
    int c;
};

// The exact value of a decimal text as a fraction over a power of ten.
std::pair<Big, Big> decimalOf(const char* text)
{
    const QString t = QString::fromLatin1(text);
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const int scale = dot < 0 ? 0 : int(t.size() - dot - 1);
    QString digits = t;
    digits.remove(QLatin1Char('.'));
    return {Big(digits.toLongLong()), pow10(scale)};
}

}  // namespace

class DecimalRounding : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        const QString script = QStringLiteral("CREATE TABLE T_Operand (Id INT NOT NULL, A MONEY, B MONEY, C INT, P INT, PRIMARY KEY (Id));\n");
        for (const QString& stmt : cnn().dialect().scriptStatements(script))
            ASSERT_TRUE(cnn().execute(stmt)) << cnn().errorText();
    }

    // Stores the operands and reads back what xround and round give for a x b / c in a statement.
    std::pair<QVariant, QVariant> inStatement(int id, double a, double b, int c, int places)
    {
        EXPECT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Operand (Id, A, B, C, P) VALUES (?, ?, ?, ?, ?)"),
                                  {id, a, b, c, places}))
            << cnn().errorText();
        auto rs = cnn().query(QStringLiteral("SELECT xround(A * B / C, P), round(A * B / C, P) FROM T_Operand WHERE Id = ?"), {id});
        EXPECT_TRUE(rs->isOpen() && !rs->Eof()) << cnn().errorText();
        if (!rs->isOpen() || rs->Eof())
            return {};
        return {rs->value(0), rs->value(1)};
    }
};

TEST_P(DecimalRounding, TiesAndRandomAmountsRoundAsTheirDecimalValueInTheProgramAndTheStatements)
{
    struct Case {
        const char* what;
        Operands x;
        int places;
        double halfUp;  // what XRound gives: the rule money is rounded by
    };
    const Case cases[] = {
        {"a quotation line's gross, 2.5 x 19.99", {"2.5", "19.99", 1}, 2, 49.98},
        {"its discount at 7.5 %", {"49.98", "7.5", 100}, 2, 3.75},
        {"a return of 3 of 4 units that cost 4.02", {"3", "4.02", 4}, 2, 3.02},
        {"a transfer's unit cost, 2201.03 / 8", {"1", "2201.03", 8}, 4, 275.1288},
        {"1.005 lies below its half as a double", {"1.005", "1", 1}, 2, 1.01},
        {"15 x 0.015", {"15", "0.015", 1}, 2, 0.23},
        {"2.675", {"2.675", "1", 1}, 2, 2.68},
        {"0.125", {"0.125", "1", 1}, 2, 0.13},
        {"-0.125", {"-0.125", "1", 1}, 2, -0.12},
        {"2.665", {"2.665", "1", 1}, 2, 2.67},
        {"1.015", {"1.015", "1", 1}, 2, 1.02},
        {"3.5 to a whole number", {"3.5", "1", 1}, 0, 4},
        {"10.125", {"10.125", "1", 1}, 2, 10.13},
        {"a negative half goes up", {"-10.125", "1", 1}, 2, -10.12},
        {"-2.345", {"-2.345", "1", 1}, 2, -2.34},
        {"-2.5 to a whole number", {"-2.5", "1", 1}, 0, -2},
        {"a half carries into the whole part", {"99.995", "1", 1}, 2, 100},
        {"a large amount", {"1234567.895", "1", 1}, 2, 1234567.9},
        {"to tens", {"1225", "1", 1}, -1, 1230},
        {"below half a cent", {"0.004", "1", 1}, 2, 0},
        {"no half: a third", {"1", "1", 3}, 4, 0.3333},
    };
    int id = 0;
    for (const Case& c : cases) {
        const auto [an, ad] = decimalOf(c.x.a);
        const auto [bn, bd] = decimalOf(c.x.b);
        const Reference ref = reference(an * bn, ad * bd * c.x.c, c.places);
        EXPECT_EQ(ref.halfUp, c.halfUp) << c.what;  // the table itself
        const double a = QByteArray(c.x.a).toDouble(), b = QByteArray(c.x.b).toDouble();
        const double v = a * (b / c.x.c);
        EXPECT_EQ(DecimalRound::halfUp(v, c.places), ref.halfUp) << c.what;
        EXPECT_EQ(DecimalRound::halfAwayFromZero(v, c.places), ref.halfAwayFromZero) << c.what;
        EXPECT_EQ(DecimalRound::halfEven(v, c.places), ref.halfEven) << c.what;
        const auto [x, r] = inStatement(++id, a, b, c.x.c, c.places);
        EXPECT_DOUBLE_EQ(x.toDouble(), ref.halfUp) << c.what << ": xround in the statement gave " << x.toString();
        EXPECT_DOUBLE_EQ(r.toDouble(), ref.halfAwayFromZero) << c.what << ": round in the statement gave " << r.toString();
    }
    // The rules part only at a tie, and only where the ties go differently.
    EXPECT_EQ(DecimalRound::halfUp(-2.5, 0), -2);
    EXPECT_EQ(DecimalRound::halfAwayFromZero(-2.5, 0), -3);
    EXPECT_EQ(DecimalRound::halfEven(-2.5, 0), -2);
    EXPECT_EQ(DecimalRound::halfEven(0.135, 2), 0.14);
    EXPECT_TRUE(std::isnan(DecimalRound::halfUp(std::nan(""), 2)));
    EXPECT_EQ(DecimalRound::halfUp(1e20, 2), 1e20);  // no digit below the place
    EXPECT_TRUE(cnn().scalar(QStringLiteral("SELECT xround(NULL, 2)")).isNull());

    // Random amounts: a x b / c with a in cents, b in thousandths and c dividing a power of ten, so every value
    // is a decimal of at most 14 digits; one case in two is a tie made on purpose.
    QRandomGenerator rng(61003);
    const int divisors[] = {1, 2, 4, 5, 8};
    const int placesOf[] = {0, 2, 4};
    int ties = 0;
    for (int i = 0; i < 400; ++i) {
        const int places = placesOf[rng.bounded(3)];
        qint64 an, bn;
        int c;
        if (i % 2 == 0) {
            an = qint64(rng.bounded(2000000)) - 1000000;
            bn = rng.bounded(1, 100000);
            c = divisors[rng.bounded(5)];
        } else {
            // a tie: (10 m + 5) / 10^(places + 1), the cents 10 m + 5 times 10, 0.1 or 0.001
            an = qint64(rng.bounded(2000000)) - 1000000 + 5;
            an -= an % 10 - 5;
            bn = places == 0 ? 10000 : places == 2 ? 100 : 1;
            c = 1;
        }
        const Big num = Big(an) * bn, den = Big(100000) * c;
        const Reference ref = reference(num, den, places);
        const bool tie = (num * pow10(places) * 2) % den == 0 && (num * pow10(places) * 2 / den) % 2 != 0;
        ties += tie ? 1 : 0;
        const double a = an / 100.0, b = bn / 1000.0;
        const double v = a * b / c;
        const QString what = QStringLiteral("%1 x %2 / %3 to %4 places").arg(a, 0, 'f', 2).arg(b, 0, 'f', 3).arg(c).arg(places);
        ASSERT_EQ(DecimalRound::halfUp(v, places), ref.halfUp) << what;
        ASSERT_EQ(DecimalRound::halfAwayFromZero(v, places), ref.halfAwayFromZero) << what;
        ASSERT_EQ(DecimalRound::halfEven(v, places), ref.halfEven) << what;
        ASSERT_EQ(db::Dialect::decimalRound(v, places), ref.halfAwayFromZero) << what;
        const auto [x, r] = inStatement(++id, a, b, c, places);
        ASSERT_DOUBLE_EQ(x.toDouble(), ref.halfUp) << what << ": xround in the statement gave " << x.toString();
        ASSERT_DOUBLE_EQ(r.toDouble(), ref.halfAwayFromZero) << what << ": round in the statement gave " << r.toString();
    }
    EXPECT_GE(ties, 150);
}

ERP_DB_TEST_SUITE(DecimalRounding);
