// Every document entry window on a laptop's screen (1366 x 768, set by this test's screen file): it opens within
// the screen with Save in sight and its line grid given the spare height, memo boxes a few lines high, and it
// maximises.
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/PurchasingMenus.h"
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
#include "stock/clsAdjust.h"
#include "stock/frmAdjustIn.h"
#include "stock/clsMutasi.h"
#include "stock/frmMutasiIn.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <functional>

using testsupport::WindowDriver;

class EntryWindowFit : public testsupport::DbTest {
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

    // What the operator sees of the window as it opened, and after maximising it.
    void measure(const char* name, QWidget* w)
    {
        SCOPED_TRACE(name);
        WindowDriver::settle();
        const QRect free = w->screen()->availableGeometry();
        ASSERT_EQ(free.size(), QSize(1366, 768)) << "the screen file of this test was not applied";
        EXPECT_TRUE(free.contains(w->frameGeometry())) << w->frameGeometry().width() << "x" << w->frameGeometry().height();
        auto* save = w->findChild<QPushButton*>(QStringLiteral("cmdSave"));
        ASSERT_TRUE(save);
        EXPECT_TRUE(save->isVisible());
        const QRect saveRect(save->mapTo(w, QPoint(0, 0)), save->size());
        EXPECT_TRUE(w->rect().contains(saveRect)) << saveRect.y() << " of " << w->height();
        int gridHeight = 0;
        for (const ui::LineGrid* g : w->findChildren<ui::LineGrid*>())
            if (g->isVisible())
                gridHeight = std::max(gridHeight, g->height());
        EXPECT_GE(gridHeight, 150);
        for (const QPlainTextEdit* m : w->findChildren<QPlainTextEdit*>())
            EXPECT_LE(m->height(), m->fontMetrics().lineSpacing() * 5) << m->objectName().toStdString();
        EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        const QSize before = w->size();
        w->showMaximized();
        WindowDriver::settle();
        EXPECT_TRUE(w->isMaximized());
        EXPECT_GE(w->width(), before.width());
        EXPECT_GE(w->height(), before.height());
        EXPECT_TRUE(free.contains(w->frameGeometry()));
    }
    // An entry window (beside its list): measured once shown, then closed.
    template <class Window, class Data>
    void measureModeless(const char* name)
    {
        Data data;
        Window w;
        w.ShowMe(&data, true);
        measure(name, &w);
        w.close();
        prompter.clear();
    }

private:
    std::unique_ptr<QMainWindow> m_main;
};
ERP_DB_TEST_SUITE(EntryWindowFit);

TEST_P(EntryWindowFit, EveryDocumentEntryWindowFitsALaptopScreenWithSaveInSight)
{
    const struct {
        const char* name;
        std::function<void()> open;
    } windows[] = {
        {"frmOrderBeliIn", [this] { measureModeless<frmOrderBeliIn, clsOrderBeli>("frmOrderBeliIn"); }},
        {"frmBeliIn", [this] { measureModeless<frmBeliIn, clsBeli>("frmBeliIn"); }},
        {"frmReturBeliIn", [this] { measureModeless<frmReturBeliIn, clsReturBeli>("frmReturBeliIn"); }},
        {"frmOrderJualIn", [this] { measureModeless<frmOrderJualIn, clsOrderJual>("frmOrderJualIn"); }},
        {"frmJualIn", [this] { measureModeless<frmJualIn, clsJual>("frmJualIn"); }},
        {"frmAdjustIn", [this] { measureModeless<frmAdjustIn, clsAdjust>("frmAdjustIn"); }},
        {"frmMutasiIn", [this] { measureModeless<frmMutasiIn, clsMutasi>("frmMutasiIn"); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        w.open();
    }
}
