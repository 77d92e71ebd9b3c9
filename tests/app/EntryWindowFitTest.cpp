// Every document entry window the program registers, on a laptop's screen (1366 x 768, set by this test's screen
// file): the test opens every menu item and every window registered by name, and every document list among the
// windows that opened shows its entry
// window for a new document. Each opens within the screen (its title bar too) with Save in sight and its header
// whole on every page (a ledger document's partner first), its line grid given the spare height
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
#include "masters/pattern/MasterListWindow.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/WindowHost.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QSet>
#include <QTimer>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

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

    // The frame a window system puts around the window: this offscreen screen puts none, a desktop's does.
    static QRect withFrame(const QWidget* w)
    {
        return w->frameGeometry() != w->geometry() ? w->frameGeometry() : w->geometry().marginsAdded(QMargins(8, 31, 8, 8));
    }

    // The header shows whole: nothing of it to scroll to, and every box of every header page inside its page.
    static void headerShowsWhole(DocumentEntryWindow* w)
    {
        for (const QScrollArea* area : w->findChildren<QScrollArea*>())
            if (area->isVisible() && area->objectName() == QLatin1String("scrHeader")) {
                EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "the header scrolls";
            }
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        if (!tabs || tabs->findChild<ui::LineGrid*>())
            return;
        const int shown = tabs->currentIndex();
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            WindowDriver::settle();
            QWidget* page = tabs->widget(t);
            SCOPED_TRACE(page->objectName().toStdString());
            for (const QWidget* box : page->findChildren<QWidget*>()) {
                if (!box->isVisible() || !(qobject_cast<const QLineEdit*>(box) || qobject_cast<const QComboBox*>(box)
                                           || qobject_cast<const QPlainTextEdit*>(box) || qobject_cast<const QAbstractSpinBox*>(box)))
                    continue;
                if (qobject_cast<const QComboBox*>(box->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(box->parentWidget()))
                    continue;
                const QRect r(box->mapTo(page, QPoint(0, 0)), box->size());
                EXPECT_TRUE(page->rect().contains(r)) << box->objectName().toStdString() << " at " << r.y() << " of "
                                                      << page->height();
                const QRect inWindow(box->mapTo(w, QPoint(0, 0)), box->size());
                EXPECT_TRUE(w->rect().contains(inWindow)) << box->objectName().toStdString();
            }
        }
        tabs->setCurrentIndex(shown);
    }

    // The whole title in the title bar (its text in the bar's bold font and the room of the bar's icon and
    // buttons), and every caption in sight whole: no label, tick box or button narrower than its text.
    static void titleAndCaptionsWhole(ui::EntryWindow* w)
    {
        QFont bold = w->font();
        bold.setBold(true);
        EXPECT_GE(w->width(), QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 100)
            << "the title \"" << w->windowTitle().toStdString() << "\" in a window " << w->width() << " wide";
        const auto cut = [](const QWidget* c, const QString& text) {
            return c->isVisible() && !text.trimmed().isEmpty() && c->width() < c->sizeHint().width();
        };
        for (const QLabel* l : w->findChildren<QLabel*>())
            if (!l->wordWrap() && l->pixmap().isNull() && cut(l, l->text()))
                ADD_FAILURE() << "the caption \"" << l->text().toStdString() << "\" (" << l->objectName().toStdString() << ") shows "
                              << l->width() << " of " << l->sizeHint().width() << " px";
        // A line grid's shown columns hold their captions ("Dari Gudang", not "Dari Gudar").
        for (const ui::LineGrid* g : w->findChildren<ui::LineGrid*>()) {
            if (!g->isVisible())
                continue;
            const QHeaderView* header = g->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
                if (g->isColumnHidden(c) || g->columnWidth(c) == 0 || caption.trimmed().isEmpty())
                    continue;
                EXPECT_GE(g->columnWidth(c), header->fontMetrics().horizontalAdvance(caption))
                    << "the column \"" << caption.toStdString() << "\" of " << g->objectName().toStdString();
            }
        }
        // Every box in sight says what it is: a label names it as its buddy.
        {
            QSet<const QWidget*> named;
            for (const QLabel* l : w->findChildren<QLabel*>())
                if (l->buddy() && !l->text().trimmed().isEmpty())
                    named << l->buddy();
            // A row of boxes under one label ("Harga Beli Terakhir": the currency and the price) is named by it.
            for (const QHBoxLayout* row : w->findChildren<QHBoxLayout*>()) {
                QList<const QWidget*> in;
                bool said = false;
                for (int i = 0; i < row->count(); ++i)
                    if (const QWidget* x = row->itemAt(i)->widget()) {
                        in << x;
                        said = said || named.contains(x);
                    }
                if (said)
                    for (const QWidget* x : in)
                        named << x;
            }
            for (const QWidget* box : w->findChildren<QWidget*>()) {
                if (!box->isVisible() || !(qobject_cast<const QLineEdit*>(box) || qobject_cast<const QComboBox*>(box)
                                           || qobject_cast<const QPlainTextEdit*>(box) || qobject_cast<const QAbstractSpinBox*>(box)))
                    continue;
                bool inner = false;
                for (const QWidget* up = box->parentWidget(); up && up != w; up = up->parentWidget())
                    if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QAbstractItemView*>(up))
                        inner = true;
                if (!inner && !named.contains(box))
                    ADD_FAILURE() << "the box " << box->objectName().toStdString() << " has no label";
            }
        }
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (!qobject_cast<const QPushButton*>(b) && cut(b, b->text()))
                ADD_FAILURE() << "the caption \"" << b->text().toStdString() << "\" (" << b->objectName().toStdString() << ") shows "
                              << b->width() << " of " << b->sizeHint().width() << " px";
    }

    // What the operator sees of the window as it opened, and after maximising it.
    static void measure(DocumentEntryWindow* w)
    {
        WindowDriver::settle();
        titleAndCaptionsWhole(w);
        const QRect free = w->screen()->availableGeometry();
        ASSERT_EQ(free.size(), QSize(1366, 768)) << "the screen file of this test was not applied";
        EXPECT_TRUE(free.contains(withFrame(w))) << "the frame at " << withFrame(w).y() << ", " << withFrame(w).width() << "x"
                                                 << withFrame(w).height();
        headerShowsWhole(w);
        labelsSayWhatEachBoxIs(w);
        // The partner comes first in a ledger document's header: in the first column, under the number only.
        static const std::set<std::string> partnerFirst{"frmARcvIn", "frmAPIn", "frmNKIn", "frmDBIn"};
        if (const auto it = partnerFirst.find(w->metaObject()->className()); it != partnerFirst.end()) {
            const QWidget* partner = w->findChild<QLineEdit*>(QStringLiteral("txtEntri1"));
            const QWidget* number = w->findChild<QLineEdit*>(QStringLiteral("txtEntri0"));
            ASSERT_TRUE(partner && number);
            const QPoint at = partner->mapTo(w, QPoint(0, 0));
            EXPECT_EQ(at.x(), number->mapTo(w, QPoint(0, 0)).x()) << "not in the first column";
            for (const QWidget* box : partner->parentWidget()->findChildren<QWidget*>()) {
                if (box == partner || box == number || !box->isVisible()
                    || !(qobject_cast<const QLineEdit*>(box) || qobject_cast<const QComboBox*>(box)
                         || qobject_cast<const QPlainTextEdit*>(box) || qobject_cast<const QAbstractSpinBox*>(box))
                    || box->parentWidget() != partner->parentWidget())
                    continue;
                const QPoint other = box->mapTo(w, QPoint(0, 0));
                if (other.x() == at.x()) {
                    EXPECT_GT(other.y(), at.y()) << box->objectName().toStdString() << " stands above the partner";
                }
            }
            s_partnerFirstSeen.insert(*it);
        }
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
    static inline std::set<std::string> s_partnerFirstSeen;

    // Every amount box has a label of its own, and no label is said twice in one window.
    static void labelsSayWhatEachBoxIs(DocumentEntryWindow* w)
    {
        struct Labels {
            std::vector<std::pair<const char*, const char*>> boxes;  // (box, its label)
            std::vector<const char*> once;                           // a label standing once only
        };
        static const std::map<std::string, Labels> cases{
            {"frmARcvIn", {{{"tdbJlhPPN", "Jumlah PPN"}, {"tdbJlhDisc", "Jumlah Discount"}}, {"PPN"}}},
            {"frmAPIn",
             {{{"tdbJlhPPN", "Jumlah PPN"}, {"tdbGRN1", "Penerimaan PPN"}, {"SDPP_IDR1", "Nilai Faktur Pajak PPN"},
               {"SDPP_IDR2", "G.Total Faktur Pajak"}},
              {"PPN", "G.Total"}}},
            {"frmNKIn", {{{"tdbJlhPPN", "Jumlah PPN"}, {"tdbJlhDisc", "Jumlah Discount"}}, {"PPN", "Dari Customer"}}},
            {"frmDBIn", {{{"tdbJlhPPN", "Jumlah PPN"}, {"tdbJlhDisc", "Jumlah Discount"}}, {"PPN", "Dari Supplier"}}},
            {"frmOrderJualIn", {{{"tdbJlhPPN", "Jumlah PPN"}}, {"PPN"}}},
            {"frmQuotationIn", {{{"tdbJlhPPN", "Jumlah PPN"}}, {"PPN"}}},
            {"frmJualIn", {{{"tdbJlhPPN", "Jumlah PPN"}}, {"PPN"}}},
            {"frmReturJualIn", {{{"tdbJlhPPN", "Jumlah PPN"}}, {"PPN"}}},
            {"frmOrderBeliIn", {{{"tdbJlhPPN", "Jumlah PPN"}, {"tdbJlhDisc", "Jumlah Discount"}}, {"PPN"}}},
            {"frmBeliIn", {{{"tdbJlhPPN", "Jumlah PPN"}}, {"PPN"}}},
            {"frmReturBeliIn", {{{"tdbJlhPPN", "Jumlah PPN"}}, {"PPN"}}},
        };
        const auto it = cases.find(w->metaObject()->className());
        if (it == cases.end())
            return;
        const QList<QLabel*> labels = w->findChildren<QLabel*>();
        for (const auto& [box, text] : it->second.boxes) {
            const QWidget* b = w->findChild<QWidget*>(QLatin1String(box));
            ASSERT_TRUE(b) << box;
            QString said;
            for (const QLabel* l : labels)
                if (l->buddy() == b)
                    said = l->text();
            EXPECT_EQ(said, QLatin1String(text)) << box;
        }
        for (const char* text : it->second.once) {
            int times = 0;
            for (const QLabel* l : labels)
                if (!l->isHidden() && l->text().trimmed() == QLatin1String(text))
                    ++times;
            EXPECT_EQ(times, 1) << "\"" << text << "\"";
        }
        s_labelsSeen.insert(it->first);
    }
    static inline std::set<std::string> s_labelsSeen;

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
    EXPECT_EQ(s_partnerFirstSeen, (std::set<std::string>{"frmAPIn", "frmARcvIn", "frmDBIn", "frmNKIn"}));
    EXPECT_EQ(s_labelsSeen.size(), 11u);
}

// Every master's entry window, opened for a new record from its list (the partner links' tick lists too): the
// title whole in its title bar and every caption whole. The walk reaches eleven such windows; fewer means it
// went wrong.
TEST_P(EntryWindowFit, EveryMasterEntryWindowShowsItsTitleAndCaptionsWhole)
{
    registerProgramWindows();
    QStringList menus = MenuRegistry::instance().names();
    menus.sort();
    QSet<const MasterListWindow*> walked;
    QStringList measured;
    for (const QString& menu : menus) {
        SCOPED_TRACE(menu.toStdString());
        closingModals([&] { MenuRegistry::instance().run(menu); });
        WindowDriver::settle();
        prompter.clear();
        QList<MasterListWindow*> lists;
        for (QMdiSubWindow* sub : m_area->subWindowList())
            if (auto* l = qobject_cast<MasterListWindow*>(sub->widget()); l && l->isOpen() && !l->isLookUp() && !walked.contains(l))
                lists << l;
        for (MasterListWindow* list : lists) {
            walked << list;
            SCOPED_TRACE(list->windowTitle().toStdString());
            // The entry window is modal: measured as it shows, then closed.
            QTimer guard;
            guard.setInterval(20);
            QObject::connect(&guard, &QTimer::timeout, [&] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m)
                    return;
                if (auto* e = qobject_cast<ui::EntryWindow*>(m); e && e->isVisible()) {
                    SCOPED_TRACE(e->metaObject()->className());
                    measured << QLatin1String(e->metaObject()->className());
                    titleAndCaptionsWhole(e);
                }
                m->close();
            });
            guard.start();
            list->AddRecord();
            WindowDriver::settle();
            guard.stop();
            prompter.clear();
            list->closeWindow();
            WindowDriver::settle();
        }
    }
    EXPECT_GE(measured.size(), 11) << measured.join(QLatin1Char(' ')).toStdString();
}
