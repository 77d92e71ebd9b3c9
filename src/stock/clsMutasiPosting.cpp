// Posting of stock transfers and their cost member (declared in clsMutasi.h).
//
// Posting a transfer issues each line from the layers of its batch (product, batch document, batch number) in
// the source warehouse dated on or before the transfer, oldest first (costing::FIFOOut), writes the cost into
// the line (Harga = XRound(cost / quantity, 4), Jumlah = XRound(cost, 2)) and lays the positive lines into the
// destination warehouse as layers of the transfer itself (NoFaktur = the transfer, Tipe "M"), one per product,
// destination, batch number and expiry, by the engine's stock-document rule (Harga = sum of Round(Qty x Harga,
// 2) / sum of Qty, Total = sum of Jumlah). Unposting gives the lines back, newest layer first
// (costing::FIFOCancelOut), and removes the destination layers; the lines keep their last cost.
//
// Invariants: posting conserves quantity and value per product (what leaves the source layers equals the
// destination layers' InQty and Total); posting, unposting and posting again gives the same layers and line
// costs; a run is one transaction, so a refusal or a failure leaves nothing of it.

#include "stock/clsMutasi.h"
#include "stock/StockPostingRun.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>

#include <cmath>

namespace {

QDate transferDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// One line of a transfer with its header's number and date.
struct TransferLine {
    QString number;
    qint64 seqNo = 0;
    QString stockId, source, destination, batchNo, batchFaktur;
    QDate date, expDate;
    double qty = 0;
};
using TransferLines = QVector<TransferLine>;

const QString kTransferColumns = QStringLiteral(
    "select a.NoFaktur, a.TglFaktur, b.Seq_No, b.StockId, b.WareHouseId, b.WareHouseId2, b.BatchNo, b.BatchFaktur,"
    " b.ExpDate, b.Qty from Inv_Adjust a inner join Inv_Adjust_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID"
    " and a.Tipe=b.Tipe and a.NoFaktur=b.NoFaktur) where a.PTID=? and a.LOID=? and a.Tipe='M'");

TransferLines readTransferLines(const db::Recordset& rs)
{
    auto col = [&](const char* name) { return rs.fieldIndex(QLatin1String(name)); };
    const int number = col("NoFaktur"), date = col("TglFaktur"), seq = col("Seq_No"), stock = col("StockId"),
              wh = col("WareHouseId"), wh2 = col("WareHouseId2"), batch = col("BatchNo"), batchDoc = col("BatchFaktur"),
              exp = col("ExpDate"), qty = col("Qty");
    auto text = [&](int r, int c) { return rs.isNullAt(r, c) ? QStringLiteral("") : rs.valueAt(r, c).toString(); };
    TransferLines lines;
    lines.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        TransferLine l;
        l.number = text(r, number);
        l.date = transferDate(rs.valueAt(r, date));
        l.seqNo = rs.valueAt(r, seq).toLongLong();
        l.stockId = text(r, stock);
        l.source = text(r, wh);
        l.destination = text(r, wh2);
        l.batchNo = text(r, batch);
        l.batchFaktur = text(r, batchDoc);
        l.expDate = transferDate(rs.valueAt(r, exp));
        l.qty = rs.valueAt(r, qty).toDouble();
        lines << l;
    }
    return lines;
}

TransferLines linesOfTransfer(const QString& number)
{
    return readTransferLines(
        *costing::query(kTransferColumns + QStringLiteral(" and a.NoFaktur=? order by b.Seq_No"), {sPTID, sLOID, number}));
}

// Posts or unposts one transfer from its lines (see clsMutasi::UpdateFIFO). An unposting run hands the
// transfers that a line takes as their batch, read once for all of them (costing::batchesUsed); whether a
// transfer's layers were drawn on is asked as it comes, the transfers before it having given back to them.
bool costTransfer(bool post, const QString& number, const TransferLines& lines, bool withLayers,
                  const QHash<QString, QString>* batchesUsed = nullptr)
{
    sFIFOErrStock.clear();
    bool served = true;
    QVector<stock::LineCost> costs;
    QVector<costing::LayerLine> layers;
    QDate date;
    for (const TransferLine& l : lines) {
        const double q = std::fabs(l.qty);
        if (!post) {
            costing::FIFOCancelOut(l.stockId, l.batchFaktur, l.batchNo, l.source, q);
            continue;
        }
        const double cost = costing::FIFOOut(l.stockId, l.batchFaktur, l.batchNo, l.source, q, true, l.date);
        if (cost == -1) {
            if (!sFIFOErrStock.isEmpty())
                sFIFOErrStock += QLatin1Char(',');
            sFIFOErrStock += l.stockId;
            served = false;
            continue;
        }
        if (!served)
            continue;
        const double harga = q == 0 ? 0 : clsSystem::XRound(cost / q, 4);
        const double jumlah = clsSystem::XRound(cost, 2);
        costs << stock::LineCost{l.seqNo, harga, jumlah};
        if (l.qty > 0) {
            layers << costing::LayerLine{l.stockId, l.destination, l.batchNo, l.expDate, l.qty, harga, jumlah};
            date = l.date;
        }
    }
    if (!post) {
        if (!withLayers)
            return true;
        return documents::removeLayers(number, QStringLiteral("M"), batchesUsed);
    }
    if (!served)
        return false;
    stock::writeLineCosts(costs);
    if (withLayers && !layers.isEmpty())
        costing::insertLayers(number, QStringLiteral("M"), date, costing::LayerRule::StockDocument, layers);
    return true;
}

// The month form: the lines of every transfer in the replay's range read at once.
class TransferMonthLines : public CostReplayMonthMember {
public:
    void load(const QDate& after, const QDate& upTo) override
    {
        QVariantList params{sPTID, sLOID, after};
        QString sql = kTransferColumns + QStringLiteral(" and a.TglFaktur > ?");
        if (upTo.isValid()) {
            sql += QStringLiteral(" and a.TglFaktur <= ?");
            params << upTo;
        }
        m_lines = readTransferLines(*costing::query(sql + QStringLiteral(" order by b.Seq_No"), params));
        const auto* cache = costing::LayerCache::active();
        for (int i = 0; i < m_lines.size(); ++i)
            m_byNumber[cache ? cache->fold(m_lines[i].number) : m_lines[i].number].append(i);
    }

    bool cost(const QString& number) override
    {
        const auto* cache = costing::LayerCache::active();
        TransferLines lines;
        for (int i : m_byNumber.value(cache ? cache->fold(number) : number))
            lines << m_lines[i];
        return costTransfer(true, number, lines, true);
    }

private:
    TransferLines m_lines;
    QHash<QString, QVector<int>> m_byNumber;
};

int g_transferCacheFrom = 50;

}  // namespace

bool clsMutasi::UpdateFIFO(bool xPost, const QString& xNoFaktur, bool xFIFO)
{
    return costTransfer(xPost, xNoFaktur, linesOfTransfer(xNoFaktur), xFIFO);
}

void clsMutasi::setLayerCacheFrom(int transfers) { g_transferCacheFrom = transfers; }

costing::PostResult clsMutasi::Post(bool xPost)
{
    // Approved transfers are frozen: neither posted nor unposted.
    const QString sql = QStringLiteral("select NoFaktur, TglFaktur from Inv_Adjust where PTID=? and LOID=? and Tipe='M'"
                                       " and TglFaktur>=? and TglFaktur<=? and NoFaktur>=? and NoFaktur<=? and Posted=?"
                                       " and isnull(Approve_By, '')='' order by NoFaktur");
    costing::PostingRun run(sql, {sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, xPost ? 0 : 1});
    stock::StockPosting p;
    p.run = &run;
    p.post = xPost;
    p.cacheFrom = g_transferCacheFrom;
    p.range = costing::documentRange(Post_Faktur1, Post_Faktur2);
    // Unposting reads the lines of the whole run at once and asks once which transfers a line takes as its
    // batch. A long run gives back through the layers held in memory as well and removes the transfers' layers
    // there: its cache holds the layers of the run's transfers and of the batches their lines give back to
    // (every layer when a line names no batch document); they are written in bulk at the end.
    QHash<QString, TransferLines> linesOf;
    bool linesRead = false;
    QHash<QString, QString> batchesUsed;
    const auto readRunLines = [&](const QStringList& numbers) {
        linesRead = true;
        costing::NumberList::queryWhole(kTransferColumns + QStringLiteral(" and a.NoFaktur in"), {sPTID, sLOID}, numbers,
                                        QStringLiteral(" order by b.Seq_No"), [&](db::Recordset& rows, const QStringList&) {
                                            for (const TransferLine& l : readTransferLines(rows))
                                                linesOf[l.number] << l;
                                        });
    };
    if (!xPost) {
        p.cacheUnposting = true;
        p.cacheOf = [&](db::Recordset& docs) {
            QStringList scope = documents::numbersOf(docs);
            readRunLines(scope);
            for (const TransferLines& lines : std::as_const(linesOf))
                for (const TransferLine& l : lines) {
                    if (l.batchFaktur.isEmpty())
                        return QStringList();
                    scope << l.batchFaktur;
                }
            scope.removeDuplicates();
            return scope;
        };
        p.before = [&](db::Recordset& docs) {
            const QStringList numbers = documents::numbersOf(docs);
            if (!linesRead)
                readRunLines(numbers);
            batchesUsed = costing::batchesUsed(numbers);
            if (auto* cache = costing::LayerCache::active())
                cache->expectDocuments(numbers, QStringLiteral("M"));
        };
    }
    p.each = [&](db::Recordset&, const QString& no, QString& refusal) {
        if (xPost ? costTransfer(true, no, linesOfTransfer(no), true)
                  : costTransfer(false, no, linesOf.value(no), true, &batchesUsed))
            return true;
        refusal = xPost ? QStringLiteral("Stock FIFO ") + clsSystem::Data2Str(sFIFOErrStock) + QStringLiteral(" untuk Faktur ") + no
                              + QStringLiteral(" tidak mencukupi...!!!")
                        : QStringLiteral("FIFO utk Faktur ") + no + QStringLiteral(" ini telah terjadi pengeluaran...!!!");
        return false;
    };
    // Exactly the transfers costed change their flag.
    p.flagHead = QStringLiteral("update Inv_Adjust set Posted=? where PTID=? and LOID=? and Tipe='M' and NoFaktur in");
    p.flagLeading = {xPost ? 1 : 0, sPTID, sLOID};
    return stock::runStockPosting(p);
}

void registerMutasiCostMembers()
{
    auto& registry = CostReplayRegistry::instance();
    registry.add(QStringLiteral("M"), [](const QString& number) { return clsMutasi::UpdateFIFO(true, number, true); });
    registry.addMonthForm(QStringLiteral("M"), [] { return std::make_unique<TransferMonthLines>(); });
}
