/*
 * Looks up a window's opener by class name, asks the window's right, then runs the opener, with a
 * do-nothing close handler when the caller gave none.
 */
#include "core/OpenerRegistry.h"

#include "core/MenuAccess.h"

OpenerRegistry& OpenerRegistry::instance()
{
    static OpenerRegistry registry;
    return registry;
}

bool OpenerRegistry::open(const QString& windowClass, const QVariantMap& args, const CloseHandler& onClose)
{
    const auto opener = entry(windowClass);
    if (!opener)
        return false;
    if (!MenuAccess::allowsWindow(windowClass, args))
        return true;
    (*opener)(args, onClose ? onClose : CloseHandler([](bool, const QVariantMap&) {}));
    return true;
}
