/*
 * Connects window class names with the code that opens the report windows. The class name is both
 * the key in the opener registry and the key into the table of openings, which says which modes a
 * window has. When an opener is called, it takes the mode from the arguments, checks it against
 * that table and shows the matching window instance. The customer statement goes its own way,
 * since it is opened for a code and not for a mode.
 */
#include "reports/ReportMenus.h"

#include "core/OpenerRegistry.h"
#include "platform/ui/WindowHost.h"
#include "reports/ReportWindowTable.h"
#include "reports/frmRepAdj.h"
#include "reports/frmRepARDue.h"
#include "reports/frmRepBeli.h"
#include "reports/frmRepHPP.h"
#include "reports/frmRepCharges.h"
#include "reports/frmRepJual.h"
#include "reports/frmRepOrder.h"
#include "reports/frmRepKasGIro.h"
#include "reports/frmRepNota.h"
#include "reports/frmRepPajak.h"
#include "reports/frmRepPanjar.h"
#include "reports/frmRepSaldo.h"
#include "reports/frmRepStock.h"
#include "reports/frmRepService.h"
#include "reports/frmRepTitipDO.h"
#include "reports/frmRepUmur.h"
#include "reports/frmRepVal.h"
#include "reports/frmRepVendor.h"

namespace {

// The opener of a report window: one instance per mode of the table of openings (a mode it does not list opens
// nothing), or the one instance of a window without modes.
template <class W>
void registerReportWindow(const QString& windowClass)
{
    // A class the table does not list is not registered at all, so a new report window needs its
    // row there as well as its line below.
    const reports::Opening* o = reports::openingOf(windowClass);
    if (!o)
        return;
    // Copied into the opener, which runs long after this function has returned.
    const QStringList modes = o->modes;
    OpenerRegistry::instance().add(windowClass, [modes](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        const QString mode = args.value(QStringLiteral("mode")).toString();
        // A missing "mode" argument reads as an empty text, so a window with modes opens only if
        // the table lists that empty mode.
        if (!modes.isEmpty() && !modes.contains(mode))
            return;
        // For a window without modes, a mode in the arguments is ignored, so it keeps to one
        // instance.
        ui::WindowHost::instance<W>(modes.isEmpty() ? QString() : mode)->ShowMe(modes.isEmpty() ? QString() : mode);
    });
}

}  // namespace

void registerReportWindows()
{
    registerReportWindow<frmRepJual>(QStringLiteral("frmRepJual"));
    registerReportWindow<frmRepBeli>(QStringLiteral("frmRepBeli"));
    registerReportWindow<frmRepUmurHtg>(QStringLiteral("frmRepUmurHtg"));
    registerReportWindow<frmRepUmurPtg>(QStringLiteral("frmRepUmurPtg"));
    registerReportWindow<frmRepValAP>(QStringLiteral("frmRepValAP"));
    registerReportWindow<frmRepValAR>(QStringLiteral("frmRepValAR"));
    registerReportWindow<frmRepSupplier>(QStringLiteral("frmRepSupplier"));
    registerReportWindow<frmRepCustomer>(QStringLiteral("frmRepCustomer"));
    registerReportWindow<frmRepVendor>(QStringLiteral("frmRepVendor"));
    registerReportWindow<frmRepPajak>(QStringLiteral("frmRepPajak"));
    registerReportWindow<frmRepAdj>(QStringLiteral("frmRepAdj"));
    registerReportWindow<frmRepHPP>(QStringLiteral("frmRepHPP"));
    registerReportWindow<frmRepOrder>(QStringLiteral("frmRepOrder"));
    registerReportWindow<frmRepStock>(QStringLiteral("frmRepStock"));
    registerReportWindow<frmRepUmurstock>(QStringLiteral("frmRepUmurstock"));
    registerReportWindow<frmRepPanjar>(QStringLiteral("frmRepPanjar"));
    registerReportWindow<frmRepNota>(QStringLiteral("frmRepNota"));
    registerReportWindow<frmRepKasGIro>(QStringLiteral("frmRepKasGIro"));
    // The statement of the customer list's current customer ("code").
    OpenerRegistry::instance().add(QStringLiteral("frmRepARDue"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        // Without a "code" argument the window is asked to show an empty code.
        ui::WindowHost::instance<frmRepARDue>()->showFor(args.value(QStringLiteral("code")).toString());
    });
    registerReportWindow<frmRepTitipDO>(QStringLiteral("frmRepTitipDO"));
    registerReportWindow<frmRepCharges>(QStringLiteral("frmRepCharges"));
    registerReportWindow<frmRepService>(QStringLiteral("frmRepService"));
}
