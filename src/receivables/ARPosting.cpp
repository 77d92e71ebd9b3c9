// Posting and unposting of receivable invoices over a GL-date and number range (members of clsAR).
#include "receivables/clsAR.h"

#include "core/Globals.h"
#include "costing/PostingRun.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/RunSources.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"

namespace {
// What an invoice's posting finds still posted: the deliveries it bills and the down-payment invoices it deducts.
const drawn::RunSource kInvoiceSources[]{
    {"delivery", "Invoice", "Inv_AR_Detail", "GRNNO", "GRNTipe", "S"},
    {"arInvoice", "Invoice", "Inv_AR_DP", "DPNO", "DPTipe", "S"},
};
}  // namespace

MasterData::Sql clsAR::rangeCondition(const QString& a) const
{
    return postingRangeCondition(a, QStringLiteral("GLDate"), Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, QStringLiteral("S"));
}

const QString clsAR::PostRunMode = QStringLiteral("post run");
const QString clsAR::UnpostRunMode = QStringLiteral("unpost run");

MasterData::Sql clsAR::runSelection(bool xPost) const
{
    Sql sel(" select a.NoFaktur, a.GLDate from Inv_AR a where");
    sel << rangeCondition(QStringLiteral("a."));
    if (xPost) {
        sel << " and a.Posted=0 order by a.NoFaktur";
        return sel;
    }
    // Posted invoices that nothing uses: no validation line (of any validation, posted or not), no deduction of
    // a down-payment invoice by another invoice, no down-payment allocation.
    sel << " and a.Posted=1"
           " and not exists (select 1 from Inv_Validasi_Piutang_Detail v where v.PTID=a.PTID and v.LOID=a.LOID"
           "   and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe)"
           " and not exists (select 1 from Inv_AR_DP d where d.PTID=a.PTID and d.LOID=a.LOID"
           "   and d.DPNO=a.NoFaktur and d.DPTipe=a.Tipe)"
           " and not exists (select 1 from inv_DP_Alokasi p where p.PTID=a.PTID and p.LOID=a.LOID"
           "   and p.NoFaktur=a.NoFaktur and p.Tipe=a.Tipe)"
           " order by a.NoFaktur";
    return sel;
}

costing::PostResult clsAR::Post(bool xPost)
{
    const Sql sel = selectSqlOf(xPost ? PostRunMode : UnpostRunMode);
    // The unposting select has subqueries: only the invoices themselves are held.
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert,
                            QStringLiteral("GLDate"));
    // An invoice a validation came to settle meanwhile stays posted, and so does a down payment another invoice
    // came to deduct or a down payment to be allocated to it: the document that holds it is named.
    if (!xPost) {
        run.setHeldReasons([](const QStringList& numbers) { return drawn::holdersOf("arInvoice", numbers, drawn::Change::Unpost); });
        Sql wide(" select a.NoFaktur from Inv_AR a where");
        wide << rangeCondition(QStringLiteral("a.")) << " and a.Posted=1";
        run.setLeftOut(wide.text, wide.params);
    }
    documents::PostingSteps steps;
    // The journals a few hundred invoices a statement, each as the single builder writes it. A posting finds, under their hold, the deliveries each invoice bills and the down-payment invoices it
    // deducts still posted.
    steps.journal = [xPost](const QStringList& part) {
        if (xPost) {
            drawn::holdRunSources(kInvoiceSources, "S", part);
            GenGLARMany(part);
        } else
            ledger::removeJournals(part, false);
    };
    // Exactly the invoices journalled (or unjournalled); unposting also clears their print marks.
    steps.flagUpdate = QStringLiteral("update Inv_AR set ")
                       + (xPost ? QStringLiteral("Posted=1") : QStringLiteral("Posted=0, PrnInv=0, PrnFP=0, PrnKW=0"))
                       + QStringLiteral(" where PTID=? and LOID=? and Tipe='S' and NoFaktur in");
    steps.flagParams = {sPTID, sLOID};
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}
