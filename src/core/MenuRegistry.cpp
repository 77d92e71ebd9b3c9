#include "core/MenuRegistry.h"

MenuRegistry& MenuRegistry::instance()
{
    static MenuRegistry registry;
    return registry;
}

void MenuRegistry::add(const QString& menuKey, Action action)
{
    m_actions.insert(menuKey, std::move(action));
    emit changed(menuKey);
}

void MenuRegistry::remove(const QString& menuKey)
{
    if (m_actions.remove(menuKey) > 0)
        emit changed(menuKey);
}

bool MenuRegistry::has(const QString& menuKey) const { return m_actions.contains(menuKey); }

bool MenuRegistry::run(const QString& menuKey)
{
    const auto it = m_actions.constFind(menuKey);
    if (it == m_actions.constEnd())
        return false;
    const Action action = it.value();
    action();
    return true;
}
