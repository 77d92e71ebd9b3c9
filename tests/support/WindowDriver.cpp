#include "WindowDriver.h"

#include "platform/ui/LineGrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QString plainCaption(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption;
}

int& pendingModalActions()
{
    static int n = 0;
    return n;
}

// The timers of the actions still waiting for their modal window, so that a test's end can take them away.
QList<QPointer<QTimer>>& pendingModalTimers()
{
    static QList<QPointer<QTimer>> timers;
    return timers;
}

}  // namespace

// Makes a shown window the active one and waits for it. On a loaded machine the window system activates a
// window just shown (a modal dialog above all) some time after the show; until then the window has no focus
// widget, and a key sent to it would reach the window itself and be lost.
static void makeActive(QWidget* top)
{
    if (!top || !top->isVisible() || QApplication::activeWindow() == top)
        return;
    top->activateWindow();
    QApplication::setActiveWindow(top);
    // Offscreen, a window may never report itself active; the driver goes on either way.
    (void)QTest::qWaitForWindowActive(top, 2000);
}

WindowDriver::WindowDriver(QWidget* window) : m_window(window)
{
    EXPECT_NE(window, nullptr) << "no window to drive";
}

void WindowDriver::show()
{
    if (!m_window)
        return;
    if (!m_window->isVisible())
        m_window->show();
    QWidget* top = m_window->window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(top)) << "window not exposed";
    top->activateWindow();
    QApplication::setActiveWindow(top);
    settle();
}

QWidget* WindowDriver::widget(const QString& name) const
{
    if (!m_window)
        return nullptr;
    if (m_window->objectName() == name)
        return m_window;
    QWidget* w = m_window->findChild<QWidget*>(name);
    if (!w)
        ADD_FAILURE() << "no control named " << name.toStdString() << " in "
                      << m_window->metaObject()->className();
    return w;
}

QAbstractButton* WindowDriver::button(const QString& nameOrCaption) const
{
    if (!m_window)
        return nullptr;
    if (auto* b = m_window->findChild<QAbstractButton*>(nameOrCaption))
        return b;
    const QString wanted = plainCaption(nameOrCaption);
    const auto all = m_window->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : all)
        if (plainCaption(b->text()) == wanted && b->isVisibleTo(m_window))
            return b;
    ADD_FAILURE() << "no button " << nameOrCaption.toStdString() << " in " << m_window->metaObject()->className();
    return nullptr;
}

void WindowDriver::focus(const QString& name)
{
    QWidget* w = widget(name);
    if (!w)
        return;
    // A box takes the focus only in the active window; on a loaded machine the window system may not yet
    // have activated a window just shown, so make the box's window the active one first.
    makeActive(w->window());
    // Coming into the box as by Tab, also when it has the focus already (it then selects its text again).
    if (QWidget* f = QApplication::focusWidget(); f && (f == w || w->isAncestorOf(f)))
        f->clearFocus();
    w->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()))
        << name.toStdString() << " did not take the focus (is the window active?)";
}

void WindowDriver::type(const QString& name, const QString& text)
{
    focus(name);
    QWidget* w = widget(name);
    if (!w)
        return;
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->selectAll();
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w))
        sb->selectAll();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->selectAll();
    typeHere(text);
}

void WindowDriver::typeHere(const QString& text)
{
    if (m_window)
        makeActive(m_window->window());
    QWidget* target = QApplication::focusWidget();
    if (m_window && (!target || target->window() != m_window->window()))
        target = m_window->window()->focusWidget();  // activation may lag behind the show (see key())
    if (!target) {
        ADD_FAILURE() << "no widget has the focus to type into";
        return;
    }
    QTest::keyClicks(target, text);
    settle();
}

void WindowDriver::paste(const QString& name, const QString& text)
{
    focus(name);
    auto* box = qobject_cast<QLineEdit*>(widget(name));
    if (!box) {
        ADD_FAILURE() << "no line box " << name.toStdString() << " to paste into";
        return;
    }
    box->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    settle();
}

void WindowDriver::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The focus widget of the driven window, also while the window system has not yet made that window the
    // active one (on a loaded machine activation lags behind the show): the application's focus widget is
    // then still another window's.
    if (m_window)
        makeActive(m_window->window());
    QWidget* target = QApplication::focusWidget();
    if (m_window && (!target || target->window() != m_window->window()))
        target = m_window->window()->focusWidget();
    if (!target)
        target = m_window;
    if (!target)
        return;
    QTest::keyClick(target, key, modifiers);
    settle();
}

void WindowDriver::key(const QString& name, Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    focus(name);
    key(k, modifiers);
}

void WindowDriver::click(const QString& nameOrCaption)
{
    QAbstractButton* b = button(nameOrCaption);
    if (!b)
        return;
    if (!b->isEnabled()) {
        ADD_FAILURE() << "button " << nameOrCaption.toStdString() << " is disabled";
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

void WindowDriver::choose(const QString& comboName, const QString& entry)
{
    auto* cb = get<QComboBox>(comboName);
    if (!cb)
        return;
    const int i = cb->findText(entry);
    if (i < 0) {
        ADD_FAILURE() << "combo " << comboName.toStdString() << " has no entry " << entry.toStdString();
        return;
    }
    cb->setFocus(Qt::TabFocusReason);
    cb->setCurrentIndex(i);
    emit cb->activated(i);
    emit cb->textActivated(cb->itemText(i));
    settle();
}

QString WindowDriver::text(const QString& name) const
{
    QWidget* w = widget(name);
    if (!w)
        return QString();
    if (w == m_window && w->isWindow())
        return w->windowTitle();
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->currentText();
    if (auto* sb = qobject_cast<QAbstractSpinBox*>(w))
        return sb->text();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        return pe->toPlainText();
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return te->toPlainText();
    return w->windowTitle();
}

bool WindowDriver::enabled(const QString& name) const
{
    QWidget* w = widget(name);
    return w && w->isEnabled();
}

bool WindowDriver::visible(const QString& name) const
{
    QWidget* w = widget(name);
    return w && m_window && w->isVisibleTo(m_window) && m_window->isVisible();
}

bool WindowDriver::checked(const QString& name) const
{
    auto* b = qobject_cast<QAbstractButton*>(widget(name));
    return b && b->isChecked();
}

QWidget* WindowDriver::focused() const
{
    // As in key(): while the window system has not yet made the driven window the active one, the
    // application's focus widget is another window's, and the driven window's own focus widget is the answer.
    QWidget* f = QApplication::focusWidget();
    if (m_window && (!f || f->window() != m_window->window()))
        f = m_window->window()->focusWidget();
    return f;
}

QString WindowDriver::focusedName() const
{
    QWidget* f = focused();
    // The inner line box of a spin box or combo stands for its box.
    if (f && f->objectName().isEmpty() && f->parentWidget()
        && (qobject_cast<QAbstractSpinBox*>(f->parentWidget()) || qobject_cast<QComboBox*>(f->parentWidget())))
        f = f->parentWidget();
    return f ? f->objectName() : QString();
}

void WindowDriver::typeInCell(ui::LineGrid* grid, int row, int col, const QString& text, bool commit)
{
    if (!grid)
        return;
    grid->setFocus(Qt::TabFocusReason);
    grid->select(row, col);
    QTest::keyClick(grid, Qt::Key_F2);
    settle();
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == grid) {
        ADD_FAILURE() << "cell " << row << "," << col << " did not open for editing";
        return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        int i = cb->findData(text);
        if (i < 0)
            i = cb->findText(text);
        if (i < 0) {
            ADD_FAILURE() << "the cell list has no entry " << text.toStdString();
            return;
        }
        cb->setCurrentIndex(i);
    } else if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        le->selectAll();
        QTest::keyClicks(le, text);
    }
    if (commit)
        QTest::keyClick(editor, Qt::Key_Return);
    settle();
}

void WindowDriver::clickCellButton(ui::LineGrid* grid, int row, int col)
{
    if (!grid)
        return;
    grid->setFocus(Qt::TabFocusReason);
    grid->select(row, col);
    const QRect r = grid->cellButtonRect(row, col);
    if (r.isEmpty()) {
        ADD_FAILURE() << "cell " << row << "," << col << " shows no button";
        return;
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    settle();
}

void WindowDriver::moveMouseAcross(QWidget* area, int beyond)
{
    QWindow* top = area ? area->window()->windowHandle() : nullptr;
    if (!top) {
        ADD_FAILURE() << "no shown area to move the mouse across";
        return;
    }
    // The moves reach the window as the window system's own (QTest on the window): Qt then sends the enter,
    // move, hover and leave events to the widgets under the pointer, as a hand on the mouse does.
    const auto moveTo = [&](const QPoint& at) {
        QTest::mouseMove(top, top->mapFromGlobal(area->mapToGlobal(at)));
        settle();
    };
    const int y = area->height() / 2;
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps; ++i)
        moveTo(QPoint(1 + (area->width() - 2) * i / kSteps, y));
    if (beyond <= 0) {
        moveTo(QPoint(area->width() + beyond, y));
        return;
    }
    // Out of the area on the first side where the window goes on: right, below, left, above.
    const QPoint ways[] = {{area->width() + beyond, y}, {area->width() / 2, area->height() + beyond}, {-beyond, y}, {area->width() / 2, -beyond}};
    for (const QPoint& way : ways) {
        if (QRect(QPoint(0, 0), top->size()).contains(top->mapFromGlobal(area->mapToGlobal(way)))) {
            moveTo(way);
            return;
        }
    }
    ADD_FAILURE() << "the area fills its window: the mouse cannot leave it";
}

void WindowDriver::settle(int ms)
{
    QCoreApplication::processEvents();
    if (ms > 0)
        QTest::qWait(ms);
    QCoreApplication::processEvents();
}

int clickAsStatementsFail(db::Connection& cnn, QWidget* window, const QString& button, db::Connection::Fault fault,
                          const std::function<void()>& prepare, const std::function<void(int n)>& failed, int most)
{
    WindowDriver d(window);
    for (int n = 1;; ++n) {
        prepare();
        cnn.failStatement(n, fault);
        d.click(button);
        WindowDriver::settle();
        cnn.failStatement(0);
        if (!window->isVisible())
            return n;
        if (n >= most) {
            ADD_FAILURE() << "still failing after " << most << " statements";
            return n;
        }
        failed(n);
        if (testing::Test::HasFatalFailure())
            return n;
    }
}

void onNextModal(std::function<void(QWidget* modal)> action, int timeoutMs)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer();
    timer->setInterval(10);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    ++pendingModalActions();
    pendingModalTimers().removeAll(nullptr);
    pendingModalTimers() << timer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, clock, timeoutMs, action]() {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m != before.data() && m->isVisible()) {
            timer->stop();
            timer->deleteLater();
            --pendingModalActions();
            QPointer<QWidget> modal(m);
            action(m);
            if (modal && modal->isVisible() && QApplication::activeModalWidget() == modal.data()) {
                ADD_FAILURE() << "the modal window " << modal->metaObject()->className() << " was left open";
                if (auto* d = qobject_cast<QDialog*>(modal.data()))
                    d->reject();
                else
                    modal->close();
            }
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            --pendingModalActions();
            ADD_FAILURE() << "no modal window appeared within " << timeoutMs << " ms";
        }
    });
    timer->start();
}

bool modalActionsPending()
{
    return pendingModalActions() > 0;
}

int cancelModalActions()
{
    int cancelled = 0;
    for (const QPointer<QTimer>& t : std::as_const(pendingModalTimers())) {
        if (!t || !t->isActive())
            continue;
        t->stop();
        t->deleteLater();
        --pendingModalActions();
        ++cancelled;
    }
    pendingModalTimers().clear();
    return cancelled;
}

}  // namespace testsupport
