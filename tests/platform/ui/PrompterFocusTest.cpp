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
