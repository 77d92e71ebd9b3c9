// The scenario-file reader: a malformed file fails naming the file and the line; a result that differs names
// the step's line and lists the rows on both sides.
#include "CostingScenarios.h"
#include "DbTest.h"
#include "Scenario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testsupport::ScenarioError;

namespace {

// One broken scenario text and the opening of the error it must raise. The expected opening holds
// the file name and line number, so a miscounted line fails the test as surely as a wrong message.
struct Malformed {
    const char* name;
    const char* text;
    const char* message;  // the start of the error
};

class MalformedScenario : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedScenario, FailsNamingFileAndLine)
{
    registerCostingScenarioActions();
    try {
        testsupport::parseScenario(QString::fromUtf8(GetParam().text), QStringLiteral("case.txt"));
        FAIL() << "read without an error";
    } catch (const ScenarioError& e) {
        // Only the opening is compared, so a message may go on with more detail; on a mismatch the
        // whole text is printed.
        EXPECT_EQ(std::string(e.what()).substr(0, strlen(GetParam().message)), GetParam().message) << e.what();
    }
}

// A block without an end is reported at the line that opens it, here 1, but a bad quote inside a
// block at its own line, here 2. The names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedScenario,
    testing::Values(
        Malformed{"UnknownAction", "# c\n\nfrobnicate x=1\n", "case.txt:3: unknown action \"frobnicate\""},
        Malformed{"BlockWithoutEnd", "rows Inv_FIFO NoFaktur\n  B1\n  B2\n", "case.txt:1: the block of \"rows\" has no \"end\""},
        Malformed{"EndWithoutBlock", "closedate 2024-01-31\nend\n", "case.txt:2: \"end\" without a block"},
        Malformed{"UnclosedQuote", "issue stock=\"P1 qty=2\n", "case.txt:1: a quoted word is not closed"},
        Malformed{"UnclosedQuoteInBlock", "rows T a\n  \"x\nend\n", "case.txt:2: a quoted word is not closed"},
        Malformed{"ArgumentTwice", "onhand stock=P1 stock=P2 date=2024-01-01 qty=1\n", "case.txt:1: stock= is given twice"},
        Malformed{"EmptyFile", "# nothing but a comment\n", "case.txt:1: the file holds no action"}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });




}  // namespace

class ScenarioRun : public testsupport::DbTest {
protected:
    // Runs a scenario from a real file against the test database and returns the error text, or an
    // empty string when the run passes. The file is removed on both ways out.
    std::string runText(const char* text)
    {
        registerCostingScenarioActions();
        // The process id keeps test processes that run side by side from overwriting each other's
        // file.
        const QString path = QDir::temp().filePath(QStringLiteral("erp-scenario-%1.txt").arg(QCoreApplication::applicationPid()));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        f.close();
        try {
            testsupport::runScenarioFile(path, cnn());
        } catch (const ScenarioError& e) {
            QFile::remove(path);
            return e.what();
        }
        QFile::remove(path);
        return {};
    }
};

TEST_P(ScenarioRun, ArgumentFaultsNameTheLine)
{
    // A bad value row is reported at its own line, a bad rule= at the line opening the block. In
    // the last case P1 is expected twice but stored once, which must count as a difference.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"closedate 2024-01-31\nissue stock=P1 batchdoc=B1 batch=X wh=W1 qty=abc date=2024-02-01 cost=1\n",
         ":2: \"abc\" is not a number"},
        {"issue stock=P1 batchdoc=B1 batch=X qty=1 date=2024-02-01 cost=1\n", ":1: issue needs wh="},
        {"onhand stock=P1 date=2024-02-31 qty=0\n", ":1: \"2024-02-31\" is not a date"},
        {"layers doc=B1 tipe=B date=2024-02-01 rule=receipt\n  P1 W1 X - 1 2\nend\n", ":2: a layer line is"},
        {"layers doc=B1 tipe=B date=2024-02-01 rule=fifo\n  P1 W1 X - 1 2 0\nend\n", ":1: rule= is receipt"},
        {"rows Inv_FIFO NoFaktur Tipe\n  B1\nend\n", ":2: 1 values for 2 columns"},
        {"rows Inv_FIFO NoFaktur Tipe StockId WareHouseId\n  B1 B P1 W1\nend\nexpect Inv_FIFO StockId\n  P1\n  P1\nend\n",
         ":4: Inv_FIFO differs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one database, so rows stored by an earlier case would otherwise change
        // what a later one finds.
        ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_FIFO")));
        const std::string error = runText(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_P(ScenarioRun, DifferingRowsAreListedOnBothSides)
{
    const std::string error = runText(
        "rows Inv_FIFO NoFaktur Tipe StockId WareHouseId InQty\n  B1 B P1 W1 10\n  B2 B P1 W1 5\nend\n"
        "expect Inv_FIFO StockId=P1 NoFaktur InQty\n  B1 10\n  B2 6\nend\n");
    EXPECT_NE(error.find(":5: Inv_FIFO differs"), std::string::npos) << error;
    EXPECT_NE(error.find("line 7: B2 6"), std::string::npos) << error;
    EXPECT_NE(error.find("found but not expected:\n  B2 5"), std::string::npos) << error;
    // the same rows in another order match; a cent apart does not
    EXPECT_EQ(runText("expect Inv_FIFO NoFaktur InQty\n  B2 5\n  B1 10.00\nend\n"), "");
    EXPECT_NE(runText("expect Inv_FIFO NoFaktur InQty\n  B2 5.01\n  B1 10\nend\n"), "");
}

ERP_DB_TEST_SUITE(ScenarioRun);
