#pragma once

#include "costing/CostReplay.h"

#include <QDate>
#include <QString>
#include <QVector>

// The month-end close of the login company and location (sPTID, sLOID) on oCnn, and its undoing.
//
// A close freezes every month up to the last day of the chosen one: it replays the cost layers up to that day
// (which also keeps a snapshot of the layers carried from the previous close), books the closing inventory
// journals, rolls the layers forward so that what is left is the next month's opening stock, carries the
// supplier and customer balances forward and records the close in Inv_Close_Periode. The replay and the rest
// commit together: any failure leaves layers, snapshot, journals, balances and close rows as they were.
//
// The reopen undoes a close and every later one in one transaction: it deletes their closing journals,
// restores the layers from the snapshot of the month before, restores the partner balances of that month,
// deletes the close rows and replays the layers of the months it opened.
//
// Journals: the closing journals are written under the login location (the journal key is company, location
// and number); a close replaces, and a reopen deletes, only the login location's 'INV_JP' journals, and the
// reopen's sweep of lines left without a header takes only the login location's lines.
namespace costing {

// A close or reopen runs long and is often started after the program sat idle: before it reads anything it
// connects again once when the session to the database is gone (the server restarted). When the database
// cannot be reached it tells the operator the lost-connection words naming the work ("Tutup Periode gagal: koneksi
// ke database terputus, ...") and answers false; so does a close or reopen that loses the connection on the way
// (nothing of it is saved). `work`: "Tutup Periode-" or "Buka Kembali Tutup Periode-".
bool reconnectBeforeRun(const QString& work);

// The last day of the month of a "yyyyMM" period text; an invalid date when the text is not such a period.
QDate closeDateOf(const QString& period);

// True when no posted-state check finds an unposted document in any month the close of `period` covers (the
// months after dCloseDate up to the chosen one). At the first module with one it shows "Ada Transaksi di modul
// <label> belum terposting...!!!" and answers false; a database failure is shown and answers false too.
bool CheckPosted(const QString& period);

// The whole close of `period` ("yyyyMM"). True when it was committed; dCloseDate is then its close date. On a
// failure the transaction is rolled back and the answer is false; the operator reads in the system's words which
// step of the close failed and that nothing was saved ("Tutup Periode: Close Stock gagal: ..."; a lost connection
// as "Tutup Periode gagal: koneksi ke database terputus, ..."), with the
// reference under which the database's text went to the program's log (the replay shows its own messages).
// The new running month is replayed (RecalcFIFOAfterClose) in the same transaction, once the close is recorded:
// a replay that fails or runs short calls the whole close off ("Tutup Periode dibatalkan, tidak ada yang
// disimpan: ..."), so that the month after a close is never left without its layers.
bool TutupPeriode(const QString& period);

// The steps of the close, each inside the caller's transaction; a failing statement throws DatabaseError.
void JurnalPenutup(const QDate& closeDate);
void CloseStock(const QDate& closeDate);
void CloseVendor(const QDate& closeDate);
void CloseCustomer(const QDate& closeDate);
// Records the close (replacing a row of the same date) with dCloseDate as its previous close date, then sets
// dCloseDate to the close date.
void SaveClosePeriode(const QDate& closeDate);

// True when the ledger program has closed `closeDate` or later for the company and location (a 'GL' row).
bool IsGLClosed(const QDate& closeDate);

// Undoes the close of `closeDate` (whose previous close date is `lastCloseDate`) and every later close, in one
// transaction with a progress window of five steps, and replays the months so opened (RecalcFIFOForReopen) in
// that same transaction: the reopen and the replay commit together or not at all, so that no month is ever open
// without its layers. True when committed; dCloseDate is then `lastCloseDate`. On a failure nothing changes and
// the failing step is told as the close tells it ("Buka Kembali Tutup Periode gagal: ..." for the replay and the
// commit; "Buka Kembali Tutup Periode dibatalkan, tidak ada yang disimpan: ..." when the replay runs short).
bool BukaPeriode(const QDate& closeDate, const QDate& lastCloseDate);

// The reopen's steps, inside the caller's transaction; a failing statement throws DatabaseError.
void BatalJurnal(const QDate& closeDate, const QDate& latestCloseDate);
void BatalCloseStock(const QDate& lastCloseDate);
void BatalCloseVendor(const QDate& lastCloseDate);
void BatalCloseCustomer(const QDate& lastCloseDate);
void BatalClosePeriode(const QDate& lastCloseDate);

// The steps of the last TutupPeriode or BukaPeriode with their wall-clock time, in the order they ran (the
// close's first step is its replay, followed by the replay's own phases, indented); one that stopped early has
// the steps it reached.
QVector<ReplayPhase> lastClosePhases();

// The number of a closing journal of a day: "JP-" + yyyyMMdd + "001".
QString closingJournalNumber(const QDate& day);

}  // namespace costing
