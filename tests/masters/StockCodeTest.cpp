// The code of a new product on both backends: the prefix from category and brand, the counter after the
// highest code of that prefix, and ids that hold the characters of a LIKE pattern or a quote.
#include "MastersFixture.h"

#include "masters/products/StockCode.h"

namespace {

class StockCodeNumbering : public MastersTest {};

TEST_P(StockCodeNumbering, TheNextCodeFollowsTheHighestCodeOfItsOwnPrefix)
{
    struct Case {
        QString category, brand;
        QStringList existing;
        QString next;
    };
    const Case cases[] = {
        {"AB", "X", {}, "ABABXXX-00001"},
        {"ABCDE", "XYZW", {"ABCDXYZ"}, "ABCDXYZ-00001"},   // a code shorter than the prefix is not one of it
        {"", "", {}, "-00001"},
        {"AB", "X", {"ABABXXX-00041", "ABABXXX-00007"}, "ABABXXX-00042"},
        {"AB", "X", {"ABABXXX-00099", "ABABXXY-00500", "ABABXX-00700"}, "ABABXXX-00100"},
        {"AB", "X", {"ababxxx-00007"}, "ABABXXX-00008"},   // codes compare without regard to case
        {"AB", "X", {"ABABXXX-0012A"}, "ABABXXX-00013"},   // the digits the last five begin with
        // Letters at the end restart the counter at 1, which then clashes with the code that exists.
        {"AB", "X", {"ABABXXX-00001", "ABABXXX-LAMA"}, "ABABXXX-00001"},
        {"AB", "X", {"ABABXXX-32767"}, "ABABXXX-32768"},   // counts on past a 16-bit counter
        {"A'", "B", {"A'A'BBB-00007", "AAAABBB-00050"}, "A'A'BBB-00008"},
        {"A%", "B", {"AXAXBBB-00090", "A%A%BBB-00003"}, "A%A%BBB-00004"},
        {"A_", "B", {"AXAXBBB-00090", "A_A_BBB-00002"}, "A_A_BBB-00003"},
        {"A!", "%", {"A!A!%%%-00011", "A!A!XYZ-00090"}, "A!A!%%%-00012"},
        {"A\\", "B", {"A\\A\\BBB-00004", "AAAABBB-00050"}, "A\\A\\BBB-00005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.category + QLatin1Char('/') + c.brand).toStdString());
        exec(QStringLiteral("delete from Inv_Stock"));
        for (const QString& code : c.existing)
            exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, isaktif) values (?, 'x', 1)"), {code});
        const StockCode::Result r = StockCode::next(c.category, c.brand);
        expectNoError();
        EXPECT_FALSE(r.overflow);
        EXPECT_EQ(r.code, c.next);
    }
}

TEST_P(StockCodeNumbering, APrefixWithoutCountersLeftIsRefused)
{
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName) values ('ABABXXX-99998', 'x')"));
    StockCode::Result r = StockCode::next(QStringLiteral("AB"), QStringLiteral("X"));
    EXPECT_EQ(r.code, QStringLiteral("ABABXXX-99999"));
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName) values ('ABABXXX-99999', 'x')"));
    r = StockCode::next(QStringLiteral("AB"), QStringLiteral("X"));
    EXPECT_TRUE(r.overflow);
    EXPECT_EQ(r.code, QString());
    EXPECT_EQ(r.counter, 100000);

    cnn().failStatement(1);
    r = StockCode::next(QStringLiteral("AB"), QStringLiteral("Y"));
    cnn().failStatement(0);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.code, QString());
    EXPECT_NE(nErrNo, 0);
    nErrNo = 0;
}

}  // namespace

ERP_DB_TEST_SUITE(StockCodeNumbering);
