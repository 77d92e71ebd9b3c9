// The failure sweep of the tests (FailureSweep.h) reads every table whole once per operation and after that only
// the tables its triggers saw written (WrittenTables.h). Whether that sees every write decides whether a sweep can
// still find a half-written save: each way of writing a row is noted when committed and forgotten when rolled
// back, from this connection and from another; a change of a table's columns makes every table count as
// unknown; and a sweep of a save that commits its first statement alone is still told half-written.
#include "BackendTest.h"
#include "FailureSweep.h"
#include "WrittenTables.h"
#include "DatabaseTables.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "platform/db/TransactionGuard.h"

#include <gtest/gtest-spi.h>

#include <QTemporaryDir>

#include "QStringPrinters.h"

using testsupport::BackendTest;
using testsupport::FailureSweep;
using testsupport::SweptOperation;
using testsupport::WrittenTables;

namespace {

class FailureSweepCheck : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        for (const char* sql : {"create table T_Head (Kode varchar(10) not null primary key, Qty integer not null)",
                                "create table T_Line (Kode varchar(10) not null, Line integer not null, Qty integer not null, "
                                "primary key (Kode, Line))",
                                "create table T_Other (Kode varchar(10) not null primary key)",
                                "insert into T_Head (Kode, Qty) values ('H1', 1)", "insert into T_Line (Kode, Line, Qty) values ('H1', 1, 1)"})
            ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql))) << sql << "\n" << cnn().errorText().toStdString();
    }
    // What a sweep of `op` reports, its failures caught rather than failing this test.
    QStringList reported(const SweptOperation& op)
    {
        FailureSweep sweep(database(), prompter);
        testing::TestPartResultArray failures;
        {
            testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                              &failures);
            sweep.sweep(op);
        }
        QStringList told;
        for (int i = 0; i < failures.size(); ++i)
            told << QString::fromStdString(failures.GetTestPartResult(i).message());
        return told;
    }
    static QStringList watchedTables() { return {QStringLiteral("T_Head"), QStringLiteral("T_Line"), QStringLiteral("T_Other")}; }
    QSet<QString> written(WrittenTables& w)
    {
        bool known = false;
        const QSet<QString> out = w.written(known);
        EXPECT_TRUE(known);
        return out;
    }
};

TEST_P(FailureSweepCheck, EveryWayOfWritingIsNotedWhenCommittedAndNotWhenRolledBack)
{
    struct Case {
        const char* name;
        QString sql;
    };
    const bool pg = isPg();
    const QList<Case> cases{
        {"insert", QStringLiteral("insert into T_Head (Kode, Qty) values ('H2', 2)")},
        {"update", QStringLiteral("update T_Head set Qty = 5 where Kode = 'H1'")},
        {"delete", QStringLiteral("delete from T_Head where Kode = 'H1'")},
        {"delete of every row", QStringLiteral("delete from T_Head")},
        {"insert over an existing key",
         pg ? QStringLiteral("insert into T_Head (Kode, Qty) values ('H1', 7) on conflict (Kode) do update set Qty = excluded.Qty")
            : QStringLiteral("insert or replace into T_Head (Kode, Qty) values ('H1', 7)")},
        {"emptied at once", pg ? QStringLiteral("truncate table T_Head") : QStringLiteral("delete from T_Head")},
    };
    WrittenTables watch(cnn(), watchedTables());
    ASSERT_TRUE(watch.watching());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList rows = testsupport::tableContents(cnn(), {QStringLiteral("T_Head")});
        ASSERT_TRUE(watch.forget());
        // Rolled back: nothing noted.
        ASSERT_TRUE(cnn().beginTrans());
        ASSERT_TRUE(cnn().execute(c.sql)) << cnn().errorText().toStdString();
        ASSERT_TRUE(cnn().rollbackTrans());
        EXPECT_TRUE(written(watch).isEmpty());
        // Committed: the table, and only it.
        ASSERT_TRUE(cnn().execute(c.sql)) << cnn().errorText().toStdString();
        EXPECT_EQ(written(watch), QSet<QString>{QStringLiteral("t_head")});
        // The next case starts from the fixture's row again.
        ASSERT_TRUE(cnn().execute(QStringLiteral("delete from T_Head")));
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into T_Head (Kode, Qty) values ('H1', 1)")));
        EXPECT_EQ(testsupport::tableContents(cnn(), {QStringLiteral("T_Head")}), rows);
    }
    // Another connection's write, and a write a rolled-back transaction made alongside a committed one's.
    ASSERT_TRUE(watch.forget());
    auto other = database().openAnother();
    ASSERT_TRUE(other->execute(QStringLiteral("insert into T_Other (Kode) values ('O1')"))) << other->errorText().toStdString();
    ASSERT_TRUE(cnn().beginTrans());
    ASSERT_TRUE(cnn().execute(QStringLiteral("update T_Line set Qty = 3")));
    ASSERT_TRUE(cnn().rollbackTrans());
    EXPECT_EQ(written(watch), QSet<QString>{QStringLiteral("t_other")});
}

TEST_P(FailureSweepCheck, AChangedTableMakesWhatWasWrittenUnknownAndTheWatchLeavesNothingBehind)
{
    const QStringList before = testsupport::tableNames(cnn());
    {
        WrittenTables watch(cnn(), watchedTables());
        ASSERT_TRUE(watch.watching());
        ASSERT_TRUE(watch.forget());
        EXPECT_TRUE(written(watch).isEmpty());
        ASSERT_TRUE(cnn().execute(QStringLiteral("alter table T_Other add column Note varchar(10)")));
        bool known = true;
        watch.written(known);
        EXPECT_FALSE(known);
        // A table made meanwhile, too.
        ASSERT_TRUE(watch.forget());
        ASSERT_TRUE(cnn().execute(QStringLiteral("create table T_New (Kode varchar(10))")));
        known = true;
        watch.written(known);
        EXPECT_FALSE(known);
    }
    QStringList now = testsupport::tableNames(cnn());
    now.removeAll(QStringLiteral("T_New"));
    now.removeAll(QStringLiteral("t_new"));
    EXPECT_EQ(now, before);
    // The tables are written without the triggers' table of notes.
    EXPECT_TRUE(cnn().execute(QStringLiteral("insert into T_Head (Kode, Qty) values ('H3', 3)"))) << cnn().errorText().toStdString();
}

// A save of a head and its line, run with each statement failed: careless (each statement committed alone) the
// sweep tells it half-written, in a transaction it passes.
TEST_P(FailureSweepCheck, ASweepStillFindsASaveThatCommitsItsFirstStatementAlone)
{
    QTemporaryDir logDir;
    ASSERT_TRUE(logDir.isValid());
    failure::setLogFile(logDir.filePath(QStringLiteral("inventory.log")));
    const auto save = [this](bool inTransaction) {
        SweptOperation op;
        op.name = inTransaction ? QStringLiteral("save in a transaction") : QStringLiteral("careless save");
        op.run = [this, inTransaction] {
            const QString head = QStringLiteral("insert into T_Head (Kode, Qty) values ('H2', 2)");
            const QString line = QStringLiteral("insert into T_Line (Kode, Line, Qty) values ('H2', 1, 2)");
            bool done;
            if (inTransaction) {
                db::TransactionGuard tx(cnn());
                done = tx.run(head) && tx.run(line) && tx.commit();
            } else {
                done = cnn().execute(head) && cnn().execute(line);
            }
            if (!done)
                prompter.showError(failure::worded(QStringLiteral("Menyimpan H2"), cnn().errorText()));
        };
        op.finish = [this] { prompter.clear(); };
        return op;
    };
    {
        FailureSweep sweep(database(), prompter);
        EXPECT_GE(sweep.sweep(save(true)), 2);
    }
    ASSERT_TRUE(cnn().execute(QStringLiteral("delete from T_Line where Kode = 'H2'")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("delete from T_Head where Kode = 'H2'")));
    {
        const QStringList told = reported(save(false));
        EXPECT_TRUE(told.filter(QStringLiteral("half-written at statement 2")).size() == 1) << told.join(QStringLiteral("\n---\n"));
        // The session cut before the line's statement leaves the head alone, too.
        EXPECT_TRUE(told.filter(QStringLiteral("session cut before statement 2")).filter(QStringLiteral("half-written")).size() == 1)
            << told.join(QStringLiteral("\n---\n"));
        // And the operator was told nothing was saved while the head stands.
        EXPECT_FALSE(told.filter(QStringLiteral("told nothing was")).isEmpty()) << told.join(QStringLiteral("\n---\n"));
    }
    failure::setLogFile(QString());
}

// A failure told without its work ("Terjadi kesalahan pada database, ...") fails the sweep, and so does a lost
// connection told in its own words alone where the operation asks its work named; the work before the words passes.
TEST_P(FailureSweepCheck, AFailureToldWithoutItsWorkFailsTheSweep)
{
    QTemporaryDir logDir;
    ASSERT_TRUE(logDir.isValid());
    failure::setLogFile(logDir.filePath(QStringLiteral("inventory.log")));
    struct Case {
        const char* name;
        QString doing;
        bool lossNamed;
        bool fails;
        // The failure told as a failure of work on this document (clash::operatorText), as the postings tell it;
        // empty: by the bare screen.
        QString document = {};
        // The work the operation asks its failures to begin with (SweptOperation::work).
        QStringList work = {};
    };
    const Case cases[] = {
        {"no work", QString(), false, true},
        {"the work named", QStringLiteral("Menyimpan H2"), false, false},
        {"a loss in its own words where the work is asked", QStringLiteral("Menyimpan H2"), true, true},
        {"a loss named with the work", QStringLiteral("Menyimpan H2"), true, false},
        // "Proses H2 gagal: ...": the document, but not which work on it failed.
        {"the document named, not the work", QString(), false, true, QStringLiteral("H2")},
        {"the document named under the work", QStringLiteral("Posting H2"), false, false, QStringLiteral("H2")},
        {"the work asked, another named", QStringLiteral("Menyimpan H2"), false, true, QString(), {QStringLiteral("Posting H2")}},
        {"the work asked and named", QStringLiteral("Posting H2"), false, false, QStringLiteral("H2"), {QStringLiteral("Posting H2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case names the loss as the month-end close does; the one before leaves it in its own words.
        const bool namesLoss = c.lossNamed && !c.fails;
        SweptOperation op;
        op.name = QLatin1String(c.name);
        op.lossNamed = c.lossNamed;
        op.work = c.work;
        op.run = [this, c, namesLoss] {
            const failure::Doing naming(c.doing, namesLoss ? failure::Doing::Loss::Named : failure::Doing::Loss::Own);
            db::TransactionGuard tx(cnn());
            if (!(tx.run(QStringLiteral("insert into T_Head (Kode, Qty) values ('H2', 2)")) && tx.commit()))
                prompter.showError(c.document.isEmpty() ? failure::screen(cnn().errorText())
                                                        : clash::operatorText(c.document, cnn().errorText(), cnn().errors()));
        };
        op.finish = [this] { prompter.clear(); };
        const QStringList told = reported(op);
        EXPECT_EQ(!told.filter(QStringLiteral("does not say what was being done")).isEmpty(), c.fails) << told.join(QStringLiteral("\n---\n"));
        EXPECT_EQ(told.size() == told.filter(QStringLiteral("does not say what was being done")).size(), true)
            << told.join(QStringLiteral("\n---\n"));
        ASSERT_TRUE(cnn().execute(QStringLiteral("delete from T_Head where Kode = 'H2'")));
    }
    failure::setLogFile(QString());
}

}  // namespace

ERP_DB_TEST_SUITE(FailureSweepCheck);
