#pragma once

#include <QString>
#include <QStringList>

namespace costing {

// What a data class's Post (posting or unposting a range of documents) answers its list window.
//
// How a document list uses it: after frmPost confirmed a range, the list window copies the range into its data
// class and calls Post(post flag); it refreshes its list only when the result is completed(). Post has
// already told the operator what went wrong (its refusal or the database's error) before it returns, so the
// list window shows nothing more.
//
//   Completed   the documents in numbers() were posted (or unposted); everything of it is committed.
//   NothingToDo no document of the range needed the change; nothing was written.
//   Refused     a rule refused the range (the posting gate, a missing stock quantity, ...); message() holds the
//               text the operator was shown; nothing was written.
//   Failed      a statement failed; message() holds the error shown; the whole transaction was rolled back.
class PostResult {
public:
    enum class Kind { Completed, NothingToDo, Refused, Failed };

    static PostResult completed(const QStringList& numbers) { return PostResult(Kind::Completed, numbers, {}); }
    static PostResult nothingToDo() { return PostResult(Kind::NothingToDo, {}, {}); }
    // The same answer counting the documents of the range that another workstation had changed by the time
    // this run held them (see PassedOver below): they were passed over, not posted (or unposted) twice.
    PostResult withPassedOver(int count) const
    {
        PostResult r = *this;
        r.m_passedOver = count;
        return r;
    }
    static PostResult refused(const QString& message) { return PostResult(Kind::Refused, {}, message); }
    static PostResult failed(const QString& error) { return PostResult(Kind::Failed, {}, error); }

    Kind kind() const { return m_kind; }
    bool isCompleted() const { return m_kind == Kind::Completed; }
    // The list window re-reads its list only after a completed run.
    bool refreshesList() const { return m_kind == Kind::Completed; }
    // The document numbers posted or unposted, in the order they were done (Completed only).
    const QStringList& numbers() const { return m_numbers; }
    // The refusal text or the error (Refused, Failed); empty otherwise.
    const QString& message() const { return m_message; }

    // Documents of the range passed over because another workstation posted (or unposted) them first.
    int passedOver() const { return m_passedOver; }
    // Documents of the range an unposting left out because a later document holds them, each as the refusal
    // naming its holder ("Invoice INV09 diselesaikan oleh Validasi PAY01, tidak dapat di-unposting...!!!"): the
    // run tells none of them, its list window does (they are not "not posted").
    const QStringList& held() const { return m_held; }
    PostResult withHeld(const QStringList& held) const
    {
        PostResult r = *this;
        r.m_held = held;
        return r;
    }
    // "<n> dokumen dilewati karena telah diproses di komputer lain...!!!"
    static QString passedOverText(int count);

    // "Completed", "NothingToDo", "Refused", "Failed": for logs and test output.
    static QString kindName(Kind kind);

private:
    PostResult(Kind kind, QStringList numbers, QString message)
        : m_kind(kind), m_numbers(std::move(numbers)), m_message(std::move(message))
    {
    }

    Kind m_kind;
    QStringList m_numbers;
    QString m_message;
    int m_passedOver = 0;
    QStringList m_held;
};

// The documents of a run's number range as the operator's messages name them: "A" or "A s/d B".
inline QString documentRange(const QString& first, const QString& last)
{
    return first == last ? first : first + QStringLiteral(" s/d ") + last;
}

// How a posting run tells the documents another workstation took first. Before its transaction the run reads
// the numbers its range asks for (`before`, what the operator asked for when starting it); under the costing
// lock it selects them again with the rows held (Dialect::forUpdate) and the state re-checked, and works only
// on those. The numbers of `before` missing from that selection are passed over; a run shows
// PostResult::passedOverText when there are any.
class PassedOver {
public:
    // Reads the numbers (first column) of the select; a failure throws costing::DatabaseError.
    void readBefore(const QString& sql, const QVariantList& params);
    // How many numbers of the first read are not among `selected` (compared without regard to case).
    int count(const QStringList& selected) const;
    // Those numbers themselves, in the order of the first read.
    QStringList missing(const QStringList& selected) const;
    // Says passedOverText to the operator when `count` is not 0.
    static void tell(int count);

private:
    QStringList m_before;
};

}  // namespace costing
