// Where the caret stands as an entry window opens: every document entry window the program registers, opened for a
// new document from its list, and every master's entry window opened for a new record, starts in the first box a
// clerk types (the table below, by window); a new document saved, the window ready for the next starts there too.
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

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <string>

using testsupport::WindowDriver;

namespace {

// The label a box stands under (its buddy's), else its name.
QString said(const QWidget* box)
{
    if (!box)
        return QStringLiteral("(nothing)");
    for (const QLabel* l : box->window()->findChildren<QLabel*>())
        if (l->buddy() == box)
            return box->objectName() + QStringLiteral(" \"") + l->text() + QLatin1Char('"');
    return box->objectName();
}

// The box holding the caret in `w` (a combo's or date box's inner line edit counts as the combo or date box).
QWidget* caretIn(QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != w)
        return nullptr;
    for (QWidget* up = f->parentWidget(); up && up != w; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up))
            return up;
    return f;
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

TEST_P(EntryFirstField, DumpDocuments)
{
    registerProgramWindows();
    QStringList menus = MenuRegistry::instance().names();
    menus.sort();
    QStringList openers = OpenerRegistry::instance().names();
    openers.sort();
    const int menuCount = int(menus.size());
    menus << openers;
    QSet<const DocumentListWindow*> walked;
    for (int i = 0; i < menus.size(); ++i) {
        const QString& menu = menus[i];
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
            closingModals([&] { list->AddRecord(); });
            WindowDriver::settle();
            for (QWidget* t : QApplication::topLevelWidgets()) {
                auto* e = qobject_cast<DocumentEntryWindow*>(t);
                if (!e || !e->isVisible())
                    continue;
                QString boxes;
                for (QWidget* b : e->findChildren<QWidget*>()) {
                    if (!b->isVisible() || !(qobject_cast<QLineEdit*>(b) || qobject_cast<QComboBox*>(b) || qobject_cast<QAbstractSpinBox*>(b) || qobject_cast<QPlainTextEdit*>(b)))
                        continue;
                    if (qobject_cast<QComboBox*>(b->parentWidget()) || qobject_cast<QAbstractSpinBox*>(b->parentWidget()))
                        continue;
                    auto* le = qobject_cast<QLineEdit*>(b);
                    boxes += QStringLiteral("\n     ") + said(b) + QStringLiteral(" [") + (le ? le->text() : QString()) + QStringLiteral("]")
                             + (b->isEnabled() ? QString() : QStringLiteral(" disabled")) + (le && le->isReadOnly() ? QStringLiteral(" ro") : QString());
                }
                printf("%s (%s) %s: caret %s%s\n", e->metaObject()->className(), qPrintable(menu), qPrintable(e->windowTitle()),
                       qPrintable(said(caretIn(e))), qPrintable(boxes));
                e->close();
            }
            prompter.clear();
            list->closeWindow();
            prompter.clear();
        }
    }
}
