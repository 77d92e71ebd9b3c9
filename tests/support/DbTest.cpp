#include "DbTest.h"

namespace testsupport {

void DbTest::SetUp()
{
    m_db = std::make_unique<TestDatabase>(GetParam());
    m_sys = std::make_unique<clsSystem>();
    oSystem = m_sys.get();
    oCnn = &m_db->cnn();
    m_sys->setPrompter(&prompter);
    m_sys->setConnectionSettings(m_db->settings());
    sPTID = FixtureCompany::ptid();
    sLOID = FixtureCompany::loid();
    sUserGroup = FixtureCompany::group();
    m_sys->userid = FixtureCompany::admin();
    nErrNo = 0;
    sErrMsg.clear();
    sSQL.clear();
}

void DbTest::TearDown()
{
    EXPECT_TRUE(prompter.empty()) << "unexpected messages:\n" << prompter.pendingDescription().toStdString();
    EXPECT_EQ(prompter.unansweredQuestions(), 0);
    oSystem = nullptr;
    oCnn = nullptr;
    m_sys.reset();
    m_db.reset();
}

}  // namespace testsupport
