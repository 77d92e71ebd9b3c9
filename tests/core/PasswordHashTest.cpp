// The cost of a password hash: the program's own, and the least one the test programs hash at.
#include "DbTest.h"

#include "core/PasswordHash.h"

#include <sodium.h>

#include <gtest/gtest.h>

namespace {

// Sets a cost for one test and puts the one before back.
class CostFor {
public:
    explicit CostFor(const PasswordHash::Cost& c) : m_before(PasswordHash::cost()) { PasswordHash::setCost(c); }
    ~CostFor() { PasswordHash::setCost(m_before); }

private:
    PasswordHash::Cost m_before;
};

// "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$": the cost a stored hash names.
std::string costOf(const QString& stored)
{
    return stored.section(QLatin1Char('$'), 3, 3).toStdString();
}

std::string costText(const PasswordHash::Cost& c)
{
    return "m=" + std::to_string(c.memory / 1024) + ",t=" + std::to_string(c.passes) + ",p=1";
}

}  // namespace

TEST(PasswordHashCost, TheProgramHashesAtTheInteractiveLimitsAndTheTestsAtTheLeast)
{
    EXPECT_EQ(costText(PasswordHash::standardCost()), "m=65536,t=2,p=1");
    EXPECT_EQ(PasswordHash::standardCost().passes, crypto_pwhash_OPSLIMIT_INTERACTIVE);
    EXPECT_EQ(PasswordHash::standardCost().memory, std::size_t(crypto_pwhash_MEMLIMIT_INTERACTIVE));
    // The test support lowers the cost before any test runs; every other test's hashes are cheap.
    EXPECT_EQ(costText(PasswordHash::cost()), costText(PasswordHash::leastCost()));
    EXPECT_EQ(costOf(PasswordHash::hash(QStringLiteral("pw"))), costText(PasswordHash::leastCost()));
}

// A hash is checked at the cost it names, whatever the cost of new hashes is: the program's hashes are checked as
// the tests' cheaper ones are.
TEST(PasswordHashCost, AHashIsCheckedAtTheCostItNames)
{
    QString made[2];
    {
        CostFor standard(PasswordHash::standardCost());
        made[0] = PasswordHash::hash(QStringLiteral("Rahasia 9x!"));
    }
    made[1] = PasswordHash::hash(QStringLiteral("Rahasia 9x!"));
    EXPECT_EQ(costOf(made[0]), costText(PasswordHash::standardCost()));
    EXPECT_EQ(costOf(made[1]), costText(PasswordHash::leastCost()));
    for (const PasswordHash::Cost& now : {PasswordHash::standardCost(), PasswordHash::leastCost()}) {
        CostFor c(now);
        for (const QString& stored : made) {
            SCOPED_TRACE(costText(now) + " checks " + costOf(stored));
            EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("RAHASIA 9X!")));
            EXPECT_FALSE(PasswordHash::verify(stored, QStringLiteral("Rahasia 9x")));
        }
    }
}

// The fixture company's administrator, whom most window tests log in as, is hashed at the tests' cost too: its
// template database is made once and kept between runs, and one made at another cost is not taken for it.
class FixturePasswordCost : public testsupport::DbTest {};

TEST_P(FixturePasswordCost, TheFixtureAdministratorIsHashedAtTheTestsCost)
{
    const QString stored = cnn().scalar(QStringLiteral("SELECT Kunci FROM setopr WHERE OPR=?"), {testsupport::FixtureCompany::admin()}).toString();
    EXPECT_EQ(costOf(stored), costText(PasswordHash::leastCost())) << stored.toStdString();
}

ERP_DB_TEST_SUITE(FixturePasswordCost);
