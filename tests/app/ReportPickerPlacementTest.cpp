// A picker opened from a report window in the main window's area, on a laptop's screen: it opens beside the
// report, inside the area, and leaves the report's Print and Cancel in sight.
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/partners/frmSupplier.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowHost.h"
#include "reports/ReportWindow.h"
#include "reports/frmRepBeli.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using testsupport::WindowDriver;

// Sets up a maximized main window whose central MDI area hosts the program's windows, then
// measures where a picker lands in it. The fixture adds one supplier, links it and grants report
// rights; the test opens the purchase report, clicks through to its supplier picker and compares
// rectangles. Both the picker's frame and the report's buttons are taken in the coordinates of the
// area's viewport, so they can be compared directly.
class ReportPickerPlacement : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT leaves SetUp early, and GoogleTest then skips the test body but still
        // runs TearDown, where resetting a null m_main does no harm.
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, BP_Type) values ('V1', 'CV Sumber Baut', '2')")))
            << cnn().errorText().toStdString();
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("V1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
        reports::ReportWindow::setRights([](const QString&, int) { return true; });
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        ui::WindowHost::setMdiArea(m_area);
        m_main->showMaximized();
        WindowDriver::settle();
    }
    void TearDown() override
    {
        reports::ReportWindow::setRights({});
        // The host lets go of its windows and of the area while both still exist; m_main owns the
        // area, so the reset below destroys it and leaves m_area dangling.
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        DbTest::TearDown();
    }
    // Where `button` of `w` stands in the MDI area's viewport.
    QRect inArea(const QWidget* w, const char* button) const
    {
        // mapTo needs the viewport to be an ancestor of the button, so `w` must stand in the area.
        // A missing button gives an invalid QRect, which the caller asserts against.
        const auto* b = w->findChild<QPushButton*>(QLatin1String(button));
        return b ? QRect(b->mapTo(m_area->viewport(), QPoint(0, 0)), b->size()) : QRect();
    }

    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(ReportPickerPlacement);

TEST_P(ReportPickerPlacement, ThePickerLeavesTheReportsButtonsInSight)
{
    frmRepBeli report;
    report.ShowMe(QStringLiteral("1"));
    WindowDriver r(&report);
    r.settle();
    r.click("optBy3");
    r.click("cmdVendor");
    frmSupplier* picker = nullptr;
    for (QMdiSubWindow* s : m_area->subWindowList())
        if (auto* p = qobject_cast<frmSupplier*>(s->widget()); p && p->isOpen())
            picker = p;
    ASSERT_TRUE(picker) << "the picker did not open in the area";
    WindowDriver::settle();
    const QRect frame = picker->subWindow()->geometry();
    const QRect area = m_area->viewport()->rect();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    for (const char* button : {"cmdPrint", "cmdCancel"}) {
        const QRect b = inArea(&report, button);
        ASSERT_TRUE(b.isValid()) << button;
        EXPECT_FALSE(frame.intersects(b)) << button << " is covered";
    }
    EXPECT_GE(frame.height(), 150);  // a few rows of the list show
    picker->closeWindow();
    report.closeWindow();
}
