#include "documents/pattern/DocumentApproval.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

bool DocumentApproval::allowed(bool approve, const QString& approver) const
{
    const bool approved = !approver.trimmed().isEmpty();
    if (approve && approved) {
        oSystem->SayAlert(approvedBy + approver + QStringLiteral("...!!!"));
        return false;
    }
    if (!approve && !approved && !notApproved.isEmpty()) {
        oSystem->SayAlert(notApproved);
        return false;
    }
    if (!oSystem->AllowAccess(module, approve ? approveRight : withdrawRight, false)) {
        oSystem->SayAlert(approve || noWithdrawRight.isEmpty() ? noRight : noWithdrawRight);
        return false;
    }
    return true;
}

bool DocumentApproval::asked(bool approve) const
{
    return oSystem->AskDialog(QStringLiteral("Apakah anda yakin untuk ") + (approve ? approveWord : withdrawWord)
                              + QStringLiteral(" transaksi ini...?"));
}
