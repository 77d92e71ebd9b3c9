#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The menu bar of the main window, item by item in display order: name, caption, state at design, the right
// that sets it after each login, and what it opens. The main window builds its menus from this table and
// dispatches a click through the MenuRegistry (or the opener of the item's window class).
struct MenuItemDef {
    enum class Kind {
        Menu,       // a menu of the bar or a submenu: opens its items
        Separator,  // "-"
        Window,     // opens the window of another library (registered there)
        Procedure,  // runs a procedure of another library (registered there by the item's name)
        Builtin,    // handled by the main window itself
        Empty,      // an empty procedure: available as its design and right say, a click does nothing
        Nothing     // an item of the design without an action: never available
    };
    enum class RightSets { None, Visible, Enabled };

    QString key;
    QString parent;  // empty for the menus of the bar
    QString caption;
    Kind kind = Kind::Nothing;
    bool hidden = false;    // not visible at design
    bool disabled = false;  // not enabled at design
    RightSets sets = RightSets::None;
    QString module;   // rights module of the item
    int right = -1;
    QString module2;  // a second right joined by "or"
    int right2 = -1;
    QString window;   // the window class it opens
    QString mode;     // the mode letter passed to the window
    QStringList gate; // link-account keys that must all be set before the window opens
    QString gateMessage;
};

namespace MenuTree {

const QVector<MenuItemDef>& items();
const MenuItemDef* find(const QString& key);

}  // namespace MenuTree
