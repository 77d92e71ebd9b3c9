#include "sales/clsQuotation.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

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

    // The quotations the mode lists, by their own columns: company and location, posted, salesman, customer,
    // currency and the mode's date and state. Plain comparisons (no coalesce on the quotation's columns), so that
    // the planner can tell how many quotations qualify.
    auto listed = [&](const QString& alias) {
        const QByteArray a = alias.toLatin1();
        Sql s;
        s << scopeCondition(alias) << " AND " << alias << "Posted=1 AND " << blankOr(R_Sales, QByteArray(a + "Sales_Id").constData())
          << " AND " << blankOr(R_Customer, QByteArray(a + "Customer_Id").constData()) << " AND " << alias << "Currency_Id=";
        s.bind(R_Currency);
        if (period) {
            s << " AND " << within(QByteArray(a + "Tgl_Order").constData(), R_Date1, R_Date2);
            if (cancelled)
                s << " AND " << alias << "Closed=2";
        } else {
            // Open: the state's index (company, location, state) reads only these, however many are complete.
            s << " AND (" << alias << "Closed=0 OR " << alias << "Closed IS NULL)";
        }
        return s;
    };

    // What posted sales orders took of a line (the sum of their lines naming the quotation for the product) and
    // of a charge (1 when one carries the same account, text and amount, however many do, so that a charge is
    // never listed twice), of the listed quotations only, so that the time follows the quotations listed, not
    // every order the company ever made. PostgreSQL groups the order lines of those quotations once and joins
    // the sums by hash (a look-up for each of the report's rows compared four citext columns in every step of
    // the index: twice the time of the rest of the report); SQLite reads the look-up as a value of the row,
    // through the orders' index by PRNO.
    const bool grouped = oCnn->backend() == db::Backend::PostgreSQL;
    const QString lineOrders = QStringLiteral(
        " FROM Inv_Order_Penjualan_Detail d INNER JOIN Inv_Order_Penjualan o "
        " ON (o.PTID=d.PTID AND o.LOID=d.LOID AND o.Order_No=d.Order_No) "
        " WHERE d.PTID=A.PTID AND d.LOID=A.LOID AND d.PRNO=A.Order_No AND d.StockId=B.StockId AND o.Posted=1 ");
    const QString chargeOrders = QStringLiteral(
        " FROM Inv_Order_Penjualan_Charges d INNER JOIN Inv_Order_Penjualan o "
        " ON (o.PTID=d.PTID AND o.LOID=d.LOID AND o.Order_No=d.Order_No) "
        " WHERE d.PTID=A.PTID AND d.LOID=A.LOID AND d.PRNO=A.Order_No AND d.AccId=B.AccId AND d.Description=B.Description "
        " AND d.Amount=B.Amount AND o.Posted=1 ");
    const QString lineTaken = grouped ? QStringLiteral("coalesce(EE.RecQty,0)")
                                      : QStringLiteral("coalesce(( SELECT sum(d.Qty) %1),0)").arg(lineOrders);
    const QString chargeTaken = grouped ? QStringLiteral("coalesce(EE.RecQty,0)")
                                        : QStringLiteral("(CASE WHEN EXISTS ( SELECT 1 %1) THEN 1 ELSE 0 END)").arg(chargeOrders);
    // The posted orders' lines (charges, table `lines`) naming a listed quotation, grouped by `columns`.
    auto takenJoin = [&](const char* lines, const char* columns, const char* taken, const char* on) {
        Sql s;
        if (!grouped)
            return s;
        s << " LEFT JOIN ( SELECT d.PRNO, " << columns << ", " << taken << " as RecQty FROM " << lines
          << " d INNER JOIN Inv_Order_Penjualan o ON (o.PTID=d.PTID AND o.LOID=d.LOID AND o.Order_No=d.Order_No) WHERE"
          << scopeCondition(QStringLiteral("d.")) << " AND o.Posted=1 AND d.PRNO IN ( SELECT q.Order_No FROM Inv_Quotation q WHERE"
          << listed(QStringLiteral("q.")) << " ) GROUP BY d.PRNO, " << columns << " ) EE ON (EE.PRNO=A.Order_No" << on << ") ";
        return s;
    };
    const Sql lineTakenJoin = takenJoin("Inv_Order_Penjualan_Detail", "d.StockId", "sum(d.Qty)", " AND EE.StockId=B.StockId");
    const Sql chargeTakenJoin = takenJoin("Inv_Order_Penjualan_Charges", "d.AccId, d.Description, d.Amount", "1",
                                          " AND EE.AccId=B.AccId AND EE.Description=B.Description AND EE.Amount=B.Amount");
    // The listed quotations' rows: the product and the customer's group besides, and what is left to order in
    // the outstanding mode.
    auto filter = [&](bool lines) {
        Sql s(" WHERE");
        s << listed(QStringLiteral("A.")) << " AND " << blankOr(R_Product, lines ? "B.StockId" : nullptr) << " AND "
          << blankOr(R_BP_Group, "C.BP_Group");
        if (!period)
            s << (lines ? QStringLiteral(" AND (B.Qty - %1) > 0").arg(lineTaken) : QStringLiteral(" AND %1 = 0").arg(chargeTaken));
        return s;
    };
    const QString customer = period ? QStringLiteral("C.BP_Name")
                                    : QStringLiteral("C.BP_Name || case when coalesce(A.CustRefNo,'')<>'' "
                                                     "then ' ( ' || A.CustRefNo || ' )' else '' end");
    const QString head = QStringLiteral("SELECT A.Tgl_Order, A.Order_No, '' as Col3, ") + customer
                         + QStringLiteral(" as BP_Name, A.Terms, ");
    const auto tail = [](const QString& taken) {
        return QStringLiteral(" coalesce(A.PctPPN,0) as PCTPPN, 0.0 as Freight, 0.0 as Insurance, A.Customer_Id, %1 as RecQty, "
                              " A.Sales_Id as sales_id, S.SalesName as salesname, ")
            .arg(taken);
    };
    const QString joins = QStringLiteral(
        " INNER JOIN Inv_BP C ON (C.BP_Id=A.Customer_Id) "
        " LEFT JOIN Inv_Sales S ON (A.PTID=S.PTID AND A.LOID=S.LOID AND A.Sales_Id=S.Sales_Id) ");

    // The quotations first, their lines (charges) through the index by quotation: SQLite keeps the order of a
    // CROSS JOIN, where it would otherwise read every line of the location and look up each one's quotation, the
    // key lookup being the cheaper on its own. PostgreSQL plans it as the inner join it is.
    const QString ofQuotation = QStringLiteral(" AND A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No");
    Sql s;
    s << head
      << " B.StockId, D.StockName, '' as Col8, B.Qty, B.Qty * (coalesce(B.Harga,0) + coalesce(B.Ongkir,0)) as Amount, "
         " coalesce(B.JlhDisc,0) as JlhDisc, "
      << tail(lineTaken)
      << " '1' || cast(B.Seq_No as varchar(20)) as Seq "
         " FROM Inv_Quotation A CROSS JOIN Inv_Quotation_Detail B "
      << joins << " INNER JOIN Inv_Stock D ON (B.StockId=D.StockId) " << lineTakenJoin;
    s << filter(true) << ofQuotation << brandFilter(R_Merek);
    if (R_Merek.isEmpty()) {
        s << " UNION ALL " << head
          << " B.AccId as StockId, B.Description as StockName, '' as Col8, 1 as Qty, coalesce(B.Amount,0) as Amount, "
             " 0.0 as JlhDisc, "
          << tail(chargeTaken)
          << " '2' || cast(B.SeqNo as varchar(20)) as Seq "
             " FROM Inv_Quotation A CROSS JOIN Inv_Quotation_Charges B "
          << joins << chargeTakenJoin;
        s << filter(false) << ofQuotation;
    }
    s << " ORDER BY Seq";
    openInto(*m_rs, s);
}
