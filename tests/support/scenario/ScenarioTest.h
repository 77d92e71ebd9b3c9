#pragma once

// Runs every scenario file of a folder once per backend, each in a fresh fixture database:
//
//   ERP_SCENARIO_SUITE(EngineScenarios, ERP_SCENARIO_DIR "/engine", registerCostingScenarioActions)
//
// A failing file fails its own test, named after the file and backend, with the file and line of the step.

#include "Scenario.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "core/clsSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace testsupport {

using ScenarioParam = std::tuple<db::Backend, std::string>;

class ScenarioFileTest : public testing::TestWithParam<ScenarioParam> {
protected:
    void SetUp() override;
    void TearDown() override;
    void runFile();

    ScriptedPrompter prompter;

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<clsSystem> m_sys;
};

std::vector<std::string> scenarioFileList(const char* folder);
std::string scenarioTestName(const testing::TestParamInfo<ScenarioParam>& info);

}  // namespace testsupport

#define ERP_SCENARIO_SUITE(Suite, folder, registerActions)                                                       \
    class Suite : public testsupport::ScenarioFileTest {};                                                        \
    TEST_P(Suite, Runs)                                                                                           \
    {                                                                                                             \
        registerActions();                                                                                        \
        runFile();                                                                                                \
    }                                                                                                             \
    INSTANTIATE_TEST_SUITE_P(Files, Suite,                                                                        \
                             testing::Combine(testing::ValuesIn(testsupport::testBackends()),                     \
                                              testing::ValuesIn(testsupport::scenarioFileList(folder))),          \
                             testsupport::scenarioTestName)
