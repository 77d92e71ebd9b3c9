#pragma once

#include "costing/PostResult.h"
#include "costing/PostingRun.h"

#include <QString>
#include <QVariantList>

#include <functional>

// A posting (or unposting) run that changes only the documents' posted flag: no stock, no journal, so neither
// the costing lock nor the posting gate's dates (the documents of the service workshop). The documents of the
// range are selected again inside the transaction with their rows held (Dialect::forUpdate), their state
// re-checked by the same select (read once more on PostgreSQL, which judges a row as it first saw it), and the
// flag is written on exactly those; the ones another workstation changed first are passed over and told
// (costing::PassedOver, or the run's reason). Holding them is the pause point "documents-held".
namespace documents {

struct FlagPosting {
    // The documents the run changes: the number in the first column, the table aliased `alias`; no FOR UPDATE.
    QString select;
    QVariantList params;
    QString alias;
    // The flag update up to its number list ("update T set Posted=? where PTID=? and LOID=? and NoFaktur in")
    // and the values bound before the list.
    QString flagUpdate;
    QVariantList flagParams;
    // How the operator's messages name the range's documents ("Hasil Diagnosa HD-260310001 s/d HD-260310009").
    QString document;
    // Why documents stay as they are (the document that holds them), read once after the commit for those the
    // first read found and the run passed over (told by it; without a reason counted among those taken by
    // another workstation) and for those of `leftOut` the run's select left out (answered as PostResult::held).
    costing::PostingRun::HeldReasons heldReasons = {};
    // The range's documents in the run's state before the held ones are left out (number first); empty: none.
    QString leftOut = {};
    QVariantList leftOutParams = {};
    // Inside the transaction, the documents held: the sources the documents `numbers` draw on held and checked
    // (drawn::holdSourcesOfRun); a refusal thrown as PostingRefused rolls the run back and is shown, answering
    // Refused. None: the documents draw on nothing.
    std::function<void(const QStringList& numbers)> sources = {};
};

// Runs it in one transaction. A failure rolls everything back, is shown (SayAlert, a clash with another
// workstation in the system's words naming `document`) and comes back as failed.
costing::PostResult runFlagPosting(const FlagPosting& run);

}  // namespace documents
