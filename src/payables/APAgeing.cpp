// The payable ageing rows and the exchange-difference invoices (clsAP::OpenReportData, clsAP::GetInvoiceFX).
#include "payables/clsAP.h"

#include "core/Globals.h"

void clsAP::OpenReportData() { openInto(*m_rs, ageingSql()); }

// Every posted payable document of one currency and a supplier range (an empty bound: that side open) with a
// partner row: invoices positive,
// every other kind negative; paid is what cash and bank notes dated up to the cut-off settled. Mode "2" lists
// what is open at the cut-off R_Date1 (any earlier GL date); "1" the settled, any other mode all documents of
// the GL-date period R_Date1..R_Date2, paid counted up to R_Date2. The columns keep their order: the report
// template reads the two it does not name by position.
MasterData::Sql clsAP::ageingSql() const
{
    const bool open = R_Tipe == QLatin1String("2");
    const QDate cutOff = open ? R_Date1 : R_Date2;
    const QString amount =
        QStringLiteral("(isnull(a.JlhFaktur,0) + case when isnull(a.FreePPN,0)=0 then isnull(a.PPN,0) else 0 end)");
    Sql s(QStringLiteral("select a.NoFaktur, a.GLDate as TglFaktur, a.Vendor_Id as vendor_id, bp.BP_Name as vendor_name,"
                         " a.Currency_Id as currency_id, a.DueDate as duedate, getdate() as today, ")
          + amount
          + QStringLiteral(" * case when a.Tipe='B' then 1 else -1 end as Total, isnull(c.amount,0) as amount, '' as Blank,"
                           " a.InvoiceNo as Invoiceno"
                           " from Inv_AP a inner join Inv_BP bp on (a.Vendor_Id=bp.BP_Id)"
                           " left join ( select PTID, LOID, InvoiceNo, Tipe, sum(Total) as amount from v_Validasi_Hutang_Kas_Bank"
                           " where Tgl<="));
    s.bind(cutOff) << " and" << scopeCondition()
                   << " group by PTID, LOID, InvoiceNo, Tipe ) c"
                      " on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe) where"
                   << scopeCondition(QStringLiteral("a.")) << " and a.Posted=1 and a.Currency_Id=";
    s.bind(R_Currency);
    openRange(s, "a.Vendor_Id", R_Supplier, R_Supplier2);
    reportCondition(s, R_Tipe, R_Date1, R_Date2, QStringLiteral("abs(isnull(c.amount,0))"), amount, "a.GLDate");
    s << " order by a.NoFaktur";
    return s;
}

void clsAP::GetInvoiceFX(const QString& bpId, const QString& currencyId, const QDate& lastGlDate)
{
    m_fxSupplier = bpId;
    m_fxCurrency = currencyId;
    m_fxLast = lastGlDate;
    openInto(*m_rs, fxSql());
}

// Invoices of 2021 on whose amount and VAT are 0 but whose receipts' home-currency base differs from the
// adjustment at the invoice's rate; a NULL amount, base or adjustment keeps an invoice out.
MasterData::Sql clsAP::fxSql() const
{
    Sql s(" select a.* from Inv_AP a where");
    s << scopeCondition(QStringLiteral("a.")) << " and a.Vendor_Id=";
    s.bind(m_fxSupplier) << " and a.Currency_Id=";
    s.bind(m_fxCurrency) << " and a.Tipe='B' and a.GLDate>=";
    s.bind(QDate(2021, 1, 1)) << " and a.GLDate<=";
    s.bind(m_fxLast) << " and (a.JlhFaktur + a.PPN)=0 and (a.GRNDPP_IDR - round(a.INVADJ*a.Rate, 2))<>0"
                        " and not exists (select 1 from Inv_Validasi_Hutang_Detail b where b.PTID=a.PTID and b.LOID=a.LOID"
                        " and b.InvoiceNo=a.NoFaktur and b.Tipe=a.Tipe)";
    return s;
}
