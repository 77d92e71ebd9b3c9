#include "purchasing/clsOrderBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

// The purchase-order report rows: order lines and / or charges with what posted receipts brought of them,
// either the outstanding ones (R_OS other than "0" and "2": not fully received, order not cancelled, no order
// date limit, delivery dates R_Date1..R_Date2 when R_Kirim is "Y") or all (R_OS "0") or the cancelled (R_OS
// "2") approved orders dated R_Date1..R_Date2. R_Data_Print: "1" lines and charges, "2" lines, "3" charges.
//
// Seventeen columns by position (the templates read them so): Tgl_Order, Order_No, Col3 (''), vendor_name,
// oTerms (days from order to delivery), StockId (the account for a charge), StockName (its description),
// Col8 (''), Qty, Amount, JlhDisc, PCTPPN, Freight (first discount percent), Insurance (second), Vendor_Id,
// RecQty, Seq ("1" + line number, "2" + charge number, sorted as text). Money (Amount, JlhDisc, PCTPPN) is
// multiplied by 0 for an operator without right 5 of INV_ORDER_BELI.
void clsOrderBeli::OpenReportData()
{
    const auto [period, cancelled, price] = reportMode(QStringLiteral("INV_ORDER_BELI"));
    const bool kirim = R_Kirim == QLatin1String("Y");

    // The filter of a part, over A (receipt or order), B (its lines or charges): company and location, period,
    // posted, product (lines: the product; charges: only an empty product passes), supplier, currency.
    auto filter = [&](bool lines) {
        Sql s(" WHERE");
        s << scopeCondition(QStringLiteral("A."));
        if (period)
            s << " AND " << within("Tgl_Order", R_Date1, R_Date2);
        s << " AND A.POSTED=1 AND " << blankOr(R_Product, lines ? "B.StockId" : nullptr) << " AND "
          << blankOr(R_Supplier, "A.Vendor_Id") << " AND A.Currency_Id=";
        s.bind(R_Currency);
        return s;
    };
    auto kirimRange = [&](Sql& s) {
        if (kirim && !period)
            s << " AND " << within("A.Tgl_Kirim", R_Date1, R_Date2);
    };
    const QString head = QStringLiteral(
        "SELECT A.Tgl_Order, A.Order_No, '' as Col3, C.Vendor_Name, datediff('dd', A.Tgl_Order, A.Tgl_Kirim) as oTerms, ");

    // The outstanding selection lists the lines and charges of every order not cancelled that posted receipts have
    // not brought in full, a complete order too. It reads only the orders still waiting for something (Terbuka, by
    // its index: never the years of orders received in full), and of their lines and charges those whose stored
    // QtyTerima (what posted receipts of the order's own supplier and currency brought) leaves something to receive.
    // What is listed as received is then counted again from the receipts themselves, as the report counts it:
    // posted, of the supplier (any when none is asked) and currency asked, on the order. The order's currency is the
    // one asked, and its supplier the one asked when one is, so that count takes in at least the receipts the stored
    // figure counts, all of positive quantities: a line the stored figure passes over has nothing left by that count
    // either, and an order it shows received in full lists nothing, whoever is asked.
    // SQLite reads the orders first and their lines through the index by order (a CROSS JOIN, whose order SQLite
    // keeps), and looks the count up for each line (charge) through the receipts' index by order and their lines' by
    // receipt; the look-up stands twice, in the row and in the filter, and is computed in the row for the listed rows
    // only.
    // PostgreSQL reads each waiting order's rows in a lateral sub-select of its own: its lines (charges) left to
    // receive with the sums of what its posted receipts brought, all found by the numbers folded to plain text (the
    // folded indexes of the order lines and charges by order, the receipts by order and their lines and charges by
    // receipt: a citext index compares case-folded copies of both texts at every step). OFFSET 0 keeps the
    // sub-select apart: merged into the outer query, the planner reads every order line of the company by a
    // sequential scan and hashes it against the waiting orders, which grows with the years of orders received in
    // full.
    const bool folded = oCnn->backend() == db::Backend::PostgreSQL;
    const db::Dialect& dialect = oCnn->dialect();
    const auto fold = [&](const char* column) { return dialect.foldedKey(QString::fromLatin1(column)); };
    struct Received {
        Sql rows;    // B: the order's lines or charges, after A in the FROM
        Sql column;  // RecQty
        QString ofOrder;  // B's rows of the order A (SQLite)
    };
    // `table` and `receipts` are the order's rows and the receipts' rows of the kind, `matched` the columns a
    // receipt row matches an order row by, `columns` what the report reads of B.
    auto receivedOf = [&](const char* table, const char* receipts, const QStringList& matched, const QString& columns) {
        Received r;
        if (!folded) {
            r.rows << " CROSS JOIN " << table << " B ";
            r.ofOrder = QStringLiteral(" AND A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No AND B.Qty - coalesce(B.QtyTerima,0) > 0");
            r.column << " coalesce(( SELECT sum(RB.Qty) FROM Inv_Pembelian RA CROSS JOIN " << receipts
                     << " RB WHERE RA.PTID=A.PTID AND RA.LOID=A.LOID AND RA.Order_No=A.Order_No AND RA.POSTED=1 AND "
                     << blankOr(R_Supplier, "RA.Vendor_Id") << " AND RA.Currency_Id=";
            r.column.bind(R_Currency);
            r.column << " AND RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.NoFaktur=RA.NoFaktur AND RB.Tipe=RA.Tipe";
            for (const QString& c : matched)
                r.column << " AND RB." + c + "=B." + c;
            r.column << " ),0)";
            return r;
        }
        QStringList sums, on;
        for (const QString& c : matched) {
            sums << QStringLiteral("RB.") + c;
            on << QStringLiteral("T.%1=L.%1").arg(c);
        }
        r.rows << " CROSS JOIN LATERAL ( SELECT " << columns << ", T.RecQty FROM " << table << " L LEFT JOIN ( SELECT "
               << sums.join(QStringLiteral(", ")) << ", sum(RB.Qty) as RecQty FROM Inv_Pembelian RA INNER JOIN " << receipts << " RB ON ("
               << fold("RB.NoFaktur") << "=" << fold("RA.NoFaktur")
               << " AND RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.Tipe=RA.Tipe) WHERE " << fold("RA.Order_No") << "=" << fold("A.Order_No")
               << " AND RA.PTID=A.PTID AND RA.LOID=A.LOID AND RA.POSTED=1 AND " << blankOr(R_Supplier, "RA.Vendor_Id")
               << " AND RA.Currency_Id=";
        r.rows.bind(R_Currency);
        r.rows << " GROUP BY " << sums.join(QStringLiteral(", ")) << " ) T ON (" << on.join(QStringLiteral(" AND ")) << ") WHERE "
               << fold("L.Order_No") << "=" << fold("A.Order_No")
               << " AND L.PTID=A.PTID AND L.LOID=A.LOID AND L.Qty - coalesce(L.QtyTerima,0) > 0 OFFSET 0 ) B ";
        r.column << " coalesce(B.RecQty,0)";
        return r;
    };

    Sql s;
    if ((R_Data_Print == QLatin1String("1") || R_Data_Print == QLatin1String("2")) && !period) {
        const Received received = receivedOf("Inv_Order_Pembelian_Detail", "Inv_Pembelian_Detail", {QStringLiteral("StockId")},
                                             QStringLiteral("L.StockId, L.Qty, L.Harga, L.JlhDisc, L.PctDisc, L.PctDisc2, L.Seq_No"));
        s << head
          << " D.StockId, D.StockName, '' as Col8, B.Qty, round(B.Qty*B.Harga, 2) * " + price + " as Amount, B.JlhDisc * "
                 + price + " as JlhDisc, A.PCTPPN * " + price + " as PCTPPN, B.PctDisc as Freight, B.PctDisc2 as Insurance, A.Vendor_Id, "
          << received.column
          << " as RecQty, '1' || cast(B.Seq_No as varchar(20)) as Seq "
             " FROM Inv_Order_Pembelian A "
          << received.rows
          << " LEFT JOIN Inv_Supplier C ON (A.PTID=C.PTID AND A.LOID=C.LOID AND A.Vendor_Id=C.Vendor_Id) "
             " LEFT JOIN Inv_Stock D ON (B.StockId=D.StockId) ";
        s << filter(true) << " AND A.Terbuka=1 AND coalesce(A.Closed,0)<>2" << received.ofOrder << brandFilter(R_Merek);
        kirimRange(s);
        s << " AND (B.Qty - " << received.column << ") > 0";
    } else if (R_Data_Print == QLatin1String("1") || R_Data_Print == QLatin1String("2")) {
        s << head
          << " D.StockId, D.StockName, '' as Col8, B.Qty, round(B.Qty*B.Harga, 2) * " + price + " as Amount, B.JlhDisc * "
                 + price + " as JlhDisc, A.PCTPPN * " + price
                 + " as PCTPPN, B.PctDisc as Freight, B.PctDisc2 as Insurance, A.Vendor_Id, coalesce(EE.RecQty,0) as RecQty, "
                   " '1' || cast(B.Seq_No as varchar(20)) as Seq "
                   " FROM Inv_Order_Pembelian A "
                   " INNER JOIN Inv_Order_Pembelian_Detail B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No) "
                   " LEFT JOIN Inv_Supplier C ON (A.PTID=C.PTID AND A.LOID=C.LOID AND A.Vendor_Id=C.Vendor_Id) "
                   " LEFT JOIN Inv_Stock D ON (B.StockId=D.StockId) "
                   " LEFT JOIN ( SELECT A.PTID, A.LOID, A.Order_No, B.StockId, sum(B.Qty) as RecQty "
                   "   FROM Inv_Pembelian A "
                   "   INNER JOIN Inv_Pembelian_Detail B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.NoFaktur=B.NoFaktur AND A.Tipe=B.Tipe) "
                   "   INNER JOIN Inv_Order_Pembelian O ON (A.PTID=O.PTID AND A.LOID=O.LOID AND A.Order_No=O.Order_No) ";
        // In the receipts' subquery the order's date bounds the period.
        Sql sub = filter(true);
        sub.text.replace(QStringLiteral("Tgl_Order"), QStringLiteral("O.Tgl_Order"));
        s << sub;
        if (cancelled)
            s << " AND O.Closed=2";
        s << "   GROUP BY A.PTID, A.LOID, A.Order_No, B.StockId ) EE "
             " ON (A.PTID=EE.PTID AND A.LOID=EE.LOID AND A.Order_No=EE.Order_No AND B.StockId=EE.StockId) ";
        s << filter(true) << brandFilter(R_Merek);
        if (cancelled)
            s << " AND A.Closed=2";
    }
    if (!s.text.isEmpty() && R_Data_Print == QLatin1String("1"))
        s << " UNION ALL ";
    if ((R_Data_Print == QLatin1String("3") || R_Data_Print == QLatin1String("1")) && !period) {
        // A receipt charge counts when it carries the order charge's account and description; the product asked
        // leaves no charge (the filter's empty product).
        const Received received = receivedOf("Inv_Order_Pembelian_Charges", "Inv_Pembelian_Charges",
                                             {QStringLiteral("AccId"), QStringLiteral("Description")},
                                             QStringLiteral("L.AccId, L.Description, L.Qty, L.Amount, L.SeqNo"));
        s << head
          << " B.AccId as StockId, B.Description as StockName, '' as Col8, B.Qty, B.Amount * " + price
                 + " as Amount, 0.0 as JlhDisc, A.PCTPPN * " + price + " as PCTPPN, 0.0 as Freight, 0.0 as Insurance, A.Vendor_Id, "
          << received.column
          << " as RecQty, '2' || cast(B.SeqNo as varchar(20)) as Seq "
             " FROM Inv_Order_Pembelian A "
          << received.rows << " LEFT JOIN Inv_Supplier C ON (A.PTID=C.PTID AND A.LOID=C.LOID AND A.Vendor_Id=C.Vendor_Id) ";
        s << filter(false) << " AND A.Terbuka=1 AND coalesce(A.Closed,0)<>2" << received.ofOrder;
        kirimRange(s);
        s << " AND (B.Qty - " << received.column << ") > 0";
    } else if (R_Data_Print == QLatin1String("3") || R_Data_Print == QLatin1String("1")) {
        // The period form joins every receipt charge of the account and description on its own.
        const QString received = QStringLiteral(" SELECT A.PTID, A.LOID, A.Order_No, B.AccId, B.Description, B.Qty as RecQty ");
        s << head
          << " B.AccId as StockId, B.Description as StockName, '' as Col8, B.Qty, B.Amount * " + price
                 + " as Amount, 0.0 as JlhDisc, A.PCTPPN * " + price
                 + " as PCTPPN, 0.0 as Freight, 0.0 as Insurance, A.Vendor_Id, coalesce(EE.RecQty,0) as RecQty, "
                   " '2' || cast(B.SeqNo as varchar(20)) as Seq "
                   " FROM Inv_Order_Pembelian A "
                   " INNER JOIN Inv_Order_Pembelian_Charges B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Order_No=B.Order_No) "
                   " LEFT JOIN Inv_Supplier C ON (A.PTID=C.PTID AND A.LOID=C.LOID AND A.Vendor_Id=C.Vendor_Id) "
                   " LEFT JOIN ( "
          << received
          << "   FROM Inv_Pembelian A "
             "   INNER JOIN Inv_Pembelian_Charges B ON (A.PTID=B.PTID AND A.LOID=B.LOID AND A.NoFaktur=B.NoFaktur AND A.Tipe=B.Tipe) "
             "   INNER JOIN Inv_Order_Pembelian O ON (A.PTID=O.PTID AND A.LOID=O.LOID AND A.Order_No=O.Order_No) ";
        Sql sub = filter(false);
        sub.text.replace(QStringLiteral("Tgl_Order"), QStringLiteral("O.Tgl_Order"));
        s << sub;
        if (cancelled)
            s << " AND O.Closed=2";
        s << " ) EE ON (A.PTID=EE.PTID AND A.LOID=EE.LOID AND A.Order_No=EE.Order_No AND B.AccId=EE.AccId "
             " AND B.Description=EE.Description) ";
        s << filter(false);
        if (cancelled)
            s << " AND A.Closed=2";
    }
    s << " ORDER BY Seq";
    openInto(*m_rs, s);
}
