// Posting and unposting of supplier invoices over a GL-date and number range (members of clsAP).
#include "payables/clsAP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "documents/pattern/DocumentPosting.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"

MasterData::Sql clsAP::rangeCondition(const QString& a) const
{
    Sql s = scopeCondition(a);
    s << QStringLiteral(" and ") + a + QStringLiteral("GLDate>=");
    s.bind(Post_Date1) << QStringLiteral(" and ") + a + QStringLiteral("GLDate<=");
    s.bind(Post_Date2) << QStringLiteral(" and ") + a + QStringLiteral("NoFaktur>=");
    s.bind(Post_Faktur1) << QStringLiteral(" and ") + a + QStringLiteral("NoFaktur<=");
    s.bind(Post_Faktur2) << QStringLiteral(" and ") + a + QStringLiteral("Tipe='B'");
    return s;
}

const QString clsAP::PostRunMode = QStringLiteral("post run");
const QString clsAP::UnpostRunMode = QStringLiteral("unpost run");

MasterData::Sql clsAP::runSelection(bool xPost) const
{
    Sql sel(" select a.NoFaktur, a.GLDate from Inv_AP a where");
    sel << rangeCondition(QStringLiteral("a."));
    if (xPost) {
        sel << " and a.Posted=0 order by a.NoFaktur";
        return sel;
    }
    // Posted invoices that no validation line names (of any validation, approved or not).
    sel << " and a.Posted=1"
           " and not exists (select 1 from Inv_Validasi_Hutang_Detail v where v.PTID=a.PTID and v.LOID=a.LOID"
           "   and v.InvoiceNo=a.NoFaktur and v.Tipe=a.Tipe)"
           " order by a.NoFaktur";
    return sel;
}

costing::PostResult clsAP::Post(bool xPost)
{
    const Sql sel = selectSqlOf(xPost ? PostRunMode : UnpostRunMode);
    // The unposting select has a subquery: only the invoices themselves are held.
    costing::PostingRun run(sel.text, sel.params, xPost ? QString() : QStringLiteral("a"), costing::PostingRun::Say::Alert,
                            QStringLiteral("GLDate"));
    documents::PostingSteps steps;
    steps.journal = [xPost](const QStringList& part) {
        if (!xPost) {
            ledger::removeJournals(part, false);
            return;
        }
        GenGLAPMany(part);
    };
    // Exactly the invoices journalled (or unjournalled).
    steps.flagUpdate = QStringLiteral("update Inv_AP set ") + (xPost ? QStringLiteral("Posted=1") : QStringLiteral("Posted=0"))
                       + QStringLiteral(" where PTID=? and LOID=? and Tipe='B' and NoFaktur in");
    steps.flagParams = {sPTID, sLOID};
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}
