#include "TestDatabase.h"

#include "core/DatabaseSetup.h"
#include "schema/SchemaLoader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

namespace testsupport {
namespace {

QString pgConnString() { return qEnvironmentVariable("ERP_TEST_PG"); }

SetupInfo fixtureInfo()
{
    SetupInfo info;
    info.companyId = FixtureCompany::ptid();
    info.companyName = QStringLiteral("PT Contoh Dagang");
    info.locationId = FixtureCompany::loid();
    info.locationName = QStringLiteral("Jakarta");
    info.adminId = FixtureCompany::admin();
    info.groupId = FixtureCompany::group();
    info.adminPassword = FixtureCompany::password();
    return info;
}

// A digest of everything that shapes a fixture database, so a template from an older schema is never reused.
QString schemaDigest()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    QDir dir(QStringLiteral(":/schema"));
    QStringList names = dir.entryList(QDir::Files);
    QDir lv(QStringLiteral(":/schema/levels"));
    for (const QString& n : lv.entryList(QDir::Files))
        names << QStringLiteral("levels/") + n;
    names.sort();
    for (const QString& n : names) {
        h.addData(n.toUtf8());
        h.addData(schema::resourceText(n).toUtf8());
    }
    h.addData(DatabaseSetup::rightsModules().join(QLatin1Char(',')).toUtf8());
    return QString::fromLatin1(h.result().toHex().left(12));
}

QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

std::atomic<int> g_counter{0};

QString sqliteTemplate()
{
    static const QString path = [] {
        const QString p = tempDir().path() + QStringLiteral("/template.db");
        db::Connection c;
        db::ConnectionSettings s;
        s.database = p;
        if (!c.open(s))
            throw std::runtime_error(c.errorText().toStdString());
        QString err;
        if (!DatabaseSetup::createNewDatabase(c, fixtureInfo(), &err))
            throw std::runtime_error(("fixture database: " + err).toStdString());
        c.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        c.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        c.close();
        return p;
    }();
    return path;
}

std::unique_ptr<db::Connection> adminConnection()
{
    auto c = std::make_unique<db::Connection>();
    if (!c->open(db::ConnectionSettings::fromPgConnString(pgConnString())))
        throw std::runtime_error(("PostgreSQL for tests: " + c->errorText()).toStdString());
    return c;
}

QString pgTemplate()
{
    static const QString name = [] {
        const QString tpl = QStringLiteral("erp_tpl_") + schemaDigest();
        auto admin = adminConnection();
        admin->execute(QStringLiteral("SELECT pg_advisory_lock(7315001)"));
        if (!admin->scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {tpl}).isValid()) {
            const QString building = tpl + QStringLiteral("_b");
            admin->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + building);
            if (!admin->execute(QStringLiteral("CREATE DATABASE ") + building))
                throw std::runtime_error(admin->errorText().toStdString());
            {
                db::Connection c;
                db::ConnectionSettings s = db::ConnectionSettings::fromPgConnString(pgConnString());
                s.database = building;
                if (!c.open(s))
                    throw std::runtime_error(c.errorText().toStdString());
                QString err;
                if (!DatabaseSetup::createNewDatabase(c, fixtureInfo(), &err))
                    throw std::runtime_error(("fixture database: " + err).toStdString());
                c.close();
            }
            admin->execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, tpl));
        }
        admin->execute(QStringLiteral("SELECT pg_advisory_unlock(7315001)"));
        return tpl;
    }();
    return name;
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

TestDatabase::TestDatabase(db::Backend backend, bool withSchema)
    : m_backend(backend), m_cnn(std::make_unique<db::Connection>())
{
    const int n = g_counter.fetch_add(1);
    if (backend == db::Backend::SQLite) {
        m_file = tempDir().path() + QStringLiteral("/test%1.db").arg(n);
        if (withSchema)
            QFile::copy(sqliteTemplate(), m_file);
        m_settings.database = m_file;
    } else {
        notePgTest();
        m_dropName = QStringLiteral("erp_t%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
        auto admin = adminConnection();
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_dropName);
        const QString create = withSchema ? QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_dropName, pgTemplate())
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
    m_cnn->setBooleanColumns(schema::booleanColumns());
}

TestDatabase::~TestDatabase()
{
    m_cnn->close();
    m_cnn.reset();
    if (m_backend == db::Backend::PostgreSQL) {
        auto admin = adminConnection();
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_dropName));
    } else {
        QFile::remove(m_file);
        QFile::remove(m_file + QStringLiteral("-wal"));
        QFile::remove(m_file + QStringLiteral("-shm"));
    }
}

std::unique_ptr<db::Connection> TestDatabase::openAnother() const
{
    auto c = std::make_unique<db::Connection>();
    if (!c->open(m_settings))
        throw std::runtime_error(c->errorText().toStdString());
    c->setBooleanColumns(schema::booleanColumns());
    return c;
}

}  // namespace testsupport
