/*
 * Runs the month dialog modally and passes its choice back through the references, which stay
 * untouched on cancel.
 */
#include "documents/pattern/MonthChoice.h"

#include "core/frmPeriode.h"

namespace documents {

bool chooseMonth(std::unique_ptr<frmPeriode>& dialog, int& bulan, int& tahun)
{
    if (!dialog)
        dialog = std::make_unique<frmPeriode>();
    dialog->Bulan = bulan;
    dialog->Tahun = tahun;
    bool confirmed = false;
    const auto c = QObject::connect(dialog.get(), &frmPeriode::MeClose, dialog.get(), [&confirmed](bool ok) { confirmed = ok; });
    dialog->ShowMe();
    // The dialog outlives this call, but the handler refers to the local `confirmed`, so it must
    // go.
    QObject::disconnect(c);
    if (!confirmed)
        return false;
    bulan = dialog->Bulan;
    tahun = dialog->Tahun;
    return true;
}

}  // namespace documents
