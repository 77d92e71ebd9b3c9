#pragma once

#include "core/Registry.h"

#include <functional>

// The document members that the monthly cost replay calls, by the replay's kind letter:
//   A adjustment (positive lines)      B goods receipt          C sales return       D cancellation of a sale
//   G production output                H production use (positive lines)             M transfer
//   P adjustment (negative lines)      R purchase return        S sale               U production use (negative)
// The library of each document registers its letters at start-up.
//
// A member costs one posted document, given its number, inside the replay's transaction, as posting it would:
// it makes the document's layers or issues its lines and writes its line costs. It shows nothing and never
// begins, commits or rolls back a transaction. It answers false, with the short products in sFIFOErrStock,
// when the document cannot be costed (a batch holds too little up to the document's date); a database failure
// throws costing::DatabaseError (mdlSysFlow.h).
class CostReplayRegistry : public Registry<std::function<bool(const QString& number)>> {
public:
    using Member = std::function<bool(const QString& number)>;

    static CostReplayRegistry& instance();

    // Every letter the replay knows, in the order it replays the kinds of one date.
    static QStringList letters();

private:
    CostReplayRegistry() = default;
};
