#pragma once

#include "BackendDatabase.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// A test of the platform layer on a database of its own, run once per backend (ERP_DB_TEST_SUITE). The database
// holds no table, only what the shared-functions template gives (or the fixture's own `databaseTemplate()`); the
// test creates the tables it needs. A test fails when it leaves a message in the prompter that nobody took.
class BackendTest : public testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;
    // The template the test's database is copied from: the shared functions unless a fixture says otherwise.
    virtual const DatabaseTemplate* databaseTemplate() const { return &sharedFunctionsTemplate(); }

    db::Connection& cnn() { return m_db->cnn(); }
    BackendDatabase& database() { return *m_db; }
    bool isPg() { return cnn().backend() == db::Backend::PostgreSQL; }
    ScriptedPrompter prompter;

private:
    std::unique_ptr<BackendDatabase> m_db;
};

}  // namespace testsupport
