#include "FixtureMembers.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Recordset.h"

#include <cmath>

using costing::exec;
using costing::LayerLine;
using costing::LayerRule;
using costing::query;

namespace testsupport {

namespace {

QDate dateOf(const db::Recordset& rs, const QString& name)
{
    const QVariant v = rs.value(name);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

void appendShort(const QString& stockId)
{
    if (!sFIFOErrStock.isEmpty())
        sFIFOErrStock += QLatin1Char(',');
    sFIFOErrStock += stockId;
}

LayerLine layerLine(const db::Recordset& rs, const QString& wareHouseColumn = QStringLiteral("WareHouseId"))
{
    LayerLine l;
    l.stockId = rs.text(QStringLiteral("StockId"));
    l.wareHouseId = rs.text(wareHouseColumn);
    l.batchNo = rs.text(QStringLiteral("BatchNo"));
    l.expDate = dateOf(rs, QStringLiteral("ExpDate"));
    l.qty = rs.number(QStringLiteral("Qty"));
    return l;
}

// B: the receipt's layers.
bool receiptLayers(const QString& number)
{
    auto rs = query(QStringLiteral("select a.TglFaktur, a.Rate, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.Harga"
                                   " from Inv_Pembelian a join Inv_Pembelian_Detail b on a.PTID = b.PTID and a.LOID = b.LOID"
                                   " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = 'B' order by b.Seq_No"),
                     {sPTID, sLOID, number});
    QVector<LayerLine> lines;
    QDate date;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        LayerLine l = layerLine(*rs);
        l.unitPrice = rs->number(QStringLiteral("Harga")) * rs->number(QStringLiteral("Rate"));
        lines << l;
        date = dateOf(*rs, QStringLiteral("TglFaktur"));
    }
    costing::insertLayers(number, QStringLiteral("B"), date, LayerRule::Receipt, lines);
    return true;
}

// Issues every line of a query (columns Seq_No, StockId, BatchFaktur, BatchNo, WareHouseId, Qty, TglFaktur)
// and hands each line's cost (-1 when short) to `write`.
template <typename Write>
bool issueLines(db::Recordset& rs, Write write)
{
    sFIFOErrStock.clear();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const double qty = std::fabs(rs.number(QStringLiteral("Qty")));
        const double cost = costing::FIFOOut(rs.text(QStringLiteral("StockId")), rs.text(QStringLiteral("BatchFaktur")),
                                             rs.text(QStringLiteral("BatchNo")), rs.text(QStringLiteral("WareHouseId")),
                                             qty, true, dateOf(rs, QStringLiteral("TglFaktur")));
        if (cost == -1)
            appendShort(rs.text(QStringLiteral("StockId")));
        write(rs, qty, cost);
    }
    return sFIFOErrStock.isEmpty();
}

// R: the purchase return's issue; each line's HPP is its cost.
bool purchaseReturnIssue(const QString& number)
{
    auto rs = query(QStringLiteral("select b.Seq_No, b.StockId, b.BatchFaktur, b.BatchNo, b.WareHouseId, b.Qty, a.TglFaktur"
                                   " from Inv_Pembelian a join Inv_Pembelian_Detail b on a.PTID = b.PTID and a.LOID = b.LOID"
                                   " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = 'R' order by b.Seq_No"),
                     {sPTID, sLOID, number});
    return issueLines(*rs, [](const db::Recordset& line, double, double cost) {
        exec(QStringLiteral("update Inv_Pembelian_Detail set HPP = ? where Seq_No = ?"), {cost, line.value(QStringLiteral("Seq_No"))});
    });
}

// S: the sale's issue from its part lines; each part line's HPP is its cost.
bool saleIssue(const QString& number)
{
    auto rs = query(QStringLiteral("select b.Seq_No, b.StockId, b.BatchFaktur, b.BatchNo, b.WareHouseId, b.Qty, a.TglFaktur"
                                   " from Inv_Penjualan a join Inv_Penjualan_Detail_Part b on a.PTID = b.PTID and a.LOID = b.LOID"
                                   " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = 'S' order by b.Seq_No"),
                     {sPTID, sLOID, number});
    return issueLines(*rs, [](const db::Recordset& line, double, double cost) {
        exec(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = ? where Seq_No = ?"),
             {cost, line.value(QStringLiteral("Seq_No"))});
    });
}

// D: the cancelled sale's layers (number + "C", kind "S", at the cancel date) from the sale's lines' cost.
bool cancelledSaleLayers(const QString& number)
{
    auto rs = query(QStringLiteral("select a.CancelDate, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.HPP"
                                   " from Inv_Penjualan a join Inv_Penjualan_Detail b on a.PTID = b.PTID and a.LOID = b.LOID"
                                   " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = 'S' order by b.Seq_No"),
                     {sPTID, sLOID, number});
    QVector<LayerLine> lines;
    QDate date;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        LayerLine l = layerLine(*rs);
        l.amount = rs->number(QStringLiteral("HPP"));
        lines << l;
        date = dateOf(*rs, QStringLiteral("CancelDate"));
    }
    costing::insertLayers(number + QLatin1Char('C'), QStringLiteral("S"), date, LayerRule::FromCost, lines);
    return true;
}

// C: the sales return's part lines take the unit cost of the sale they come back from (per product and
// batch), then make the return's layers (kind "R").
bool salesReturnLayers(const QString& number)
{
    auto rs = query(QStringLiteral("select a.TglFaktur, b.Seq_No, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty,"
                                   " b.FakturJual from Inv_Penjualan a join Inv_Penjualan_Detail_Part b on a.PTID = b.PTID"
                                   " and a.LOID = b.LOID and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = 'R' order by b.Seq_No"),
                     {sPTID, sLOID, number});
    QVector<LayerLine> lines;
    QDate date;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        auto sale = query(QStringLiteral("select isnull(sum(HPP), 0) as HPP, isnull(sum(Qty), 0) as Qty"
                                         " from Inv_Penjualan_Detail_Part where PTID = ? and LOID = ? and Tipe = 'S'"
                                         " and NoFaktur = ? and StockId = ? and BatchNo = ?"),
                          {sPTID, sLOID, rs->text(QStringLiteral("FakturJual")), rs->text(QStringLiteral("StockId")),
                           rs->text(QStringLiteral("BatchNo"))});
        const double saleQty = sale->number(QStringLiteral("Qty"));
        const double unitCost = saleQty == 0 ? 0 : sale->number(QStringLiteral("HPP")) / saleQty;
        LayerLine l = layerLine(*rs);
        l.amount = clsSystem::XRound(l.qty * unitCost, 2);
        exec(QStringLiteral("update Inv_Penjualan_Detail_Part set HPP = ? where Seq_No = ?"),
             {l.amount, rs->value(QStringLiteral("Seq_No"))});
        lines << l;
        date = dateOf(*rs, QStringLiteral("TglFaktur"));
    }
    costing::insertLayers(number, QStringLiteral("R"), date, LayerRule::FromCost, lines);
    return true;
}

// A, G, H: the layers of a stock document's positive lines (kind = the document's kind).
bool stockDocumentLayers(const QString& tipe, const QString& number)
{
    auto rs = query(QStringLiteral("select a.TglFaktur, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.Harga, b.Jumlah"
                                   " from Inv_Adjust a join Inv_Adjust_Detail b on a.PTID = b.PTID and a.LOID = b.LOID"
                                   " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = ? and b.Qty > 0"
                                   " order by b.Seq_No"),
                     {sPTID, sLOID, number, tipe});
    QVector<LayerLine> lines;
    QDate date;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        LayerLine l = layerLine(*rs);
        l.unitPrice = rs->number(QStringLiteral("Harga"));
        l.amount = rs->number(QStringLiteral("Jumlah"));
        lines << l;
        date = dateOf(*rs, QStringLiteral("TglFaktur"));
    }
    costing::insertLayers(number, tipe, date, LayerRule::StockDocument, lines);
    return true;
}

// P, U: the issue of a stock document's negative lines; each line's Harga is the unit cost and Jumlah the
// negated cost.
bool stockDocumentIssue(const QString& tipe, const QString& number)
{
    auto rs = query(QStringLiteral("select b.Seq_No, b.StockId, b.BatchFaktur, b.BatchNo, b.WareHouseId, b.Qty, a.TglFaktur"
                                   " from Inv_Adjust a join Inv_Adjust_Detail b on a.PTID = b.PTID and a.LOID = b.LOID"
                                   " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = ? and b.Qty < 0"
                                   " order by b.Seq_No"),
                     {sPTID, sLOID, number, tipe});
    return issueLines(*rs, [](const db::Recordset& line, double qty, double cost) {
        exec(QStringLiteral("update Inv_Adjust_Detail set Harga = ?, Jumlah = ? where Seq_No = ?"),
             {std::fabs(clsSystem::XRound(cost / qty, 4)), -clsSystem::XRound(std::fabs(cost), 2),
              line.value(QStringLiteral("Seq_No"))});
    });
}

// M: the transfer's issue from the sending warehouse, then, when no line was short, its layers in the
// receiving warehouse at the cost the issue wrote.
bool transferIssueAndLayers(const QString& number)
{
    auto rs = query(QStringLiteral("select b.Seq_No, b.StockId, b.BatchFaktur, b.BatchNo, b.WareHouseId, b.Qty, a.TglFaktur"
                                   " from Inv_Adjust a join Inv_Adjust_Detail b on a.PTID = b.PTID and a.LOID = b.LOID"
                                   " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = 'M' order by b.Seq_No"),
                     {sPTID, sLOID, number});
    const bool served = issueLines(*rs, [](const db::Recordset& line, double qty, double cost) {
        if (sFIFOErrStock.isEmpty())
            exec(QStringLiteral("update Inv_Adjust_Detail set Harga = ?, Jumlah = ? where Seq_No = ?"),
                 {clsSystem::XRound(cost / qty, 4), clsSystem::XRound(cost, 2), line.value(QStringLiteral("Seq_No"))});
    });
    if (!served)
        return false;
    auto in = query(QStringLiteral("select a.TglFaktur, b.StockId, b.WareHouseId2, b.BatchNo, b.ExpDate, b.Qty, b.Harga, b.Jumlah"
                                   " from Inv_Adjust a join Inv_Adjust_Detail b on a.PTID = b.PTID and a.LOID = b.LOID"
                                   " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                   " where a.PTID = ? and a.LOID = ? and a.NoFaktur = ? and a.Tipe = 'M' and b.Qty > 0"
                                   " order by b.Seq_No"),
                    {sPTID, sLOID, number});
    QVector<LayerLine> lines;
    QDate date;
    for (in->MoveFirst(); !in->Eof(); in->MoveNext()) {
        LayerLine l = layerLine(*in, QStringLiteral("WareHouseId2"));
        l.unitPrice = in->number(QStringLiteral("Harga"));
        l.amount = in->number(QStringLiteral("Jumlah"));
        lines << l;
        date = dateOf(*in, QStringLiteral("TglFaktur"));
    }
    costing::insertLayers(number, QStringLiteral("M"), date, LayerRule::StockDocument, lines);
    return true;
}

}  // namespace

void registerFixtureMembers()
{
    auto& r = CostReplayRegistry::instance();
    r.add(QStringLiteral("A"), [](const QString& n) { return stockDocumentLayers(QStringLiteral("A"), n); });
    r.add(QStringLiteral("B"), receiptLayers);
    r.add(QStringLiteral("C"), salesReturnLayers);
    r.add(QStringLiteral("D"), cancelledSaleLayers);
    r.add(QStringLiteral("G"), [](const QString& n) { return stockDocumentLayers(QStringLiteral("G"), n); });
    r.add(QStringLiteral("H"), [](const QString& n) { return stockDocumentLayers(QStringLiteral("R"), n); });
    r.add(QStringLiteral("M"), transferIssueAndLayers);
    r.add(QStringLiteral("P"), [](const QString& n) { return stockDocumentIssue(QStringLiteral("A"), n); });
    r.add(QStringLiteral("R"), purchaseReturnIssue);
    r.add(QStringLiteral("S"), saleIssue);
    r.add(QStringLiteral("U"), [](const QString& n) { return stockDocumentIssue(QStringLiteral("R"), n); });
}

}  // namespace testsupport
