#include "DbTest.h"

#include "core/Globals.h"

using testsupport::DbTest;

class DatabaseServices : public DbTest {};

TEST_P(DatabaseServices, DuplicateKeyIsRecognisedAsExisting)
{
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'Dollar')"));
    ASSERT_FALSE(sys().IsError());
    sys().Execute(cnn(), QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('usd', 'Dollar')"));
    EXPECT_EQ(nErrNo, 6248);
    EXPECT_TRUE(sys().IsExists(QStringLiteral("Currency 'usd'")));
    EXPECT_FALSE(sys().IsError());
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Currency 'usd' already exists...!!!")});
}

ERP_DB_TEST_SUITE(DatabaseServices);
