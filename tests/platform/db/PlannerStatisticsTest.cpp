// The statistics a long run gathers of the tables it writes: when (the schedule, a table of runs), inside the
// run's transaction on its own uncommitted rows (PostgreSQL), and nothing on SQLite.
#include "BackendTest.h"

#include "platform/db/PlannerStatistics.h"
#include "platform/db/TransactionGuard.h"

#include <QThread>

#include <vector>

using testsupport::BackendTest;

class PlannerStatisticsTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE TABLE T_Line (Kode VARCHAR(10) NOT NULL, Qty MONEY)")));
    }
    double estimate()
    {
        return cnn().scalar(QStringLiteral("SELECT reltuples FROM pg_class WHERE relname = 't_line'")).toDouble();
    }
};

TEST_P(PlannerStatisticsTest, GathersWhenTheRowsSinceTheLastTimeReachTheThresholdAndWhatWasThere)
{
    struct Case {
        const char* name;
        std::vector<int> writes;  // rows written per part, the last 0 standing for finish()
        std::vector<int> gatheredAfter;  // after which parts a gathering ran
    };
    const Case cases[] = {
        {"a short run: never", {300, 300, 0}, {}},
        {"the threshold reached at the end", {600, 400, 0}, {2}},
        {"then each time as much again as before", {1000, 500, 500, 1000, 1000, 1000, 0}, {1, 3, 5, 7}},
        {"one large part", {5000, 0}, {1}},
        {"at the end, the threshold written since", {3000, 1200, 0}, {1, 3}},
        {"at the end, less than the threshold since", {1000, 900, 0}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::PlannerStatistics statistics(cnn(), {QStringLiteral("T_Line")}, 1000);
        std::vector<int> gathered;
        int before = 0;
        for (size_t i = 0; i < c.writes.size(); ++i) {
            ASSERT_TRUE(c.writes[i] == 0 ? statistics.finish() : statistics.wrote(c.writes[i])) << cnn().errorText().toStdString();
            const int now = statistics.gatherings();
            if (isPg() && now != before)
                gathered.push_back(int(i) + 1);
            // SQLite gathers nothing, whatever was written
            if (!isPg()) {
                EXPECT_EQ(now, 0);
            }
            before = now;
        }
        if (isPg()) {
            EXPECT_EQ(gathered, c.gatheredAfter);
        }
    }
}

TEST_P(PlannerStatisticsTest, TheRunsOwnRowsAreCountedBeforeItCommits)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite plans without gathered statistics";
    ASSERT_LT(estimate(), 1) << "a new table is not analysed";
    db::TransactionGuard tx(cnn());
    db::PlannerStatistics statistics(cnn(), {QStringLiteral("T_Line")}, 1000);
    for (int part = 0; part < 3; ++part) {
        ASSERT_TRUE(tx.run(QStringLiteral("INSERT INTO T_Line (Kode, Qty) SELECT 'K', g FROM generate_series(1, 1000) g")));
        ASSERT_TRUE(statistics.wrote(1000));
    }
    // gathered after the first part and again after the second: 2,000 rows known inside the transaction
    EXPECT_EQ(statistics.gatherings(), 2);
    EXPECT_EQ(estimate(), 2000);
    ASSERT_TRUE(tx.commit());
}

// The rows the planner knew of before the run count as rows of the table: a run rewriting rows that stood gathers
// only once it wrote as many again, and its end only when it wrote as many as were known.
TEST_P(PlannerStatisticsTest, TheRowsThePlannerKnewBeforeTheRunCount)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite plans without gathered statistics";
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Line (Kode, Qty) SELECT 'K', g FROM generate_series(1, 3000) g")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("ANALYZE T_Line")));
    struct Case {
        const char* name;
        std::vector<int> writes;         // rows written per part, the last 0 standing for finish()
        std::vector<int> gatheredAfter;  // after which parts a gathering ran
    };
    const Case cases[] = {
        {"less than what was known: never, the end neither", {1000, 1000, 0}, {}},
        {"as many again as was known", {1000, 1000, 1000, 0}, {3}},
        {"then as much again as known and written", {2000, 1000, 3000, 3000, 0}, {2, 4}},
        {"at the end, as many as were known since the last", {2500, 500, 3000, 0}, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::PlannerStatistics statistics(cnn(), {QStringLiteral("T_Line")}, 1000);
        ASSERT_TRUE(statistics.knowPlannedRows(QStringLiteral("T_Line"))) << cnn().errorText().toStdString();
        std::vector<int> gathered;
        int before = 0;
        for (size_t i = 0; i < c.writes.size(); ++i) {
            ASSERT_TRUE(c.writes[i] == 0 ? statistics.finish() : statistics.wrote(c.writes[i])) << cnn().errorText().toStdString();
            if (statistics.gatherings() != before)
                gathered.push_back(int(i) + 1);
            before = statistics.gatherings();
        }
        EXPECT_EQ(gathered, c.gatheredAfter);
        // nothing was written: the table's count stays what the planner knew
        EXPECT_EQ(estimate(), 3000);
    }
    // a table never gathered is known empty: the schedule of a run into an empty table
    ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE TABLE T_New (Kode VARCHAR(10))")));
    db::PlannerStatistics fresh(cnn(), {QStringLiteral("T_New")}, 1000);
    ASSERT_TRUE(fresh.knowPlannedRows(QStringLiteral("T_New")));
    ASSERT_TRUE(fresh.wrote(1000));
    EXPECT_EQ(fresh.gatherings(), 1);
}

// A table named with columns: its row count is learnt, the named columns gathered and the others left alone.
TEST_P(PlannerStatisticsTest, ATableNamedWithColumnsGathersThoseColumnsOnly)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite plans without gathered statistics";
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Line (Kode, Qty) SELECT 'K' || (g % 7), g FROM generate_series(1, 1500) g")));
    db::PlannerStatistics statistics(cnn(), {QStringLiteral("T_Line (Kode)")}, 1000);
    ASSERT_TRUE(statistics.wrote(1500)) << cnn().errorText().toStdString();
    EXPECT_EQ(statistics.gatherings(), 1);
    EXPECT_EQ(estimate(), 1500);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT string_agg(attname, ',') FROM pg_stats WHERE tablename = 't_line'")).toString(),
              QStringLiteral("kode"));
}

// Before a run: only the tables whose statistics no longer say what they hold are gathered again: never
// gathered, or their live rows more than 50 and a tenth off the rows gathered, this connection's own uncommitted
// rows included.
TEST_P(PlannerStatisticsTest, BeforeARunOnlyTablesGrownOrShrunkSinceTheirLastGatheringAreGathered)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite plans without gathered statistics";
    ASSERT_TRUE(cnn().execute(QStringLiteral("CREATE TABLE T_Other (Kode VARCHAR(10))")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Line (Kode) SELECT 'K' FROM generate_series(1, 2000)")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Other (Kode) SELECT 'K' FROM generate_series(1, 2000)")));
    // the server takes a connection's counts at most once a second, when it is idle: after a second and one more
    // statement those inserts are counted, and gathering T_Other then leaves it as gathered
    QThread::msleep(1100);
    ASSERT_TRUE(cnn().execute(QStringLiteral("SELECT 1")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("ANALYZE T_Other")));
    db::TransactionGuard tx(cnn());
    db::PlannerStatistics statistics(cnn(), {QStringLiteral("T_Line (Kode)"), QStringLiteral("T_Other")}, 1000);
    const auto gathered = [&] {
        const int before = statistics.gatherings();
        EXPECT_TRUE(statistics.gatherStale()) << cnn().errorText().toStdString();
        return statistics.gatherings() - before;
    };
    // T_Line never gathered; T_Other gathered with its rows
    EXPECT_EQ(gathered(), 1);
    EXPECT_EQ(estimate(), 2000);
    EXPECT_EQ(gathered(), 0) << "nothing changed since";
    struct Case {
        const char* name;
        const char* change;
        bool gathers;
    };
    const Case cases[] = {
        {"a few rows more", "INSERT INTO T_Line (Kode) SELECT 'K' FROM generate_series(1, 200)", false},
        {"past a tenth, counting the rows before", "INSERT INTO T_Line (Kode) SELECT 'K' FROM generate_series(1, 100)", true},
        {"rows changed in place: as many as before", "UPDATE T_Line SET Kode = 'L' WHERE ctid IN (SELECT ctid FROM T_Line LIMIT 300)",
         false},
        {"a few removed", "DELETE FROM T_Line WHERE ctid IN (SELECT ctid FROM T_Line LIMIT 200)", false},
        {"past a tenth removed", "DELETE FROM T_Line WHERE ctid IN (SELECT ctid FROM T_Line LIMIT 200)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tx.run(QLatin1String(c.change))) << cnn().errorText().toStdString();
        EXPECT_EQ(gathered(), c.gathers ? 1 : 0);
    }
    EXPECT_EQ(estimate(), 1900) << "2,000 and 300 added, 400 removed, inside the transaction";
    ASSERT_TRUE(tx.commit());
    // rows of committed transactions count the same
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO T_Other (Kode) SELECT 'K' FROM generate_series(1, 300)")));
    EXPECT_EQ(gathered(), 1);
}

ERP_DB_TEST_SUITE(PlannerStatisticsTest);
