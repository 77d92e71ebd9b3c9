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

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/CostReplayRegistry.h"
#include "costing/FlowServices.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>
#include <QPointer>

#include <cmath>

using costing::exec;
using costing::query;

namespace {

QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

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
        l.date = dateOf(rs.valueAt(r, date));
        l.seqNo = rs.valueAt(r, seq).toLongLong();
        l.tipe = text(r, tipe);
        l.stockId = text(r, stock);
        l.wareHouseId = text(r, wh);
        l.batchNo = text(r, batch);
        l.batchFaktur = text(r, batchDoc);
        l.expDate = dateOf(rs.valueAt(r, exp));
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
    for (const PostedLine& r : lines) {
        costing::LayerLine l;
        l.stockId = r.stockId;
        l.wareHouseId = r.wareHouseId;
        l.batchNo = r.batchNo;
        l.expDate = r.expDate;
        l.qty = r.qty;
        l.unitPrice = r.harga;
        l.amount = r.jumlah;
        layers << l;
    }
    costing::insertLayers(number, tipe, lines.first().date, costing::LayerRule::StockDocument, layers);
}

struct LineCost {
    qint64 seqNo;
    double harga, jumlah;
};

// The lines' costs go to the table, a few hundred lines a statement, or to the replay's layer cache while one is
// active.
void writeLineCosts(const QVector<LineCost>& costs)
{
    if (auto* cache = costing::LayerCache::active()) {
        for (const LineCost& c : costs)
            cache->updateLine(QStringLiteral("Inv_Adjust_Detail"), c.seqNo, {QStringLiteral("Harga"), QStringLiteral("Jumlah")},
                              {c.harga, c.jumlah});
        return;
    }
    constexpr qsizetype kPerStatement = 200;
    for (qsizetype from = 0; from < costs.size(); from += kPerStatement) {
        const qsizetype n = std::min(kPerStatement, costs.size() - from);
        QString harga, jumlah;
        QVariantList hargaParams, jumlahParams, keys;
        for (qsizetype i = from; i < from + n; ++i) {
            harga += QStringLiteral(" when ? then ?");
            jumlah += QStringLiteral(" when ? then ?");
            hargaParams << costs[i].seqNo << costs[i].harga;
            jumlahParams << costs[i].seqNo << costs[i].jumlah;
            keys << costs[i].seqNo;
        }
        const QStringList marks(n, QStringLiteral("?"));
        exec(QStringLiteral("update Inv_Adjust_Detail set Harga = case Seq_No%1 else Harga end,"
                            " Jumlah = case Seq_No%2 else Jumlah end where Seq_No in (%3)")
                 .arg(harga, jumlah, marks.join(QLatin1Char(','))),
             hargaParams + jumlahParams + keys);
    }
}

// Issues (post) or gives back the lines and writes each line's cost; every short product is named.
bool issueLines(bool post, const PostedLines& lines)
{
    sFIFOErrStock.clear();
    QVector<LineCost> costs;
    costs.reserve(lines.size());
    for (const PostedLine& r : lines) {
        const double q = std::fabs(r.qty);
        double cost = 0;
        if (post) {
            cost = costing::FIFOOut(r.stockId, r.batchFaktur, r.batchNo, r.wareHouseId, q, true, r.date);
            if (cost == -1) {
                if (!sFIFOErrStock.isEmpty())
                    sFIFOErrStock += QLatin1Char(',');
                sFIFOErrStock += r.stockId;
            }
        } else {
            costing::FIFOCancelOut(r.stockId, r.batchFaktur, r.batchNo, r.wareHouseId, q);
        }
        const double harga = q == 0 ? 0 : clsSystem::XRound(std::fabs(cost) / q, 4);
        double jumlah = clsSystem::XRound(std::fabs(cost), 2);
        if (jumlah != 0 && (r.tipe == QLatin1String("A") || r.tipe == QLatin1String("R")))
            jumlah = -jumlah;
        costs << LineCost{r.seqNo, harga, jumlah};
    }
    writeLineCosts(costs);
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
        QVariantList params{sPTID, sLOID, m_tipe, after};
        QString sql = kColumns + sideCondition(m_tipe, m_side) + QStringLiteral(" and a.TglFaktur > ?");
        if (upTo.isValid()) {
            sql += QStringLiteral(" and a.TglFaktur <= ?");
            params << upTo;
        }
        m_lines = readLines(*query(sql + QStringLiteral(" order by b.Seq_No"), params));
        const auto* cache = costing::LayerCache::active();
        for (int i = 0; i < m_lines.size(); ++i)
            m_byNumber[cache ? cache->fold(m_lines[i].number) : m_lines[i].number].append(i);
    }

    bool cost(const QString& number) override
    {
        const auto* cache = costing::LayerCache::active();
        PostedLines lines;
        for (int i : m_byNumber.value(cache ? cache->fold(number) : number))
            lines << m_lines[i];
        if (m_side == Side::In) {
            insertLayers(m_tipe, number, lines);
            return true;
        }
        return issueLines(true, lines);
    }

private:
    QString m_tipe;
    Side m_side;
    PostedLines m_lines;
    QHash<QString, QVector<int>> m_byNumber;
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
    auto consumed = query(QStringLiteral("select StockId from Inv_FIFO where PTID=? and LOID=? and NoFaktur=? and TIPE=?"
                                         " and OutQty > 0 limit 1"),
                          {sPTID, sLOID, number, tipe});
    if (!consumed->Eof()) {
        sFIFOErrStock = consumed->text(QStringLiteral("StockId"));
        return false;
    }
    if (costing::IsBatchUsed(number))
        return false;
    exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and TIPE=? and NoFaktur=?"), {sPTID, sLOID, tipe, number});
    return true;
}

bool clsAdjust::updateFIFO(const QString& tipe, bool xPost, const QString& number)
{
    return issueLines(xPost, documentLines(tipe, Side::Out, number));
}

costing::PostResult clsAdjust::Post(bool xPost)
{
    struct Progress {
        QPointer<frmProcess> window;
        ~Progress() { close(); }
        void close()
        {
            if (window) {
                window->close();
                delete window.data();
            }
        }
    } progress;
    progress.window = new frmProcess();
    const QString tipe = Tipe;
    QStringList done;
    QString refusal;
    // Posting takes the approved documents not yet posted, unposting the posted ones.
    QString sql = QStringLiteral("select NoFaktur, NoOrder, TglFaktur from Inv_Adjust where PTID=? and LOID=? and Tipe=?"
                                 " and TglFaktur>=? and TglFaktur<=? and NoFaktur>=? and NoFaktur<=? and Posted=?");
    if (xPost)
        sql += QStringLiteral(" and isnull(Approve_By, '')<>''");
    sql += QStringLiteral(" order by NoFaktur");
    const QVariantList params{sPTID, sLOID, tipe, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, xPost ? 0 : 1};
    costing::PostingRun run(sql, params);
    try {
        run.readBefore();
    } catch (const costing::DatabaseError& e) {
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        return costing::PostResult::failed(text);
    }
    db::TransactionGuard tx(*oCnn);
    try {
        // The documents held until the run ends, their state read again under the lock.
        if (auto refused = run.hold(tx))
            return *refused;
        db::Recordset* docs = &run.rows();
        // A long posting run costs against the layers held in memory and writes them in bulk at the end, as the
        // monthly replay does; the engine gives the same layers either way.
        std::unique_ptr<costing::LayerCache> cache;
        if (xPost && docs->RecordCount() >= g_cacheFrom)
            cache = std::make_unique<costing::LayerCache>();
        progress.window->ShowMe();
        progress.window->setMax(docs->RecordCount());
        const bool production = tipe == QLatin1String("R");
        for (docs->MoveFirst(); !docs->Eof(); docs->MoveNext()) {
            progress.window->Process();
            const QString no = docs->text(QStringLiteral("NoFaktur"));
            const QString order = docs->text(QStringLiteral("NoOrder"));
            if (xPost) {
                // The document's lines read once: its layers first, then the issue of its outgoing lines.
                PostedLines in, out;
                for (const PostedLine& l : documentLines(tipe, Side::Every, no))
                    (l.qty > 0 ? in : out) << l;
                insertLayers(tipe, no, in);
                bool ok = true;
                if (tipe != QLatin1String("G")) {
                    out.removeIf([](const PostedLine& l) { return l.qty >= 0; });
                    ok = issueLines(true, out);
                }
                if (!ok) {
                    refusal = QStringLiteral("Stock FIFO ") + quoted(sFIFOErrStock) + QStringLiteral(" untuk Faktur ") + no
                              + QStringLiteral(" tidak mencukupi...!!!");
                    break;
                }
                if (production)
                    costing::LockOrderProduk(order, true);
            } else {
                // A production use whose order has a locked production result stays posted, without a word.
                if (production && !isOrderResultUnlocked(order))
                    continue;
                bool ok = true;
                if (tipe != QLatin1String("G"))
                    ok = updateFIFO(tipe, false, no);
                if (ok)
                    ok = checkFIFO(tipe, false, no);
                if (!ok) {
                    refusal = QStringLiteral("Stock FIFO ") + quoted(sFIFOErrStock) + QStringLiteral("Dalam Faktur ") + no
                              + QStringLiteral(" ini telah terjadi pengeluaran...!!!");
                    break;
                }
                if (production)
                    costing::LockOrderProduk(order, false);
                if (bIsProduction)
                    ledger::removeJournal(no, false);
            }
            done << no;
        }
        progress.close();
        if (cache && refusal.isEmpty())
            cache->write();
        cache.reset();
        // The journals read the line costs, so they follow the written layers and costs.
        if (xPost && bIsProduction && refusal.isEmpty())
            for (const QString& no : done)
                GenGLAdjust(no, tipe);
        if (refusal.isEmpty() && !done.isEmpty()) {
            // Exactly the documents processed change their flag, in statements of a few hundred numbers each.
            costing::NumberList::exec(QStringLiteral("update Inv_Adjust set Posted=? where PTID=? and LOID=? and Tipe=? and NoFaktur in"),
                                      {xPost ? 1 : 0, sPTID, sLOID, tipe}, done);
        }
    } catch (const costing::DatabaseError& e) {
        progress.close();
        tx.rollback();
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        return costing::PostResult::failed(text);
    } catch (const ledger::JournalError& e) {
        progress.close();
        tx.rollback();
        oSystem->SayAlert(e.text());
        return costing::PostResult::failed(e.text());
    }
    if (!refusal.isEmpty()) {
        tx.rollback();
        oSystem->SayAlert(refusal);
        return costing::PostResult::refused(refusal);
    }
    if (done.isEmpty()) {
        tx.rollback();
        return run.finish(done);
    }
    if (!tx.commit()) {
        const QString error = oCnn->errorText();
        oSystem->SayAlert(error);
        return costing::PostResult::failed(error);
    }
    return run.finish(done);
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
