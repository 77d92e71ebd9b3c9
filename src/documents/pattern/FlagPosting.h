#pragma once

#include "costing/PostResult.h"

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
    // Why a document the first read found was passed over (the document that came to hold it meanwhile), read
    // after the commit; empty, or no function: told among those taken by another workstation.
    std::function<QString(const QString& number)> passedOverReason = {};
    // Inside the transaction, the documents held: the sources the documents `numbers` draw on held and checked
    // (drawn::holdSourcesOfRun); a refusal thrown as PostingRefused rolls the run back and is shown, answering
    // Refused. None: the documents draw on nothing.
    std::function<void(const QStringList& numbers)> sources = {};
};

// Runs it in one transaction. A failure rolls everything back, is shown (SayAlert, a clash with another
// workstation in the system's words naming `document`) and comes back as failed.
costing::PostResult runFlagPosting(const FlagPosting& run);

}  // namespace documents
