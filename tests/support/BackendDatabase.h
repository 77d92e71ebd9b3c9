#pragma once

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The backends the database tests run on: SQLite always; PostgreSQL when ERP_TEST_PG holds a libpq
// connection string to a server where the tests may create databases.
std::vector<db::Backend> testBackends();
std::string backendName(const testing::TestParamInfo<db::Backend>& info);

// Runs a parameterised database test once per backend.
#define ERP_DB_TEST_SUITE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, testing::ValuesIn(testsupport::testBackends()), testsupport::backendName)

// What a template database holds: `key` names its content (a digest of what shapes it, so a template of an older
// content is never reused across runs on PostgreSQL); `build` fills an empty database and throws or returns false
// with *error on failure.
struct DatabaseTemplate {
    QString key;
    std::function<bool(db::Connection& cnn, QString* error)> build;
};

// What every query of the program may rely on besides its tables: on PostgreSQL the case-blind text type and the
// functions both backends share, as the schema's compatibility script installs them (SQLite has them from the
// connection itself, so its template is empty).
const DatabaseTemplate& sharedFunctionsTemplate();

// A database of its own for one test on one backend: empty, or a copy of a template database that is built once
// per test program (per run on PostgreSQL, where test programs share the server). Dropped again when the test
// ends.
class BackendDatabase {
public:
    explicit BackendDatabase(db::Backend backend, const DatabaseTemplate* tpl = nullptr);
    virtual ~BackendDatabase();
    BackendDatabase(const BackendDatabase&) = delete;
    BackendDatabase& operator=(const BackendDatabase&) = delete;

    db::Connection& cnn() { return *m_cnn; }
    db::ConnectionSettings settings() const { return m_settings; }
    // A second connection to the same database (another workstation), with the same flag columns.
    std::unique_ptr<db::Connection> openAnother() const;
    // Column names that queries on this database's connections give as booleans.
    void setBooleanColumns(const QStringList& names);

private:
    db::Backend m_backend;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_cnn;
    QStringList m_booleanColumns;
    QString m_dropName;
    QString m_file;
};

}  // namespace testsupport
