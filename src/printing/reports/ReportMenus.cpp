/*
 * Gives the report windows an opener in OpenerRegistry under their class names, so that they can
 * be opened by name with an optional "mode" argument. registerReportWindow looks the name up in
 * the table of openings and registers a callback that checks the mode and shows the window.
 * registerReportWindows runs it for each report class, pairing the C++ type with its name.
 */
#include "printing/reports/ReportMenus.h"

#include "core/OpenerRegistry.h"
#include "platform/ui/WindowHost.h"
#include "printing/reports/ReportWindowTable.h"
#include "printing/reports/frmRepBeli.h"
#include "printing/reports/frmRepCharges.h"
#include "printing/reports/frmRepJual.h"
#include "printing/reports/frmRepPajak.h"
#include "printing/reports/frmRepSaldo.h"
#include "printing/reports/frmRepService.h"
#include "printing/reports/frmRepTitipDO.h"
#include "printing/reports/frmRepUmur.h"
#include "printing/reports/frmRepValAR.h"
#include "printing/reports/frmRepVendor.h"

namespace {

// The opener of a report window: one instance per mode of the table of openings (a mode it does not list opens
// nothing), or the one instance of a window without modes.
template <class W>
void registerReportWindow(const QString& windowClass)
{
    const reports::Opening* o = reports::openingOf(windowClass);
    // A name without an entry in the table gets no opener at all.
    if (!o)
        return;
    // The callback keeps its own copy of the modes, not the pointer to the table entry.
    const QStringList modes = o->modes;
    OpenerRegistry::instance().add(windowClass, [modes](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        // A missing argument reads as the empty text, which a window with modes refuses unless its
        // list holds it. A window without modes ignores the argument.
        const QString mode = args.value(QStringLiteral("mode")).toString();
        if (!modes.isEmpty() && !modes.contains(mode))
            return;
        ui::WindowHost::instance<W>(modes.isEmpty() ? QString() : mode)->ShowMe(modes.isEmpty() ? QString() : mode);
    });
}

}  // namespace

// The compiler doesn't check that type and text agree; a mismatch would open one window under
// another's name.
void registerReportWindows()
{
    registerReportWindow<frmRepJual>(QStringLiteral("frmRepJual"));
    registerReportWindow<frmRepBeli>(QStringLiteral("frmRepBeli"));
    registerReportWindow<frmRepUmurHtg>(QStringLiteral("frmRepUmurHtg"));
    registerReportWindow<frmRepUmurPtg>(QStringLiteral("frmRepUmurPtg"));
    registerReportWindow<frmRepValAR>(QStringLiteral("frmRepValAR"));
    registerReportWindow<frmRepSupplier>(QStringLiteral("frmRepSupplier"));
    registerReportWindow<frmRepCustomer>(QStringLiteral("frmRepCustomer"));
    registerReportWindow<frmRepVendor>(QStringLiteral("frmRepVendor"));
    registerReportWindow<frmRepPajak>(QStringLiteral("frmRepPajak"));
    registerReportWindow<frmRepTitipDO>(QStringLiteral("frmRepTitipDO"));
    registerReportWindow<frmRepCharges>(QStringLiteral("frmRepCharges"));
    registerReportWindow<frmRepService>(QStringLiteral("frmRepService"));
}
