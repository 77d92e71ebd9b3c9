#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <unordered_map>

namespace db {

// Where the database is. An empty server means the embedded SQLite file named by `database`; otherwise a
// PostgreSQL server ("host", "host:port" or "host,port"), reached with the operating-system user's own
// authentication when osAuth is set (no password anywhere), else with userId and password.
struct ConnectionSettings {
    QString server;
    QString database;
    bool osAuth = true;
    QString userId;
    QString password;
    // A connection that only reads: SQLite opens the file read-only; PostgreSQL begins every transaction
    // read-only (default_transaction_read_only).
    bool readOnly = false;
    // PostgreSQL: the role the session acts as from its start (the database's runtime role, of which the login
    // is a member); empty: the login's own. Only a plain name (letters, digits, _) is taken.
    QString role;

    bool isSqlite() const { return server.trimmed().isEmpty(); }
    // Reads a libpq-style "host=... port=... user=... password=... dbname=..." text.
    static ConnectionSettings fromPgConnString(const QString& text);
    // The host (or socket folder) and port a PostgreSQL SERVER setting names: "host", "host:port", "host,port",
    // "/socket/folder" or "/socket/folder:port". The port is -1 where none is given.
    static std::pair<QString, int> hostAndPort(const QString& server);
};

// One native error of the backend, numbered the way the rest of the program expects: a unique-key violation
// comes as the two errors 2627 and 3621 (together 6248), a message raised by database-side code as 50000, any
// other error with the backend's own number (PostgreSQL's SQLSTATE read as a base-36 number).
struct NativeError {
    qint64 number = 0;
    QString description;
};

// The one database connection of the process (the program keeps a single instance; tests make several).
// Statements time out after 90 s, and so does connecting. A failure never throws: the call returns false
// and errors() lists the native errors of that failure.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open(const ConnectionSettings& settings);
    bool reopen();  // with the settings of the last open
    // Before a long run, outside a transaction: when the session is gone (the server restarted or the network
    // dropped it while the program sat idle), connects again once with the settings of the last open. True when
    // the connection answers, at once or after connecting again; false with errors() telling why not. Inside a
    // transaction it changes nothing and answers true: the transaction's own statements tell a loss.
    // After a failure that said the session is gone, the next statement or transaction begun outside a
    // transaction does this by itself; a transaction that was running is never resumed (the server rolled it
    // back). A BEGIN refused because the session is gone connects again and begins once more.
    bool reconnectIfLost();
    void close();
    bool isOpen() const;
    const ConnectionSettings& settings() const { return m_settings; }
    Backend backend() const { return m_dialect.backend(); }
    const Dialect& dialect() const { return m_dialect; }

    // Runs a statement without rows; rows it returns are discarded. `params` bind to '?' placeholders.
    bool execute(const QString& sql, const QVariantList& params = {});
    // Runs a script of statements (as the schema files are written) and stops at the first failure.
    bool executeScript(const QString& script);
    // Runs a query and fetches every row into `rs` (which is reset first).
    bool fill(const QString& sql, Recordset& rs, const QVariantList& params = {});
    std::unique_ptr<Recordset> query(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // A statement without rows prepared once and run many times with other values: the bulk writes of one
    // long transaction. Every run counts as a statement for the fault hook. A run has no savepoint of its
    // own: on PostgreSQL a failing run dooms the transaction (on SQLite it undoes only itself, as always).
    class Prepared {
    public:
        bool run(const QVariantList& params);

    private:
        friend class Connection;
        Prepared(Connection* cnn, const QString& sql);
        Connection* m_cnn;
        QString m_sql;
        QSqlQuery m_query;
        bool m_prepared = false;
    };
    std::unique_ptr<Prepared> prepare(const QString& sql);
    // The same, kept by the connection under its text for the next caller with that text: builders that run
    // a handful of statements per document over a long run (journals of thousands of documents) prepare each
    // text once instead of once per document, and skip the per-statement savepoint. Only for statements whose
    // failure gives the whole transaction up anyway. The connection keeps at most kCachedStatements texts
    // (all dropped when that many are held) and drops them when it closes.
    Prepared* cachedStatement(const QString& sql);
    static constexpr int kCachedStatements = 256;

    // Transactions nest by count: only the outermost commit commits. Write through TransactionGuard (below
    // these three) rather than by hand; the rules are the guard's and are written in TransactionGuard.h.
    // - beginTrans at the outermost level starts the database's transaction (on SQLite as BEGIN IMMEDIATE,
    //   so the write lock is taken before anything is read and a second writer waits for it under the busy
    //   time-out instead of failing as locked later); deeper levels only count. A doomed transaction (below)
    //   refuses a new level.
    // - commitTrans ends one level; the outermost commits. It answers false when the transaction is doomed
    //   (the outermost then rolls everything back) or the database refuses the commit.
    // - rollbackTrans at the outermost level rolls back; at an inner level it rolls the database back at
    //   once and dooms the transaction: every statement fails with kDoomedTransaction until the outermost
    //   level ends, and that level's commit reports the failure.
    // Inside a transaction a failing statement undoes only itself, on both backends: the caller decides
    // whether the failure ends the save (a guard's run() decides that it does).
    bool beginTrans();
    bool commitTrans();
    bool rollbackTrans();
    // Gives the transaction up without ending a level: rolled back at once and doomed until the outermost
    // level ends. Nothing happens outside a transaction.
    void failTrans() { doom(); }
    // Holds the lock of that name until the transaction ends, waiting for it while another connection holds
    // it (PostgreSQL: the row of that name in Sys_Lock, locked FOR UPDATE; on SQLite the transaction holds the
    // database's write lock already).
    // Only inside a transaction. Asking again for a lock the transaction holds answers true at once.
    bool lockUntilTransactionEnds(const QString& name);
    // True when the running transaction holds the lock of that name (taken by lockUntilTransactionEnds).
    bool holdsLock(const QString& name) const;
    int transactionDepth() const { return m_depth; }
    bool isDoomed() const { return m_doomed; }

    // The error number of a statement or commit refused because its transaction was doomed.
    static constexpr qint64 kDoomedTransaction = 3930;
    // A statement is never sent with a NUL inside a text value, bound or written in its text (no column stores
    // one, and PostgreSQL's client library would end the statement there): it is refused before it runs, with
    // errors() holding nulRefusalText() of the column the value was for, numbered as a message meant for the
    // operator (50000, so the statement is not shown with it).
    static constexpr qint64 kRefusedValue = 50000;
    // The number of the error reconnectIfLost leaves when the database cannot be reached again.
    static constexpr qint64 kConnectionLost = 3931;
    static QString nulRefusalText(const QString& column);

    const QList<NativeError>& errors() const { return m_errors; }
    // True when the errors are a clash with another connection rather than a fault: a key another workstation
    // took meanwhile, a lock wait that timed out, a deadlock or a serialization failure, a busy database.
    static bool isClash(const QList<NativeError>& errors);
    // True when the errors are a deadlock or a serialization failure: the server gave this transaction up so that
    // another could go on, and the same work tried again from its beginning may well pass.
    static bool isRetryable(const QList<NativeError>& errors);
    // True when a statement of the running (or the last ended) transaction failed so (isRetryable): the owner of
    // the transaction may try its work once more. Cleared when the next outermost transaction begins.
    bool transactionMetRetryable() const { return m_metRetryable; }
    // True when the errors say that the session to the database is gone: the server could not be reached, it
    // ended the session (a restart, an administrator) or the connection is closed.
    static bool isConnectionLost(const QList<NativeError>& errors);
    QString errorText() const;  // the descriptions of errors(), one per line

    // A failure as a connection met it, kept for the step that tells the operator about it in the program's own
    // words and writes the database's text to the program's log: the errors, the statement that failed and
    // whether it failed inside a transaction (which was then rolled back or doomed). A message raised for the
    // operator (kRefusedValue, 50000) is none.
    struct Failure {
        QList<NativeError> errors;
        QString statement;
        bool inTransaction = false;
    };
    // The last failures of every connection of the process, oldest first (at most kRecentFailures).
    static QList<Failure> recentFailures();
    // How many such failures the process has met so far: a step that must know whether its reads failed
    // compares it before and after.
    static quint64 failureCount();
    static constexpr int kRecentFailures = 64;

    // Column names shown as flags (declared BIT in the schema): integer columns of these names come out of
    // queries as booleans.
    void setBooleanColumns(const QStringList& names);

    // Test hook: the n-th statement from now (1 = the next one) fails as the database would fail it; with
    // Fault::Deadlock its error is the server's deadlock (isRetryable), with Fault::ConnectionLost the server's
    // end of the session (isConnectionLost; the session itself stays), on either backend.
    enum class Fault { Error, Deadlock, ConnectionLost };
    void failStatement(int n, Fault fault = Fault::Error)
    {
        m_failAt = n;
        m_fault = fault;
    }

    // Test hook: work that reads what it writes later (a document's state, the cost layers) names the moment in
    // between with pause(point), so that a test of two workstations can hold it there while the other runs into
    // it. The points: "layers-read" (an issue, give-back or the layers held in memory, read under the costing
    // lock), "documents-held" (a posting run's documents selected under their lock, the replay's read with its layers), "approval-checked" (an
    // approval's state read again under the document's lock), "delete-checked" (a delete's state read again
    // under the document's lock), "row-held" (a save's step has held a row it reads, savesteps::hold), "save-retry"
    // (a document save the server gave up over a deadlock is about to be tried again). Without a handler pause does nothing. With one installed, a SQLite
    // connection also calls it with "lock-wait" when a statement starts waiting for another connection's lock
    // (it waits the usual time-out); on PostgreSQL the server shows such a wait.
    using PauseHandler = std::function<void(const QString& point)>;
    void setPauseHandler(PauseHandler handler);
    void pause(const char* point)
    {
        if (m_pause)
            m_pause(QString::fromLatin1(point));
    }

    // True when the table (or view) exists.
    bool tableExists(const QString& name);
    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }

private:
    bool run(const QString& sql, const QVariantList& params, Recordset* rs);
    bool refuseNul(const QString& sql, const QVariantList& params);
    void captureError(const class QSqlError& e);
    void captureNative(const class QSqlError& e);
    void installFunctions();
    bool injectedFailure();
    bool execControl(const QString& sql);
    void doom();
    void refuseDoomed(const QString& what);

    QString m_name;
    ConnectionSettings m_settings;
    Dialect m_dialect{Backend::SQLite};
    QList<NativeError> m_errors;
    QSet<QString> m_booleans;
    int m_depth = 0;
    quint64 m_transaction = 0;            // serial of the outermost transaction, counted up at each begin
    QHash<QString, quint64> m_heldLocks;  // lock name (lower case) -> the transaction that took it
    int m_failAt = 0;
    Fault m_fault = Fault::Error;
    bool m_injecting = false;  // the statement running is the one the fault hook fails
    bool m_metRetryable = false;
    PauseHandler m_pause;
    bool m_doomed = false;
    QString m_doomReason;  // the failure that doomed the transaction, when a statement failed
    bool m_lastFailed = false;  // the last statement failed
    QString m_statement;        // the statement running, for recentFailures()
    // A failure said that the session is gone: the next statement or transaction begun outside a transaction
    // connects again first (once), with the settings of the last open.
    bool m_lostSeen = false;
    void noteFailure();
    // Outside a transaction after a lost session: connects again; false (errors() telling why) when the
    // database cannot be reached.
    bool reconnectAfterLoss();
    std::unordered_map<QString, std::unique_ptr<Prepared>> m_statements;  // cachedStatement()
};

// One column of a bulk write on PostgreSQL as one array parameter, "{...}": bound as `cast(? as numeric[])` (or
// text[], date[], bigint[]) and unnested on the server, a statement of thousands of rows takes a handful of
// parameters instead of one a value, and the server parses one array instead of planning a long VALUES list.
// Each element is written as the driver writes the same value bound alone (a number in the same digits, so a
// NUMERIC column rounds it alike; a date as the driver sends it); a value the driver binds as NULL is NULL.
class ArrayParameter {
public:
    explicit ArrayParameter(const Connection& cnn);
    void append(const QVariant& value);
    QString text() const { return m_text + QLatin1Char('}'); }
    int size() const { return m_count; }

private:
    const QSqlDriver* m_driver;
    QString m_text{QStringLiteral("{")};
    int m_count = 0;
};

}  // namespace db
