// Every document entry window opens the lines' product picker as its own, beside the menus' product list, in front
// of the entry window with the focus, which it gives back to the line's cell; closing the window closes the picker.
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "masters/products/frmStock.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/clsReturBeli.h"
#include "purchasing/frmBeliIn.h"
#include "purchasing/frmOrderBeliIn.h"
#include "purchasing/frmReturBeliIn.h"
#include "sales/clsJual.h"
#include "sales/clsOrderJual.h"
#include "sales/frmJualIn.h"
#include "sales/frmOrderJualIn.h"
#include "stock/AdjustMath.h"
#include "stock/clsAdjust.h"
#include "stock/frmAdjustIn.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QMdiArea>

#include <functional>

using testsupport::WindowDriver;

class EntryPickers : public testsupport::DbTest {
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

    // Opens a new document in `Window`, asks line 1 for a product through its picker button and closes the
    // window again. A new return has no line until one is taken from a receipt: `addLine` gives it one. A sale
    // begins no line without its order: `order` names one in its box.
    template <class Window, class Data>
    void pickThenClose(int pickCol, frmStock* menuList, const char* kind = nullptr, bool addLine = false, const char* order = nullptr)
    {
        Data data;
        if (kind)
            data.Tipe = QString::fromLatin1(kind);
        Window w;
        frmStock* picker = nullptr;
        w.ShowMe(&data, true);
        ASSERT_TRUE(w.isVisible());
        WindowDriver e(&w);
        EXPECT_FALSE(w.stockPicker());
        if (addLine)
            w.VsGrid->addRow();
        if (order)
            e.get<QLineEdit>(QStringLiteral("txtEntri8"))->setText(QString::fromLatin1(order));
        e.clickCellButton(w.VsGrid, 1, pickCol);
        WindowDriver::settle();
        picker = w.stockPicker();
        ASSERT_TRUE(picker && picker != menuList && picker->isOpen());
        EXPECT_TRUE(w.openPickers().contains(picker));
        // In front of the entry window (a window of its own that the entry window owns), with the focus: what the
        // operator types goes into the picker, not into the line's cell.
        EXPECT_TRUE(picker->isWindow());
        EXPECT_EQ(picker->parentWidget(), &w);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && picker->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "no focus");
        if (focus)
            QTest::keyClicks(focus, QStringLiteral("ZZ"));
        WindowDriver::settle();
        EXPECT_EQ(w.VsGrid->textMatrix(1, pickCol), QString());
        // Closed, it gives the focus back to the cell it was opened for.
        picker->closeWindow();
        WindowDriver::settle();
        EXPECT_EQ(e.focused(), w.VsGrid);
        EXPECT_EQ(w.VsGrid->currentIndex().row(), 0);
        EXPECT_EQ(w.VsGrid->currentIndex().column(), pickCol);
        e.clickCellButton(w.VsGrid, 1, pickCol);
        WindowDriver::settle();
        EXPECT_TRUE(picker->isOpen());
        if (order)
            prompter.answer(true);  // the order named is typing the close asks about
        e.click("cmdCancel");
        WindowDriver::settle();
        EXPECT_FALSE(w.isVisible()) << prompter.pendingDescription().toStdString();
        EXPECT_FALSE(w.stockPicker() && w.stockPicker()->isOpen());
        EXPECT_TRUE(w.openPickers().isEmpty());
        EXPECT_TRUE(menuList->isOpen());
        prompter.clear();
    }

private:
    std::unique_ptr<QMainWindow> m_main;
};
ERP_DB_TEST_SUITE(EntryPickers);

TEST_P(EntryPickers, EveryEntryWindowsProductPickerIsItsOwnAndClosesWithIt)
{
    frmStock* menuList = ui::WindowHost::instance<frmStock>();
    menuList->ShowMe();
    WindowDriver::settle();
    const struct {
        const char* name;
        std::function<void()> run;
    } windows[] = {
        {"frmOrderBeliIn", [&] { pickThenClose<frmOrderBeliIn, clsOrderBeli>(frmOrderBeliIn::cPick, menuList); }},
        {"frmBeliIn", [&] { pickThenClose<frmBeliIn, clsBeli>(frmBeliIn::cPick, menuList); }},
        {"frmReturBeliIn", [&] { pickThenClose<frmReturBeliIn, clsReturBeli>(frmReturBeliIn::cPick, menuList, nullptr, true); }},
        {"frmOrderJualIn", [&] { pickThenClose<frmOrderJualIn, clsOrderJual>(frmOrderJualIn::cPick, menuList); }},
        {"frmJualIn", [&] { pickThenClose<frmJualIn, clsJual>(frmJualIn::cPick, menuList, nullptr, false, "SO-1"); }},
        {"frmAdjustIn", [&] { pickThenClose<frmAdjustIn, clsAdjust>(adjust::cPick, menuList, "A"); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        w.run();
    }
    menuList->closeWindow();
}
