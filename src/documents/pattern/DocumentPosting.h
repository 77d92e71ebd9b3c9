#pragma once

#include "costing/PostResult.h"

#include <QDate>
#include <QString>

#include <optional>

// The posting steps every document shares, on the data class alone (a print service posts without its list
// window): the range handed to the data class's Post, and the posting that follows a document's first real
// print. A data class that posts has Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2 and
// Post(bool) -> costing::PostResult; one posted after a print also NoFaktur, Tanggal and Posted.
namespace documents {

// The dates and numbers a posting run covers (the posting dialog's Date1, Date2, Faktur1, Faktur2).
struct PostingRangeValues {
    QDate from, to;
    QString first, last;
};

template <class Data>
costing::PostResult postRange(Data& d, bool post, const PostingRangeValues& range)
{
    d.Post_Date1 = range.from;
    d.Post_Date2 = range.to;
    d.Post_Faktur1 = range.first;
    d.Post_Faktur2 = range.last;
    return d.Post(post);
}

// Whether a printed document dated `date` may be posted now (PostingGate::check on the module); a refusal is
// shown, followed by `refusalTail`.
bool printedPostAllowed(const QString& module, const QDate& date, const QString& refusalTail = QString());

// A document printed for real while unposted is posted now over its own number and date, through the same gate
// as the posting dialog. Nothing (and no run) for a posted document or a refusal; otherwise the run's answer.
template <class Data>
std::optional<costing::PostResult> postPrinted(Data& d, const QString& module, const QString& refusalTail = QString())
{
    if (d.Posted || !printedPostAllowed(module, d.Tanggal, refusalTail))
        return std::nullopt;
    return postRange(d, true, {d.Tanggal, d.Tanggal, d.NoFaktur, d.NoFaktur});
}

}  // namespace documents
