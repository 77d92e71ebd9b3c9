// An entry window holding what the operator typed asks before Escape, Cancel or the close box throw it away: "No"
// keeps the window open with everything typed, "Yes" closes it; a save makes what it left count as unchanged.
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsBeli.h"
#include "purchasing/frmBeliIn.h"
#include "sales/clsJual.h"
#include "sales/frmJualIn.h"
#include "stock/clsMutasi.h"
#include "stock/frmMutasiIn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QWindow>

#include <functional>

using testsupport::WindowDriver;

namespace {

const QString kQuestion = QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?");

}  // namespace

class EntryDiscard : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_main = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(area);
        ui::WindowHost::setMdiArea(area);
        m_main->showMaximized();
        dCloseDate = QDate(2026, 1, 31);
    }
    void TearDown() override
    {
        prompter.clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        DbTest::TearDown();
    }

    enum class Close { Escape, Cancel, CloseBox };
    static void closeBy(WindowDriver& e, QWidget* w, Close how)
    {
        switch (how) {
        case Close::Escape:
            e.key(Qt::Key_Escape);
            break;
        case Close::Cancel:
            e.click("cmdCancel");
            break;
        case Close::CloseBox: {
            // What the window system sends for a click on the close box: a close event to the window's handle.
            QCloseEvent ev;
            QApplication::sendEvent(w->windowHandle(), &ev);
            break;
        }
        }
        WindowDriver::settle();
    }

    // A new document typed into `box`, then closed each way: asked, "No" keeps it with the text, "Yes" closes.
    template <class Window, class Data>
    void typedThenClosed(const char* box, const char* typed)
    {
        for (Close how : {Close::Escape, Close::Cancel, Close::CloseBox}) {
            SCOPED_TRACE(int(how));
            Data data;
            Window w;
            w.ShowMe(&data, true);
            WindowDriver e(&w);
            WindowDriver::settle();
            ASSERT_TRUE(w.isVisible());
            e.type(box, typed);
            e.focus(box);
            prompter.answer(false);
            closeBy(e, &w, how);
            EXPECT_EQ(prompter.takeTexts(), QStringList{kQuestion});
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(e.text(box), QString::fromLatin1(typed));
            prompter.answer(true);
            closeBy(e, &w, how);
            EXPECT_EQ(prompter.takeTexts(), QStringList{kQuestion});
            EXPECT_FALSE(w.isVisible());
            prompter.clear();
        }
    }

private:
    std::unique_ptr<QMainWindow> m_main;
};
ERP_DB_TEST_SUITE(EntryDiscard);

TEST_P(EntryDiscard, WhatWasTypedIsThrownAwayOnlyWhenTheOperatorSaysSo)
{
    const struct {
        const char* name;
        std::function<void()> run;
    } windows[] = {
        {"transfer", [this] { typedThenClosed<frmMutasiIn, clsMutasi>("txtEntri1", "ke gudang dua"); }},
        {"receipt", [this] { typedThenClosed<frmBeliIn, clsBeli>("txtEntri11", "datang sebagian"); }},
        {"delivery", [this] { typedThenClosed<frmJualIn, clsJual>("txtEntri7", "gudang belakang"); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        w.run();
    }
}

// A box typed and typed back to what it held is no change; a close the program asks for (close()) does not ask.
TEST_P(EntryDiscard, NothingChangedOrAProgramsCloseClosesAtOnce)
{
    clsMutasi data;
    frmMutasiIn w;
    w.ShowMe(&data, true);
    WindowDriver e(&w);
    WindowDriver::settle();
    e.type("txtEntri1", "sementara");
    EXPECT_TRUE(w.hasUnsavedChanges());
    e.focus("txtEntri1");
    e.key(Qt::Key_A, Qt::ControlModifier);
    e.key(Qt::Key_Delete);
    EXPECT_EQ(e.text("txtEntri1"), QString());
    EXPECT_FALSE(w.hasUnsavedChanges());
    e.key(Qt::Key_Escape);
    WindowDriver::settle();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();

    w.ShowMe(&data, true);
    WindowDriver::settle();
    e.type("txtEntri1", "sementara");
    w.close();
    WindowDriver::settle();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
}

// A save of some boxes alone (the tax serial of a posted invoice) marks just those unchanged: what else was typed
// is still asked for.
TEST_P(EntryDiscard, BoxesMarkedUnchangedAloneLeaveTheOthersAsked)
{
    struct Window : frmMutasiIn {
        using DocumentEntryWindow::markUnchanged;
    };
    clsMutasi data;
    Window w;
    w.ShowMe(&data, true);
    WindowDriver e(&w);
    WindowDriver::settle();
    e.type("txtEntri1", "ke gudang dua");
    e.type("txtEntri2", "MT-1");
    w.markUnchanged({e.widget("txtEntri2")});
    EXPECT_TRUE(w.hasUnsavedChanges()) << "the remark is still typed";
    e.get<QPlainTextEdit>("txtEntri1")->clear();
    EXPECT_FALSE(w.hasUnsavedChanges()) << "the marked box counts as it is now";
    e.get<QLineEdit>("txtEntri2")->clear();
    EXPECT_TRUE(w.hasUnsavedChanges()) << "the marked box emptied again differs from its mark";
    w.close();
    WindowDriver::settle();
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
}
