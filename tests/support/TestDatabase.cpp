#include "TestDatabase.h"

#include "core/DatabaseSetup.h"
#include "core/PasswordHash.h"
#include "printing/SqlFunctions.h"
#include "schema/SchemaLoader.h"

#include <QCryptographicHash>
#include <QDir>

namespace testsupport {
namespace {

// The SQL functions the program adds at start-up, on every SQLite connection the tests open.
[[maybe_unused]] const bool kProgramSqlFunctions = (printing::registerSqlFunctions(), true);

// Passwords hashed at libsodium's least cost: a test program hashes and checks hundreds of passwords (the set-ups,
// the operators it adds, every login), each a second or more at the program's cost on a busy machine. A stored hash
// names its cost, so the checks work as they do on the program's hashes (tests/core/PasswordHashTest.cpp).
[[maybe_unused]] const bool kLeastHashCost = (PasswordHash::setCost(PasswordHash::leastCost()), true);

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
    // Templates made when the SQL window's reading role was one for the whole server carry its grants.
    h.addData(QByteArrayLiteral("reader:per-database"));
    // The administrator's password is hashed at the tests' cost: a template hashed at the program's would make
    // every log-in of a test pay that cost again.
    const PasswordHash::Cost cost = PasswordHash::cost();
    h.addData(QByteArrayLiteral("hash:") + QByteArray::number(cost.passes) + ':' + QByteArray::number(qulonglong(cost.memory)));
    return QString::fromLatin1(h.result().toHex().left(12));
}

const DatabaseTemplate& fixtureTemplate()
{
    static const DatabaseTemplate tpl{schemaDigest(), [](db::Connection& c, QString* error) {
                                          return DatabaseSetup::createNewDatabase(c, fixtureInfo(), error);
                                      }};
    return tpl;
}

}  // namespace

const DatabaseTemplate& newSchemaTemplate()
{
    static const DatabaseTemplate tpl{QStringLiteral("schema_") + schemaDigest(), [](db::Connection& c, QString* error) {
                                          return schema::createDatabase(c, error);
                                      }};
    return tpl;
}

TestDatabase::TestDatabase(db::Backend backend, bool withSchema)
    : BackendDatabase(backend, withSchema ? &fixtureTemplate() : nullptr)
{
    setBooleanColumns(schema::booleanColumns());
}

}  // namespace testsupport
