#include "sales/SalesOrderFigures.h"

#include "core/Globals.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QSet>

namespace sales::orderfigures {

namespace {

// What the posted sale documents of the order's own customer and currency brought of the rows of `table` (the
// order's lines or charges), matched by `matched` over RB (the sales' lines or charges) and the table itself.
QString brought(const char* table, const char* saleRows, const char* matched)
{
    const QString t = QString::fromLatin1(table);
    return QStringLiteral("UPDATE %1 SET QtyKirim = coalesce((SELECT sum(RB.Qty) FROM Inv_Order_Penjualan O "
                          "INNER JOIN Inv_Penjualan RA ON (RA.PTID=O.PTID AND RA.LOID=O.LOID AND RA.Order_No=O.Order_No "
                          "AND RA.CUST_ID=O.Customer_Id AND RA.Currency_Id=O.Currency_Id) "
                          "INNER JOIN %2 RB ON (RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.NoFaktur=RA.NoFaktur AND RB.Tipe=RA.Tipe) "
                          "WHERE O.PTID=%1.PTID AND O.LOID=%1.LOID AND O.Order_No=%1.Order_No AND RA.Posted=1 AND %3), 0) "
                          "WHERE PTID=? AND LOID=? AND Order_No")
        .arg(t, QString::fromLatin1(saleRows), QString::fromLatin1(matched).arg(t));
}

// The step for the orders whose number passes `orders` (the text after "Order_No", with its values).
QList<Statement> steps(const QString& orders, const QVariantList& values)
{
    const QVariantList scope = QVariantList{sPTID, sLOID} + values;
    QList<Statement> out;
    out << Statement{QStringLiteral("SELECT Order_No FROM Inv_Order_Penjualan WHERE PTID=? AND LOID=? AND Order_No") + orders
                         + QStringLiteral(" ORDER BY Order_No") + oCnn->dialect().forUpdate(),
                     scope, true};
    out << Statement{brought("Inv_Order_Penjualan_Detail", "Inv_Penjualan_Detail", "RB.StockId=%1.StockId") + orders, scope};
    out << Statement{brought("Inv_Order_Penjualan_Charges", "Inv_Penjualan_Charges",
                             "RB.AccId=%1.AccId AND RB.Description=%1.Description")
                         + orders,
                     scope};
    out << Statement{
        QStringLiteral(
            "UPDATE Inv_Order_Penjualan SET Terbuka = CASE WHEN EXISTS (SELECT 1 FROM Inv_Order_Penjualan_Detail B "
            "WHERE B.PTID=Inv_Order_Penjualan.PTID AND B.LOID=Inv_Order_Penjualan.LOID AND B.Order_No=Inv_Order_Penjualan.Order_No "
            "AND B.Qty - coalesce(B.QtyKirim, 0) > 0) OR EXISTS (SELECT 1 FROM Inv_Order_Penjualan_Charges B "
            "WHERE B.PTID=Inv_Order_Penjualan.PTID AND B.LOID=Inv_Order_Penjualan.LOID AND B.Order_No=Inv_Order_Penjualan.Order_No "
            "AND B.Qty - coalesce(B.QtyKirim, 0) > 0) OR EXISTS (SELECT 1 FROM Inv_Penjualan RA "
            "WHERE RA.PTID=Inv_Order_Penjualan.PTID AND RA.LOID=Inv_Order_Penjualan.LOID AND RA.Order_No=Inv_Order_Penjualan.Order_No "
            "AND RA.Posted=1 AND RA.Currency_Id=Inv_Order_Penjualan.Currency_Id "
            "AND (RA.CUST_ID IS NULL OR RA.CUST_ID<>Inv_Order_Penjualan.Customer_Id)) THEN 1 ELSE 0 END "
            "WHERE PTID=? AND LOID=? AND Order_No")
            + orders,
        scope};
    return out;
}

}  // namespace

QStringList ordersOf(const QStringList& numbers)
{
    QStringList orders;
    QSet<QString> seen;
    // Each sale's order as it comes, told apart here. Asked for distinct ones, SQLite can walk the index by order
    // (every sale of every year that names one) to have them without a sort; the sales posting behind two years of
    // sales took twice its time. Read plainly, the run's sales are found by number.
    costing::NumberList::query(QStringLiteral("SELECT Order_No FROM Inv_Penjualan WHERE PTID=? AND LOID=? AND Tipe='S' "
                                              "AND Order_No<>'' AND NoFaktur IN"),
                               {sPTID, sLOID}, numbers, QString(), [&](db::Recordset& rs, const QStringList&) {
                                   for (; !rs.Eof(); rs.MoveNext()) {
                                       const QString no = rs.text(QStringLiteral("Order_No"));
                                       if (!seen.contains(no.toCaseFolded())) {
                                           seen.insert(no.toCaseFolded());
                                           orders << no;
                                       }
                                   }
                               });
    return orders;
}

QList<Statement> ofOrders(const QStringList& orders)
{
    QList<Statement> out;
    for (qsizetype at = 0; at < orders.size(); at += costing::NumberList::kPerStatement) {
        QVariantList values;
        const QString list = costing::NumberList::marks(orders.mid(at, costing::NumberList::kPerStatement), values);
        out << steps(QStringLiteral(" IN") + list, values);
    }
    return out;
}

void keepForSales(const QStringList& numbers) { keep(ofOrders(ordersOf(numbers))); }

QList<Statement> ofOrder(const QString& orderNo) { return steps(QStringLiteral("=?"), {orderNo}); }

void keep(const QList<Statement>& statements)
{
    for (const Statement& s : statements) {
        if (s.read)
            costing::query(s.sql, s.params);
        else
            costing::exec(s.sql, s.params);
    }
}

bool keep(const QList<Statement>& statements, const std::function<bool(const QString&, const QVariantList&, bool)>& run)
{
    for (const Statement& s : statements)
        if (!run(s.sql, s.params, s.read))
            return false;
    return true;
}

}  // namespace sales::orderfigures
