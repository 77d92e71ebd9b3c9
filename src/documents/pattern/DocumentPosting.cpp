#include "documents/pattern/DocumentPosting.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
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

#include "masters/pattern/ApprovalGuard.h"

#include <QCryptographicHash>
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

namespace {

// Columns a print writes itself or that follow a document up after it went out: no posting books them.
bool unbooked(const QString& column)
{
    static const QStringList marks{QStringLiteral("prninv"), QStringLiteral("prnfp"), QStringLiteral("prnkw"),
                                   QStringLiteral("isprint"), QStringLiteral("notes"), QStringLiteral("notespic"),
                                   QStringLiteral("notesupdate"), QStringLiteral("custrecdate")};
    return marks.contains(column.toLower());
}

}  // namespace

QString printedState(const PrintedRows& rows)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& table : rows.tables) {
        sSQL = QStringLiteral("select * from ") + table + QStringLiteral(" where PTID=? and LOID=? and NoFaktur=? and Tipe=?");
        const auto rs = oCnn->query(sSQL, {sPTID, sLOID, rows.number, rows.kind});
        if (!rs || !rs->isOpen())
            return QString();
        // Each row as its columns by name; the rows sorted, so that the order the server gives them in is no change.
        QStringList texts;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QString name = rs->fieldName(c);
                if (unbooked(name))
                    continue;
                const QVariant v = rs->value(c);
                cells << name.toLower() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("\\N") : v.toString());
            }
            cells.sort();
            texts << cells.join(QChar(0x1f));
        }
        texts.sort();
        digest.addData((table.toLower() + QChar(0x1d) + texts.join(QChar(0x1e)) + QChar(0x1d)).toUtf8());
    }
    return QString::fromLatin1(digest.result().toHex());
}

PostAsPrinted::PostAsPrinted(const PrintedRows& rows, const QString& seen)
    : m_hold(std::make_unique<costing::AsPrinted>(rows.number, [rows, seen]() -> std::optional<QString> {
          switch (ApprovalGuard::compareSeen(seen, [&rows] { return printedState(rows); })) {
          case ApprovalGuard::Result::Done:
              return std::nullopt;
          case ApprovalGuard::Result::Stale:
              return ApprovalGuard::changedSincePrintedText(rows.document);
          case ApprovalGuard::Result::Failed:
              break;
          }
          throw costing::DatabaseError(oCnn->errorText());
      }))
{
}

PostAsPrinted::~PostAsPrinted() = default;

bool trialPosting(const QString& module, const QDate& date, const std::function<costing::PostResult()>& post)
{
    if (!costing::PostingGate::check(module, date).allowed())
        return true;
    // The run's own transaction nests in this one, whose end rolls back whatever the run did.
    db::TransactionGuard trial(*oCnn);
    if (!trial.active()) {
        oSystem->SayAlert(costing::DatabaseError(oCnn->errorText()).operatorText(failure::Doing::current()));
        nErrNo = 0;
        sErrMsg.clear();
        return false;
    }
    // The gate as the run will ask it under the costing lock: a close or lock date another workstation moved
    // meanwhile is the posting's to tell after the print, as every refusal of the gate is.
    try {
        costing::lockLayers();
        if (!costing::PostingGate::recheck(date).allowed())
            return true;
    } catch (const costing::DatabaseError& e) {
        trial.rollback();
        oSystem->SayAlert(e.operatorText(failure::Doing::current()));
        nErrNo = 0;
        sErrMsg.clear();
        return false;
    }
    const costing::PostResult result = post();
    trial.rollback();
    return result.kind() == costing::PostResult::Kind::Completed || result.kind() == costing::PostResult::Kind::NothingToDo;
}

QString readPrintedState(const PrintedRows& rows, const std::function<QString()>& shown, const std::function<QString()>& storedNow)
{
    const auto unread = [] {
        nErrNo = 0;
        sErrMsg.clear();
        oSystem->SayError(failure::worded(failure::Doing::current(), oCnn->errorText(), true));
        return QString();
    };
    // First what the posting will compare, then the list's row against the document as stored: a change after
    // this read is the posting's to find.
    const QString seen = printedState(rows);
    if (seen.isNull())
        return unread();
    if (!shown)
        return seen;
    const QString listed = shown();
    if (listed.isNull())
        return seen;  // no row: the print has read the document itself
    // A document its list view no longer shows (its customer gone, say) is the print's own reads to tell.
    QString now;
    const auto storedOrShown = [&] {
        now = storedNow();
        return now.isNull() || !now.isEmpty() ? now : listed;
    };
    switch (ApprovalGuard::compareSeen(listed, storedOrShown)) {
    case ApprovalGuard::Result::Done:
        return seen;
    case ApprovalGuard::Result::Stale:
        oSystem->SayAlert(ApprovalGuard::staleText(rows.document));
        return QString();
    case ApprovalGuard::Result::Failed:
        break;
    }
    return unread();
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
        if (steps.sources)
            for (qsizetype from = 0; from < numbers.size(); from += kPart)
                steps.sources(numbers.mid(from, kPart));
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
