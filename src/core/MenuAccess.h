#pragma once

#include "core/clsSystem.h"

#include <QString>
#include <QVariantMap>

struct MenuItemDef;

// The right a menu item asks of the operator, asked wherever its window or procedure is reached: by the menu,
// and by the registries that run it (MenuRegistry::run, and OpenerRegistry::open called as the menu calls it),
// so that a window reached another way refuses an operator whose group lacks the right just as the menu does.
namespace MenuAccess {

// One read of the item's right (and of its second one when the first is refused): Granted for an item whose
// right the design leaves unset; Unread when a read failed, whichever right it was (the failure pending in
// oSystem until TellAccess tells it), so that a right that could not be read neither grants nor reads as refused.
clsSystem::Access accessOf(const MenuItemDef& item);

// Whether the login's group holds the item's right (or its second one); an item whose right the design leaves
// unset is free. With `tell`, a refusal is said as the rights say it ("Maaf, anda tidak berhak untuk ..."), a
// failed read as the failure it is.
bool allows(const MenuItemDef& item, bool tell);

// Whether the window `windowClass`, opened with `args` through its opener, may open: a window that a menu
// item opens through its opener with that mode asks the item's right (any of such items will do); a pick
// ("lookup") serves the window that asked for it and asks nothing here. A refusal is told; so is a failed read
// of the rights, which keeps the window closed.
bool allowsWindow(const QString& windowClass, const QVariantMap& args);

}  // namespace MenuAccess
