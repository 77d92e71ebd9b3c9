#pragma once

#include "masters/pattern/MasterData.h"

#include <QString>

#include <functional>

class WriteTransaction;

// An approval (or its withdrawal) applies only to the document as its approver saw it. The window keeps the
// state it showed the approver (`seen`: one text of the columns the approval rests on, made from the list row);
// the approval's transaction holds the document's header row (Dialect::forUpdate), reads that state again under
// the lock and writes only while it is unchanged. A save of the document holds the same row before it changes
// anything, so the two never interleave: a save committed first shows in the state, and the approval answers
// Stale (nothing written; the operator told "<document> telah diubah di komputer lain sejak ditampilkan,
// periksa kembali...!!!"); a save coming later finds the document approved and is refused by its own guard.
// A failure is shown (a clash with another workstation in the system's words naming the document) and answers
// Failed, nothing written.
class ApprovalGuard {
public:
    enum class Result { Done, Stale, Failed };

    // `document`: how the messages name it ("Order Pembelian OP-0001"). `hold`: a select of the document's
    // header row (the lock clause is added here). `stateNow`: the document's state read now under the lock, a null
    // text when the read failed. `write`: the approval's statements inside the transaction; false when it failed (and reported it).
    static Result apply(const QString& document, const MasterData::Sql& hold, const QString& seen,
                        const std::function<QString()>& stateNow, const std::function<bool(WriteTransaction&)>& write);
    static QString staleText(const QString& document);

    // The step every guarded write shares, inside the caller's transaction with the document held: its state
    // read again (`stateNow`, a null text when the read failed) against what the operator was shown or what
    // went to paper (`seen`): Done while unchanged, Stale when another workstation changed it, Failed when the
    // read failed. Nothing is told here; the caller rolls back before it tells.
    static Result compareSeen(const QString& seen, const std::function<QString()>& stateNow);
    // A print that posts, refused because the document changed after the print read it: "<document> telah
    // diubah di komputer lain sejak dicetak, tidak ada yang diposting: periksa kembali lalu cetak
    // ulang...!!!"
    static QString changedSincePrintedText(const QString& document);
};
