#pragma once

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "core/clsSystem.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace testsupport {

// A test on a fresh fixture database, run once per backend: the service object, the connection and the
// scripted prompter are installed as the program's own, and the login values are those of the fixture
// company's administrator. A test fails when it leaves a message box nobody expected.
class DbTest : public testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& cnn() { return m_db->cnn(); }
    TestDatabase& database() { return *m_db; }
    clsSystem& sys() { return *m_sys; }
    ScriptedPrompter prompter;

    // Every row of the tables, each as "table|cell|cell|..." with all its columns, sorted: what a fault test
    // compares before and after, so that a half-done update of a row shows and not only a missing row.
    QStringList tableContents(const QStringList& tables);

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<clsSystem> m_sys;
};

// Stores the login company's journal rule (Sys_Jurnal_Rule of sPTID: discounts on lines of their own or not) in
// place of whatever the company held, as though its first workstation had stored it: for tests that book under
// either rule. The program itself never changes a stored rule.
void storeJournalRule(db::Connection& cnn, bool discountLines);

}  // namespace testsupport
