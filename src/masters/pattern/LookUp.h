#pragma once

// A look-up by key answers one of three things, and a caller must tell them apart: the row is there, the row is
// not there, or the read failed (the table cannot be read, the connection dropped). A failed read never stands
// for "not there": a window that took it so would refuse a customer that exists, clear a line, or print a
// document without its terms.
enum class LookUp { Found, NotFound, NotRead };

// The answer of a look-up that has just run and returned `found`. When it found nothing and its read failed,
// the failure is told here, once, in the system's words (the shared error state is consumed), and the answer
// is NotRead; the caller tells nothing further and stops what relied on the row.
LookUp lookUpAnswer(bool found);

// Clears the shared error state before a look-up, so that a failure left over from earlier work never answers
// for the look-up's own read.
void beginLookUp();

// Runs `data.FindData(keys...)` on a clear error state (beginLookUp) and answers as lookUpAnswer. Masters and
// documents alike: each data class's FindData reads its row into the class's properties. `data` may be an
// object made for the one look-up (lookUp(clsCustomer(), code)).
template <class Data, class... Keys>
LookUp lookUp(Data&& data, const Keys&... keys)
{
    beginLookUp();
    return lookUpAnswer(data.FindData(keys...));
}
