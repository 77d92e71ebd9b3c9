#include "core/MenuRegistry.h"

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
    (*action)();
    return true;
}
