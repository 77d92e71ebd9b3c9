// The window protocol: list windows as MDI children, pickers, modal entry windows and MeClose.
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "platform/ui/ChildWindow.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "QStringPrinters.h"

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// What a data class would hold for the windows: a list of codes and the picked one.
struct Codes {
    QStringList rows{"A", "B", "C"};
    // Filled before the picker closes, so whoever hears MeClose with true can read it at once.
    QString picked;
};

// A list window on the pattern: Pick picks the first row; a flag can refuse the close.
class ListWindow : public ui::ChildWindow {
public:
    ListWindow()
    {
        ui::FormBuilder f(this);
        f.button(QStringLiteral("cmdPick"), QStringLiteral("Pick"));
        connect(findChild<QPushButton*>(QStringLiteral("cmdPick")), &QPushButton::clicked, this, [this]() {
            // data stays set after a lookup has closed, so it is isLookUp() that stops a pick when
            // the same window is later shown to browse.
            if (isLookUp() && data) {
                // The pick is stored before pick(), which closes the window and raises MeClose;
                // listeners read it from there.
                data->picked = data->rows.value(0);
                pick();
            }
        });
        setWindowTitle(QStringLiteral("Master Kode"));
    }
    void ShowLookUp(Codes* d, const QString& seek)
    {
        // Set before the window shows, so it is in place for the first click on Pick. The caller
        // keeps ownership, and the Codes must outlive the showing.
        data = d;
        showLookUp(seek);
    }
    Codes* data = nullptr;
    // These count over the object's whole life, not per showing: a close and a second ShowMe bring
    // loads to 2.
    int loads = 0, activations = 0, unloads = 0;
    // When true, onQueryUnload answers false: closeWindow() then fails and MeClose is not raised.
    bool refuseClose = false;
    QString seenSeek;

protected:
    void onLoad() override
    {
        ++loads;
        // Copied during the load, which shows that the seek value is already set when onLoad runs.
        seenSeek = seekValue().toString();
    }
    void onFirstActivate() override { ++activations; }
    bool onQueryUnload() override { return !refuseClose; }
    void onUnload() override { ++unloads; }
};

// One form serves both new and edited records and may be shown repeatedly. onLoad and
// onFirstActivate run once per showing and reset what the last one left; saveData marks the
// showing as saved, and MeClose carries that mark when the window closes.
class ProtocolForm : public ui::EntryWindow {
public:
    ProtocolForm()
    {
        ui::FormBuilder f(this);
        code = f.text(QStringLiteral("txtEntri0"), QStringLiteral("Kode :"), 10, true);
        name = f.text(QStringLiteral("txtEntri1"), QStringLiteral("Nama :"), 50);
        auto [save, cancel] = f.saveCancel();
        connect(save, &QPushButton::clicked, this, [this]() { saveData(); });
        connect(cancel, &QPushButton::clicked, this, [this]() { close(); });
    }
    void ShowMe(Codes* d, bool isNew)
    {
        // Stored first, because showModal returns only after the window has closed and
        // onFirstActivate needs the data before that.
        data = d;
        showModal(isNew);
    }
    Codes* data = nullptr;
    QLineEdit* code;
    QLineEdit* name;
    int firstActivations = 0;

protected:
    // Set in both directions, since the same box may have been left read-only by an earlier edit.
    void onLoad() override { code->setReadOnly(!isNew()); }
    void onFirstActivate() override
    {
        ++firstActivations;
        setWindowTitle(isNew() ? QStringLiteral("Tambah Data") : QStringLiteral("Edit Data"));
        // The boxes keep their text between showings, such as a name typed and then cancelled, so
        // both are emptied before anything is filled in.
        code->clear();
        name->clear();
        if (!isNew())
            code->setText(data->rows.value(0));
        (isNew() ? code : name)->setFocus();
    }

private:
    void saveData()
    {
        // A blank code leaves before setSaved(): the window stays open, and this attempt does not
        // make a later close report true.
        if (code->text().trimmed().isEmpty())
            return;
        // An edit adds no row: its code is read-only, and Codes has no place for the name.
        if (isNew())
            data->rows << code->text().trimmed();
        // Must come before close(), which reports the mark through MeClose.
        setSaved();
        // A new record keeps the window open for the next one, while an edit is finished and
        // closes.
        if (isNew()) {
            code->clear();
            name->clear();
            code->setFocus();
        } else {
            close();
        }
    }
};

class WindowProtocolTest : public testing::Test {
protected:
    void SetUp() override
    {
        main.setCentralWidget(area);
        ui::WindowHost::setMdiArea(area);
        main.resize(900, 600);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    void TearDown() override
    {
        // The host's windows go while the area still stands; main and the area are destroyed only
        // after TearDown.
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        // A handler still waiting means an expected modal window never came, and it could answer a
        // box in a later test.
        EXPECT_FALSE(testsupport::modalActionsPending());
    }
    int openSubWindows() const
    {
        int n = 0;
        // A frame can stay in the list after its window has closed, until its deferred delete
        // runs, so only frames that still hold a widget count.
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->widget())
                ++n;
        return n;
    }
    QMainWindow main;
    // Made without a parent; setCentralWidget in SetUp hands it to main, which deletes it.
    QMdiArea* area = new QMdiArea();
};

// Keeps the MeClose flags in order of arrival. The log is the connection's context object, so the
// connections end with it. Tests declare it after the window it listens to, so it is destroyed
// first and hears nothing from that window's destruction.
struct CloseLog : QObject {
    QList<bool> flags;
    void attach(ui::ChildWindow* w)
    {
        connect(w, &ui::ChildWindow::MeClose, this, [this](bool b) { flags << b; });
    }
    void attach(ui::EntryWindow* w)
    {
        connect(w, &ui::EntryWindow::MeClose, this, [this](bool b) { flags << b; });
    }
};

}  // namespace

TEST_F(WindowProtocolTest, ShowMeOpensAnMdiChildAndASecondShowMeBringsItForward)
{
    ListWindow list;
    ListWindow other;
    list.ShowMe();
    ASSERT_TRUE(list.isOpen());
    ASSERT_NE(list.subWindow(), nullptr);
    EXPECT_EQ(list.subWindow()->mdiArea(), area);
    EXPECT_EQ(list.subWindow()->windowTitle(), QStringLiteral("Master Kode"));
    EXPECT_EQ(list.loads, 1);
    EXPECT_EQ(list.activations, 1);
    EXPECT_FALSE(list.isLoading());

    // The second window takes the activation, so that showing the first again has something to
    // bring it in front of.
    other.ShowMe();
    EXPECT_EQ(area->activeSubWindow(), other.subWindow());
    list.ShowMe();
    EXPECT_EQ(area->activeSubWindow(), list.subWindow());
    EXPECT_EQ(list.loads, 1);  // nothing read again
    EXPECT_EQ(openSubWindows(), 2);
}

TEST_F(WindowProtocolTest, ClosingRaisesMeCloseAndTheNextShowMeLoadsAgain)
{
    ListWindow list;
    CloseLog log;
    log.attach(&list);
    list.ShowMe();
    QPointer<QMdiSubWindow> frame = list.subWindow();
    list.subWindow()->close();  // the close box
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.unloads, 1);
    EXPECT_EQ(log.flags, QList<bool>{false});
    // The frame is removed by a deferred delete, so the test runs those events itself before
    // checking that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(area->subWindowList().size(), 0);

    list.ShowMe();
    EXPECT_EQ(list.loads, 2);
    EXPECT_EQ(list.activations, 2);
    EXPECT_EQ(openSubWindows(), 1);

    // A window that refuses to close stays open and says nothing.
    list.refuseClose = true;
    EXPECT_FALSE(list.closeWindow());
    EXPECT_TRUE(list.isOpen());
    // Still the one flag from the first close: the refused close added none.
    EXPECT_EQ(log.flags.size(), 1);
    list.refuseClose = false;
    EXPECT_TRUE(list.closeWindow());
    EXPECT_EQ(log.flags, (QList<bool>{false, false}));
}

TEST_F(WindowProtocolTest, APickerReportsThePickOfThisShowingOnly)
{
    ListWindow picker;
    CloseLog log;
    log.attach(&picker);
    Codes codes;
    picker.ShowLookUp(&codes, QStringLiteral("B"));
    EXPECT_TRUE(picker.isLookUp());
    EXPECT_EQ(picker.seenSeek, QStringLiteral("B"));
    ASSERT_NE(picker.subWindow(), nullptr);  // a child window beside the caller
    WindowDriver d(&picker);
    d.click(QStringLiteral("Pick"));
    EXPECT_EQ(log.flags, QList<bool>{true});
    EXPECT_EQ(codes.picked, QStringLiteral("A"));
    EXPECT_FALSE(picker.isOpen());

    // Shown again and closed without a pick: false, whatever the earlier showing picked.
    picker.ShowLookUp(&codes, QString());
    picker.closeWindow();
    EXPECT_EQ(log.flags, (QList<bool>{true, false}));

    // ShowMe is browse mode: Pick does nothing there.
    picker.ShowMe();
    EXPECT_FALSE(picker.isLookUp());
    d.click(QStringLiteral("Pick"));
    EXPECT_TRUE(picker.isOpen());
}

TEST_F(WindowProtocolTest, OneInstancePerModeKey)
{
    auto* g = ui::WindowHost::instance<ListWindow>(QStringLiteral("G"));
    auto* r = ui::WindowHost::instance<ListWindow>(QStringLiteral("R"));
    // The instance without a key is separate from the keyed ones. It is never shown here, which is
    // why two sub-windows are counted below and not three.
    auto* def = ui::WindowHost::instance<ListWindow>();
    EXPECT_NE(g, r);
    EXPECT_NE(g, def);
    EXPECT_EQ(ui::WindowHost::instance<ListWindow>(QStringLiteral("G")), g);
    EXPECT_EQ(g->modeKey(), QStringLiteral("G"));
    g->ShowMe();
    r->ShowMe();
    EXPECT_EQ(openSubWindows(), 2);  // side by side
    QPointer<ListWindow> alive(g);
    ui::WindowHost::clear();
    EXPECT_TRUE(alive.isNull());
    // clear() deletes the list windows at once, but their frames wait for the deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), 0);
}

TEST_F(WindowProtocolTest, AModalEntryWindowDrivenByTheHarness)
{
    Codes codes;
    ProtocolForm entry;
    CloseLog log;
    log.attach(&entry);
    QString title;
    bool codeHadFocus = false;
    // Runs inside the event loop of the ShowMe call below, so the locals it captures by reference
    // are still alive.
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        // Asked for the window's own object name, the driver gives back its title.
        title = d.text(dlg->objectName());
        codeHadFocus = d.focusedName() == QStringLiteral("txtEntri0");
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("d1"));
        d.key(Qt::Key_Return);  // on to the name
        d.typeHere(QStringLiteral("Durian"));
        d.click(QStringLiteral("&Save"));
        // A new record: the window stays open, cleared for the next one.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QString());
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("e2"));
        d.click(QStringLiteral("cmdSave"));
        d.key(Qt::Key_Escape);
    });
    entry.ShowMe(&codes, true);  // returns when the window has closed
    EXPECT_EQ(title, QStringLiteral("Tambah Data"));
    EXPECT_TRUE(codeHadFocus);
    // The codes were typed as d1 and e2 and saveData only trims them, so the capitals are already
    // in the box when it reads the text.
    EXPECT_EQ(codes.rows, (QStringList{"A", "B", "C", "D1", "E2"}));
    // One flag for one showing, although two records were saved; it is true although Escape closed
    // the window, because setSaved() had run.
    EXPECT_EQ(log.flags, QList<bool>{true});
    // Emptying the boxes between the two records is saveData's work, not a second activation.
    EXPECT_EQ(entry.firstActivations, 1);
    EXPECT_TRUE(entry.isModal());
    EXPECT_EQ(entry.parentWidget(), &main);

    // Editing: Cancel without a save reports false; the code box is read-only.
    bool readOnly = false;
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        readOnly = d.get<QLineEdit>(QStringLiteral("txtEntri0"))->isReadOnly();
        title = dlg->windowTitle();
        d.type(QStringLiteral("txtEntri1"), QStringLiteral("changed"));
        d.click(QStringLiteral("Cancel"));
    });
    entry.ShowMe(&codes, false);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(title, QStringLiteral("Edit Data"));
    // The second flag is false: the mark from the earlier showing does not carry over.
    EXPECT_EQ(log.flags, (QList<bool>{true, false}));
    EXPECT_EQ(entry.firstActivations, 2);

    // Saving an edit closes the window; the close box reports the same way.
    onNextModal([&](QWidget* dlg) { WindowDriver(dlg).click(QStringLiteral("cmdSave")); });
    // The code box holds A from the first row, so the blank check passes and the save reaches
    // close().
    entry.ShowMe(&codes, false);
    EXPECT_EQ(log.flags, (QList<bool>{true, false, true}));
}

TEST_F(WindowProtocolTest, APickerOpenedFromAModalWindowIsModalItself)
{
    Codes codes;
    ListWindow picker;
    CloseLog pickLog;
    pickLog.attach(&picker);
    ProtocolForm entry;
    QPushButton* lookup = new QPushButton(QStringLiteral("---"), &entry);
    lookup->setObjectName(QStringLiteral("cmdLookup"));
    QObject::connect(lookup, &QPushButton::clicked, &entry, [&]() { picker.ShowLookUp(&codes, entry.code->text()); });
    QObject::connect(&picker, &ui::ChildWindow::MeClose, &entry, [&](bool picked) {
        if (picked)
            entry.code->setText(codes.picked);
    });
    // Both start as the opposite of what is expected, so the checks fail if the inner handler
    // never runs.
    bool pickerModal = false, inMdi = true;
    QString codeAfterPick;
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        // Queued before the click that opens the picker, while the entry window is itself modal.
        // That is what makes the picker modal instead of a child in the area.
        onNextModal([&](QWidget* w) {
            pickerModal = w == &picker && picker.windowModality() == Qt::ApplicationModal;
            inMdi = picker.subWindow() != nullptr;
            WindowDriver(w).click(QStringLiteral("Pick"));
        });
        d.click(QStringLiteral("cmdLookup"));
        // The pick arrives while the entry window is still open.
        EXPECT_TRUE(QTest::qWaitFor([&]() { return !picker.isOpen(); }, 3000));
        // Read before Cancel, to show that the MeClose connection has already put the picked code
        // into the open form.
        codeAfterPick = d.text(QStringLiteral("txtEntri0"));
        d.click(QStringLiteral("Cancel"));
    });
    entry.ShowMe(&codes, true);
    EXPECT_TRUE(pickerModal);
    EXPECT_FALSE(inMdi);
    EXPECT_EQ(pickLog.flags, QList<bool>{true});
    EXPECT_EQ(codeAfterPick, QStringLiteral("A"));
}

// Uses no fixture, so no area is registered: the fixture's TearDown sets it back to null after
// each of its tests.
TEST(WindowProtocol, WithoutAnMdiAreaAListWindowIsAWindowOfItsOwn)
{
    ListWindow list;
    list.ShowMe();
    EXPECT_TRUE(list.isWindow());
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.subWindow(), nullptr);
    EXPECT_TRUE(list.closeWindow());
    EXPECT_FALSE(list.isVisible());
}

TEST(WindowProtocol, AWindowPtrDeletesItsWindowUnlessSomethingElseDid)
{
    QPointer<ListWindow> watch;
    {
        ui::WindowPtr<ListWindow> p(new ListWindow());
        watch = p.get();
        EXPECT_TRUE(bool(p));
    }
    EXPECT_TRUE(watch.isNull());
    ui::WindowPtr<ListWindow> p(new ListWindow());
    // The window is deleted from outside: the pointer must turn false and must not delete it again
    // on leaving scope.
    delete p.get();
    EXPECT_FALSE(bool(p));
}
