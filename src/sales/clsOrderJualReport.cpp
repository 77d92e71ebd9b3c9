#include "sales/clsOrderJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

// The sales-order report rows: order lines and / or charges of approved orders with what posted sale
// documents delivered of them (summed per product, or per account and description), in three modes:
// outstanding (R_OS other than "0" and "2": something left to deliver, order not cancelled, any order date,
// planned delivery dates R_Date1..R_Date2 when R_Kirim is "Y"), period (R_OS "0": orders dated
// R_Date1..R_Date2 in any state) and cancelled (R_OS "2": the same, cancelled by hand only).
// R_Data_Print: "1" lines then charges, "2" lines, "3" charges.
//
// Columns by position (the templates read them so): Tgl_Order, Order_No, Col3 (''), BP_Name (in the
// outstanding mode with " ( CustRefNo )" when the customer gave a reference), Terms (days from order to
// planned delivery), StockId (a charge's account), StockName (its description), Col8 (''), Qty, Amount,
// JlhDisc, PCTPPN, Freight (first discount percent), Insurance (0), Customer_Id, RecQty, sales_id,
// salesname, rate (0), taxrate (0), InvNo (''), Currency_Id, Operator, Keterangan, GudKet, tgl_kirim, prno,
// Seq ("1" + line number, "2" + charge number, sorted as text). Amount, JlhDisc and PCTPPN are multiplied by
// 0 for an operator without right 5 of INV_ORDER_JUAL.
void clsOrderJual::OpenReportData()
{
    const auto [period, cancelled, price] = reportMode(QStringLiteral("INV_ORDER_JUAL"));
    if (!period) {
        openOutstanding(price);
        return;
    }

    // Product condition: lines match the product; a charge passes only when no product is asked for.
    auto productCondition = [&](Sql& s, bool lines) { s << " AND " << blankOr(R_Product, lines ? "B.StockId" : nullptr); };
    // The orders' own rows: company and location, approved, product, salesman, customer, group, currency,
    // dated in the period, cancelled by hand when the mode asks.
    auto orderFilter = [&](bool lines) {
        Sql s(" WHERE");
        s << scopeCondition(QStringLiteral("A.")) << " AND A.Posted=1";
        productCondition(s, lines);
        s << " AND " << blankOr(R_Sales, "A.Sales_Id") << " AND " << blankOr(R_Customer, "A.Customer_Id") << " AND "
          << blankOr(R_BP_Group, "C.BP_Group") << " AND A.Currency_Id=";
        s.bind(R_Currency);
        s << " AND " << within("A.Tgl_Order", R_Date1, R_Date2);
        if (cancelled)
            s << " AND A.Closed=2";
        return s;
    };
    // The delivered sums: posted sale documents (any kind, cancelled or not) naming an order of ours.
    auto deliveredFilter = [&](bool lines) {
        Sql s(" WHERE");
        s << scopeCondition(QStringLiteral("A.")) << " AND A.Posted=1";
        productCondition(s, lines);
        s << " AND " << blankOr(R_Customer, "A.CUST_ID") << " AND A.Currency_Id=";
        s.bind(R_Currency);
        s << " AND " << within("O.Tgl_Order", R_Date1, R_Date2);
        if (cancelled)
            s << " AND O.Closed=2";
        return s;
    };
    const QString head = QStringLiteral(
        "SELECT A.Tgl_Order, A.Order_No, '' as Col3, C.BP_Name as BP_Name, datediff('dd', A.Tgl_Order, A.Tgl_Kirim) as Terms, ");
    const QString tail = QStringLiteral(
        " A.Customer_Id, coalesce(EE.RecQty,0) as RecQty, A.Sales_Id as sales_id, S.SalesName as salesname, "
        " 0 as rate, 0 as taxrate, '' as InvNo, A.Currency_Id, A.Operator, ");
    const QString joins = QStringLiteral(
        " INNER JOIN Inv_BP C ON (C.BP_Id=A.Customer_Id) "
        " LEFT JOIN Inv_Sales S ON (A.PTID=S.PTID AND A.LOID=S.LOID AND A.Sales_Id=S.Sales_Id) ");

    Sql s;
    if (R_Data_Print == QLatin1String("1") || R_Data_Print == QLatin1String("2")) {
        s << head
          << " B.StockId, D.StockName, '' as Col8, B.Qty, round(B.Qty*B.Harga, 2) * " + price + " as Amount, B.JlhDisc * "
                 + price + " as JlhDisc, A.PCTPPN * " + price + " as PCTPPN, B.PctDisc as Freight, 0.0 as Insurance, "
          << tail
          << " coalesce(B.Keterangan,'') as Keterangan, coalesce(B.GudKet,'') as GudKet, A.Tgl_Kirim as tgl_kirim, "
             " B.PRNO as prno, '1' || cast(B.Seq_No as varchar(20)) as Seq "
             " FROM Inv_Order_Penjualan A "
             " INNER JOIN Inv_Order_Penjualan_Detail B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No) "
          << joins
          << " INNER JOIN Inv_Stock D ON (B.StockId=D.StockId) "
             " LEFT JOIN ( SELECT A.PTID, A.LOID, A.Order_No, B.StockId, sum(B.Qty) as RecQty "
             "   FROM Inv_Penjualan A "
             "   INNER JOIN Inv_Penjualan_Detail B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.NoFaktur=B.NoFaktur AND A.Tipe=B.Tipe) "
             "   INNER JOIN Inv_Order_Penjualan O ON (A.PTID=O.PTID AND A.LOID=O.LOID AND A.Order_No=O.Order_No) ";
        s << deliveredFilter(true);
        s << "   GROUP BY A.PTID, A.LOID, A.Order_No, B.StockId ) EE "
             " ON (A.PTID=EE.PTID AND A.LOID=EE.LOID AND A.Order_No=EE.Order_No AND B.StockId=EE.StockId) ";
        s << orderFilter(true) << brandFilter(R_Merek);
    }
    if (!s.text.isEmpty() && R_Data_Print == QLatin1String("1"))
        s << " UNION ALL ";
    if (R_Data_Print == QLatin1String("3") || R_Data_Print == QLatin1String("1")) {
        s << head
          << " B.AccId as StockId, B.Description as StockName, '' as Col8, B.Qty, B.Amount * " + price
                 + " as Amount, 0.0 as JlhDisc, A.PCTPPN * " + price + " as PCTPPN, 0.0 as Freight, 0.0 as Insurance, "
          << tail
          << " '' as Keterangan, '' as GudKet, A.Tgl_Kirim as tgl_kirim, B.PRNO as prno, "
             " '2' || cast(B.SeqNo as varchar(20)) as Seq "
             " FROM Inv_Order_Penjualan A "
             " INNER JOIN Inv_Order_Penjualan_Charges B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No) "
          << joins
          << " LEFT JOIN ( SELECT A.PTID, A.LOID, A.Order_No, B.AccId, B.Description, sum(B.Qty) as RecQty "
             "   FROM Inv_Penjualan A "
             "   INNER JOIN Inv_Penjualan_Charges B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.NoFaktur=B.NoFaktur AND A.Tipe=B.Tipe) "
             "   INNER JOIN Inv_Order_Penjualan O ON (A.PTID=O.PTID AND A.LOID=O.LOID AND A.Order_No=O.Order_No) ";
        s << deliveredFilter(false);
        s << "   GROUP BY A.PTID, A.LOID, A.Order_No, B.AccId, B.Description ) EE "
             " ON (A.PTID=EE.PTID AND A.LOID=EE.LOID AND A.Order_No=EE.Order_No AND B.AccId=EE.AccId "
             " AND B.Description=EE.Description) ";
        s << orderFilter(false);
    }
    s << " ORDER BY Seq";
    openInto(*m_rs, s);
}

// The outstanding rows. Only the orders whose kept flag says something may still wait are read (Terbuka, by its
// index; sales::orderfigures keeps it): an order that posted sales of its own customer and currency delivered in
// full, and that no posted sale of another customer in its currency names, lists nothing whatever customer is
// asked, so the years of such orders are never read. What a listed row shows as delivered is counted from the
// documents, as the report always counted it: the posted sale documents of any kind naming the order, of the
// customer asked (any when none is) and of the currency asked, lines by product, charges by account and
// description.
// SQLite reads the waiting orders first and their lines (charges) through the index by order (a CROSS JOIN, whose
// order SQLite keeps), and counts for each line through the sales' index by order and their lines' key; the count
// stands twice, in the row and in the filter, and is computed in the row for the listed rows only.
// PostgreSQL reads each waiting order's rows in a lateral sub-select of its own: its lines (charges) with the sums
// of its posted sales' lines (charges), all found by the numbers folded to plain text (the folded indexes of the
// order's lines and charges by order, the sales by order and their lines and charges by number: a citext index
// compares case-folded copies of both texts at every step). OFFSET 0 keeps the sub-select apart: merged into the
// outer query, the planner would hash every line of the company against the waiting orders.
void clsOrderJual::openOutstanding(const QString& price)
{
    const bool kirim = R_Kirim == QLatin1String("Y");
    const bool lateral = oCnn->backend() == db::Backend::PostgreSQL;
    const auto fold = [](const char* column) { return oCnn->dialect().foldedKey(QString::fromLatin1(column)); };
    // The sales counted for the order A: posted, of the customer and the currency asked.
    const auto salesOfOrder = [&](Sql& s) {
        s << " RA.PTID=A.PTID AND RA.LOID=A.LOID AND RA.Posted=1 AND " << blankOr(R_Customer, "RA.CUST_ID") << " AND RA.Currency_Id=";
        s.bind(R_Currency);
    };
    struct Delivered {
        Sql rows;    // B: the order's lines or charges, after A in the FROM
        Sql column;  // RecQty
        QString ofOrder;  // B's rows of the order A (SQLite)
    };
    // `table` and `sales` are the order's rows and the sales' rows of the kind, `matched` the columns a sale row
    // matches an order row by, `columns` what the report reads of B.
    auto deliveredOf = [&](const char* table, const char* sales, const QStringList& matched, const QString& columns) {
        Delivered d;
        if (!lateral) {
            d.rows << " CROSS JOIN " << table << " B ";
            d.ofOrder = QStringLiteral(" AND A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No");
            d.column << " coalesce(( SELECT sum(RB.Qty) FROM Inv_Penjualan RA CROSS JOIN " << sales << " RB WHERE RA.Order_No=A.Order_No AND";
            salesOfOrder(d.column);
            d.column << " AND RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.NoFaktur=RA.NoFaktur AND RB.Tipe=RA.Tipe";
            for (const QString& c : matched)
                d.column << " AND RB." + c + "=B." + c;
            d.column << " ),0)";
            return d;
        }
        QStringList sums, on;
        for (const QString& c : matched) {
            sums << QStringLiteral("RB.") + c;
            on << QStringLiteral("T.%1=L.%1").arg(c);
        }
        d.rows << " CROSS JOIN LATERAL ( SELECT " << columns << ", T.RecQty FROM " << table << " L LEFT JOIN ( SELECT "
               << sums.join(QStringLiteral(", ")) << ", sum(RB.Qty) as RecQty FROM Inv_Penjualan RA INNER JOIN " << sales << " RB ON ("
               << fold("RB.NoFaktur") << "=" << fold("RA.NoFaktur") << " AND RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.Tipe=RA.Tipe) WHERE "
               << fold("RA.Order_No") << "=" << fold("A.Order_No") << " AND";
        salesOfOrder(d.rows);
        d.rows << " GROUP BY " << sums.join(QStringLiteral(", ")) << " ) T ON (" << on.join(QStringLiteral(" AND "))
               << ") WHERE " << fold("L.Order_No") << "=" << fold("A.Order_No") << " AND L.PTID=A.PTID AND L.LOID=A.LOID OFFSET 0 ) B ";
        d.column << " coalesce(B.RecQty,0)";
        return d;
    };
    // The waiting orders of the company and location, approved, not cancelled, of the salesman, customer, group
    // and currency asked, and B's product.
    auto filter = [&](bool lines, const Delivered& d) {
        Sql s(" WHERE");
        s << scopeCondition(QStringLiteral("A.")) << " AND A.Posted=1 AND A.Terbuka=1 AND coalesce(A.Closed,0)<>2" << d.ofOrder
          << " AND " << blankOr(R_Product, lines ? "B.StockId" : nullptr) << " AND " << blankOr(R_Sales, "A.Sales_Id") << " AND "
          << blankOr(R_Customer, "A.Customer_Id") << " AND " << blankOr(R_BP_Group, "C.BP_Group") << " AND A.Currency_Id=";
        s.bind(R_Currency);
        return s;
    };
    auto kirimRange = [&](Sql& s) {
        if (kirim) {
            s << " AND A.Tgl_Kirim>=";
            s.bind(R_Date1) << " AND A.Tgl_Kirim<=";
            s.bind(R_Date2);
        }
    };
    const QString head = QStringLiteral(
        "SELECT A.Tgl_Order, A.Order_No, '' as Col3, C.BP_Name || case when coalesce(A.CustRefNo,'')<>'' then ' ( ' || "
        "A.CustRefNo || ' )' else '' end as BP_Name, datediff('dd', A.Tgl_Order, A.Tgl_Kirim) as Terms, ");
    const auto tail = [&](const Delivered& d) {
        Sql s(" A.Customer_Id, ");
        s << d.column << " as RecQty, A.Sales_Id as sales_id, S.SalesName as salesname, 0 as rate, 0 as taxrate, '' as InvNo, "
                         "A.Currency_Id, A.Operator, ";
        return s;
    };
    const QString joins = QStringLiteral(
        " INNER JOIN Inv_BP C ON (C.BP_Id=A.Customer_Id) "
        " LEFT JOIN Inv_Sales S ON (A.PTID=S.PTID AND A.LOID=S.LOID AND A.Sales_Id=S.Sales_Id) ");

    Sql s;
    if (R_Data_Print == QLatin1String("1") || R_Data_Print == QLatin1String("2")) {
        const Delivered d = deliveredOf("Inv_Order_Penjualan_Detail", "Inv_Penjualan_Detail", {QStringLiteral("StockId")},
                                        QStringLiteral("L.StockId, L.Qty, L.Harga, L.JlhDisc, L.PctDisc, L.Keterangan, L.GudKet, "
                                                       "L.PRNO, L.Seq_No"));
        s << head
          << " B.StockId, D.StockName, '' as Col8, B.Qty, round(B.Qty*B.Harga, 2) * " + price + " as Amount, B.JlhDisc * "
                 + price + " as JlhDisc, A.PCTPPN * " + price + " as PCTPPN, B.PctDisc as Freight, 0.0 as Insurance, "
          << tail(d)
          << " coalesce(B.Keterangan,'') as Keterangan, coalesce(B.GudKet,'') as GudKet, A.Tgl_Kirim as tgl_kirim, "
             " B.PRNO as prno, '1' || cast(B.Seq_No as varchar(20)) as Seq "
             " FROM Inv_Order_Penjualan A "
          << d.rows << joins << " INNER JOIN Inv_Stock D ON (B.StockId=D.StockId) " << filter(true, d) << brandFilter(R_Merek);
        kirimRange(s);
        s << " AND (B.Qty - " << d.column << ") > 0";
    }
    if (!s.text.isEmpty() && R_Data_Print == QLatin1String("1"))
        s << " UNION ALL ";
    if (R_Data_Print == QLatin1String("3") || R_Data_Print == QLatin1String("1")) {
        const Delivered d = deliveredOf("Inv_Order_Penjualan_Charges", "Inv_Penjualan_Charges",
                                        {QStringLiteral("AccId"), QStringLiteral("Description")},
                                        QStringLiteral("L.AccId, L.Description, L.Qty, L.Amount, L.PRNO, L.SeqNo"));
        s << head
          << " B.AccId as StockId, B.Description as StockName, '' as Col8, B.Qty, B.Amount * " + price
                 + " as Amount, 0.0 as JlhDisc, A.PCTPPN * " + price + " as PCTPPN, 0.0 as Freight, 0.0 as Insurance, "
          << tail(d)
          << " '' as Keterangan, '' as GudKet, A.Tgl_Kirim as tgl_kirim, B.PRNO as prno, "
             " '2' || cast(B.SeqNo as varchar(20)) as Seq "
             " FROM Inv_Order_Penjualan A "
          << d.rows << joins << filter(false, d);
        kirimRange(s);
        s << " AND (B.Qty - " << d.column << ") > 0";
    }
    s << " ORDER BY Seq";
    openInto(*m_rs, s);
}
