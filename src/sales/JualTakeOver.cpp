/*
 * Works out what a delivery can still take from a sales order by setting the stored order rows
 * against the sale documents that name the order. The two readers share one pattern: empty the
 * caller's list, run one query on the shared connection, then turn rows into structs, with a
 * failed query left in the shared error state. The remaining functions decide the price, remark
 * and discount percents of a delivery; of these, customerPercents alone goes to the database.
 */
#include "sales/JualTakeOver.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/RowReader.h"
#include "masters/discounts/LineDiscount.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/clsStock.h"
#include "platform/db/Recordset.h"
#include "sales/JualMath.h"

namespace sales {

// The subquery totals deliveries per product, and that total is taken off each order line of the
// product. With 6 delivered, order lines of 10 and 4 of one product give a single open line of 4,
// since 4 is not above 6.
bool openOrderLines(const QString& orderNo, QList<OpenOrderLine>* out)
{
    // Emptied before the query, so a failed read leaves no rows of an earlier order behind.
    out->clear();
    sSQL = QStringLiteral(
        "select d.StockId, d.Unit, d.Qty, d.Harga, d.PctDisc, d.PctDisc2, d.PctDisc3, d.PctDisc4, d.PctDisc5, "
        "d.PctDisc6, d.StockAlias, d.GudKet, d.Keterangan, d.Qty - coalesce(s.QtyDone, 0) as qtyorder "
        "from Inv_Order_Penjualan_Detail d left join ("
        "  select h.PTID, h.LOID, h.Order_No, l.StockId, sum(l.Qty) as QtyDone "
        "  from Inv_Penjualan h inner join Inv_Penjualan_Detail l on l.PTID=h.PTID and l.LOID=h.LOID "
        "    and l.NoFaktur=h.NoFaktur and l.Tipe=h.Tipe "
        "  where h.PTID=? and h.LOID=? and h.Order_No=? "
        "  group by h.PTID, h.LOID, h.Order_No, l.StockId) s "
        "on s.PTID=d.PTID and s.LOID=d.LOID and s.Order_No=d.Order_No and s.StockId=d.StockId "
        "where d.PTID=? and d.LOID=? and d.Order_No=? and d.Qty > coalesce(s.QtyDone, 0) "
        "order by d.Seq_No");
    // Values bind in the order of the question marks: the subquery's three come first, then the
    // outer where clause's three.
    auto rs = oCnn->query(sSQL, {sPTID, sLOID, orderNo, sPTID, sLOID, orderNo});
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        return false;
    }
    documents::readRows<OpenOrderLine>(*rs,
                                       {{"StockId", &OpenOrderLine::stockId}, {"Unit", &OpenOrderLine::unit},
                                        {"qtyorder", &OpenOrderLine::qty}, {"Harga", &OpenOrderLine::harga},
                                        {"StockAlias", &OpenOrderLine::alias}, {"GudKet", &OpenOrderLine::gudKet},
                                        {"Keterangan", &OpenOrderLine::keterangan}},
                                       out, [](const db::Recordset& r, OpenOrderLine& l) {
                                           // The first column has no digit, so the names are
                                           // listed; their order here fixes the position in pct.
                                           const char* pct[] = {"PctDisc", "PctDisc2", "PctDisc3", "PctDisc4", "PctDisc5", "PctDisc6"};
                                           for (int k = 0; k < 6; ++k)
                                               l.pct[k] = r.number(QString::fromLatin1(pct[k]));
                                       });
    return true;
}

// The join leaves the price out, so a charge of 5 billed 2 at one price and 1 at another comes
// back twice, with 3 and with 4, both at the order's own price. A charge with nothing billed is
// kept whatever its quantity.
bool openOrderCharges(const QString& orderNo, QList<OpenOrderCharge>* out)
{
    out->clear();
    sSQL = QStringLiteral(
        "select c.AccId, c.Description, c.Unit, c.Qty, c.Harga, coalesce(b.QtyJual, 0) as QtyJual "
        "from Inv_Order_Penjualan_Charges c left join ("
        "  select h.PTID, h.LOID, h.Order_No, x.AccId, x.Description, x.Harga, sum(x.Qty) as QtyJual "
        "  from Inv_Penjualan h inner join Inv_Penjualan_Charges x on x.PTID=h.PTID and x.LOID=h.LOID "
        "    and x.NoFaktur=h.NoFaktur and x.Tipe=h.Tipe "
        "  where h.PTID=? and h.LOID=? and h.Order_No=? "
        "  group by h.PTID, h.LOID, h.Order_No, x.AccId, x.Description, x.Harga) b "
        "on b.PTID=c.PTID and b.LOID=c.LOID and b.Order_No=c.Order_No and b.AccId=c.AccId "
        "and b.Description=c.Description "
        "where c.PTID=? and c.LOID=? and c.Order_No=? and (b.AccId is null or c.Qty - b.QtyJual > 0) "
        "order by c.SeqNo, b.Harga");
    auto rs = oCnn->query(sSQL, {sPTID, sLOID, orderNo, sPTID, sLOID, orderNo});
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        return false;
    }
    documents::readRows<OpenOrderCharge>(*rs,
                                         {{"AccId", &OpenOrderCharge::accId}, {"Description", &OpenOrderCharge::description},
                                          {"Unit", &OpenOrderCharge::unit}, {"Qty", &OpenOrderCharge::qty}, {"Harga", &OpenOrderCharge::harga}},
                                         out, [](const db::Recordset& r, OpenOrderCharge& c) {
                                             // Qty arrives as ordered, so this relies on the bound
                                             // columns being filled first; QtyJual is 0 where
                                             // nothing was billed.
                                             c.qty -= r.number(QStringLiteral("QtyJual"));
                                         });
    return true;
}

// In the net case pct keeps its initial zeros, because the percents are already in the price and
// would otherwise be deducted twice.
LinePrice orderLinePrice(double harga, const std::array<double, 6>& pct, bool netPrices)
{
    LinePrice p;
    if (netPrices) {
        p.harga = netOrderPrice(harga, pct);
    } else {
        p.harga = harga;
        p.pct = pct;
    }
    return p;
}

// With terms 0, "kirim" becomes "CASH-kirim", "cash" becomes "CASH-cash" and an empty remark
// becomes "CASH-". With other terms a prefix already there is not taken off.
QString cashRemark(int terms, const QString& remark)
{
    if (terms == 0 && !remark.startsWith(QLatin1String("CASH")))
        return QStringLiteral("CASH-") + remark;
    return remark;
}

// Reads the product first, because the discount is looked up by its group, brand and type. An
// empty optional and six zeros differ: zeros are an answer that replaces the line's percents.
std::optional<std::array<double, 6>> customerPercents(const QString& custId, const QString& stockId)
{
    clsStock stock;
    // A product that could not be read is left to the caller to tell; one not there has no customer discount.
    const LookUp product = lookUpUntold(stock, stockId);
    if (product == LookUp::NotRead)
        return std::nullopt;
    if (product == LookUp::NotFound)
        return std::array<double, 6>{};
    const CustomerDiscount d =
        customerLineDiscount(sPTID, sLOID, custId, stock.GROUPID(), stock.BrandId(), stock.TipeId());
    // Tested before the match flags, so that a failed read is not taken for a customer without a
    // discount.
    if (d.failed)
        return std::nullopt;
    if (!d.matched || !d.schemeFound)
        return std::array<double, 6>{};
    return d.disc;
}

}  // namespace sales
