#pragma once

#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// One unit of work on a connection: every save that writes more than one row runs inside one.
//
//     db::TransactionGuard tx(cnn);
//     if (!tx.run(header, headerValues) || !saveLines(cnn) || !tx.run(total, totalValues))
//         return false;            // the destructor rolls back
//     return tx.commit();
//
// - Begins on construction (on SQLite with BEGIN IMMEDIATE: see Connection::beginTrans), rolls back in its
//   destructor unless committed, so an early return or an exception leaves nothing written.
// - Guards nest on one connection: only the outermost commit commits. A helper that begins its own guard
//   works the same whether it is called alone or from inside a larger save.
// - The rule for failures: a failing statement undoes only itself and leaves the decision to the caller
//   (Connection::execute); a guard gives up when its run() fails or the caller calls rollback(), and a guard
//   destroyed uncommitted gives up as well. Giving up at any level rolls the whole transaction back at once
//   and dooms it: every statement on the connection, and every new guard, fails with
//   Connection::kDoomedTransaction and a text naming the first failure, instead of running outside a
//   transaction, until the outermost guard ends; every commit() of it answers false and nothing of the
//   transaction stays. A guard that gave up keeps its level until it is destroyed (or commit() is called),
//   so a caller that ignores a failure, its own or a helper's, can never commit half a save.
// - The connection's errors() hold the first failure after any false answer.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection& cnn);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Runs one statement (params bind to '?' placeholders). A failure gives the transaction up (see above);
    // once anything has failed, later calls run nothing and answer false.
    bool run(const QString& sql, const QVariantList& params = {});
    // Ends this level: the outermost commits. False when anything failed (this guard, an inner one, or the
    // commit itself); the transaction is then rolled back.
    bool commit();
    // Gives the transaction up (see above); the level ends with the guard.
    void rollback();

    // Failed to begin, gave up, or failed to commit.
    bool failed() const { return m_failed; }
    // Holds a level of the transaction: begun and not yet ended by commit() or the destructor.
    bool active() const { return m_active; }
    Connection& connection() const { return m_cnn; }

private:
    void end();

    Connection& m_cnn;
    bool m_active = false;
    bool m_failed = false;
};

}  // namespace db
