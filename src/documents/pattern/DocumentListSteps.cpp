// Steps of the document list that several lists declare: the drill-down of the current document.
#include "documents/pattern/DocumentListWindow.h"

#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"

namespace {
const QString kDrillDownWindow = QStringLiteral("frmShowValidasi");
}

DocumentListWindow::ListKey DocumentListWindow::drillDownKey(int key, int modes, const QString& mode, const QString& rightModule,
                                                             const QString& fallback, const QString& fallbackArgument)
{
    const QString opener = fallback.isEmpty() ? kDrillDownWindow : kDrillDownWindow + QLatin1Char('|') + fallback;
    return {key, modes, [=, this] { drillDown(mode, rightModule, fallback, fallbackArgument); }, opener};
}

void DocumentListWindow::drillDown(const QString& mode, const QString& rightModule, const QString& fallback,
                                   const QString& fallbackArgument)
{
    if (!hasRow())
        return;
    if (!rightModule.isEmpty() && !oSystem->AllowAccess(rightModule, 3, true))
        return;
    getData();
    OpenerRegistry& registry = OpenerRegistry::instance();
    if (fallback.isEmpty() || registry.has(kDrillDownWindow))
        registry.open(kDrillDownWindow, {{QStringLiteral("mode"), mode}, {QStringLiteral("code"), rowNumber()}});
    else
        registry.open(fallback, {{fallbackArgument, rowNumber()}});
}

