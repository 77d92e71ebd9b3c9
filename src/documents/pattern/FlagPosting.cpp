#include "documents/pattern/FlagPosting.h"

#include "core/Globals.h"
#include "core/FailureReport.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPosting.h"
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
        // The range as it stands, read before the transaction: no read of the run falls after its commit.
        std::optional<QStringList> wide;
        if (run.heldReasons && !run.leftOut.isEmpty())
            wide = costing::readWide(run.leftOut, run.leftOutParams);
        QStringList numbers;
        {
            db::TransactionGuard tx(*oCnn);
            if (tx.failed())
                throw costing::DatabaseError(oCnn->errorText());
            sSQL = run.select;
            auto rs = oCnn->query(run.select + oCnn->dialect().forUpdate(run.alias), run.params);
            // Held now: what another workstation committed while this one waited (an order that came to name a
            // quotation, say) is seen by a second read.
            if (rs && rs->isOpen() && oCnn->backend() == db::Backend::PostgreSQL)
                rs = oCnn->query(run.select + oCnn->dialect().forUpdate(run.alias), run.params);
            if (!rs || !rs->isOpen())
                throw costing::DatabaseError(oCnn->errorText());
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                numbers << rs->value(0).toString();
            rs.reset();
            oCnn->pause("documents-held");
            if (numbers.isEmpty()) {
                tx.rollback();
            } else {
                if (run.sources)
                    run.sources(numbers);
                costing::NumberList::exec(run.flagUpdate, run.flagParams, numbers);
                if (!tx.commit())
                    throw costing::DatabaseError(oCnn->errorText());
            }
        }
        // The transaction ended: the reasons are read outside it.
        const int passed = before.count(numbers);
        int unexplained = passed;
        QStringList held;
        if (run.heldReasons) {
            const std::optional<QStringList> found =
                costing::heldAndTold(run.heldReasons, run.leftOut, run.leftOutParams, numbers, before.missing(numbers), &unexplained,
                                     wide ? &*wide : nullptr);
            if (!found && numbers.isEmpty()) {
                // Nothing was done and why cannot be told: not taken for "nothing to do".
                const QString text =
                    failure::worded(QStringLiteral("Membaca dokumen yang memakai ") + run.document, oCnn->errorText(), true);
                oSystem->SayAlert(text);
                return costing::PostResult::failed(text);
            }
            if (found)
                held = *found;
            else
                failure::log(oCnn->errorText(), sSQL);  // done and committed: only the reasons are not told
        }
        costing::PassedOver::tell(unexplained);
        return (numbers.isEmpty() ? costing::PostResult::nothingToDo() : costing::PostResult::completed(numbers))
            .withPassedOver(passed)
            .withHeld(held);
    } catch (const costing::DatabaseError& e) {
        const QString text = e.operatorText(run.document);
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    } catch (const PostingRefused& r) {
        oSystem->SayAlert(r.text);
        return costing::PostResult::refused(r.text);
    }
}

}  // namespace documents
