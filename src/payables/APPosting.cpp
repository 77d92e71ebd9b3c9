// Posting and unposting of supplier invoices over a GL-date and number range (members of clsAP).
#include "payables/clsAP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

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
    try {
        run.readBefore();
        db::TransactionGuard tx(*oCnn);
        if (auto refused = run.hold(tx))
            return *refused;
        const QStringList& numbers = run.numbers();
        if (numbers.isEmpty()) {
            tx.rollback();
            return run.finish({});
        }
        auto bar = frmProcess::forRun(int(numbers.size()));
        if (xPost) {
            for (const QString& no : numbers) {
                GenGLAP(no);
                if (bar)
                    bar->Process();
            }
        } else {
            constexpr qsizetype kPart = 200;
            for (qsizetype from = 0; from < numbers.size(); from += kPart) {
                const QStringList part = numbers.mid(from, kPart);
                ledger::removeJournals(part, false);
                for (qsizetype i = 0; bar && i < part.size(); ++i)
                    bar->Process();
            }
        }
        bar.reset();
        // Exactly the invoices journalled (or unjournalled) above.
        costing::NumberList::exec(QStringLiteral("update Inv_AP set ") + (xPost ? QStringLiteral("Posted=1") : QStringLiteral("Posted=0"))
                                      + QStringLiteral(" where PTID=? and LOID=? and Tipe='B' and NoFaktur in"),
                                  {sPTID, sLOID}, numbers);
        if (!tx.commit())
            throw costing::DatabaseError(oCnn->errorText());
        return run.finish(numbers);
    } catch (const costing::DatabaseError& e) {
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    } catch (const ledger::JournalError& e) {
        oSystem->SayAlert(e.text());
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(e.text());
    }
}
