#include "purchasing/clsBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

// The purchase report rows: the lines, then the charges, of the posted receipts ('B') and purchase returns
// ('R') dated R_Date1..R_Date2, into the header record set, ordered by document number and then by the text
// seqno ("1" + line number, "2" + charge number).
//
// Twenty-five columns by position (the templates read them so): TglFaktur, NoFaktur, Tipe, BP_name, Terms,
// StockId (a charge's account; named AccId when only charges are asked for), StockName (a charge's
// description), WareHouseId, Qty, Amount, JlhDisc, PPN, Freight, Insurance, Vendor_Id, Rec, SalesId, SalesName,
// Rate, TaxRate, Nofaktur (the payable invoice), Currency_Id, Operator, Ket, seqno. A document billed on two
// payable lines comes twice. R_Tipe empty (receipts and returns together) negates the returns' line Amount and
// PPN; Amount and PPN are 0 for an operator without right 5 of INV_AP. R_Product keeps every charge out;
// R_Gudang limits only the lines; R_Print "4" gives the charges alone, with PPN 0.
void clsBeli::OpenReportData()
{
    const QString m = oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, false) ? QStringLiteral("1") : QStringLiteral("0");
    const bool chargesOnly = R_Print == QLatin1String("4");

    // The conditions both parts share, over A (the document).
    auto where = [&](bool lines) {
        Sql s(" where A.Posted=1 and ");
        s << blankOr(R_Tipe, "A.Tipe") << " and " << blankOr(R_Product, lines ? "B.StockId" : nullptr) << " and "
          << blankOr(R_Supplier, "A.Vendor_Id") << " and " << blankOr(R_Currency, "A.Currency_Id") << " and";
        s << scopeCondition(QStringLiteral("A.")) << " and " << within("A.TglFaktur", R_Date1, R_Date2);
        if (lines && !R_Gudang.trimmed().isEmpty()) {
            s << " and B.WareHouseId=";
            s.bind(R_Gudang);
        }
        return s;
    };
    const QString payable = QStringLiteral(
        " left join Inv_BP C on (A.Vendor_Id=C.BP_Id) "
        " left join Inv_AP_Detail AP on (A.PTID=AP.PTID and A.LOID=AP.LOID and A.NoFaktur=AP.GrnNo and A.Tipe=AP.GrnTipe) "
        " left join Inv_AP APM on (AP.PTID=APM.PTID and AP.LOID=APM.LOID and AP.NoFaktur=APM.NoFaktur and AP.Tipe=APM.Tipe) ");
    const QString tail = QStringLiteral(
        " cast(0 as float) as Freight, cast(0 as float) as Insurance, A.Vendor_Id, cast(0 as float) as Rec, "
        " '' as SalesId, '' as SalesName, A.Rate, isnull(case APM.PPN when 0 then 0 else APM.TaxRate end, 0) as TaxRate, "
        " AP.NoFaktur as Nofaktur, A.Currency_Id, A.Operator, ");

    Sql s;
    if (!chargesOnly) {
        Sql sign(" (case when ");
        sign.bind(R_Tipe) << "='' then (case when A.Tipe='B' then 1 else -1 end) else 1 end)";
        s << " select A.TglFaktur, A.NoFaktur, A.Tipe, C.BP_name, A.Terms, D.StockId, D.StockName, B.WareHouseId, B.Qty, "
             " ( B.Qty * B.Harga * ";
        s << sign;
        s << " ) * " + m + " as Amount, A.JlhDisc, ( A.PPN * ";
        s << sign;
        s << " ) * " + m + " as PPN, " + tail
                 + " B.Keterangan as Ket, '1' || cast(B.Seq_No as varchar(20)) as seqno "
                   " from Inv_Pembelian A inner join Inv_Pembelian_Detail B "
                   " on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe) "
                   " left join Inv_Stock D on (B.StockId=D.StockId) "
                 + payable;
        s << where(true);
        s << " UNION ALL ";
    }
    s << " select A.TglFaktur, A.NoFaktur, A.Tipe, C.BP_name, A.Terms, B.AccId as " + QString(chargesOnly ? "AccId" : "StockId")
             + ", B.Description as StockName, '' as WareHouseId, B.Qty, B.Amount * " + m + " as Amount, A.JlhDisc, "
             + (chargesOnly ? QStringLiteral("cast(0 as float)") : QStringLiteral("A.PPN * ") + m) + " as PPN, " + tail
             + " '' as Ket, '2' || cast(B.SeqNo as varchar(20)) as seqno "
               " from Inv_Pembelian A inner join Inv_Pembelian_Charges B "
               " on (A.PTID=B.PTID and A.LOID=B.LOID and A.NoFaktur=B.NoFaktur and A.Tipe=B.Tipe) "
             + payable;
    s << where(false);
    s << " order by 2, 25 ";
    sSQL = s.text;
    openInto(*m_rs, s);
}
