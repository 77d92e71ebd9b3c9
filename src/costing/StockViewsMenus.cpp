/*
 * Registers openers for three stock windows by name and then adds the stock rebuild commands. The
 * stock-per-warehouse and balance openers build a window for the call and report false with no
 * data once ShowMe returns.
 */
#include "costing/StockViewsMenus.h"

#include "core/OpenerRegistry.h"
#include "costing/StockFifoRebuild.h"
#include "costing/frmHistory.h"
#include "costing/frmSaldoStock.h"
#include "costing/frmStockWH.h"
#include "platform/ui/WindowHost.h"

void registerStockViews()
{
    OpenerRegistry& r = OpenerRegistry::instance();
    r.add(QStringLiteral("frmStockWH"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmStockWH window;
        window.ShowMe(args.value(QStringLiteral("code")).toString(), args.value(QStringLiteral("name")).toString());
        if (onClose)
            onClose(false, {});
    });
    r.add(QStringLiteral("frmSaldoStock"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        frmSaldoStock window;
        window.ShowMe(args.value(QStringLiteral("code")).toString());
        if (onClose)
            onClose(false, {});
    });
    // This opener uses the instance WindowHost supplies instead of a local window, and it does not
    // call the close handler.
    r.add(QStringLiteral("frmHistory"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        ui::WindowHost::instance<frmHistory>()->ShowMe(args.value(QStringLiteral("code")).toString());
    });
    costing::registerStockFifoRebuild();
}
