#include "sales/clsQuotation.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

// The quotation report rows: lines and (without a brand filter) charges of posted quotations with what posted
// sales orders took of them, in three modes: outstanding (R_OS other than "0" and "2": something left to order,
// quotation open, any date), period (R_OS "0": quotations dated R_Date1..R_Date2 in any state) and cancelled
// (R_OS "2": the same, cancelled by hand only). The currency is always compared.
//
// Columns by position (the templates read them so): Tgl_Order, Order_No, Col3 (''), BP_Name (in the
// outstanding mode with " ( CustRefNo )" when the customer gave a reference), Terms, StockId (a charge's
// account), StockName (its description), Col8 (''), Qty (1 for a charge), Amount (Qty x (Harga + Ongkir), a
// charge's amount), JlhDisc, PCTPPN, Freight (0), Insurance (0), Customer_Id, RecQty, sales_id, salesname,
// Seq ("1" + line number, "2" + charge number, sorted as text).
void clsQuotation::OpenReportData()
{
    const ReportMode mode = reportMode();
    const bool period = mode.period, cancelled = mode.cancelled;

    // The quotations' own rows: company and location, posted, product, salesman, customer, group, currency and
    // the mode's date and state. Plain comparisons (no coalesce on the quotation's columns), so that the planner
    // can tell how many quotations qualify.
    auto filter = [&](bool lines) {
        Sql s(" WHERE");
        s << scopeCondition(QStringLiteral("A.")) << " AND A.Posted=1 AND " << blankOr(R_Product, lines ? "B.StockId" : nullptr)
          << " AND " << blankOr(R_Sales, "A.Sales_Id") << " AND " << blankOr(R_Customer, "A.Customer_Id") << " AND "
          << blankOr(R_BP_Group, "C.BP_Group") << " AND A.Currency_Id=";
        s.bind(R_Currency);
        if (period) {
            s << " AND " << within("A.Tgl_Order", R_Date1, R_Date2);
            if (cancelled)
                s << " AND A.Closed=2";
        } else {
            s << (lines ? " AND (B.Qty - coalesce(EE.RecQty,0)) > 0" : " AND (1 - coalesce(EE.RecQty,0)) > 0")
              << " AND (A.Closed=0 OR A.Closed IS NULL)";
        }
        return s;
    };
    const QString customer = period ? QStringLiteral("C.BP_Name")
                                    : QStringLiteral("C.BP_Name || case when coalesce(A.CustRefNo,'')<>'' "
                                                     "then ' ( ' || A.CustRefNo || ' )' else '' end");
    const QString head = QStringLiteral("SELECT A.Tgl_Order, A.Order_No, '' as Col3, ") + customer
                         + QStringLiteral(" as BP_Name, A.Terms, ");
    const QString tail = QStringLiteral(
        " coalesce(A.PctPPN,0) as PCTPPN, 0.0 as Freight, 0.0 as Insurance, A.Customer_Id, coalesce(EE.RecQty,0) as RecQty, "
        " A.Sales_Id as sales_id, S.SalesName as salesname, ");
    const QString joins = QStringLiteral(
        " INNER JOIN Inv_BP C ON (C.BP_Id=A.Customer_Id) "
        " LEFT JOIN Inv_Sales S ON (A.PTID=S.PTID AND A.LOID=S.LOID AND A.Sales_Id=S.Sales_Id) ");

    // Taken: per product over the lines of posted sales orders naming the quotation.
    Sql s;
    s << head
      << " B.StockId, D.StockName, '' as Col8, B.Qty, B.Qty * (coalesce(B.Harga,0) + coalesce(B.Ongkir,0)) as Amount, "
         " coalesce(B.JlhDisc,0) as JlhDisc, "
      << tail
      << " '1' || cast(B.Seq_No as varchar(20)) as Seq "
         " FROM Inv_Quotation A "
         " INNER JOIN Inv_Quotation_Detail B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No) "
      << joins
      << " INNER JOIN Inv_Stock D ON (B.StockId=D.StockId) "
         " LEFT JOIN ( SELECT d.PTID, d.LOID, d.PRNO, d.StockId, sum(d.Qty) as RecQty "
         "   FROM Inv_Order_Penjualan_Detail d INNER JOIN Inv_Order_Penjualan o "
         "   ON (o.PTID=d.PTID AND o.LOID=d.LOID AND o.Order_No=d.Order_No) WHERE";
    s << scopeCondition(QStringLiteral("o.")) << " AND o.Posted=1 AND coalesce(d.PRNO,'')<>''";
    s << "   GROUP BY d.PTID, d.LOID, d.PRNO, d.StockId ) EE "
         " ON (A.PTID=EE.PTID AND A.LOID=EE.LOID AND A.Order_No=EE.PRNO AND B.StockId=EE.StockId) ";
    s << filter(true) << brandFilter(R_Merek);
    if (R_Merek.isEmpty()) {
        // Taken: 1 when a posted sales order carries the same charge (account, text and amount). Taken once
        // however many orders carry it (one row a charge: grouped, which SQLite, unlike a DISTINCT, joins
        // through an index of its own rather than reading every such charge again for each quotation's), so a
        // charge is never listed twice.
        s << " UNION ALL " << head
          << " B.AccId as StockId, B.Description as StockName, '' as Col8, 1 as Qty, coalesce(B.Amount,0) as Amount, "
             " 0.0 as JlhDisc, "
          << tail
          << " '2' || cast(B.SeqNo as varchar(20)) as Seq "
             " FROM Inv_Quotation A "
             " INNER JOIN Inv_Quotation_Charges B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No) "
          << joins
          << " LEFT JOIN ( SELECT d.PTID, d.LOID, d.PRNO, d.AccId, d.Description, d.Amount, 1 as RecQty "
             "   FROM Inv_Order_Penjualan_Charges d INNER JOIN Inv_Order_Penjualan o "
             "   ON (o.PTID=d.PTID AND o.LOID=d.LOID AND o.Order_No=d.Order_No) WHERE";
        s << scopeCondition(QStringLiteral("o.")) << " AND o.Posted=1 AND coalesce(d.PRNO,'')<>'' "
             "   GROUP BY d.PTID, d.LOID, d.PRNO, d.AccId, d.Description, d.Amount ) EE "
             " ON (A.PTID=EE.PTID AND A.LOID=EE.LOID AND A.Order_No=EE.PRNO AND B.AccId=EE.AccId "
             " AND B.Description=EE.Description AND B.Amount=EE.Amount) ";
        s << filter(false);
    }
    s << " ORDER BY Seq";
    openInto(*m_rs, s);
}
