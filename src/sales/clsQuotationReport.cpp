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
    // never listed twice). SQLite reads them as values of the row, through the orders' index by PRNO, the
    // quotations first (see ofQuotation below).
    //
    // PostgreSQL reads, for each listed quotation, its lines (charges) and the posted orders' lines (charges)
    // naming it, all by the quotation's number folded to plain text (the folded indexes of the lines, the
    // charges and the orders: a citext index compares case-folded copies of both texts at every step, two to
    // three times the work), so that the report reads what the open quotations name and never the years of
    // complete quotations and their orders. OFFSET 0 keeps each quotation's rows a sub-select of its own:
    // merged into the outer query, the planner joins every quotation line and every order line of the company
    // by hash behind two years of trading (it prices a probe of an index above a row of a whole scan, not
    // knowing what a citext comparison costs), and the report grows with the history.
    const bool folded = oCnn->backend() == db::Backend::PostgreSQL;
    const db::Dialect& dialect = oCnn->dialect();
    const auto fold = [&](const char* column) { return dialect.foldedKey(QString::fromLatin1(column)); };
    // The posted order a line (charge) `d` belongs to, by the order's folded number.
    const QString postedOrder = QStringLiteral(" INNER JOIN Inv_Order_Penjualan o ON (%1=%2 AND o.PTID=d.PTID AND o.LOID=d.LOID) ")
                                    .arg(fold("o.Order_No"), fold("d.Order_No"));
    const QString lineOrders = QStringLiteral(
        " FROM Inv_Order_Penjualan_Detail d INNER JOIN Inv_Order_Penjualan o "
        " ON (o.PTID=d.PTID AND o.LOID=d.LOID AND o.Order_No=d.Order_No) "
        " WHERE d.PTID=A.PTID AND d.LOID=A.LOID AND d.PRNO=A.Order_No AND d.StockId=B.StockId AND o.Posted=1 ");
    const QString chargeOrders = QStringLiteral(
        " FROM Inv_Order_Penjualan_Charges d INNER JOIN Inv_Order_Penjualan o "
        " ON (o.PTID=d.PTID AND o.LOID=d.LOID AND o.Order_No=d.Order_No) "
        " WHERE d.PTID=A.PTID AND d.LOID=A.LOID AND d.PRNO=A.Order_No AND d.AccId=B.AccId AND d.Description=B.Description "
        " AND d.Amount=B.Amount AND o.Posted=1 ");
    const QString lineTaken = folded ? QStringLiteral("coalesce(B.RecQty,0)")
                                     : QStringLiteral("coalesce(( SELECT sum(d.Qty) %1),0)").arg(lineOrders);
    const QString chargeTaken = folded ? QStringLiteral("B.RecQty")
                                       : QStringLiteral("(CASE WHEN EXISTS ( SELECT 1 %1) THEN 1 ELSE 0 END)").arg(chargeOrders);
    // The quotation A's own rows L, by its folded number.
    const QString ofA = QStringLiteral(" WHERE %1=%2 AND L.PTID=A.PTID AND L.LOID=A.LOID OFFSET 0 ) B ")
                            .arg(fold("L.Order_No"), fold("A.Order_No"));
    const QString lineRows =
        folded ? QStringLiteral(" CROSS JOIN LATERAL ( SELECT L.StockId, L.Qty, L.Harga, L.Ongkir, L.JlhDisc, L.Seq_No, T.RecQty "
                                " FROM Inv_Quotation_Detail L LEFT JOIN ( SELECT d.StockId, sum(d.Qty) as RecQty "
                                " FROM Inv_Order_Penjualan_Detail d %1 WHERE %2=%3 AND d.PTID=A.PTID AND d.LOID=A.LOID AND o.Posted=1 "
                                " GROUP BY d.StockId ) T ON (T.StockId=L.StockId) %4")
                     .arg(postedOrder, fold("d.PRNO"), fold("A.Order_No"), ofA)
               : QStringLiteral(" CROSS JOIN Inv_Quotation_Detail B ");
    const QString chargeRows =
        folded ? QStringLiteral(" CROSS JOIN LATERAL ( SELECT L.AccId, L.Description, L.Amount, L.SeqNo, "
                                " CASE WHEN EXISTS ( SELECT 1 FROM Inv_Order_Penjualan_Charges d %1 WHERE %2=%3 AND d.PTID=L.PTID "
                                " AND d.LOID=L.LOID AND d.AccId=L.AccId AND d.Description=L.Description AND d.Amount=L.Amount "
                                " AND o.Posted=1 ) THEN 1 ELSE 0 END as RecQty FROM Inv_Quotation_Charges L %4")
                     .arg(postedOrder, fold("d.PRNO"), fold("L.Order_No"), ofA)
               : QStringLiteral(" CROSS JOIN Inv_Quotation_Charges B ");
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
    // key lookup being the cheaper on its own. PostgreSQL's rows of a quotation are found inside its lateral
    // sub-select.
    const QString ofQuotation = folded ? QString() : QStringLiteral(" AND A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No");
    Sql s;
    s << head
      << " B.StockId, D.StockName, '' as Col8, B.Qty, B.Qty * (coalesce(B.Harga,0) + coalesce(B.Ongkir,0)) as Amount, "
         " coalesce(B.JlhDisc,0) as JlhDisc, "
      << tail(lineTaken)
      << " '1' || cast(B.Seq_No as varchar(20)) as Seq "
         " FROM Inv_Quotation A "
      << lineRows << joins << " INNER JOIN Inv_Stock D ON (B.StockId=D.StockId) ";
    s << filter(true) << ofQuotation << brandFilter(R_Merek);
    if (R_Merek.isEmpty()) {
        s << " UNION ALL " << head
          << " B.AccId as StockId, B.Description as StockName, '' as Col8, 1 as Qty, coalesce(B.Amount,0) as Amount, "
             " 0.0 as JlhDisc, "
          << tail(chargeTaken)
          << " '2' || cast(B.SeqNo as varchar(20)) as Seq "
             " FROM Inv_Quotation A "
          << chargeRows << joins;
        s << filter(false) << ofQuotation;
    }
    s << " ORDER BY Seq";
    openInto(*m_rs, s);
}
