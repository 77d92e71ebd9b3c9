#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace db {

class Recordset;

// One statement an operator typed (the SQL window), run so that it can neither change the database nor leave
// anything behind that another workstation would meet: a lock, a session setting, an attached file.
//
// - Each run has a connection of its own, opened for it and closed after it, so whatever the statement takes
//   for its session (an advisory lock, a setting, a temporary table) goes with it; the program's connection is
//   never touched.
// - PostgreSQL: the session takes the database's reading role (SET ROLE), which may only read the program's
//   tables, and the statement runs in a read-only transaction that is rolled back. Without that role (the set-up
//   creates it where its login may create roles) nothing runs: NoReader. Nor does anything run for a login that
//   is a superuser or may act as the owner of the tables (Login), nor while the reading role may still run a
//   function that sets its role back, runs a query text or reads the server's files (OpenMeans: the set-up of a
//   superuser takes them away inside the database). DO and COPY are refused by their first word (Refused).
// - SQLite: the file is opened read-only and the connection set query_only; ATTACH, DETACH, VACUUM and PRAGMA
//   are refused (Refused, with the word), by their first word and by the connection's authorizer.
// - On both, the run ends after timeLimitMs() (TooLong), and the operators' password hashes cannot be read.
// - On both, a text of more than one statement (TwoStatements) and a statement that begins or ends a
//   transaction (Transaction) are refused before anything runs.
class TypedQuery {
public:
    enum class Outcome { Done, Failed, TwoStatements, Transaction, Refused, NoReader, Login, OpenMeans, TooLong };

    // The database's roles the run needs on PostgreSQL: the reading role it takes, and the owner role whose
    // members it refuses. Empty: a database without them, where nothing runs (NoReader).
    struct Roles {
        QString reader;
        QString owner;
    };

    // How long one run may take before the database stops it (TooLong), so that a typed statement holds nothing
    // another workstation needs for long. The default serves the window; tests shorten it.
    static constexpr int kDefaultLimitSeconds = 15;
    static int timeLimitMs();
    static void setTimeLimitMs(int ms);  // 0: the default

    // The columns no typed statement reads (the operators' password hashes): PostgreSQL's reading role has no
    // right on them, SQLite's authorizer refuses them, through a view as well.
    static bool isSecretColumn(const QString& table, const QString& column);

    // A condition on pg_proc (as p) naming the functions no reading role may run: set_config, which sets the role
    // back; those that run a query text given to them (query_to_xml and its kin, ts_stat, ts_rewrite, dblink);
    // and those that read or list the server's files or large objects.
    static QString openMeansCondition();

    TypedQuery(const ConnectionSettings& settings, const Roles& roles);

    // Runs `sql` and fetches its rows into `rs` (none for a statement without rows). The record set keeps the
    // rows but cannot be queried again: its connection is closed.
    Outcome run(const QString& sql, Recordset& rs);
    // The first word of the statement refused (Refused); the login's reason (Login: "superuser" or the owner
    // role); the functions still open to the reading role (OpenMeans).
    QString refusedWord() const { return m_word; }
    // The database's answer to a run that Failed (or why the connection or the role could not be had).
    const QList<NativeError>& errors() const { return m_errors; }

    // The statements of `sql`: the text split at each ';' outside quotes and comments, leaving out parts that
    // hold nothing but blanks and comments. Quotes: '...', "...", and for PostgreSQL also E'...' with backslash
    // escapes and $tag$...$tag$; SQLite also `...` and [...].
    static QStringList statements(const QString& sql, Backend backend);
    // The statement's first word in capitals, comments and blanks before it passed over.
    static QString firstWord(const QString& statement);

private:
    Outcome runSqlite(const QString& sql, Recordset& rs);
    Outcome runPostgres(const QString& sql, Recordset& rs);
    static bool timedOut(const QList<NativeError>& errors);
    // PostgreSQL: the outcome that stops the run before the statement, on the run's connection; Done when none.
    Outcome loginAndRoleChecked();

    ConnectionSettings m_settings;
    Roles m_roles;
    Connection m_cnn;
    QString m_word;
    QList<NativeError> m_errors;
};

}  // namespace db
