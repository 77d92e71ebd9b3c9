// Every message gives the keyboard back to the window and the box it came from, even when the window manager
// activated the main window while the message was up.
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

bool waitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 100 && !done(); ++i)
        WindowDriver::settle(10);
    return done();
}

// The scripted answers, with the main window activated (as a plain window manager does when a box closes)
// and `meanwhile` run while each message is up.
class FocusStealingPrompter : public testsupport::ScriptedPrompter {
public:
    QWidget* mainWindow = nullptr;
    std::function<void()> meanwhile;
    bool stolen = false;

protected:
    void steal()
    {
        mainWindow->activateWindow();
        stolen = waitFor([this] { return QApplication::activeWindow() == mainWindow; });
        if (meanwhile)
            meanwhile();
    }
    void showError(const QString& m) override { steal(), ScriptedPrompter::showError(m); }
    void showAlert(const QString& m) override { steal(), ScriptedPrompter::showAlert(m); }
    bool showQuestion(const QString& m) override { return steal(), ScriptedPrompter::showQuestion(m); }
    QString showTextQuestion(const QString& p, const QString& t, const QString& proposal, bool masked) override
    {
        return steal(), ScriptedPrompter::showTextQuestion(p, t, proposal, masked);
    }
    void showWarning(const QString& m, const QString& t) override { steal(), ScriptedPrompter::showWarning(m, t); }
    QString showOpenFile(const QString& t, const QStringList& f) override { return steal(), ScriptedPrompter::showOpenFile(t, f); }
};

class PrompterFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setObjectName(QStringLiteral("main"));
        main.setCentralWidget(new QLineEdit(&main));
        main.show();
        entry = new QDialog(&main);
        entry->setObjectName(QStringLiteral("entry"));
        auto* box = new QVBoxLayout(entry);
        first = new QLineEdit(entry);
        second = new QLineEdit(entry);
        box->addWidget(first);
        box->addWidget(second);
        entry->show();
        entry->activateWindow();
        ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == entry; }));
        second->setFocus();
        ASSERT_TRUE(waitFor([this] { return QApplication::focusWidget() == second; }));
        prompter.mainWindow = &main;
    }
    void TearDown() override
    {
        delete entry.data();
        prompter.clear();
    }

    QMainWindow main;
    QPointer<QDialog> entry;
    QPointer<QLineEdit> first, second;
    FocusStealingPrompter prompter;
};

struct Ask {
    const char* name;
    std::function<void(Prompter&)> ask;
};

const Ask kEveryMessage[] = {
    {"error", [](Prompter& p) { p.sayError(QStringLiteral("Koneksi gagal")); }},
    {"alert", [](Prompter& p) { p.sayAlert(QStringLiteral("Kode tidak boleh kosong...!!!")); }},
    {"question", [](Prompter& p) { p.askDialog(QStringLiteral("Simpan perubahan data ini... ?")); }},
    {"text", [](Prompter& p) { p.askText(QStringLiteral("Pass : "), QStringLiteral("Posting")); }},
    {"warning", [](Prompter& p) { p.sayWarning(QStringLiteral("Stok kurang"), QStringLiteral("Oops!")); }},
    {"file", [](Prompter& p) { p.askOpenFile(QStringLiteral("Open"), {QStringLiteral("Bitmap (*.bmp)")}); }},
};

}  // namespace

TEST_F(PrompterFocus, EveryMessageGivesTheKeyboardBackToTheBoxThatRaisedIt)
{
    for (const Ask& a : kEveryMessage) {
        SCOPED_TRACE(a.name);
        prompter.stolen = false;
        a.ask(prompter);
        ASSERT_TRUE(prompter.stolen) << "the main window was not activated during the message";
        EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == entry; }));
        EXPECT_TRUE(waitFor([this] { return QApplication::focusWidget() == second; }))
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "no focus");
        prompter.clear();
    }
}

TEST_F(PrompterFocus, AWindowClosedOrABoxGoneMeanwhileIsLeftAlone)
{
    // The box went: the window is active again, with no focus forced anywhere else.
    prompter.meanwhile = [this] { delete second.data(); };
    prompter.sayAlert(QStringLiteral("Data telah dihapus"));
    EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == entry; }));
    prompter.clear();

    // The window closed (the question's answer closed it): the main window keeps the activation.
    first->setFocus();
    prompter.meanwhile = [this] { entry->hide(); };
    prompter.askDialog(QStringLiteral("Tutup?"));
    WindowDriver::settle(50);
    EXPECT_EQ(QApplication::activeWindow(), &main);
}

// Messages one after another, as a save asks whether to go on without a salesman and then whether to save over
// the credit limit: each is asked while the window system still holds the main window active from the one before.
// The keyboard ends where the first came from.
TEST_F(PrompterFocus, AChainOfMessagesGivesTheKeyboardBackToTheBoxThatRaisedTheFirst)
{
    const struct {
        const char* name;
        std::vector<int> messages;  // indexes into kEveryMessage
    } chains[] = {
        {"two questions", {2, 2}},
        {"a question, then an alert", {2, 1}},
        {"an error, a warning and a question", {0, 4, 2}},
        {"a text question, then an error", {3, 0}},
    };
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.name);
        for (int m : chain.messages) {
            prompter.stolen = false;
            kEveryMessage[m].ask(prompter);
            ASSERT_TRUE(prompter.stolen) << "the main window was not activated during the message";
        }
        EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == entry; }));
        EXPECT_TRUE(waitFor([this] { return QApplication::focusWidget() == second; }))
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "no focus");
        prompter.clear();
    }
}

// Once the keyboard is back, a message from the window the operator went to returns to that window.
TEST_F(PrompterFocus, AMessageAfterTheOperatorMovedOnReturnsWhereHeWent)
{
    prompter.sayAlert(QStringLiteral("Data tersimpan"));
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == entry; }));
    prompter.clear();

    auto* mainBox = qobject_cast<QLineEdit*>(main.centralWidget());
    main.activateWindow();
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == &main; }));
    mainBox->setFocus();
    ASSERT_TRUE(waitFor([mainBox] { return QApplication::focusWidget() == mainBox; }));
    prompter.mainWindow = entry;  // this time the window system activates the entry while the box is up
    prompter.askDialog(QStringLiteral("Refresh?"));
    EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == &main; }));
    EXPECT_TRUE(waitFor([mainBox] { return QApplication::focusWidget() == mainBox; }));
    prompter.clear();
}
