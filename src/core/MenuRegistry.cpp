#include "core/MenuRegistry.h"

#include "core/MenuAccess.h"
#include "core/MenuTree.h"

MenuRegistry& MenuRegistry::instance()
{
    static MenuRegistry registry;
    return registry;
}

bool MenuRegistry::run(const QString& menuKey)
{
    const auto action = entry(menuKey);
    if (!action)
        return false;
    // The item's right is asked here too, for an item reached another way than through the enabled menu.
    if (const MenuItemDef* item = MenuTree::find(menuKey); item && !MenuAccess::allows(*item, true))
        return true;
    (*action)();
    return true;
}
