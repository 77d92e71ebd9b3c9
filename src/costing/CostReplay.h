#pragma once

#include <QString>
#include <QVector>

namespace costing {

// The monthly cost replay: rebuilds the cost layers of the running month (documents dated after dCloseDate)
// in one transaction on oCnn:
//   1. deletes every layer of the login company and location made in the running month (InitQty 0) and
//      resets OutQty and OutBal of the opening layers;
//   2. with a period end ("yyyyMMdd", the last day of the month being closed): replaces the snapshot of the
//      month of dCloseDate in Inv_FIFO_Close with the opening layers, and replays only documents dated up to
//      that day;
//   3. lists the posted documents of the running month in a work table, one row per document and kind letter
//      (CostReplayRegistry.h), and costs them through the registered members in the order date, letter,
//      number, so that on one day every incoming document is costed before anything is issued; the progress
//      window steps once per row. A sales return that this order reaches before a sale it gives goods back from
//      (on the sale's day, or dated before it) is costed right after that sale instead, so that it takes the cost
//      the sale goes out at in this replay; a document that takes from the layers of a return (or of a transfer)
//      so moved, and came after it, follows it there. Every other row keeps its place. A sale counts while it
//      holds an issue (FIFO_Issued), as posting and the delivery-note print leave it; its cancellation (D) stands
//      at its cancel date, after the sale's own issue, so that it gives back what that issue cost in this replay.
// A document that runs short is listed ("Stock : <products> / Document No : <number>") and the replay goes
// on; at the end any listed document rolls the whole replay back, shows why and the list (frmListError), and
// answers false. A letter with documents but no registered member, or a database failure, rolls back and says
// so. On success it commits; with no period end and `showMessage` it tells the operator it has finished.
//
// When every letter met has a month form (CostReplayRegistry.h), the documents are costed against the layers
// held in memory (LayerCache, mdlSysFlow.h) and everything is written in bulk at the end; otherwise, or when
// setReplayWay(ReplayWay::DocumentByDocument) says so, statement by statement through the members. Both ways
// give the same layers and line costs. The in-memory way lists the documents first, and deletes the month's
// layers and resets the opening layers' OutQty and OutBal in memory only: at the end it writes just the layers
// whose stored values differ (the snapshot of step 2 records their out figures as 0, as the reset leaves them),
// keeping a month's layer that it makes again with the same keys (LayerCache::write): a replay of an unchanged
// month writes no layer and no line cost. The line costs are written part by part (setReplayPartSize) as the
// documents are costed, the layers at the end.
// Before any of that, a month found as the last replay of the same range left it (lastReplayFoundUnchanged) is
// not costed at all; with a period end its snapshot of step 2 is taken again.
bool RecalcFIFO(const QString& periodEnd, bool showMessage);

// The replay of the month-end close (TutupPeriode), inside the close's transaction: RecalcFIFO(periodEnd, true),
// except that the in-memory way writes the layers rolled forward (LayerCache::Form::RolledForward), as the
// close's CloseStock leaves them (a layer left with neither quantity nor value is deleted at once), keeping the
// rows of the month's layers it makes again with the same keys. CloseStock must follow in the same transaction:
// it then only deletes the layers left without quantity, and no layer is written twice. A month found as the
// last replay of the same range left it (lastReplayFoundUnchanged) is not costed again: its snapshot is taken and
// its layers are rolled forward as they stand, by rollLayersForward and the deletion of those left with neither
// quantity nor value, which is what the in-memory write would leave.
bool RecalcFIFOForClose(const QString& periodEnd);

// What is left of each layer of the login location becomes its opening (InitQty, InitBal) and its movements 0,
// in one statement (a layer without movements is left as it is): the close's CloseStock's first step.
void rollLayersForward();

// The replay of the running month that a reopen (BukaPeriode) runs inside its own transaction, after the layers
// are restored: RecalcFIFO(QString(), false), so that the reopen and its replay commit together or not at all.
bool RecalcFIFOForReopen();

// The replay of the new running month that the close (TutupPeriode) runs inside its own transaction, once the
// close is recorded: RecalcFIFO(QString(), false), so that the close and the new month's layers commit together
// or not at all.
bool RecalcFIFOAfterClose();

// A failure of the database met by a replay is told as a failure of the work it runs in: "Rekalkulasi FIFO gagal:
// ...", "Tutup Periode gagal: ..." or "Buka Kembali Tutup Periode gagal: ...", with its log reference. Inside the
// close or the reopen, a replay that gives up for a reason of its own (a document short of stock, a kind without
// a member) says that the work was called off: "<work> dibatalkan, tidak ada yang disimpan: ...".

// The in-memory way costs the range in parts of whole days, each of at least `documents` documents (rows of
// the work table; 1,000 at start-up): the month forms read one part's lines at a time and its line costs are
// written before the next part, so that what the replay holds besides the layers does not grow with the range.
// Any size gives the same layers and line costs; the tests set small ones.
void setReplayPartSize(int documents);

enum class ReplayWay { InMemory, DocumentByDocument };
// How RecalcFIFO costs when it can take either way (InMemory at start-up); the tests compare the two.
void setReplayWay(ReplayWay way);
// The way the last RecalcFIFO that reached its documents took.
ReplayWay lastReplayWay();

// Whether the last RecalcFIFO found the month as the replay before it of the same range left it, and so costed
// nothing: the month's documents (their stock lines, the states of their headers), every layer of the location
// and the line costs the replay writes unchanged, compared by digests the database computes and each replay
// keeps in Inv_FIFO_Replay. The close's replay forgets the digests (the layers it leaves rolled forward are no
// replay's).
bool lastReplayFoundUnchanged();

// The phases of the last RecalcFIFO with their wall-clock time, in the order they ran (the replay benchmark
// prints them); a replay that stopped early has the phases it reached.
struct ReplayPhase {
    QString name;
    double seconds = 0;
};
QVector<ReplayPhase> lastReplayPhases();

}  // namespace costing
