#include "platform/db/Connection.h"

#include "platform/db/SqliteFunctions.h"
#include "platform/db/StatementHook.h"

#include <QAtomicInt>
#include <QMutex>
#include <QMutexLocker>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace db {
namespace {

QAtomicInt g_connectionCounter;

constexpr int kTimeoutSeconds = 90;

// SQLSTATE texts are five characters of digits and capitals; read them as a base-36 number so every error
// keeps a distinct, non-zero number.
qint64 sqlstateNumber(const QString& state)
{
    bool ok = false;
    const qint64 n = state.toLongLong(&ok, 36);
    return ok ? n : 0;
}

FieldType typeFromDecl(const QByteArray& declared, bool* known)
{
    const QByteArray d = declared.toLower();
    *known = !d.isEmpty();
    if (d.isEmpty()) return FieldType::Text;
    if (d.startsWith("datetime") || d.startsWith("timestamp")) return FieldType::DateTime;
    if (d.startsWith("date")) return FieldType::Date;
    if (d.contains("int")) return FieldType::Integer;
    if (d.startsWith("numeric") || d.startsWith("decimal") || d.startsWith("real") || d.startsWith("double")
        || d.startsWith("float") || d.startsWith("money"))
        return FieldType::Number;
    if (d.startsWith("bool")) return FieldType::Boolean;
    if (d.startsWith("blob")) return FieldType::Bytes;
    return FieldType::Text;
}

FieldType typeFromMeta(int id)
{
    switch (id) {
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Number;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime:
    case QMetaType::QTime: return FieldType::DateTime;
    case QMetaType::QByteArray: return FieldType::Bytes;
    default: return FieldType::Text;
    }
}

// --- text values holding a NUL ---------------------------------------------------------------------------------
// A statement never carries a NUL inside a text value: libpq sends the statement (with the bound values the
// driver writes into it) as a C string, which ends at the NUL, and SQLite would store the NUL in the column.
// The value is refused before the statement runs, naming the column it was meant for as the statement names
// it: "column = value" (or <>, <, >, LIKE), or the column of an insert's list at the value's place.

struct Token {
    enum Kind { Word, Quoted, Placeholder, Symbol } kind;
    qsizetype start, end;
};

QList<Token> tokensOf(const QString& sql)
{
    QList<Token> out;
    const qsizetype n = sql.size();
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // a literal ('' inside is one quote) or a quoted name
            qsizetype j = i + 1;
            while (j < n && !(sql[j] == c && !(j + 1 < n && sql[j + 1] == c)))
                j += sql[j] == c ? 2 : 1;
            out << Token{c == QLatin1Char('"') ? Token::Word : Token::Quoted, i, qMin(j + 1, n)};
            i = j + 1;
        } else if (c == QLatin1Char('?')) {
            out << Token{Token::Placeholder, i, i + 1};
            ++i;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && (isWordChar(sql[j]) || sql[j] == QLatin1Char('"')))
                ++j;
            out << Token{Token::Word, i, j};
            i = j;
        } else {
            static const QStringList pairs{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                           QStringLiteral("!="), QStringLiteral("||")};
            const qsizetype len = i + 1 < n && pairs.contains(sql.mid(i, 2)) ? 2 : 1;
            out << Token{Token::Symbol, i, i + len};
            i += len;
        }
    }
    return out;
}

// The column the value at token `at` is given for; empty when the statement does not say.
QString columnOfValue(const QString& sql, const QList<Token>& tokens, int at)
{
    auto text = [&](int k) { return sql.mid(tokens[k].start, tokens[k].end - tokens[k].start); };
    auto name = [&](int k) {
        QString t = text(k);
        t = t.mid(t.lastIndexOf(QLatin1Char('.')) + 1);
        t.remove(QLatin1Char('"'));
        return t;
    };
    static const QStringList comparisons{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                         QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                         QStringLiteral(">="), QStringLiteral("LIKE"), QStringLiteral("ILIKE")};
    if (at >= 2 && comparisons.contains(text(at - 1).toUpper()) && tokens[at - 2].kind == Token::Word)
        return name(at - 2);
    // The n-th value of "(columns) VALUES (values)" or "(columns) SELECT values": the n-th column.
    auto nthColumn = [&](int keyword, int n) -> QString {
        if (keyword < 1 || text(keyword - 1) != QLatin1String(")"))
            return {};
        QStringList columns;
        int depth = 0;
        for (int k = keyword - 2; k >= 0; --k) {
            const QString s = text(k);
            if (s == QLatin1String(")"))
                ++depth;
            else if (s == QLatin1String("(") && depth-- == 0)
                break;
            else if (depth == 0 && tokens[k].kind == Token::Word)
                columns.prepend(name(k));
        }
        return columns.value(n);
    };
    int depth = 0, commas = 0;
    for (int k = at - 1; k >= 0; --k) {
        const QString s = text(k);
        if (tokens[k].kind == Token::Symbol && s == QLatin1String(")")) {
            ++depth;
        } else if (tokens[k].kind == Token::Symbol && s == QLatin1String("(")) {
            if (depth-- == 0)
                return k >= 1 && text(k - 1).compare(QLatin1String("VALUES"), Qt::CaseInsensitive) == 0 ? nthColumn(k - 1, commas)
                                                                                                          : QString();
        } else if (depth == 0 && s == QLatin1String(",")) {
            ++commas;
        } else if (depth == 0 && s.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0) {
            return nthColumn(k, commas);
        }
    }
    return {};
}

bool holdsNul(const QVariant& v)
{
    return (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
           || (v.typeId() == QMetaType::QChar && v.toChar().isNull());
}

// The refusal of a statement that would carry a NUL inside a text value; empty when it carries none.
QString nulRefusal(const QString& sql, const QVariantList& params)
{
    int bad = -1;
    for (int i = 0; i < params.size() && bad < 0; ++i)
        if (holdsNul(params[i]))
            bad = i;
    const bool inText = sql.contains(QChar(0));
    if (bad < 0 && !inText)
        return {};
    const QList<Token> tokens = tokensOf(sql);
    QString column;
    int placeholder = 0;
    for (int k = 0; k < tokens.size() && column.isEmpty(); ++k) {
        const Token& t = tokens[k];
        const bool here = t.kind == Token::Placeholder ? placeholder++ == bad
                                                       : t.kind == Token::Quoted && inText
                                                             && sql.mid(t.start, t.end - t.start).contains(QChar(0));
        if (here) {
            column = columnOfValue(sql, tokens, k);
            if (column.isEmpty())
                column = t.kind == Token::Placeholder ? QStringLiteral("Nilai ke-%1").arg(bad + 1) : QStringLiteral("Teks");
        }
    }
    if (column.isEmpty())
        column = bad >= 0 ? QStringLiteral("Nilai ke-%1").arg(bad + 1) : QStringLiteral("Teks");
    return Connection::nulRefusalText(column);
}

// The PostgreSQL result a forward-only query of the Qt driver stands on; null for any other driver.
const pg_result* pgRowResult(const QSqlQuery& q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.isValid() && (qstrcmp(h.typeName(), "PGresult*") == 0 || qstrcmp(h.typeName(), "pg_result*") == 0))
        return *static_cast<PGresult* const*>(h.constData());
    return nullptr;
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

}  // namespace

ConnectionSettings ConnectionSettings::fromPgConnString(const QString& text)
{
    ConnectionSettings s;
    QString host = QStringLiteral("localhost"), port;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString k = part.left(eq).trimmed().toLower(), v = part.mid(eq + 1).trimmed();
        if (k == QLatin1String("host")) host = v;
        else if (k == QLatin1String("port")) port = v;
        else if (k == QLatin1String("user")) s.userId = v;
        else if (k == QLatin1String("password")) s.password = v;
        else if (k == QLatin1String("dbname")) s.database = v;
    }
    s.server = port.isEmpty() ? host : host + QLatin1Char(':') + port;
    s.osAuth = s.userId.isEmpty();
    return s;
}

std::pair<QString, int> ConnectionSettings::hostAndPort(const QString& server)
{
    QString host = server.trimmed();
    int port = -1;
    // A folder's name may hold a colon, so after a socket folder only digits count as a port.
    const int sep = host.lastIndexOf(QRegularExpression(QStringLiteral("[:,]")));
    if (sep > 0) {
        bool number = false;
        const int given = host.mid(sep + 1).toInt(&number);
        if (!host.startsWith(QLatin1Char('/')) || (number && given > 0)) {
            port = given;
            host = host.left(sep);
        }
    }
    return {host, port};
}

Connection::Connection()
    : m_name(QStringLiteral("erp-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

namespace {

// The PostgreSQL driver turns every date-time it fetches into local time through the C library, which, while TZ
// is not set, looks at the zone file again for every value: a list of 150,000 rows with a date-time column spent
// half its fetch there. Naming the same zone file once (":/etc/localtime", what an unset TZ means) lets the
// library read it once; the times stay what they were. A TZ the operator or the system set is left alone.
void nameLocalZoneOnce()
{
#if defined(__linux__)
    static const bool named = [] {
        if (std::getenv("TZ") == nullptr && QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
            ::setenv("TZ", ":/etc/localtime", 0);
            ::tzset();
        }
        return true;
    }();
    (void)named;
#endif
}

}  // namespace

bool Connection::open(const ConnectionSettings& settings)
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_settings = settings;
    m_errors.clear();
    m_depth = 0;
    m_doomed = false;
    m_doomReason.clear();
    m_lostSeen = false;
    QSqlDatabase db;
    if (settings.isSqlite()) {
        m_dialect = Dialect(Backend::SQLite);
        // The file holds every company's data and the operators' password hashes: a new one is made readable by
        // its owner only before SQLite opens it, and SQLite gives its journal and WAL files the file's mode.
        if (!settings.readOnly && !settings.database.isEmpty() && !settings.database.startsWith(QLatin1Char(':'))
            && !settings.database.startsWith(QLatin1String("file:")) && !QFileInfo::exists(settings.database)) {
            QFile f(settings.database);
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                f.close();
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(settings.database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kTimeoutSeconds * 1000)
                             + (settings.readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    } else {
        m_dialect = Dialect(Backend::PostgreSQL);
        nameLocalZoneOnce();
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        const auto [host, port] = ConnectionSettings::hostAndPort(settings.server);
        db.setHostName(host);
        if (port > 0)
            db.setPort(port);
        db.setDatabaseName(settings.database);
        if (!settings.osAuth) {
            db.setUserName(settings.userId);
            db.setPassword(settings.password);
        }
        // Session settings go with the connection request, so they hold from the first statement on. The
        // driver looks at standard_conforming_strings once, right after connecting, to choose how it writes
        // bound text into its statements; set afterwards, every bound backslash would reach the table doubled
        // on a server whose default is off. Just-in-time compilation is off: the planner's estimates over the
        // views of validations and cash notes run far above its threshold, and compiling such a statement took
        // seconds where running it takes less.
        // Statements prepared once and run many times (cachedStatement, prepare) are planned for the values of
        // each run: a plan made once for any value joined the documents' tables by whole scans where the values
        // of one document pick a handful of rows through the indexes.
        // The role goes with the request too: the session acts as it from its first statement, and a RESET ROLE
        // comes back to it, not to the login.
        static const QRegularExpression plainRole(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
        if (!settings.role.isEmpty() && !plainRole.match(settings.role).hasMatch()) {
            m_errors = {NativeError{0, QStringLiteral("The role \"%1\" is no plain role name").arg(settings.role)}};
            return false;
        }
        db.setConnectOptions(QStringLiteral("connect_timeout=%1;options='-c standard_conforming_strings=on "
                                            "-c statement_timeout=%2 -c client_min_messages=warning -c jit=off "
                                            "-c plan_cache_mode=force_custom_plan%3%4'")
                                 .arg(kTimeoutSeconds)
                                 .arg(kTimeoutSeconds * 1000)
                                 .arg(settings.readOnly ? QStringLiteral(" -c default_transaction_read_only=on") : QString(),
                                      settings.role.isEmpty() ? QString() : QStringLiteral(" -c role=") + settings.role.toLower()));
    }
    if (!db.open()) {
        captureError(db.lastError());
        if (m_errors.isEmpty())
            m_errors << NativeError{0, QStringLiteral("Cannot open the database")};
        return false;
    }
    if (settings.isSqlite()) {
        installFunctions();
        if (settings.readOnly)
            return true;  // the file's journal mode is the writers' to set
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    return true;
}

bool Connection::reopen() { return open(m_settings); }

bool Connection::reconnectIfLost()
{
    if (m_depth > 0)
        return true;
    if (isOpen()) {
        // Asked on the driver directly: no statement of the program (no fault hook, no error state).
        QSqlQuery probe(database());
        if (probe.exec(QStringLiteral("SELECT 1"))) {
            m_lostSeen = false;
            return true;
        }
        captureError(probe.lastError());
        if (!isConnectionLost(m_errors))
            return false;
    }
    close();
    QSqlDatabase::removeDatabase(m_name);
    if (reopen()) {
        m_lostSeen = false;
        if (m_pause)
            setPauseHandler(m_pause);
        return true;
    }
    const QString reason = errorText();
    m_errors = {NativeError{kConnectionLost, QStringLiteral("The connection to the database is lost: ") + reason}};
    m_lostSeen = true;
    noteFailure();
    return false;
}

bool Connection::reconnectAfterLoss()
{
    if (!m_lostSeen || m_depth > 0)
        return true;
    m_lostSeen = false;
    return reconnectIfLost();
}

namespace {

QMutex g_failuresMutex;
QList<Connection::Failure> g_failures;
quint64 g_failureCount = 0;

}  // namespace

quint64 Connection::failureCount()
{
    QMutexLocker lock(&g_failuresMutex);
    return g_failureCount;
}

QList<Connection::Failure> Connection::recentFailures()
{
    QMutexLocker lock(&g_failuresMutex);
    return g_failures;
}

void Connection::noteFailure()
{
    if (m_errors.isEmpty())
        return;
    if (std::all_of(m_errors.cbegin(), m_errors.cend(), [](const NativeError& e) { return e.number == kRefusedValue; }))
        return;
    if (isConnectionLost(m_errors))
        m_lostSeen = true;
    QMutexLocker lock(&g_failuresMutex);
    g_failures.append(Failure{m_errors, m_statement, m_depth > 0});
    ++g_failureCount;
    while (g_failures.size() > kRecentFailures)
        g_failures.removeFirst();
}

QString Connection::nulRefusalText(const QString& column)
{
    return column + QStringLiteral(" yang dimasukkan tidak valid (berisi karakter NUL)...!!!");
}

bool Connection::refuseNul(const QString& sql, const QVariantList& params)
{
    const QString refusal = nulRefusal(sql, params);
    if (refusal.isEmpty())
        return false;
    m_errors = {NativeError{kRefusedValue, refusal}};
    return true;
}

void Connection::close()
{
    // Prepared statements belong to the session: gone with it (and before the driver's connection is removed).
    m_statements.clear();
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    m_depth = 0;
    m_doomed = false;
    m_doomReason.clear();
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void Connection::installFunctions()
{
    if (sqlite3* h = sqliteHandle(database()))
        installSqliteFunctions(h);
}

void Connection::setBooleanColumns(const QStringList& names)
{
    m_booleans.clear();
    for (const QString& n : names)
        m_booleans.insert(n.toLower());
}

namespace {

// The busy wait of a connection with a pause handler: the handler told once that the wait begins, then the
// usual time-out in short sleeps.
int busyWithPause(void* data, int count)
{
    auto* cnn = static_cast<Connection*>(data);
    if (count == 0)
        cnn->pause("lock-wait");
    constexpr int kStepMs = 5;
    if (count * kStepMs >= kTimeoutSeconds * 1000)
        return 0;
    sqlite3_sleep(kStepMs);
    return 1;
}

}  // namespace

void Connection::setPauseHandler(PauseHandler handler)
{
    m_pause = std::move(handler);
    if (backend() != Backend::SQLite || !isOpen())
        return;
    if (sqlite3* h = sqliteHandle(database())) {
        if (m_pause)
            sqlite3_busy_handler(h, &busyWithPause, this);
        else
            sqlite3_busy_timeout(h, kTimeoutSeconds * 1000);
    }
}

namespace {

StatementHook g_statementHook;

}  // namespace

void setStatementHook(StatementHook hook) { g_statementHook = std::move(hook); }

bool Connection::injectedFailure()
{
    if (g_statementHook)
        g_statementHook(*this);
    if (m_failAt <= 0)
        return false;
    m_injecting = --m_failAt == 0;
    return m_injecting;
}

QString Connection::errorText() const
{
    QStringList lines;
    for (const NativeError& e : m_errors)
        lines << e.description;
    return lines.join(QLatin1Char('\n'));
}

void Connection::captureError(const QSqlError& e)
{
    captureNative(e);
    if (m_injecting && m_fault == Fault::Deadlock)
        m_errors = {NativeError{sqlstateNumber(QStringLiteral("40P01")), QStringLiteral("deadlock detected")}};
    if (m_injecting && m_fault == Fault::ConnectionLost)
        m_errors = {NativeError{sqlstateNumber(QStringLiteral("57P01")),
                                QStringLiteral("terminating connection due to administrator command")}};
    m_injecting = false;
    if (m_depth > 0 && isRetryable(m_errors))
        m_metRetryable = true;
    noteFailure();
}

void Connection::captureNative(const QSqlError& e)
{
    m_errors.clear();
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (backend() == Backend::SQLite) {
        int code = e.nativeErrorCode().toInt();
        if (sqlite3* h = sqliteHandle(database())) {
            const int ext = sqlite3_extended_errcode(h);
            if ((ext & 0xff) == (code & 0xff) || code == 0)
                code = ext;
        }
        const bool unique = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY
                            || text.contains(QLatin1String("UNIQUE constraint failed"));
        if (unique) {
            m_errors << NativeError{2627, text} << NativeError{3621, QStringLiteral("The statement has been terminated.")};
        } else if (code == SQLITE_CONSTRAINT_TRIGGER) {
            m_errors << NativeError{50000, text};
        } else {
            m_errors << NativeError{code, text};
        }
        return;
    }
    // An error without SQLSTATE comes from the client library itself: the server is gone or cannot be
    // reached. It is numbered as the connection failure it is, so that it never reads as "no error".
    QString state = e.nativeErrorCode();
    if (state.isEmpty())
        state = QStringLiteral("08006");
    if (text.isEmpty())
        text = QStringLiteral("The database server did not answer");
    // The server's text starts with "ERROR:" and may carry a second line pointing into the statement.
    QString primary = text;
    if (primary.startsWith(QLatin1String("ERROR:")))
        primary = primary.mid(6).trimmed();
    const int nl = primary.indexOf(QLatin1Char('\n'));
    if (nl > 0)
        primary = primary.left(nl).trimmed();
    if (primary.endsWith(QLatin1Char(')')) && primary.contains(QLatin1String("(") + state + QLatin1Char(')')))
        primary = primary.left(primary.lastIndexOf(QLatin1Char('('))).trimmed();
    if (state == QLatin1String("23505")) {
        m_errors << NativeError{2627, primary} << NativeError{3621, QStringLiteral("The statement has been terminated.")};
    } else if (state == QLatin1String("P0001")) {
        m_errors << NativeError{50000, primary};
    } else {
        m_errors << NativeError{sqlstateNumber(state), primary.isEmpty() ? text : primary};
    }
}

bool Connection::run(const QString& sqlIn, const QVariantList& params, Recordset* rs)
{
    QString sql = m_dialect.adaptStatement(sqlIn);
    m_lastFailed = true;
    m_statement = sqlIn;
    if (refuseNul(sql, params))
        return false;
    if (!reconnectAfterLoss())
        return false;
    if (injectedFailure())
        sql = QStringLiteral("SELECT missing_column FROM injected_failure_of_this_statement");
    if (m_doomed || !isOpen())
        m_injecting = false;
    if (m_doomed) {
        refuseDoomed(QStringLiteral("the statement was not run"));
        return false;
    }
    if (!isOpen()) {
        m_errors = {NativeError{0, QStringLiteral("The connection to the database is closed")}};
        noteFailure();
        return false;
    }
    QSqlDatabase db = database();
    // Inside a transaction PostgreSQL would refuse every statement after a failed one: each statement gets a
    // savepoint of its own, so a failure undoes only that statement, as it does on SQLite. When the savepoint
    // cannot be set or undone (the server has gone), the state of the transaction is unknown: it is doomed.
    const bool savepoint = backend() == Backend::PostgreSQL && m_depth > 0;
    auto undoStatement = [&] {
        if (savepoint) {
            QSqlQuery r(db);
            if (!r.exec(QStringLiteral("ROLLBACK TO SAVEPOINT erp_stmt"))
                || !r.exec(QStringLiteral("RELEASE SAVEPOINT erp_stmt")))
                doom();
        } else if (m_depth > 0 && backend() == Backend::SQLite) {
            // A few failures (disk full, out of memory) make SQLite roll the whole transaction back.
            sqlite3* h = sqliteHandle(db);
            if (h && sqlite3_get_autocommit(h))
                doom();
        }
    };
    if (savepoint) {
        QSqlQuery sp(db);
        if (!sp.exec(QStringLiteral("SAVEPOINT erp_stmt"))) {
            captureError(sp.lastError());
            doom();
            return false;
        }
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (int i = 0; ok && i < params.size(); ++i)
            q.bindValue(i, params[i]);
        ok = ok && q.exec();
    }
    if (!ok) {
        captureError(q.lastError());
        undoStatement();
        return false;
    }
    if (rs) {
        rs->reset(this, sqlIn, params);
        const QSqlRecord rec = q.record();
        sqlite3_stmt* stmt = nullptr;
        if (backend() == Backend::SQLite) {
            const QVariant h = q.result()->handle();
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
                stmt = *static_cast<sqlite3_stmt* const*>(h.data());
        }
        const int n = rec.count();
        for (int i = 0; i < n; ++i) {
            bool known = true;
            FieldType t;
            if (backend() == Backend::SQLite) {
                const char* decl = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
                t = typeFromDecl(QByteArray(decl), &known);
            } else {
                t = typeFromMeta(rec.field(i).metaType().id());
            }
            if (t == FieldType::Integer && m_booleans.contains(rec.fieldName(i).toLower()))
                t = FieldType::Boolean;
            rs->addColumn(rec.fieldName(i), t, known);
        }
        if (stmt && n > 0 && sqlite3_stmt_busy(stmt) && sqlite3_data_count(stmt) == n && q.next()) {
            // The driver's exec has stepped onto the first row and keeps a copy of it, which next() has
            // given back without stepping. The other rows are read from the statement itself, which saves
            // making a QVariant of every value; the set stores the same values either way.
            QVariantList first;
            for (int i = 0; i < n; ++i)
                first.append(q.value(i));
            rs->appendRow(first);
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                rs->appendSqliteRow(stmt);
            if (rc != SQLITE_DONE) {
                // As the driver reports a failed step.
                sqlite3* h = sqliteHandle(db);
                if (rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT)
                    rc = sqlite3_reset(stmt);
                const QSqlError e(QStringLiteral("Unable to fetch row"),
                                  h ? QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(h))) : QString(),
                                  QSqlError::ConnectionError, QString::number(rc));
                sqlite3_reset(stmt);
                captureError(e);
                undoStatement();
                return false;
            }
            sqlite3_reset(stmt);
        } else if (backend() == Backend::PostgreSQL && n > 0) {
            // The driver hands over each row as a result of its own (single-row mode); the values are read
            // from that result's text instead of through a QVariant each, and the set stores the same values.
            while (q.next()) {
                const pg_result* row = pgRowResult(q);
                if (row && PQntuples(row) == 1 && PQnfields(row) == n && !PQbinaryTuples(row)) {
                    rs->appendPgRow(row, q);
                } else {
                    QVariantList values;
                    for (int i = 0; i < n; ++i)
                        values.append(q.value(i));
                    rs->appendRow(values);
                }
            }
            if (q.lastError().isValid()) {
                captureError(q.lastError());
                undoStatement();
                return false;
            }
        } else {
            QVariantList row;
            row.reserve(n);
            while (q.next()) {
                row.clear();
                for (int i = 0; i < n; ++i)
                    row.append(q.value(i));
                rs->appendRow(row);
            }
            if (q.lastError().isValid()) {
                captureError(q.lastError());
                undoStatement();
                return false;
            }
        }
        rs->finishLoad();
    }
    if (savepoint) {
        QSqlQuery r(db);
        if (!r.exec(QStringLiteral("RELEASE SAVEPOINT erp_stmt"))) {
            captureError(r.lastError());
            doom();
            return false;
        }
    }
    m_lastFailed = false;
    return true;
}

bool Connection::execute(const QString& sql, const QVariantList& params) { return run(sql, params, nullptr); }

Connection::Prepared::Prepared(Connection* cnn, const QString& sql)
    : m_cnn(cnn), m_sql(cnn->dialect().adaptStatement(sql)), m_query(cnn->database())
{
}

std::unique_ptr<Connection::Prepared> Connection::prepare(const QString& sql)
{
    return std::unique_ptr<Prepared>(new Prepared(this, sql));
}

Connection::Prepared* Connection::cachedStatement(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return it->second.get();
    if (m_statements.size() >= static_cast<size_t>(kCachedStatements))
        m_statements.clear();
    return m_statements.emplace(sql, prepare(sql)).first->second.get();
}

bool Connection::Prepared::run(const QVariantList& params)
{
    Connection& c = *m_cnn;
    c.m_lastFailed = true;
    c.m_statement = m_sql;
    if (c.refuseNul(m_sql, params))
        return false;
    if (c.injectedFailure()) {
        // as the database would fail it; the statement stays prepared for the next run
        QSqlQuery q(c.database());
        q.exec(QStringLiteral("SELECT missing_column FROM injected_failure_of_this_statement"));
        c.captureError(q.lastError());
        if (c.backend() == Backend::PostgreSQL)
            c.doom();
        return false;
    }
    if (c.m_doomed) {
        c.refuseDoomed(QStringLiteral("the statement was not run"));
        return false;
    }
    if (!c.isOpen()) {
        c.m_errors = {NativeError{0, QStringLiteral("The connection to the database is closed")}};
        c.noteFailure();
        return false;
    }
    if (!m_prepared) {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(m_sql)) {
            c.captureError(m_query.lastError());
            if (c.backend() == Backend::PostgreSQL)
                c.doom();
            return false;
        }
        m_prepared = true;
    }
    for (int i = 0; i < params.size(); ++i)
        m_query.bindValue(i, params[i]);
    if (!m_query.exec()) {
        c.captureError(m_query.lastError());
        if (c.backend() == Backend::PostgreSQL)
            c.doom();
        return false;
    }
    c.m_lastFailed = false;
    return true;
}

bool Connection::executeScript(const QString& script)
{
    for (const QString& stmt : m_dialect.scriptStatements(script))
        if (!execute(stmt))
            return false;
    return true;
}

bool Connection::fill(const QString& sql, Recordset& rs, const QVariantList& params) { return run(sql, params, &rs); }

std::unique_ptr<Recordset> Connection::query(const QString& sql, const QVariantList& params)
{
    auto rs = std::make_unique<Recordset>();
    if (!fill(sql, *rs, params))
        rs->reset(this, sql, params);
    return rs;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    Recordset rs;
    if (!fill(sql, rs, params) || rs.Eof())
        return QVariant();
    return rs.value(0);
}

bool Connection::execControl(const QString& sql)
{
    m_statement = sql;
    QSqlDatabase db = database();
    bool ok;
    QSqlError err;
    if (sql == QLatin1String("COMMIT")) {
        // The driver's commit also notices a transaction the server has already given up (it answers a
        // COMMIT with ROLLBACK then).
        ok = db.commit();
        err = db.lastError();
    } else if (sql == QLatin1String("ROLLBACK")) {
        ok = db.rollback();
        err = db.lastError();
    } else {
        QSqlQuery q(db);
        ok = q.exec(sql);
        err = q.lastError();
    }
    if (!ok)
        captureError(err);
    return ok;
}

void Connection::doom()
{
    if (m_doomed || m_depth == 0)
        return;
    m_doomed = true;
    m_doomReason = m_lastFailed ? errorText() : QString();
    // Undone at once, so the locks go now; the levels still open only wait for their end.
    const QList<NativeError> keep = m_errors;
    execControl(QStringLiteral("ROLLBACK"));
    m_errors = keep;
}

void Connection::refuseDoomed(const QString& what)
{
    QString text = QStringLiteral("The transaction was rolled back after a failure inside it");
    if (!m_doomReason.isEmpty())
        text += QStringLiteral(" (") + QString(m_doomReason).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char(')');
    m_errors = {NativeError{kDoomedTransaction, text + QStringLiteral("; ") + what + QLatin1Char('.')}};
    noteFailure();
}

bool Connection::beginTrans()
{
    if (m_doomed) {
        refuseDoomed(QStringLiteral("no new part of it begins"));
        return false;
    }
    if (m_depth == 0) {
        if (!reconnectAfterLoss())
            return false;
        if (!isOpen()) {
            m_errors = {NativeError{0, QStringLiteral("The connection to the database is closed")}};
            noteFailure();
            return false;
        }
        const QString begin = backend() == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
        // Nothing is lost by beginning again on a new session: the transaction had not begun.
        if (!execControl(begin) && (!isConnectionLost(m_errors) || !reconnectAfterLoss() || !execControl(begin)))
            return false;
        ++m_transaction;
        m_heldLocks.clear();
        m_metRetryable = false;
    }
    ++m_depth;
    return true;
}

bool Connection::commitTrans()
{
    if (m_depth == 0)
        return false;
    if (m_doomed) {
        refuseDoomed(QStringLiteral("nothing of it was saved"));
        if (--m_depth == 0) {
            m_doomed = false;
            m_doomReason.clear();
        }
        return false;
    }
    if (--m_depth > 0)
        return true;
    if (!execControl(QStringLiteral("COMMIT"))) {
        const QList<NativeError> keep = m_errors;
        execControl(QStringLiteral("ROLLBACK"));
        m_errors = keep;
        return false;
    }
    return true;
}

bool Connection::rollbackTrans()
{
    if (m_depth == 0)
        return false;
    if (m_depth > 1) {
        doom();
        --m_depth;
        return true;
    }
    m_depth = 0;
    if (m_doomed) {
        m_doomed = false;
        m_doomReason.clear();
        return true;  // rolled back when it was doomed
    }
    // The failure that made the caller roll back stays in errors(): it says more than a failed rollback.
    const QList<NativeError> keep = m_errors;
    const bool ok = execControl(QStringLiteral("ROLLBACK"));
    if (!keep.isEmpty())
        m_errors = keep;
    return ok;
}

bool Connection::lockUntilTransactionEnds(const QString& name)
{
    Q_ASSERT(m_depth > 0);
    if (holdsLock(name))
        return true;
    if (backend() != Backend::SQLite) {
        // A row of Sys_Lock, made the first time the name is used and locked until the transaction ends. Not an
        // advisory lock: those any session may take, a read-only one too, by a key anyone can work out.
        const QString key = name.toLower();
        if (!execute(QStringLiteral("INSERT INTO Sys_Lock (LockName) VALUES (?) ON CONFLICT DO NOTHING"), {key}))
            return false;
        const QVariant got = scalar(QStringLiteral("SELECT LockName FROM Sys_Lock WHERE LockName = ? FOR UPDATE"), {key});
        if (!got.isValid()) {
            if (m_errors.isEmpty())
                m_errors = {NativeError{0, QStringLiteral("The lock %1 cannot be taken").arg(key)}};
            return false;
        }
    }
    m_heldLocks.insert(name.toLower(), m_transaction);
    return true;
}

bool Connection::isClash(const QList<NativeError>& errors)
{
    static const qint64 clashes[] = {
        2627,                                                    // a unique key, on both backends
        sqlstateNumber(QStringLiteral("57014")),                 // statement (and lock wait) timed out
        sqlstateNumber(QStringLiteral("55P03")),                 // lock not available
        sqlstateNumber(QStringLiteral("40P01")),                 // deadlock
        sqlstateNumber(QStringLiteral("40001")),                 // serialization failure
    };
    for (const NativeError& e : errors) {
        if (std::find(std::begin(clashes), std::end(clashes), e.number) != std::end(clashes))
            return true;
        // SQLite: the database busy or locked past the busy time-out, in any extended form
        if (e.number > 0 && ((e.number & 0xff) == SQLITE_BUSY || (e.number & 0xff) == SQLITE_LOCKED)
            && e.number < 0x10000)
            return true;
    }
    return false;
}

bool Connection::isRetryable(const QList<NativeError>& errors)
{
    static const qint64 deadlock = sqlstateNumber(QStringLiteral("40P01"));
    static const qint64 serialization = sqlstateNumber(QStringLiteral("40001"));
    return std::any_of(errors.cbegin(), errors.cend(),
                       [](const NativeError& e) { return e.number == deadlock || e.number == serialization; });
}

bool Connection::isConnectionLost(const QList<NativeError>& errors)
{
    for (const NativeError& e : errors) {
        if (e.number == kConnectionLost)
            return true;
        // PostgreSQL: the connection exceptions (class 08) and a session the server ended (57P01..57P03).
        const QString state = QString::number(e.number, 36).toUpper().rightJustified(5, QLatin1Char('0'));
        if (e.number > 0x10000 && (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
                                   || state == QLatin1String("57P02") || state == QLatin1String("57P03")))
            return true;
        if (e.number == 0 && e.description == QLatin1String("The connection to the database is closed"))
            return true;
    }
    return false;
}

bool Connection::holdsLock(const QString& name) const
{
    return m_depth > 0 && !m_doomed && m_heldLocks.value(name.toLower(), 0) == m_transaction;
}

bool Connection::tableExists(const QString& name)
{
    QString sql;
    if (backend() == Backend::SQLite)
        sql = QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND lower(name) = lower(?) "
                             "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type IN ('table','view') AND lower(name) = lower(?)");
    else
        sql = QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_name = lower(?) "
                             "AND (table_schema = current_schema() OR table_schema LIKE 'pg_temp%')");
    const QVariantList p = backend() == Backend::SQLite ? QVariantList{name, name} : QVariantList{name};
    const QList<NativeError> keep = m_errors;
    const bool keepFailed = m_lastFailed;
    const bool found = scalar(sql, p).isValid();
    m_errors = keep;
    m_lastFailed = keepFailed;
    return found;
}

ArrayParameter::ArrayParameter(const Connection& cnn) : m_driver(cnn.database().driver()) {}

void ArrayParameter::append(const QVariant& value)
{
    if (m_count++ > 0)
        m_text += QLatin1Char(',');
    QString element;
    const int type = value.metaType().id();
    if (type == QMetaType::QString) {
        if (value.toString().isNull()) {
            m_text += QLatin1String("NULL");
            return;
        }
        element = value.toString();
    } else {
        QSqlField field(QString(), value.metaType());
        field.setValue(value);
        element = m_driver->formatValue(field);
        if (element == QLatin1String("NULL")) {
            m_text += element;
            return;
        }
        // a quoted literal (a date, a time): its text without the quotes
        if (element.size() >= 2 && element.startsWith(QLatin1Char('\'')) && element.endsWith(QLatin1Char('\'')))
            element = element.mid(1, element.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    }
    m_text += QLatin1Char('"');
    for (const QChar c : std::as_const(element)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            m_text += QLatin1Char('\\');
        m_text += c;
    }
    m_text += QLatin1Char('"');
}

}  // namespace db

