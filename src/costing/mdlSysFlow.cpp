#include "costing/mdlSysFlow.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

#include <QHash>

#include <algorithm>

#include <cmath>
#include <memory>

QString sFIFOErrStock;

namespace costing {

namespace {

// Quantities are kept to 4 decimals, as the columns hold them; a running difference is brought back there so
// that 0.1 + 0.2 taken from 0.3 leaves exactly nothing.
double qty4(double v) { return std::round(v * 10000.0) / 10000.0; }

// A code or batch number as stored: never NULL, so that "no batch number" is one value on both backends.
QString nz(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

std::unique_ptr<db::Recordset> select(const QString& sql, const QVariantList& params) { return query(sql, params); }

const QString kBatch = QStringLiteral(
    " where PTID=? and LOID=? and StockId=? and NoFaktur=? and BatchNo=? and WareHouseId=? ");

QVariantList batchParams(const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                         const QString& wareHouseId)
{
    return {sPTID, sLOID, nz(stockId), nz(batchFaktur), nz(batchNo), nz(wareHouseId)};
}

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

double FIFOOut(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wareHouseId,
               double qty, bool update, const QDate& docDate)
{
    if (qty < 0)
        return -1;
    if (qty == 0)
        return 0;
    QVariantList params = batchParams(stockId, batchFaktur, batchNo, wareHouseId);
    params << docDate;
    auto rs = select(QStringLiteral("select SeqNo, Harga, InitQty, InQty, OutQty, InitBal, Total, OutBal from Inv_FIFO")
                         + kBatch
                         + QStringLiteral(" and Tanggal <= ? and (InitQty + InQty - OutQty) > 0 order by Tanggal, SeqNo"),
                     params);
    double cost = 0;
    double left = qty4(qty);
    for (rs->MoveFirst(); !rs->Eof() && left > 0; rs->MoveNext()) {
        const QVariant seqNo = rs->value(QStringLiteral("SeqNo"));
        const double available = qty4(rs->number(QStringLiteral("InitQty")) + rs->number(QStringLiteral("InQty"))
                                      - rs->number(QStringLiteral("OutQty")));
        const double valueIn = rs->number(QStringLiteral("InitBal")) + rs->number(QStringLiteral("Total"));
        if (left >= available) {
            cost += valueIn - rs->number(QStringLiteral("OutBal"));
            if (update)
                exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty + ?, OutBal = ? where SeqNo = ?"),
                     {available, valueIn, seqNo});
            left = qty4(left - available);
        } else {
            const double part = clsSystem::XRound(rs->number(QStringLiteral("Harga")) * left, 2);
            cost += part;
            if (update)
                exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty + ?, OutBal = OutBal + ? where SeqNo = ?"),
                     {left, part, seqNo});
            left = 0;
        }
    }
    return left != 0 ? -1 : cost;
}

void FIFOCancelOut(const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                   const QString& wareHouseId, double qty)
{
    if (qty <= 0)
        return;
    auto rs = select(QStringLiteral("select SeqNo, Harga, OutQty from Inv_FIFO") + kBatch
                         + QStringLiteral(" and OutQty > 0 order by Tanggal desc, SeqNo desc"),
                     batchParams(stockId, batchFaktur, batchNo, wareHouseId));
    double left = qty4(qty);
    for (rs->MoveFirst(); !rs->Eof() && left > 0; rs->MoveNext()) {
        const QVariant seqNo = rs->value(QStringLiteral("SeqNo"));
        const double out = qty4(rs->number(QStringLiteral("OutQty")));
        if (left >= out) {
            exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty - ?, OutBal = 0 where SeqNo = ?"), {out, seqNo});
            left = qty4(left - out);
        } else {
            const double part = clsSystem::XRound(rs->number(QStringLiteral("Harga")) * left, 2);
            exec(QStringLiteral("update Inv_FIFO set OutQty = OutQty - ?, OutBal = OutBal - ? where SeqNo = ?"),
                 {left, part, seqNo});
            left = 0;
        }
    }
}

double StockOnHand(const QString& stockId, const QDate& date)
{
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = select(QStringLiteral("select isnull(sum(aa.InitQty + aa.InQty - aa.OutQty), 0) as Gudang from Inv_FIFO aa"
                                    " where (aa.InitQty + aa.InQty - aa.OutQty) > 0 and aa.PTID = ? and aa.LOID = ?"
                                    " and aa.StockId = ? and aa.Tanggal <= ?"),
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

void insertLayers(const QString& noFaktur, const QString& tipe, const QDate& date, LayerRule rule,
                  const QVector<LayerLine>& lines)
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
            g.total += clsSystem::XRound(l.unitPrice * l.qty, 2);
            break;
        case LayerRule::FromCost:
            g.hargaSum += l.amount;
            g.total += l.amount;
            break;
        case LayerRule::StockDocument:
            g.hargaSum += clsSystem::XRound(l.qty * l.unitPrice, 2);
            g.total += l.amount;
            break;
        }
    }
    for (const Group& g : groups) {
        const double harga = g.qty == 0 ? 0 : clsSystem::XRound(g.hargaSum / g.qty, 4);
        exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                            " ExpDate, InQty, Harga, Total, InitQty, InitBal, OutQty, OutBal)"
                            " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
             {sPTID, sLOID, nz(noFaktur), nz(tipe), nz(g.key.stockId), nz(g.key.wareHouseId), date, nz(g.key.batchNo),
              g.key.expDate.isValid() ? QVariant(g.key.expDate) : QVariant(QMetaType::fromType<QDate>()), qty4(g.qty),
              harga, clsSystem::XRound(g.total, 2)});
    }
}

}  // namespace costing

namespace costing {

QString FIFOUsage(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wareHouseId)
{
    const QString where = QStringLiteral(" where a.ptid=%1 and a.loid=%2 and b.BatchFaktur=%3 and b.BatchNo=%4 and b.stockid=%5"
                                         " and b.warehouseid=%6 and a.tglfaktur > %7")
                              .arg(db::Dialect::quote(sPTID), db::Dialect::quote(sLOID), db::Dialect::quote(nz(batchFaktur)),
                                   db::Dialect::quote(nz(batchNo)), db::Dialect::quote(nz(stockId)),
                                   db::Dialect::quote(nz(wareHouseId)), db::Dialect::dateLiteral(dCloseDate));
    const QString on = QStringLiteral(" on (a.ptid=b.ptid and a.loid=b.loid and a.nofaktur=b.nofaktur and a.tipe=b.tipe)");
    const QString cols = QStringLiteral("select a.tglfaktur as Tanggal, a.NoFaktur as No_Faktur, ");
    return cols + QStringLiteral("b.qty as Qty from inv_penjualan a inner join inv_penjualan_detail b") + on + where
           + QStringLiteral(" and a.tipe='S' and a.posted=1")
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
    try {
        auto rs = query(QStringLiteral("select SeqNo, Harga, InitQty, InQty, InitBal, Total, OutQty, OutBal from Inv_FIFO")
                            + kBatch + QStringLiteral(" order by Tanggal, SeqNo"),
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
                    outBal = clsSystem::XRound(rs->number(QStringLiteral("Harga")) * take, 2);
                if (qty4(rs->number(QStringLiteral("OutQty"))) != take || rs->number(QStringLiteral("OutBal")) != outBal)
                    exec(QStringLiteral("update Inv_FIFO set OutQty = ?, OutBal = ? where SeqNo = ?"),
                         {take, outBal, rs->value(QStringLiteral("SeqNo"))});
            }
        }
        return held - used >= qty4(qty);
    } catch (const DatabaseError& e) {
        oSystem->SayAlert(e.text());
        return false;
    }
}

}  // namespace costing
