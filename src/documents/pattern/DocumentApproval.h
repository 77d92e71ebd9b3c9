#pragma once

#include "masters/pattern/ApprovalGuard.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

#include <functional>
#include <optional>

// The approval a document declares (Approve / Un Approv of its list) and the guards every approval runs, in
// this order, after the document's own guards (a posted document, the close date, ...):
//   1. approving a document somebody approved      -> approvedBy + <who> + "...!!!"
//   2. withdrawing an approval nobody gave         -> notApproved (when declared)
//   3. the right (approveRight / withdrawRight of module) -> noRight / noWithdrawRight
//   4. the question "Apakah anda yakin untuk <approveWord | withdrawWord> transaksi ini...?"
// A document whose approval asks in another way (a dialog that confirms) runs allowed() and leaves asked().
struct DocumentApproval {
    QString module{};
    int approveRight = 5;
    int withdrawRight = 5;
    QString approvedBy{};       // "Maaf!, transaksi ... telah disetujui oleh "
    QString notApproved{};      // empty: a withdrawal is not checked for an approval
    QString noRight{};
    QString noWithdrawRight{};  // empty: noRight
    QString approveWord = QStringLiteral("menyetujui");
    QString withdrawWord = QStringLiteral("menbatalin approve");

    // Steps 1 to 3 for the document whose approver is `approver` (empty: not approved); a refusal is shown.
    bool allowed(bool approve, const QString& approver) const;
    // Step 4: the operator's answer.
    bool asked(bool approve) const;
    // All four.
    bool confirmed(bool approve, const QString& approver) const { return allowed(approve, approver) && asked(approve); }

    // Approve / Un Approv of the current row of the list of `d` (nothing on an empty list): the row read
    // (GetData) with the state its approver sees (Data::approvalState of the row), all four steps on its
    // ApproveBy, then `apply(seen)`, which answers the approval's result; unless it failed the list is read
    // again (refreshAfter).
    template <class Data, class Apply>
    void onCurrentRow(Data& d, bool approve, Apply apply) const
    {
        db::Recordset& row = *d.DataSource(0);
        if (!row.isOpen() || row.Eof())
            return;
        // A row whose read failed (a sum of it, a name) is not what the approver would approve: nothing more.
        if (!readRow([&d] { d.GetData(); }))
            return;
        const QString seen = Data::approvalState(row);
        if (!confirmed(approve, d.ApproveBy))
            return;
        const ApprovalGuard::Result r = apply(seen);
        if (r != ApprovalGuard::Result::Failed)
            refreshAfter([&d] { d.Refresh(); }, approve, r == ApprovalGuard::Result::Done);
    }
    // The list read again (`refresh`) after an approval or its withdrawal: a read that fails is told as such, and
    // when the approval was `stored` that it stands ("... telah disimpan, tetapi daftar tidak dapat dibaca
    // ulang"), with the failure's reference in the log.
    static void refreshAfter(const std::function<void()>& refresh, bool approve, bool stored);
    // Runs `read` (the current row's): false when a read of it failed, the failure told once (by the read, else
    // here as the row's read).
    static bool readRow(const std::function<void()>& read);
    static QString refreshFailedText(bool approve, bool stored);
    // The approval's statements of one document as its approver saw it (ApprovalGuard::apply): `document`
    // names it, its header row (`numberField` of `table` at the login company and location, and of the kind
    // `kind` in Tipe when given) is held, `stateNow` reads its state again under that lock, `write` runs
    // only while that is still `seen`.
    static ApprovalGuard::Result applySeen(const QString& document, const QString& table, const QString& numberField,
                                           const QString& number, const QString& kind, const QString& seen,
                                           const std::function<QString()>& stateNow,
                                           const std::function<bool(WriteTransaction&)>& write);
    // A row as its approver sees it: the `texts` columns trimmed, then the `figures` columns to four places, each
    // followed by '|'.
    static QString rowState(const db::Recordset& row, std::initializer_list<const char*> texts,
                            std::initializer_list<const char*> figures);
    // What an approver sees of a document now: `state` of the first row `query` reads; a null text when the read
    // failed, an empty one when the document is not there.
    static QString stateNow(const MasterData::Sql& query, QString (*state)(const db::Recordset&));
    // The ordering documents of an approval run over a range (`selection`: their number in its first column,
    // the table aliased a) held until `wt` ends, their state read again under the lock: one another workstation
    // approved or withdrew meanwhile drops out, and a save of one waits. Nothing when the read failed (`wt` then
    // failed with the connection's text).
    static std::optional<QStringList> holdRange(WriteTransaction& wt, const MasterData::Sql& selection);
    // The approved documents of a withdrawal's range that it leaves out of `taken` because later documents name
    // them (`approved`: the range's approved documents, number first, alias a): each as the refusal naming the
    // first document that holds it (drawn source `key`, read once for all of them; else the first of
    // `otherCaption` that `otherNamedBy` finds, PTID, LOID and the number bound), in number order. Nothing when a
    // read failed (`wt` then failed with it), and when the run took none of the range but left some (`wt` then
    // failed with them: the approval stays; the caller tells the list it gets once it committed).
    static std::optional<QStringList> withdrawalHeld(WriteTransaction& wt, const MasterData::Sql& approved, const QStringList& taken,
                                                     const char* key, const char* otherCaption, const char* otherNamedBy);
    // A step of the run that failed in the shared error state (a state recompute) fails `wt` with its text, the
    // state left clear. A step that left no text fails it with the last failure of the database met since `wt`
    // began, or, with none, as the program's own failure ("Proses gagal: tidak ada yang disimpan...!!!", the step
    // logged). Always false.
    static bool stepFailed(WriteTransaction& wt);

    // The newest failure of the database a connection met after db::Connection::failureCount() stood at
    // `before`, its text as the shared error state records it (each description ended by '\r', then "\rSp: " and
    // the statement). None when no failure came after: the connection's last errors are never read for it, since
    // they outlive the work that met them (a success does not clear them) and may be a failure already told.
    struct MetFailure {
        QString raw;
        QList<db::NativeError> errors;
    };
    static std::optional<MetFailure> failureSince(quint64 before);
};
