// The main of every test program: a QApplication (offscreen in ctest) so that database drivers, resources
// and windows all work, then GoogleTest.
#include "WindowDriver.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// An action a test left waiting for a modal window must not act on the next test's windows.
class ModalActionsEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& info) override
    {
        if (const int n = testsupport::cancelModalActions())
            std::fprintf(stderr, "%s.%s left %d modal action(s) waiting; taken away\n", info.test_suite_name(),
                         info.name(), n);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's log goes to the user's state folder: a test run keeps its own, thrown away at the end.
    QTemporaryDir state;
    if (state.isValid())
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
    QApplication app(argc, argv);
    // The user's own settings and data folders are never read or written by a test (~/.qttest instead).
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ModalActionsEnd);
    return RUN_ALL_TESTS();
}
