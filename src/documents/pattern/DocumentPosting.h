#pragma once

#include "costing/PostResult.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace costing {
class AsPrinted;
class PostingRun;
}
namespace db {
class Recordset;
}

// The posting steps every document shares, on the data class alone (a print service posts without its list
// window): the range handed to the data class's Post, and the posting that follows a document's first real
// print. A data class that posts has Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2 and
// Post(bool) -> costing::PostResult; one posted after a print also NoFaktur, Tanggal and Posted.
namespace documents {

// The dates and numbers a posting run covers (the posting dialog's Date1, Date2, Faktur1, Faktur2); `more` goes
// to Post after the flag (an ordering document's approval run answers what it kept).
struct PostingRangeValues {
    QDate from, to;
    QString first, last;
};

template <class Data, class... More>
auto postRange(Data& d, bool post, const PostingRangeValues& range, More... more)
{
    d.Post_Date1 = range.from;
    d.Post_Date2 = range.to;
    d.Post_Faktur1 = range.first;
    d.Post_Faktur2 = range.last;
    return d.Post(post, more...);
}

// What a completed run did, as the operator is told it: "<range> telah diposting" or "Posting <range> telah
// dibatalkan"; empty for a run that posted nothing.
QString postingNote(const costing::PostResult& result, bool post);
// The note of a completed run on the main window's status line, where the operator looks after a posting (the
// posting dialog's run, and a print that posts its document as the dialog would); nothing for a run that posted
// nothing. Answers the note.
QString tellPosting(const costing::PostResult& result, bool post);
// A document whose real print set its posted mark (a document that only marks, without a posting run): said on
// the status line as a run's posting is.
void tellPostedByPrint(const QString& number);

// Whether a printed document dated `date` may be posted now (PostingGate::check on the module); a refusal is
// shown, followed by `refusalTail`.
bool printedPostAllowed(const QString& module, const QDate& date, const QString& refusalTail = QString());

// What a print that posts went to paper from: the document's stored rows. A document declares them (its data
// class's printedRows()): the header table first, then every table of its lines, each keyed by company,
// location, number and kind, the header naming the document for the operator.
struct PrintedRows {
    QString document;  // "Surat Jalan S01"
    QString number;    // NoFaktur
    QString kind;      // Tipe
    QStringList tables;
};
// The document's stored rows as one text: every column of every row of its tables (but the print marks and
// follow-up notes, which no posting books and a print itself writes), the rows in no particular order; a save of
// the document elsewhere changes it, even one that stores the same figures again (its lines are written anew).
// A print that posts reads it before it reads what it prints, and its posting compares it under the document's
// hold. A null text when a read failed (the connection's error text tells it).
QString printedState(const PrintedRows& rows);

// A print's posting held to what went to paper (`seen`, printedState read before the print's rows), for as long
// as it lives: the posting run that holds the document reads its state again under the hold and compares
// (ApprovalGuard::compareSeen, as approvals compare what the approver saw); changed, the run posts nothing and
// the operator is told "<document> telah diubah di komputer lain sejak dicetak, ..."; a failed read fails the
// run.
class PostAsPrinted {
public:
    PostAsPrinted(const PrintedRows& rows, const QString& seen);
    ~PostAsPrinted();

private:
    std::unique_ptr<costing::AsPrinted> m_hold;
};

// The steps of readPrinted; `shown` and `storedNow` empty: the document states no list row.
QString readPrintedState(const PrintedRows& rows, const std::function<QString()>& shown, const std::function<QString()>& storedNow);

// What a print that posts reads before anything else of the document it prints: the state of its stored rows
// (printedState of the data class's printedRows()). Then, where the document states what its list row shows of
// it (the state its approvals compare: Data::approvalState of the row and of the document read now), the
// figures the print takes from the list's row are checked to be the document's as stored: a list read before
// another workstation changed the document refuses with ApprovalGuard::staleText. A failed read is told,
// worded with the work under way (failure::Doing). Null when the print may not go on.
template <class Data>
QString readPrinted(Data& d)
{
    const PrintedRows rows = d.printedRows();
    std::function<QString()> shown, storedNow;
    if constexpr (requires(Data& x, const db::Recordset& r) {
                      { Data::approvalState(r) } -> std::convertible_to<QString>;
                      { x.approvalState(rows.number) } -> std::convertible_to<QString>;
                  }) {
        shown = [&d]() -> QString {
            const db::Recordset* row = d.DataSource(0);
            return row && row->isOpen() && !row->Eof() ? Data::approvalState(*row) : QString();
        };
        storedNow = [&d, &rows] { return d.approvalState(rows.number); };
    }
    return readPrintedState(rows, shown, storedNow);
}

// The steps of printedPostWouldPass: the gate asked silently, then `post` inside a transaction rolled back.
bool trialPosting(const QString& module, const QDate& date, const std::function<costing::PostResult()>& post);

// Whether the posting a print runs once the document went to paper would pass: tried now over the document's own
// number and `date` (the document's date unless given) and rolled back, before anything is printed, so that a
// product the stock does not hold (or any other refusal of the run) is told, as the run tells it, while nothing
// is on paper yet; false then, and after a failure (told). A document the gate refuses is not tried: its print
// goes to paper and the gate's refusal is told after it, the document left printed and unposted.
template <class Data>
bool printedPostWouldPass(Data& d, const QString& module, QDate date = QDate())
{
    if (!date.isValid())
        date = d.Tanggal;
    if (d.Posted)
        return true;
    return trialPosting(module, date, [&d, date] { return postRange(d, true, {date, date, d.NoFaktur, d.NoFaktur}); });
}

// A document printed for real while unposted is posted now over its own number and `date` (the document's date
// unless given), through the same gate as the posting dialog, held to what went to paper (`seen`, readPrinted
// before the print read its rows: PostAsPrinted), and the posting said on the status line. Nothing (and no run)
// for a posted document or a refusal of the gate; otherwise the run's answer (refused, told, when the document
// changed since the print read it).
template <class Data>
std::optional<costing::PostResult> postPrinted(Data& d, const QString& module, const QString& seen,
                                               const QString& refusalTail = QString(), QDate date = QDate())
{
    if (!date.isValid())
        date = d.Tanggal;
    if (d.Posted || !printedPostAllowed(module, date, refusalTail))
        return std::nullopt;
    const PostAsPrinted asPrinted(d.printedRows(), seen);
    const costing::PostResult result = postRange(d, true, {date, date, d.NoFaktur, d.NoFaktur});
    tellPosting(result, true);
    return result;
}

// The steps of one posting (or unposting) run over the documents a costing::PostingRun selects.
struct PostingSteps {
    // Among the held rows (at their first row) and their numbers, the documents whose journal is written or
    // removed; empty: every number.
    std::function<QStringList(db::Recordset& rows, const QStringList& numbers)> journalled;
    // Writes or removes the journals of `part`, a few hundred documents at a time; throws on a failure
    // (costing::DatabaseError, or a journal builder's error).
    std::function<void(const QStringList& part)> journal;
    // The flag update over exactly the held documents: its text up to "... NoFaktur in" and its parameters.
    QString flagUpdate;
    QVariantList flagParams;
    // After the flag update, over the held documents a few hundred at a time: what they change on the documents
    // they draw on (what receipts brought of their orders); throws costing::DatabaseError on a failure. None: nothing.
    std::function<void(const QStringList& part)> sources;
};

// Runs `steps` in one transaction: the selection held under the costing lock (a refusal of the gate comes back
// as it is), the journals with the progress window stepped, the flag update, the commit. Any failure rolls
// everything back, is shown (SayAlert; the database's text in the system's words for the range first..last)
// and comes back as failed; a refusal (PostingRefused) likewise, as refused.
costing::PostResult runPosting(costing::PostingRun& run, const PostingSteps& steps, const QString& first, const QString& last);

// Thrown by a run's journal step when the run may not go on (a document of it is held by a later one): runPosting
// rolls everything back, shows `text` and answers PostResult::refused.
struct PostingRefused {
    QString text;
};

}  // namespace documents
