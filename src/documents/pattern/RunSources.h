#pragma once

#include <QStringList>

#include <span>

namespace drawn {

// One kind of source that a posting run of ledger documents (receivable and payable invoices, debit notes) finds
// still posted before it journals: the drawing document's rows in `table` name the source's number in
// `numberColumn` and its kind in `kindColumn`, which equals the drawing document's own kind `tipe`. `key` is
// the source's kind as the drawn-document register knows it, `drawing` the drawing document's caption in a
// refusal.
struct RunSource {
    const char* key;
    const char* drawing;
    const char* table;
    const char* numberColumn;
    const char* kindColumn;
    const char* tipe;
};

// Inside a posting run of the drawing documents `numbers` of kind `tipe`, their rows held: the sources of every
// entry of `sources` of that kind, in the table's order, held and found posted (holdSourcesOfRun: the first
// refusal thrown as documents::PostingRefused, a failed read as costing::DatabaseError).
void holdRunSources(std::span<const RunSource> sources, const char* tipe, const QStringList& numbers);

}  // namespace drawn
