#pragma once

#include <utility>

// A look-up by key answers one of three things, and a caller must tell them apart: the row is there, the row is
// not there, or the read failed (the table cannot be read, the connection dropped). A failed read never stands
// for "not there": a window that took it so would refuse a customer that exists, clear a line, or print a
// document without its terms.
enum class LookUp { Found, NotFound, NotRead };

// Who tells a failed read. Told: the look-up, once, in the system's words (the shared error state consumed).
// LeftToCaller: nobody yet; the answer is NotRead with the error state as the read left it, for a caller that
// reports the failure its own way (a refusal naming its document, a run that stops with the text).
enum class ReadFailure { Told, LeftToCaller };

// The answer of a look-up that has just run and returned `found`: NotRead when it found nothing and its read
// failed, the failure told as `failure` says; the caller tells nothing further and stops what relied on the row.
LookUp lookUpAnswer(bool found, ReadFailure failure = ReadFailure::Told);

// Clears the shared error state before a look-up, so that a failure left over from earlier work never answers
// for the look-up's own read.
void beginLookUp();

// Runs `read` (a call that reads a row into its data class and returns whether it found one) on a clear error
// state (beginLookUp) and answers as lookUpAnswer: for readers other than FindData (a tax identity, a line of
// a document).
template <class Read>
LookUp lookUpWith(Read&& read, ReadFailure failure = ReadFailure::Told)
{
    beginLookUp();
    return lookUpAnswer(std::forward<Read>(read)(), failure);
}

// Runs `data.FindData(keys...)` as lookUpWith. Masters and documents alike: each data class's FindData reads its
// row into the class's properties. `data` may be an object made for the one look-up (lookUp(clsCustomer(), code)).
template <class Data, class... Keys>
LookUp lookUp(Data&& data, const Keys&... keys)
{
    return lookUpWith([&] { return data.FindData(keys...); });
}

// As lookUp, a failed read left to the caller (ReadFailure::LeftToCaller).
template <class Data, class... Keys>
LookUp lookUpUntold(Data&& data, const Keys&... keys)
{
    return lookUpWith([&] { return data.FindData(keys...); }, ReadFailure::LeftToCaller);
}
