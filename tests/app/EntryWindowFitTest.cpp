// Every document entry window the program registers, on a laptop's screen (1366 x 768, set by this test's screen
// file): the test opens every menu item and every window registered by name, and every document list among the
// windows that opened shows its entry
// window for a new document. Each opens within the screen with Save in sight, its line grid given the spare height
// and wide enough for the grid's columns (as far as the screen allows), memo boxes a few lines high; it maximises,
// and Escape closes it at once while nothing was typed.
#include "DbTest.h"
#include "WindowDriver.h"

#include "ProgramWindows.h"
#include "core/Globals.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <functional>

using testsupport::WindowDriver;

class EntryWindowFit : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        ui::WindowHost::setMdiArea(m_area);
        m_main->showMaximized();
        dCloseDate = QDate(2026, 1, 31);
    }
    void TearDown() override
    {
        prompter.clear();
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        DbTest::TearDown();
    }

    // Runs `action`, closing every modal window that comes up meanwhile (a menu item's dialog): a walk over every
    // menu item must not wait for an operator.
    static void closingModals(const std::function<void()>& action)
    {
        QTimer guard;
        guard.setInterval(20);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        });
        guard.start();
        action();
        guard.stop();
    }

    // The document lists open now (the menus' shared instances and the MDI area's children).
    QList<DocumentListWindow*> openLists() const
    {
        QList<DocumentListWindow*> lists;
        auto take = [&](QWidget* w) {
            auto* l = qobject_cast<DocumentListWindow*>(w);
            if (l && l->isOpen() && !l->isLookUp() && !lists.contains(l))
                lists << l;
        };
        for (QWidget* w : ui::WindowHost::instances())
            take(w);
        for (QMdiSubWindow* s : m_area->subWindowList())
            take(s->widget());
        return lists;
    }
    static QList<DocumentEntryWindow*> shownEntries()
    {
        QList<DocumentEntryWindow*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<DocumentEntryWindow*>(w); e && e->isVisible())
                shown << e;
        return shown;
    }

    // What the operator sees of the window as it opened, and after maximising it.
    static void measure(DocumentEntryWindow* w)
    {
        WindowDriver::settle();
        const QRect free = w->screen()->availableGeometry();
        ASSERT_EQ(free.size(), QSize(1366, 768)) << "the screen file of this test was not applied";
        EXPECT_TRUE(free.contains(w->frameGeometry())) << w->frameGeometry().width() << "x" << w->frameGeometry().height();
        auto* save = w->findChild<QPushButton*>(QStringLiteral("cmdSave"));
        ASSERT_TRUE(save);
        EXPECT_TRUE(save->isVisible());
        const QRect saveRect(save->mapTo(w, QPoint(0, 0)), save->size());
        EXPECT_TRUE(w->rect().contains(saveRect)) << saveRect.y() << " of " << w->height();
        const ui::LineGrid* grid = nullptr;
        for (const ui::LineGrid* g : w->findChildren<ui::LineGrid*>())
            if (g->isVisible() && (!grid || g->height() > grid->height()))
                grid = g;
        if (grid) {
            EXPECT_GE(grid->height(), 150);
            // The grid shows all its columns, or the window is as wide as the screen lets it be.
            int columns = 0;
            for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
                if (!grid->isColumnHidden(c))
                    columns += grid->columnWidth(c);
            const int shown = grid->viewport()->width();
            EXPECT_TRUE(columns <= shown || w->frameGeometry().width() >= free.width() - 2)
                << "the grid shows " << shown << " of its " << columns << " px in a window " << w->frameGeometry().width()
                << " wide";
        }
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
        EXPECT_TRUE(save->isVisible());
    }

    // Escape on an entry window where nothing was typed closes it at once, without a question.
    void escapeCloses(DocumentEntryWindow* w)
    {
        prompter.clear();
        WindowDriver e(w);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != w)
            w->setFocus();
        e.key(Qt::Key_Escape);
        WindowDriver::settle();
        EXPECT_FALSE(w->isVisible()) << "Escape left it open";
        for (const auto& m : prompter.take())
            ADD_FAILURE() << "closing an untouched window said: " << m.kind.toStdString() << " " << m.text.toStdString();
        if (w->isVisible())
            w->close();
    }

    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(EntryWindowFit);

TEST_P(EntryWindowFit, EveryRegisteredEntryWindowFitsALaptopScreenAndEscapeClosesItUntouched)
{
    registerProgramWindows();
    // Every menu item, then every window opened by name (the lists no menu item opens).
    QStringList menus = MenuRegistry::instance().names();
    menus.sort();
    QStringList openers = OpenerRegistry::instance().names();
    openers.sort();
    const int menuCount = int(menus.size());
    menus << openers;
    QSet<const DocumentListWindow*> walked;
    QStringList measured;
    for (int i = 0; i < menus.size(); ++i) {
        const QString& menu = menus[i];
        SCOPED_TRACE(menu.toStdString());
        closingModals([&] {
            if (i < menuCount)
                MenuRegistry::instance().run(menu);
            else
                OpenerRegistry::instance().open(menu);
        });
        WindowDriver::settle();
        prompter.clear();
        for (DocumentListWindow* list : openLists()) {
            if (walked.contains(list))
                continue;
            walked << list;
            SCOPED_TRACE(list->windowTitle().toStdString());
            QList<QPointer<DocumentEntryWindow>> entries;
            closingModals([&] { list->AddRecord(); });
            WindowDriver::settle();
            for (DocumentEntryWindow* e : shownEntries())
                entries << e;
            prompter.clear();
            for (const QPointer<DocumentEntryWindow>& e : entries) {
                if (!e)
                    continue;
                SCOPED_TRACE(e->metaObject()->className());
                measured << menu;
                measure(e);
                if (e)
                    escapeCloses(e);
            }
            list->closeWindow();
            prompter.clear();
        }
    }
    // Every document kind with an entry window of its own counts here; a walk that found fewer went wrong.
    EXPECT_GE(measured.size(), 27) << measured.join(QLatin1Char(' ')).toStdString();
}
