// Posting and unposting of receivable credit notes over a GL-date and number range, and the receivable report
// rows of the note class (members of clsNK).
#include "receivables/clsNK.h"

#include "core/Globals.h"
#include "costing/PostingRun.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/OneAmountNote.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Recordset.h"
#include "receivables/clsAR.h"
#include "documents/pattern/DrawnDocuments.h"

MasterData::Sql clsNK::postRange(const QString& a) const
{
    return postingRangeCondition(a, QStringLiteral("GLDate"), Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, QStringLiteral("R"));
}

costing::PostResult clsNK::Post(bool xPost)
{
    // Posting takes every unposted note of the range (a note without a tax base is flagged without a journal);
    // unposting every posted note that no validation line names, posted or not. Apart from the debit note's run
    // (PayableDocument::runPostRange), which takes only the notes with a tax base and flags just those.
    Sql sel(" select a.NoFaktur, a.GLDate, a.JlhFaktur from Inv_AR a where");
    sel << postRange(QStringLiteral("a."));
    if (xPost)
        sel << " and a.Posted=0 order by a.NoFaktur";
    else
        sel << " and a.Posted=1 and not exists (select 1 from Inv_Validasi_Piutang_Detail v where v.PTID=a.PTID"
               " and v.LOID=a.LOID and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe) order by a.NoFaktur";
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert,
                            QStringLiteral("GLDate"));
    // A note a validation came to settle meanwhile stays posted: the validation is named.
    if (!xPost) {
        run.setHeldReasons([](const QStringList& numbers) { return drawn::holdersOf("creditNote", numbers, drawn::Change::Unpost); });
        Sql wide(" select a.NoFaktur from Inv_AR a where");
        wide << postRange(QStringLiteral("a.")) << " and a.Posted=1";
        run.setLeftOut(wide.text, wide.params);
    }
    auto steps = OneAmountNote::postingSteps(xPost, GenGLNK, QStringLiteral("update Inv_AR set Posted=")
                                                                         + (xPost ? QStringLiteral("1") : QStringLiteral("0"))
                                                                         + QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and NoFaktur in"));
    // A posting finds, under their hold, the sales returns each note credits still posted.
    if (xPost)
        steps.journal = [journal = steps.journal](const QStringList& part) {
            drawn::holdSourcesOfRun("salesReturn", QStringLiteral("Nota Kredit"),
                                    QStringLiteral("select NoFaktur, GRNNO from Inv_AR_Detail where PTID=? and LOID=? and Tipe='R'"
                                                   " and GRNTipe='R' and NoFaktur in"),
                                    part);
            journal(part);
        };
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}

void clsNK::OpenReportData()
{
    const QDate settled = R_Tipe == QLatin1String("2") ? R_Date1 : R_Date2;
    Sql s(" select a.NoFaktur, a.TglFaktur, a.Cust_Id as cust_id, ");
    if (R_Print_Address == QLatin1String("0"))
        s << "a.Cust_Name as cust_name, ";
    else
        s << QStringLiteral("a.Cust_Name || ") + clsAR::lineBreak()
                 + QStringLiteral(" || isnull(a.Address,'') || ' ' || isnull(a.City,'') as cust_name, ");
    s << "a.Currency_Id as currency_id, a.DueDate as duedate, getdate() as today, a.Total_Faktur as total_faktur,"
         " isnull(c.Total,0) as amount, a.Sales_Id || '-' || b.SalesName as Sales"
         " from v_AR a left join Inv_Sales b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Sales_Id=b.Sales_Id)"
         " left join ( select PTID, LOID, InvoiceNo, Tipe, sum(Total) as Total from v_Validasi_Piutang_Kas_Bank where Tgl<=";
    s.bind(settled) << " and" << scopeCondition()
                    << " group by PTID, LOID, InvoiceNo, Tipe ) c"
                       " on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe)"
                       " where a.Posted=1 and a.Currency_Id=";
    s.bind(R_Currency) << " and" << scopeCondition(QStringLiteral("a.")) << " and a.Cust_Id>=";
    s.bind(R_Customer) << " and a.Cust_Id<=";
    s.bind(R_Customer2);
    reportCondition(s, R_Tipe, R_Date1, R_Date2, QStringLiteral("isnull(c.Total,0)"));
    if (R_Tipe == QLatin1String("2") && R_ALL == QLatin1String("0")) {
        // The age in days against the server's clock, from the invoice date or the due date.
        const QString from = R_Check == QLatin1String("1") ? QStringLiteral("a.TglFaktur") : QStringLiteral("a.DueDate");
        s << QStringLiteral(" and datediff('day', ") + from + QStringLiteral(", getdate())>=");
        s.bind(R_Day1) << QStringLiteral(" and datediff('day', ") + from + QStringLiteral(", getdate())<=");
        s.bind(R_Day2);
    }
    if (!R_Sales.isEmpty()) {
        s << " and a.Sales_Id=";
        s.bind(R_Sales);
    }
    s << " order by a.NoFaktur";
    openInto(*m_rs, s);
}
