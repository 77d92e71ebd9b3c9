#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Slows the guessing of a password down. Every try at the login window is recorded in Sys_Login_Log: the
// operator id tried (trimmed, in capitals), the company and location chosen, the workstation, the time and
// whether it logged in. The first kFreeFailures failures of an operator id since its last success (within the
// last kWindowMinutes) cost nothing; each further try of that id waits first, 1 s after the third failure and
// twice as long after each next one, never longer than kMaxWaitMs. Nobody is ever locked out: after the wait the
// right password logs in, the administrator's included.
//
// The clock and the wait are hooks, so that a test runs many tries without sleeping.
class LoginThrottle {
public:
    static constexpr int kFreeFailures = 3;
    static constexpr int kFirstWaitMs = 1000;
    static constexpr int kMaxWaitMs = 30000;
    static constexpr int kWindowMinutes = 15;

    // The wait before a try that follows `failures` failures.
    static int waitMs(int failures);
    // The failures of operator id `opr` since its last success, within the window ending now. -1 when the count
    // cannot be read: no try may pass on a count nobody read, so the login refuses the try, telling `failed` (the
    // system's words with the reference under which the database's text was logged).
    static int failures(const QString& opr, QString* failed = nullptr);
    // The wait before the next try of `opr` (waitMs of its failures); -1 when its count cannot be read (see
    // failures).
    static int waitBeforeTry(const QString& opr, QString* failed = nullptr)
    {
        const int n = failures(opr, failed);
        return n < 0 ? -1 : waitMs(n);
    }
    // Waits `ms` milliseconds through the wait hook (the program's own: the event loop runs on, taking no input).
    static void wait(int ms);
    // Records a try. A record that cannot be written does not stop the login (a failed try is refused anyway);
    // its failure goes to the program's log (failure::log) with the statement. False when it was not written.
    static bool record(const QString& opr, const QString& ptid, const QString& loid, bool success);

    // The operator id as it is recorded: trimmed, in capitals, no longer than the column.
    static QString idOf(const QString& typed);
    // This workstation's name.
    static QString workstation();

    using Clock = std::function<QDateTime()>;
    using Waiter = std::function<void(int ms)>;
    // Replace the clock and the wait; each answers the one it replaced (none: the default).
    static Clock setClock(Clock clock);
    static Waiter setWaiter(Waiter waiter);
    static QDateTime now();
};
