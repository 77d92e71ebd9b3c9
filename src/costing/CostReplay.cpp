#include "costing/CostReplay.h"

#include "platform/db/Recordset.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/CostReplayRegistry.h"
#include "costing/frmListError.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <memory>

namespace costing {

namespace {

struct WorkRow {
    QString number;
    QString letter;
    QDate date;
    bool cancelled = false;  // a cancel date is present
    QDate at{};                // the day of its place in the replay: its date, or a later one for a row placed after
                             // a document of a later day (placeAfterWhatTheyNeed)
};

// The five fills of the work table: posted documents of the running month (and up to the period end), one row
// per document and letter. Each reads the range's headers first, by their date (CROSS JOIN: SQLite keeps that
// order), then their lines: joined the other way SQLite, which plans without statistics, read every line of the
// location and looked up each one's header, so the month's list grew with the years behind it.
void fillWorkTable(const QString& table, const QDate& endDate)
{
    const QString range = endDate.isValid() ? QStringLiteral(" and b.TglFaktur > ? and b.TglFaktur <= ?")
                                            : QStringLiteral(" and b.TglFaktur > ?");
    const QString cancelRange = endDate.isValid() ? QStringLiteral(" and b.CancelDate > ? and b.CancelDate <= ?")
                                                  : QStringLiteral(" and b.CancelDate > ?");
    QVariantList params{sPTID, sLOID, dCloseDate};
    if (endDate.isValid())
        params << endDate;
    const QString into = QStringLiteral("insert into %1 (PTID, LOID, NoFaktur, Tipe, TglFaktur, CancelDate) ").arg(table);
    const QString join = QStringLiteral(" where a.PTID = b.PTID and a.LOID = b.LOID and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                        " and b.PTID = ? and b.LOID = ?");
    // receipts (B) and purchase returns (R)
    exec(into + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, a.Tipe, b.TglFaktur, null from Inv_Pembelian b"
                               " cross join Inv_Pembelian_Detail a") + join + QStringLiteral(" and b.Posted = 1") + range
             + QStringLiteral(" group by a.PTID, a.LOID, a.NoFaktur, a.Tipe, b.TglFaktur"),
         params);
    // sales (S) and sales returns (C), from their part lines; a printed sale counts before it is posted. A sale
    // counts only while it holds an issue (FIFO_Issued), as posting issues it: not a sale of amount 0, nor one
    // the invoice print marked posted.
    exec(into + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, case a.Tipe when 'R' then 'C' else a.Tipe end,"
                               " b.TglFaktur, b.CancelDate from Inv_Penjualan b cross join Inv_Penjualan_Detail_Part a")
             + join + QStringLiteral(" and (b.IsPrint = 1 or b.Posted = 1) and (b.Tipe <> 'S' or b.FIFO_Issued = 1)") + range
             + QStringLiteral(" group by a.PTID, a.LOID, a.NoFaktur, a.Tipe, b.TglFaktur, b.CancelDate"),
         params);
    // cancellations of posted sales that hold an issue (D), on the cancel date, the date of their layers: so
    // the sale's own issue (on or before that day) has been costed again and the cancellation gives back what
    // it cost in this replay
    exec(into + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, 'D', b.CancelDate, b.CancelDate"
                               " from Inv_Penjualan b cross join Inv_Penjualan_Detail_Part a")
             + join + QStringLiteral(" and b.Posted = 1 and b.Tipe = 'S' and b.FIFO_Issued = 1") + cancelRange
             + QStringLiteral(" group by a.PTID, a.LOID, a.NoFaktur, b.CancelDate"),
         params);
    // stock documents with positive lines: A, G, H (production use) and M
    exec(into + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, case when a.Tipe = 'R' then 'H' else a.Tipe end,"
                               " b.TglFaktur, null from Inv_Adjust b cross join Inv_Adjust_Detail a")
             + join + QStringLiteral(" and b.Posted = 1 and a.Qty > 0") + range
             + QStringLiteral(" group by a.PTID, a.LOID, a.NoFaktur, a.Tipe, b.TglFaktur"),
         params);
    // adjustments (P) and production use (U) with negative lines
    exec(into + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, case when a.Tipe = 'A' then 'P' else 'U' end,"
                               " b.TglFaktur, null from Inv_Adjust b cross join Inv_Adjust_Detail a")
             + join + QStringLiteral(" and b.Posted = 1 and a.Qty < 0 and (a.Tipe = 'A' or a.Tipe = 'R')") + range
             + QStringLiteral(" group by a.PTID, a.LOID, a.NoFaktur, a.Tipe, b.TglFaktur"),
         params);
}

// The work table's rows in replay order: date, letter, number (compared the same way on both backends).
QVector<WorkRow> readWorkTable(const QString& table)
{
    auto rs = query(QStringLiteral("select NoFaktur, Tipe, TglFaktur, CancelDate from %1").arg(table));
    QVector<WorkRow> rows;
    rows.reserve(rs->RecordCount());
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        rows.append(WorkRow{rs->text(QStringLiteral("NoFaktur")), rs->text(QStringLiteral("Tipe")).toUpper(),
                            db::dateOf(rs->value(QStringLiteral("TglFaktur"))), !rs->isNull(QStringLiteral("CancelDate"))});
    std::stable_sort(rows.begin(), rows.end(), [](const WorkRow& x, const WorkRow& y) {
        if (x.date != y.date)
            return x.date < y.date;
        if (x.letter != y.letter)
            return x.letter < y.letter;
        const int c = x.number.compare(y.number, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x.number < y.number;
    });
    return rows;
}

// The order in which the rows may be costed: the replay order, except that a row placed after others (`after`,
// by index) that come later waits for the last of them and follows it at once; rows waiting together keep their
// order. Empty when the rows wait for one another in a circle.
QVector<int> placedOrder(const QVector<QVector<int>>& after, QVector<bool>& waited)
{
    const int n = int(after.size());
    QVector<int> order;
    order.reserve(n);
    QVector<bool> done(n, false);
    QVector<int> waiting;
    waited.fill(false, n);
    const auto ready = [&](int i) {
        return std::all_of(after[i].begin(), after[i].end(), [&](int j) { return done[j]; });
    };
    for (int i = 0; i < n; ++i) {
        if (!ready(i)) {
            waiting << i;
            waited[i] = true;
            continue;
        }
        order << i;
        done[i] = true;
        for (int k = 0; k < waiting.size();) {
            if (!ready(waiting[k])) {
                ++k;
                continue;
            }
            order << waiting[k];
            done[waiting[k]] = true;
            waiting.remove(k);
            k = 0;
        }
    }
    return waiting.isEmpty() ? order : QVector<int>{};
}

// A sales return gives its goods back at the cost its sale went out at in this replay, so it is costed after its
// sale when the replay order puts the sale later (the same day, the letter C coming before S; or a return dated
// before its sale): the return then follows the sale at once. A document that takes from the layers of a return
// (or of a transfer) so placed follows it in turn, as it followed it before. Everything else keeps its place. One
// query of the month's returns whose sales are not dated before them, usually answering nothing; the documents
// that take from a moved return are read only when one moved.
void placeAfterWhatTheyNeed(QVector<WorkRow>& rows, const QDate& endDate)
{
    QVariantList params{sPTID, sLOID, dCloseDate};
    QString range = QStringLiteral(" and a.TglFaktur > ?");
    if (endDate.isValid()) {
        range += QStringLiteral(" and a.TglFaktur <= ?");
        params << endDate;
    }
    // the returns of the range by their date, their lines, and each line's sale by its key (CROSS JOIN: SQLite,
    // planning without statistics, otherwise read the sales by date from each return's day on, for every line)
    auto rs = query(QStringLiteral("select distinct a.NoFaktur, b.FakturJual from Inv_Penjualan a cross join Inv_Penjualan_Detail_Part b"
                                   " cross join Inv_Penjualan s where a.PTID = b.PTID and a.LOID = b.LOID and a.NoFaktur = b.NoFaktur"
                                   " and a.Tipe = b.Tipe and s.PTID = b.PTID and s.LOID = b.LOID and s.Tipe = 'S'"
                                   " and s.NoFaktur = b.FakturJual and a.PTID = ? and a.LOID = ? and a.Tipe = 'R'"
                                   " and s.TglFaktur >= a.TglFaktur")
                        + range,
                    params);
    if (rs->RecordCount() == 0)
        return;  // the rows are indexed only when a return may have to move
    const auto key = [](const QString& letter, const QString& number) { return letter + QChar(1) + number.toUpper(); };
    QHash<QString, int> indexOf;
    for (int i = 0; i < rows.size(); ++i)
        indexOf.insert(key(rows[i].letter, rows[i].number), i);
    QVector<QVector<int>> after(rows.size());
    bool any = false;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const int row = indexOf.value(key(QStringLiteral("C"), rs->text(QStringLiteral("NoFaktur"))), -1);
        const int sale = indexOf.value(key(QStringLiteral("S"), rs->text(QStringLiteral("FakturJual"))), -1);
        if (row >= 0 && sale > row && !after[row].contains(sale)) {
            after[row] << sale;
            any = true;
        }
    }
    if (!any)
        return;

    // The documents that take from the layers of a moved return or transfer follow it too, until none moves.
    QVector<bool> waited;
    QVector<int> order = placedOrder(after, waited);
    QSet<QString> asked;
    for (;;) {
        if (order.isEmpty())
            return;  // rows waiting for one another: the replay order stands
        QStringList batches;
        for (int i = 0; i < rows.size(); ++i)
            if (waited[i] && (rows[i].letter == QLatin1String("C") || rows[i].letter == QLatin1String("M"))
                && !asked.contains(rows[i].number.toUpper())) {
                asked.insert(rows[i].number.toUpper());
                batches << rows[i].number;
            }
        if (batches.isEmpty())
            break;
        const QString join = QStringLiteral(" on a.PTID = b.PTID and a.LOID = b.LOID and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                            " where a.PTID = ? and a.LOID = ?");
        // a few hundred numbers a statement, each bound three times
        for (qsizetype first = 0; first < batches.size(); first += 300) {
            const QStringList some = batches.mid(first, 300);
            QString in;
            for (int b = 0; b < some.size(); ++b)
                in += b == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            const QString taken = QStringLiteral(" and b.BatchFaktur in (") + in + QStringLiteral(")") + range;
            QVariantList takers;
            for (int part = 0; part < 3; ++part) {
                takers << sPTID << sLOID;
                for (const QString& b : some)
                    takers << b;
                takers << params.mid(2);
            }
            auto takes = query(QStringLiteral("select 'S' as Letter, a.NoFaktur, b.BatchFaktur from Inv_Penjualan a"
                                              " join Inv_Penjualan_Detail_Part b")
                                   + join + QStringLiteral(" and a.Tipe = 'S'") + taken
                                   + QStringLiteral(" union all select 'R' as Letter, a.NoFaktur, b.BatchFaktur from Inv_Pembelian a"
                                                    " join Inv_Pembelian_Detail b")
                                   + join + QStringLiteral(" and a.Tipe = 'R'") + taken
                                   + QStringLiteral(" union all select case a.Tipe when 'A' then 'P' when 'R' then 'U' else 'M' end"
                                                    " as Letter, a.NoFaktur, b.BatchFaktur from Inv_Adjust a join Inv_Adjust_Detail b")
                                   + join + QStringLiteral(" and (a.Tipe = 'M' or (b.Qty < 0 and (a.Tipe = 'A' or a.Tipe = 'R')))")
                                   + taken,
                               takers);
            for (takes->MoveFirst(); !takes->Eof(); takes->MoveNext()) {
                const int taker =
                    indexOf.value(key(takes->text(QStringLiteral("Letter")), takes->text(QStringLiteral("NoFaktur"))), -1);
                const QString batch = takes->text(QStringLiteral("BatchFaktur"));
                for (const QString& letter : {QStringLiteral("C"), QStringLiteral("M")}) {
                    const int maker = indexOf.value(key(letter, batch), -1);
                    // a taker that came after the maker in the replay order waits for the maker's new place
                    if (maker >= 0 && waited[maker] && taker > maker && !after[taker].contains(maker))
                        after[taker] << maker;
                }
            }
        }
        order = placedOrder(after, waited);
    }
    QVector<WorkRow> placed;
    placed.reserve(rows.size());
    for (int i : order)
        placed << rows[i];
    rows = placed;
}

// Each row's place day: its own date, or the latest date of the rows before it when it was placed after a
// document of a later day.
void setPlaceDays(QVector<WorkRow>& rows)
{
    QDate day;
    for (WorkRow& r : rows) {
        day = day.isValid() && day > r.date ? day : r.date;
        r.at = day;
    }
}

// What a replay reads and what it leaves, each as a digest of aggregates the database computes in one pass per
// table: the number of rows and the sum of a hash of each row's values (rowhash, 32 bits, a database function on
// both backends), so that a change of any column of any row, a row more or a row less changes the sum.
//   documents: every stock line of the documents of the range (dated after the close date, or a sale cancelled
//     after it; posted or not) with its header's date and states (posted, printed, issued, cancelled), the close
//     date, the period end, and which letters have a member and a month form and the way asked for;
//   results: every layer of the location and the line costs the replay writes on those documents' lines.
// The documents' digest is taken as the replay begins, under the layers' lock, the results' as it ends: anything
// another workstation commits in between that the replay did not see makes the next replay's digest differ.
ReplayWay g_way = ReplayWay::InMemory;

struct MonthDigest {
    QString documents;
    QString results;
};

QString hashOf(const QStringList& parts)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// "count(*), sum(rowhash(<the columns of a set>)), ..." for each set of columns, as texts
QStringList rowsDigest(const QStringList& sets, const QString& from, const QVariantList& params)
{
    // SQLite's rowhash takes the values themselves; PostgreSQL's one text of them
    const bool values = oCnn->backend() == db::Backend::SQLite;
    QStringList sums;
    for (const QString& set : sets) {
        if (values) {
            sums << QStringLiteral("sum(rowhash(%1))").arg(set);
            continue;
        }
        QStringList texts;
        for (const QString& c : set.split(QStringLiteral(", ")))
            texts << QStringLiteral("coalesce('=' || cast(%1 as varchar), '~')").arg(c.trimmed());  // NULL apart from ''
        sums << QStringLiteral("sum(rowhash(%1))").arg(texts.join(QStringLiteral(" || '|' || ")));
    }
    auto rs = query(QStringLiteral("select count(*), %1 from ").arg(sums.join(QStringLiteral(", "))) + from, params);
    rs->MoveFirst();
    QStringList answer;
    for (int c = 0; c <= sets.size(); ++c)
        answer << (rs->Eof() || rs->value(c).isNull() ? QStringLiteral("-") : QString::number(rs->value(c).toLongLong()));
    return answer;
}

// `documentsToo` false: the results' digest only (the documents' is left empty). `keptDocuments`, when given, is
// the documents' digest a replay kept: where the documents differ from it the month is costed whatever its
// results, so the layers are not digested and the results are left empty.
MonthDigest monthDigest(const QString& periodEnd, bool documentsToo = true, const QString* keptDocuments = nullptr)
{
    QStringList documents{QStringLiteral("1"), dCloseDate.toString(Qt::ISODate), periodEnd.trimmed(),
                          QString::number(int(g_way))};
    for (const QString& letter : CostReplayRegistry::letters())
        documents << letter + QString::number(int(CostReplayRegistry::instance().has(letter)))
                         + QString::number(int(CostReplayRegistry::instance().hasMonthForm(letter)));
    QStringList results;
    struct Lines {
        const char* header;
        const char* lines;
        const char* inputs;  // what the replay reads of a line and its header
        const char* costs;   // what it writes on the line
        bool cancelDate;
    };
    const Lines tables[] = {
        {"Inv_Pembelian", "Inv_Pembelian_Detail",
         "b.Seq_No, a.Tipe, a.TglFaktur, a.Posted, a.Rate, a.Currency_Id, a.PCTDISC, a.JlhDisc, b.StockId, b.Unit,"
         " b.WareHouseId, b.Qty, b.Harga2, b.pctDisc, b.pctDisc2, b.pctDisc3, b.pctDisc4, b.JlhDisc, b.Harga, b.BatchNo,"
         " b.ExpDate, b.BatchFaktur",
         "b.Seq_No, b.HPP", false},
        {"Inv_Penjualan", "Inv_Penjualan_Detail_Part",
         "b.Seq_No, a.Tipe, a.TglFaktur, a.Posted, a.IsPrint, a.FIFO_Issued, a.IsCancel, a.CancelDate, b.mstockid,"
         " b.StockId, b.BatchFaktur, b.BatchNo, b.ExpDate, b.WareHouseId, b.Qty, b.FakturJual",
         "b.Seq_No, b.HPP", true},
        {"Inv_Adjust", "Inv_Adjust_Detail",
         "b.Seq_No, a.Tipe, a.TglFaktur, a.Posted, a.NoOrder, b.Tipe, b.StockId, b.Unit, b.WareHouseId, b.WareHouseId2,"
         " b.Qty, b.BatchFaktur, b.BatchNo, b.ExpDate, b.NoOrder, b.Harga2, b.Jumlah2, b.PctDisc, b.JlhDisc",
         "b.Seq_No, b.Harga, b.Jumlah", false},
    };
    for (const Lines& t : tables) {
        // The headers first, by their date (or, with a cancel date, by either date: each alternative names the
        // location, so that SQLite reads both dates' indexes), then their lines; see fillWorkTable.
        QVariantList params{sPTID, sLOID, dCloseDate};
        if (t.cancelDate)
            params << sPTID << sLOID << dCloseDate;
        const QString from = QStringLiteral("%1 a cross join %2 b where a.PTID = b.PTID and a.LOID = b.LOID and a.NoFaktur = b.NoFaktur"
                                            " and a.Tipe = b.Tipe and %3")
                                 .arg(QLatin1String(t.header), QLatin1String(t.lines),
                                      t.cancelDate ? QStringLiteral("((a.PTID = ? and a.LOID = ? and a.TglFaktur > ?)"
                                                                    " or (a.PTID = ? and a.LOID = ? and a.CancelDate > ?))")
                                                   : QStringLiteral("a.PTID = ? and a.LOID = ? and a.TglFaktur > ?"));
        if (!documentsToo) {
            results << QLatin1String(t.lines) << rowsDigest({QLatin1String(t.costs)}, from, params);
            continue;
        }
        const QStringList d = rowsDigest({QLatin1String(t.inputs), QLatin1String(t.costs)}, from, params);
        documents << QLatin1String(t.lines) << d[0] << d[1];
        results << QLatin1String(t.lines) << d[0] << d[2];
    }
    if (documentsToo && keptDocuments && *keptDocuments != hashOf(documents))
        return {hashOf(documents), QString()};
    results << QStringLiteral("Inv_FIFO")
            << rowsDigest({QStringLiteral("SeqNo, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InQty, Harga,"
                                          " Total, InitQty, InitBal, OutQty, OutBal")},
                          QStringLiteral("Inv_FIFO where PTID = ? and LOID = ?"), {sPTID, sLOID});
    return {documentsToo ? hashOf(documents) : QString(), hashOf(results)};
}

// The digests the last replay of the location kept; empty when there are none.
MonthDigest keptDigest()
{
    auto rs = query(QStringLiteral("select Documents, Results from Inv_FIFO_Replay where PTID = ? and LOID = ?"), {sPTID, sLOID});
    rs->MoveFirst();
    if (rs->Eof())
        return {};
    return {rs->text(QStringLiteral("Documents")), rs->text(QStringLiteral("Results"))};
}

void keepDigest(const MonthDigest* digest)
{
    exec(QStringLiteral("delete from Inv_FIFO_Replay where PTID = ? and LOID = ?"), {sPTID, sLOID});
    if (digest)
        exec(QStringLiteral("insert into Inv_FIFO_Replay (PTID, LOID, Documents, Results) values (?, ?, ?, ?)"),
             {sPTID, sLOID, digest->documents, digest->results});
}

// The snapshot of the layers carried into the month being closed, their out figures 0 as the replay starts them.
void keepOpeningSnapshot()
{
    const QString periode = dCloseDate.toString(QStringLiteral("yyyyMM"));
    exec(QStringLiteral("delete from Inv_FIFO_Close where PTID = ? and LOID = ? and Periode = ?"), {sPTID, sLOID, periode});
    exec(QStringLiteral("insert into Inv_FIFO_Close (Periode, PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId,"
                        " Tanggal, InQty, Harga, OutQty, InitQty, SeqNo, Total, InitBal, OutBal, BatchNo, ExpDate)"
                        " select %1, PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, InQty, Harga,"
                        " 0, InitQty, SeqNo, Total, InitBal, 0, BatchNo, ExpDate from Inv_FIFO"
                        " where PTID = ? and LOID = ? and isnull(InitQty, 0) <> 0")
             .arg(db::Dialect::quote(periode)),
         {sPTID, sLOID});
}

// The layers left with neither quantity nor value once rolled forward: the in-memory write deletes them instead of
// writing them (CloseStock would delete them right after, and they add nothing to the closing journal).
void deleteLayersLeftEmpty()
{
    exec(QStringLiteral("delete from Inv_FIFO where PTID = ? and LOID = ? and InitQty = 0 and InitBal = 0"), {sPTID, sLOID});
}

bool g_lastUnchanged = false;
int g_documentsPerPart = 1000;
ReplayWay g_lastWay = ReplayWay::DocumentByDocument;
QVector<ReplayPhase> g_phases;

// Notes the time since the previous mark as a phase of the replay.
class PhaseClock {
public:
    PhaseClock()
    {
        g_phases.clear();
        m_timer.start();
    }
    void mark(const char* name)
    {
        g_phases.append({QString::fromLatin1(name), double(m_timer.nsecsElapsed()) / 1e9});
        m_timer.restart();
    }
    // Adds the time since the previous mark to the phase `name` (a phase that recurs in every part of a run),
    // listed where it first ran.
    void add(const char* name)
    {
        const double seconds = double(m_timer.nsecsElapsed()) / 1e9;
        m_timer.restart();
        for (ReplayPhase& p : g_phases)
            if (p.name == QLatin1String(name)) {
                p.seconds += seconds;
                return;
            }
        g_phases.append({QString::fromLatin1(name), seconds});
    }

private:
    QElapsedTimer m_timer;
};

// PostgreSQL prices reading a page at random four times reading the next page of a scan, as if the pages were
// on a disk and not yet read. The replay reads its range part by part, each part's lines by their documents'
// index, from tables it has just read or is about to read again: priced so, the planner scanned the whole
// month's line table for every part (a month's reads growing with its square), where the index finds a part's
// lines in a fraction of the time. So while the replay lists and reads its documents and costs them, a random
// page costs about what the next one does; the setting goes back to what it was before the layers are written
// (a roll-back takes it back by itself), so that the writes, the digest of what the replay leaves and the rest
// of a close or a reopen are planned as before. Plans only: the rows read are the same.
class CachedPagesPlanning {
public:
    CachedPagesPlanning()
    {
        if (oCnn->backend() != db::Backend::PostgreSQL)
            return;
        auto rs = query(QStringLiteral("select current_setting('random_page_cost')"));
        rs->MoveFirst();
        m_was = rs->Eof() ? QString() : rs->valueAt(0, 0).toString();
        if (m_was.isEmpty())
            return;
        exec(QStringLiteral("select set_config('random_page_cost', '1.1', true)"));
        m_set = true;
    }
    // Puts the setting back as it was (before the layers are written).
    void restore()
    {
        if (!m_set)
            return;
        m_set = false;
        exec(QStringLiteral("select set_config('random_page_cost', ?, true)"), {m_was});
    }

private:
    QString m_was;
    bool m_set = false;
};

struct ProgressWindow {
    QPointer<frmProcess> window;
    ~ProgressWindow() { close(); }
    void close()
    {
        if (window) {
            window->close();
            delete window.data();
        }
    }
};

}  // namespace

namespace {

// `within`: the work the replay is a step of (the close, the reopen), inside that work's transaction; empty for
// the replay on its own. A failure of the database is told as a failure of that work (or of the replay), and a
// replay that gives up for a reason of its own says that the work was called off and nothing saved.
bool replay(const QString& periodEnd, bool showMessage, bool rollForward, const QString& within = QString())
{
    const failure::Doing doing(within.isEmpty() ? QStringLiteral("Rekalkulasi FIFO") : within);
    const QString calledOff = within.isEmpty() ? QString() : within + QStringLiteral(" dibatalkan, tidak ada yang disimpan: ");
    QStringList errors{QString()};
    QDate endDate;
    if (!periodEnd.trimmed().isEmpty())
        endDate = QDate(periodEnd.left(4).toInt(), periodEnd.mid(4, 2).toInt(), periodEnd.right(2).toInt());
    const QString table = oSystem->GenTempTable();
    ProgressWindow progress;
    progress.window = new frmProcess();
    PhaseClock clock;
    db::TransactionGuard tx(*oCnn);
    try {
        if (tx.failed() || !tx.active())
            throw DatabaseError(oCnn->errorText());
        lockLayers();
        CachedPagesPlanning planning;
        // A month whose documents, layers and line costs are as the last replay of the same range left them has
        // nothing to cost again: only the snapshot of a period end is taken again. The close's replay then rolls
        // the layers forward as they stand, in statements (what its in-memory write would leave), and forgets the
        // digests, as its costing does.
        g_lastUnchanged = false;
        MonthDigest began;
        {
            const MonthDigest kept = keptDigest();
            began = monthDigest(periodEnd, true, &kept.documents);
            if (kept.documents == began.documents && kept.results == began.results) {
                clock.mark("month found unchanged");
                if (endDate.isValid())
                    keepOpeningSnapshot();
                clock.mark("snapshot kept");
                if (rollForward) {
                    rollLayersForward();
                    deleteLayersLeftEmpty();
                    keepDigest(nullptr);
                    clock.mark("layers rolled forward as they stand");
                }
                planning.restore();
                progress.close();
                const bool committed = tx.commit();
                clock.mark("commit");
                if (!committed) {
                    oSystem->SayAlert(oCnn->errorText());
                    return false;
                }
                g_lastUnchanged = true;
                if (endDate.isNull() && showMessage)
                    oSystem->SayAlert(QStringLiteral("Rekalkulasi FIFO Berjalan Selesai...!!!"));
                return true;
            }
        }
        clock.mark("month's digest read");
        exec(oCnn->dialect().createTempTable(
            table, QStringLiteral("PTID VARCHAR(3), LOID VARCHAR(3), NoFaktur VARCHAR(25), Tipe VARCHAR(1),"
                                  " TglFaktur DATE, CancelDate DATE")));
        fillWorkTable(table, endDate);
        QVector<WorkRow> rows = readWorkTable(table);
        exec(oCnn->dialect().dropTempTable(table));
        clock.mark("documents of the month listed");
        placeAfterWhatTheyNeed(rows, endDate);
        setPlaceDays(rows);
        clock.mark("returns placed after their sales");

        // every letter that has documents needs its member: the replay is all or nothing
        QStringList missing;
        QSet<QString> seen;
        for (const WorkRow& r : rows)
            if (!seen.contains(r.letter)) {
                seen.insert(r.letter);
                if (!CostReplayRegistry::instance().has(r.letter))
                    missing << r.letter;
            }
        if (!missing.isEmpty()) {
            std::sort(missing.begin(), missing.end());
            progress.close();
            tx.rollback();
            oSystem->SayAlert((within.isEmpty() ? QStringLiteral("Rekalkulasi FIFO dibatalkan: ") : calledOff)
                              + QStringLiteral("tidak ada proses FIFO untuk jenis dokumen ") + missing.join(QStringLiteral(", ")) + QStringLiteral("...!!!"));
            return false;
        }

        // in memory when every letter met has its month form
        bool inMemory = g_way == ReplayWay::InMemory;
        for (const QString& letter : seen)
            inMemory = inMemory && CostReplayRegistry::instance().hasMonthForm(letter);
        g_lastWay = inMemory ? ReplayWay::InMemory : ReplayWay::DocumentByDocument;
        // The layers of the running month go; what the others gave out is set back to nothing. When the layers
        // are held in memory, both happen there only: write() then deletes, inserts or updates just the layers
        // that end up different. The snapshot of the carried layers is taken as they stand after that step.
        if (!inMemory) {
            exec(QStringLiteral("delete from Inv_FIFO where PTID = ? and LOID = ? and isnull(InitQty, 0) = 0"), {sPTID, sLOID});
            exec(QStringLiteral("update Inv_FIFO set OutQty = 0, OutBal = 0 where PTID = ? and LOID = ?"), {sPTID, sLOID});
        }
        if (endDate.isValid())
            keepOpeningSnapshot();
        clock.mark("layers of the month reset");
        std::unique_ptr<LayerCache> cache;
        if (inMemory) {
            cache = std::make_unique<LayerCache>(LayerCache::Start::ReplayReset);
            clock.mark("layers read");
        }

        progress.window->ShowMe();
        progress.window->setMax(int(rows.size()));
        const auto costRow = [&](const WorkRow& r, CostReplayMonthMember* monthMember) {
            progress.window->Process();
            sFIFOErrStock.clear();
            if (r.letter == QLatin1String("D") && !r.cancelled)
                return;
            bool served;
            if (monthMember) {
                served = monthMember->cost(r.number);
            } else {
                const auto member = CostReplayRegistry::instance().entry(r.letter);
                served = (*member)(r.number);
            }
            if (!served)
                errors << QStringLiteral("Stock : ") + sFIFOErrStock + QStringLiteral(" / Document No : ") + r.number;
        };
        if (!inMemory) {
            for (const WorkRow& r : rows)
                costRow(r, nullptr);
        } else {
            // In parts of whole days, each of at least g_documentsPerPart documents: the month forms read the
            // lines of the part's days only, the part's documents are costed in replay order, its line costs
            // are written and its lines let go. The layers stay in the cache from part to part. A later part
            // reads line costs an earlier part wrote (a sales return's sale, a cancelled sale) as the rows
            // give them back, where one part would have taken them from the cache's pending values: the same.
            QDate after = dCloseDate;
            for (int from = 0; from < rows.size();) {
                int to = std::min<int>(from + g_documentsPerPart, int(rows.size()));
                while (to < rows.size() && rows[to].at == rows[to - 1].at)
                    ++to;
                const QDate upTo = rows[to - 1].at;
                // a letter loads from the day before its earliest row of the part: a row placed after a document
                // of a later day lies before the part's days
                QHash<QString, QDate> loadAfter;
                for (int i = from; i < to; ++i) {
                    const QDate before = std::min(after, rows[i].date.addDays(-1));
                    const auto it = loadAfter.find(rows[i].letter);
                    if (it == loadAfter.end())
                        loadAfter.insert(rows[i].letter, before);
                    else if (before < *it)
                        *it = before;
                }
                QHash<QString, std::shared_ptr<CostReplayMonthMember>> monthMembers;
                for (int i = from; i < to; ++i)
                    if (!monthMembers.contains(rows[i].letter)) {
                        std::shared_ptr<CostReplayMonthMember> m = CostReplayRegistry::instance().monthMember(rows[i].letter);
                        m->load(loadAfter.value(rows[i].letter), upTo);
                        monthMembers.insert(rows[i].letter, m);
                    }
                clock.add("lines of the month read");
                if (from == 0)
                    oCnn->pause("documents-held");
                for (int i = from; i < to; ++i)
                    costRow(rows[i], monthMembers.value(rows[i].letter).get());
                clock.add("documents costed");
                cache->writeLines();
                clock.add("line costs updated");
                after = upTo;
                from = to;
            }
        }
        if (!inMemory)
            clock.mark("documents costed");
        // the layers' writes and the digest of what the replay leaves are planned as before
        planning.restore();
        if (cache && errors.size() == 1)
            cache->write(rollForward ? LayerCache::Form::RolledForward : LayerCache::Form::AsTheyStand,
                         [&clock](const char* phase) { clock.add(phase); });
        if (errors.size() == 1) {
            // the documents as the replay began, the results as it leaves them
            if (rollForward) {
                keepDigest(nullptr);
            } else {
                const MonthDigest kept{began.documents, monthDigest(periodEnd, false).results};
                keepDigest(&kept);
            }
            clock.mark("month's digest kept");
        }
        progress.close();
    } catch (const DatabaseError& e) {
        progress.close();
        tx.rollback();
        oSystem->SayAlert(e.text());
        return false;
    }

    if (errors.size() > 1) {
        tx.rollback();
        oSystem->SayAlert(calledOff + QStringLiteral("FIFO Stock bermasalah tolong dicek ulang di laporan kartu stock ") + QStringLiteral("\n\n")
                          + QStringLiteral(" atau adanya pemilihan Batch Faktur yang lebih besar dari tanggal transaksi...!!!"));
        frmListError list;
        list.ShowMe(errors);
        return false;
    }
    const bool committed = tx.commit();
    clock.mark("commit");
    if (!committed) {
        oSystem->SayAlert(oCnn->errorText());
        return false;
    }
    if (endDate.isNull() && showMessage)
        oSystem->SayAlert(QStringLiteral("Rekalkulasi FIFO Berjalan Selesai...!!!"));
    return true;
}

}  // namespace

bool RecalcFIFO(const QString& periodEnd, bool showMessage) { return replay(periodEnd, showMessage, false); }

bool RecalcFIFOForClose(const QString& periodEnd) { return replay(periodEnd, true, true, QStringLiteral("Tutup Periode")); }

void rollLayersForward()
{
    // What is left becomes the opening and the movements are cleared, in one pass over each row (every right-hand
    // side reads the row as it was); a layer without movements is left as it is, since the pass would not change
    // it. The rows go in ranges of their numbers, so that no statement grows with the location's layers (each
    // stays far within a statement's time limit however many months the location holds).
    constexpr qint64 kRange = 5000;
    auto bounds = query(QStringLiteral("select min(SeqNo) as lo, max(SeqNo) as hi from Inv_FIFO where PTID = ? and LOID = ?"),
                        {sPTID, sLOID});
    bounds->MoveFirst();
    if (bounds->Eof() || bounds->value(QStringLiteral("lo")).isNull())
        return;
    const qint64 lo = bounds->value(QStringLiteral("lo")).toLongLong(), hi = bounds->value(QStringLiteral("hi")).toLongLong();
    for (qint64 from = lo; from <= hi; from += kRange)
        exec(QStringLiteral("UPDATE Inv_FIFO SET InitQty = COALESCE(InitQty, 0) + COALESCE(InQty, 0) - COALESCE(OutQty, 0),"
                            " InitBal = COALESCE(InitBal, 0) + COALESCE(Total, 0) - COALESCE(OutBal, 0),"
                            " InQty = 0, OutQty = 0, Total = 0, OutBal = 0 WHERE PTID = ? AND LOID = ? AND SeqNo >= ? AND SeqNo < ?"
                            " AND (InitQty IS NULL OR InitBal IS NULL OR COALESCE(InQty, 1) <> 0 OR COALESCE(OutQty, 1) <> 0"
                            " OR COALESCE(Total, 1) <> 0 OR COALESCE(OutBal, 1) <> 0)"),
             {sPTID, sLOID, from, from + kRange});
}

bool RecalcFIFOForReopen() { return replay(QString(), false, false, QStringLiteral("Buka Kembali Tutup Periode")); }

bool RecalcFIFOAfterClose() { return replay(QString(), false, false, QStringLiteral("Tutup Periode")); }

void setReplayWay(ReplayWay way) { g_way = way; }

void setReplayPartSize(int documents) { g_documentsPerPart = std::max(1, documents); }

QVector<ReplayPhase> lastReplayPhases() { return g_phases; }

ReplayWay lastReplayWay() { return g_lastWay; }

bool lastReplayFoundUnchanged() { return g_lastUnchanged; }

}  // namespace costing
