#include "platform/db/TypedQuery.h"

#include "platform/db/Recordset.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSqlDriver>

#include <algorithm>
#include <atomic>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {
namespace {

const QStringList kTransactionWords{QStringLiteral("BEGIN"),    QStringLiteral("START"),   QStringLiteral("COMMIT"),
                                    QStringLiteral("END"),      QStringLiteral("ROLLBACK"), QStringLiteral("ABORT"),
                                    QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
// SQLite statements that reach past the one read-only connection: another file, the file rewritten, a setting.
const QStringList kSqliteRefused{QStringLiteral("ATTACH"), QStringLiteral("DETACH"), QStringLiteral("VACUUM"),
                                 QStringLiteral("PRAGMA")};

// PostgreSQL statements that run code or move data past the row set: a PL/pgSQL block (which may set its role
// back), COPY (whose query runs, whose rows go elsewhere).
const QStringList kPgRefused{QStringLiteral("DO"), QStringLiteral("COPY")};

// The authorizer of the typed statement's SQLite connection: no file attached or detached, no setting read or
// changed, whatever words the statement is spelled with; and no secret column read, through a view either
// (SQLite asks for the table's column under the view).
int refuseFilesAndSettings(void*, int action, const char* table, const char* column, const char*, const char*)
{
    switch (action) {
    case SQLITE_READ:
        return table && column && TypedQuery::isSecretColumn(QString::fromUtf8(table), QString::fromUtf8(column))
                   ? SQLITE_DENY
                   : SQLITE_OK;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

// Stops a SQLite statement that runs past its time (the progress handler's non-zero answer interrupts it).
int stopWhenLate(void* deadline)
{
    return static_cast<QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}

std::atomic<int>& limitMs()
{
    static std::atomic<int> ms{TypedQuery::kDefaultLimitSeconds * 1000};
    return ms;
}

sqlite3* sqliteHandleOf(Connection& cnn)
{
    const QVariant v = cnn.database().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

// PostgreSQL: whether the server parses the text as exactly one statement, nothing run (the extended protocol's
// Parse of an unnamed statement takes one only); `errors` says why not.
bool parsesAsOneStatement(Connection& cnn, const QString& sql, QList<NativeError>* errors)
{
    const QVariant h = cnn.database().driver()->handle();
    PGconn* pg = h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)
                     ? *static_cast<PGconn* const*>(h.constData())
                     : nullptr;
    if (!pg) {
        *errors = {NativeError{0, QStringLiteral("The statement cannot be checked on this connection")}};
        return false;
    }
    PGresult* r = PQprepare(pg, "", cnn.dialect().adaptStatement(sql).toUtf8().constData(), 0, nullptr);
    const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) {
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        *errors = {NativeError{state ? QString::fromLatin1(state).toLongLong(nullptr, 36) : 0,
                               primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(pg)).trimmed()}};
    }
    PQclear(r);
    return ok;
}

}  // namespace

TypedQuery::TypedQuery(const ConnectionSettings& settings, const Roles& roles) : m_settings(settings), m_roles(roles)
{
    m_settings.readOnly = true;
}

int TypedQuery::timeLimitMs() { return limitMs().load(); }

void TypedQuery::setTimeLimitMs(int ms) { limitMs().store(ms > 0 ? ms : kDefaultLimitSeconds * 1000); }

bool TypedQuery::isSecretColumn(const QString& table, const QString& column)
{
    return table.compare(QLatin1String("setopr"), Qt::CaseInsensitive) == 0
           && column.compare(QLatin1String("Kunci"), Qt::CaseInsensitive) == 0;
}

bool TypedQuery::timedOut(const QList<NativeError>& errors)
{
    static const qint64 canceled = QStringLiteral("57014").toLongLong(nullptr, 36);
    return std::any_of(errors.cbegin(), errors.cend(), [](const NativeError& e) {
        return e.number == canceled || (e.number > 0 && e.number < 0x10000 && (e.number & 0xff) == SQLITE_INTERRUPT);
    });
}

QStringList TypedQuery::statements(const QString& sql, Backend backend)
{
    const bool pg = backend == Backend::PostgreSQL;
    QStringList out;
    QString current;
    bool content = false;  // the current statement holds more than blanks and comments
    const auto finish = [&] {
        if (content)
            out << current.trimmed();
        current.clear();
        content = false;
    };
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        qsizetype end = i + 1;  // past the token starting at i
        bool blank = c.isSpace();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end + 1;
            blank = true;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // PostgreSQL nests block comments; SQLite ends one at the first "*/".
            int depth = 1;
            end = i + 2;
            while (end < n && depth > 0) {
                if (sql[end] == QLatin1Char('*') && end + 1 < n && sql[end + 1] == QLatin1Char('/')) {
                    --depth;
                    end += 2;
                } else if (pg && sql[end] == QLatin1Char('/') && end + 1 < n && sql[end + 1] == QLatin1Char('*')) {
                    ++depth;
                    end += 2;
                } else {
                    ++end;
                }
            }
            blank = true;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || (!pg && c == QLatin1Char('`'))) {
            // A doubled quote stands for itself; E'...' (PostgreSQL) also takes backslash escapes.
            const bool escapes = pg && c == QLatin1Char('\'') && i > 0 && sql[i - 1].toUpper() == QLatin1Char('E')
                                 && (i < 2 || !(sql[i - 2].isLetterOrNumber() || sql[i - 2] == QLatin1Char('_')));
            end = i + 1;
            while (end < n) {
                if (escapes && sql[end] == QLatin1Char('\\')) {
                    end += 2;
                    continue;
                }
                if (sql[end] == c) {
                    if (end + 1 < n && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
            end = qMin(end, n);
        } else if (!pg && c == QLatin1Char('[')) {
            end = sql.indexOf(QLatin1Char(']'), i);
            end = end < 0 ? n : end + 1;
        } else if (pg && c == QLatin1Char('$') && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == QLatin1Char('_')))) {
            // $tag$ ... $tag$ (a tag of letters, digits and underscores not starting with a digit, or none)
            qsizetype t = i + 1;
            while (t < n && (sql[t].isLetterOrNumber() || sql[t] == QLatin1Char('_')))
                ++t;
            const QString tag = sql.mid(i, t - i + 1);
            if (t < n && sql[t] == QLatin1Char('$') && !(t > i + 1 && sql[i + 1].isDigit())) {
                const qsizetype close = sql.indexOf(tag, t + 1);
                end = close < 0 ? n : close + tag.size();
            }
        } else if (c == QLatin1Char(';')) {
            finish();
            i = end;
            continue;
        }
        current += sql.mid(i, end - i);
        if (!blank)
            content = true;
        i = end;
    }
    finish();
    return out;
}

QString TypedQuery::firstWord(const QString& statement)
{
    const QStringList parts = statements(statement, Backend::PostgreSQL);
    QString text = parts.value(0);
    // statements() keeps comments inside a statement: pass over those in front of the first word.
    for (;;) {
        text = text.trimmed();
        if (text.startsWith(QLatin1String("--"))) {
            const qsizetype nl = text.indexOf(QLatin1Char('\n'));
            text = nl < 0 ? QString() : text.mid(nl + 1);
        } else if (text.startsWith(QLatin1String("/*"))) {
            const qsizetype close = text.indexOf(QLatin1String("*/"));
            text = close < 0 ? QString() : text.mid(close + 2);
        } else {
            break;
        }
    }
    qsizetype k = 0;
    while (k < text.size() && (text[k].isLetter() || text[k] == QLatin1Char('_')))
        ++k;
    return text.left(k).toUpper();
}

TypedQuery::Outcome TypedQuery::run(const QString& sql, Recordset& rs)
{
    m_word.clear();
    const Backend backend = m_settings.isSqlite() ? Backend::SQLite : Backend::PostgreSQL;
    const QStringList parts = statements(sql, backend);
    if (parts.size() > 1)
        return Outcome::TwoStatements;
    const QString word = firstWord(sql);
    if (kTransactionWords.contains(word))
        return Outcome::Transaction;
    if ((backend == Backend::SQLite && kSqliteRefused.contains(word)) || (backend == Backend::PostgreSQL && kPgRefused.contains(word))) {
        m_word = word;
        return Outcome::Refused;
    }
    m_errors.clear();
    const Outcome outcome = backend == Backend::SQLite ? runSqlite(sql, rs) : runPostgres(sql, rs);
    if (m_errors.isEmpty())
        m_errors = m_cnn.errors();
    m_cnn.close();
    rs.m_cnn = nullptr;  // its connection is gone: the rows stay, a requery says so
    if (outcome == Outcome::Failed && timedOut(m_errors))
        return Outcome::TooLong;
    return outcome;
}

TypedQuery::Outcome TypedQuery::runSqlite(const QString& sql, Recordset& rs)
{
    if (!m_cnn.open(m_settings) || !m_cnn.execute(QStringLiteral("PRAGMA query_only = ON")))
        return Outcome::Failed;
    sqlite3* h = sqliteHandleOf(m_cnn);
    if (!h) {
        m_cnn.close();
        return Outcome::Failed;
    }
    sqlite3_set_authorizer(h, &refuseFilesAndSettings, nullptr);
    QDeadlineTimer deadline(timeLimitMs());
    sqlite3_progress_handler(h, 1000, &stopWhenLate, &deadline);
    const bool ok = m_cnn.fill(sql, rs);
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    return ok ? Outcome::Done : Outcome::Failed;
}

QString TypedQuery::openMeansCondition()
{
    return QStringLiteral(
        "p.proname ~ '^((query|cursor|table|schema|database)_to_xml|set_config$|ts_stat$|ts_rewrite$|pg_read_|pg_ls_|"
        "pg_stat_file$|pg_file_|lo_|lo(read|write)$|dblink)'");
}

TypedQuery::Outcome TypedQuery::loginAndRoleChecked()
{
    // A superuser is not held by any role it takes, and the owner's members may act as the owner: neither runs
    // typed statements.
    const auto login = m_cnn.query(QStringLiteral("SELECT rolsuper, pg_has_role(session_user, ?, 'MEMBER') FROM pg_roles "
                                                  "WHERE rolname = session_user"),
                                   {m_roles.owner});
    if (!login || !login->isOpen() || login->Eof())
        return Outcome::Failed;
    if (login->value(0).toBool() || login->value(1).toBool()) {
        m_word = login->value(0).toBool() ? QStringLiteral("superuser") : m_roles.owner;
        return Outcome::Login;
    }
    // The role, for the session: it ends with the run.
    const QString role = m_cnn.scalar(QStringLiteral("SELECT quote_ident(?)"), {m_roles.reader}).toString();
    if (role.isEmpty() || !m_cnn.execute(QStringLiteral("SET ROLE ") + role))
        return Outcome::NoReader;
    // What the role may still run that would take it past reading: nothing runs until the set-up took it away.
    const auto open = m_cnn.query(QStringLiteral("SELECT string_agg(DISTINCT p.proname, ', ') FROM pg_proc p WHERE (%1) "
                                                 "AND has_function_privilege(p.oid, 'EXECUTE')").arg(openMeansCondition()));
    if (!open || !open->isOpen() || open->Eof())
        return Outcome::Failed;
    if (!open->value(0).toString().isEmpty()) {
        m_word = open->value(0).toString();
        return Outcome::OpenMeans;
    }
    return Outcome::Done;
}

TypedQuery::Outcome TypedQuery::runPostgres(const QString& sql, Recordset& rs)
{
    if (!m_cnn.open(m_settings))
        return Outcome::Failed;
    if (m_roles.reader.isEmpty())
        return Outcome::NoReader;
    if (const Outcome checked = loginAndRoleChecked(); checked != Outcome::Done)
        return checked;
    // The run's own limit, for its session: whatever it waits for or computes ends there. (A statement that
    // changes the setting changes it for the statements after it; the timer of its own run is set already.)
    if (!m_cnn.execute(QStringLiteral("SET statement_timeout = %1").arg(timeLimitMs())))
        return Outcome::Failed;
    // Parsed by the server first: what it takes for two statements never runs, whatever the split above saw.
    if (!parsesAsOneStatement(m_cnn, sql, &m_errors))
        return Outcome::Failed;
    if (!m_cnn.beginTrans())
        return Outcome::Failed;
    const bool ok = m_cnn.fill(sql, rs);
    m_cnn.rollbackTrans();
    return ok ? Outcome::Done : Outcome::Failed;
}

}  // namespace db
