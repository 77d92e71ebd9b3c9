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
        switch (compareSeen(seen, stateNow)) {
        case Result::Failed:
            wt.fail(0, oCnn->errorText());
            return Result::Failed;
        case Result::Stale:
            stale = true;
            return Result::Stale;  // rolled back when wt goes, before the operator is told
        case Result::Done:
            break;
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

ApprovalGuard::Result ApprovalGuard::compareSeen(const QString& seen, const std::function<QString()>& stateNow)
{
    const QString now = stateNow();
    if (now.isNull())
        return Result::Failed;
    return now == seen ? Result::Done : Result::Stale;
}

QString ApprovalGuard::changedSincePrintedText(const QString& document)
{
    return document + QStringLiteral(" telah diubah di komputer lain sejak dicetak, tidak ada yang diposting: periksa kembali lalu "
                                     "cetak ulang...!!!");
}

QString ApprovalGuard::staleText(const QString& document)
{
    return document + QStringLiteral(" telah diubah di komputer lain sejak ditampilkan, periksa kembali...!!!");
}
