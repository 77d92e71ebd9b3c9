/*
 * Keeps a log of login tries in a table and works out from it how long the next try must wait.
 * failures counts an operator id's recent refused tries, waitMs turns a count into milliseconds,
 * wait spends them, and record writes the outcome that the next count will read. Counting and
 * writing share idOf and timeText, so both sides of the comparison have the same form. Time and
 * waiting go through two process-wide hooks, with the real clock and an event loop as defaults.
 */
#include "core/LoginThrottle.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QEventLoop>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>

namespace {

LoginThrottle::Clock& clockHook()
{
    static LoginThrottle::Clock clock;
    return clock;
}

LoginThrottle::Waiter& waiterHook()
{
    static LoginThrottle::Waiter waiter;
    return waiter;
}

// Fixed width with the largest unit first, so the texts sort in time order; milliseconds are
// dropped.
QString timeText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

// The wait of the program: the event loop keeps running (the window paints), nothing else is taken.
void sleepFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

int LoginThrottle::waitMs(int failures)
{
    if (failures <= kFreeFailures)
        return 0;
    // Five doublings already give 32000 ms, which the limit below cuts to 30000; stopping at 20
    // keeps the shift within 64 bits however many failures were counted.
    const int doublings = std::min(failures - kFreeFailures - 1, 20);
    return int(std::min<qint64>(qint64(kFirstWaitMs) << doublings, kMaxWaitMs));
}

QString LoginThrottle::idOf(const QString& typed) { return typed.trimmed().toUpper().left(20); }

QString LoginThrottle::workstation() { return QSysInfo::machineHostName().left(100); }

QDateTime LoginThrottle::now() { return clockHook() ? clockHook()() : QDateTime::currentDateTime(); }

// An empty function brings the default back, since now() tests the hook before calling it.
LoginThrottle::Clock LoginThrottle::setClock(Clock clock) { return std::exchange(clockHook(), std::move(clock)); }

LoginThrottle::Waiter LoginThrottle::setWaiter(Waiter waiter) { return std::exchange(waiterHook(), std::move(waiter)); }

int LoginThrottle::failures(const QString& opr, QString* failed)
{
    const QString doing = QStringLiteral("Pemeriksaan percobaan log in");
    if (!oCnn) {
        if (failed)
            *failed = failure::worded(doing, QStringLiteral("no database connection to count the login tries"), true);
        return -1;
    }
    db::Recordset rs;
    // With no success on record coalesce gives 0, so every failure in the window counts: at
    // 10:20:00 that means those from 10:05:00 on. The id is bound twice, around the cutoff.
    const bool ok = oCnn->fill(
        QStringLiteral("select count(*) as N from Sys_Login_Log where OPR=? and Success=0 and LoginTime>=? "
                       "and Log_Id > coalesce((select max(Log_Id) from Sys_Login_Log where OPR=? and Success=1), 0)"),
        rs, {idOf(opr), timeText(now().addSecs(-60 * kWindowMinutes)), idOf(opr)});
    if (!ok || rs.RecordCount() == 0) {
        const QString raw = ok ? QStringLiteral("the count of the login tries came without a row") : oCnn->errorText();
        if (failed)
            *failed = failure::worded(doing, raw, true);
        else
            failure::log(raw);
        return -1;
    }
    rs.MoveFirst();
    return rs.value(QStringLiteral("N")).toInt();
}

void LoginThrottle::wait(int ms)
{
    if (ms <= 0)
        return;
    if (waiterHook())
        waiterHook()(ms);
    else
        sleepFor(ms);
}

bool LoginThrottle::record(const QString& opr, const QString& ptid, const QString& loid, bool success)
{
    if (!oCnn)
        return false;
    const QString sql = QStringLiteral("insert into Sys_Login_Log (OPR, PTID, LOID, Workstation, LoginTime, Success) "
                                       "values (?, ?, ?, ?, ?, ?)");
    if (oCnn->execute(sql, {idOf(opr), ptid.left(3), loid.left(3), workstation(), timeText(now()), success ? 1 : 0}))
        return true;
    failure::log(QStringLiteral("a login try of '%1' (%2) could not be recorded: ").arg(idOf(opr), success ? QStringLiteral("logged in") : QStringLiteral("refused"))
                     + oCnn->errorText(),
                 sql);
    return false;
}
