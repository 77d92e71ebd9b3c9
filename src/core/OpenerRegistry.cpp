#include "core/OpenerRegistry.h"

OpenerRegistry& OpenerRegistry::instance()
{
    static OpenerRegistry registry;
    return registry;
}

void OpenerRegistry::add(const QString& windowClass, Opener opener)
{
    m_openers.insert(windowClass, std::move(opener));
    emit registered(windowClass);
}

void OpenerRegistry::remove(const QString& windowClass)
{
    if (m_openers.remove(windowClass) > 0)
        emit removed(windowClass);
}

bool OpenerRegistry::has(const QString& windowClass) const { return m_openers.contains(windowClass); }

bool OpenerRegistry::open(const QString& windowClass, const QVariantMap& args, const CloseHandler& onClose)
{
    const auto it = m_openers.constFind(windowClass);
    if (it == m_openers.constEnd())
        return false;
    // A copy: the opener may replace its own registration while it runs.
    const Opener opener = it.value();
    opener(args, onClose ? onClose : CloseHandler([](bool, const QVariantMap&) {}));
    return true;
}

QStringList OpenerRegistry::names() const { return m_openers.keys(); }
