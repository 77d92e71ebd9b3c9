#include "core/MenuAccess.h"

#include "core/Globals.h"
#include "core/MenuRegistry.h"
#include "core/MenuTree.h"
#include "core/clsSystem.h"

namespace MenuAccess {

bool allows(const MenuItemDef& item, bool tell)
{
    if (item.sets == MenuItemDef::RightSets::None)
        return true;
    // Without a service object no right can be read: nothing is granted.
    if (!oSystem)
        return false;
    if (oSystem->AllowAccess(item.module, item.right, false))
        return true;
    if (!item.module2.isEmpty() && oSystem->AllowAccess(item.module2, item.right2, false))
        return true;
    if (tell)
        oSystem->AllowAccess(item.module, item.right, true);
    return false;
}

bool allowsWindow(const QString& windowClass, const QVariantMap& args)
{
    if (args.value(QStringLiteral("lookup")).toBool())
        return true;
    const QString mode = args.value(QStringLiteral("mode")).toString();
    const MenuItemDef* asked = nullptr;
    for (const MenuItemDef& item : MenuTree::items()) {
        // Only the items the menu opens through this window's opener (an item with an action of its own runs
        // that, and MenuRegistry asks its right).
        if (item.kind != MenuItemDef::Kind::Window || item.window != windowClass || item.mode != mode
            || MenuRegistry::instance().has(item.key))
            continue;
        if (allows(item, false))
            return true;
        if (!asked)
            asked = &item;
    }
    return !asked || allows(*asked, true);
}

}  // namespace MenuAccess
