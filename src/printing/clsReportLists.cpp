// Print data of the report lists: down payments, delivery charges, the customer's due statement, documents not
// yet invoiced, issued notes with the stamp-duty list, the tax-period list and the sales margin lists.
#include "printing/clsReport.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

#include <QStringList>

#include <cmath>

namespace {

// Adds "AND <column> = ?" with its value when the criterion is set; an empty criterion keeps every row.
void filterBy(QString& sql, QVariantList& params, const QString& column, const QString& value)
{
    if (value.isEmpty())
        return;
    sql += QStringLiteral("AND %1 = ? ").arg(column);
    params << value;
}

}  // namespace

// --- down payments, charges, due statement -------------------------------------------------------------------

void clsReport::OpenPanjarBeli() { openPanjar(true); }

void clsReport::OpenPanjarJual() { openPanjar(false); }

void clsReport::openPanjar(bool payable)
{
    const QString doc = payable ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR");
    const QString partner = payable ? QStringLiteral("Vendor_Id") : QStringLiteral("Cust_Id");
    const bool period = m_tipe == QLatin1String("P");
    const QDate cutOff = period ? m_date2 : m_date1;

    // What posted invoices dated up to the cut-off deducted of each down payment.
    QString deducted = QStringLiteral(
                           "SELECT a.PTID, a.LOID, a.DPNO, a.DPTipe, sum(a.DPP + a.PPN) AS Total FROM %1_DP a "
                           "INNER JOIN %1 b ON a.PTID = b.PTID AND a.LOID = b.LOID AND a.NoFaktur = b.NoFaktur "
                           "AND a.Tipe = b.Tipe "
                           "WHERE a.PTID = ? AND a.LOID = ? AND b.GLDate <= ? AND b.Posted = 1 ")
                           .arg(doc);
    QVariantList params{sPTID, sLOID, cutOff};
    filterBy(deducted, params, QStringLiteral("b.") + partner, m_vendor);
    deducted += QStringLiteral("GROUP BY a.PTID, a.LOID, a.DPNO, a.DPTipe");

    QString sql = QStringLiteral(
                      "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", A.%1 AS \"%2\", "
                      "C.BP_Name AS \"BP_Name\", A.Currency_Id AS \"Currency_id\", A.JlhFaktur + COALESCE(A.PPN, 0), "
                      "A.Keterangan AS \"Keterangan\", %3, COALESCE(D.Total, 0.0) "
                      "FROM %4 A INNER JOIN Inv_BP C ON C.BP_Id = A.%1 %5"
                      "LEFT JOIN (%6) D ON D.PTID = A.PTID AND D.LOID = A.LOID AND D.DPNO = A.NoFaktur "
                      "AND D.DPTipe = A.Tipe "
                      "WHERE A.PTID = ? AND A.LOID = ? AND A.Posted = 1 AND %7 ")
                      .arg(partner, payable ? QStringLiteral("vendor_id") : QStringLiteral("cust_id"),
                           payable ? QStringLiteral("'', ''")
                                   : QStringLiteral("A.Sales_Id AS \"sales_id\", S.SalesName AS \"salesname\""),
                           doc,
                           payable ? QString()
                                   : QStringLiteral("LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID "
                                                    "AND S.Sales_Id = A.Sales_Id "),
                           deducted,
                           payable ? QStringLiteral("A.Tipe = 'B' AND A.IsAPModul = '3'")
                                   : QStringLiteral("A.Tipe = 'S' AND A.IsARModul = '3'"));
    params << sPTID << sLOID;
    filterBy(sql, params, QStringLiteral("A.") + partner, m_vendor);
    if (!payable)
        filterBy(sql, params, QStringLiteral("A.Sales_Id"), m_sales);
    if (period) {
        sql += QStringLiteral("AND A.GLDate >= ? AND A.GLDate <= ? ");
        params << m_date1 << m_date2;
    } else {
        sql += QStringLiteral("AND A.GLDate <= ? AND A.JlhFaktur + COALESCE(A.PPN, 0) - COALESCE(D.Total, 0) > 0 ");
        params << m_date1;
    }
    open(sql + QStringLiteral("ORDER BY A.TglFaktur, A.NoFaktur"), params);
}

void clsReport::OpenCharges()
{
    QString sql = QStringLiteral(
        "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", A.Cust_Id AS \"cust_id\", "
        "C.Cust_Name || ' ( ' || C.Address || ' ' || C.City || ' )', A.Currency_Id AS \"Currency_id\", "
        "B.AccId AS \"AccId\", B.Description AS \"Description\", B.Amount AS \"Amount\" "
        "FROM Inv_Penjualan A "
        "INNER JOIN Inv_Penjualan_Charges B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur "
        "AND B.Tipe = A.Tipe "
        "LEFT JOIN Inv_Customer C ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.Cust_Id = A.Cust_Id "
        "WHERE A.PTID = ? AND A.LOID = ? AND A.Tipe = 'S' AND A.TglFaktur >= ? AND A.TglFaktur <= ? ");
    QVariantList params{sPTID, sLOID, m_date1, m_date2};
    filterBy(sql, params, QStringLiteral("A.Cust_Id"), m_vendor);
    open(sql + QStringLiteral("ORDER BY A.NoFaktur, B.SeqNo"), params);
}

void clsReport::OpenARDueData()
{
    // A free-VAT invoice is owed without its VAT.
    const QString owed = QStringLiteral("A.Total_Faktur - CASE WHEN A.FreePPN = 1 THEN COALESCE(A.PPN, 0) ELSE 0 END");
    const QString sql =
        QStringLiteral(
            "SELECT A.NoFaktur AS \"NoFaktur\", A.TglFaktur AS \"TglFaktur\", A.Cust_Id AS \"cust_id\", "
            "A.Cust_Name AS \"cust_name\", A.Currency_Id AS \"currency_id\", A.DueDate AS \"duedate\", "
            "getdate() AS \"today\", %1 AS \"Total_Faktur\", COALESCE(C.Total, 0) AS \"amount\", "
            "A.CustRefNo AS \"SalesName\" "
            "FROM v_AR A "
            "LEFT JOIN (SELECT PTID, LOID, InvoiceNo, Tipe, sum(Total) AS Total FROM v_Validasi_Piutang_Kas_Bank "
            "WHERE Tgl <= ? AND PTID = ? AND LOID = ? GROUP BY PTID, LOID, InvoiceNo, Tipe) C "
            "ON C.PTID = A.PTID AND C.LOID = A.LOID AND C.InvoiceNo = A.NoFaktur AND C.Tipe = A.Tipe "
            "WHERE A.Posted = 1 AND A.PTID = ? AND A.LOID = ? AND A.Cust_Id = ? AND A.DueDate <= ? "
            "AND %1 - COALESCE(C.Total, 0) > 0 "
            "ORDER BY A.NoFaktur")
            .arg(owed);
    open(sql, {m_date1, sPTID, sLOID, sPTID, sLOID, m_vendor, m_date1});
}

// --- documents not yet invoiced --------------------------------------------------------------------------------

void clsReport::OpenJualNoInvoice() { openNoInvoice(true); }

void clsReport::OpenBeliNoInvoice() { openNoInvoice(false); }

void clsReport::openNoInvoice(bool sales)
{
    const QString doc = sales ? QStringLiteral("Inv_Penjualan") : QStringLiteral("Inv_Pembelian");
    const QString partner = sales ? QStringLiteral("Cust_Id") : QStringLiteral("Vendor_Id");

    // The conditions both selects share: posted documents of the kind up to the cut-off that no invoice line
    // with a GL date up to the cut-off covers (on the sales side only invoices of the same customer and
    // currency criteria count), and on the sales side not cancelled by the cut-off.
    //
    // Without criteria on the invoices, every invoice counts, and the document keeps the earliest GL date of
    // those covering it (InvoicedGLDate): it is listed when none covers it or the first is dated after the
    // cut-off. The two cases are read apart, each through the index by kind and that date, so that the list reads
    // only the documents it may show however many invoiced ones lie behind them. On the sales side with a
    // customer or currency, only the invoices of those count, which that date cannot tell; but a document of the
    // customer and currency asked that an invoice of its own customer in its own currency covers is covered by
    // an invoice of those too. Such invoices' earliest date is kept as well (InvoicedOwnGLDate): the documents it
    // leaves uncovered at the cut-off are read the same way, and only they are tested against the invoice lines.
    // SQLite, planning without statistics, would rather take the index by date for the documents never invoiced
    // (every document of the years behind the cut-off): the unary plus keeps the date out of the choice of index.
    const bool invoicesByCriteria = sales && (!m_vendor.isEmpty() || !m_currency.isEmpty());
    const QString date = oCnn->backend() == db::Backend::SQLite ? QStringLiteral("+A.TglFaktur") : QStringLiteral("A.TglFaktur");
    QString where = QStringLiteral("WHERE A.Posted = 1 AND A.Tipe = ? AND A.PTID = ? AND A.LOID = ? AND %1 <= ? ").arg(date);
    QVariantList params{m_tipe, sPTID, sLOID, m_date1};
    filterBy(where, params, QStringLiteral("A.") + partner, m_vendor);
    filterBy(where, params, QStringLiteral("A.Currency_Id"), m_currency);
    if (sales) {
        where += QStringLiteral("AND (A.CancelDate IS NULL OR A.CancelDate > ?) ");
        params << m_date1;
    }
    const QString stored = invoicesByCriteria ? QStringLiteral("A.InvoicedOwnGLDate") : QStringLiteral("A.InvoicedGLDate");
    QString exact;
    QVariantList exactParams;
    if (invoicesByCriteria) {
        // The invoice lines naming the document first, through their index by the document billed, and each
        // one's invoice by its key: SQLite keeps the order of a CROSS JOIN, where it would otherwise read every
        // invoice dated up to the cut-off (the index by GL date) for every document listed. PostgreSQL plans it
        // as the inner join it is.
        exact = QStringLiteral("AND NOT EXISTS (SELECT 1 FROM Inv_AR_Detail E CROSS JOIN Inv_AR F "
                               "WHERE E.PTID = A.PTID AND E.LOID = A.LOID AND E.GRNNO = A.NoFaktur AND E.GRNTipe = A.Tipe "
                               "AND F.PTID = E.PTID AND F.LOID = E.LOID AND F.NoFaktur = E.NoFaktur AND F.Tipe = E.Tipe "
                               "AND F.GLDate <= ? ");
        exactParams << m_date1;
        filterBy(exact, exactParams, QStringLiteral("F.Cust_Id"), m_vendor);
        filterBy(exact, exactParams, QStringLiteral("F.Currency_Id"), m_currency);
        exact += QStringLiteral(") ");
    }
    const QStringList wheres{where + QStringLiteral("AND %1 IS NULL ").arg(stored) + exact,
                             where + QStringLiteral("AND %1 > ? ").arg(stored) + exact};
    const QList<QVariantList> whereParams{params + exactParams, params + QVariantList{m_date1} + exactParams};

    // The documents come first, through the stored date's index, and then their lines and charges by the
    // document: SQLite keeps the order of a CROSS JOIN, where it would otherwise walk every line (every charge) of
    // the kind; PostgreSQL plans it as the inner join it is.
    const QString salesJoin = sales ? QStringLiteral("LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID "
                                                     "AND S.Sales_Id = A.Sales_Id ")
                                    : QString();
    const QString ofDocument = QStringLiteral("AND B.PTID = A.PTID AND B.LOID = A.LOID AND B.NoFaktur = A.NoFaktur AND B.Tipe = A.Tipe ");
    const QString goodsFrom = QStringLiteral("FROM %1 A CROSS JOIN %1_Detail B LEFT JOIN Inv_BP C ON C.BP_Id = A.%2 %3"
                                             "LEFT JOIN Inv_Stock D ON D.StockId = B.StockId ")
                                  .arg(doc, partner, salesJoin);
    const QString chargesFrom = QStringLiteral("FROM %1 A CROSS JOIN %1_Charges B LEFT JOIN Inv_BP C ON C.BP_Id = A.%2 %3")
                                    .arg(doc, partner, salesJoin);

    QString goods, charges;
    if (sales) {
        goods = QStringLiteral(
            "SELECT A.TglFaktur AS \"TglFaktur\", A.NoFaktur AS \"NoFaktur\", A.Tipe AS \"Tipe\", "
            "C.BP_Name AS \"cust_name\", A.Terms AS \"Terms\", D.StockId AS \"StockId\", D.StockName AS \"StockName\", "
            "B.WareHouseId AS \"WareHouseId\", B.Qty AS \"Qty\", B.Harga AS \"Harga\", "
            "B.Amount - COALESCE(B.Global_Disc, 0) AS \"amount\", B.JlhDisc AS \"jlhDisc\", A.JlhDisc AS \"JlhDisc\", "
            "0 AS \"PPN\", 0.0 AS \"Freight\", 0.0 AS \"Insurance\", S.SalesName AS \"salesname\", "
            "A.Sales_Id AS \"sales_id\", A.Cust_Id AS \"cust_id\", C.AreaCode AS \"AreaCode\", B.Unit AS \"Unit\", "
            "D.Merek_Id AS \"Merek_id\", '' AS \"merek_desc\", D.Kategori_Id AS \"Kategori_id\", "
            "'' AS \"Kategori_Desc\", D.Tipe_Id AS \"TIpe_ID\", A.Rate AS \"Rate\", 1 AS \"TaxRate\", '' AS \"InvNo\", "
            "A.Currency_Id AS \"Currency_Id\", 1 + B.Seq_No AS \"seq\" ");
        charges = QStringLiteral(
            "SELECT A.TglFaktur, A.NoFaktur, A.Tipe, C.BP_Name, A.Terms, B.AccId, B.Description, '', B.Qty, B.Harga, "
            "B.Amount, 0, 0, 0, 0.0, 0.0, S.SalesName, A.Sales_Id, A.Cust_Id, C.AreaCode, 'Charges', '', '', '', '', '', "
            "A.Rate, 1, '', A.Currency_Id, 2 + B.SeqNo ");
    } else {
        goods = QStringLiteral(
            "SELECT A.TglFaktur AS \"TglFaktur\", A.NoFaktur AS \"NoFaktur\", A.Tipe AS \"Tipe\", "
            "C.BP_Name AS \"BP_name\", A.Terms AS \"Terms\", D.StockId AS \"StockId\", D.StockName AS \"StockName\", "
            "B.WareHouseId AS \"WareHouseId\", B.Qty AS \"Qty\", B.Qty * B.Harga AS \"Amount\", "
            "A.JlhDisc AS \"JlhDisc\", 0 AS \"PCTPPN\", 0.0 AS \"Freight\", 0.0 AS \"Insurance\", "
            "A.Vendor_Id AS \"Vendor_Id\", 0.0 AS \"Rec\", '' AS \"SalesId\", '' AS \"SalesName\", A.Rate AS \"Rate\", "
            "1 AS \"TaxRate\", '' AS \"Nofaktur\", A.Currency_Id AS \"Currency_Id\", "
            "'1' || CAST(B.Seq_No AS TEXT) AS \"seq\" ");
        charges = QStringLiteral(
            "SELECT A.TglFaktur, A.NoFaktur, A.Tipe, C.BP_Name, A.Terms, B.AccId, B.Description, '', B.Qty, B.Amount, "
            "0, 0, 0.0, 0.0, A.Vendor_Id, 0.0, '', '', A.Rate, 1, '', A.Currency_Id, '2' || CAST(B.SeqNo AS TEXT) ");
    }
    // Ordered by seq; within one seq by document, so that the list reads the same on every run.
    QStringList selects;
    QVariantList all;
    for (qsizetype i = 0; i < wheres.size(); ++i) {
        selects << goods + goodsFrom + wheres[i] + ofDocument;
        all << whereParams[i];
    }
    for (qsizetype i = 0; i < wheres.size(); ++i) {
        selects << charges + chargesFrom + wheres[i] + ofDocument;
        all << whereParams[i];
    }
    open(selects.join(QStringLiteral("UNION ALL ")) + QStringLiteral("ORDER BY %1, 2").arg(sales ? 31 : 23), all);
}

// --- issued notes and the tax-period list ------------------------------------------------------------------------

void clsReport::PrintNotaHtg(const QString& xTipe)
{
    const bool payable = xTipe == QLatin1String("1");
    const bool extended = m_layout == QLatin1String("2");
    const bool stamps = !payable && m_tipe == QLatin1String("MT");
    QString kind = m_tipe;
    if (m_tipe == QLatin1String("PB"))
        kind = QStringLiteral("B");
    else if (m_tipe == QLatin1String("PS") || m_tipe == QLatin1String("MT"))
        kind = QStringLiteral("S");

    // The stamp-duty bands go into the statement as bound numbers; a band whose stamp is no number or whose
    // bounds are not ordered numbers makes the list meaningless, so it is refused like a missing one.
    QVariantList bandParams;
    QString stampCase;
    if (stamps) {
        const QString measured = QStringLiteral("(A.TotalDPP_IDR + A.TotalPPN_IDR)");
        for (int i = 1; i < aMaterai.size(); ++i) {
            const MateraiBand& b = aMaterai[i];
            bool ok = false;
            const double stamp = b.sMaterai.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(stamp) || !std::isfinite(b.nMin) || !std::isfinite(b.nMax) || b.nMin >= b.nMax) {
                oSystem->SayError(QStringLiteral("Batas materai ke-%1 pada Setting.Ini tidak valid...!!!").arg(i));
                return;
            }
            stampCase += QStringLiteral("WHEN %1 > ? AND %1 <= ? THEN ? ").arg(measured);
            bandParams << b.nMin << b.nMax << stamp;
        }
        if (bandParams.isEmpty()) {
            oSystem->SayError(QStringLiteral("Batas materai belum diatur pada Setting.Ini...!!!"));
            return;
        }
        stampCase = QStringLiteral("A.Operator AS \"Operator\", CASE %1ELSE 0.0 END").arg(stampCase);
    }

    const QString doc = payable ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR");
    const QString partner = payable ? QStringLiteral("Vendor_Id") : QStringLiteral("Cust_Id");
    const bool receivableExtended = extended && !payable;
    // The receivable extended list on PostgreSQL reads each listed invoice's lines with their deliveries, its tax
    // rows with their tax invoices and its validation lines as sub-selects of the invoice (lateral, kept apart
    // from the join by OFFSET 0), each by the number folded to plain text through the folded indexes: merged
    // into the join, the planner expects a few rows an invoice and joins the invoice lines, the deliveries and
    // the tax invoices of every year whole by hash, and a look-up through a citext index compares case-folded
    // copies of both texts at every step (see Dialect::foldedKey).
    const bool lateral = receivableExtended && oCnn->backend() == db::Backend::PostgreSQL;
    const bool byDate = receivableExtended && !lateral;
    const db::Dialect& dialect = oCnn->dialect();
    const auto fold = [&](const char* expression) { return dialect.foldedKey(QString::fromLatin1(expression)); };
    const QString salesOf = lateral ? QStringLiteral("AD.Sales_Id") : QStringLiteral("PB.Sales_Id");
    QString cols = QStringLiteral(
                       "%1 AS \"NoFaktur\", A.GLDate AS \"GLDate\", C.BP_Name AS \"BP_name\", A.Terms AS \"Terms\", "
                       "A.DueDate AS \"DueDate\", A.Currency_Id AS \"Currency_Id\", A.Rate AS \"Rate\", "
                       "CASE A.PPN WHEN 0 THEN 0 ELSE A.TaxRate END AS \"taxrate\", A.JlhFaktur AS \"JlhFaktur\", "
                       "A.PPN AS \"PPN\", %2")
                       .arg(receivableExtended ? QStringLiteral("min(AD.GRNNO)") : QStringLiteral("A.NoFaktur"),
                            stamps ? stampCase : QStringLiteral("'', 0"));
    QString from = QStringLiteral("FROM %1 A INNER JOIN Inv_BP C ON C.BP_Id = A.%2 ").arg(doc, partner);
    QVariantList params = bandParams;
    QString groupBy;
    // What validations settled of a receivable invoice, as v_Validasi_Piutang_Kas_Bank states it: the invoice's
    // validation lines whose validation is posted or carried by a cash or bank note, each line's amount positive,
    // dated by the validation's first note or else by the validation's own date. The first note of a validation
    // H is looked up by its number through the note lines' index by voucher (the date of the earliest note
    // carrying it, as v_kasnota_rekap gives it; NULL when none does), instead of the view's window over every note
    // line of the location.
    const QString firstNote = QStringLiteral(
        "SELECT min(N.TGL) FROM Fin_CashNoteLine NL INNER JOIN Fin_CashNote N ON N.PTID = NL.PTID AND N.LOID = NL.LOID "
        "AND N.Nota = NL.Nota WHERE NL.PTID = H.PTID AND NL.LOID = H.LOID AND NL.Voucher = H.PayNo AND NL.Voucher <> ''");
    if (extended) {
        if (payable) {
            cols += QStringLiteral(
                ", TX.TaxNo AS \"TaxNo\", PB.Order_No AS \"OrderNo\", A.InvoiceNo AS \"Invoiceno\", C.Terms AS \"terms\", "
                "C.BP_Group AS \"BP_Group\", '' AS \"sales_id\", '' AS \"Notes\", 0 AS \"Bayar\", NULL AS \"tglBayar\", "
                "0 AS \"FreeVAT\", '' AS \"PIV\", '' AS \"Email\"");
        } else {
            cols += QStringLiteral(
                        ", TX.TaxNo AS \"TaxNo\", A.CustRefNo AS \"OrderNo\", A.NoFaktur AS \"Invoiceno\", C.Terms AS \"terms\", "
                        "C.BP_Group AS \"BP_Group\", %1 AS \"sales_id\", max(CAST(A.Notes AS TEXT)), "
                        "max(CC.Total) AS \"Bayar\", max(CC.TglBayar) AS \"tglBayar\", max(CAST(A.FreePPN AS INT)) AS \"FreeVAT\", "
                        "max(CAST(A.Purchaser AS TEXT)) AS \"PIC\", max(CAST(A.PurchaserEmail AS TEXT)) AS \"Email\"")
                        .arg(salesOf);
        }
        if (lateral) {
            from += QStringLiteral(
                        "LEFT JOIN LATERAL (SELECT L.GRNNO, PB.Sales_Id FROM Inv_AR_Detail L LEFT JOIN Inv_Penjualan PB "
                        "ON %1 = %2 AND PB.PTID = L.PTID AND PB.LOID = L.LOID AND PB.Tipe = L.GRNTipe "
                        "WHERE %3 = %4 AND L.PTID = A.PTID AND L.LOID = A.LOID AND L.Tipe = A.Tipe OFFSET 0) AD ON true "
                        "LEFT JOIN LATERAL (SELECT T.TaxNo FROM Inv_Tax_Detail TD LEFT JOIN Inv_Tax T "
                        "ON %5 = %6 AND T.PTID = TD.PTID AND T.LOID = TD.LOID "
                        "WHERE %7 = %4 AND TD.PTID = A.PTID AND TD.LOID = A.LOID AND TD.DocTipe = A.Tipe OFFSET 0) TX ON true "
                        "LEFT JOIN LATERAL (SELECT sum(ABS(COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0))) AS Total, "
                        "max(COALESCE(K.TGL, H.PayDate)) AS TglBayar FROM Inv_Validasi_Piutang_Detail D "
                        "INNER JOIN Inv_Validasi_Piutang H ON %8 = %9 AND H.PTID = D.PTID AND H.LOID = D.LOID "
                        "LEFT JOIN LATERAL (%10) K(TGL) ON true "
                        "WHERE %11 = %4 AND D.PTID = A.PTID AND D.LOID = A.LOID AND D.Tipe = A.Tipe "
                        "AND (H.Posted = 1 OR K.TGL IS NOT NULL)) CC ON true ")
                        .arg(fold("PB.NoFaktur"), fold("L.GRNNO"), fold("L.NoFaktur"), fold("A.NoFaktur"), fold("T.Autono"),
                             fold("TD.Autono"), fold("TD.DocNo"), fold("H.PayNo"), fold("D.PayNo"))
                        .arg(firstNote, fold("D.InvoiceNo"));
        } else {
            from += QStringLiteral(
                        "LEFT JOIN %1_Detail AD ON AD.PTID = A.PTID AND AD.LOID = A.LOID AND AD.NoFaktur = A.NoFaktur "
                        "AND AD.Tipe = A.Tipe "
                        "LEFT JOIN %2 PB ON PB.PTID = AD.PTID AND PB.LOID = AD.LOID AND PB.NoFaktur = AD.GRNNO "
                        "AND PB.Tipe = AD.GRNTipe "
                        "LEFT JOIN Inv_Tax_Detail TD ON TD.PTID = A.PTID AND TD.LOID = A.LOID AND TD.DocNo = A.NoFaktur "
                        "AND TD.DocTipe = A.Tipe "
                        "LEFT JOIN Inv_Tax TX ON TX.PTID = TD.PTID AND TX.LOID = TD.LOID AND TX.Autono = TD.Autono ")
                        .arg(doc, payable ? QStringLiteral("Inv_Pembelian") : QStringLiteral("Inv_Penjualan"));
            if (!payable) {
                // SQLite: the settled sums of the invoices of the list's GL dates only (through the validation
                // lines' index by invoice), grouped by invoice.
                from += QStringLiteral("LEFT JOIN (SELECT D.PTID, D.LOID, D.InvoiceNo, D.Tipe, "
                                       "sum(ABS(COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0))) AS Total, "
                                       "max(COALESCE((%1), H.PayDate)) AS TglBayar "
                                       "FROM Inv_Validasi_Piutang_Detail D INNER JOIN Inv_Validasi_Piutang H ON H.PTID = D.PTID "
                                       "AND H.LOID = D.LOID AND H.PayNo = D.PayNo "
                                       "WHERE D.PTID = ? AND D.LOID = ? "
                                       "AND D.InvoiceNo IN (SELECT X.NoFaktur FROM %2 X WHERE X.PTID = ? AND X.LOID = ? "
                                       "AND X.GLDate >= ? AND X.GLDate <= ?) "
                                       "AND (H.Posted = 1 OR (%1) IS NOT NULL) "
                                       "GROUP BY D.PTID, D.LOID, D.InvoiceNo, D.Tipe) CC ON CC.PTID = A.PTID "
                                       "AND CC.LOID = A.LOID AND CC.InvoiceNo = A.NoFaktur AND CC.Tipe = A.Tipe ")
                            .arg(firstNote, doc);
                params << sPTID << sLOID << sPTID << sLOID << m_date1 << m_date2;
            }
        }
        // One row per document and distinct tax invoice, purchase order (payable) or salesman (receivable).
        // SQLite, planning without statistics, would read the receivable invoices through the key (company,
        // location, kind: every invoice of the kind of every year, in number order for the grouping) rather than
        // through their GL date: with the kind compared with a unary plus and the GL date first in the grouping,
        // the index by GL date serves both, and the list reads the invoices of its dates only.
        groupBy = QStringLiteral("GROUP BY %1, C.BP_Name, A.Terms, A.DueDate, A.Currency_Id, A.Rate, A.TaxRate, A.JlhFaktur, "
                                 "A.PPN, A.Operator, A.TotalDPP_IDR, A.TotalPPN_IDR, TX.TaxNo, %2")
                      .arg(byDate ? QStringLiteral("A.GLDate, A.NoFaktur") : QStringLiteral("A.NoFaktur, A.GLDate"),
                           payable ? QStringLiteral("PB.Order_No, A.InvoiceNo, C.Terms, C.BP_Group ")
                                   : QStringLiteral("A.CustRefNo, C.Terms, C.BP_Group, %1 ").arg(salesOf));
    }

    QString where = QStringLiteral("WHERE A.Posted = 1 AND A.PTID = ? AND A.LOID = ? AND A.GLDate >= ? AND A.GLDate <= ? ");
    params << sPTID << sLOID << m_date1 << m_date2;
    filterBy(where, params, byDate ? QStringLiteral("+A.Tipe") : QStringLiteral("A.Tipe"), kind);
    filterBy(where, params, QStringLiteral("C.BP_Id"), m_vendor);
    filterBy(where, params, QStringLiteral("A.Currency_Id"), m_currency);
    if (m_tipe == QLatin1String("PB"))
        where += QStringLiteral("AND A.IsAPModul = '3' ");
    else if (m_tipe == QLatin1String("PS"))
        where += QStringLiteral("AND A.IsARModul = '3' ");
    if (stamps) {
        where += QStringLiteral("AND (A.TotalDPP_IDR + A.TotalPPN_IDR) > ? ");
        params << aMaterai[1].nMin;
    }
    // Several rows of one document (extended layout) follow their tax invoice and order or customer reference.
    open(QStringLiteral("SELECT ") + cols + QLatin1Char(' ') + from + where + groupBy +
             (extended ? QStringLiteral("ORDER BY A.NoFaktur, 13, 14, 18") : QStringLiteral("ORDER BY A.NoFaktur")),
         params);
    oSystem->IsError();
}

void clsReport::ESPT(const QString& xTipe, const QString& xPeriode)
{
    const bool input = xTipe == QLatin1String("1");
    const QString sign = QStringLiteral("CASE WHEN A.Tipe = '%1' THEN 1 ELSE -1 END").arg(input ? 'B' : 'S');
    const QString partner = input ? QStringLiteral("Vendor_Id") : QStringLiteral("Cust_Id");
    // The output tax base as the tax invoice and the exports declare it: the amount less its discount, at the
    // tax rate.
    const QString base = input ? QStringLiteral("A.TotalDPP_IDR * %1").arg(sign)
                               : QStringLiteral("xround((A.JlhFaktur - COALESCE(A.JLHDISC, 0)) * A.TaxRate, 2) * %1").arg(sign);
    // The tax invoice's period is compared with the document's as month and year together.
    const QString samePeriod = QStringLiteral("month(C.TaxDate) = month(A.TglFaktur) AND year(C.TaxDate) = year(A.TglFaktur)");
    const QString sql =
        QStringLiteral(
            "SELECT A.NoFaktur AS \"nofaktur\", A.TglFaktur AS \"tglfaktur\", C.TaxNo AS \"taxno\", "
            "C.TaxDate AS \"taxdate\", C.TaxJenis AS \"taxjenis\", C.TaxTipe AS \"taxtipe\", "
            "A.JlhFaktur * %1, A.PPN * %1, %2, A.TotalPPN_IDR * %1, BP.BP_Name AS \"BP_Name\", "
            "replace(replace(BT.FNpwp, '.', ''), '-', '') "
            "FROM %3 A INNER JOIN Inv_BP BP ON BP.BP_Id = A.%4 "
            "INNER JOIN Inv_Tax_Detail B ON B.PTID = A.PTID AND B.LOID = A.LOID AND B.DocNo = A.NoFaktur "
            "AND B.DocTipe = A.Tipe "
            "INNER JOIN Inv_Tax C ON C.PTID = B.PTID AND C.LOID = B.LOID AND C.Autono = B.Autono "
            "LEFT JOIN Inv_BP_Tax BT ON BT.BP_Id = A.%4 "
            "WHERE A.PTID = ? AND A.LOID = ? AND month(C.TaxDate) = ? AND year(C.TaxDate) = ? AND %5 "
            "GROUP BY A.NoFaktur, A.TglFaktur, C.TaxNo, C.TaxDate, C.TaxJenis, C.TaxTipe, A.JlhFaktur, A.JLHDISC, A.TaxRate, "
            "A.Tipe, A.PPN, A.TotalDPP_IDR, A.TotalPPN_IDR, BP.BP_Name, BT.FNpwp "
            "ORDER BY C.TaxNo, A.NoFaktur")
            .arg(sign, base, input ? QStringLiteral("Inv_AP") : QStringLiteral("Inv_AR"), partner,
                 xPeriode == QLatin1String("2") ? QStringLiteral("NOT (%1)").arg(samePeriod) : samePeriod);
    open(sql, {sPTID, sLOID, m_date1.month(), m_date1.year()});
}

// --- sales margin lists ----------------------------------------------------------------------------------------

void clsReport::OpenHPP() { openMargin(false); }

void clsReport::OpenMEREK() { openMargin(true); }

void clsReport::openMargin(bool brand)
{
    // Per delivery and product: the cost summed, the IDR amount summed and then rounded once.
    QString inner = QStringLiteral(
                        "SELECT a.PTID, a.LOID, a.NoFaktur, a.Tipe, b.StockId, sum(b.HPP) AS HPP, "
                        "xround(sum(b.Amount * a.Rate), 2) AS Amount "
                        "FROM Inv_Penjualan a INNER JOIN Inv_Penjualan_Detail b ON a.PTID = b.PTID AND a.LOID = b.LOID "
                        "AND a.NoFaktur = b.NoFaktur AND a.Tipe = b.Tipe %1"
                        "WHERE a.PTID = ? AND a.LOID = ? AND a.Tipe = 'S' AND a.TglFaktur >= ? AND a.TglFaktur <= ? ")
                        .arg(brand ? QStringLiteral("INNER JOIN Inv_Stock c ON c.StockId = b.StockId ") : QString());
    QVariantList params{sPTID, sLOID, m_date1, m_date2};
    filterBy(inner, params, brand ? QStringLiteral("c.Merek_Id") : QStringLiteral("b.StockId"), m_stock);
    inner += QStringLiteral("GROUP BY a.PTID, a.LOID, a.NoFaktur, a.Tipe, b.StockId");

    QString sql = QStringLiteral(
                      "SELECT %1, B.HPP AS \"HPP\", B.Amount AS \"amount\", A.TglFaktur AS \"tglfaktur\" "
                      "FROM Inv_Penjualan A INNER JOIN (%2) B ON A.PTID = B.PTID AND A.LOID = B.LOID "
                      "AND A.NoFaktur = B.NoFaktur AND A.Tipe = B.Tipe "
                      "INNER JOIN Inv_Stock C ON C.StockId = B.StockId %3"
                      "WHERE A.PTID = ? AND A.LOID = ? AND A.Tipe = 'S' AND A.TglFaktur >= ? AND A.TglFaktur <= ? ")
                      .arg(brand ? QStringLiteral("C.Merek_Id AS \"merek_id\", M.Merek_Desc AS \"merek_desc\"")
                                 : QStringLiteral("B.StockId AS \"stockid\", C.StockName AS \"stockname\""),
                           inner, brand ? QStringLiteral("INNER JOIN Inv_Merek M ON M.Merek_Id = C.Merek_Id ") : QString());
    params << sPTID << sLOID << m_date1 << m_date2;
    filterBy(sql, params, QStringLiteral("A.Sales_Id"), m_sales);
    open(sql + QStringLiteral("ORDER BY A.NoFaktur, B.StockId"), params);
}

void clsReport::OpenHPPNo(bool xDetail)
{
    // Per delivery (and product): each line's IDR amount and cost rounded, then summed.
    QString inner = QStringLiteral(
                        "SELECT a.PTID, a.LOID, a.NoFaktur, a.Tipe, %1sum(xround(b.Amount * a.Rate, 2)) AS Amount, "
                        "sum(xround(b.HPP, 2)) AS HPP "
                        "FROM Inv_Penjualan a INNER JOIN Inv_Penjualan_Detail b ON a.PTID = b.PTID AND a.LOID = b.LOID "
                        "AND a.NoFaktur = b.NoFaktur AND a.Tipe = b.Tipe "
                        "INNER JOIN Inv_Stock c ON c.StockId = b.StockId "
                        "WHERE a.PTID = ? AND a.LOID = ? AND a.Tipe = 'S' AND a.TglFaktur >= ? AND a.TglFaktur <= ? ")
                        .arg(xDetail ? QStringLiteral("b.StockId, c.StockName, ") : QString());
    QVariantList params{sPTID, sLOID, m_date1, m_date2};
    filterBy(inner, params, QStringLiteral("a.Cust_Id"), m_stock);
    inner += QStringLiteral("GROUP BY a.PTID, a.LOID, a.NoFaktur, a.Tipe") +
             (xDetail ? QStringLiteral(", b.StockId, c.StockName") : QString());

    QString sql = QStringLiteral(
                      "SELECT A.NoFaktur AS \"nofaktur\", A.TglFaktur AS \"tglfaktur\", A.Cust_Id AS \"cust_id\", "
                      "BP.BP_Name AS \"bp_name\", B.Amount AS \"amount\", B.HPP AS \"hpp\", "
                      "COALESCE(S.SalesName, '') AS \"salesname\"%1 "
                      "FROM Inv_Penjualan A INNER JOIN (%2) B ON A.PTID = B.PTID AND A.LOID = B.LOID "
                      "AND A.NoFaktur = B.NoFaktur AND A.Tipe = B.Tipe "
                      "INNER JOIN Inv_BP BP ON BP.BP_Id = A.Cust_Id "
                      "LEFT JOIN Inv_Sales S ON S.PTID = A.PTID AND S.LOID = A.LOID AND S.Sales_Id = A.Sales_Id "
                      "WHERE A.PTID = ? AND A.LOID = ? AND A.Tipe = 'S' AND A.TglFaktur >= ? AND A.TglFaktur <= ? "
                      "AND B.Amount - B.HPP >= ? AND B.Amount - B.HPP <= ? ")
                      .arg(xDetail ? QStringLiteral(", B.StockId AS \"StockId\", B.StockName AS \"stockname\"") : QString(),
                           inner);
    params << sPTID << sLOID << m_date1 << m_date2 << m_amount1 << m_amount2;
    filterBy(sql, params, QStringLiteral("A.Sales_Id"), m_sales);
    open(sql + QStringLiteral("ORDER BY A.TglFaktur, A.NoFaktur") + (xDetail ? QStringLiteral(", B.StockId") : QString()),
         params);
}
