// Where the caret stands as an entry window opens: every document entry window the program registers, opened for a
// new document from its list, and every master's entry window opened for a new record, starts in the first box a
// clerk types (the table below, by window), in the window the list made the active one.
#include "DbTest.h"
#include "WindowDriver.h"

#include "ProgramWindows.h"
#include "core/Globals.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/DocumentListWindow.h"
#include "masters/pattern/MasterListWindow.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/WindowHost.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <set>
#include <string>

using testsupport::WindowDriver;

namespace {

// The label a box stands under (its buddy's), else its name.
QString firstFieldSaid(const QWidget* box)
{
    if (!box)
        return QStringLiteral("(nothing)");
    for (const QLabel* l : box->window()->findChildren<QLabel*>())
        if (l->buddy() == box)
            return box->objectName() + QStringLiteral(" \"") + l->text() + QLatin1Char('"');
    return box->objectName();
}

// The box holding the caret in `w` as the operator sees it: the application's focus widget, in `w` as the
// active window (a combo's or date box's inner line edit counts as the combo or date box). A window that is
// shown but was not made the active one holds no caret, whatever its own focus widget would be.
QWidget* firstFieldCaret(QWidget* w)
{
    if (QApplication::activeWindow() != w)
        return nullptr;
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != w)
        return nullptr;
    for (QWidget* up = f->parentWidget(); up && up != w; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up))
            return up;
    return f;
}

// Waits, up to 10 s on a loaded machine, for `w` to be the active window with the caret in it: the window system's
// activation of a window just shown, and the focus it gives, come as events. A window that is never made active,
// or holds no caret, is found so by the checks after it.
bool waitForCaret(QWidget* w)
{
    return QTest::qWaitFor([w] { return firstFieldCaret(w) != nullptr; }, 10000);
}

}  // namespace

class EntryFirstField : public testsupport::DbTest {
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

    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(EntryFirstField);

// Where each document entry window starts a new document: the first box its clerk types. The number is passed
// over where the window draws it (its box read-only or filled), and so is the date (today's); a delivery and an
// invoice have their number typed (or completed by G / F5), so they start there.
namespace {

const std::map<std::string, const char*>& firstFieldStarts()
{
    static const std::map<std::string, const char*> starts{
        {"frmOrderBeliReqIn", "txtEntri1"},  // "Order Penjualan": the sale the request serves
        {"frmOrderBeliIn", "txtEntri1"},     // the supplier
        {"frmBeliIn", "txtEntri1"},
        {"frmReturBeliIn", "txtEntri1"},
        {"frmQuotationIn", "txtEntri1"},     // the customer
        {"frmOrderJualIn", "txtEntri1"},
        {"frmJualIn", "txtEntri0"},          // "No Faktur", typed and completed by G
        {"frmReturJualIn", "txtEntri1"},
        {"frmCabutDOIn", "VsGrid"},
        {"frmAR_EdarIn", "cboSales"},
        {"frmTT_CustIn", "txtEntri1"},
        {"frmServiceTTIn", "txtEntri1"},
        {"frmMutasiIn", "txtEntri1"},        // "Keterangan": a transfer has no partner
        {"frmAdjustIn", "txtEntri1"},
        {"frmARcvIn", "txtEntri0"},
        {"frmAPIn", "txtEntri0"},
        {"frmNKIn", "txtEntri1"},            // the customer, the note's number drawn
        {"frmDBIn", "txtEntri1"},            // the supplier
    };
    return starts;
}

// A box a clerk can type into: shown, enabled, not read-only.
bool firstFieldTypeable(const QWidget* box)
{
    if (!box || !box->isVisible() || !box->isEnabled())
        return false;
    if (const auto* le = qobject_cast<const QLineEdit*>(box))
        return !le->isReadOnly();
    if (const auto* te = qobject_cast<const QPlainTextEdit*>(box))
        return !te->isReadOnly();
    if (const auto* sb = qobject_cast<const QAbstractSpinBox*>(box))
        return !sb->isReadOnly();
    return true;
}

}  // namespace

TEST_P(EntryFirstField, EveryDocumentEntryWindowStartsANewDocumentInTheFirstBoxItsClerkTypes)
{
    registerProgramWindows();
    QStringList menus = MenuRegistry::instance().names();
    menus.sort();
    QStringList openers = OpenerRegistry::instance().names();
    openers.sort();
    const int menuCount = int(menus.size());
    menus << openers;
    QSet<const DocumentListWindow*> walked;
    std::set<std::string> seen;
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
            closingModals([&] { list->AddRecord(); });
            WindowDriver::settle();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* e = qobject_cast<DocumentEntryWindow*>(top);
                if (!e || !e->isVisible())
                    continue;
                const std::string kind = e->metaObject()->className();
                SCOPED_TRACE(kind);
                (void)waitForCaret(e);
                QWidget* caret = firstFieldCaret(e);
                EXPECT_TRUE(firstFieldTypeable(caret)) << "the caret stands in " << firstFieldSaid(caret).toStdString() << ", where nothing is typed";
                // A window serving several kinds (the service documents, the validations) starts where it declares.
                const auto it = firstFieldStarts().find(kind);
                if (it != firstFieldStarts().end()) {
                    seen.insert(kind);
                    EXPECT_EQ(caret ? caret->objectName() : QString(), QLatin1String(it->second))
                        << "the caret stands in " << firstFieldSaid(caret).toStdString();
                } else if (caret && (caret->objectName() == QLatin1String("txtEntri0") || qobject_cast<QDateEdit*>(caret))) {
                    ADD_FAILURE() << "the caret stands in " << firstFieldSaid(caret).toStdString() << ", which the window fills itself";
                }
                e->close();
                WindowDriver::settle();
            }
            prompter.clear();
            list->closeWindow();
            prompter.clear();
        }
    }
    // Every window of the table was reached: a walk that found fewer went wrong.
    for (const auto& [kind, start] : firstFieldStarts())
        EXPECT_TRUE(seen.count(kind)) << kind << " was not opened";
}

// Every master's entry window, opened for a new record from its list, starts in its first box a clerk can type (in
// the order Tab goes): the code, as a rule; a window that only picks (a partner to make a customer of) starts
// in its list.
TEST_P(EntryFirstField, EveryMasterEntryWindowStartsANewRecordInItsFirstBox)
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
            QTimer guard;
            guard.setInterval(20);
            bool measuring = false;  // the wait for the caret runs the events, this timer's ticks among them
            QObject::connect(&guard, &QTimer::timeout, [&] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m || measuring)
                    return;
                measuring = true;
                if (auto* e = qobject_cast<ui::EntryWindow*>(m); e && e->isVisible()) {
                    SCOPED_TRACE(e->metaObject()->className());
                    // The guard may tick before the window system's activation of the window just shown has
                    // been delivered; a window some other step activated instead never comes to be active.
                    (void)waitForCaret(e);
                    measured << QLatin1String(e->metaObject()->className());
                    QWidget* caret = firstFieldCaret(e);
                    // The first box Tab reaches from the window's start.
                    QWidget* first = nullptr;
                    for (QWidget* w = e->nextInFocusChain(); w && w != e; w = w->nextInFocusChain()) {
                        if (w->window() != e || !(w->focusPolicy() & Qt::TabFocus) || !firstFieldTypeable(w)
                            || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                                 || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w)))
                            continue;
                        bool inner = false;
                        for (QWidget* up = w->parentWidget(); up && up != e; up = up->parentWidget())
                            if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up))
                                inner = true;
                        if (!inner) {
                            first = w;
                            break;
                        }
                    }
                    EXPECT_TRUE(firstFieldTypeable(caret)) << "the caret stands in " << firstFieldSaid(caret).toStdString();
                    EXPECT_EQ(caret, first) << "the caret stands in " << firstFieldSaid(caret).toStdString() << ", the first box is "
                                            << firstFieldSaid(first).toStdString();
                }
                m->close();
                measuring = false;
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
