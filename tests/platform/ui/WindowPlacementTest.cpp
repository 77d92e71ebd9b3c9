// Every window opens whole inside the room it has: a child window inside the multiple-document area, a window of
// its own inside the screen's free area with its title bar.
#include "WindowDriver.h"

#include "platform/ui/ChildWindow.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/WindowPlacement.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

// Checks the placing of windows first as arithmetic on plain rectangles, then on real windows. The
// table feeds WindowPlacement::inside a room, a rectangle and frame margins. The second test opens
// three lists in a multiple-document area and one entry form on the screen, and compares their
// geometry with the room they have. That test registers its area with WindowHost before any list
// is shown and withdraws it at the end.
TEST(WindowPlacement, AWindowIsMovedInAsLittleAsItTakesAndShrunkWhereItIsLarger)
{
    const QRect room(0, 0, 1000, 700);
    // Left 8, top 31, right 8, bottom 8: the window's own rectangle may span x 8 to 992 and y 31
    // to 692, at most 984 by 661.
    const QMargins frame(8, 31, 8, 8);
    const struct {
        const char* what;
        // Both rectangles are without the frame. Half off the right: 800 + 400 = 1200 passes 992,
        // so x becomes 592 while y and the size stay.
        QRect g, expected;
    } cases[] = {
        {"inside already", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"title bar above the top", {100, -20, 400, 300}, {100, 31, 400, 300}},
        {"half off the right", {800, 100, 400, 300}, {992 - 400, 100, 400, 300}},
        {"off the bottom left", {-50, 600, 400, 300}, {8, 692 - 300, 400, 300}},
        {"taller than the room", {100, 50, 400, 900}, {100, 31, 400, 700 - 31 - 8}},
        {"wider and taller", {-10, -10, 2000, 2000}, {8, 31, 1000 - 16, 700 - 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui::WindowPlacement::inside(room, c.g, frame), c.expected);
    }
    // Without a frame (a child window in its area) the window's own rectangle is kept inside.
    EXPECT_EQ(ui::WindowPlacement::inside(room, {700, 500, 400, 300}), QRect(600, 400, 400, 300));
}

namespace {

// The minimum of 600 by 400 takes up much of a 900 by 600 main window, so a small offset is enough
// to push a list over the edge.
class BigList : public ui::ChildWindow {
public:
    explicit BigList(const QString& title)
    {
        setWindowTitle(title);
        setMinimumSize(600, 400);
    }
};

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class FixedForm : public ui::EntryWindow {
public:
    FixedForm()
    {
        ui::FormBuilder f(this);
        f.text(QStringLiteral("txtEntri0"), QStringLiteral("Kode :"), 10, true);
        auto [save, cancel] = f.saveCancel();
        (void)save;
        connect(cancel, &QPushButton::clicked, this, [this]() { close(); });
        setMinimumHeight(200);
    }
    // Modeless, so the call returns with the form still open and the test can measure it.
    bool showNew() { return showModeless(true); }
};

}  // namespace

TEST(WindowPlacement, EveryListOpensInsideTheAreaAndAnEntryWithItsTitleBarOnTheScreen)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    ui::WindowHost::setMdiArea(area);
    main.resize(900, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    {
        BigList first(QStringLiteral("Kategori")), second(QStringLiteral("Merek")), third(QStringLiteral("Gudang"));
        // The lists stay open together, so each later one is placed with the earlier ones already
        // in the area.
        for (BigList* l : {&first, &second, &third}) {
            l->ShowMe();
            WindowDriver::settle();
            ASSERT_TRUE(l->subWindow());
            EXPECT_TRUE(area->viewport()->rect().contains(l->subWindow()->geometry()))
                << l->windowTitle().toStdString() << " at " << text(l->subWindow()->geometry());
        }
        for (BigList* l : {&first, &second, &third})
            l->closeWindow();
    }

    // An entry whose owner stands at the screen's top opens below the top, its title bar in sight.
    const QRect free = main.screen()->availableGeometry();
    // The owner is made small and put in the corner: a form 500 high centred over an owner 120
    // high would start about 190 above the top.
    main.move(free.topLeft());
    main.resize(300, 120);
    {
        FixedForm form;
        // The Dialog flag keeps the form a window of its own; with a parent and no window flag it
        // would be embedded in main.
        form.setParent(&main, form.windowFlags() | Qt::Dialog);
        form.resize(form.width(), free.height() / 2);
        ASSERT_TRUE(form.showNew());
        WindowDriver::settle();
        // geometry() leaves the frame out, so the margins are added before the comparison.
        const QMargins frame = ui::WindowPlacement::frameOf(&form);
        EXPECT_TRUE(free.contains(form.geometry().marginsAdded(frame))) << text(form.geometry()) << " in " << text(free);
        form.close();
    }
    // The area dies with main at the end of this test, so the host must not keep its pointer.
    ui::WindowHost::setMdiArea(nullptr);
}
