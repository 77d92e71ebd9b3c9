// Database failures inside the engine: they reach the caller with the failing statement in sSQL, except the
// stock on hand, which shows the failure and answers 0.
#include "DbTest.h"

#include "core/Globals.h"
#include "costing/mdlSysFlow.h"

using testsupport::DbTest;

// Makes a chosen database statement fail during FIFO costing calls and checks what the caller sees
// and what stays in the layer. Each test starts from one received layer of 10 at cost 2. A test
// arms the failure by statement number, makes the call, then disarms it with 0 before reading the
// table.
class EngineFailures : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        costing::insertLayers(QStringLiteral("B1"), QStringLiteral("B"), QDate(2024, 2, 1), costing::LayerRule::Receipt,
                              {costing::LayerLine{QStringLiteral("P1"), QStringLiteral("W1"), QStringLiteral("X"), {}, 10, 2, 0}});
    }
    // Reads a single value without a filter, so it relies on SetUp's layer being the sole row.
    double outQty() { return cnn().scalar(QStringLiteral("select OutQty from Inv_FIFO")).toDouble(); }
};

TEST_P(EngineFailures, IssueAndGiveBackFailuresReachTheCaller)
{
    // 1: the select of the batch, 2: the update of its layer
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        // Emptied each round so the check below cannot pass on text left by an earlier statement.
        sSQL.clear();
        cnn().failStatement(n);
        EXPECT_THROW(costing::FIFOOut(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("X"), QStringLiteral("W1"), 4,
                                      true, QDate(2024, 2, 5)),
                     costing::DatabaseError);
        cnn().failStatement(0);
        EXPECT_TRUE(sSQL.contains(QLatin1String("Inv_FIFO")));
        // Still 0 even when the update fails, so the next round starts from an untouched layer.
        EXPECT_EQ(outQty(), 0);
    }
    // With no failure armed the same issue succeeds: 4 at cost 2 gives 8.
    ASSERT_EQ(costing::FIFOOut(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("X"), QStringLiteral("W1"), 4, true,
                               QDate(2024, 2, 5)),
              8);
    for (int n : {1, 2}) {
        cnn().failStatement(n);
        EXPECT_THROW(costing::FIFOCancelOut(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("X"), QStringLiteral("W1"), 4),
                     costing::DatabaseError);
        cnn().failStatement(0);
        EXPECT_EQ(outQty(), 4);
    }
    cnn().failStatement(1);
    EXPECT_THROW(costing::IsBatchUsed(QStringLiteral("B1")), costing::DatabaseError);
    cnn().failStatement(0);
}

TEST_P(EngineFailures, StockOnHandShowsItsFailureAndAnswersZero)
{
    // The normal answer of 10 comes first, so the later 0 can only stem from the failure.
    EXPECT_EQ(costing::StockOnHand(QStringLiteral("P1"), QDate(2024, 2, 5)), 10);
    cnn().failStatement(1);
    EXPECT_EQ(costing::StockOnHand(QStringLiteral("P1"), QDate(2024, 2, 5)), 0);
    cnn().failStatement(0);
    const auto shown = prompter.take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().kind, QStringLiteral("Error"));
}

ERP_DB_TEST_SUITE(EngineFailures);
