#pragma once

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The backends the database tests run on: SQLite always; PostgreSQL when ERP_TEST_PG holds a libpq
// connection string to a server where the tests may create databases.
std::vector<db::Backend> testBackends();
std::string backendName(const testing::TestParamInfo<db::Backend>& info);

// The company every fixture database holds: company GEN, location K, operator ADMIN of group ADMIN with
// every right, password "SECRET" (a test value only).
struct FixtureCompany {
    static QString ptid() { return QStringLiteral("GEN"); }
    static QString loid() { return QStringLiteral("K"); }
    static QString admin() { return QStringLiteral("ADMIN"); }
    static QString group() { return QStringLiteral("ADMIN"); }
    static QString password() { return QStringLiteral("SECRET"); }
};

// A fresh database for one test, with the whole schema and the fixture company, made by the same set-up
// code the program uses (copied from a template built once per run). Dropped again when the test ends.
class TestDatabase {
public:
    explicit TestDatabase(db::Backend backend, bool withSchema = true);
    ~TestDatabase();

    db::Connection& cnn() { return *m_cnn; }
    db::ConnectionSettings settings() const { return m_settings; }
    // A second connection to the same database (another workstation).
    std::unique_ptr<db::Connection> openAnother() const;

private:
    db::Backend m_backend;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_cnn;
    QString m_dropName;
    QString m_file;
};

}  // namespace testsupport
