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
    // The documents the ageing may list, whatever was settled of them, each of the alias `t`: posted, of the
    // currency and the supplier range, dated up to the cut-off when open at it, else within the period.
    const auto documents = [&](const QString& t) {
        Sql d(QStringLiteral(" and ") + t + QStringLiteral("Posted=1 and ") + t + QStringLiteral("Currency_Id="));
        d.bind(R_Currency);
        openRange(d, qPrintable(t + QStringLiteral("Vendor_Id")), R_Supplier, R_Supplier2);
        if (!open) {
            d << QStringLiteral(" and ") + t + QStringLiteral("GLDate>=");
            d.bind(R_Date1);
        }
        d << QStringLiteral(" and ") + t + QStringLiteral("GLDate<=");
        d.bind(cutOff);
        return d;
    };
    const QString amount =
        QStringLiteral("(isnull(a.JlhFaktur,0) + case when isnull(a.FreePPN,0)=0 then isnull(a.PPN,0) else 0 end)");
    Sql s(QStringLiteral("select a.NoFaktur, a.GLDate as TglFaktur, a.Vendor_Id as vendor_id, bp.BP_Name as vendor_name,"
                         " a.Currency_Id as currency_id, a.DueDate as duedate, getdate() as today, ")
          + amount
          + QStringLiteral(" * case when a.Tipe='B' then 1 else -1 end as Total, isnull(c.amount,0) as amount, '' as Blank,"
                           " a.InvoiceNo as Invoiceno"
                           " from Inv_AP a inner join Inv_BP bp on (a.Vendor_Id=bp.BP_Id) left join ( "));
    s << " select PTID, LOID, InvoiceNo, Tipe, sum(Total) as amount from v_Validasi_Hutang_Kas_Bank where Tgl<=";
    s.bind(cutOff) << " and" << scopeCondition();
    if (!open) {
        // The ageing of a period sums the settlements of the documents it may list alone (on SQLite through the
        // validation lines' index by document, on PostgreSQL by a hash of those documents), and groups none of the
        // years before it. Open at a cut-off, every earlier document may be listed: their settlements are read in
        // the index's order, which costs less than looking each one up.
        s << " and InvoiceNo in ( select x.NoFaktur from Inv_AP x where" << scopeCondition(QStringLiteral("x."))
          << documents(QStringLiteral("x.")) << " )";
    }
    s << " group by PTID, LOID, InvoiceNo, Tipe";
    s << " ) c on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe) where"
      << scopeCondition(QStringLiteral("a.")) << documents(QStringLiteral("a."));
    const QString left = QStringLiteral(" and round(") + amount + QStringLiteral(" - abs(isnull(c.amount,0)), 2)");
    if (R_Tipe == QLatin1String("1"))
        s << left + QStringLiteral(" = 0");
    else if (open)
        s << left + QStringLiteral(" > 0");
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
