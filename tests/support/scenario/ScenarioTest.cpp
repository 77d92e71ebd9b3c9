/*
 * Runs one scenario file as one GoogleTest case, with the program's globals pointed at a database
 * and a system object that the fixture owns for that case alone, and turns a ScenarioError into a
 * failure of that case.
 */
#include "ScenarioTest.h"

#include "core/Globals.h"

#include <QFileInfo>

namespace testsupport {

void ScenarioFileTest::SetUp()
{
    m_db = std::make_unique<TestDatabase>(std::get<0>(GetParam()));
    m_sys = std::make_unique<clsSystem>();
    oSystem = m_sys.get();
    oCnn = &m_db->cnn();
    m_sys->setPrompter(&prompter);
    m_sys->setConnectionSettings(m_db->settings());
    sPTID = FixtureCompany::ptid();
    sLOID = FixtureCompany::loid();
    sUserGroup = FixtureCompany::group();
    m_sys->userid = FixtureCompany::admin();
    dCloseDate = QDate(1999, 12, 31);
    nErrNo = 0;
    sErrMsg.clear();
    sSQL.clear();
}

void ScenarioFileTest::TearDown()
{
    // Non-fatal, so the clean-up below still runs; the globals are emptied before the objects they
    // point to go.
    EXPECT_TRUE(prompter.empty()) << "unexpected messages:\n" << prompter.pendingDescription().toStdString();
    oSystem = nullptr;
    oCnn = nullptr;
    m_sys.reset();
    m_db.reset();
}

void ScenarioFileTest::runFile()
{
    try {
        runScenarioFile(QString::fromStdString(std::get<1>(GetParam())), m_db->cnn(), &prompter);
    } catch (const ScenarioError& e) {
        ADD_FAILURE() << e.what();
    }
}

std::vector<std::string> scenarioFileList(const char* folder)
{
    std::vector<std::string> files;
    for (const QString& f : scenarioFiles(QString::fromUtf8(folder)))
        files.push_back(f.toStdString());
    return files;
}

std::string scenarioTestName(const testing::TestParamInfo<ScenarioParam>& info)
{
    std::string name = QFileInfo(QString::fromStdString(std::get<1>(info.param))).completeBaseName().toStdString();
    // GoogleTest takes only letters, digits and underscores here, and each name once:
    // `fifo-in.v2.txt` gives `fifo_in_v2_sqlite`, so two files differing only in punctuation would
    // clash.
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_" + (std::get<0>(info.param) == db::Backend::SQLite ? "sqlite" : "postgres");
}

}  // namespace testsupport
