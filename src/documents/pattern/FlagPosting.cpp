#include "documents/pattern/FlagPosting.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace documents {

costing::PostResult runFlagPosting(const FlagPosting& run)
{
    try {
        costing::PassedOver before;
        before.readBefore(run.select, run.params);
        db::TransactionGuard tx(*oCnn);
        if (tx.failed())
            throw costing::DatabaseError(oCnn->errorText());
        sSQL = run.select;
        auto rs = oCnn->query(run.select + oCnn->dialect().forUpdate(run.alias), run.params);
        if (!rs || !rs->isOpen())
            throw costing::DatabaseError(oCnn->errorText());
        QStringList numbers;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            numbers << rs->value(0).toString();
        rs.reset();
        if (numbers.isEmpty()) {
            tx.rollback();
            costing::PassedOver::tell(before.count({}));
            return costing::PostResult::nothingToDo().withPassedOver(before.count({}));
        }
        costing::NumberList::exec(run.flagUpdate, run.flagParams, numbers);
        if (!tx.commit())
            throw costing::DatabaseError(oCnn->errorText());
        const int passed = before.count(numbers);
        costing::PassedOver::tell(passed);
        return costing::PostResult::completed(numbers).withPassedOver(passed);
    } catch (const costing::DatabaseError& e) {
        const QString text = e.operatorText(run.document);
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    }
}

}  // namespace documents
