/*
 * Binds the name frmStockFIFO to a handler that shows the WindowHost's window for the product in
 * the arguments; an argument left out arrives as empty text, and the close handler is ignored.
 */
#include "costing/CostingWindows.h"

#include "core/OpenerRegistry.h"
#include "costing/frmStockFIFO.h"
#include "platform/ui/WindowHost.h"

void registerCostingWindows()
{
    OpenerRegistry::instance().add(QStringLiteral("frmStockFIFO"),
                                   [](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
                                       ui::WindowHost::instance<frmStockFIFO>()->ShowMe(
                                           args.value(QStringLiteral("code")).toString(),
                                           args.value(QStringLiteral("name")).toString());
                                   });
}
