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
};

}  // namespace costing
