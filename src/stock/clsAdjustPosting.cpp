// Posting of the stock documents and their cost-layer members (declared in clsAdjust.h), and the members'
// registration with the monthly cost replay (AdjustCostMembers.h).
//
// Where amounts are rounded: a new layer's Harga and Total follow the engine's stock-document rule
// (costing::LayerRule::StockDocument: Harga = sum of XRound(Qty x Harga, 2) / sum of Qty, Total = sum of
// Jumlah); an issued line gets Harga = XRound(cost / quantity, 4) and Jumlah = XRound(cost, 2), negative for
// the outgoing lines of adjustments and production use.
//
// Invariants a posting run keeps: after posting, the layers' OutBal grew by exactly the sum of |Jumlah| of the
// outgoing lines (the engine's issue cost, rounded as above); after unposting, the layers' OutQty and OutBal
// are as before the posting. A run is one transaction: a refusal or a failure leaves nothing of it.

#include "stock/AdjustCostMembers.h"
#include "stock/clsAdjust.h"
#include "stock/StockPostingRun.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/FlowServices.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/MonthLines.h"
#include "documents/pattern/PostingLoop.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>

#include <cmath>

using costing::exec;
using costing::query;

namespace {

// One line of a stock document with its header's number and date.
struct PostedLine {
    QString number;
    qint64 seqNo = 0;
    QString tipe, stockId, wareHouseId, batchNo, batchFaktur;
    QDate date, expDate;
    double qty = 0, harga = 0, jumlah = 0;
};
using PostedLines = QVector<PostedLine>;

const QString kColumns = QStringLiteral(
    "select a.NoFaktur, a.TglFaktur, b.Seq_No, b.Tipe, b.StockId, b.WareHouseId, b.BatchNo, b.BatchFaktur, b.ExpDate,"
    " b.Qty, b.Harga, b.Jumlah from Inv_Adjust a inner join Inv_Adjust_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID"
    " and a.Tipe=b.Tipe and a.NoFaktur=b.NoFaktur) where a.PTID=? and a.LOID=? and a.Tipe=?");

PostedLines readLines(const db::Recordset& rs)
{
    auto col = [&](const char* name) { return rs.fieldIndex(QLatin1String(name)); };
    const int number = col("NoFaktur"), date = col("TglFaktur"), seq = col("Seq_No"), tipe = col("Tipe"), stock = col("StockId"),
              wh = col("WareHouseId"), batch = col("BatchNo"), batchDoc = col("BatchFaktur"), exp = col("ExpDate"), qty = col("Qty"),
              harga = col("Harga"), jumlah = col("Jumlah");
    auto text = [&](int r, int c) { return rs.isNullAt(r, c) ? QStringLiteral("") : rs.valueAt(r, c).toString(); };
    PostedLines lines;
    lines.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        PostedLine l;
        l.number = text(r, number);
        l.date = db::dateOf(rs.valueAt(r, date));
        l.seqNo = rs.valueAt(r, seq).toLongLong();
        l.tipe = text(r, tipe);
        l.stockId = text(r, stock);
        l.wareHouseId = text(r, wh);
        l.batchNo = text(r, batch);
        l.batchFaktur = text(r, batchDoc);
        l.expDate = db::dateOf(rs.valueAt(r, exp));
        l.qty = rs.valueAt(r, qty).toDouble();
        l.harga = rs.valueAt(r, harga).toDouble();
        l.jumlah = rs.valueAt(r, jumlah).toDouble();
        lines << l;
    }
    return lines;
}

// Which lines a member works on: the incoming ones (layers), or those it issues (the outgoing lines of
// adjustments and production use, every line of another kind).
enum class Side { In, Out, Every };

QString sideCondition(const QString& tipe, Side side)
{
    if (side == Side::Every)
        return QString();
    if (side == Side::In)
        return QStringLiteral(" and b.Qty > 0");
    return tipe == QLatin1String("A") || tipe == QLatin1String("R") ? QStringLiteral(" and b.Qty < 0") : QString();
}

PostedLines documentLines(const QString& tipe, Side side, const QString& number)
{
    return readLines(*query(kColumns + sideCondition(tipe, side) + QStringLiteral(" and a.NoFaktur=? order by b.Seq_No"),
                            {sPTID, sLOID, tipe, number}));
}

// The document's incoming lines as its new layers.
void insertLayers(const QString& tipe, const QString& number, const PostedLines& lines)
{
    if (lines.isEmpty())
        return;
    QVector<costing::LayerLine> layers;
    layers.reserve(lines.size());
    for (const PostedLine& r : lines)
        layers << costing::LayerLine{r.stockId, r.wareHouseId, r.batchNo, r.expDate, r.qty, r.harga, r.jumlah};
    costing::insertLayers(number, tipe, lines.first().date, costing::LayerRule::StockDocument, layers);
}

// Issues (post) or gives back the lines and writes each line's cost; every short product is named.
bool issueLines(bool post, const PostedLines& lines)
{
    sFIFOErrStock.clear();
    QVector<stock::LineCost> costs;
    costs.reserve(lines.size());
    for (const PostedLine& r : lines) {
        const double q = std::fabs(r.qty);
        const double cost = documents::issueLine(post, r.stockId, r.batchFaktur, r.batchNo, r.wareHouseId, q, r.date);
        const double harga = q == 0 ? 0 : clsSystem::XRound(std::fabs(cost) / q, 4);
        double jumlah = clsSystem::XRound(std::fabs(cost), 2);
        if (jumlah != 0 && (r.tipe == QLatin1String("A") || r.tipe == QLatin1String("R")))
            jumlah = -jumlah;
        costs << stock::LineCost{r.seqNo, harga, jumlah};
    }
    stock::writeLineCosts(costs);
    return sFIFOErrStock.isEmpty();
}

// True when no production result of the order's batch is locked; a failing query throws.
bool isOrderResultUnlocked(const QString& noOrder)
{
    auto rs = query(QStringLiteral("select o.NoOrder from Inv_OrderProduk o inner join Inv_Transaksi t on (o.PTID=t.PTID"
                                   " and o.LOID=t.LOID and o.Batch=t.Batch) where o.PTID=? and o.LOID=? and o.NoOrder=?"
                                   " and t.Lock=1 limit 1"),
                    {sPTID, sLOID, noOrder});
    return rs->Eof();
}

// The month form of a member: the lines of every document of the kind in the replay's range read at once.
class MonthLines : public CostReplayMonthMember {
public:
    MonthLines(QString tipe, Side side) : m_tipe(std::move(tipe)), m_side(side) {}

    void load(const QDate& after, const QDate& upTo) override
    {
        m_lines.load(kColumns + sideCondition(m_tipe, m_side), {sPTID, sLOID, m_tipe}, QStringLiteral("a.TglFaktur"), after, upTo,
                     QStringLiteral(" order by b.Seq_No"), readLines);
    }

    bool cost(const QString& number) override
    {
        const PostedLines lines = m_lines.of(number);
        if (m_side == Side::In) {
            insertLayers(m_tipe, number, lines);
            return true;
        }
        return issueLines(true, lines);
    }

private:
    QString m_tipe;
    Side m_side;
    documents::MonthLines<PostedLine> m_lines;
};

// The lines of a run's documents, read for a part of a few hundred documents at a time in the run's order: one
// statement a part instead of one a document.
class RunLines {
public:
    RunLines(QString tipe, Side side) : m_tipe(std::move(tipe)), m_side(side) {}

    void start(db::Recordset& docs)
    {
        for (docs.MoveFirst(); !docs.Eof(); docs.MoveNext()) {
            m_at.insert(docs.text(QStringLiteral("NoFaktur")), int(m_numbers.size()));
            m_numbers << docs.text(QStringLiteral("NoFaktur"));
        }
    }
    const QStringList& numbers() const { return m_numbers; }

    PostedLines of(const QString& number)
    {
        const auto at = m_at.constFind(number);
        if (at == m_at.constEnd())
            return documentLines(m_tipe, m_side, number);
        if (!m_part.contains(number)) {
            m_part.clear();
            const QStringList part = m_numbers.mid(*at, costing::NumberList::kPerStatement);
            for (const QString& n : part)
                m_part.insert(n, {});
            costing::NumberList::query(kColumns + sideCondition(m_tipe, m_side) + QStringLiteral(" and a.NoFaktur in"),
                                       {sPTID, sLOID, m_tipe}, part, QStringLiteral(" order by b.Seq_No"),
                                       [this](db::Recordset& rows, const QStringList&) {
                                           for (const PostedLine& l : readLines(rows))
                                               m_part[l.number] << l;
                                       });
        }
        return m_part.value(number);
    }

private:
    QString m_tipe;
    Side m_side;
    QStringList m_numbers;
    QHash<QString, int> m_at;
    QHash<QString, PostedLines> m_part;
};

QString quoted(const QString& text) { return clsSystem::Data2Str(text); }

int g_cacheFrom = 50;

}  // namespace

bool clsAdjust::checkFIFO(const QString& tipe, bool xPost, const QString& number)
{
    if (xPost) {
        insertLayers(tipe, number, documentLines(tipe, Side::In, number));
        return true;
    }
    return documents::removeLayers(number, tipe);
}

bool clsAdjust::updateFIFO(const QString& tipe, bool xPost, const QString& number)
{
    return issueLines(xPost, documentLines(tipe, Side::Out, number));
}

costing::PostResult clsAdjust::Post(bool xPost)
{
    const QString tipe = Tipe;
    // Posting takes the approved documents not yet posted, unposting the posted ones.
    QString sql = QStringLiteral("select NoFaktur, NoOrder, TglFaktur from Inv_Adjust where PTID=? and LOID=? and Tipe=?"
                                 " and TglFaktur>=? and TglFaktur<=? and NoFaktur>=? and NoFaktur<=? and Posted=?");
    if (xPost)
        sql += QStringLiteral(" and isnull(Approve_By, '')<>''");
    sql += QStringLiteral(" order by NoFaktur");
    costing::PostingRun run(sql, {sPTID, sLOID, tipe, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, xPost ? 0 : 1});
    const bool production = tipe == QLatin1String("R");
    stock::StockPosting p;
    p.run = &run;
    p.post = xPost;
    // Unposting a long run gives back through the layers held in memory as well and removes the documents'
    // layers there; the layers and line costs are written in bulk at the end.
    p.cacheFrom = g_cacheFrom;
    p.cacheUnposting = true;
    p.range = costing::documentRange(Post_Faktur1, Post_Faktur2);
    // Posting reads every line of a document, unposting the lines it gives back; and unposting asks at once, for
    // all the run's documents, which of them a line takes as its batch.
    RunLines lines(tipe, xPost ? Side::Every : Side::Out);
    QHash<QString, QString> batchesUsed;
    p.before = [&](db::Recordset& docs) {
        lines.start(docs);
        if (!xPost) {
            batchesUsed = costing::batchesUsed(lines.numbers());
            if (auto* cache = costing::LayerCache::active())
                cache->expectDocuments(lines.numbers(), tipe);
        }
    };
    p.each = [&](db::Recordset& docs, const QString& no, QString& refusal) {
        const QString order = docs.text(QStringLiteral("NoOrder"));
        if (xPost) {
            // The document's lines read once: its layers first, then the issue of its outgoing lines.
            PostedLines in, out;
            for (const PostedLine& l : lines.of(no))
                (l.qty > 0 ? in : out) << l;
            insertLayers(tipe, no, in);
            if (tipe != QLatin1String("G")) {
                out.removeIf([](const PostedLine& l) { return l.qty >= 0; });
                if (!issueLines(true, out)) {
                    refusal = QStringLiteral("Stock FIFO ") + quoted(sFIFOErrStock) + QStringLiteral(" untuk Faktur ") + no
                              + QStringLiteral(" tidak mencukupi...!!!");
                    return false;
                }
            }
            if (production)
                costing::LockOrderProduk(order, true);
            return true;
        }
        // A production use whose order has a locked production result stays posted, without a word.
        if (production && !isOrderResultUnlocked(order))
            return false;
        bool ok = tipe == QLatin1String("G") || issueLines(false, lines.of(no));
        if (ok)
            ok = documents::removeLayers(no, tipe, &batchesUsed);
        if (!ok) {
            refusal = QStringLiteral("Stock FIFO ") + quoted(sFIFOErrStock) + QStringLiteral("Dalam Faktur ") + no
                      + QStringLiteral(" ini telah terjadi pengeluaran...!!!");
            return false;
        }
        if (production)
            costing::LockOrderProduk(order, false);
        if (bIsProduction)
            ledger::removeJournal(no, false);
        return true;
    };
    // Unposting gives back to its lines' batches and takes its documents' own layers away: its cache holds those
    // documents' layers only (every layer when a line names no batch document).
    if (!xPost)
        p.cacheOf = [&](db::Recordset& docs) {
            QStringList numbers;
            for (docs.MoveFirst(); !docs.Eof(); docs.MoveNext())
                numbers << docs.text(QStringLiteral("NoFaktur"));
            QStringList scope = numbers;
            bool noBatch = false;
            // Every line's batch document, told apart by the cache (asked for distinct ones, SQLite read every line of
            // the location through the index by batch document to have them without a sort). The documents are
            // found by their folded numbers: on PostgreSQL through the folded number index, each number once, where
            // the numbers as one array compared every header of the location with each of them (two years of
            // adjustments took a quarter of a second more).
            costing::NumberList::queryWhole(QStringLiteral("select b.BatchFaktur from Inv_Adjust a inner join Inv_Adjust_Detail b"
                                                           " on (a.PTID=b.PTID and a.LOID=b.LOID and a.Tipe=b.Tipe and a.NoFaktur=b.NoFaktur)"
                                                           " where a.PTID=? and a.LOID=? and a.Tipe=?")
                                                + sideCondition(tipe, Side::Out) + QStringLiteral(" and ")
                                                + oCnn->dialect().foldedKey(QStringLiteral("a.NoFaktur")) + QStringLiteral(" in"),
                                            {sPTID, sLOID, tipe}, numbers, QString(), [&](db::Recordset& rows, const QStringList&) {
                                                for (; !rows.Eof(); rows.MoveNext()) {
                                                    const QString batch = rows.value(0).toString();
                                                    if (batch.isEmpty())
                                                        noBatch = true;
                                                    else
                                                        scope << batch;
                                                }
                                            });
            scope.removeDuplicates();
            return noBatch ? QStringList() : scope;
        };
    // The journals read the line costs, so they follow the written layers and costs.
    if (xPost && bIsProduction)
        p.afterCosts = [&](const QStringList& done) {
            for (const QString& no : done)
                GenGLAdjust(no, tipe);
        };
    p.flagHead = QStringLiteral("update Inv_Adjust set Posted=? where PTID=? and LOID=? and Tipe=? and NoFaktur in");
    p.flagLeading = {xPost ? 1 : 0, sPTID, sLOID, tipe};
    return stock::runStockPosting(p);
}

void clsAdjust::setLayerCacheFrom(int documents) { g_cacheFrom = documents; }

void registerAdjustCostMembers()
{
    auto& registry = CostReplayRegistry::instance();
    struct Letter {
        const char* letter;
        const char* tipe;
        Side side;
    };
    // A, G, H make the layers of adjustments, production output and production use; P and U issue the
    // outgoing lines of adjustments and production use.
    for (const Letter& l : {Letter{"A", "A", Side::In}, Letter{"G", "G", Side::In}, Letter{"H", "R", Side::In},
                            Letter{"P", "A", Side::Out}, Letter{"U", "R", Side::Out}}) {
        const QString tipe = QLatin1String(l.tipe);
        const Side side = l.side;
        registry.add(QLatin1String(l.letter), [tipe, side](const QString& number) {
            return side == Side::In ? clsAdjust::checkFIFO(tipe, true, number) : clsAdjust::updateFIFO(tipe, true, number);
        });
        registry.addMonthForm(QLatin1String(l.letter), [tipe, side] { return std::make_unique<MonthLines>(tipe, side); });
    }
}
