#pragma once

// The contract every member registered in CostReplayRegistry keeps, run once per letter and backend:
//
//   ERP_COST_REPLAY_CONTRACT(SaleMembers, registerSalesCostMembers, "S", "D");
//
// registers the members with the function given (after the fixture members, so a library's members replace
// the stand-ins of its letters) and checks each letter named on one sample document of its kind:
//   - served: the member answers true with sFIFOErrStock empty and writes what posting writes (the layers of an
//     incoming document, the issue and the line cost of an outgoing one, both for a transfer);
//   - short (outgoing letters): false, with the product in sFIFOErrStock;
//   - inside the caller's transaction: it shows nothing, leaves the transaction level as it was, and the
//     caller's rollback leaves the layers and the lines as they were;
//   - a failure of any of its statements reaches the caller (costing::DatabaseError), never an answer of true.

#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "core/clsSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace testsupport {

using ContractParam = std::tuple<db::Backend, std::string>;

class CostReplayContract : public testing::TestWithParam<ContractParam> {
protected:
    void SetUp() override;
    void TearDown() override;
    void registerMembers(const std::function<void()>& registerReal);

    void serves();
    void failsWhenShort();
    void staysInsideTheCallersTransaction();
    void failuresReachTheCaller();

    ScriptedPrompter prompter;

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<clsSystem> m_sys;
};

std::string contractTestName(const testing::TestParamInfo<ContractParam>& info);

}  // namespace testsupport

#define ERP_COST_REPLAY_CONTRACT(Suite, registerReal, ...)                                                        \
    class Suite : public testsupport::CostReplayContract {};                                                      \
    TEST_P(Suite, ServesItsDocument)                                                                              \
    {                                                                                                             \
        registerMembers(registerReal);                                                                            \
        serves();                                                                                                 \
    }                                                                                                             \
    TEST_P(Suite, FailsWhenTheBatchRunsShort)                                                                     \
    {                                                                                                             \
        registerMembers(registerReal);                                                                            \
        failsWhenShort();                                                                                         \
    }                                                                                                             \
    TEST_P(Suite, StaysInsideTheCallersTransaction)                                                               \
    {                                                                                                             \
        registerMembers(registerReal);                                                                            \
        staysInsideTheCallersTransaction();                                                                       \
    }                                                                                                             \
    TEST_P(Suite, FailuresReachTheCaller)                                                                         \
    {                                                                                                             \
        registerMembers(registerReal);                                                                            \
        failuresReachTheCaller();                                                                                 \
    }                                                                                                             \
    INSTANTIATE_TEST_SUITE_P(Letters, Suite,                                                                      \
                             testing::Combine(testing::ValuesIn(testsupport::testBackends()),                     \
                                              testing::Values(__VA_ARGS__)),                                      \
                             testsupport::contractTestName)
