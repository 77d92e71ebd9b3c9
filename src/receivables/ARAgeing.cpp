// The receivable ageing rows (clsAR::OpenReportData): posted invoices and credit notes of one currency with
// what was settled on them up to a payment date.
#include "receivables/clsAR.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

namespace {

// The leading number of a filter text (0 when it has none), as the age and terms boxes are read.
int ageingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    const int n = t.left(end).toInt(&ok);
    return ok ? n : 0;
}

// The key a case-insensitive text column is grouped, joined or sorted by over many rows. PostgreSQL's
// case-insensitive type folds both sides at every comparison, so a sort or a hash of a few hundred thousand rows
// spends its time folding; the key is the column's text folded once a row (lower, as the type folds, in the
// database's collation), and two keys are equal, and sort, exactly as the columns do. On SQLite the column
// itself, whose collation folds case as cheaply.
QString caseKey(const QString& column, bool postgres)
{
    return postgres ? QStringLiteral("lower(CAST(") + column + QStringLiteral(" AS text))") : column;
}

}  // namespace

void clsAR::OpenReportData()
{
    // The date shown, the due date the age counts from, and the date the range filters, by basis: "1" GL
    // date, "2" due date, "3" the day the customer received the invoice (kept with its time of day), any other
    // that day plus the terms. Each of the invoices' alias `t` ("a." the listed, "x." the settled sums' own).
    const auto dateColumn = [this](const QString& t) {
        return R_Check == QLatin1String("1") || R_Check == QLatin1String("2") ? t + QStringLiteral("GLDate")
                                                                                : QStringLiteral("todate(") + t + QStringLiteral("CustRecDate)");
    };
    const auto dueColumn = [this](const QString& t) {
        return R_Check == QLatin1String("1") || R_Check == QLatin1String("2")
                   ? t + QStringLiteral("DueDate")
                   : QStringLiteral("todate(dateadd('day', ") + t + QStringLiteral("Terms, ") + t + QStringLiteral("CustRecDate))");
    };
    const auto filterColumn = [this, &dueColumn](const QString& t) {
        if (R_Check == QLatin1String("1"))
            return t + QStringLiteral("GLDate");
        if (R_Check == QLatin1String("2"))
            return t + QStringLiteral("DueDate");
        return R_Check == QLatin1String("3") ? t + QStringLiteral("CustRecDate") : dueColumn(t);
    };
    // The invoices the ageing may list, whatever was settled of them: posted, of the currency, the customer range,
    // the date range, the salesman, the age and the terms.
    const auto documents = [&](const QString& t) {
        Sql d(QStringLiteral(" and ") + t + QStringLiteral("Posted=1 and ") + t + QStringLiteral("Currency_Id="));
        d.bind(R_Currency);
        openRange(d, qPrintable(t + QStringLiteral("CUST_ID")), R_Customer, R_Customer2);
        d << QStringLiteral(" and ") + filterColumn(t) + QStringLiteral(">=");
        d.bind(R_Date1);
        if (R_Check == QLatin1String("3")) {
            // Through the whole last day, whatever its time.
            d << QStringLiteral(" and ") + filterColumn(t) + QStringLiteral("<");
            d.bind(R_Date2.addDays(1));
        } else {
            d << QStringLiteral(" and ") + filterColumn(t) + QStringLiteral("<=");
            d.bind(R_Date2);
        }
        if (!R_Sales.isEmpty()) {
            d << QStringLiteral(" and ") + t + QStringLiteral("Sales_Id=");
            d.bind(R_Sales);
        }
        // Age in days past the due column, today's date against it; only for open documents without a terms filter.
        if (R_Tipe == QLatin1String("2") && !R_IsTerm && !(ageingNumber(R_Termin) == 0 && ageingNumber(R_Termin2) == 0)) {
            const QString age = QStringLiteral("datediff('day', ") + dueColumn(t) + QStringLiteral(", todate(getdate()))");
            d << QStringLiteral(" and ") + age + QStringLiteral(">=");
            d.bind(ageingNumber(R_Termin)) << QStringLiteral(" and ") + age + QStringLiteral("<=");
            d.bind(ageingNumber(R_Termin2));
        }
        if (R_IsTerm) {
            d << QStringLiteral(" and ") + t + QStringLiteral("Terms=");
            d.bind(ageingNumber(R_Term));
        }
        return d;
    };
    const QString a = QStringLiteral("a.");
    // The settled sums are summed per document number and kind alone (both sides already hold to the company and
    // location), and grouped, joined and sorted by their case keys: over a few hundred thousand validation lines
    // that is what the statement's time goes to.
    const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
    const auto key = [postgres](const QString& column) { return caseKey(column, postgres); };
    // The document's amount: its VAT counts unless the VAT is not collected; credit notes count negative.
    const QString amount =
        QStringLiteral("(COALESCE(a.JlhFaktur,0) + case when COALESCE(a.FreePPN,0)=0 then COALESCE(a.PPN,0) else 0 end)");
    Sql s(QStringLiteral("select a.NoFaktur, ") + dateColumn(a) + QStringLiteral(" as TglFaktur, a.CUST_ID as cust_id, "));
    if (R_Print_Address == QLatin1String("0"))
        s << "BP.BP_Name as cust_name, ";
    else  // name, a line break, address and city, the address as the company's customer register holds it
        s << QStringLiteral("BP.BP_Name || ") + lineBreak()
                 + QStringLiteral(" || COALESCE(cu.Address,'') || ' ' || COALESCE(cu.City,'') as cust_name, ");
    s << QStringLiteral("a.Currency_Id as currency_id, ") + dueColumn(a) + QStringLiteral(" as duedate, getdate() as today, ")
      << amount << " * case when a.Tipe='S' then 1 else -1 end as Total,"
                   " COALESCE(c.Total,0) as amount, a.Sales_Id || '-' || b.SalesName as Sales, a.CustRefNo, a.Notes,"
                   " BP.BP_Group, a.Purchaser, a.PurchaserEmail"
                   " from Inv_AR a inner join Inv_BP BP on (a.CUST_ID=BP.BP_Id)"
                   " left join Inv_Customer cu on (a.PTID=cu.PTID and a.LOID=cu.LOID and a.CUST_ID=cu.Cust_Id)"
                   " left join Inv_Sales b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Sales_Id=b.Sales_Id)"
                   " left join (";
    const bool band = R_SettledRead == SettledRead::NumberBand || (R_SettledRead == SettledRead::ForBackend && postgres);
    if (band) {
        // The settlements read within the listed documents' number band: the validation lines whose document number
        // lies between the lowest and the highest (folded) number the ageing may list, through the lines' index by
        // the folded number, then the validations whose numbers lie between the lowest and the highest of those
        // lines', through theirs. Numbers are given in order as documents are made, so the years before the range
        // lie outside both bands and are not read; where they do not, the band holds more lines than the ageing
        // needs and the statement reads what the hash of every line read. The lines of documents the ageing does
        // not list are grouped and joined to nothing. Each band's bounds are worked out once (the CTEs, read
        // more than once, are kept). What is summed is what the validation view states: each line's amount
        // positive, of validations posted or carried by a cash or bank note, dated by the first such note or
        // else by the validation's own date, up to the payment date.
        const db::Dialect& dialect = oCnn->dialect();
        const auto fold = [&](const char* column) { return dialect.foldedKey(QString::fromLatin1(column)); };
        s << QStringLiteral(" with listed as ( select %1 as DocKey from Inv_AR x where").arg(fold("x.NoFaktur"))
          << scopeCondition(QStringLiteral("x.")) << documents(QStringLiteral("x."))
          << QStringLiteral(" ), lines as ( select %1 as InvoiceKey, %2 as TipeKey, %3 as PayKey,"
                            " abs(COALESCE(d.Amount,0) + COALESCE(d.PPN,0)) as Total from Inv_Validasi_Piutang_Detail d"
                            " where %1 between (select min(DocKey) from listed) and (select max(DocKey) from listed) and")
                 .arg(fold("d.InvoiceNo"), fold("d.Tipe"), fold("d.PayNo"))
          << scopeCondition(QStringLiteral("d."))
          << QStringLiteral(" ) select lines.InvoiceKey, lines.TipeKey, sum(lines.Total) as Total from lines inner join ("
                            " select %1 as PayKey from Inv_Validasi_Piutang h"
                            " left join v_kasnota_rekap n on (n.PTID=h.PTID and n.LOID=h.LOID and n.VOUCHER=h.PayNo)"
                            " where %1 between (select min(PayKey) from lines) and (select max(PayKey) from lines) and")
                 .arg(fold("h.PayNo"))
          << scopeCondition(QStringLiteral("h.")) << " and (h.Posted=1 or n.VOUCHER is not null) and COALESCE(n.TGL, h.PayDate)<=";
        s.bind(R_PayDate) << " ) v on (v.PayKey=lines.PayKey) group by lines.InvoiceKey, lines.TipeKey";
    } else {
        // Only the settlements of the invoices the ageing may list are summed, found through the validation lines'
        // index by document on SQLite (a CROSS JOIN from the invoices does not hold there: the view is flattened and
        // SQLite put its lines first): the settlements of the years before the range are grouped no more.
        s << QStringLiteral(" select ") + key(QStringLiteral("InvoiceNo")) + QStringLiteral(" as InvoiceKey, ") + key(QStringLiteral("Tipe"))
                 + QStringLiteral(" as TipeKey, sum(Total) as Total from v_Validasi_Piutang_Kas_Bank where")
          << scopeCondition() << " and Tgl<=";
        s.bind(R_PayDate) << " and InvoiceNo in ( select x.NoFaktur from Inv_AR x where" << scopeCondition(QStringLiteral("x."))
                          << documents(QStringLiteral("x.")) << QStringLiteral(" ) group by ") + key(QStringLiteral("InvoiceNo"))
                                 + QStringLiteral(", ") + key(QStringLiteral("Tipe"));
    }
    s << QStringLiteral(" ) c on (") + key(QStringLiteral("a.NoFaktur")) + QStringLiteral("=c.InvoiceKey and ") + key(QStringLiteral("a.Tipe"))
             + QStringLiteral("=c.TipeKey) where")
      << scopeCondition(a) << documents(a);
    const QString open = QStringLiteral("round(") + amount + QStringLiteral(" - abs(COALESCE(c.Total,0)), 2)");
    if (R_Tipe == QLatin1String("1"))
        s << QStringLiteral(" and ") + open + QStringLiteral("=0");
    else if (R_Tipe == QLatin1String("2"))
        s << QStringLiteral(" and ") + open + QStringLiteral(">0");
    // SQLite walks the number's index, which gives the order: every invoice of the location, read in the order they
    // lie in. Finding the range's through the date index and sorting them took half as long again at a range of
    // most of them (1.7 s against 1.2 s for 150,000 of 205,000 invoices), and saved little behind two years of
    // settled ones (1.8 s against 1.4 s): the settled sums are what grew.
    s << QStringLiteral(" order by ") + key(QStringLiteral("a.NoFaktur"));
    openInto(*m_rs, s);
}
