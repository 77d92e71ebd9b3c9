#include "costing/mdlSysFlow.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QVarLengthArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include <cmath>
#include <limits>
#include <memory>

QString sFIFOErrStock;

namespace costing {

namespace {

// Every amount and price of the layers is rounded by the database's decimal rule (see the header).
double roundAmount(double v, int places) { return db::Dialect::decimalRound(v, places); }

// Quantities are kept to 4 decimals, as the columns hold them; a running difference is brought back there so
// that 0.1 + 0.2 taken from 0.3 leaves exactly nothing.
double qty4(double v) { return std::round(v * 10000.0) / 10000.0; }

// A code as a column of the backend compares it: PostgreSQL's citext folds every letter, SQLite's NOCASE only
// the ASCII ones.
QString foldCode(bool postgres, const QString& s)
{
    if (postgres)
        return s.toLower();
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// A code or batch number as stored: never NULL, so that "no batch number" is one value on both backends.
QString nz(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

std::unique_ptr<db::Recordset> select(const QString& sql, const QVariantList& params) { return query(sql, params); }

// The layers of one batch of one product: its codes compared folded, as the layers' index by batch keeps them.
QString batchWhere()
{
    const db::Dialect& d = oCnn->dialect();
    return QStringLiteral(" where PTID=? and LOID=? and %1 and %2 and %3 and %4 ")
        .arg(d.sameKey(QStringLiteral("StockId")), d.sameKey(QStringLiteral("NoFaktur")), d.sameKey(QStringLiteral("BatchNo")),
             d.sameKey(QStringLiteral("WareHouseId")));
}

QVariantList batchParams(const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                         const QString& wareHouseId)
{
    return {sPTID, sLOID, nz(stockId), nz(batchFaktur), nz(batchNo), nz(wareHouseId)};
}

// One layer's part in an issue of `left`: the whole rest of the layer (`whole`, the layer then has given its
// whole value) or part of it at roundAmount(Harga x quantity, 2).
struct IssueStep {
    double qty = 0;
    double cost = 0;
    bool whole = false;
};

IssueStep issueStep(double left, double available, double valueIn, double outBal, double harga)
{
    if (left >= available)
        return {available, valueIn - outBal, true};
    const double part = roundAmount(harga * left, 2);
    return {left, part, false};
}

// One layer's part in a give-back of `left`: its whole out quantity (OutBal back to 0) or part of it.
struct GiveBackStep {
    double qty = 0;
    double value = 0;  // what OutBal goes down by, when not whole
    bool whole = false;
};

GiveBackStep giveBackStep(double left, double out, double harga)
{
    if (left >= out)
        return {out, 0, true};
    return {left, roundAmount(harga * left, 2), false};
}

// The new layers of an incoming document, grouped and priced as insertLayers says.
struct LayerGroup {
    LayerLine key;
    double qty = 0;
    double harga = 0;
    double total = 0;
};

QVector<LayerGroup> layerGroups(LayerRule rule, const QVector<LayerLine>& lines)
{
    struct Group {
        LayerLine key;
        double qty = 0;
        double hargaSum = 0;  // the numerator of Harga
        double total = 0;
    };
    QVector<Group> groups;
    QHash<QString, int> index;
    for (const LayerLine& l : lines) {
        const QString key = l.stockId + QChar(1) + l.wareHouseId + QChar(1) + l.batchNo + QChar(1)
                            + (l.expDate.isValid() ? l.expDate.toString(Qt::ISODate) : QString());
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            it = index.insert(key, int(groups.size()));
            groups.append(Group{l, 0, 0, 0});
        }
        Group& g = groups[it.value()];
        g.qty += l.qty;
        switch (rule) {
        case LayerRule::Receipt:
            g.hargaSum += l.unitPrice * l.qty;
            g.total += roundAmount(l.unitPrice * l.qty, 2);
            break;
        case LayerRule::FromCost:
            g.hargaSum += l.amount;
            g.total += l.amount;
            break;
        case LayerRule::StockDocument:
            g.hargaSum += roundAmount(l.qty * l.unitPrice, 2);
            g.total += l.amount;
            break;
        }
    }
    QVector<LayerGroup> out;
    out.reserve(groups.size());
    for (const Group& g : groups)
        out.append(LayerGroup{g.key, qty4(g.qty), g.qty == 0 ? 0 : roundAmount(g.hargaSum / g.qty, 4),
                              roundAmount(g.total, 2)});
    return out;
}

LayerCache* g_cache = nullptr;
int g_layersPerRead = 50000;

}  // namespace

std::unique_ptr<db::Recordset> query(const QString& sql, const QVariantList& params)
{
    sSQL = sql;
    auto rs = oCnn->query(oCnn->dialect().adaptStatement(sql), params);
    if (!rs->isOpen())
        throw DatabaseError(oCnn->errorText());
    return rs;
}

void exec(const QString& sql, const QVariantList& params)
{
    sSQL = sql;
    if (!oCnn->execute(oCnn->dialect().adaptStatement(sql), params))
        throw DatabaseError(oCnn->errorText());
}

DatabaseError::DatabaseError(const QString& text) : std::runtime_error(text.toStdString())
{
    m_clash = oCnn && db::Connection::isClash(oCnn->errors());
}

QString DatabaseError::clashText(const QString& document) { return clash::text(document); }

QString DatabaseError::operatorText(const QString& document) const { return clash::operatorText(document, text(), m_clash); }

namespace {
bool g_layerLock = true;
}  // namespace

void setLayerLockForBenchmark(bool on) { g_layerLock = on; }

void lockLayers()
{
    // Outside a transaction each statement stands alone and there is nothing to hold to a commit; every work of
    // the program that changes layers runs in one (see the header).
    if (oCnn->transactionDepth() == 0 || !g_layerLock)
        return;
    sSQL = QStringLiteral("lock for the cost layers of ") + sPTID + QLatin1Char('/') + sLOID;
    if (!oCnn->lockUntilTransactionEnds(costingLockName()))
        throw DatabaseError(oCnn->errorText());
}

QString costingLockName() { return QStringLiteral("costing/%1/%2").arg(sPTID, sLOID); }

namespace {
double cachedOut(LayerCache::Impl& c, const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                 const QString& wareHouseId, double qty, bool update, const QDate& docDate);
void cachedCancelOut(LayerCache::Impl& c, const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                     const QString& wareHouseId, double qty);
void cachedInsert(LayerCache::Impl& c, const QString& noFaktur, const QString& tipe, const QDate& date,
                  const QVector<LayerGroup>& groups);
double cachedOnHand(LayerCache::Impl& c, const QString& stockId, const QDate& date);
LayerCache::Impl& implOf(LayerCache* cache);
}  // namespace

double FIFOOut(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wareHouseId,
               double qty, bool update, const QDate& docDate)
{
    if (qty < 0)
        return -1;
    if (qty == 0)
        return 0;
    if (update)
        lockLayers();
    if (g_cache)
        return cachedOut(implOf(g_cache), stockId, batchFaktur, batchNo, wareHouseId, qty, update, docDate);
    QVariantList params = batchParams(stockId, batchFaktur, batchNo, wareHouseId);
    params << docDate;
    auto rs = select(QStringLiteral("select SeqNo, Harga, InitQty, InQty, OutQty, InitBal, Total, OutBal from Inv_FIFO")
                         + batchWhere()
                         + QStringLiteral(" and Tanggal <= ? and (InitQty + InQty - OutQty) > 0 order by Tanggal, SeqNo"),
                     params);
    if (update)
        oCnn->pause("layers-read");
    double cost = 0;
    double left = qty4(qty);
    for (rs->MoveFirst(); !rs->Eof() && left > 0; rs->MoveNext()) {
        const QVariant seqNo = rs->value(QStringLiteral("SeqNo"));
        const double available = qty4(rs->number(QStringLiteral("InitQty")) + rs->number(QStringLiteral("InQty"))
                                      - rs->number(QStringLiteral("OutQty")));
        const double valueIn = rs->number(QStringLiteral("InitBal")) + rs->number(QStringLiteral("Total"));
        const IssueStep step = issueStep(left, available, valueIn, rs->number(QStringLiteral("OutBal")),
                                         rs->number(QStringLiteral("Harga")));
        cost += step.cost;
        if (update && step.whole)
            exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty + ?, OutBal = ? where SeqNo = ?"),
                 {step.qty, valueIn, seqNo});
        else if (update)
            exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty + ?, OutBal = OutBal + ? where SeqNo = ?"),
                 {step.qty, step.cost, seqNo});
        left = qty4(left - step.qty);
    }
    return left != 0 ? -1 : cost;
}

void FIFOCancelOut(const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                   const QString& wareHouseId, double qty)
{
    if (qty <= 0)
        return;
    lockLayers();
    if (g_cache)
        return cachedCancelOut(implOf(g_cache), stockId, batchFaktur, batchNo, wareHouseId, qty);
    auto rs = select(QStringLiteral("select SeqNo, Harga, OutQty from Inv_FIFO") + batchWhere()
                         + QStringLiteral(" and OutQty > 0 order by Tanggal desc, SeqNo desc"),
                     batchParams(stockId, batchFaktur, batchNo, wareHouseId));
    oCnn->pause("layers-read");
    double left = qty4(qty);
    for (rs->MoveFirst(); !rs->Eof() && left > 0; rs->MoveNext()) {
        const QVariant seqNo = rs->value(QStringLiteral("SeqNo"));
        const double out = qty4(rs->number(QStringLiteral("OutQty")));
        const GiveBackStep step = giveBackStep(left, out, rs->number(QStringLiteral("Harga")));
        if (step.whole)
            exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty - ?, OutBal = 0 where SeqNo = ?"), {step.qty, seqNo});
        else
            exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty - ?, OutBal = OutBal - ? where SeqNo = ?"),
                 {step.qty, step.value, seqNo});
        left = qty4(left - step.qty);
    }
}

double StockOnHand(const QString& stockId, const QDate& date)
{
    if (g_cache)
        return cachedOnHand(implOf(g_cache), stockId, date);
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = select(QStringLiteral("select isnull(sum(aa.InitQty + aa.InQty - aa.OutQty), 0) as Gudang from Inv_FIFO aa"
                                    " where (aa.InitQty + aa.InQty - aa.OutQty) > 0 and aa.PTID = ? and aa.LOID = ?"
                                    " and ")
                        + oCnn->dialect().sameKey(QStringLiteral("aa.StockId")) + QStringLiteral(" and aa.Tanggal <= ?"),
                     {sPTID, sLOID, nz(stockId), date});
    } catch (const DatabaseError& e) {
        // a figure for a screen: the failure is shown and the quantity taken as 0
        oSystem->SayError(e.text());
        return 0;
    }
    return rs->Eof() ? 0 : rs->number(QStringLiteral("Gudang"));
}

bool IsBatchUsed(const QString& batchFaktur)
{
    static const char* const tables[] = {"Inv_Penjualan_Detail", "Inv_Adjust_Detail", "Inv_Pembelian_Detail"};
    for (const char* table : tables) {
        auto rs = select(QStringLiteral("select StockId from %1 where PTID = ? and LOID = ? and BatchFaktur = ? limit 1")
                             .arg(QLatin1String(table)),
                         {sPTID, sLOID, batchFaktur});
        if (!rs->Eof()) {
            sFIFOErrStock = rs->text(QStringLiteral("StockId"));
            return true;
        }
    }
    return false;
}

QHash<QString, QString> batchesUsed(const QStringList& numbers)
{
    // per number as the column compares it: the product of the first table's line, as IsBatchUsed asks them
    const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
    QHash<QString, QString> found;
    static const char* const tables[] = {"Inv_Penjualan_Detail", "Inv_Adjust_Detail", "Inv_Pembelian_Detail"};
    for (const char* table : tables)
        NumberList::queryWhole(QStringLiteral("select BatchFaktur, min(StockId) as StockId from %1 where PTID = ? and LOID = ? and BatchFaktur in")
                              .arg(QLatin1String(table)),
                          {sPTID, sLOID}, numbers, QStringLiteral(" group by BatchFaktur"),
                          [&](db::Recordset& rows, const QStringList&) {
                              for (; !rows.Eof(); rows.MoveNext()) {
                                  const QString key = foldCode(postgres, rows.text(QStringLiteral("BatchFaktur")));
                                  if (!found.contains(key))
                                      found.insert(key, rows.text(QStringLiteral("StockId")));
                              }
                          });
    QHash<QString, QString> used;
    for (const QString& number : numbers) {
        const auto it = found.constFind(foldCode(postgres, number));
        if (it != found.constEnd())
            used.insert(number, *it);
    }
    return used;
}

QHash<QString, QString> layersHeld(const QStringList& numbers, const QString& tipe)
{
    const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
    QHash<QString, QString> drawn;  // folded number -> product
    const db::Dialect& d = oCnn->dialect();
    NumberList::queryWhole(QStringLiteral("select NoFaktur, min(StockId) as StockId from Inv_FIFO where PTID = ? and LOID = ?"
                                          " and %1 and OutQty > 0 and %2 in")
                               .arg(d.sameKey(QStringLiteral("Tipe")), d.foldedKey(QStringLiteral("NoFaktur"))),
                           {sPTID, sLOID, tipe}, numbers, QStringLiteral(" group by NoFaktur"),
                           [&](db::Recordset& rows, const QStringList&) {
                               for (; !rows.Eof(); rows.MoveNext()) {
                                   const QString key = foldCode(postgres, rows.text(QStringLiteral("NoFaktur")));
                                   if (!drawn.contains(key))
                                       drawn.insert(key, rows.text(QStringLiteral("StockId")));
                               }
                           });
    QHash<QString, QString> held = batchesUsed(numbers);
    for (const QString& number : numbers) {
        const auto it = drawn.constFind(foldCode(postgres, number));
        if (it != drawn.constEnd())
            held.insert(number, *it);
    }
    return held;
}

void insertLayers(const QString& noFaktur, const QString& tipe, const QDate& date, LayerRule rule,
                  const QVector<LayerLine>& lines)
{
    const QVector<LayerGroup> groups = layerGroups(rule, lines);
    lockLayers();
    if (g_cache)
        return cachedInsert(implOf(g_cache), noFaktur, tipe, date, groups);
    for (const LayerGroup& g : groups)
        exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                            " ExpDate, InQty, Harga, Total, InitQty, InitBal, OutQty, OutBal)"
                            " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
             {sPTID, sLOID, nz(noFaktur), nz(tipe), nz(g.key.stockId), nz(g.key.wareHouseId), date, nz(g.key.batchNo),
              g.key.expDate.isValid() ? QVariant(g.key.expDate) : QVariant(QMetaType::fromType<QDate>()), g.qty,
              g.harga, g.total});
}

void insertLayersMany(const QString& tipe, LayerRule rule, const QVector<LayerDocument>& documents)
{
    lockLayers();
    if (g_cache) {
        for (const LayerDocument& d : documents)
            insertLayers(d.noFaktur, tipe, d.date, rule, d.lines);
        return;
    }
    constexpr int kRowsPerStatement = 50;  // 12 values a row, within every backend's limit of bound values
    const QString head = QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                                        " ExpDate, InQty, Harga, Total, InitQty, InitBal, OutQty, OutBal) values ");
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)");
    QStringList rows;
    QVariantList params;
    const auto flush = [&] {
        if (rows.isEmpty())
            return;
        exec(head + rows.join(QStringLiteral(", ")), params);
        rows.clear();
        params.clear();
    };
    for (const LayerDocument& d : documents)
        for (const LayerGroup& g : layerGroups(rule, d.lines)) {
            rows << row;
            params << sPTID << sLOID << nz(d.noFaktur) << nz(tipe) << nz(g.key.stockId) << nz(g.key.wareHouseId) << d.date
                   << nz(g.key.batchNo)
                   << (g.key.expDate.isValid() ? QVariant(g.key.expDate) : QVariant(QMetaType::fromType<QDate>())) << g.qty
                   << g.harga << g.total;
            if (rows.size() == kRowsPerStatement)
                flush();
        }
    flush();
}

}  // namespace costing

namespace costing {

QString FIFOUsage(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wareHouseId)
{
    // Documents after the last close; before any close (no close date) every document counts.
    const QString afterClose =
        dCloseDate.isValid() ? QStringLiteral(" and a.tglfaktur > ") + db::Dialect::dateLiteral(dCloseDate) : QString();
    const QString where = QStringLiteral(" where a.ptid=%1 and a.loid=%2 and b.BatchFaktur=%3 and b.BatchNo=%4 and b.stockid=%5"
                                         " and b.warehouseid=%6")
                              .arg(db::Dialect::quote(sPTID), db::Dialect::quote(sLOID), db::Dialect::quote(nz(batchFaktur)),
                                   db::Dialect::quote(nz(batchNo)), db::Dialect::quote(nz(stockId)),
                                   db::Dialect::quote(nz(wareHouseId)))
                          + afterClose;
    const QString on = QStringLiteral(" on (a.ptid=b.ptid and a.loid=b.loid and a.nofaktur=b.nofaktur and a.tipe=b.tipe)");
    const QString cols = QStringLiteral("select a.tglfaktur as Tanggal, a.NoFaktur as No_Faktur, ");
    // sales by their part rows, while they hold an issue: what posting, the delivery-note print and the replay
    // take from the layers
    return cols + QStringLiteral("b.qty as Qty from inv_penjualan a inner join inv_penjualan_detail_part b") + on + where
           + QStringLiteral(" and a.tipe='S' and a.FIFO_Issued=1")
           + QStringLiteral(" UNION ALL ") + cols + QStringLiteral("abs(b.qty) as Qty from inv_Adjust a inner join inv_Adjust_detail b")
           + on + where + QStringLiteral(" and a.tipe='A' and b.qty < 0 and a.posted=1")
           + QStringLiteral(" UNION ALL ") + cols + QStringLiteral("abs(b.qty) as Qty from inv_Adjust a inner join inv_Adjust_detail b")
           + on + where + QStringLiteral(" and a.tipe='R' and b.qty < 0 and a.posted=1")
           + QStringLiteral(" UNION ALL ") + cols + QStringLiteral("b.qty as Qty from inv_Adjust a inner join inv_Adjust_detail b")
           + on + where + QStringLiteral(" and a.tipe='M' and a.posted=1")
           + QStringLiteral(" UNION ALL ") + cols + QStringLiteral("b.qty as Qty from inv_pembelian a inner join inv_pembelian_detail b")
           + on + where + QStringLiteral(" and a.tipe='R' and a.posted=1");
}

bool FixFIFOOut(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wareHouseId,
                double qty)
{
    // The check and its correction are layer work: in a transaction of their own (or the caller's) under the
    // costing lock, so that another workstation's issue cannot fall between the read and the correction.
    db::TransactionGuard tx(*oCnn);
    try {
        if (!tx.active())
            throw DatabaseError(oCnn->errorText());
        lockLayers();
        auto rs = query(QStringLiteral("select SeqNo, Harga, InitQty, InQty, InitBal, Total, OutQty, OutBal from Inv_FIFO")
                            + batchWhere() + QStringLiteral(" order by Tanggal, SeqNo"),
                        batchParams(stockId, batchFaktur, batchNo, wareHouseId));
        double held = 0;
        double recorded = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            held += rs->number(QStringLiteral("InitQty")) + rs->number(QStringLiteral("InQty"));
            recorded += rs->number(QStringLiteral("OutQty"));
        }
        held = qty4(held);
        recorded = qty4(recorded);
        auto usage = query(QStringLiteral("select isnull(sum(a.Qty), 0) as Qty from (")
                           + FIFOUsage(stockId, batchFaktur, batchNo, wareHouseId) + QStringLiteral(") a"));
        const double used = qty4(usage->number(QStringLiteral("Qty")));
        if (recorded != used) {
            double left = used;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                const double capacity = qty4(rs->number(QStringLiteral("InitQty")) + rs->number(QStringLiteral("InQty")));
                const double take = std::min(left, capacity);
                left = qty4(left - take);
                double outBal = 0;
                if (take >= capacity && capacity > 0)
                    outBal = rs->number(QStringLiteral("InitBal")) + rs->number(QStringLiteral("Total"));
                else if (take > 0)
                    outBal = roundAmount(rs->number(QStringLiteral("Harga")) * take, 2);
                if (qty4(rs->number(QStringLiteral("OutQty"))) != take || rs->number(QStringLiteral("OutBal")) != outBal)
                    exec(QStringLiteral("update Inv_FIFO set OutQty = ?, OutBal = ? where SeqNo = ?"),
                         {take, outBal, rs->value(QStringLiteral("SeqNo"))});
            }
        }
        if (!tx.commit())
            throw DatabaseError(oCnn->errorText());
        return held - used >= qty4(qty);
    } catch (const DatabaseError& e) {
        tx.rollback();
        oSystem->SayAlert(e.text());
        return false;
    }
}

}  // namespace costing

// ---- the layers held in memory --------------------------------------------------------------------------------

namespace costing {

namespace {

// A code or document number of a layer: one copy of each text in the cache's pool (LayerCache::Impl::intern),
// held by address. A long month's layers share a few thousand products and warehouses, and a document's layers
// its number.
class Code {
public:
    Code() : m_text(&none()) {}
    explicit Code(const QString* text) : m_text(text) {}
    operator const QString&() const { return *m_text; }
    const QString& text() const { return *m_text; }
    bool isNull() const { return m_text->isNull(); }
    bool operator==(const Code& other) const { return *m_text == *other.m_text; }
    static const QString& none()
    {
        static const QString text;
        return text;
    }

private:
    const QString* m_text;
};

struct CachedLayer {
    qint64 seqNo = 0;
    Code noFaktur, tipe, stockId, wareHouseId, batchNo;
    QDate tanggal, expDate;
    double inQty = 0, harga = 0, total = 0, initQty = 0, initBal = 0, outQty = 0, outBal = 0;
    bool isNew = false;
    bool changed = false;
    bool removed = false;  // its document's unposting took it away: deleted at write()
    // a new layer whose document number keeps its stored rows (write()): the row it takes the place of, and
    // whether that row's amounts differ from the layer's
    bool keepsRow = false;
    bool rowDiffers = false;
    // whether any of the amount columns was NULL when read (beside the other flags: a long month holds many layers)
    bool nulls = false;
    qint64 storedSeqNo = 0;
    // what the row held when read: OutQty and OutBal
    double readOutQty = 0, readOutBal = 0;
};

QDate dateValue(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Bulk writes. On PostgreSQL a statement of many rows at once, as every statement costs a few round trips: each
// column of the rows goes as one array parameter (db::ArrayParameter) and the server unnests them side by side,
// "<head> select * from unnest(cast(? as text[]), ...)" for inserts (the rows in the order given, so SeqNo grows
// with them), "update <table> set ... from unnest(...) as v (k, c0, ...) where <table>.<key> = v.k" for updates
// by key and "delete ... where <key> = any(...)". On SQLite one statement of one row, prepared once and run for
// every row: there a statement costs its parsing, and binding looks every parameter up from the start of the list.
constexpr int kPostgresRows = 5000;
// The rows built at a time by the writers below: a statement's worth on PostgreSQL, a handful of thousands on
// SQLite (written row by row either way, so only the memory of the rows in hand changes).
int rowsAtOnce() { return oCnn->backend() == db::Backend::SQLite ? 1000 : kPostgresRows; }

void runPrepared(db::Connection::Prepared& statement, const QString& sql, const QVariantList& params)
{
    sSQL = sql;
    if (!statement.run(params))
        throw DatabaseError(oCnn->errorText());
}

// Rows [at, at + n) of `rows`, column by column, as array parameters.
QVariantList arrayParameters(const QVector<QVariantList>& rows, int at, int n, int columns)
{
    QVariantList params;
    for (int c = 0; c < columns; ++c) {
        db::ArrayParameter column(*oCnn);
        for (int i = 0; i < n; ++i)
            column.append(rows[at + i].value(c));
        params << column.text();
    }
    return params;
}

// types: the PostgreSQL type of each column's values (text, date, numeric, bigint).
void insertRows(const QString& head, const QStringList& types, const QVector<QVariantList>& rows)
{
    const int columns = int(types.size());
    if (rows.isEmpty())
        return;
    if (oCnn->backend() == db::Backend::SQLite) {
        const QString sql = head + QStringLiteral(" values (") + QStringLiteral("?, ").repeated(columns - 1) + QStringLiteral("?)");
        auto statement = oCnn->prepare(sql);
        for (const QVariantList& row : rows)
            runPrepared(*statement, sql, row);
        return;
    }
    QStringList arrays;
    for (const QString& type : types)
        arrays << QStringLiteral("cast(? as %1[])").arg(type);
    const QString sql = head + QStringLiteral(" select * from unnest(%1)").arg(arrays.join(QStringLiteral(", ")));
    for (int at = 0; at < rows.size(); at += kPostgresRows) {
        const int n = std::min<int>(kPostgresRows, int(rows.size()) - at);
        exec(sql, arrayParameters(rows, at, n, columns));
    }
}

// Deletes the rows of `table` whose `keyColumn` is one of `keys`.
void deleteRows(const QString& table, const QString& keyColumn, const QVector<qint64>& keys)
{
    if (keys.isEmpty())
        return;
    if (oCnn->backend() == db::Backend::SQLite) {
        const QString sql = QStringLiteral("delete from %1 where %2 = ?").arg(table, keyColumn);
        auto statement = oCnn->prepare(sql);
        for (const qint64 key : keys)
            runPrepared(*statement, sql, {key});
        return;
    }
    const QString sql = QStringLiteral("delete from %1 where %2 = any(cast(? as bigint[]))").arg(table, keyColumn);
    for (int at = 0; at < keys.size(); at += kPostgresRows) {
        const int n = std::min<int>(kPostgresRows, int(keys.size()) - at);
        db::ArrayParameter column(*oCnn);
        for (int i = 0; i < n; ++i)
            column.append(keys[at + i]);
        exec(sql, {column.text()});
    }
}

// rows: the key first, then the values of `columns`, amount columns (MONEY: 4 decimals on PostgreSQL). A row
// that holds those values already is not written: a second replay of an unchanged month, or the close's replay
// after the operator's replay of the same month, writes only the line costs that change (on PostgreSQL every
// update writes a new row version whatever the values, and an entry in each of the table's indexes unless the
// version fits on the row's own page: Inv_FIFO's pages are left half free for that).
void updateRows(const QString& table, const QString& keyColumn, const QStringList& columns, const QVector<QVariantList>& rows)
{
    if (rows.isEmpty())
        return;
    if (oCnn->backend() == db::Backend::SQLite) {
        QStringList sets, differs;
        for (const QString& c : columns) {
            sets << c + QStringLiteral(" = ?");
            differs << c + QStringLiteral(" is not ?");
        }
        const QString sql = QStringLiteral("update %1 set %2 where %3 = ? and (%4)")
                                .arg(table, sets.join(QStringLiteral(", ")), keyColumn, differs.join(QStringLiteral(" or ")));
        auto statement = oCnn->prepare(sql);
        for (const QVariantList& row : rows) {
            const QVariantList values = row.mid(1);
            runPrepared(*statement, sql, QVariantList(values) << row.first() << values);
        }
        return;
    }
    QStringList names{QStringLiteral("k")};
    QStringList arrays{QStringLiteral("cast(? as bigint[])")};
    QStringList sets, differs;
    for (int c = 0; c < columns.size(); ++c) {
        names << QStringLiteral("c%1").arg(c);
        arrays << QStringLiteral("cast(? as numeric[])");
        sets << QStringLiteral("%1 = v.c%2").arg(columns[c]).arg(c);
        // the value as the column would store it
        differs << QStringLiteral("%1.%2 is distinct from round(v.c%3, 4)").arg(table, columns[c]).arg(c);
    }
    const QString sql = QStringLiteral("update %1 set %2 from unnest(%3) as v (%4) where %1.%5 = v.k and (%6)")
                            .arg(table, sets.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")),
                                 names.join(QStringLiteral(", ")), keyColumn, differs.join(QStringLiteral(" or ")));
    for (int at = 0; at < rows.size(); at += kPostgresRows) {
        const int n = std::min<int>(kPostgresRows, int(rows.size()) - at);
        exec(sql, arrayParameters(rows, at, n, int(columns.size()) + 1));
    }
}

}  // namespace

struct LayerCache::Impl {
    // PostgreSQL keeps the quantities and amounts as NUMERIC(19,4) and compares codes without regard to case
    // (citext); SQLite keeps them as REAL and folds the case of ASCII letters only (NOCASE).
    bool postgres = false;
    // in blocks, not one array: a long month's layers grow it without copying the whole array at each growth
    std::deque<CachedLayer> layers;
    // Start::ReplayReset: the month's stored layers are left in the table and matched at write()
    bool reset = false;
    // The texts the layers' codes point at (a node of the set keeps its address as the set grows).
    struct TextHash {
        size_t operator()(const QString& s) const { return qHash(s); }
    };
    std::unordered_set<QString, TextHash> codes;
    Code intern(const QString& s)
    {
        if (s.isNull())
            return Code();  // "no batch number" stays apart from ""
        return Code(&*codes.insert(s).first);
    }
    // A batch: product, batch document, batch number and warehouse, each folded as the columns compare them and
    // held once in the pool (so equal texts are one address).
    struct BatchKey {
        const QString* parts[4];
        bool operator==(const BatchKey& o) const { return std::equal(std::begin(parts), std::end(parts), std::begin(o.parts)); }
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const { return qHashMulti(0, k.parts[0], k.parts[1], k.parts[2], k.parts[3]); }
    };
    // batch -> layers in (Tanggal, SeqNo) order; most batches of a long month have one layer, held in place
    using BatchRows = QVarLengthArray<int, 1>;
    std::unordered_map<BatchKey, BatchRows, BatchKeyHash> batches;
    qint64 nextSeqNo = 1;
    // line updates: table -> Seq_No -> column (as given) -> value
    QHash<QString, QHash<qint64, QVector<QPair<QString, QVariant>>>> lines;

    // document key (NoFaktur, Tipe) -> its layers; made at the first question about a document's layers: of the
    // documents a run named beforehand (expectDocuments) when the question is about one of them, else of every
    // layer. Keying every layer of a long month costs far more than the questions of a run of a thousand.
    QHash<QString, QVector<int>> documents;
    bool documentsIndexed = false;
    bool documentsWhole = false;     // the index holds every layer's document
    QSet<QString> expected;          // document keys named by expectDocuments
    QSet<QString> expectedKinds;     // their kinds, folded
    // Filled with some documents' layers only (LayerCache(ofDocuments)): their numbers, folded. Empty: every layer.
    QSet<QString> scope;
    bool scoped = false;
    // Throws unless the layers of document `noFaktur` are all held.
    void requireHeld(const QString& noFaktur) const
    {
        if (scoped && !scope.contains(fold(nz(noFaktur))))
            throw DatabaseError(QStringLiteral("layer cache holds no layers of ") + noFaktur);
    }
    void requireWhole(const char* what) const
    {
        if (scoped)
            throw DatabaseError(QStringLiteral("layer cache holds some documents' layers only: ") + QLatin1String(what));
    }

    QString fold(const QString& s) const { return foldCode(postgres, s); }
    QString documentKey(const QString& noFaktur, const QString& tipe) const
    {
        return fold(nz(noFaktur)) + QChar(1) + fold(nz(tipe));
    }
    const QVector<int>& layersOf(const QString& noFaktur, const QString& tipe)
    {
        requireHeld(noFaktur);
        const QString key = documentKey(noFaktur, tipe);
        if (!documentsIndexed || (!documentsWhole && !expected.contains(key)))
            indexDocuments(!expected.contains(key));
        static const QVector<int> none;
        const auto it = documents.constFind(key);
        return it == documents.constEnd() ? none : *it;
    }
    // (Re)makes the index of the layers not taken away: of every document (whole) or of the expected ones.
    void indexDocuments(bool whole)
    {
        documents.clear();
        QHash<const QString*, bool> kindExpected;  // per pooled kind text
        for (int i = 0; i < int(layers.size()); ++i) {
            const CachedLayer& l = layers[i];
            if (l.removed)
                continue;
            if (!whole) {
                const QString* kind = &l.tipe.text();
                auto k = kindExpected.constFind(kind);
                if (k == kindExpected.constEnd())
                    k = kindExpected.insert(kind, expectedKinds.contains(fold(nz(*kind))));
                if (!*k)
                    continue;
            }
            const QString key = documentKey(l.noFaktur, l.tipe);
            if (whole || expected.contains(key))
                documents[key].append(i);
        }
        documentsIndexed = true;
        documentsWhole = whole;
    }
    // The key of a batch the layers may hold (added to the pool).
    BatchKey batchKey(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wh)
    {
        const QString* parts[4];
        int n = 0;
        for (const QString* text : {&stockId, &batchFaktur, &batchNo, &wh})
            parts[n++] = &*codes.insert(fold(nz(*text))).first;
        return BatchKey{{parts[0], parts[1], parts[2], parts[3]}};
    }
    // The layers of a batch in (Tanggal, SeqNo) order, or nullptr when the cache holds none.
    BatchRows* batch(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wh)
    {
        BatchKey key;
        int n = 0;
        for (const QString* text : {&stockId, &batchFaktur, &batchNo, &wh}) {
            const auto it = codes.find(fold(nz(*text)));
            if (it == codes.end())
                return nullptr;  // a text no layer's batch has
            key.parts[n++] = &*it;
        }
        const auto it = batches.find(key);
        return it == batches.end() ? nullptr : &it->second;
    }
    // A value as the column gives it back once stored.
    double stored(double v) const { return postgres ? qty4(v) : v; }
    // What "(InitQty + InQty - OutQty) > 0" answers in the database.
    bool holds(const CachedLayer& l) const
    {
        const double left = l.initQty + l.inQty - l.outQty;
        return postgres ? qty4(left) > 0 : left > 0;
    }
    // The order of "order by Tanggal, SeqNo": a missing date sorts first on SQLite, last on PostgreSQL.
    qint64 dateRank(const CachedLayer& l) const
    {
        if (l.tanggal.isValid())
            return l.tanggal.toJulianDay();
        return postgres ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    bool before(int a, int b) const
    {
        const qint64 da = dateRank(layers[a]), db = dateRank(layers[b]);
        return da != db ? da < db : layers[a].seqNo < layers[b].seqNo;
    }
    void place(int index)
    {
        const CachedLayer& l = layers[index];
        if (documentsIndexed)
            documents[documentKey(l.noFaktur, l.tipe)].append(index);
        if (l.batchNo.isNull())
            return;  // a layer without a batch number is never one of a batch
        BatchRows& rows = batches[batchKey(l.stockId, l.noFaktur, l.batchNo, l.wareHouseId)];
        const auto at = std::upper_bound(rows.begin(), rows.end(), index, [this](int x, int y) { return before(x, y); });
        rows.insert(at, index);
    }
};

namespace {

LayerCache::Impl& implOf(LayerCache* cache);

double cachedOut(LayerCache::Impl& c, const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                 const QString& wareHouseId, double qty, bool update, const QDate& docDate)
{
    c.requireHeld(batchFaktur);
    double cost = 0;
    double left = qty4(qty);
    const LayerCache::Impl::BatchRows* rows = c.batch(stockId, batchFaktur, batchNo, wareHouseId);
    if (rows && docDate.isValid()) {
        for (int i : *rows) {
            if (left <= 0)
                break;
            CachedLayer& l = c.layers[i];
            if (!l.tanggal.isValid() || l.tanggal > docDate || !c.holds(l))
                continue;
            const double available = qty4(l.initQty + l.inQty - l.outQty);
            const double valueIn = l.initBal + l.total;
            const IssueStep step = issueStep(left, available, valueIn, l.outBal, l.harga);
            cost += step.cost;
            if (update) {
                l.outQty = c.stored(l.outQty + step.qty);
                l.outBal = c.stored(step.whole ? valueIn : l.outBal + step.cost);
                l.changed = true;
            }
            left = qty4(left - step.qty);
        }
    }
    return left != 0 ? -1 : cost;
}

void cachedCancelOut(LayerCache::Impl& c, const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                     const QString& wareHouseId, double qty)
{
    c.requireHeld(batchFaktur);
    const LayerCache::Impl::BatchRows* rows = c.batch(stockId, batchFaktur, batchNo, wareHouseId);
    if (!rows)
        return;
    double left = qty4(qty);
    for (auto it = rows->crbegin(); it != rows->crend() && left > 0; ++it) {
        CachedLayer& l = c.layers[*it];
        if (!(l.outQty > 0))
            continue;
        const GiveBackStep step = giveBackStep(left, qty4(l.outQty), l.harga);
        l.outQty = c.stored(l.outQty - step.qty);
        l.outBal = step.whole ? 0 : c.stored(l.outBal - step.value);
        l.changed = true;
        left = qty4(left - step.qty);
    }
}

void cachedInsert(LayerCache::Impl& c, const QString& noFaktur, const QString& tipe, const QDate& date,
                  const QVector<LayerGroup>& groups)
{
    c.requireWhole("a new layer");
    for (const LayerGroup& g : groups) {
        CachedLayer l;
        l.seqNo = c.nextSeqNo++;
        l.noFaktur = c.intern(nz(noFaktur));
        l.tipe = c.intern(nz(tipe));
        l.stockId = c.intern(nz(g.key.stockId));
        l.wareHouseId = c.intern(nz(g.key.wareHouseId));
        l.batchNo = c.intern(nz(g.key.batchNo));
        l.tanggal = date;
        l.expDate = g.key.expDate;
        l.inQty = c.stored(g.qty);
        l.harga = c.stored(g.harga);
        l.total = c.stored(g.total);
        l.isNew = true;
        c.layers.push_back(l);
        c.place(int(c.layers.size()) - 1);
    }
}

double cachedOnHand(LayerCache::Impl& c, const QString& stockId, const QDate& date)
{
    c.requireWhole("the stock on hand");
    const QString key = c.fold(nz(stockId));
    double sum = 0;
    if (!date.isValid())
        return 0;
    for (const CachedLayer& l : c.layers)
        if (!l.removed && l.tanggal.isValid() && l.tanggal <= date && c.holds(l) && c.fold(l.stockId) == key)
            sum += l.initQty + l.inQty - l.outQty;
    return c.stored(sum);
}

}  // namespace

namespace {

// The columns of a layer as the cache reads them, in this order (readLayers).
const QString kLayerColumns = QStringLiteral("SeqNo, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InQty, Harga,"
                                             " Total, InitQty, InitBal, OutQty, OutBal");

// Calls `row` for every layer of sPTID/sLOID that meets `condition` (a literal of the program's own), in SeqNo
// order, reading g_layersPerRead rows a statement: one statement over every layer of a location held the whole
// result at once and ran longer the more layers there were (the longest statement of a long replay).
void readLayers(const QString& condition, const std::function<void(const db::Recordset& rs, int r)>& row)
{
    qint64 last = 0;
    for (;;) {
        auto rs = query(QStringLiteral("select %1 from Inv_FIFO where PTID = ? and LOID = ? and SeqNo > ?%2 order by SeqNo"
                                       " limit %3")
                            .arg(kLayerColumns, condition)
                            .arg(g_layersPerRead),
                        {sPTID, sLOID, last});
        const int n = rs->RecordCount();
        for (int r = 0; r < n; ++r) {
            last = std::max(last, rs->valueAt(r, 0).toLongLong());
            row(*rs, r);
        }
        if (n < g_layersPerRead)
            break;
    }
}

// A batch number as read: NULL stays apart from "".
QString batchNoValue(const db::Recordset& rs, int r)
{
    QString batchNo = rs.isNullAt(r, 6) ? QString() : rs.valueAt(r, 6).toString();
    if (!rs.isNullAt(r, 6) && batchNo.isNull())
        batchNo = QStringLiteral("");
    return batchNo;
}

// One layer as read (the columns of kLayerColumns) into the cache; `last` keeps the highest SeqNo read.
void readLayer(LayerCache::Impl& cache, const db::Recordset& rs, int r, qint64& last)
{
    LayerCache::Impl* d = &cache;
    const bool reset = d->reset;
    CachedLayer l;
    l.seqNo = rs.valueAt(r, 0).toLongLong();
    last = std::max(last, l.seqNo);
    l.noFaktur = d->intern(rs.valueAt(r, 1).toString());
    l.tipe = d->intern(rs.valueAt(r, 2).toString());
    l.stockId = d->intern(rs.valueAt(r, 3).toString());
    l.wareHouseId = d->intern(rs.valueAt(r, 4).toString());
    l.tanggal = dateValue(rs.valueAt(r, 5));
    l.batchNo = d->intern(batchNoValue(rs, r));
    l.expDate = dateValue(rs.valueAt(r, 7));
    l.inQty = rs.valueAt(r, 8).toDouble();
    l.harga = rs.valueAt(r, 9).toDouble();
    l.total = rs.valueAt(r, 10).toDouble();
    l.initQty = rs.valueAt(r, 11).toDouble();
    l.initBal = rs.valueAt(r, 12).toDouble();
    l.outQty = rs.valueAt(r, 13).toDouble();
    l.outBal = rs.valueAt(r, 14).toDouble();
    l.readOutQty = l.outQty;
    l.readOutBal = l.outBal;
    for (int c : {8, 10, 11, 12, 13, 14})
        l.nulls = l.nulls || rs.isNullAt(r, c);
    if (reset) {
        // as "update Inv_FIFO set OutQty = 0, OutBal = 0" leaves it (a NULL becomes 0 too)
        l.outQty = 0;
        l.outBal = 0;
        l.changed = rs.isNullAt(r, 13) || rs.isNullAt(r, 14);
    }
    d->layers.push_back(l);
}

// Files every layer read under its batch and document, in the order the engine's statements give them.
void placeAll(LayerCache::Impl& cache)
{
    LayerCache::Impl* d = &cache;
    // the rows as the engine's statements order them
    std::vector<int> order(d->layers.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [d](int a, int b) { return d->before(a, b); });
    for (int i : order)
        d->place(i);
}

}  // namespace

LayerCache::LayerCache(Start start) : d(std::make_unique<Impl>())
{
    lockLayers();
    d->postgres = oCnn->backend() == db::Backend::PostgreSQL;
    const bool reset = start == Start::ReplayReset;
    d->reset = reset;
    // Started for a replay, the layers of the running month (InitQty 0 or NULL) are left in the table: the
    // replay makes them again, and write() matches them with what it made.
    qint64 last = 0;
    readLayers(reset ? QStringLiteral(" and InitQty <> 0") : QString(), [&](const db::Recordset& rs, int r) { readLayer(*d, rs, r, last); });
    placeAll(*d);
    // the layers the replay makes come after every carried one (the month's stored layers are not in the cache)
    d->nextSeqNo = last + 1;
    g_cache = this;
    oCnn->pause("layers-read");
}

LayerCache::LayerCache(const QStringList& ofDocuments) : d(std::make_unique<Impl>())
{
    lockLayers();
    d->postgres = oCnn->backend() == db::Backend::PostgreSQL;
    d->scoped = true;
    QStringList numbers;
    for (const QString& n : ofDocuments) {
        const QString folded = d->fold(nz(n));
        if (folded.isEmpty())
            throw DatabaseError(QStringLiteral("layer cache asked for the layers of an empty document number"));
        if (!d->scope.contains(folded)) {
            d->scope.insert(folded);
            numbers << n;
        }
    }
    qint64 last = 0;
    NumberList::queryWhole(QStringLiteral("select %1 from Inv_FIFO where PTID = ? and LOID = ? and %2 in")
                               .arg(kLayerColumns, oCnn->dialect().foldedKey(QStringLiteral("NoFaktur"))),
                           {sPTID, sLOID}, numbers, QStringLiteral(" order by SeqNo"), [&](db::Recordset& rs, const QStringList&) {
                               for (int r = 0; r < rs.RecordCount(); ++r)
                                   readLayer(*d, rs, r, last);
                           });
    placeAll(*d);
    g_cache = this;
    oCnn->pause("layers-read");
}

LayerCache::~LayerCache()
{
    if (g_cache == this)
        g_cache = nullptr;
}

LayerCache* LayerCache::active() { return g_cache; }

QString LayerCache::fold(const QString& text) const { return d->fold(text); }

void LayerCache::updateLine(const QString& table, qint64 seqNo, const QStringList& columns, const QVariantList& values)
{
    auto& row = d->lines[table][seqNo];
    for (int c = 0; c < columns.size(); ++c) {
        bool replaced = false;
        for (auto& cell : row)
            if (cell.first.compare(columns[c], Qt::CaseInsensitive) == 0) {
                cell.second = values.value(c);
                replaced = true;
            }
        if (!replaced)
            row.append({columns[c], values.value(c)});
    }
}

QString LayerCache::drawnLayerProduct(const QString& noFaktur, const QString& tipe)
{
    // the oldest such layer, where the table gives any one
    const CachedLayer* first = nullptr;
    for (int i : d->layersOf(noFaktur, tipe)) {
        const CachedLayer& l = d->layers[i];
        if (l.outQty > 0 && (!first || l.seqNo < first->seqNo))
            first = &l;
    }
    return first ? first->stockId.text() : QString();
}

void LayerCache::expectDocuments(const QStringList& numbers, const QString& tipe)
{
    for (const QString& n : numbers)
        d->expected.insert(d->documentKey(n, tipe));
    d->expectedKinds.insert(d->fold(nz(tipe)));
}

void LayerCache::removeDocument(const QString& noFaktur, const QString& tipe)
{
    const QVector<int> rows = d->layersOf(noFaktur, tipe);
    d->documents.remove(d->documentKey(noFaktur, tipe));
    for (int i : rows) {
        CachedLayer& l = d->layers[i];
        l.removed = true;
        if (l.batchNo.isNull())
            continue;
        Impl::BatchRows* batch = d->batch(l.stockId, l.noFaktur, l.batchNo, l.wareHouseId);
        if (batch)
            batch->removeOne(i);
    }
}

std::optional<QVariant> LayerCache::pendingLine(const QString& table, qint64 seqNo, const QString& column) const
{
    const auto t = d->lines.constFind(table);
    if (t == d->lines.constEnd())
        return std::nullopt;
    const auto r = t->constFind(seqNo);
    if (r == t->constEnd())
        return std::nullopt;
    for (const auto& cell : *r)
        if (cell.first.compare(column, Qt::CaseInsensitive) == 0)
            return cell.second;
    return std::nullopt;
}

void LayerCache::write(Form form, const std::function<void(const char* phase)>& phaseDone)
{
    const auto done = [&phaseDone](const char* phase) {
        if (phaseDone)
            phaseDone(phase);
    };
    if (g_cache == this)
        g_cache = nullptr;
    const bool rolled = form == Form::RolledForward;
    // The layers as the row gives them: InQty, Harga, Total, InitQty, InitBal, OutQty, OutBal. Rolled forward,
    // "InitQty = InitQty + InQty - OutQty, InitBal = InitBal + Total - OutBal, the movements 0", with the
    // arithmetic of the column: exact decimals on PostgreSQL, left to right in doubles on SQLite.
    const auto amounts = [&](const CachedLayer& l) -> std::array<double, 7> {
        if (rolled)
            return {0.0, l.harga, 0.0, d->stored(l.initQty + l.inQty - l.outQty), d->stored(l.initBal + l.total - l.outBal),
                    0.0, 0.0};
        return {l.inQty, l.harga, l.total, 0.0, 0.0, l.outQty, l.outBal};
    };
    // Rolled forward, a layer left with neither quantity nor value is not written: the close's CloseStock would
    // delete it right after, and it adds nothing to the closing journal's sum of what the layers hold. Its stored
    // row goes instead.
    const auto leftEmpty = [&](const CachedLayer& l) {
        if (!rolled)
            return false;
        const std::array<double, 7> v = amounts(l);
        return v[3] == 0 && v[4] == 0;
    };

    QVector<int> made;  // the new layers, in the order they were made
    QVector<qint64> removed;  // stored layers of documents taken out (removeDocument), or left empty at a close
    for (int i = 0; i < int(d->layers.size()); ++i) {
        const CachedLayer& l = d->layers[i];
        if (l.removed) {
            if (!l.isNew)
                removed.append(l.seqNo);
        } else if (l.isNew) {
            made.append(i);
        } else if (leftEmpty(l)) {
            removed.append(l.seqNo);
        }
    }

    // The replay's new layers against the month's layers as stored, document number by document number (every
    // batch lies within one number, so the SeqNo order of a batch's rows is decided there): where a number's
    // layers are made again with the same keys in the same order, each stored row keeps its SeqNo and is
    // written only when its amounts differ (rolled forward they all do); otherwise the number's stored rows are
    // deleted and its new layers inserted after every other row. An unchanged month writes no layer.
    // The stored rows are read a bounded number at a time, in SeqNo order, and matched as they come: a number
    // keeps the position it has reached among its new layers, and a stored row that keeps a place is noted on
    // the new layer (so the month's stored layers are never held at once). Nothing is written before every
    // stored row has been read.
    QVector<qint64> dropped;
    if (d->reset) {
        struct Number {
            QVector<int> news;  // its new layers, in the order they were made
            int seen = 0;  // its stored rows read so far
            bool same = true;  // each of them had the keys of the new layer at its place
        };
        QHash<QString, Number> numbers;
        for (const int i : made)
            numbers[d->fold(d->layers[i].noFaktur)].news.append(i);
        const auto sameKeys = [](const CachedLayer& x, const db::Recordset& rs, int r) {
            const QString batchNo = batchNoValue(rs, r);
            return x.noFaktur.text() == rs.valueAt(r, 1).toString() && x.tipe.text() == rs.valueAt(r, 2).toString()
                   && x.stockId.text() == rs.valueAt(r, 3).toString() && x.wareHouseId.text() == rs.valueAt(r, 4).toString()
                   && x.tanggal == dateValue(rs.valueAt(r, 5)) && x.batchNo.text() == batchNo
                   && x.batchNo.isNull() == batchNo.isNull() && x.expDate == dateValue(rs.valueAt(r, 7));
        };
        readLayers(QStringLiteral(" and (InitQty is null or InitQty = 0)"), [&](const db::Recordset& rs, int r) {
            const qint64 seqNo = rs.valueAt(r, 0).toLongLong();
            const auto it = numbers.find(d->fold(rs.valueAt(r, 1).toString()));
            if (it == numbers.end()) {
                dropped.append(seqNo);  // a number the replay made no layer of any more
                return;
            }
            Number& n = *it;
            if (n.same && n.seen < n.news.size() && sameKeys(d->layers[n.news[n.seen]], rs, r)) {
                CachedLayer& now = d->layers[n.news[n.seen]];
                now.storedSeqNo = seqNo;
                bool nulls = false;
                std::array<double, 7> was;
                for (int c = 8; c <= 14; ++c) {
                    nulls = nulls || rs.isNullAt(r, c);
                    was[c - 8] = rs.valueAt(r, c).toDouble();
                }
                now.rowDiffers = nulls || amounts(now) != was;
            } else {
                if (n.same)
                    for (int k = 0; k < n.seen; ++k)
                        dropped.append(d->layers[n.news[k]].storedSeqNo);
                n.same = false;
                dropped.append(seqNo);
            }
            ++n.seen;
        });
        for (const Number& n : std::as_const(numbers)) {
            if (n.same && n.seen == n.news.size()) {
                for (const int i : n.news)
                    d->layers[i].keepsRow = true;
                continue;
            }
            if (n.same)  // fewer stored rows than new layers
                for (int k = 0; k < n.seen; ++k)
                    dropped.append(d->layers[n.news[k]].storedSeqNo);
        }
        done("month's stored layers matched");
    }
    // a kept row of a layer left empty at a close
    for (const int i : made)
        if (d->layers[i].keepsRow && leftEmpty(d->layers[i]))
            removed.append(d->layers[i].storedSeqNo);
    std::sort(dropped.begin(), dropped.end());
    deleteRows(QStringLiteral("Inv_FIFO"), QStringLiteral("SeqNo"), dropped);
    dropped = {};
    deleteRows(QStringLiteral("Inv_FIFO"), QStringLiteral("SeqNo"), removed);
    removed = {};

    // Updates and inserts, the rows of a few statements built at a time, not the whole month's: a long month's
    // rows as values would take several times the memory the layers take.
    const int atOnce = rowsAtOnce();
    QVector<QVariantList> rows;
    const auto flushWhenFull = [&](const std::function<void()>& flush, bool last) {
        if (rows.size() >= atOnce || (last && !rows.isEmpty())) {
            flush();
            rows.clear();
        }
    };
    {
        // the carried layers drawn on (rolled forward: every one that moved)
        const auto flush = [&] {
            if (rolled)
                updateRows(QStringLiteral("Inv_FIFO"), QStringLiteral("SeqNo"),
                           {QStringLiteral("InitQty"), QStringLiteral("InitBal"), QStringLiteral("InQty"), QStringLiteral("Total"),
                            QStringLiteral("OutQty"), QStringLiteral("OutBal")},
                           rows);
            else
                updateRows(QStringLiteral("Inv_FIFO"), QStringLiteral("SeqNo"), {QStringLiteral("OutQty"), QStringLiteral("OutBal")},
                           rows);
        };
        for (int i = 0; i < int(d->layers.size()); ++i) {
            const CachedLayer& l = d->layers[i];
            if (l.removed || l.isNew)
                continue;
            if (rolled) {
                const std::array<double, 7> v = amounts(l);
                if (v[3] == 0 && v[4] == 0)
                    continue;  // deleted above
                if (l.nulls || l.inQty != 0 || l.total != 0 || l.readOutQty != 0 || l.readOutBal != 0 || v[3] != l.initQty
                    || v[4] != l.initBal)
                    rows.append({l.seqNo, v[3], v[4], 0.0, 0.0, 0.0, 0.0});
            } else if (l.outQty != l.readOutQty || l.outBal != l.readOutBal || (l.changed && l.nulls)) {
                rows.append({l.seqNo, l.outQty, l.outBal});
            }
            flushWhenFull(flush, false);
        }
        flushWhenFull(flush, true);
    }
    {
        // the month's stored rows kept, where their amounts differ
        const auto flush = [&] {
            updateRows(QStringLiteral("Inv_FIFO"), QStringLiteral("SeqNo"),
                       {QStringLiteral("InQty"), QStringLiteral("Harga"), QStringLiteral("Total"), QStringLiteral("InitQty"),
                        QStringLiteral("InitBal"), QStringLiteral("OutQty"), QStringLiteral("OutBal")},
                       rows);
        };
        for (const int i : made) {
            const CachedLayer& l = d->layers[i];
            if (!l.keepsRow || !l.rowDiffers || leftEmpty(l))
                continue;
            const std::array<double, 7> v = amounts(l);
            rows.append({l.storedSeqNo, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
            flushWhenFull(flush, false);
        }
        flushWhenFull(flush, true);
    }
    done("layers drawn on updated");
    {
        // new layers after the others, in the order they were made (SeqNo grows with each row)
        const auto flush = [&] {
            insertRows(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                                      " ExpDate, InQty, Harga, Total, OutQty, OutBal, InitQty, InitBal)"),
                       {QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("text"),
                        QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("date"), QStringLiteral("text"),
                        QStringLiteral("date"), QStringLiteral("numeric"), QStringLiteral("numeric"), QStringLiteral("numeric"),
                        QStringLiteral("numeric"), QStringLiteral("numeric"), QStringLiteral("numeric"), QStringLiteral("numeric")},
                       rows);
        };
        for (const int i : made) {
            const CachedLayer& l = d->layers[i];
            if (l.keepsRow || leftEmpty(l))
                continue;
            const std::array<double, 7> v = amounts(l);
            rows.append({sPTID, sLOID, l.noFaktur.text(), l.tipe.text(), l.stockId.text(), l.wareHouseId.text(), l.tanggal,
                         l.batchNo.text(), l.expDate.isValid() ? QVariant(l.expDate) : QVariant(QMetaType::fromType<QDate>()),
                         v[0], v[1], v[2], v[5], v[6], v[3], v[4]});
            flushWhenFull(flush, false);
        }
        flushWhenFull(flush, true);
    }
    done("new layers inserted");
    writeLines();
    done("line costs updated");
}

void LayerCache::writeLines()
{
    // line updates, one statement shape per table and set of columns, a few statements' rows built at a time; a
    // table's updates are let go once written
    for (auto t = d->lines.begin(); t != d->lines.end(); t = d->lines.erase(t)) {
        // in key order, so that the writes walk the table's pages once
        QList<qint64> keys = t->keys();
        std::sort(keys.begin(), keys.end());
        QHash<QString, int> shapeIndex;
        QVector<QStringList> shapes;
        QVector<int> shapeOf;
        shapeOf.reserve(keys.size());
        for (const qint64 key : keys) {
            QStringList columns;
            for (const auto& cell : *t->constFind(key))
                columns << cell.first;
            const QString name = columns.join(QLatin1Char(','));
            auto it = shapeIndex.constFind(name);
            if (it == shapeIndex.constEnd()) {
                it = shapeIndex.insert(name, int(shapes.size()));
                shapes.append(columns);
            }
            shapeOf.append(it.value());
        }
        for (int shape = 0; shape < shapes.size(); ++shape) {
            const int atOnce = rowsAtOnce();
            QVector<QVariantList> rows;
            const auto flush = [&] {
                updateRows(t.key(), QStringLiteral("Seq_No"), shapes[shape], rows);
                rows.clear();
            };
            for (int k = 0; k < keys.size(); ++k) {
                if (shapeOf[k] != shape)
                    continue;
                QVariantList row{keys[k]};
                for (const auto& cell : *t->constFind(keys[k]))
                    row << cell.second;
                rows.append(row);
                if (rows.size() == atOnce)
                    flush();
            }
            flush();
        }
    }
}

namespace {
LayerCache::Impl& implOf(LayerCache* cache) { return cache->impl(); }
}  // namespace

}  // namespace costing
