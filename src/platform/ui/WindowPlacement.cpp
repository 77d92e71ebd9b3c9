/*
 * Fits a window with its frame into a room: the size is cut first, then the position is clamped.
 */
#include "platform/ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

QRect WindowPlacement::inside(const QRect& room, const QRect& g, const QMargins& frame)
{
    const QRect inner = room.marginsRemoved(frame);
    // A frame that leaves no room returns the window unchanged.
    if (inner.isEmpty())
        return g;
    QRect out = g;
    out.setWidth(std::min(g.width(), inner.width()));
    out.setHeight(std::min(g.height(), inner.height()));
    // QRect::right() is the last column inside, hence the + 1: with columns 0 to 999 a window 400
    // wide starts at 600 at most.
    out.moveLeft(std::clamp(g.left(), inner.left(), inner.right() + 1 - out.width()));
    out.moveTop(std::clamp(g.top(), inner.top(), inner.bottom() + 1 - out.height()));
    return out;
}

QMargins WindowPlacement::frameOf(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect g = window->geometry();
    if (outer.size() == g.size())
        return QMargins(8, 31, 8, 8);
    return QMargins(g.left() - outer.left(), g.top() - outer.top(), outer.right() - g.right(), outer.bottom() - g.bottom());
}

void WindowPlacement::keepOnScreen(QWidget* window)
{
    const QScreen* s = window->screen();
    if (!s)
        return;
    const QRect g = window->geometry();
    const QRect placed = inside(s->availableGeometry(), g, frameOf(window));
    if (placed != g)
        window->setGeometry(placed);
}

}  // namespace ui
