// The connection's failure hook as the service object sees it: a query the hook fails is any database failure.
#include "DbTest.h"

#include "core/Globals.h"

using testsupport::DbTest;

class FailureHook : public DbTest {};

TEST_P(FailureHook, AFailedQueryIsTheServiceObjectsError)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Currency (Currency_Id, Currency_Desc) VALUES ('USD', 'Dollar')")));
    cnn().failStatement(1);
    auto rs = sys().OpenRst(cnn(), QStringLiteral("SELECT Currency_Id FROM Inv_Currency"));
    EXPECT_FALSE(rs->isOpen());
    EXPECT_NE(nErrNo, 0);
    EXPECT_TRUE(sErrMsg.endsWith(QStringLiteral("Sp: SELECT Currency_Id FROM Inv_Currency"))) << sErrMsg.toStdString();
    EXPECT_TRUE(sys().IsError());
    prompter.clear();
    // The hook fires once: the same query then reads the row.
    rs = sys().OpenRst(cnn(), QStringLiteral("SELECT Currency_Id FROM Inv_Currency"));
    ASSERT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_FALSE(sys().IsError());
}

ERP_DB_TEST_SUITE(FailureHook);
