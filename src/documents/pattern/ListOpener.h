#pragma once

#include "core/OpenerRegistry.h"
#include "platform/ui/WindowHost.h"

#include <QVariant>

namespace documents {

// The opener `name` of a document list that is also a picker: with "data" (the caller's data class, its partner
// and, where the list needs it, currency set) and "find" it opens a list of its own as that caller's picker, and
// closing hands back the picked flag; without "data" it shows the one list of the menu.
template <class List, class Data>
void registerListOpener(const QString& name)
{
    OpenerRegistry::instance().add(name, [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        auto* caller = static_cast<Data*>(args.value(QStringLiteral("data")).value<void*>());
        if (!caller) {
            ui::WindowHost::instance<List>()->ShowMe();
            return;
        }
        auto* picker = new List();
        picker->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(picker, &List::MeClose, picker, [onClose](bool picked) {
            if (onClose)
                onClose(picked, {});
        });
        picker->ShowLookUp(caller, args.value(QStringLiteral("find")));
    });
}

}  // namespace documents
