#include "costing/PostingGate.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"

namespace costing {

QString PostingGate::closeText()
{
    return QStringLiteral("Tanggal yang dimasukkan telah mengalami tutup periode...!!!");
}

QString PostingGate::noPostRightText()
{
    return QStringLiteral("Maaf, anda tidak berhak untuk menposting data ini...!!!");
}

QString PostingGate::lockText(const QDate& lockDate)
{
    return QStringLiteral("Tanggal harus lebih besar dari periode yang dilock ") + lockDate.toString(QStringLiteral("dd-MM-yyyy"))
           + QStringLiteral("...!!!");
}

PostingGate::Verdict PostingGate::closeRefusal(const QDate& date)
{
    if (dCloseDate.isValid() && date <= dCloseDate)
        return Verdict::refuse(closeText());
    return Verdict::allow();
}

PostingGate::Verdict PostingGate::lockRefusal(const QDate& date, const QDate& lockDate)
{
    if (!lockDate.isValid() || date > lockDate)
        return Verdict::allow();
    if (oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 3, false))
        return Verdict::allow();
    return Verdict::refuse(lockText(lockDate));
}

PostingGate::Verdict PostingGate::check(const QString& module, const QDate& date)
{
    if (!oSystem->AllowAccess(module, 5, false))
        return Verdict::refuse(noPostRightText());
    const Verdict close = closeRefusal(date);
    if (!close.allowed())
        return close;
    QDate lock;
    try {
        lock = GetLockDate();
    } catch (const DatabaseError& e) {
        return Verdict::refuse(e.text());
    }
    return lockRefusal(date, lock);
}

}  // namespace costing
