/*
 * Gives each test a new database for its backend parameter and checks the prompter's leftovers
 * before dropping it.
 */
#include "BackendTest.h"

namespace testsupport {

void BackendTest::SetUp() { m_db = std::make_unique<BackendDatabase>(GetParam(), databaseTemplate()); }

void BackendTest::TearDown()
{
    EXPECT_TRUE(prompter.empty()) << "unexpected messages:\n" << prompter.pendingDescription().toStdString();
    EXPECT_EQ(prompter.unansweredQuestions(), 0);
    m_db.reset();
}

}  // namespace testsupport
