#include "masters/pattern/ApprovalGuard.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"

ApprovalGuard::Result ApprovalGuard::apply(const QString& document, const MasterData::Sql& hold, const QString& seen,
                                           const std::function<QString()>& stateNow,
                                           const std::function<bool(WriteTransaction&)>& write)
{
    bool stale = false;
    const auto run = [&]() -> Result {
        WriteTransaction wt(WriteTransaction::Report::Alert, document);
        if (wt.failed())
            return Result::Failed;
        // The document held until the commit: a save of it waits, and one committed before shows in its state.
        sSQL = hold.text + oCnn->dialect().forUpdate();
        const auto held = oCnn->query(sSQL, hold.params);
        if (!held || !held->isOpen()) {
            wt.fail(0, oCnn->errorText());
            return Result::Failed;
        }
        if (held->Eof()) {
            stale = true;
            return Result::Stale;
        }
        const QString now = stateNow();
        if (now.isNull()) {
            wt.fail(0, oCnn->errorText());
            return Result::Failed;
        }
        if (now != seen) {
            stale = true;
            return Result::Stale;  // rolled back when wt goes, before the operator is told
        }
        oCnn->pause("approval-checked");
        if (!write(wt))
            return Result::Failed;
        return wt.commit() ? Result::Done : Result::Failed;
    };
    const Result result = run();
    if (stale)
        oSystem->SayAlert(staleText(document));
    return result;
}

QString ApprovalGuard::staleText(const QString& document)
{
    return document + QStringLiteral(" telah diubah di komputer lain sejak ditampilkan, periksa kembali...!!!");
}
