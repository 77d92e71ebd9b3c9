#include "purchasing/clsOrderBeliReq.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

// The purchase-request report rows: request lines of approved requests with what approved purchase orders
// ordered of them (order lines naming the request in PRNO, per product, whatever the order's own state).
// R_OS "1" (and any value but "0" and "2"): the outstanding lines of requests not cancelled, of any date; "0":
// every line of the requests dated R_Date1..R_Date2; "2": those of cancelled requests (Closed 2) of the range.
// Only "1" leaves the ordered quantity unbounded by the request's date; "2" counts only cancelled requests.
// R_Product, when not empty, limits the lines and the order lines counted to that product.
//
// Twenty-six columns by position, the templates read them so: Tgl_Order, Order_No, Col3 (''), vendor_name
// (''), Terms (0), StockId, StockName, Col8 (''), Qty, Amount (0), JlhDisc (0), PCTPPN (0), Freight (0),
// Insurance (0), Vendor_Id (''), RecQty, salesid (''), salesname (''), Col19 (1), Col20 (1), Col21 (''),
// Col22 (''), operator, Keterangan, KetGud (''), DueDate. Rows in the lines' Seq_No order.
void clsOrderBeliReq::OpenReportData()
{
    const ReportMode mode = reportMode();
    const bool outstanding = !mode.period, cancelled = mode.cancelled;

    // The product and the login company and location over A (header) and B (lines).
    auto productAndScope = [&](Sql& s) { s << " " << blankOr(R_Product, "B.StockId") << " AND" << scopeCondition(QStringLiteral("A.")); };

    // The outstanding lines of "1" are those of requests not cancelled that approved orders have not ordered in full,
    // a complete request too. They are read from the requests still waiting for something (Terbuka, by its index:
    // never the years of requests ordered in full), and of their lines those whose stored QtyDiorder (what lines of
    // approved orders naming the request took) leaves something to order. What is listed as ordered is then counted
    // again from the order lines themselves.
    // SQLite reads the requests first and their lines through the index by request (a CROSS JOIN, whose order SQLite
    // keeps), and looks the count up for each request line through the order lines' index by request and product;
    // the look-up stands twice, in the row and in the filter, and is computed in the row for the listed lines only.
    // PostgreSQL reads each waiting request's rows in a lateral sub-select of its own: its lines left to order with
    // the sums of the approved order lines naming it, all found by the numbers folded to plain text (the folded
    // indexes of the request lines by request, the order lines by request and the orders by number: a citext index
    // compares case-folded copies of both texts at every step). OFFSET 0 keeps the sub-select apart: merged into the
    // outer query, the planner reads every request line of the company by a sequential scan and hashes it against the
    // waiting requests, which grows with the years of requests ordered in full.
    if (outstanding && R_OS == QLatin1String("1")) {
        Sql ordered, rows;
        QString ofRequest;
        if (oCnn->backend() != db::Backend::PostgreSQL) {
            ordered << " coalesce(( SELECT sum(OB.Qty) FROM Inv_Order_Pembelian_Detail OB CROSS JOIN Inv_Order_Pembelian OA "
                       " WHERE OB.PTID=B.PTID AND OB.LOID=B.LOID AND OB.PRNO=B.Order_No AND OB.StockId=B.StockId "
                       " AND OA.PTID=OB.PTID AND OA.LOID=OB.LOID AND OA.Order_No=OB.Order_No AND OA.POSTED=1 ),0)";
            rows << " CROSS JOIN Inv_Order_Request_Detail B ";
            ofRequest = QStringLiteral(" AND A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No AND B.Qty - coalesce(B.QtyDiorder,0) > 0");
        } else {
            const db::Dialect& dialect = oCnn->dialect();
            const auto fold = [&](const char* column) { return dialect.foldedKey(QString::fromLatin1(column)); };
            ordered << " coalesce(B.RecQty,0)";
            rows << " CROSS JOIN LATERAL ( SELECT L.StockId, L.Qty, L.Keterangan, L.DueDate, L.Seq_No, T.RecQty FROM Inv_Order_Request_Detail L "
                    " LEFT JOIN ( SELECT OB.StockId, sum(OB.Qty) as RecQty FROM Inv_Order_Pembelian_Detail OB INNER JOIN Inv_Order_Pembelian OA ON ("
                 << fold("OA.Order_No") << "=" << fold("OB.Order_No") << " AND OA.PTID=OB.PTID AND OA.LOID=OB.LOID) WHERE " << fold("OB.PRNO")
                 << "=" << fold("A.Order_No") << " AND OB.PTID=A.PTID AND OB.LOID=A.LOID AND OA.POSTED=1 GROUP BY OB.StockId ) T "
                    " ON (T.StockId=L.StockId) WHERE "
                 << fold("L.Order_No") << "=" << fold("A.Order_No")
                 << " AND L.PTID=A.PTID AND L.LOID=A.LOID AND L.Qty - coalesce(L.QtyDiorder,0) > 0 OFFSET 0 ) B ";
        }
        Sql s("SELECT A.Tgl_Order, A.Order_No, '' as Col3, '' as vendor_name, 0 as Terms, B.StockId, D.StockName, '' as Col8, "
              " B.Qty, 0 as Amount, 0 as JlhDisc, 0 as PCTPPN, cast(0 as numeric(19,4)) as Freight, "
              " cast(0 as numeric(19,4)) as Insurance, '' as Vendor_Id, ");
        s << ordered
          << " as RecQty, '' as salesid, '' as salesname, 1 as Col19, 1 as Col20, '' as Col21, '' as Col22, A.Operator, B.Keterangan, "
             " '' as KetGud, B.DueDate FROM Inv_Order_Request A "
          << rows << " LEFT JOIN Inv_Stock D ON (B.StockId=D.StockId) WHERE A.POSTED=1 AND";
        productAndScope(s);
        s << " AND A.Terbuka=1 AND isnull(A.Closed,0)<>2" << ofRequest << " AND (B.Qty - " << ordered << ") > 0 ORDER BY B.Seq_No";
        openInto(*m_rs, s);
        return;
    }

    Sql s("SELECT A.Tgl_Order, A.Order_No, '' as Col3, '' as vendor_name, 0 as Terms, B.StockId, D.StockName, '' as Col8, "
          " B.Qty, 0 as Amount, 0 as JlhDisc, 0 as PCTPPN, cast(0 as numeric(19,4)) as Freight, cast(0 as numeric(19,4)) as Insurance, "
          " '' as Vendor_Id, isnull(EE.RecQty,0) as RecQty, '' as salesid, '' as salesname, 1 as Col19, 1 as Col20, "
          " '' as Col21, '' as Col22, A.Operator, B.Keterangan, '' as KetGud, B.DueDate "
          " FROM Inv_Order_Request A "
          " INNER JOIN Inv_Order_Request_Detail B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No) "
          " LEFT JOIN Inv_Stock D ON (B.StockId=D.StockId) "
          " LEFT JOIN ( SELECT A.PTID, A.LOID, B.PRNO, B.StockId, sum(B.Qty) as RecQty "
          "   FROM Inv_Order_Pembelian A "
          "   INNER JOIN Inv_Order_Pembelian_Detail B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No) ");
    // The request named is joined: its date (and its state) limits what counts.
    s << "   INNER JOIN Inv_Order_Request C ON (B.PTID=C.PTID AND B.LOID=C.LOID AND B.PRNO=C.Order_No) ";
    s << "   WHERE A.POSTED=1 AND";
    productAndScope(s);
    s << " AND " << within("C.Tgl_Order", R_Date1, R_Date2);
    if (cancelled)
        s << " AND C.Closed=2";
    s << "   GROUP BY A.PTID, A.LOID, B.PRNO, B.StockId ) EE "
         " ON (B.PTID=EE.PTID AND B.LOID=EE.LOID AND B.Order_No=EE.PRNO AND B.StockId=EE.StockId) "
         " WHERE A.POSTED=1 AND";
    productAndScope(s);
    if (outstanding) {
        s << " AND (B.Qty - isnull(EE.RecQty,0)) > 0 AND isnull(A.Closed,0)<>2";
    } else {
        s << " AND " << within("A.Tgl_Order", R_Date1, R_Date2);
        if (cancelled)
            s << " AND A.Closed=2";
    }
    s << " ORDER BY B.Seq_No";
    openInto(*m_rs, s);
}
