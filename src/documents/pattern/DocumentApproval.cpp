/*
 * Guards an approval or its withdrawal from the operator's click to the reread of the list. The
 * checks and the question come first, then the document's row is held and its state compared with
 * what the approver saw, so a document changed in between is not written. Runs over a range hold
 * their documents through the caller's WriteTransaction and pass each failed step to stepFailed,
 * which moves it from the shared sErrMsg into that transaction. Whether a read failed is judged by
 * comparing the connection's failure count before and after it, since an old error text can
 * outlive the work that caused it.
 */
#include "documents/pattern/DocumentApproval.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "masters/pattern/WriteTransaction.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/SaveSteps.h"

#include <QSet>

bool DocumentApproval::allowed(bool approve, const QString& approver) const
{
    // An approver made of blanks counts as nobody, so such a row can still be approved.
    const bool approved = !approver.trimmed().isEmpty();
    if (approve && approved) {
        oSystem->SayAlert(approvedBy + approver + QStringLiteral("...!!!"));
        return false;
    }
    if (!approve && !approved && !notApproved.isEmpty()) {
        oSystem->SayAlert(notApproved);
        return false;
    }
    // The conditional covers the whole "or": an approval uses noRight, and so does a withdrawal
    // that declares no text of its own.
    return oSystem->AllowOrRefuse(module, approve ? approveRight : withdrawRight,
                                  approve || noWithdrawRight.isEmpty() ? noRight : noWithdrawRight);
}

bool DocumentApproval::asked(bool approve) const
{
    return oSystem->AskDialog(QStringLiteral("Apakah anda yakin untuk ") + (approve ? approveWord : withdrawWord)
                              + QStringLiteral(" transaksi ini...?"));
}

ApprovalGuard::Result DocumentApproval::applySeen(const QString& document, const QString& table, const QString& numberField,
                                                  const QString& number, const QString& kind, const QString& seen,
                                                  const std::function<QString()>& stateNow,
                                                  const std::function<bool(WriteTransaction&)>& write)
{
    // Table and column names cannot be bound, so they are joined into the text and must come from
    // the program, while the number goes in as a parameter.
    MasterData::Sql hold(QStringLiteral(" select ") + numberField + QStringLiteral(" from ") + table
                         + QStringLiteral(" where PTID=? and LOID=? and ") + numberField + QStringLiteral("=?"));
    hold.params = {sPTID, sLOID, number};
    // The kind is added last in both text and parameters: company, location, number, kind. A
    // condition put between them must keep the two in step.
    if (!kind.isEmpty()) {
        hold << " and Tipe=";
        hold.bind(kind);
    }
    return ApprovalGuard::apply(document, hold, seen, stateNow, write);
}

// The result is compared as plain text, so the state seen and the state read later must be built
// from the same columns in the same order. A text "AB " and a figure 12.5 give "AB|12.5000|". The
// separator keeps "A", "BC" apart from "AB", "C", and a figure that differs only beyond the fourth
// decimal counts as unchanged.
QString DocumentApproval::rowState(const db::Recordset& row, std::initializer_list<const char*> texts,
                                   std::initializer_list<const char*> figures)
{
    QString state;
    for (const char* field : texts)
        state += row.text(QString::fromLatin1(field)).trimmed() + QLatin1Char('|');
    for (const char* field : figures)
        state += QString::number(row.number(QString::fromLatin1(field)), 'f', 4) + QLatin1Char('|');
    return state;
}

QString DocumentApproval::stateNow(const MasterData::Sql& query, QString (*state)(const db::Recordset&))
{
    sSQL = query.text;
    const auto rs = oCnn->query(query.text, query.params);
    if (!rs || !rs->isOpen())
        return QString();
    // QStringLiteral("") is empty but not null, unlike the QString() above. A caller tells a
    // missing document from a failed read with isNull(); isEmpty() is true for both.
    return rs->Eof() ? QStringLiteral("") : state(*rs);
}

std::optional<QStringList> DocumentApproval::holdRange(WriteTransaction& wt, const MasterData::Sql& selection)
{
    if (wt.failed())
        return std::nullopt;
    sSQL = selection.text;
    auto rs = oCnn->query(selection.text + oCnn->dialect().forUpdate(QStringLiteral("a")), selection.params);
    // Held now: on PostgreSQL a second read judges the selection's conditions (a document drawing on one, say)
    // as another workstation committed them while this one waited.
    if (rs && rs->isOpen() && oCnn->backend() == db::Backend::PostgreSQL)
        rs = oCnn->query(selection.text + oCnn->dialect().forUpdate(QStringLiteral("a")), selection.params);
    if (!rs || !rs->isOpen()) {
        sErrMsg.clear();  // the read's own failure, never a text left before
        // With the text cleared, stepFailed falls back on the newest database failure met since
        // the transaction began.
        stepFailed(wt);
        return std::nullopt;
    }
    oCnn->pause("range-held");
    QStringList numbers;
    // A range without documents gives an empty list, which is a valid answer and differs from the
    // nullopt of a failed read.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        numbers << rs->value(0).toString();
    return numbers;
}

std::optional<QStringList> DocumentApproval::withdrawalHeld(WriteTransaction& wt, const MasterData::Sql& approved,
                                                            const QStringList& taken, const char* key, const char* otherCaption,
                                                            const char* otherNamedBy)
{
    if (wt.failed())
        return std::nullopt;
    sSQL = approved.text;
    db::Recordset rows;
    if (!oCnn->fill(approved.text, rows, approved.params)) {
        sErrMsg.clear();
        stepFailed(wt);
        return std::nullopt;
    }
    // Numbers are compared trimmed and in upper case, so "op-1 " in one list matches "OP-1" in the
    // other.
    QSet<QString> took;
    for (const QString& n : taken)
        took.insert(n.trimmed().toUpper());
    QStringList left;
    // What is left keeps its own letter case, because the same text is the key looked up in the
    // holders below.
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        if (!took.contains(rows.value(0).toString().trimmed().toUpper()))
            left << rows.value(0).toString().trimmed();
    // The run took its whole approved range, or there was nothing approved in it: no refusals and
    // no failure.
    if (left.isEmpty())
        return QStringList();
    // Cleared before the lookup, so that if it fails stepFailed reports what the lookup left and
    // not an older text.
    nErrNo = 0;
    sErrMsg.clear();
    const std::optional<QHash<QString, QString>> holders = drawn::holdersOf(key, left, drawn::Change::Withdraw);
    if (!holders) {
        stepFailed(wt);
        return std::nullopt;
    }
    QStringList held;
    // Example: approved OP-1, OP-2 and OP-3 with only OP-1 taken give two refusal texts, in the
    // order read, and the run goes on. Had none been taken, all three texts would fail the
    // transaction together.
    for (const QString& n : left) {
        if (holders->contains(n)) {
            held << holders->value(n);
            continue;
        }
        // Named by a document outside the drawn pairs (an invoice naming the order): asked for it alone.
        const std::optional<QVariant> by = savesteps::value(QLatin1String(otherNamedBy), {sPTID, sLOID, n});
        if (!by) {
            stepFailed(wt);
            return std::nullopt;
        }
        const QString holder = by->toString().trimmed();
        held << drawn::heldText(drawn::source(key), n, QLatin1String(otherCaption), holder.isEmpty() ? QStringLiteral("-") : holder,
                                drawn::Change::Withdraw);
    }
    // A withdrawal that took none of its range and left some for the documents naming them is refused with them:
    // the approval stays.
    if (!held.isEmpty() && taken.isEmpty()) {
        wt.fail(-1, held.join(QLatin1Char('\n')));
        return std::nullopt;
    }
    return held;
}

std::optional<DocumentApproval::MetFailure> DocumentApproval::failureSince(quint64 before)
{
    // The count only tells that something failed since `before`; the details come from the list of
    // recent failures, which is checked for being empty as well.
    if (db::Connection::failureCount() <= before)
        return std::nullopt;
    const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
    if (recent.isEmpty())
        return std::nullopt;
    const db::Connection::Failure& met = recent.last();
    MetFailure f;
    // One error "X" met by statement "S" becomes "X\r\rSp: S".
    for (const db::NativeError& e : met.errors)
        f.raw += e.description + QLatin1Char('\r');
    if (!met.statement.isEmpty())
        f.raw += QStringLiteral("\rSp: ") + met.statement;
    f.errors = met.errors;
    return f;
}

bool DocumentApproval::stepFailed(WriteTransaction& wt)
{
    // Copied before the shared state is cleared. The clearing also happens when the transaction
    // has already failed, so the text cannot be told again by a later step.
    QString msg = sErrMsg;
    nErrNo = 0;
    sErrMsg.clear();
    // The first failure stands; this later one is dropped.
    if (wt.failed())
        return false;
    if (msg.isEmpty()) {
        if (const std::optional<MetFailure> met = failureSince(wt.failuresAtStart())) {
            msg = met->raw;
        } else {
            // sSQL is logged as the step that failed, which is why the reads here set it before
            // they run.
            failure::log(QStringLiteral("a step of a write failed without a message"), sSQL);
            msg = failure::notDoneText(failure::Doing::workOr(QString()));
        }
    }
    wt.fail(-1, msg);
    return false;
}

QString DocumentApproval::refreshFailedText(bool approve, bool stored)
{
    // Nothing stored (the approval's own failure or refusal was told): the list's read named as a step of the work
    // under way ("Approve OP-1: daftar tidak dapat dibaca ulang ...").
    if (!stored)
        return failure::Doing::step(QStringLiteral("Daftar tidak dapat dibaca ulang dari database...!!!"));
    return (approve ? QStringLiteral("Approve") : QStringLiteral("Pembatalan approve"))
           + QStringLiteral(" telah disimpan, tetapi daftar tidak dapat dibaca ulang dari database...!!!");
}

bool DocumentApproval::readRow(const std::function<void()>& read)
{
    // Two counters are needed: one shows that a read failed, the other whether the operator has
    // already been told, so that one failure gives one message.
    const quint64 failures = db::Connection::failureCount();
    const quint64 told = oSystem->toldCount();
    read();
    if (db::Connection::failureCount() == failures)
        return true;
    if (oSystem->toldCount() == told)
        oSystem->SayAlert(failure::worded(QStringLiteral("Membaca data"), oCnn->errorText(), true));
    // The failure has been told by now; left in place it would be taken for the failure of a later
    // step.
    nErrNo = 0;
    sErrMsg.clear();
    return false;
}

void DocumentApproval::refreshAfter(const std::function<void()>& refresh, bool approve, bool stored)
{
    const quint64 before = db::Connection::failureCount();
    refresh();
    if (db::Connection::failureCount() == before)
        return;
    // The newest failure may still be absent from the recent list; the log entry is then made with
    // an empty text, so the operator gets a reference either way.
    const std::optional<MetFailure> met = failureSince(before);
    const QString ref = failure::log(met ? met->raw : QString(), sSQL);
    nErrNo = 0;
    sErrMsg.clear();
    oSystem->SayAlert(refreshFailedText(approve, stored) + failure::referenceText(ref));
}
