#include "platform/db/Connection.h"

#include "platform/db/SqliteFunctions.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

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

bool Connection::open(const ConnectionSettings& settings)
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_settings = settings;
    m_errors.clear();
    m_depth = 0;
    QSqlDatabase db;
    if (settings.isSqlite()) {
        m_dialect = Dialect(Backend::SQLite);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(settings.database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kTimeoutSeconds * 1000));
    } else {
        m_dialect = Dialect(Backend::PostgreSQL);
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        QString host = settings.server.trimmed();
        int port = -1;
        const int sep = host.lastIndexOf(QRegularExpression(QStringLiteral("[:,]")));
        if (sep > 0 && !host.startsWith(QLatin1Char('/'))) {
            port = host.mid(sep + 1).toInt();
            host = host.left(sep);
        }
        db.setHostName(host);
        if (port > 0)
            db.setPort(port);
        db.setDatabaseName(settings.database);
        if (!settings.osAuth) {
            db.setUserName(settings.userId);
            db.setPassword(settings.password);
        }
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(kTimeoutSeconds));
    }
    if (!db.open()) {
        captureError(db.lastError(), QString());
        if (m_errors.isEmpty())
            m_errors << NativeError{0, QStringLiteral("Cannot open the database")};
        return false;
    }
    if (settings.isSqlite()) {
        installFunctions();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } else {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET statement_timeout = %1").arg(kTimeoutSeconds * 1000));
        q.exec(QStringLiteral("SET client_min_messages = warning"));
        // Literals double their quotes and nothing else: a backslash must stay an ordinary character
        // whatever the server's own setting is.
        q.exec(QStringLiteral("SET standard_conforming_strings = on"));
    }
    return true;
}

bool Connection::reopen() { return open(m_settings); }

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    m_depth = 0;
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

bool Connection::injectedFailure()
{
    if (m_failAt <= 0)
        return false;
    return --m_failAt == 0;
}

QString Connection::errorText() const
{
    QStringList lines;
    for (const NativeError& e : m_errors)
        lines << e.description;
    return lines.join(QLatin1Char('\n'));
}

void Connection::captureError(const QSqlError& e, const QString& sql)
{
    Q_UNUSED(sql);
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
    const QString state = e.nativeErrorCode();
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
    if (injectedFailure())
        sql = QStringLiteral("SELECT missing_column FROM injected_failure_of_this_statement");
    if (!isOpen()) {
        m_errors = {NativeError{0, QStringLiteral("The connection to the database is closed")}};
        return false;
    }
    QSqlDatabase db = database();
    // Inside a transaction PostgreSQL would refuse every statement after a failed one: each statement gets a
    // savepoint of its own, so a failure undoes only that statement, as it does on SQLite.
    const bool savepoint = backend() == Backend::PostgreSQL && m_depth > 0;
    auto undoStatement = [&] {
        if (savepoint) {
            QSqlQuery r(db);
            r.exec(QStringLiteral("ROLLBACK TO SAVEPOINT erp_stmt"));
            r.exec(QStringLiteral("RELEASE SAVEPOINT erp_stmt"));
        }
    };
    QSqlQuery q(db);
    if (savepoint)
        q.exec(QStringLiteral("SAVEPOINT erp_stmt"));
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
        captureError(q.lastError(), sql);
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
                captureError(e, sql);
                return false;
            }
            sqlite3_reset(stmt);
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
                captureError(q.lastError(), sql);
                undoStatement();
                return false;
            }
        }
        rs->finishLoad();
    }
    if (savepoint) {
        QSqlQuery r(db);
        r.exec(QStringLiteral("RELEASE SAVEPOINT erp_stmt"));
    }
    return true;
}

bool Connection::execute(const QString& sql, const QVariantList& params) { return run(sql, params, nullptr); }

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

bool Connection::beginTrans()
{
    if (m_depth == 0) {
        if (!isOpen()) {
            m_errors = {NativeError{0, QStringLiteral("The connection to the database is closed")}};
            return false;
        }
        QSqlDatabase db = database();
        if (!db.transaction()) {
            captureError(db.lastError(), QStringLiteral("BEGIN"));
            return false;
        }
    }
    ++m_depth;
    return true;
}

bool Connection::commitTrans()
{
    if (m_depth == 0)
        return false;
    if (--m_depth > 0)
        return true;
    QSqlDatabase db = database();
    if (!db.commit()) {
        captureError(db.lastError(), QStringLiteral("COMMIT"));
        db.rollback();
        return false;
    }
    return true;
}

bool Connection::rollbackTrans()
{
    if (m_depth == 0)
        return false;
    m_depth = 0;
    QSqlDatabase db = database();
    return db.rollback();
}

bool Connection::tableExists(const QString& name)
{
    QString sql;
    if (backend() == Backend::SQLite)
        sql = QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND lower(name) = lower(?) "
                             "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type IN ('table','view') AND lower(name) = lower(?)");
    else
        sql = QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_name = lower(?) "
                             "AND (table_schema = current_schema() OR table_schema LIKE 'pg_temp%' OR lower(?) = lower(?))");
    QVariantList p{name, name};
    if (backend() == Backend::PostgreSQL)
        p = {name, QStringLiteral("a"), QStringLiteral("b")};
    const QList<NativeError> keep = m_errors;
    const bool found = scalar(sql, p).isValid();
    m_errors = keep;
    return found;
}

}  // namespace db
