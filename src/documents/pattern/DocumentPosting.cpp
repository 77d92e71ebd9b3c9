#include "documents/pattern/DocumentPosting.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/PostingGate.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "ledger/JournalError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/StatusNote.h"
#include "platform/ui/WindowHost.h"

#include <QMainWindow>

#include <stdexcept>

namespace documents {

QString postingNote(const costing::PostResult& result, bool post)
{
    if (!result.isCompleted() || result.numbers().isEmpty())
        return QString();
    const QString done = costing::documentRange(result.numbers().first(), result.numbers().last());
    return post ? done + QStringLiteral(" telah diposting") : QStringLiteral("Posting ") + done + QStringLiteral(" telah dibatalkan");
}

namespace {

void showOnStatusLine(const QString& note)
{
    if (auto* main = qobject_cast<QMainWindow*>(ui::WindowHost::mainWindow()))
        ui::showStatusNote(main, note);
}

}  // namespace

QString tellPosting(const costing::PostResult& result, bool post)
{
    const QString note = postingNote(result, post);
    if (!note.isEmpty())
        showOnStatusLine(note);
    return note;
}

void tellPostedByPrint(const QString& number)
{
    showOnStatusLine(postingNote(costing::PostResult::completed({number}), true));
}

bool printedPostAllowed(const QString& module, const QDate& date, const QString& refusalTail)
{
    const costing::PostingGate::Verdict gate = costing::PostingGate::check(module, date);
    if (gate.allowed())
        return true;
    oSystem->SayAlert(gate.refusal() + refusalTail);
    return false;
}

costing::PostResult runPosting(costing::PostingRun& run, const PostingSteps& steps, const QString& first, const QString& last)
{
    auto failed = [](const QString& text) {
        oSystem->SayAlert(text);
        nErrNo = 0;
        sErrMsg.clear();
        return costing::PostResult::failed(text);
    };
    try {
        run.readBefore();
        db::TransactionGuard tx(*oCnn);
        if (auto refused = run.hold(tx))
            return *refused;
        const QStringList& numbers = run.numbers();
        if (numbers.isEmpty()) {
            // What was passed over is read (and named) while the documents are still held.
            const costing::PostResult nothing = run.finish({});
            tx.rollback();
            return nothing;
        }
        const QStringList journalled = steps.journalled ? steps.journalled(run.rows(), numbers) : numbers;
        auto bar = frmProcess::forRun(int(journalled.size()));
        constexpr qsizetype kPart = 200;
        for (qsizetype from = 0; from < journalled.size(); from += kPart) {
            const QStringList part = journalled.mid(from, kPart);
            steps.journal(part);
            for (qsizetype i = 0; bar && i < part.size(); ++i)
                bar->Process();
        }
        bar.reset();
        costing::NumberList::exec(steps.flagUpdate, steps.flagParams, numbers);
        if (!tx.commit())
            throw costing::DatabaseError(oCnn->errorText());
        return run.finish(numbers);
    } catch (const costing::DatabaseError& e) {
        return failed(e.operatorText(costing::documentRange(first, last)));
    } catch (const ledger::JournalError& e) {
        // A journal statement's failure named with the work and the journal; a journal builder's refusal: its own
        // text.
        return failed(clash::journalText(costing::documentRange(first, last), e.text()));
    } catch (const std::runtime_error& e) {
        return failed(QString::fromStdString(e.what()));
    } catch (const PostingRefused& r) {
        oSystem->SayAlert(r.text);
        return costing::PostResult::refused(r.text);
    }
}

}  // namespace documents
