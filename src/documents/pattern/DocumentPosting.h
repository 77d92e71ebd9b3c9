#pragma once

#include "costing/PostResult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace costing {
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

// A document printed for real while unposted is posted now over its own number and date, through the same gate
// as the posting dialog, and the posting said on the status line. Nothing (and no run) for a posted document or a
// refusal; otherwise the run's answer.
template <class Data>
std::optional<costing::PostResult> postPrinted(Data& d, const QString& module, const QString& refusalTail = QString())
{
    if (d.Posted || !printedPostAllowed(module, d.Tanggal, refusalTail))
        return std::nullopt;
    const costing::PostResult result = postRange(d, true, {d.Tanggal, d.Tanggal, d.NoFaktur, d.NoFaktur});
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
