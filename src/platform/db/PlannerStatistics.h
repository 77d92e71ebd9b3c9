#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

class Connection;

// The planner's statistics of the tables a long run writes, gathered while it runs.
//
// PostgreSQL plans a statement on what it last learnt of a table's rows, and learns of new rows only when
// autovacuum comes round to analysing the table. A run that writes thousands of rows and then reads them back
// (the next part of a posting or a regeneration reads the journals and layers the earlier parts wrote) is
// otherwise planned as if the table were still as small as before: an index probed by its leading columns
// only, every row read again for every part. So the run tells this object how many rows it has written, and
// between its parts the tables are analysed (ANALYZE, inside the run's transaction: it sees the run's own
// rows) whenever the rows written since the last gathering reach both `threshold` and what had been written
// before it. A run of n rows gathers about log2(n / threshold) times, each a sample of bounded size.
// SKIP_LOCKED: a table another workstation is analysing at that moment is passed over, never waited for.
//
// A table may be named with the columns to gather, "table (a, b)": the row count is learnt all the same, and
// the columns not named keep what was gathered of them before (cheaper where long texts would be sampled).
//
// On SQLite nothing is gathered: without statistics of its own its planner goes by the indexes.
// Runs `statements` with PostgreSQL's planner kept from nested loops inside the caller's transaction, then sets
// them back as they were (on SQLite it just runs them): for statements that join rows the planner cannot count
// beforehand (a range bounded by a run's own values, a column worked out from another table), where a loop taken
// for a handful of rows reads one side again for every row of the other; joined by hash or in order each side is
// read once. Whatever the caller runs after them is planned as before. False when `statements` answer false or
// the setting cannot be read, set or put back (the connection's error text says why); a throw from `statements`
// leaves the setting to the caller's transaction, which gives up.
bool withoutNestedLoops(Connection& cnn, const std::function<bool()>& statements);
// The same with sorts kept out as well: every join by hash and every grouping by a hash table, for statements
// that group and join tens of thousands of rows on text keys. A sort compares each row with many others and a
// hash table hashes it once; on PostgreSQL every comparison of case-insensitive text (citext) folds the case of
// both sides again, so that sorting such keys costs several times what hashing them does.
bool withoutNestedLoopsOrSorts(Connection& cnn, const std::function<bool()>& statements);

class PlannerStatistics {
public:
    PlannerStatistics(Connection& cnn, QStringList tables, qint64 threshold = 2000);

    // `rows` more rows written to the tables; gathers the statistics when due (see above). False when the
    // gathering failed (the connection's error text says why).
    bool wrote(qint64 rows);
    // At the end of the run: gathers the statistics when at least `threshold` rows were written since the last
    // gathering, so that the statements after the run are planned on what it wrote too.
    bool finish();

    // The rows the planner knew the tables to hold before the run (PostgreSQL's count of `table`'s rows from its
    // last gathering), in the unit the run counts what it writes: gatherings come due only once the rows written
    // since the last one reach what the planner knows of (those rows and what was gathered since), and the end
    // of the run gathers only when it wrote as many as were known. A run that rewrites rows already known (a
    // regeneration over journals that stand) then gathers no more than the size of the tables asks for. False
    // when the count could not be read (the connection's error text says why); nothing is read on SQLite.
    bool knowPlannedRows(const QString& table);

    // Gathers the statistics now: before a long run that reads tables another program or an import has just
    // filled (their rows unknown to the planner until autovacuum comes round).
    bool gather();
    // The same for the tables whose statistics no longer say what they hold: those never gathered, and those
    // whose live rows now differ from the rows gathered last by more than 50 and a tenth of them (the share at
    // which autovacuum gathers a table again), counting this connection's rows not yet handed over to the
    // server's counts, the open transaction's included. The count, not the changes since: a gathering of named
    // columns leaves the server's count of changes as it was, so that every table gathered so would seem
    // changed. A table whose rows stand as they were gathered is not sampled again: before a run over tables
    // that have not grown or shrunk since (a second regeneration of the same range) the gathering was seconds of
    // sorting case-folded texts for the same figures. Where the counts cannot tell (rows inserted before a
    // gathering that the server had not counted yet) the table is gathered. Nothing on SQLite.
    bool gatherStale();

    int gatherings() const { return m_gatherings; }

private:
    bool analyze(const QStringList& tables);

    Connection& m_cnn;
    QStringList m_tables;
    qint64 m_threshold;
    qint64 m_written = 0;
    qint64 m_atLastGathering = 0;
    qint64 m_known = 0;
    int m_gatherings = 0;
};

}  // namespace db
