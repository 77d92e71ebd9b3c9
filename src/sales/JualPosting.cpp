// Posting, unposting, the issue of a sale's part rows, the print marks, cancellation, its roll-back and the
// deletion of a sale (members of clsJual).
#include "sales/clsJual.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/OrderFulfilment.h"
#include "costing/PostingGate.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/MonthLines.h"
#include "documents/pattern/PostingLoop.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "masters/pattern/ApprovalGuard.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "sales/SalesOrderFigures.h"

#include <QApplication>
#include <QHash>
#include <QSet>

#include <cmath>
#include <memory>

namespace {

using costing::exec;
using costing::query;

const QString kSale = QStringLiteral(" PTID=? and LOID=? and NoFaktur=? and Tipe='S'");

QVariantList saleKey(const QString& number) { return {sPTID, sLOID, number}; }

QString saleName(const QString& number) { return QStringLiteral("Surat Jalan ") + number; }

// Runs `work` on the sale `number` in one transaction on oCnn that holds the costing lock; a database or journal
// failure rolls back, is alerted and answers false (the error state is left clear). A clash with another
// workstation, a lost connection or any other failure of the database is told in the system's words naming the
// sale (costing::DatabaseError::operatorText), a journal's naming the work and the journal (clash::journalText);
// the database's text goes to the log only.
template <typename Work>
bool guarded(const QString& number, Work&& work)
{
    db::TransactionGuard tx(*oCnn);
    QString error;
    try {
        if (!tx.active())
            throw costing::DatabaseError(oCnn->errorText());
        costing::lockLayers();
        if (!work(tx)) {
            tx.rollback();
            return false;
        }
        if (tx.commit())
            return true;
        throw costing::DatabaseError(oCnn->errorText());
    } catch (const costing::DatabaseError& e) {
        error = e.operatorText(saleName(number));
    } catch (const ledger::JournalError& e) {
        error = clash::journalText(saleName(number), e.text());
    }
    tx.rollback();
    oSystem->SayAlert(error.isEmpty() ? QStringLiteral("Error") : error);
    nErrNo = 0;
    sErrMsg.clear();
    return false;
}

// Holds the sale `number` until the transaction ends and tells whether it still meets `state` (program text over
// its columns), the state the window decided on. When another workstation changed it meanwhile the operator is
// told and the caller writes nothing.
bool holdSale(const QString& number, const QString& state)
{
    const auto held = query(QStringLiteral("select NoFaktur from Inv_Penjualan where") + kSale + QStringLiteral(" and ") + state
                                + oCnn->dialect().forUpdate(),
                            saleKey(number));
    if (!held->Eof())
        return true;
    oSystem->SayAlert(ApprovalGuard::staleText(saleName(number)));
    return false;
}

// The refusal of `change` to the held sale `number` while a document drawing on it names it (empty: none); a
// failed read throws.
QString heldBy(const QString& number, drawn::Change change)
{
    const std::optional<QString> refusal = drawn::holderOf("delivery", number, change);
    if (!refusal)
        throw costing::DatabaseError(oCnn->errorText());
    return *refusal;
}

// The same told to the operator: true when a document holds the sale.
bool saidHeld(const QString& number, drawn::Change change)
{
    const QString refusal = heldBy(number, change);
    if (refusal.isEmpty())
        return false;
    oSystem->SayAlert(refusal);
    return true;
}

}  // namespace

// --- posting ---------------------------------------------------------------------------------------------

MasterData::Sql clsJual::rangeCondition(const QString& a) const
{
    // A range of numbers is found by its days. SQLite, which plans without statistics here, would rather walk
    // the key (kind, number) over every sale of the location whose number falls in the range (the whole history
    // for the usual range of every number) and check each one's date: the unary plus keeps the kind and the
    // number bounds (and their collation) but out of the choice of index. One number keeps the key.
    const bool byDays = oCnn->backend() == db::Backend::SQLite && Post_Faktur1.compare(Post_Faktur2, Qt::CaseInsensitive) != 0;
    const QString k = byDays ? QStringLiteral("+") + a : a;
    Sql s = scopeCondition(a);
    s << QStringLiteral(" and ") + a + QStringLiteral("TglFaktur>=");
    s.bind(Post_Date1) << QStringLiteral(" and ") + a + QStringLiteral("TglFaktur<=");
    s.bind(Post_Date2) << QStringLiteral(" and ") + k + QStringLiteral("NoFaktur>=");
    s.bind(Post_Faktur1) << QStringLiteral(" and ") + k + QStringLiteral("NoFaktur<=");
    s.bind(Post_Faktur2) << QStringLiteral(" and ") + k + QStringLiteral("Tipe='S' and ") + a + QStringLiteral("IsARModul='0'");
    return s;
}

costing::PostResult clsJual::Post(bool xPost) { return xPost ? post(false, QString()) : unpost(); }

namespace {

// A range of at least this many sales is costed on the layers held in memory (costing::LayerCache) and written
// back in bulk; a shorter one (the single sale of a first print) works on the table directly.
constexpr int kBulkSales = 20;

struct PartRow {
    QVariant seqNo;
    QString stockId, batchFaktur, batchNo, wareHouseId;
    double qty = 0;
    QDate date;
    QString number;  // the sale's, where rows of several sales are read at once
};

// The re-stock layer of a cancelled sale's part row: what the row took, at the cost its issue wrote on it.
costing::LayerLine restockLine(const db::Recordset& rs)
{
    costing::LayerLine l;
    l.stockId = rs.text(QStringLiteral("StockId"));
    l.wareHouseId = rs.text(QStringLiteral("WareHouseId"));
    l.batchNo = rs.text(QStringLiteral("BatchNo"));
    l.expDate = db::dateOf(rs.value(QStringLiteral("ExpDate")));
    l.qty = rs.number(QStringLiteral("Qty"));
    l.amount = rs.number(QStringLiteral("HPP"));
    return l;
}

// The part rows of the sales named (each with its date), by sale in Seq_No order. On PostgreSQL the whole run is
// one statement: a statement for each few hundred numbers had the server pass over the part rows once each. The
// rows come in Seq_No order and are filed by sale here: sorting them by number, a text compared without regard
// to case, cost the server more than finding them.
QHash<QString, QVector<PartRow>> readParts(const QHash<QString, QDate>& sales)
{
    QHash<QString, QVector<PartRow>> out;
    // The table compares numbers without regard to case: a row is filed under the number asked for.
    QHash<QString, QString> asked;
    for (auto it = sales.cbegin(); it != sales.cend(); ++it)
        asked.insert(it.key().toCaseFolded(), it.key());
    costing::NumberList::queryWhole(
        QStringLiteral(" select NoFaktur, Seq_No, StockId, BatchFaktur, BatchNo, WareHouseId, Qty "
                       " from Inv_Penjualan_Detail_Part where PTID=? and LOID=? and Tipe='S' and NoFaktur in"),
        {sPTID, sLOID}, sales.keys(), QStringLiteral(" order by Seq_No"), [&](db::Recordset& rs, const QStringList&) {
            const int cNo = rs.fieldIndex(QStringLiteral("NoFaktur")), cSeq = rs.fieldIndex(QStringLiteral("Seq_No")),
                      cStock = rs.fieldIndex(QStringLiteral("StockId")), cBatchFaktur = rs.fieldIndex(QStringLiteral("BatchFaktur")),
                      cBatchNo = rs.fieldIndex(QStringLiteral("BatchNo")), cWh = rs.fieldIndex(QStringLiteral("WareHouseId")),
                      cQty = rs.fieldIndex(QStringLiteral("Qty"));
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString no = rs.value(cNo).toString();
                const QString key = sales.contains(no) ? no : asked.value(no.toCaseFolded(), no);
                PartRow r;
                r.seqNo = rs.value(cSeq);
                r.stockId = rs.value(cStock).toString();
                r.batchFaktur = rs.value(cBatchFaktur).toString();
                r.batchNo = rs.value(cBatchNo).toString();
                r.wareHouseId = rs.value(cWh).toString();
                r.qty = rs.value(cQty).toDouble();
                r.date = sales.value(key);
                out[key] << r;
            }
        });
    return out;
}

// Issues (or gives back, in the reverse order) the rows and stores each row's cost (-1 for a short row, which
// every caller rolls back; 0 on give-back). Short products go into sFIFOErrStock; true when none was short.
bool issueRows(bool issue, const QVector<PartRow>& rows)
{
    sFIFOErrStock.clear();
    const QString table = QStringLiteral("Inv_Penjualan_Detail_Part");
    const QString setCost = QStringLiteral("update Inv_Penjualan_Detail_Part set HPP=? where Seq_No=?");
    for (int i = 0; i < rows.size(); ++i) {
        const PartRow& r = rows[issue ? i : rows.size() - 1 - i];
        const double cost = documents::issueLine(issue, r.stockId, r.batchFaktur, r.batchNo, r.wareHouseId, r.qty, r.date);
        if (auto* cache = costing::LayerCache::active())
            cache->updateLine(table, r.seqNo.toLongLong(), {QStringLiteral("HPP")}, {cost});
        else
            exec(setCost, {cost, r.seqNo});
    }
    return sFIFOErrStock.isEmpty();
}

// Sets `assignments` on the sales named, a few hundred numbers a statement.
void flagSales(const QString& assignments, const QStringList& numbers)
{
    costing::NumberList::exec(QStringLiteral("update Inv_Penjualan set ") + assignments
                                  + QStringLiteral(" where PTID=? and LOID=? and Tipe='S' and NoFaktur in"),
                              {sPTID, sLOID}, numbers);
}

}  // namespace

// The batch documents the part rows draw on, each once: a long run's layer cache holds their layers alone, for a
// sale's rows only ever issue from, or give back to, their own batch. Empty when a row names no batch document
// (the cache then holds every layer).
static QStringList batchDocuments(const QHash<QString, QVector<PartRow>>& parts)
{
    QStringList scope;
    QSet<QString> seen;
    for (const QVector<PartRow>& rows : parts)
        for (const PartRow& r : rows) {
            if (r.batchFaktur.trimmed().isEmpty())
                return {};
            if (!seen.contains(r.batchFaktur.toCaseFolded())) {
                seen.insert(r.batchFaktur.toCaseFolded());
                scope << r.batchFaktur;
            }
        }
    return scope;
}

// What a posting and an unposting run of sales share: the range, the layers held in memory for a long run.
static documents::PostingLoop saleLoop(costing::PostingRun& run, bool post, const QString& first, const QString& last)
{
    documents::PostingLoop p(run, post, costing::documentRange(first, last), kBulkSales, true);
    p.flagHead = QStringLiteral("update Inv_Penjualan set Posted=? where PTID=? and LOID=? and Tipe='S' and NoFaktur in");
    p.flagLeading = {post ? 1 : 0, sPTID, sLOID};
    // What the sales posted (or given back) brought to the orders they name, counted again.
    p.afterFlags = [](const QStringList& done) { sales::orderfigures::keepForSales(done); };
    return p;
}

costing::PostResult clsJual::post(bool markPrinted, const QString& named)
{
    Sql sel(" select a.NoFaktur, a.JlhFaktur, a.TglFaktur from Inv_Penjualan a where");
    sel << rangeCondition(QStringLiteral("a.")) << " and a.Posted=0 order by a.NoFaktur";
    costing::PostingRun run(sel.text, sel.params);
    documents::PostingLoop p = saleLoop(run, true, Post_Faktur1, Post_Faktur2);
    // The delivery-note mark: the sales posted are flagged printed by the same statement.
    if (!named.isEmpty())
        p.range = named;
    if (markPrinted)
        p.flagHead = QStringLiteral("update Inv_Penjualan set Posted=?, IsPrint=1 where PTID=? and LOID=? and Tipe='S' and NoFaktur in");
    QHash<QString, QVector<PartRow>> parts;
    bool partsRead = false;
    const auto readRun = [&](db::Recordset& rs) {
        QHash<QString, QDate> toIssue;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (rs.number(QStringLiteral("JlhFaktur")) > 0)
                toIssue.insert(rs.text(QStringLiteral("NoFaktur")), db::dateOf(rs.value(QStringLiteral("TglFaktur"))));
        parts = readParts(toIssue);
        partsRead = true;
    };
    // A long run's part rows are read before its cache is made, which holds the layers of their batches.
    p.cacheOf = [&](db::Recordset& rs) {
        readRun(rs);
        return batchDocuments(parts);
    };
    p.before = [&](db::Recordset& rs) {
        if (!partsRead)
            readRun(rs);
    };
    QStringList issued;
    p.each = [&](db::Recordset& rs, const QString& no, QString& refusal) {
        // A sale without amount is flagged posted without an issue and without journals.
        if (rs.number(QStringLiteral("JlhFaktur")) <= 0)
            return true;
        if (!issueRows(true, parts.value(no))) {
            refusal = QStringLiteral("Stock Batch untuk Faktur ") + no + QStringLiteral(" tidak mencukupi...!!!");
            return false;
        }
        issued << no;
        if (bIsProduction)
            GenGLHPPJual(no);
        return true;
    };
    // The sales journals of the run, a few hundred sales per statement.
    p.afterCosts = [&](const QStringList&) {
        GenGLJualMany(issued);
        flagSales(QStringLiteral("FIFO_Issued=1"), issued);
    };
    return documents::runPostingLoop(p);
}

costing::PostResult clsJual::unpost()
{
    // Posted sales that are not cancelled, approved or billed by a receivable invoice line.
    Sql cond = rangeCondition(QStringLiteral("a."));
    cond << " and isnull(a.IsCancel,0)=0 and a.Posted=1 and isnull(a.Approve_By,'')='' ";
    // Those billed are left out, and named with their invoice.
    Sql wide(" select a.NoFaktur from Inv_Penjualan a where");
    wide << cond;
    cond << " and not exists (select 1 from Inv_AR_Detail r where r.PTID=a.PTID and r.LOID=a.LOID "
            "   and r.GrnNo=a.NoFaktur and r.GrnTipe=a.Tipe)";
    Sql sel(" select a.NoFaktur, a.FIFO_Issued, a.TglFaktur from Inv_Penjualan a where");
    sel << cond << " order by a.NoFaktur";
    costing::PostingRun run(sel.text, sel.params, QStringLiteral("a"));
    const auto heldReasons = [](const QStringList& numbers) { return drawn::holdersOf("delivery", numbers, drawn::Change::Unpost); };
    run.setHeldReasons(heldReasons);
    run.setLeftOut(wide.text, wide.params);
    documents::PostingLoop p = saleLoop(run, false, Post_Faktur1, Post_Faktur2);
    QHash<QString, QVector<PartRow>> parts;
    bool partsRead = false;
    QStringList numbers;
    const auto readRun = [&](db::Recordset& rs) {
        QHash<QString, QDate> toGiveBack;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            numbers << rs.text(QStringLiteral("NoFaktur"));
            if (rs.number(QStringLiteral("FIFO_Issued")) != 0)
                toGiveBack.insert(numbers.last(), QDate());
        }
        parts = readParts(toGiveBack);
        partsRead = true;
    };
    // A long run's part rows are read before its cache is made, which holds the layers of their batches.
    p.cacheOf = [&](db::Recordset& rs) {
        readRun(rs);
        return batchDocuments(parts);
    };
    QHash<QString, QString> held;
    p.before = [&](db::Recordset& rs) {
        if (!partsRead)
            readRun(rs);
        // Who still names any of them, read once for the run.
        const std::optional<QHash<QString, QString>> found = heldReasons(numbers);
        if (!found)
            throw costing::DatabaseError(oCnn->errorText());
        held = *found;
    };
    p.each = [&](db::Recordset& rs, const QString& no, QString& refusal) {
        // A sale a return still names keeps what the return was costed from.
        refusal = held.value(no);
        if (!refusal.isEmpty())
            return false;
        // Only what an issue took is given back.
        if (rs.number(QStringLiteral("FIFO_Issued")) != 0)
            issueRows(false, parts.value(no));
        return true;
    };
    // The journals of every sale given back, a few hundred a statement, as the posting wrote them.
    p.afterCosts = [](const QStringList& done) { ledger::removeJournals(done, bIsProduction); };
    p.flagHead = QStringLiteral("update Inv_Penjualan set Posted=?, IsPrint=0, FC_Approve='', FIFO_Issued=0 "
                                "where PTID=? and LOID=? and Tipe='S' and NoFaktur in");
    return documents::runPostingLoop(p);
}

bool clsJual::UpdateFIFO(bool issue, const QString& number)
{
    QHash<QString, QDate> sale;
    if (issue) {
        const auto h = query(QStringLiteral("select TglFaktur from Inv_Penjualan where") + kSale, saleKey(number));
        if (h->Eof())
            return issueRows(issue, {});
        sale.insert(number, db::dateOf(h->value(QStringLiteral("TglFaktur"))));
    } else {
        sale.insert(number, QDate());
    }
    const bool ok = issueRows(issue, readParts(sale).value(number));
    exec(QStringLiteral("update Inv_Penjualan set FIFO_Issued=? where") + kSale, {issue && ok ? 1 : 0, sPTID, sLOID, number});
    return ok;
}

bool clsJual::ValidFaktur(const QString& number)
{
    db::TransactionGuard tx(*oCnn);
    try {
        costing::lockLayers();
        const bool ok = UpdateFIFO(true, number);
        tx.rollback();
        return ok;
    } catch (const costing::DatabaseError& e) {
        tx.rollback();
        oSystem->SayAlert(e.operatorText(saleName(number)));
        nErrNo = 0;
        sErrMsg.clear();
        return false;
    }
}

// --- print marks -----------------------------------------------------------------------------------------

// The invoice print (sales::PrintFaktur) calls the invoice mark; no window calls the delivery-note mark (the
// delivery-note print posts through sales::PrintSuratJalan), which goes the same road.
bool clsJual::UpdatePrint(bool xPrintFaktur)
{
    // A print marks an unposted sale posted only by posting it: the posting run over the sale's own number and
    // date, through the gate of the posting dialog, issuing its part rows from the layers and writing its journals
    // in the transaction that sets the flag (and, for the delivery-note mark, IsPrint). A shortage or a refusal of
    // the gate leaves the sale as it was, told to the operator.
    if (!Posted) {
        if (!documents::printedPostAllowed(QStringLiteral("INV_JUAL"), Tanggal,
                                           QStringLiteral("\r\rSurat Jalan ") + NoFaktur
                                               + QStringLiteral(" tercetak tetapi belum diposting...!!!")))
            return false;
        Post_Date1 = Post_Date2 = Tanggal;
        Post_Faktur1 = Post_Faktur2 = NoFaktur;
        const costing::PostResult result = post(!xPrintFaktur, saleName(NoFaktur));
        switch (result.kind()) {
        case costing::PostResult::Kind::Completed:
            Posted = true;
            IsPrint = IsPrint || !xPrintFaktur;
            return true;
        case costing::PostResult::Kind::Refused:
        case costing::PostResult::Kind::Failed:
            return false;
        case costing::PostResult::Kind::NothingToDo:
            break;  // posted meanwhile by another workstation: as a posted sale below
        }
    }
    // The invoice print of a posted sale changes nothing.
    if (xPrintFaktur || IsPrint)
        return true;
    // The delivery-note mark of a posted sale flags it printed, found posted under its hold.
    return guarded(NoFaktur, [&](db::TransactionGuard&) {
        if (!holdSale(NoFaktur, QStringLiteral("Posted=1")))
            return false;
        exec(QStringLiteral("update Inv_Penjualan set IsPrint=1 where") + kSale, saleKey(NoFaktur));
        IsPrint = true;
        return true;
    });
}

bool clsJual::CancelPrint()
{
    // No window calls this undo. It gives back what the sale's posting booked: the part rows when they were
    // issued and the journals, as an unposting does.
    return guarded(NoFaktur, [&](db::TransactionGuard&) {
        if (!holdSale(NoFaktur, QStringLiteral("isnull(IsCancel,0)=0")) || saidHeld(NoFaktur, drawn::Change::UndoPrint))
            return false;
        const auto held = costing::query(QStringLiteral("select Posted, FIFO_Issued from Inv_Penjualan where") + kSale,
                                         saleKey(NoFaktur));
        if (held->Eof())
            throw costing::DatabaseError(oCnn->errorText());
        if (held->number(QStringLiteral("FIFO_Issued")) != 0)
            UpdateFIFO(false, NoFaktur);
        if (held->number(QStringLiteral("Posted")) != 0)
            ledger::removeJournal(NoFaktur, bIsProduction);
        exec(QStringLiteral("update Inv_Penjualan set IsPrint=0, Posted=0 where") + kSale, saleKey(NoFaktur));
        sales::orderfigures::keepForSales({NoFaktur});
        return true;
    });
}

// --- cancellation ----------------------------------------------------------------------------------------

bool clsJual::CheckFIFO(bool restock, const QString& number)
{
    const QString layerDoc = number + QLatin1Char('C');
    if (!restock) {
        const QString sameDocument = oCnn->dialect().sameKey(QStringLiteral("NoFaktur"));
        const auto used = query(QStringLiteral("select count(*) as n from Inv_FIFO where PTID=? and LOID=? and ") + sameDocument
                                    + QStringLiteral(" and Tipe='S' and OutQty>0"),
                                {sPTID, sLOID, layerDoc});
        if (used->number(QStringLiteral("n")) > 0)
            return false;
        exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and Tipe='S' and ") + sameDocument,
             {sPTID, sLOID, layerDoc});
        return true;
    }
    // What the sale's issue took comes back at what it cost: one layer per product, warehouse, batch and expiry
    // of its part rows, at the cost the issue wrote on them, dated the cancellation. A sale that holds no issue
    // (flagged posted without one) took nothing and gives nothing back.
    const auto rs = query(QStringLiteral("select a.CancelDate, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.HPP "
                                         " from Inv_Penjualan a inner join Inv_Penjualan_Detail_Part b "
                                         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) "
                                         " where a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='S' and a.FIFO_Issued=1"
                                         " order by b.Seq_No"),
                          saleKey(number));
    QVector<costing::LayerLine> lines;
    QDate date;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        lines << restockLine(*rs);
        date = db::dateOf(rs->value(QStringLiteral("CancelDate")));
    }
    if (!lines.isEmpty())
        costing::insertLayers(layerDoc, QStringLiteral("S"), date, costing::LayerRule::FromCost, lines);
    return true;
}

bool clsJual::CancelFaktur()
{
    return guarded(NoFaktur, [&](db::TransactionGuard&) {
        if (!holdSale(NoFaktur, QStringLiteral("Posted=1 and isnull(IsCancel,0)=0")) || saidHeld(NoFaktur, drawn::Change::Cancel))
            return false;
        exec(QStringLiteral("update Inv_Penjualan set IsCancel=1, CancelDate=? where") + kSale,
             {dServerDate.isValid() ? dServerDate.date() : oSystem->today(), sPTID, sLOID, NoFaktur});
        if (!CheckFIFO(true, NoFaktur))
            return false;
        // Only what the posting booked is reversed: a sale flagged posted without its journal (a zero amount, or
        // flagged so by an older print) gets no reversal journal.
        if (!deliveryJournalsStand({NoFaktur}))
            return true;
        if (!GenGLJualCancel(NoFaktur)) {
            const QString error = oCnn->errorText();
            oSystem->SayAlert(QStringLiteral("Jurnal pembatalan Surat Jalan ") + NoFaktur
                              + QStringLiteral(" tidak dapat dibuat, pembatalan tidak dilakukan...!!!")
                              + (error.isEmpty() ? QString() : QStringLiteral("\r\r") + error));
            return false;
        }
        return true;
    });
}

bool clsJual::RollBackCancel()
{
    bool refused = false;
    const bool ok = guarded(NoFaktur, [&](db::TransactionGuard&) {
        if (!holdSale(NoFaktur, QStringLiteral("IsCancel=1")))
            return false;
        if (!CheckFIFO(false, NoFaktur)) {
            refused = true;
            return false;
        }
        if (Posted)
            ledger::removeJournal(NoFaktur + QLatin1Char('C'), false);
        exec(QStringLiteral("update Inv_Penjualan set IsCancel=0, CancelDate=NULL where") + kSale, saleKey(NoFaktur));
        return true;
    });
    if (refused)
        oSystem->SayAlert(QStringLiteral("Telah terjadi pengeluaran barang utk batch cancel ini ...!!!"));
    return ok;
}

// --- deletion --------------------------------------------------------------------------------------------

bool clsJual::DeleteData()
{
    return guarded(NoFaktur, [&](db::TransactionGuard&) {
        if (!holdSale(NoFaktur, QStringLiteral("Posted=0 and isnull(IsPrint,0)=0 and isnull(IsCancel,0)=0"))
            || saidHeld(NoFaktur, drawn::Change::SaveOrDelete))
            return false;
        // Nor one dated, as stored now, in a closed period or on or before the lock date (the costing lock taken).
        const DocumentData::Verdict dated = datesAllowDelete(
            {QStringLiteral("select TglFaktur from Inv_Penjualan where") + kSale, true, true}, saleKey(NoFaktur));
        if (dated == Verdict::Failed)
            throw costing::DatabaseError(sErrMsg);
        if (dated == Verdict::Keep)
            return false;
        exec(QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOID, NoFaktur, Tipe, TglFaktur, Cust_Id, Sales_Id, Order_No, "
                            "JlhFaktur, PPN, Currency_Id, Operator, Keterangan, AuditDate, AuditUser) "
                            "select PTID, LOID, NoFaktur, Tipe, TglFaktur, CUST_ID, Sales_Id, Order_No, JlhFaktur, PPN, "
                            "Currency_Id, Operator, 'DELETE PENJUALAN', getdate(), ? from Inv_Penjualan where")
                 + kSale,
             {oSystem->userid, sPTID, sLOID, NoFaktur});
        for (const char* table : {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges", "Inv_Penjualan_Detail_Part"})
            exec(QStringLiteral("delete from ") + QLatin1String(table) + QStringLiteral(" where") + kSale, saleKey(NoFaktur));
        // The order counts the deleted sale no longer; an order cancelled by hand keeps its state.
        if (!ORDERNO.trimmed().isEmpty())
            costing::RecomputeOrderState(costing::OrderKind::SalesOrder, ORDERNO);
        return true;
    });
}

// --- cost replay -----------------------------------------------------------------------------------------

namespace {

// The replay's month forms of letters S and D: the month's part rows (the lines of the cancelled sales) read in
// a few statements at load, then each sale costed on the layers held in memory as its member would cost it.
class SaleIssueMonth : public CostReplayMonthMember {
public:
    void load(const QDate& after, const QDate& upTo) override
    {
        // The part rows of every sale of the range that holds its issue (FIFO_Issued; the replay issues it again
        // and leaves the flag), filed under the sale's number with its date: the sales first, by their date's
        // index, then their part rows by the sales' numbers, which lead an index of the part rows (joined in one
        // statement, PostgreSQL scans the part rows of the whole month for each part of the replay).
        QString sales = QStringLiteral("select NoFaktur, TglFaktur from Inv_Penjualan where PTID=? and LOID=? and Tipe='S'"
                                       " and (IsPrint=1 or Posted=1) and FIFO_Issued=1 and TglFaktur > ?");
        QVariantList params{sPTID, sLOID, after};
        if (upTo.isValid()) {
            sales += QStringLiteral(" and TglFaktur <= ?");
            params << upTo;
        }
        const auto* cache = costing::LayerCache::active();
        const auto fold = [cache](const QString& t) { return cache ? cache->fold(t) : t; };
        QHash<QString, std::pair<QString, QDate>> sale;  // the sale's number and date, by its folded number
        QStringList numbers;
        auto rs = costing::query(sales, params);
        for (int r = 0; r < rs->RecordCount(); ++r) {
            const QString number = rs->valueAt(r, 0).toString();
            if (!sale.contains(fold(number))) {
                sale.insert(fold(number), {number, db::dateOf(rs->valueAt(r, 1))});
                numbers << number;
            }
        }
        QVector<PartRow> rows;
        costing::NumberList::query(QStringLiteral("select NoFaktur, Seq_No, StockId, BatchFaktur, BatchNo, WareHouseId, Qty"
                                                  " from Inv_Penjualan_Detail_Part where PTID=? and LOID=? and Tipe='S'"
                                                  " and NoFaktur in"),
                                   {sPTID, sLOID}, numbers, QStringLiteral(" order by Seq_No"),
                                   [&](db::Recordset& part, const QStringList&) {
                                       for (int r = 0; r < part.RecordCount(); ++r) {
                                           const auto& [number, date] = sale[fold(part.valueAt(r, 0).toString())];
                                           rows << PartRow{part.valueAt(r, 1), part.valueAt(r, 2).toString(), part.valueAt(r, 3).toString(),
                                                           part.valueAt(r, 4).toString(), part.valueAt(r, 5).toString(),
                                                           part.valueAt(r, 6).toDouble(), date, number};
                                       }
                                   });
        m_parts.keep(std::move(rows));
    }
    bool cost(const QString& number) override { return issueRows(true, m_parts.of(number)); }

private:
    documents::MonthLines<PartRow> m_parts;
};

class SaleRestockMonth : public CostReplayMonthMember {
public:
    void load(const QDate& after, const QDate& upTo) override
    {
        m_rows.load(QStringLiteral(" select a.NoFaktur, a.CancelDate, b.Seq_No, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty,"
                                   " b.HPP from Inv_Penjualan a inner join Inv_Penjualan_Detail_Part b "
                                   " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe)"
                                   " where a.PTID=? and a.LOID=? and a.Tipe='S' and a.Posted=1 and a.FIFO_Issued=1"),
                    {sPTID, sLOID}, QStringLiteral("a.CancelDate"), after, upTo, QStringLiteral(" order by b.Seq_No"),
                    [](db::Recordset& rs) {
                        QVector<Restock> rows;
                        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                            rows << Restock{rs.text(QStringLiteral("NoFaktur")), db::dateOf(rs.value(QStringLiteral("CancelDate"))),
                                            restockLine(rs), rs.value(QStringLiteral("Seq_No")).toLongLong()};
                        return rows;
                    });
    }
    bool cost(const QString& number) override
    {
        const QVector<Restock> rows = m_rows.of(number);
        QVector<costing::LayerLine> lines;
        const auto* cache = costing::LayerCache::active();
        for (const Restock& r : rows) {
            lines << r.line;
            // the cost this replay gave the sale's issue, when it has costed the sale already
            if (const auto hpp = cache ? cache->pendingLine(QStringLiteral("Inv_Penjualan_Detail_Part"), r.seqNo, QStringLiteral("HPP"))
                                       : std::nullopt)
                lines.last().amount = stored(hpp->toDouble());
        }
        if (!lines.isEmpty())
            costing::insertLayers(number + QLatin1Char('C'), QStringLiteral("S"), rows.last().date, costing::LayerRule::FromCost, lines);
        return true;
    }

private:
    // A cost as the part row's column would hold it once written (PostgreSQL keeps 4 decimals).
    static double stored(double v)
    {
        return oCnn->backend() == db::Backend::PostgreSQL ? db::Dialect::decimalRound(v, 4) : v;
    }
    struct Restock {
        QString number;
        QDate date;
        costing::LayerLine line;
        qint64 seqNo = 0;
    };
    documents::MonthLines<Restock> m_rows;
};

}  // namespace

void registerSalesCostMembers()
{
    CostReplayRegistry::instance().add(QStringLiteral("S"), [](const QString& number) {
        return clsJual::UpdateFIFO(true, number);
    });
    CostReplayRegistry::instance().add(QStringLiteral("D"), [](const QString& number) {
        return clsJual::CheckFIFO(true, number);
    });
    CostReplayRegistry::instance().addMonthForm(QStringLiteral("S"), [] { return std::make_unique<SaleIssueMonth>(); });
    CostReplayRegistry::instance().addMonthForm(QStringLiteral("D"), [] { return std::make_unique<SaleRestockMonth>(); });
}
