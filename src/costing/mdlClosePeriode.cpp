#include "costing/mdlClosePeriode.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/CostReplay.h"
#include "costing/mdlSysFlow.h"
#include "masters/partners/BalanceBuilder.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

#include <QDebug>
#include <QElapsedTimer>

#include <memory>

namespace costing {

namespace {

const QString kModule = QStringLiteral("INV_JP");

// The close's or the reopen's name in its failures ("Tutup Periode-": "Tutup Periode").
QString workName(const QString& whole)
{
    QString w = whole.trimmed();
    while (w.endsWith(QLatin1Char('-')))
        w.chop(1);
    return w;
}

// A lost connection of the close or the reopen (`whole`): "<work> gagal: koneksi ke database terputus, ..." with
// a reference to the log, where `logged` goes.
QString lostConnectionText(const QString& whole, const QString& logged)
{
    QString words = clash::lostConnectionText();
    words[0] = words[0].toLower();
    return workName(whole) + QStringLiteral(" gagal: ") + words
           + failure::referenceText(failure::log(QStringLiteral("month-end close: ") + logged));
}

// A failure of the close or the reopen (`whole`) at its step `label`: a lost connection in the system's words
// naming the work, with a reference to the log, where the step's label and the database's text go; anything else
// as the work and the step's label followed by the database's text, which the message box words in turn
// (failure::screen: "Tutup Periode: Jurnal gagal: ..." with the log reference), so the operator never reads the
// database's text.
QString failureText(const QString& whole, const QString& label, const QString& raw)
{
    if (db::Connection::isConnectionLost(oCnn->errors()))
        return lostConnectionText(whole, label + raw);
    if (label == whole)
        return label + raw;
    return workName(whole) + QStringLiteral(": ") + label + raw;
}

QString monthOf(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}

// A progress window of `max` steps that closes itself when the work ends, however it ends.
class Progress {
public:
    explicit Progress(int max) : m_form(std::make_unique<frmProcess>())
    {
        m_form->setMax(max);
        m_form->ShowMe();
    }
    ~Progress() { m_form->close(); }
    void step() { m_form->Process(); }

private:
    std::unique_ptr<frmProcess> m_form;
};

QVector<ReplayPhase> g_closePhases;

// Notes the time since the previous mark as a step of the last close or reopen.
class StepClock {
public:
    StepClock()
    {
        g_closePhases.clear();
        m_timer.start();
    }
    void mark(const char* name)
    {
        g_closePhases.append({QString::fromLatin1(name), double(m_timer.nsecsElapsed()) / 1e9});
        m_timer.restart();
    }

private:
    QElapsedTimer m_timer;
};

// The supplier or customer side of the balance carry.
struct CarrySide {
    const BalanceSide& side;
    QString kind;  // 'S' or 'C'
};

// The seven statements that carry one side's balances from the previous close (dCloseDate) to `closeDate`.
// Invoices, payments and notes are summed as the partner balance reports sum them, so the open rows of a
// close equal the opening those reports build for the day after it.
void carryBalances(const CarrySide& c, const QDate& closeDate)
{
    const BalanceSide& s = c.side;
    const QDate d0 = dCloseDate;
    const QString p0 = monthOf(d0);
    const QString kind = c.kind;
    // 1. the open rows become the history of the previous close
    exec(QStringLiteral("UPDATE Inv_Vendor_Balance SET Periode = ? WHERE PTID = ? AND LOID = ? AND COALESCE(Periode, '') = ''"
                        " AND BP_Type = ?"),
         {p0, sPTID, sLOID, kind});
    // 2. new open rows: every partner of the company and location once per currency it has documents in
    exec(QStringLiteral("INSERT INTO Inv_Vendor_Balance (Periode, PTID, LOID, BP_Id, BP_Type, Currency_Id, InitBal, InitBal_IDR)"
                        " SELECT '', a.PTID, a.LOID, a.BP_Id, ?, b.Currency_Id, 0, 0 FROM Inv_Vendor a INNER JOIN"
                        " (SELECT DISTINCT %1 AS code, Currency_Id FROM %2 WHERE PTID = ? AND LOID = ?) b ON a.BP_Id = b.code"
                        " WHERE a.PTID = ? AND a.LOID = ? AND a.BP_Type = ?")
             .arg(s.partner, s.documents),
         {kind, sPTID, sLOID, sPTID, sLOID, kind});
    // 3. the balances of the previous close
    exec(QStringLiteral("UPDATE Inv_Vendor_Balance AS a SET InitBal = COALESCE(a.InitBal, 0) + COALESCE(b.InitBal, 0),"
                        " InitBal_IDR = COALESCE(a.InitBal_IDR, 0) + COALESCE(b.InitBal_IDR, 0) FROM Inv_Vendor_Balance b"
                        " WHERE b.PTID = a.PTID AND b.LOID = a.LOID AND b.BP_Id = a.BP_Id AND b.Currency_Id = a.Currency_Id"
                        " AND b.Periode = ? AND b.BP_Type = ? AND a.PTID = ? AND a.LOID = ? AND a.Periode = '' AND a.BP_Type = ?"),
         {p0, kind, sPTID, sLOID, kind});
    auto apply = [&](const char* sign, const QString& sums, const QVariantList& sumParams) {
        QVariantList params = sumParams;
        params << sPTID << sLOID << kind;
        exec(QStringLiteral("UPDATE Inv_Vendor_Balance AS a SET InitBal = a.InitBal %1 b.total, InitBal_IDR = a.InitBal_IDR %1 b.totalIDR"
                            " FROM %2 b WHERE a.PTID = b.ptid AND a.LOID = b.loid AND a.BP_Id = b.code AND a.Currency_Id = b.cur"
                            " AND a.PTID = ? AND a.LOID = ? AND a.Periode = '' AND a.BP_Type = ?")
                 .arg(QLatin1String(sign), sums),
             params);
    };
    // 4. the posted invoices of the closed months
    apply("+",
          QStringLiteral("(SELECT PTID AS ptid, LOID AS loid, %1 AS code, Currency_Id AS cur, SUM(%2) AS total, SUM(%3) AS totalIDR"
                         " FROM %4 WHERE Posted = 1 AND GLDate > ? AND GLDate <= ? AND PTID = ? AND LOID = ?"
                         " GROUP BY PTID, LOID, %1, Currency_Id)")
              .arg(s.partner, BalanceSide::invoiceTotal(), s.invoiceIDR, s.invoices),
          {d0, closeDate, sPTID, sLOID});
    // 5. the payments, on the date of their first cash note (else their own); down payments never count
    apply("-",
          QStringLiteral("(SELECT h.PTID AS ptid, h.LOID AS loid, h.%1 AS code, h.Currency_Id AS cur,"
                         " SUM(COALESCE(d.Amount, 0) + COALESCE(d.PPN, 0)) AS total,"
                         " SUM(COALESCE(d.TotalDPP_IDR, 0) + COALESCE(d.TotalPPN_IDR, 0)) AS totalIDR"
                         " FROM %2 h INNER JOIN %3 d ON (h.PTID = d.PTID AND h.LOID = d.LOID AND h.PayNo = d.PayNo)"
                         " LEFT JOIN v_kasnota_rekap k ON (k.PTID = h.PTID AND k.LOID = h.LOID AND k.VOUCHER = h.PayNo)"
                         " WHERE (h.Posted = 1 OR k.VOUCHER IS NOT NULL) AND (d.Tipe <> 'P' OR d.Tipe IS NULL)"
                         " AND COALESCE(k.TGL, h.PayDate) > ? AND COALESCE(k.TGL, h.PayDate) <= ? AND h.PTID = ? AND h.LOID = ?"
                         " GROUP BY h.PTID, h.LOID, h.%1, h.Currency_Id)")
              .arg(s.partner, s.validationHeader, s.validationLines),
          {d0, closeDate, sPTID, sLOID});
    // 6. the posted notes
    apply("-",
          QStringLiteral("(SELECT PTID AS ptid, LOID AS loid, %1 AS code, Currency_Id AS cur, SUM(%2) AS total, SUM(%3) AS totalIDR"
                         " FROM %4 WHERE Posted = 1 AND %5 > ? AND %5 <= ? AND PTID = ? AND LOID = ?"
                         " GROUP BY PTID, LOID, %1, Currency_Id)")
              .arg(s.partner, BalanceSide::noteTotal(), s.noteIDR, s.notes, s.noteDate),
          {d0, closeDate, sPTID, sLOID});
    // 7. no empty open rows
    exec(QStringLiteral("DELETE FROM Inv_Vendor_Balance WHERE PTID = ? AND LOID = ? AND BP_Type = ? AND Periode = ''"
                        " AND COALESCE(InitBal, 0) = 0 AND COALESCE(InitBal_IDR, 0) = 0"),
         {sPTID, sLOID, kind});
}

// One closing journal: earlier lines and header of the number at this location replaced, then the header and
// the two lines.
void writeJournal(const QString& number, const QDate& day, const QString& text, const QString& debitAccount,
                  const QString& creditAccount, double amount)
{
    // lines and header by their number as the journal tables' indexes keep it (folded on PostgreSQL)
    const db::Dialect& d = oCnn->dialect();
    exec(QStringLiteral("DELETE FROM v_GLJURNAL WHERE PTID = ? AND LOID = ? AND %1 = %2 AND EXISTS (SELECT 1 FROM v_GLNOTA b"
                        " WHERE b.PTID = v_GLJURNAL.PTID AND b.LOID = v_GLJURNAL.LOID AND %3 = %4"
                        " AND b.GLTRANS = ?)")
             .arg(d.foldedOrder(QStringLiteral("GLNOTA")), d.foldedOrder(QStringLiteral("?")),
                  d.foldedOrder(QStringLiteral("b.GLNOTA")), d.foldedOrder(QStringLiteral("v_GLJURNAL.GLNOTA"))),
         {sPTID, sLOID, number, kModule});
    exec(QStringLiteral("DELETE FROM v_GLNOTA WHERE PTID = ? AND LOID = ? AND %1 = %2 AND GLTRANS = ?")
             .arg(d.foldedOrder(QStringLiteral("GLNOTA")), d.foldedOrder(QStringLiteral("?"))),
         {sPTID, sLOID, number, kModule});
    exec(QStringLiteral("INSERT INTO v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLKET, GLTGLUPD, GLUSER, GLTRANS)"
                        " VALUES (?, ?, ?, ?, ?, getdate(), ?, ?)"),
         {sPTID, sLOID, number, day, text, oSystem->userid, kModule});
    const QString line = QStringLiteral("INSERT INTO v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?)");
    exec(line, {sPTID, sLOID, number, debitAccount, amount, 0.0, text});
    exec(line, {sPTID, sLOID, number, creditAccount, 0.0, amount, text});
}

// Runs `work` in one transaction with a progress window of five steps; on a failure rolls back, tells the
// failing step (failureText) and answers false. `label` is set by the work as it goes; `whole` names the work for
// a failure of its commit. A work that answers false has told the operator why: it is rolled back in silence.
template <typename Work>
bool runSteps(db::TransactionGuard& tx, QString& label, const QString& whole, StepClock& clock, Work work)
{
    const QDate closeDateBefore = dCloseDate;
    try {
        bool done = false;
        {
            Progress progress(5);
            done = work(progress);
        }
        if (!done) {
            tx.rollback();
            dCloseDate = closeDateBefore;
            nErrNo = 0;
            sErrMsg.clear();
            return false;
        }
        label = whole;
        const bool committed = tx.commit();
        clock.mark("commit");
        if (committed)
            return true;
        dCloseDate = closeDateBefore;
        oSystem->SayAlert(failureText(whole, label, oCnn->errorText()));
    } catch (const DatabaseError& e) {
        tx.rollback();
        dCloseDate = closeDateBefore;
        oSystem->SayAlert(failureText(whole, label, e.text()));
    }
    nErrNo = 0;
    sErrMsg.clear();
    return false;
}

// A failure to begin the work's transaction or to take the costing lock, told as a failure of the work.
bool cannotBegin(const QString& whole)
{
    oSystem->SetError(*oCnn);
    oSystem->SayAlert(failureText(whole, whole, sErrMsg));
    nErrNo = 0;
    sErrMsg.clear();
    return false;
}

const QString kClose = QStringLiteral("Tutup Periode-");
const QString kReopen = QStringLiteral("Buka Kembali Tutup Periode-");

}  // namespace

bool reconnectBeforeRun(const QString& work)
{
    if (oCnn->reconnectIfLost())
        return true;
    oSystem->SayAlert(lostConnectionText(work, QStringLiteral("the database cannot be reached again: ") + oCnn->errorText()));
    nErrNo = 0;
    sErrMsg.clear();
    return false;
}

QDate closeDateOf(const QString& period)
{
    if (period.size() != 6)
        return {};
    bool yearOk = false, monthOk = false;
    const int year = period.left(4).toInt(&yearOk);
    const int month = period.right(2).toInt(&monthOk);
    const QDate first(year, month, 1);
    if (!yearOk || !monthOk || !first.isValid())
        return {};
    return first.addMonths(1).addDays(-1);
}

QString closingJournalNumber(const QDate& day)
{
    return QStringLiteral("JP-") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001");
}

bool CheckPosted(const QString& period)
{
    const failure::Doing naming(workName(kClose), failure::Doing::Loss::Named);
    struct Module {
        const char* table;
        const char* dateColumn;
        const char* label;
    };
    static const Module modules[] = {
        {"Inv_Pembelian", "TglFaktur", "Pembelian / Retur Pembelian"},
        {"Inv_Penjualan", "TglFaktur", "Penjualan / Retur Penjualan"},
        {"Inv_Adjust", "TglFaktur", "Adjustment / Mutasi"},
        {"Inv_AP", "TglFaktur", "Nota Hutang / Nota Debet"},
        {"Inv_AR", "TglFaktur", "Nota Piutang / Nota Kredit"},
        {"Inv_Validasi_Hutang", "PayDate", "Validasi Hutang"},
        {"Inv_Validasi_Piutang", "PayDate", "Validasi Piutang"},
    };
    const QDate closeDate = closeDateOf(period);
    if (!closeDate.isValid() || !reconnectBeforeRun(kClose))
        return false;
    // Every month the close covers: the days after the last close up to the end of the chosen month.
    for (const Module& m : modules) {
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE PTID = ? AND LOID = ? AND %2 > ? AND %2 <= ?"
                                           " AND COALESCE(Posted, 0) = 0 LIMIT 1")
                                .arg(QLatin1String(m.table), QLatin1String(m.dateColumn));
        db::Recordset rs;
        if (!oCnn->fill(sql, rs, {sPTID, sLOID, dCloseDate, closeDate}))
            return cannotBegin(kClose);
        if (rs.RecordCount() > 0) {
            oSystem->SayAlert(QStringLiteral("Ada Transaksi di modul ") + QLatin1String(m.label)
                              + QStringLiteral(" belum terposting...!!!"));
            return false;
        }
    }
    return true;
}

void JurnalPenutup(const QDate& closeDate)
{
    auto rs = query(QStringLiteral("SELECT COALESCE(SUM(COALESCE(InitBal, 0) + COALESCE(Total, 0) - COALESCE(OutBal, 0)), 0) AS Total"
                                   " FROM Inv_FIFO WHERE PTID = ? AND LOID = ? AND Tanggal <= ?"),
                    {sPTID, sLOID, closeDate});
    const double amount = rs->Eof() ? 0.0 : rs->value(QStringLiteral("Total")).toDouble();
    const QString stock = LinkAccounts::account(QStringLiteral("PERSEDIAAN"));
    const QString ilr = LinkAccounts::account(QStringLiteral("ILR"));
    const QDate next = closeDate.addDays(1);
    writeJournal(closingJournalNumber(closeDate), closeDate,
                 QStringLiteral("Jurnal Penutup Untuk Tanggal ") + closeDate.toString(QStringLiteral("dd-MM-yyyy")), stock, ilr,
                 amount);
    writeJournal(closingJournalNumber(next), next,
                 QStringLiteral("Jurnal Penyesuain Awal Persediaan Untuk Tanggal ") + next.toString(QStringLiteral("dd-MM-yyyy")),
                 ilr, stock, amount);
}

void CloseStock(const QDate&)
{
    rollLayersForward();
    exec(QStringLiteral("DELETE FROM Inv_FIFO WHERE PTID = ? AND LOID = ? AND COALESCE(InitQty, 0) = 0"), {sPTID, sLOID});
}

void CloseVendor(const QDate& closeDate)
{
    carryBalances({BalanceSide::payables(), QStringLiteral("S")}, closeDate);
}

void CloseCustomer(const QDate& closeDate)
{
    carryBalances({BalanceSide::receivables(), QStringLiteral("C")}, closeDate);
}

void SaveClosePeriode(const QDate& closeDate)
{
    exec(QStringLiteral("DELETE FROM Inv_Close_Periode WHERE PTID = ? AND LOID = ? AND Program = 'ORV' AND CloseDate = ?"),
         {sPTID, sLOID, closeDate});
    exec(QStringLiteral("INSERT INTO Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate, Operator)"
                        " VALUES (?, ?, 'ORV', ?, ?, ?)"),
         {sPTID, sLOID, closeDate, dCloseDate, oSystem->userid});
    dCloseDate = closeDate;
}

bool TutupPeriode(const QString& period)
{
    // Every failure of the close names it, a lost connection too (the replay's among them).
    const failure::Doing naming(workName(kClose), failure::Doing::Loss::Named);
    const QDate closeDate = closeDateOf(period);
    if (!closeDate.isValid() || !reconnectBeforeRun(kClose))
        return false;
    StepClock clock;
    db::TransactionGuard tx(*oCnn);
    if (!tx.active() || !oCnn->lockUntilTransactionEnds(costingLockName()))
        return cannotBegin(kClose);
    // The replay up to the close date runs inside the close's transaction: a close that fails later takes the
    // replayed layers and the renewed snapshot back with it.
    if (!RecalcFIFOForClose(closeDate.toString(QStringLiteral("yyyyMMdd")))) {
        tx.rollback();
        return false;
    }
    clock.mark("replay up to the close date");
    // the replay's own phases, under its step
    for (const ReplayPhase& p : lastReplayPhases())
        g_closePhases.append({QStringLiteral("  ") + p.name, p.seconds});
    QString label;
    return runSteps(tx, label, kClose, clock, [&](Progress& progress) {
        label = QStringLiteral("Jurnal-");
        if (!bIsProduction)
            JurnalPenutup(closeDate);
        progress.step();
        clock.mark("closing journals");
        label = QStringLiteral("Close Stock-");
        CloseStock(closeDate);
        progress.step();
        clock.mark("layers rolled, empty ones deleted");
        label = QStringLiteral("Close Vendor-");
        CloseVendor(closeDate);
        progress.step();
        clock.mark("supplier balances");
        label = QStringLiteral("Close Customer-");
        CloseCustomer(closeDate);
        progress.step();
        clock.mark("customer balances");
        SaveClosePeriode(closeDate);
        progress.step();
        clock.mark("close row");
        // The new running month gets its layers in the same transaction: a close never leaves the month after it
        // without them. A replay that fails has told why; nothing of the close stays.
        if (!RecalcFIFOAfterClose())
            return false;
        clock.mark("new running month replayed");
        return true;
    });
}

bool IsGLClosed(const QDate& closeDate)
{
    auto rs = query(QStringLiteral("SELECT CloseDate FROM Inv_Close_Periode WHERE PTID = ? AND LOID = ? AND Program = 'GL'"
                                   " AND CloseDate >= ? LIMIT 1"),
                    {sPTID, sLOID, closeDate});
    return !rs->Eof();
}

void BatalJurnal(const QDate& closeDate, const QDate& latestCloseDate)
{
    // the headers by the index by module (on PostgreSQL the company and module id compared folded)
    const db::Dialect& d = oCnn->dialect();
    exec(QStringLiteral("DELETE FROM v_GLNOTA WHERE PTID = ? AND LOID = ? AND GLTGL >= ? AND GLTGL <= ? AND %1 = %2"
                        " AND %3 = %4")
             .arg(d.foldedOrder(QStringLiteral("GLTRANS")), d.foldedOrder(QStringLiteral("?")),
                  d.foldedOrder(QStringLiteral("PTID")), d.foldedOrder(QStringLiteral("?"))),
         {sPTID, sLOID, closeDate, latestCloseDate.addDays(1), kModule, sPTID});
    exec(QStringLiteral("DELETE FROM v_GLJURNAL WHERE PTID = ? AND LOID = ? AND NOT EXISTS (SELECT 1 FROM v_GLNOTA b"
                        " WHERE b.PTID = v_GLJURNAL.PTID AND b.LOID = v_GLJURNAL.LOID AND %1 = %2)")
             .arg(d.foldedOrder(QStringLiteral("b.GLNOTA")), d.foldedOrder(QStringLiteral("v_GLJURNAL.GLNOTA"))),
         {sPTID, sLOID});
}

void BatalCloseStock(const QDate& lastCloseDate)
{
    const QString period = monthOf(lastCloseDate);
    // Every carried layer goes, negative ones included (the snapshot holds every carried layer).
    exec(QStringLiteral("DELETE FROM Inv_FIFO WHERE PTID = ? AND LOID = ? AND COALESCE(InitQty, 0) <> 0"), {sPTID, sLOID});
    exec(QStringLiteral("INSERT INTO Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, InQty, Harga, OutQty,"
                        " InitQty, Total, InitBal, OutBal, BatchNo, ExpDate) SELECT PTID, LOID, NoFaktur, Tipe, StockId,"
                        " WareHouseId, Tanggal, InQty, Harga, OutQty, InitQty, Total, InitBal, OutBal, BatchNo, ExpDate"
                        " FROM Inv_FIFO_Close WHERE PTID = ? AND LOID = ? AND Periode = ? ORDER BY SeqNo"),
         {sPTID, sLOID, period});
    exec(QStringLiteral("DELETE FROM Inv_FIFO_Close WHERE PTID = ? AND LOID = ? AND Periode >= ?"), {sPTID, sLOID, period});
}

namespace {

void undoBalances(const QString& kind, const QDate& lastCloseDate)
{
    const QString period = monthOf(lastCloseDate);
    exec(QStringLiteral("DELETE FROM Inv_Vendor_Balance WHERE PTID = ? AND LOID = ? AND COALESCE(Periode, '') = '' AND BP_Type = ?"),
         {sPTID, sLOID, kind});
    exec(QStringLiteral("UPDATE Inv_Vendor_Balance SET Periode = '' WHERE PTID = ? AND LOID = ? AND Periode = ? AND BP_Type = ?"),
         {sPTID, sLOID, period, kind});
    exec(QStringLiteral("DELETE FROM Inv_Vendor_Balance WHERE PTID = ? AND LOID = ? AND Periode >= ? AND BP_Type = ?"
                        " AND COALESCE(Periode, '') <> ''"),
         {sPTID, sLOID, period, kind});
}

}  // namespace

void BatalCloseVendor(const QDate& lastCloseDate)
{
    undoBalances(QStringLiteral("S"), lastCloseDate);
}

void BatalCloseCustomer(const QDate& lastCloseDate)
{
    undoBalances(QStringLiteral("C"), lastCloseDate);
}

void BatalClosePeriode(const QDate& lastCloseDate)
{
    exec(QStringLiteral("DELETE FROM Inv_Close_Periode WHERE PTID = ? AND LOID = ? AND Program = 'ORV' AND Last_CloseDate >= ?"),
         {sPTID, sLOID, lastCloseDate});
    dCloseDate = lastCloseDate;
}

bool BukaPeriode(const QDate& closeDate, const QDate& lastCloseDate)
{
    const failure::Doing naming(workName(kReopen), failure::Doing::Loss::Named);
    if (!reconnectBeforeRun(kReopen))
        return false;
    StepClock clock;
    db::TransactionGuard tx(*oCnn);
    if (!tx.active() || !oCnn->lockUntilTransactionEnds(costingLockName()))
        return cannotBegin(kReopen);
    QString label;
    return runSteps(tx, label, kReopen, clock, [&](Progress& progress) {
        label = QStringLiteral("Batal Jurnal-");
        if (!bIsProduction)
            BatalJurnal(closeDate, dCloseDate);
        progress.step();
        clock.mark("closing journals deleted");
        label = QStringLiteral("Batal Close Stock-");
        BatalCloseStock(lastCloseDate);
        progress.step();
        clock.mark("layers restored from the snapshot");
        label = QStringLiteral("Batal Close Vendor-");
        BatalCloseVendor(lastCloseDate);
        progress.step();
        clock.mark("supplier balances");
        label = QStringLiteral("Batal Close Customer-");
        BatalCloseCustomer(lastCloseDate);
        progress.step();
        clock.mark("customer balances");
        BatalClosePeriode(lastCloseDate);
        progress.step();
        clock.mark("close rows");
        // The months reopened get their layers back in the same transaction: a reopen never leaves a month open
        // without them. A replay that fails has told why; nothing of the reopen stays.
        if (!RecalcFIFOForReopen())
            return false;
        clock.mark("running month replayed");
        return true;
    });
}

QVector<ReplayPhase> lastClosePhases() { return g_closePhases; }

}  // namespace costing
