#include "purchasing/OrderFigures.h"

#include "core/Globals.h"
#include "costing/PostingRun.h"
#include "platform/db/Connection.h"

namespace purchasing::orderfigures {

namespace {

// " (?, ?, ...)" for `numbers`, appended to `params`.
QString listOf(const QStringList& numbers, QVariantList& params) { return costing::NumberList::marks(numbers, params); }

// What receipts `numbers` of the order's own supplier and currency brought of the rows of `table` (an order's lines
// or charges), matched by `matched` over RB (the receipt's lines or charges) and the table itself. A receipt of
// another supplier or currency that names the order brings nothing: the outstanding report, asked for the order's
// supplier or currency, does not count it, and a figure counting it would pass over a line that report lists.
// Neither side changes while the figure stands: a posted receipt is not saved again, and an order is not saved
// while a receipt names it. The order is a test of each receipt, not a join: joined, SQLite read the receipts
// through their index by supplier and currency (every receipt of the supplier, of every year) rather than the
// run's own receipts by number.
Statement brought(const char* table, const char* receiptRows, const char* matched, const QStringList& numbers, int sign)
{
    const QString t = QString::fromLatin1(table);
    Statement s;
    s.params << sign;
    s.sql = QStringLiteral("UPDATE %1 SET QtyTerima = coalesce(QtyTerima, 0) + ? * coalesce((SELECT sum(RB.Qty) FROM Inv_Pembelian RA "
                           "INNER JOIN %2 RB ON (RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.NoFaktur=RA.NoFaktur AND RB.Tipe=RA.Tipe) "
                           "WHERE RA.PTID=%1.PTID AND RA.LOID=%1.LOID AND RA.Tipe='B' AND RA.Order_No=%1.Order_No AND %3 "
                           "AND EXISTS (SELECT 1 FROM Inv_Order_Pembelian O WHERE O.PTID=RA.PTID AND O.LOID=RA.LOID "
                           "AND O.Order_No=RA.Order_No AND O.Vendor_Id=RA.Vendor_Id AND O.Currency_Id=RA.Currency_Id) "
                           "AND RA.NoFaktur IN")
                .arg(t, QString::fromLatin1(receiptRows), QString::fromLatin1(matched).arg(t));
    s.sql += listOf(numbers, s.params);
    s.sql += QStringLiteral("), 0) WHERE PTID=? AND LOID=? AND Order_No IN (SELECT Order_No FROM Inv_Pembelian "
                            "WHERE PTID=? AND LOID=? AND Tipe='B' AND NoFaktur IN");
    s.params << sPTID << sLOID << sPTID << sLOID;
    s.sql += listOf(numbers, s.params) + QLatin1Char(')');
    return s;
}

// An order header's Terbuka worked out from its rows, in an UPDATE of Inv_Order_Pembelian: 1 while it is not
// cancelled by hand (Closed 2) and a line or charge still waits for more than the posted receipts brought, else 0.
QString waitingRule()
{
    return QStringLiteral(
        "CASE WHEN coalesce(Inv_Order_Pembelian.Closed, 0) <> 2 AND (EXISTS (SELECT 1 FROM Inv_Order_Pembelian_Detail B "
        "WHERE B.PTID=Inv_Order_Pembelian.PTID AND B.LOID=Inv_Order_Pembelian.LOID AND B.Order_No=Inv_Order_Pembelian.Order_No "
        "AND B.Qty - coalesce(B.QtyTerima, 0) > 0) OR EXISTS (SELECT 1 FROM Inv_Order_Pembelian_Charges B "
        "WHERE B.PTID=Inv_Order_Pembelian.PTID AND B.LOID=Inv_Order_Pembelian.LOID AND B.Order_No=Inv_Order_Pembelian.Order_No "
        "AND B.Qty - coalesce(B.QtyTerima, 0) > 0)) THEN 1 ELSE 0 END");
}

}  // namespace

Statement orderWaiting(const QString& orderNo)
{
    return Statement{QStringLiteral("UPDATE Inv_Order_Pembelian SET Terbuka = ") + waitingRule()
                         + QStringLiteral(" WHERE PTID=? AND LOID=? AND Order_No=?"),
                     QVariantList{sPTID, sLOID, orderNo}};
}

QList<Statement> receiptsBrought(const QStringList& numbers, int sign)
{
    if (numbers.isEmpty())
        return {};
    QList<Statement> out;
    out << brought("Inv_Order_Pembelian_Detail", "Inv_Pembelian_Detail", "RB.StockId=%1.StockId", numbers, sign);
    out << brought("Inv_Order_Pembelian_Charges", "Inv_Pembelian_Charges", "RB.AccId=%1.AccId AND RB.Description=%1.Description",
                   numbers, sign);
    Statement flag;
    flag.sql = QStringLiteral("UPDATE Inv_Order_Pembelian SET Terbuka = ") + waitingRule()
               + QStringLiteral(" WHERE PTID=? AND LOID=? AND Order_No IN (SELECT Order_No FROM Inv_Pembelian WHERE PTID=? AND LOID=? "
                                "AND Tipe='B' AND NoFaktur IN");
    flag.params << sPTID << sLOID << sPTID << sLOID;
    flag.sql += listOf(numbers, flag.params) + QLatin1Char(')');
    out << flag;
    return out;
}

QList<Statement> orderTook(const QString& orderNo, int sign, int whenPosted)
{
    // The requests the order's lines name.
    const QString named = QStringLiteral(" IN (SELECT PRNO FROM Inv_Order_Pembelian_Detail WHERE PTID=? AND LOID=? AND Order_No=?)");
    const QVariantList namedParams{sPTID, sLOID, orderNo};
    QList<Statement> out;
    out << Statement{QStringLiteral("SELECT Order_No FROM Inv_Order_Request WHERE PTID=? AND LOID=? AND Order_No") + named
                         + QStringLiteral(" ORDER BY Order_No") + oCnn->dialect().forUpdate(),
                     QVariantList{sPTID, sLOID} + namedParams};
    Statement took;
    took.params << sign << orderNo;
    took.sql = QStringLiteral(
        "UPDATE Inv_Order_Request_Detail SET QtyDiorder = coalesce(QtyDiorder, 0) + ? * coalesce((SELECT sum(OB.Qty) "
        "FROM Inv_Order_Pembelian_Detail OB WHERE OB.PTID=Inv_Order_Request_Detail.PTID AND OB.LOID=Inv_Order_Request_Detail.LOID "
        "AND OB.Order_No=? AND OB.PRNO=Inv_Order_Request_Detail.Order_No AND OB.StockId=Inv_Order_Request_Detail.StockId");
    if (whenPosted >= 0) {
        took.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Inv_Order_Pembelian h WHERE h.PTID=OB.PTID AND h.LOID=OB.LOID "
                                   "AND h.Order_No=OB.Order_No AND coalesce(h.Posted, 0)=?)");
        took.params << whenPosted;
    }
    took.sql += QStringLiteral("), 0) WHERE PTID=? AND LOID=? AND Order_No") + named;
    took.params << sPTID << sLOID << namedParams;
    out << took;
    out << Statement{QStringLiteral("UPDATE Inv_Order_Request SET Terbuka = CASE WHEN EXISTS (SELECT 1 FROM Inv_Order_Request_Detail B "
                                    "WHERE B.PTID=Inv_Order_Request.PTID AND B.LOID=Inv_Order_Request.LOID "
                                    "AND B.Order_No=Inv_Order_Request.Order_No AND B.Qty - coalesce(B.QtyDiorder, 0) > 0) "
                                    "THEN 1 ELSE 0 END WHERE PTID=? AND LOID=? AND Order_No")
                         + named,
                     QVariantList{sPTID, sLOID} + namedParams};
    return out;
}

}  // namespace purchasing::orderfigures
