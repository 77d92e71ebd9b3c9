#include "costing/PostingGate.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"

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
    switch (oSystem->AccessTo(QStringLiteral("INV_CLOSE"), 3)) {
    case clsSystem::Access::Granted:
        return Verdict::allow();
    case clsSystem::Access::Refused:
        return Verdict::refuse(lockText(lockDate));
    case clsSystem::Access::Unread:
        break;
    }
    // The supervisor's right could not be read: told as that failure, never as the lock.
    return Verdict::refuse(oSystem->AccessReadFailure(QStringLiteral("Pemeriksaan hak posting")));
}

PostingGate::Verdict PostingGate::check(const QString& module, const QDate& date)
{
    // A read that failed is told as the failure it is, in the system's words with the log reference of the
    // database's text, never as a right the operator lacks; nothing of it is left pending in the error state.
    switch (oSystem->AccessTo(module, 5)) {
    case clsSystem::Access::Granted:
        break;
    case clsSystem::Access::Refused:
        return Verdict::refuse(noPostRightText());
    case clsSystem::Access::Unread:
        return Verdict::refuse(oSystem->AccessReadFailure(QStringLiteral("Pemeriksaan hak posting")));
    }
    const Verdict close = closeRefusal(date);
    if (!close.allowed())
        return close;
    QDate lock;
    try {
        lock = GetLockDate();
    } catch (const DatabaseError& e) {
        return Verdict::refuse(failure::worded(failure::Doing::step(QStringLiteral("Pemeriksaan tanggal lock")), e.text(), true));
    }
    return lockRefusal(date, lock);
}

PostingGate::Verdict PostingGate::recheck(const QDate& date)
{
    lockLayers();
    const auto rs = query(QStringLiteral("select CloseDate, Last_CloseDate from Inv_Close_Periode where PTID=? and LOID=?"
                                         " and Program='ORV' order by CloseDate desc limit 1"),
                          {sPTID, sLOID});
    if (!rs->Eof()) {
        const QDate close = db::dateOf(rs->value(QStringLiteral("CloseDate")));
        const QDate last = db::dateOf(rs->value(QStringLiteral("Last_CloseDate")));
        // The stored close is the truth (a close or a reopen elsewhere); without any, the date of the login stays.
        if (close.isValid()) {
            dCloseDate = close;
            if (last.isValid())
                dLastCloseDate = last;
        }
    }
    const Verdict close = closeRefusal(date);
    if (!close.allowed())
        return close;
    return lockRefusal(date, GetLockDate());
}

}  // namespace costing
