// The sales report rows (clsJual::OpenReportData).
#include "sales/clsJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

// One row per line of every posted, not cancelled sale or return of the period, then one per charge, each with
// its customer, salesman, receivable invoice and tax invoice; a document named by two invoice or tax lines
// gives its rows once per pair. 36 columns, by position as the report templates read them; columns 10 to 13
// are named Harga, amount, jlhDisc (the line's discount) and hJlhDisc (the header's).
//
// Money columns (10 to 15 and 28) are multiplied by 1 for an operator with the post right of "INV_AR", by 0
// otherwise. With R_Tipe empty both kinds come and a return's line amount is negated; charge amounts never are.
void clsJual::OpenReportData()
{
    const QString m = oSystem->AllowAccess(QStringLiteral("INV_AR"), 5, false) ? QStringLiteral("1") : QStringLiteral("0");
    const bool byTechnician = R_Print_By == QLatin1String("7");
    const QString salesCol = byTechnician ? QStringLiteral("Sales_Id2") : QStringLiteral("Sales_Id");
    // The customer text: the name alone, or name, line break, address and city.
    const auto custText = [&](Sql& s) {
        if (R_Print_Address == QLatin1String("0")) {
            s << "C.BP_Name";
            return;
        }
        // CR LF written as a literal of the program's own (a bound text would lose its line end).
        s << "C.BP_Name || '\r\n' || isnull(C.Address,'') || ' ' || isnull(C.City,'')";
    };
    // Sales and returns listed together: a return's quantity and amount count against the sales, so that both
    // totals net the returns alike.
    const QString sign = R_Tipe.trimmed().isEmpty() ? QStringLiteral("(case when A.Tipe='S' then 1 else -1 end)") : QStringLiteral("1");

    // The joins every part shares after its own line or charge table B.
    const QString commonJoins = QStringLiteral(
        " inner join Inv_BP C on (C.BP_Id=A.CUST_ID) "
        " left join Inv_Order_Penjualan ORD on (A.PTID=ORD.PTID and A.LOID=ORD.LOID and A.Order_No=ORD.Order_No) "
        " left join Inv_Sales S on (A.PTID=S.PTID and A.LOID=S.LOID and S.Sales_Id=A.") + salesCol + QStringLiteral(") "
        " left join Inv_AR_Detail AR on (A.PTID=AR.PTID and A.LOID=AR.LOID and AR.GrnNo=A.NoFaktur and AR.GrnTipe=A.Tipe) "
        " left join Inv_AR ARM on (AR.PTID=ARM.PTID and AR.LOID=ARM.LOID and AR.NoFaktur=ARM.NoFaktur and AR.Tipe=ARM.Tipe) "
        " left join Inv_Tax_Detail td on (A.PTID=td.PTID and A.LOID=td.LOID and td.GrnNo=A.NoFaktur and td.GrnTipe=A.Tipe) "
        " left join Inv_Tax tx on (td.PTID=tx.PTID and td.LOID=tx.LOID and td.Autono=tx.Autono) ");
    // The header columns 17 to 20 and 27 to 35 of both parts.
    const QString tail = QStringLiteral(
        ", 0 as Insurance, S.SalesName as salesname, A.") + salesCol + QStringLiteral(" as ") + salesCol.toLower()
        + QStringLiteral(", A.CUST_ID as cust_id, C.AreaCode as AreaCode, ");

    // Conditions of both parts; `lines` adds the product filters, which shut the charge part out when set.
    const auto conditions = [&](bool lines) {
        Sql s(" where A.Posted=1 and ");
        s << blankOr(R_Tipe, "A.Tipe") << " and " << blankOr(R_Sales, "A.Sales_Id") << " and "
          << blankOr(R_Teknisi, "A.Sales_Id2") << " and " << blankOr(R_Area, "C.AreaCode") << " and "
          << blankOr(R_Merek, lines ? "D.Merek_Id" : nullptr) << " and " << blankOr(R_Customer, "A.CUST_ID") << " and "
          << blankOr(R_Currency, "A.Currency_Id") << " and " << blankOr(R_Product, lines ? "B.StockId" : nullptr);
        s << " and A.PTID=";
        s.bind(sPTID) << " and A.LOID=";
        s.bind(sLOID) << " and " << within("A.TglFaktur", R_Date1, R_Date2) << " and isnull(A.IsCancel,0)=0";
        if (lines && !R_Gudang.trimmed().isEmpty()) {
            s << " and B.WareHouseId=";
            s.bind(R_Gudang);
        }
        if (R_CustType != QLatin1String("0")) {
            s << " and C.BP_Type=";
            s.bind(R_CustType);
        }
        if (R_BOP == QLatin1String("Y"))
            s << " and AR.NoFaktur is not null";
        else if (R_BOP == QLatin1String("T"))
            s << " and AR.NoFaktur is null";
        return s;
    };
    const QString invoiceCols = QStringLiteral(
        "A.Rate as Rate, (case when isnull(ARM.PPN,0)=0 then 0 else isnull(ARM.TaxRate,0) end) * ") + m
        + QStringLiteral(" as TaxRate, ARM.NoFaktur as InvNo, A.Currency_Id as Currency_Id, ARM.PCTPPN as PCTPPN, "
                         "A.Order_No as Order_No, A.Approve_By as Approve_By, ORD.CustRefNo as CustRefNo, tx.TaxNo as taxno, ");

    Sql s;
    const bool chargesOnly = R_Print == QLatin1String("4");
    if (!chargesOnly) {
        s << " select A.TglFaktur as TglFaktur, A.NoFaktur as NoFaktur, A.Tipe as Tipe, ";
        custText(s);
        s << QStringLiteral(" as cust_name, A.Terms as Terms, D.StockId as StockId, D.StockName as StockName, "
                                  "B.WareHouseId as WareHouseId, B.Qty * ") + sign + QStringLiteral(" as Qty, B.Harga * ") + m
                 + QStringLiteral(" as Harga, (isnull(B.Amount,0) - isnull(B.Global_Disc,0)) * ") + sign + QStringLiteral(" * ") + m
                 + QStringLiteral(" as amount, B.JlhDisc * ") + m + QStringLiteral(" as jlhDisc, A.JLHDISC * ") + m
                 + QStringLiteral(" as hJlhDisc, isnull(AR.PPN,0) * ") + m + QStringLiteral(" as PPN, B.PctDisc * ") + m
                 + QStringLiteral(" as Freight") + tail
                 + QStringLiteral("B.Unit as Unit, D.Merek_Id as Merek_id, isnull(F.Merek_Desc,'') as merek_desc, "
                                  "D.Kategori_Id as Kategori_id, isnull(E.Kategori_Desc,'') as Kategori_Desc, D.Tipe_Id as TIpe_ID, ")
                 + invoiceCols
                 + QStringLiteral("1 + B.Seq_No as seq "
                                  " from Inv_Penjualan A inner join Inv_Penjualan_Detail B "
                                  " on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe) ")
                 + commonJoins
                 + QStringLiteral(" left join Inv_Stock D on (B.StockId=D.StockId) "
                                  " left join Inv_Kategori E on (D.Kategori_Id=E.Kategori_Id) "
                                  " left join Inv_Merek F on (D.Merek_Id=F.Merek_Id) ");
        s << conditions(true);
        s << " union all ";
    }
    s << " select A.TglFaktur as TglFaktur, A.NoFaktur as NoFaktur, A.Tipe as Tipe, ";
    custText(s);
    s << QStringLiteral(" as cust_name, A.Terms as Terms, B.AccId as StockId, B.Description as StockName, "
                              "'' as WareHouseId, B.Qty as Qty, B.Harga * ") + m
             + QStringLiteral(" as Harga, B.Amount * ") + m
             + QStringLiteral(" as amount, 0 as jlhDisc, 0 as hJlhDisc, ")
             + (chargesOnly ? QStringLiteral("0") : QStringLiteral("isnull(AR.PPN,0) * ") + m)
             + QStringLiteral(" as PPN, 0 as Freight") + tail
             + QStringLiteral("isnull(B.Unit,'Charges') as Unit, '' as Merek_id, '' as merek_desc, '' as Kategori_id, "
                              "'' as Kategori_Desc, '' as TIpe_ID, ")
             + invoiceCols
             + QStringLiteral("2 + B.SeqNo as seq "
                              " from Inv_Penjualan A inner join Inv_Penjualan_Charges B "
                              " on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe) ")
             + commonJoins;
    s << conditions(false);
    s << " order by seq";
    openInto(*m_rs, s);
}
