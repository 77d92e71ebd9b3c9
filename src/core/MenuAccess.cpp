#include "core/MenuAccess.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/MenuRegistry.h"
#include "core/MenuTree.h"
#include "core/clsSystem.h"

namespace MenuAccess {

clsSystem::Access accessOf(const MenuItemDef& item)
{
    if (item.sets == MenuItemDef::RightSets::None)
        return clsSystem::Access::Granted;
    // Without a service object no right can be read: nothing is granted.
    if (!oSystem)
        return clsSystem::Access::Refused;
    clsSystem::Access access = oSystem->AccessTo(item.module, item.right);
    if (access == clsSystem::Access::Refused && !item.module2.isEmpty()) {
        const clsSystem::Access second = oSystem->AccessTo(item.module2, item.right2);
        if (second != clsSystem::Access::Refused)
            access = second;
    }
    return access;
}

namespace {

// A right of the item that could not be read names the item's work: "Membuka Email Admin: pemeriksaan hak akses
// gagal: ...".
void say(const MenuItemDef& item, clsSystem::Access access)
{
    const failure::Doing naming(QStringLiteral("Membuka ") + QString(item.caption).remove(QLatin1Char('&')).simplified());
    oSystem->TellAccess(access, item.right);
}

}  // namespace

bool allows(const MenuItemDef& item, bool tell)
{
    const clsSystem::Access access = accessOf(item);
    if (access == clsSystem::Access::Granted)
        return true;
    if (tell && oSystem)
        say(item, access);
    return false;
}

bool allowsWindow(const QString& windowClass, const QVariantMap& args)
{
    if (args.value(QStringLiteral("lookup")).toBool())
        return true;
    const QString mode = args.value(QStringLiteral("mode")).toString();
    const MenuItemDef* refused = nullptr;
    for (const MenuItemDef& item : MenuTree::items()) {
        // Only the items the menu opens through this window's opener (an item with an action of its own runs
        // that, and MenuRegistry asks its right).
        if (item.kind != MenuItemDef::Kind::Window || item.window != windowClass || item.mode != mode
            || MenuRegistry::instance().has(item.key))
            continue;
        const clsSystem::Access access = accessOf(item);
        if (access == clsSystem::Access::Granted)
            return true;
        if (access == clsSystem::Access::Unread) {
            // The window stays closed, and the operator reads why: not a refusal, the rights could not be read.
            say(item, access);
            return false;
        }
        if (!refused)
            refused = &item;
    }
    if (refused && oSystem)
        oSystem->TellAccess(clsSystem::Access::Refused, refused->right);
    return !refused;
}

}  // namespace MenuAccess
