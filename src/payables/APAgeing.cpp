// The payable ageing rows and the exchange-difference invoices (clsAP::OpenReportData, clsAP::GetInvoiceFX).
#include "payables/clsAP.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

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
    const bool sqlite = oCnn->backend() != db::Backend::PostgreSQL;
    // The documents the ageing may list, whatever was settled of them, each of the alias `t`: posted, of the
    // currency and the supplier range, dated up to the cut-off when open at it, else within the period.
    const auto documents = [&](const QString& t) {
        Sql d(QStringLiteral(" and ") + t + QStringLiteral("Posted=1 and ") + t + QStringLiteral("Currency_Id="));
        d.bind(R_Currency);
        openRange(d, qPrintable(t + QStringLiteral("Vendor_Id")), R_Supplier, R_Supplier2);
        if (!open) {
            // Every document's SettledWhole is 0 or 1: naming both lets the period be read through the index by it and
            // the ledger date, where SQLite, planning without statistics, otherwise took the number's key and
            // PostgreSQL read the whole table (every document of the location, the years before the period too).
            d << QStringLiteral(" and ") + t + QStringLiteral("SettledWhole in (0,1) and ") + t + QStringLiteral("GLDate>=");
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
    if (!sqlite)
        return ageingByLookUps(open, cutOff, amount, documents);
    if (open) {
        // Open at a cut-off, a document may be listed only when the posted validations do not settle all of it
        // (SettledWhole 0), or when one that does is dated after the cut-off: by a cash note carrying its number dated
        // after it, or by its own date. Each of the others was settled by the cut-off, whatever else names it, so
        // neither they nor their lines are read. A validation's date is its first cash note's when a note carries
        // its number (looked up through the note lines' index by number), else its own once posted; one neither
        // posted nor carried by a note settles nothing yet.
        const auto candidates = [&] {
            Sql c(QStringLiteral(" select x.NoFaktur from Inv_AP x where"));
            c << scopeCondition(QStringLiteral("x.")) << " and x.SettledWhole=0" << documents(QStringLiteral("x."))
              << " union select l.InvoiceNo from Inv_Validasi_Hutang_Detail l where" << scopeCondition(QStringLiteral("l."))
              << " and l.PayNo in ( select h.PayNo from Inv_Validasi_Hutang h where" << scopeCondition(QStringLiteral("h."))
              << " and h.PayDate>";
            c.bind(cutOff) << " union select k.Voucher from Fin_CashNote n cross join Fin_CashNoteLine k where"
                           << scopeCondition(QStringLiteral("n.")) << " and n.TGL>";
            c.bind(cutOff) << " and k.PTID=n.PTID and k.LOID=n.LOID and k.Nota=n.Nota )";
            return c;
        };
        s << " select d.PTID, d.LOID, d.InvoiceNo, d.Tipe, sum(abs(isnull(d.Amount,0) + isnull(d.PPN,0))) as amount"
             " from Inv_Validasi_Hutang_Detail d inner join Inv_Validasi_Hutang h on (h.PTID=d.PTID and h.LOID=d.LOID and h.PayNo=d.PayNo)"
             " where"
          << scopeCondition(QStringLiteral("d.")) << " and d.InvoiceNo in (" << candidates()
          << " ) and coalesce((select min(n.TGL) from Fin_CashNoteLine k cross join Fin_CashNote n where k.PTID=h.PTID and k.LOID=h.LOID"
             " and k.Voucher=h.PayNo and k.Voucher<>'' and n.PTID=k.PTID and n.LOID=k.LOID and n.Nota=k.Nota),"
             " case when h.Posted=1 then h.PayDate end)<=";
        s.bind(cutOff) << " group by d.PTID, d.LOID, d.InvoiceNo, d.Tipe";
        s << " ) c on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe) where"
          << scopeCondition(QStringLiteral("a.")) << documents(QStringLiteral("a.")) << " and a.NoFaktur in (" << candidates() << " )";
    } else {
        s << " select PTID, LOID, InvoiceNo, Tipe, sum(Total) as amount from v_Validasi_Hutang_Kas_Bank where Tgl<=";
        // The ageing of a period sums the settlements of the documents it may list alone (through the validation
        // lines' index by document), and groups none of the years before it.
        s.bind(cutOff) << " and" << scopeCondition() << " and InvoiceNo in ( select x.NoFaktur from Inv_AP x where"
                       << scopeCondition(QStringLiteral("x.")) << documents(QStringLiteral("x.")) << " )";
        s << " group by PTID, LOID, InvoiceNo, Tipe";
        s << " ) c on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe) where"
          << scopeCondition(QStringLiteral("a.")) << documents(QStringLiteral("a."));
    }
    const QString left = QStringLiteral(" and round(") + amount + QStringLiteral(" - abs(isnull(c.amount,0)), 2)");
    if (R_Tipe == QLatin1String("1"))
        s << left + QStringLiteral(" = 0");
    else if (open)
        s << left + QStringLiteral(" > 0");
    // Sorted apart from the number's key on SQLite, which would otherwise walk that key for the order.
    s << QStringLiteral(" order by ") + (sqlite && !open ? QStringLiteral("+a.NoFaktur") : QStringLiteral("a.NoFaktur"));
    return s;
}

// The ageing on PostgreSQL, read by look-ups. Open at a cut-off, the documents that may be open are found as the
// other form finds them (SettledWhole 0 through its index by ledger date; those of validations dated after the
// cut-off through their lines); of a period, the period's documents through the same index. Each one's settlements
// come through its lines, each line's validation and that one's first cash note, a look-up a row. Joined by hash,
// as the planner would otherwise take them, every validation line and every validation of the location is read,
// and the validation's first note looked up for each: that grows with the years of documents behind the ones
// listed. Numbers are compared folded to plain text (the indexes by the folded number), which costs a tenth of a
// case-insensitive comparison; equal exactly when the numbers are. OFFSET 0 keeps each look-up a look-up.
MasterData::Sql clsAP::ageingByLookUps(bool open, const QDate& cutOff, const QString& amount,
                                       const std::function<Sql(const QString&)>& documents) const
{
    Sql s(QStringLiteral("select a.NoFaktur, a.GLDate as TglFaktur, a.Vendor_Id as vendor_id, bp.BP_Name as vendor_name,"
                         " a.Currency_Id as currency_id, a.DueDate as duedate, getdate() as today, ")
          + amount
          + QStringLiteral(" * case when a.Tipe='B' then 1 else -1 end as Total, isnull(c.amount,0) as amount, '' as Blank,"
                           " a.InvoiceNo as Invoiceno from ( select x.* from Inv_AP x where"));
    const db::Dialect& dialect = oCnn->dialect();
    const auto fold = [&](const char* column) { return dialect.foldedKey(QString::fromLatin1(column)); };
    s << scopeCondition(QStringLiteral("x."));
    if (open) {
        s << " and x.SettledWhole=0" << documents(QStringLiteral("x."))
          << QStringLiteral(" union all select x.* from ( select distinct %1 as k from ( select %2 as p from Inv_Validasi_Hutang h where")
                 .arg(fold("l.InvoiceNo"), fold("h.PayNo"))
          << scopeCondition(QStringLiteral("h.")) << " and h.PayDate>";
        s.bind(cutOff) << QStringLiteral(" union select %1 from Fin_CashNote n cross join Fin_CashNoteLine k where").arg(fold("k.Voucher"))
                       << scopeCondition(QStringLiteral("n.")) << " and n.TGL>";
        s.bind(cutOff) << QStringLiteral(" and k.PTID=n.PTID and k.LOID=n.LOID and k.Nota=n.Nota ) v"
                                         " cross join lateral ( select l.InvoiceNo from Inv_Validasi_Hutang_Detail l where %1=v.p and")
                              .arg(fold("l.PayNo"))
                       << scopeCondition(QStringLiteral("l.")) << " offset 0 ) l ) k"
                       << QStringLiteral(" cross join lateral ( select x.* from Inv_AP x where %1=k.k and").arg(fold("x.NoFaktur"))
                       << scopeCondition(QStringLiteral("x.")) << " and x.SettledWhole=1" << documents(QStringLiteral("x."))
                       << " offset 0 ) x";
    } else {
        s << documents(QStringLiteral("x."));
    }
    s << QStringLiteral(" ) a inner join Inv_BP bp on (a.Vendor_Id=bp.BP_Id)"
                        " left join lateral ( select sum(abs(isnull(d.Amount,0) + isnull(d.PPN,0))) as amount from Inv_Validasi_Hutang_Detail d"
                        " cross join lateral ( select h.PTID, h.LOID, h.PayNo, h.PayDate, h.Posted from Inv_Validasi_Hutang h"
                        " where %1=%2 and h.PTID=d.PTID and h.LOID=d.LOID offset 0 ) h"
                        " where %3=%4 and d.PTID=a.PTID and d.LOID=a.LOID"
                        " and d.Tipe=a.Tipe and coalesce((select min(n.TGL) from Fin_CashNoteLine k cross join Fin_CashNote n"
                        " where k.PTID=h.PTID and k.LOID=h.LOID and k.Voucher=h.PayNo and k.Voucher<>'' and n.PTID=k.PTID and n.LOID=k.LOID"
                        " and n.Nota=k.Nota), case when h.Posted=1 then h.PayDate end)<=")
             .arg(fold("h.PayNo"), fold("d.PayNo"), fold("d.InvoiceNo"), fold("a.NoFaktur"));
    s.bind(cutOff) << " offset 0 ) c on true";
    const QString left = QStringLiteral(" where round(") + amount + QStringLiteral(" - abs(isnull(c.amount,0)), 2)");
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
