// The transaction guard on both backends: nesting, a failure at any statement or an exception leaving
// nothing written, an inner failure dooming the whole transaction, the SQLite write lock taken at the start,
// and the server's own error when a statement's savepoint cannot be set.
#include "BackendTest.h"

#include "platform/db/TransactionGuard.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "QStringPrinters.h"

using db::Connection;
using db::TransactionGuard;
using testsupport::BackendTest;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO T_Doc (Kode, Part, Qty) VALUES (?, ?, ?)");

// The lines of a document, saved by a helper with a guard of its own (as document saves call helpers).
bool saveLines(Connection& c, const QString& kode)
{
    TransactionGuard tx(c);
    for (int i = 1; i <= 3; ++i)
        if (!tx.run(kInsert, {kode, QStringLiteral("L%1").arg(i), i}))
            return false;
    return tx.commit();
}

// Five statements: the header, three lines in the helper, the header's total.
bool saveCarefully(Connection& c)
{
    TransactionGuard tx(c);
    if (!tx.run(kInsert, {QStringLiteral("D1"), QStringLiteral("H"), 0}))
        return false;
    if (!saveLines(c, QStringLiteral("D1")))
        return false;
    if (!tx.run(QStringLiteral("UPDATE T_Doc SET Qty = 6 WHERE Kode = 'D1' AND Part = 'H'")))
        return false;
    return tx.commit();
}

// The same save written carelessly: every result but the commit's is ignored.
bool saveIgnoringFailures(Connection& c)
{
    TransactionGuard tx(c);
    tx.run(kInsert, {QStringLiteral("D1"), QStringLiteral("H"), 0});
    saveLines(c, QStringLiteral("D1"));
    tx.run(QStringLiteral("UPDATE T_Doc SET Qty = 6 WHERE Kode = 'D1' AND Part = 'H'"));
    return tx.commit();
}

// The helper written with the connection's own calls (begin, roll back by hand) inside a guard whose own
// statements ignore their results.
bool saveWithHandWrittenHelper(Connection& c)
{
    TransactionGuard tx(c);
    tx.run(kInsert, {QStringLiteral("D1"), QStringLiteral("H"), 0});
    if (c.beginTrans()) {
        bool ok = true;
        for (int i = 1; ok && i <= 3; ++i)
            ok = c.execute(kInsert, {QStringLiteral("D1"), QStringLiteral("L%1").arg(i), i});
        ok ? c.commitTrans() : c.rollbackTrans();
    }
    tx.run(QStringLiteral("UPDATE T_Doc SET Qty = 6 WHERE Kode = 'D1' AND Part = 'H'"));
    return tx.commit();
}

struct SaveShape {
    const char* name;
    bool (*save)(Connection&);
};

}  // namespace

class TransactionGuardTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        ASSERT_TRUE(cnn().execute(cnn().dialect().expandTypes(QStringLiteral(
            "CREATE TABLE T_Doc (Kode VARCHAR(10) NOT NULL, Part VARCHAR(10) NOT NULL, Qty MONEY, "
            "PRIMARY KEY (Kode, Part))"))));
        other = database().openAnother();
    }
    void TearDown() override
    {
        other.reset();
        BackendTest::TearDown();
    }
    int rows(Connection& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Doc")).toInt(); }
    int rows() { return rows(cnn()); }
    void expectIdle()
    {
        EXPECT_EQ(cnn().transactionDepth(), 0);
        EXPECT_FALSE(cnn().isDoomed());
    }
    void expectDoomedError(const char* reasonPart = nullptr)
    {
        ASSERT_EQ(cnn().errors().size(), 1) << cnn().errorText();
        EXPECT_EQ(cnn().errors()[0].number, Connection::kDoomedTransaction);
        EXPECT_TRUE(cnn().errorText().startsWith(QStringLiteral("The transaction was rolled back after a failure inside it")))
            << cnn().errorText();
        if (reasonPart) {
            EXPECT_TRUE(cnn().errorText().contains(QString::fromLatin1(reasonPart), Qt::CaseInsensitive))
                << cnn().errorText();
        }
    }

    std::unique_ptr<Connection> other;
};

TEST_P(TransactionGuardTest, AFailureAtAnyStatementLeavesNoRow)
{
    const SaveShape shapes[] = {{"careful", saveCarefully},
                                {"ignoring every failure", saveIgnoringFailures},
                                {"hand-written helper", saveWithHandWrittenHelper}};
    for (const SaveShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(n);
            cnn().failStatement(n);
            EXPECT_FALSE(shape.save(cnn()));
            cnn().failStatement(0);
            expectIdle();
            EXPECT_EQ(rows(), 0);
            EXPECT_EQ(rows(*other), 0);
        }
        ASSERT_TRUE(shape.save(cnn())) << cnn().errorText();
        expectIdle();
        EXPECT_EQ(rows(*other), 4);
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT SUM(Qty) FROM T_Doc")).toDouble(), 12.0);
        ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM T_Doc")));
    }
}

TEST_P(TransactionGuardTest, AnExceptionBetweenStatementsLeavesNoRow)
{
    for (int throwAfter = 1; throwAfter <= 4; ++throwAfter) {
        SCOPED_TRACE(throwAfter);
        int done = 0;
        auto step = [&](TransactionGuard& tx, const char* part) {
            ASSERT_TRUE(tx.run(kInsert, {QStringLiteral("D1"), QString::fromLatin1(part), 1})) << cnn().errorText();
            if (++done == throwAfter)
                throw std::runtime_error("interrupted");
        };
        EXPECT_THROW(
            {
                TransactionGuard outer(cnn());
                step(outer, "H");
                {
                    TransactionGuard inner(cnn());
                    step(inner, "L1");
                    step(inner, "L2");
                    ASSERT_TRUE(inner.commit());
                }
                step(outer, "T");
                ASSERT_TRUE(outer.commit());
            },
            std::runtime_error);
        expectIdle();
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(rows(*other), 0);
    }
}

TEST_P(TransactionGuardTest, AnInnerFailureDoomsTheOuterTransaction)
{
    struct Case {
        const char* name;
        std::function<void(Connection&)> inner;
        const char* reason;  // part of the failure named in the refusals, if any
    };
    const Case cases[] = {
        {"a statement fails", [](Connection& c) {
             TransactionGuard tx(c);
             tx.run(kInsert, {QStringLiteral("d1"), QStringLiteral("h"), 0});  // the same key without regard to case
         }, "unique"},
        {"destroyed uncommitted", [](Connection& c) {
             TransactionGuard tx(c);
             tx.run(kInsert, {QStringLiteral("D2"), QStringLiteral("H"), 0});
         }, nullptr},
        {"rolled back", [](Connection& c) {
             TransactionGuard tx(c);
             tx.run(kInsert, {QStringLiteral("D2"), QStringLiteral("H"), 0});
             tx.rollback();
             EXPECT_FALSE(tx.commit());
         }, nullptr},
        {"rolled back by hand", [](Connection& c) {
             ASSERT_TRUE(c.beginTrans());
             c.rollbackTrans();
         }, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        {
            TransactionGuard outer(cnn());
            ASSERT_TRUE(outer.run(kInsert, {QStringLiteral("D1"), QStringLiteral("H"), 0}));
            k.inner(cnn());
            EXPECT_EQ(cnn().transactionDepth(), 1);
            EXPECT_TRUE(cnn().isDoomed());
            // Nothing runs outside the transaction: statements, queries and new guards are refused.
            EXPECT_FALSE(cnn().execute(kInsert, {QStringLiteral("D3"), QStringLiteral("H"), 0}));
            expectDoomedError(k.reason);
            EXPECT_FALSE(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM T_Doc")).isValid());
            expectDoomedError(k.reason);
            {
                TransactionGuard again(cnn());
                EXPECT_FALSE(again.active());
                EXPECT_FALSE(again.run(kInsert, {QStringLiteral("D4"), QStringLiteral("H"), 0}));
            }
            EXPECT_EQ(rows(*other), 0);  // rolled back already, so the locks are gone
            // The outermost commit reports the failure, and the shared error state says why, not "COMMIT".
            EXPECT_FALSE(outer.commit());
            expectDoomedError(k.reason);
            ASSERT_FALSE(cnn().errors().isEmpty());
            EXPECT_EQ(cnn().errors()[0].number, Connection::kDoomedTransaction);
            EXPECT_TRUE(cnn().errorText().contains(QStringLiteral("nothing of it was saved"))) << cnn().errorText();
        }
        expectIdle();
        EXPECT_EQ(rows(), 0);
        // The connection is usable again.
        ASSERT_TRUE(cnn().execute(kInsert, {QStringLiteral("D9"), QStringLiteral("H"), 0}));
        ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM T_Doc")));
    }
}

TEST_P(TransactionGuardTest, AFailedRunKeepsItsLevelUntilTheGuardEnds)
{
    // At the outermost level too: after the guard gave up, nothing runs in autocommit while it lives.
    TransactionGuard tx(cnn());
    ASSERT_TRUE(tx.run(kInsert, {QStringLiteral("D1"), QStringLiteral("H"), 0}));
    EXPECT_FALSE(tx.run(kInsert, {QStringLiteral("D1"), QStringLiteral("H"), 0}));
    EXPECT_EQ(cnn().errors().size(), 2);  // the duplicate key, as the caller reports it
    EXPECT_TRUE(tx.failed());
    EXPECT_TRUE(tx.active());
    EXPECT_FALSE(cnn().execute(kInsert, {QStringLiteral("D2"), QStringLiteral("H"), 0}));
    expectDoomedError("unique");
    EXPECT_FALSE(saveLines(cnn(), QStringLiteral("D2")));
    EXPECT_FALSE(tx.commit());
    EXPECT_FALSE(tx.active());
    expectIdle();
    EXPECT_EQ(rows(), 0);
}

TEST_P(TransactionGuardTest, CommittedInnerGuardsCommitWithTheOutermost)
{
    TransactionGuard outer(cnn());
    ASSERT_TRUE(saveLines(cnn(), QStringLiteral("D1")));
    EXPECT_EQ(cnn().transactionDepth(), 1);
    EXPECT_EQ(rows(*other), 0);
    ASSERT_TRUE(outer.commit());
    expectIdle();
    EXPECT_EQ(rows(*other), 3);
    EXPECT_FALSE(outer.commit());  // once only
}

TEST_P(TransactionGuardTest, ASecondSqliteWriterWaitsForTheLock)
{
    if (isPg())
        GTEST_SKIP() << "PostgreSQL locks rows, not the database";
    // The first workstation holds the write lock with a row not yet committed. The second reads and then
    // writes in its own guard, which must wait for the lock at its beginning: had it begun without the lock,
    // its read would see the database as it was before the first commit and its write would be refused as
    // locked the moment that commit lands.
    TransactionGuard first(cnn());
    ASSERT_TRUE(first.run(kInsert, {QStringLiteral("A"), QStringLiteral("H"), 1}));

    std::atomic<bool> starting{false}, firstCommitted{false}, sawCommitted{false};
    bool secondSaved = false;
    int secondSaw = -1;
    QString secondError;
    const db::ConnectionSettings settings = database().settings();
    std::thread second([&] {
        Connection c;
        if (!c.open(settings)) {
            secondError = c.errorText();
            return;
        }
        starting = true;
        TransactionGuard tx(c);
        sawCommitted = firstCommitted.load();
        secondSaw = c.scalar(QStringLiteral("SELECT COUNT(*) FROM T_Doc")).toInt();
        secondSaved = tx.run(kInsert, {QStringLiteral("B"), QStringLiteral("H"), secondSaw + 1}) && tx.commit();
        if (!secondSaved)
            secondError = c.errorText();
    });
    while (!starting)
        QThread::msleep(5);
    QThread::msleep(300);
    firstCommitted = true;
    const bool firstSaved = first.commit();
    second.join();
    ASSERT_TRUE(firstSaved) << cnn().errorText();
    EXPECT_TRUE(secondSaved) << secondError;
    EXPECT_TRUE(sawCommitted) << "the second guard began before the first committed";
    EXPECT_EQ(secondSaw, 1);
    EXPECT_EQ(rows(), 2);
}

TEST_P(TransactionGuardTest, AServerGoneInsideATransactionIsReportedWithItsError)
{
    if (!isPg())
        GTEST_SKIP() << "statements have no savepoints of their own on SQLite";
    const QVariant pid = cnn().scalar(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(pid.isValid());
    TransactionGuard tx(cnn());
    ASSERT_TRUE(tx.run(kInsert, {QStringLiteral("D1"), QStringLiteral("H"), 0}));
    ASSERT_TRUE(other->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool()) << other->errorText();
    QThread::msleep(100);
    EXPECT_FALSE(tx.run(kInsert, {QStringLiteral("D1"), QStringLiteral("L1"), 0}));
    ASSERT_FALSE(cnn().errors().isEmpty());
    EXPECT_NE(cnn().errors()[0].number, 0);
    EXPECT_FALSE(cnn().errors()[0].description.trimmed().isEmpty());
    EXPECT_FALSE(tx.commit());
    EXPECT_EQ(rows(*other), 0);
}

ERP_DB_TEST_SUITE(TransactionGuardTest);
