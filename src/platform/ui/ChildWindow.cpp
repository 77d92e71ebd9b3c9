#include "platform/ui/ChildWindow.h"

#include "platform/ui/OpeningRead.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

// The least height a picker is shortened to beside its caller: a few rows of its list.
constexpr int kLeastPickerHeight = 150;

// Ctrl+F4 belongs to the main window's Window > Close, which closes the active child asking as its close box
// does. The frame's own system menu carries the same key on its Close: two actions on one key make the key do
// nothing at all (an ambiguous shortcut), so the frame gives that key up and keeps its others.
void leaveCloseKeyToTheMainWindow(QMdiSubWindow* sub)
{
    QMenu* menu = sub->systemMenu();
    if (!menu)
        return;
    const QKeySequence closeKey(Qt::CTRL | Qt::Key_F4);
    for (QAction* action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(closeKey) > 0)
            action->setShortcuts(keys);
    }
}

}  // namespace

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent)
{
}

ChildWindow::~ChildWindow()
{
    // The frame may be going away itself (the MDI area closing): only ask for its deletion, which is
    // dropped when it is already being destroyed.
    if (m_sub)
        m_sub->deleteLater();
}

void ChildWindow::ShowMe()
{
    m_lookUp = false;
    if (m_open) {
        bringToFront();
        return;
    }
    m_picked = false;
    open(false);
}

void ChildWindow::showLookUp(const QVariant& seekValue)
{
    m_lookUp = true;
    m_seek = seekValue;
    if (m_open) {
        bringToFront();
        return;
    }
    m_picked = false;
    // Where the focus goes back to: a cell's editor goes away with the edit, so its grid stands for it.
    QWidget* focus = QApplication::focusWidget();
    if (m_lookUpOwner && (!focus || focus->window() != m_lookUpOwner->window()))
        focus = m_lookUpOwner->focusWidget();  // the owner's focus while the window system has not activated it
    for (QWidget* up = focus; up; up = up->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(up))
            focus = view;
    m_returnFocus = focus;
    open(m_lookUpModal || QApplication::activeModalWidget() != nullptr);
}

void ChildWindow::open(bool modal)
{
    m_open = true;
    m_loading = true;
    m_closing = false;
    const OpeningRead read;
    {
        const std::shared_ptr<void> naming = OpeningRead::named(windowTitle());
        onLoad();
    }
    if (read.failed()) {
        // The window's data could not be read: it is not shown as if there were none.
        m_open = false;
        m_loading = false;
        read.tell(windowTitle());
        onUnload();
        if (m_lookUp)
            emit MeClose(false);
        return;
    }
    QMdiArea* area = WindowHost::mdiArea();
    QWidget* owner = m_lookUp && m_lookUpOwner && m_lookUpOwner->isVisible() ? m_lookUpOwner.data() : nullptr;
    if (!modal && area && !owner) {
        // A picker's caller is the child window active when it opens (a report window, a list).
        QMdiSubWindow* caller = m_lookUp ? area->activeSubWindow() : nullptr;
        m_sub = area->addSubWindow(this);
        m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
        leaveCloseKeyToTheMainWindow(m_sub);
        m_sub->setWindowTitle(windowTitle());
        m_sub->resize(m_lastSize.isValid() ? m_lastSize : openingSize(area->viewport()->size()));
        show();  // hidden when it was closed before
        m_sub->show();
        if (caller && caller != m_sub && caller->isVisible() && !caller->isMaximized())
            m_sub->setGeometry(besideCaller(area->viewport()->rect(), caller->geometry(), m_sub->geometry().size(),
                                            m_sub->minimumSizeHint().height()));
        else if (!m_sub->isMaximized())
            // Wherever the area placed it (beside the windows open already), all of it in sight.
            m_sub->setGeometry(WindowPlacement::inside(area->viewport()->rect(), m_sub->geometry()));
        area->setActiveSubWindow(m_sub);
        m_activation = connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
            if (m_open && !m_closing && w && w != m_sub) {
                onOtherChildActivated();
                emit otherChildActivated();
            }
        });
    } else {
        if (modal)
            owner = QApplication::activeModalWidget();
        // Shown again while Qt still counts its last showing as the modal one, or over a window that it owns
        // itself: never its own parent.
        if (owner == this)
            owner = parentWidget();
        for (QWidget* up = owner; up; up = up->parentWidget())
            if (up == this) {
                owner = nullptr;
                break;
            }
        setParent(owner, Qt::Window);
        setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        show();
        WindowPlacement::keepOnScreen(this);
        raise();
        activateWindow();
    }
}

QRect ChildWindow::besideCaller(const QRect& area, const QRect& caller, const QSize& size, int minHeight)
{
    // Beside the caller, leaving all of it (its buttons included) in sight: right or left of it where the picker's
    // width fits, else below or above it (the side with more room), shortened to the room there as long as a few
    // rows still show. Where no side has the room it opens at the area's top left, over the caller.
    const int w = std::min(size.width(), area.width());
    const int h = std::min(size.height(), area.height());
    if (area.right() - caller.right() >= w)
        return QRect(caller.right() + 1, area.top(), w, h);
    if (caller.left() - area.left() >= w)
        return QRect(caller.left() - w, area.top(), w, h);
    const int x = std::clamp(caller.left(), area.left(), area.right() + 1 - w);
    const int below = area.bottom() - caller.bottom();
    const int above = caller.top() - area.top();
    if (std::max(below, above) >= std::max(minHeight, kLeastPickerHeight)) {
        if (below >= above)
            return QRect(x, caller.bottom() + 1, w, std::min(h, below));
        return QRect(x, caller.top() - std::min(h, above), w, std::min(h, above));
    }
    return QRect(area.topLeft(), QSize(w, h));
}

void ChildWindow::bringToFront()
{
    if (!m_open)
        return;
    if (m_sub) {
        if (m_sub->isMinimized())
            m_sub->showNormal();
        if (QMdiArea* area = m_sub->mdiArea())
            area->setActiveSubWindow(m_sub);
        m_sub->raise();
    } else {
        raise();
        activateWindow();
    }
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus();
}

bool ChildWindow::closeWindow()
{
    if (!m_open)
        return true;
    if (m_sub)
        m_sub->close();
    else
        close();
    return !m_open;
}

void ChildWindow::pick()
{
    m_picked = true;
    closeWindow();
}

void ChildWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_open && m_loading) {
        m_loading = false;
        onFirstActivate();
    }
}

QSize ChildWindow::openingSize(const QSize& area) const
{
    QSize want = m_sub->sizeHint();
    int tableWidth = 0, tableHint = 0;
    for (const QTableView* t : findChildren<QTableView*>()) {
        if (t->isHidden())
            continue;
        int w = 2 * t->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        if (t->verticalHeader()->isVisible())
            w += std::max(t->verticalHeader()->sizeHint().width(), 24);
        for (int c = 0; c < t->horizontalHeader()->count(); ++c)
            if (!t->isColumnHidden(c))
                w += t->columnWidth(c);
        if (w > tableWidth) {
            tableWidth = w;
            tableHint = t->sizeHint().width();
        }
    }
    if (tableWidth > 0)
        want.setWidth(std::max(want.width(), want.width() - tableHint + tableWidth));
    want.setHeight(std::max(want.height(), area.height() * 2 / 3));
    return want.boundedTo(area);
}

void ChildWindow::detach()
{
    disconnect(m_activation);
    if (m_sub && !m_sub->isMaximized() && !m_sub->isMinimized())
        m_lastSize = m_sub->size();
    if (m_sub) {
        QMdiSubWindow* sub = m_sub;
        m_sub = nullptr;
        sub->setWidget(nullptr);  // gives this window back without a parent
        sub->deleteLater();
    } else if (parentWidget() || isWindow()) {
        // Hidden first: a modal window that drops its modality while shown stays on the application's modal
        // stack, and the next modal opening would take it as its own owner.
        hide();
        setWindowModality(Qt::NonModal);
        setParent(nullptr);
    }
}

void ChildWindow::closeEvent(QCloseEvent* event)
{
    if (!m_open || m_closing) {
        event->accept();
        return;
    }
    if (!onQueryUnload()) {
        event->ignore();
        return;
    }
    m_closing = true;
    m_open = false;
    m_loading = false;
    onUnload();
    detach();
    hide();
    event->accept();
    m_closing = false;
    if (m_lookUp && m_returnFocus && m_returnFocus->isVisible()) {
        // The caller's window becomes the active one again once this one is gone (the window system may first
        // hand the activation elsewhere), its focus where the picker was opened unless the caller moves it.
        m_returnFocus->setFocus(Qt::OtherFocusReason);
        QPointer<QWidget> back = m_returnFocus->window();
        back->activateWindow();
        QTimer::singleShot(0, back, [back] {
            if (back && back->isVisible() && !back->isActiveWindow())
                back->activateWindow();
        });
    }
    m_returnFocus = nullptr;
    emit MeClose(m_picked);
}

}  // namespace ui

#include "moc_ChildWindow.cpp"
