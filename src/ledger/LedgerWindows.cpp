/*
 * Maps four window names to lambdas in OpenerRegistry, so that a caller opens a ledger window with
 * an argument map and an optional close handler. The account picker is the one entry that reads
 * its arguments and answers with data; the others ignore the map and answer with an empty one. The
 * picker and the two modal windows are locals of their lambda and end with it, while the
 * regeneration window comes from WindowHost and outlives the call.
 */
#include "ledger/LedgerWindows.h"

#include "core/OpenerRegistry.h"
#include "ledger/clsGL.h"
#include "ledger/frmCheckJurnal.h"
#include "ledger/frmGL.h"
#include "ledger/frmGenerateGL.h"
#include "ledger/frmPostTransaksi.h"
#include "platform/ui/WindowHost.h"

void registerLedgerWindows()
{
    OpenerRegistry::instance().add(
        QStringLiteral("frmGL"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
            // The test is for the key, not its value: a "LookType" that is present but empty still
            // wins over "mode".
            const QVariant kind = args.contains(QStringLiteral("LookType")) ? args.value(QStringLiteral("LookType"))
                                                                             : args.value(QStringLiteral("mode"));
            const QVariant find = args.contains(QStringLiteral("find")) ? args.value(QStringLiteral("find"))
                                                                         : args.value(QStringLiteral("ID"));
            // The picker works on this object through a pointer, and it is declared before the
            // window so that it is destroyed after it.
            clsGL data;
            frmGL window;
            bool picked = false;
            QObject::connect(&window, &frmGL::MeClose, &window, [&picked](bool p) { picked = p; });
            window.ShowLookUp(&data, find.toString(), kind.toString());
            // Without a handler nobody takes the choice, so the result is dropped.
            if (!onClose)
                return;
            // The flag is read straight after ShowLookUp, so MeClose has to have fired by the time
            // that call returns.
            if (picked)
                onClose(true, {{QStringLiteral("ID"), data.ID()},
                               {QStringLiteral("Description"), data.Description()},
                               {QStringLiteral("GLNOACC"), data.ID()},
                               {QStringLiteral("GLNAMAACC"), data.Description()}});
            else
                onClose(false, {});
        });
    // The regeneration: one instance, without modality, kept open between runs.
    OpenerRegistry::instance().add(QStringLiteral("frmGenerateGL"),
                                   [](const QVariantMap&, const OpenerRegistry::CloseHandler& onClose) {
                                       ui::WindowHost::instance<frmGenerateGL>()->ShowMe();
                                       // True here means that the window was opened; it tells
                                       // nothing of a regeneration run.
                                       if (onClose)
                                           onClose(true, {});
                                   });
    // The journal check and the transfer: modal over the main window.
    OpenerRegistry::instance().add(QStringLiteral("frmCheckJurnal"),
                                   [](const QVariantMap&, const OpenerRegistry::CloseHandler& onClose) {
                                       // A local window dies when the lambda ends, so ShowMe must
                                       // not return before the user has closed it.
                                       frmCheckJurnal w(ui::WindowHost::mainWindow());
                                       w.ShowMe();
                                       if (onClose)
                                           onClose(false, {});
                                   });
    OpenerRegistry::instance().add(QStringLiteral("frmPostTransaksi"),
                                   [](const QVariantMap&, const OpenerRegistry::CloseHandler& onClose) {
                                       frmPostTransaksi w(ui::WindowHost::mainWindow());
                                       w.ShowMe();
                                       if (onClose)
                                           onClose(false, {});
                                   });
}
