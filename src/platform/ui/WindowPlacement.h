#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace ui {

// Where a window opens so that all of it, its frame and title bar included, lies inside the room it has (the
// screen's free area, or the multiple-document area for a child window): moved in as little as it takes, and
// shortened or narrowed where it is larger than the room.
class WindowPlacement {
public:
    // `g` (the window without its frame) moved and, where it must be, shrunk so that `g` plus `frame` lies in
    // `room`; unchanged when it already does.
    static QRect inside(const QRect& room, const QRect& g, const QMargins& frame = QMargins());
    // The frame the window system puts around a top-level window: measured where it has one already, else the
    // usual title bar and borders.
    static QMargins frameOf(const QWidget* window);
    // A top-level window kept within its screen's free area.
    static void keepOnScreen(QWidget* window);
};

}  // namespace ui
