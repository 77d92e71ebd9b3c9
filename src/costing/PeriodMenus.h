#pragma once

// Registers the period-control items of the main window's menu: the replay of the cost layers
// (mnuRecalFIFO), the month-end close (mnuTutupPeriode), the reopen (mnuBukaPeriode) and the daily lock window
// (frmLockDaily, opened by mnuDailyLock).
void registerPeriodControl();

// The flows behind the items, one call each as the menu runs them (tests drive them too).
namespace periodflow {
void recalcFifo();
void closePeriod();   // shows the month-and-year dialog; the close runs when it returns a month
void reopenPeriod();  // shows the reopen window
void dailyLock();
}  // namespace periodflow
