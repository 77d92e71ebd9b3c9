#include "BackendDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace testsupport {
namespace {

QString pgConnString() { return qEnvironmentVariable("ERP_TEST_PG"); }

QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

std::atomic<int> g_counter{0};

void build(db::Connection& c, const DatabaseTemplate& tpl)
{
    QString err;
    if (!tpl.build(c, &err))
        throw std::runtime_error(("template database " + tpl.key + ": " + err).toStdString());
}

void buildSqliteFile(const QString& path, const DatabaseTemplate& tpl)
{
    db::Connection c;
    db::ConnectionSettings s;
    s.database = path;
    if (!c.open(s))
        throw std::runtime_error(c.errorText().toStdString());
    build(c, tpl);
    c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    c.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    c.close();
}

// The SQLite template, made on first use. ctest runs every case in a process of its own and names a folder the
// run's processes share (ERP_TEST_TEMPLATE_DIR): the first process to need a template builds it there under a name
// of its own and renames it into place, the others copy the finished file. Without the folder (a test program
// started by hand) each program makes its own.
QString sqliteTemplate(const DatabaseTemplate& tpl)
{
    static QHash<QString, QString> made;
    auto it = made.constFind(tpl.key);
    if (it != made.constEnd())
        return *it;
    const QString shared = qEnvironmentVariable("ERP_TEST_TEMPLATE_DIR");
    QString p;
    if (shared.isEmpty()) {
        p = tempDir().path() + QStringLiteral("/template%1.db").arg(made.size());
        buildSqliteFile(p, tpl);
    } else {
        p = shared + QStringLiteral("/") + tpl.key + QStringLiteral(".db");
        if (!QFile::exists(p)) {
            if (!QDir().mkpath(shared))
                throw std::runtime_error(("cannot create " + shared).toStdString());
            const QString building = p + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
            QFile::remove(building);
            buildSqliteFile(building, tpl);
            // rename() replaces a template another process finished meanwhile with an equal one, atomically.
            if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(p).constData()) != 0)
                throw std::runtime_error(("cannot rename " + building).toStdString());
        }
    }
    made.insert(tpl.key, p);
    return p;
}

std::unique_ptr<db::Connection> openAdminConnection()
{
    auto c = std::make_unique<db::Connection>();
    if (!c->open(db::ConnectionSettings::fromPgConnString(pgConnString())))
        throw std::runtime_error(("PostgreSQL for tests: " + c->errorText()).toStdString());
    return c;
}

// The connection to the server's own database that finds the template, copies it for a test and drops the copy.
// A process keeps one for its life on its main thread: every session costs the server the start and the end of a
// backend (tens of milliseconds of CPU on a small machine), and a case used to open three. A session the server
// dropped meanwhile (a test that restarts it) is opened again before the next use. Another thread gets a session of
// its own for the call, as a connection belongs to the thread that opened it.
class AdminConnection {
public:
    AdminConnection()
    {
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
            if (!s_kept) {
                s_kept = openAdminConnection();
                // Closed while the application still stands, before the program's statics go.
                qAddPostRoutine([] { s_kept.reset(); });
            } else if (!s_kept->reconnectIfLost()) {
                s_kept = openAdminConnection();
            }
            m_cnn = s_kept.get();
        } else {
            m_own = openAdminConnection();
            m_cnn = m_own.get();
        }
    }
    db::Connection* operator->() const { return m_cnn; }
    db::Connection& operator*() const { return *m_cnn; }

private:
    static inline std::unique_ptr<db::Connection> s_kept;
    std::unique_ptr<db::Connection> m_own;
    db::Connection* m_cnn = nullptr;
};

// The PostgreSQL template, shared by every test program of the run: the first one to need it builds it under an
// advisory lock, the others find it by name.
QString pgTemplate(const DatabaseTemplate& tpl, db::Connection& admin)
{
    static QHash<QString, QString> made;
    auto it = made.constFind(tpl.key);
    if (it != made.constEnd())
        return *it;
    const QString name = QStringLiteral("erp_tpl_") + tpl.key;
    admin.execute(QStringLiteral("SELECT pg_advisory_lock(7315001)"));
    // The session outlives this call: the lock is given back on every way out, a failed build included.
    struct Unlock {
        db::Connection& admin;
        ~Unlock() { admin.execute(QStringLiteral("SELECT pg_advisory_unlock(7315001)")); }
    } unlock{admin};
    if (!admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid()) {
        const QString building = name + QStringLiteral("_b");
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + building);
        if (!admin.execute(QStringLiteral("CREATE DATABASE ") + building))
            throw std::runtime_error(admin.errorText().toStdString());
        {
            db::Connection c;
            db::ConnectionSettings s = db::ConnectionSettings::fromPgConnString(pgConnString());
            s.database = building;
            if (!c.open(s))
                throw std::runtime_error(c.errorText().toStdString());
            build(c, tpl);
            c.close();
        }
        admin.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
    }
    made.insert(tpl.key, name);
    return name;
}

// How a test's copy of a template is made. Since PostgreSQL 15 the server copies a database block by block through
// its write-ahead log unless told to copy the files: for a template of the whole schema that costs the server three
// to four times the CPU of the file copy, on each of the run's thousand-odd PostgreSQL cases. The file copy's
// checkpoints cost little on a test server (it runs without fsync).
QString fileCopyClause(db::Connection& admin)
{
    static const bool fileCopy = admin.scalar(QStringLiteral("SHOW server_version_num")).toInt() >= 150000;
    return fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
}

void notePgTest()
{
    const QString log = qEnvironmentVariable("ERP_TEST_PG_LOG");
    if (log.isEmpty())
        return;
    QFile f(log);
    if (f.open(QIODevice::Append))
        f.write("1\n");
}

}  // namespace

const DatabaseTemplate& sharedFunctionsTemplate()
{
    static const DatabaseTemplate tpl = [] {
        QFile f(QStringLiteral(":/testsupport/compat_postgres.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("the compatibility script is not compiled in");
        const QString script = QString::fromUtf8(f.readAll());
        const QString key = QStringLiteral("compat_")
            + QString::fromLatin1(QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
        return DatabaseTemplate{key, [script](db::Connection& c, QString* error) {
                                    if (c.backend() != db::Backend::PostgreSQL)
                                        return true;
                                    for (const QString& stmt : c.dialect().scriptStatements(script)) {
                                        if (!c.execute(stmt)) {
                                            *error = c.errorText() + QLatin1Char('\n') + stmt;
                                            return false;
                                        }
                                    }
                                    return true;
                                }};
    }();
    return tpl;
}

std::vector<db::Backend> testBackends()
{
    std::vector<db::Backend> b{db::Backend::SQLite};
    if (!pgConnString().isEmpty())
        b.push_back(db::Backend::PostgreSQL);
    return b;
}

std::string backendName(const testing::TestParamInfo<db::Backend>& info)
{
    return info.param == db::Backend::SQLite ? "SQLite" : "PostgreSQL";
}

BackendDatabase::BackendDatabase(db::Backend backend, const DatabaseTemplate* tpl)
    : m_backend(backend), m_cnn(std::make_unique<db::Connection>())
{
    const int n = g_counter.fetch_add(1);
    if (backend == db::Backend::SQLite) {
        m_file = tempDir().path() + QStringLiteral("/test%1.db").arg(n);
        if (tpl)
            QFile::copy(sqliteTemplate(*tpl), m_file);
        m_settings.database = m_file;
    } else {
        notePgTest();
        m_dropName = QStringLiteral("erp_t%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
        AdminConnection admin;
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_dropName);
        const QString create = tpl ? QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                                         .arg(m_dropName, pgTemplate(*tpl, *admin), fileCopyClause(*admin))
                                   : QStringLiteral("CREATE DATABASE %1").arg(m_dropName);
        bool ok = false;
        for (int attempt = 0; attempt < 20 && !ok; ++attempt) {
            ok = admin->execute(create);
            if (!ok)
                QThread::msleep(100);  // another test process may be copying the template right now
        }
        if (!ok)
            throw std::runtime_error(admin->errorText().toStdString());
        m_settings = db::ConnectionSettings::fromPgConnString(pgConnString());
        m_settings.database = m_dropName;
    }
    if (!m_cnn->open(m_settings))
        throw std::runtime_error(m_cnn->errorText().toStdString());
}

BackendDatabase::~BackendDatabase()
{
    m_cnn->close();
    m_cnn.reset();
    if (m_backend == db::Backend::PostgreSQL) {
        AdminConnection admin;
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_dropName));
    } else {
        QFile::remove(m_file);
        QFile::remove(m_file + QStringLiteral("-wal"));
        QFile::remove(m_file + QStringLiteral("-shm"));
        QFile::remove(m_file + QStringLiteral("-schema-upgrade.lock"));
    }
}

void BackendDatabase::setBooleanColumns(const QStringList& names)
{
    m_booleanColumns = names;
    m_cnn->setBooleanColumns(names);
}

std::unique_ptr<db::Connection> BackendDatabase::openAnother() const
{
    auto c = std::make_unique<db::Connection>();
    if (!c->open(m_settings))
        throw std::runtime_error(c->errorText().toStdString());
    c->setBooleanColumns(m_booleanColumns);
    return c;
}

}  // namespace testsupport
