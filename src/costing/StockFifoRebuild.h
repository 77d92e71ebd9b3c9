#pragma once

#include <QString>

namespace costing {

// Repair of the cost layers of Inv_FIFO from the posted documents of the running period (dated after
// dCloseDate), one product at a time, for the login company and location.
//
// A rebuild keeps the layers the last close carried forward (InitQty <> 0: their InitQty, InitBal, Tanggal and
// SeqNo stay), deletes every other layer of the product, and then, set-based, with no row handled in the
// program:
//   - re-creates the running period's layers from the incoming lines (adjustments and production output with a
//     positive quantity, goods receipts, sales returns, the receiving side of transfers, cancelled sales under
//     the sale's number + "C" at the cancel date), one per document, product, warehouse, date, batch number and
//     expiry;
//   - re-applies the running period's issues to the layers the consuming lines name (batch document, product,
//     batch number, warehouse), at the costs stored on those lines. No document line is re-costed and no layer
//     is chosen: a layer may end with more issued than it held.
// When a batch has several layers (one document's lines with equal batch number but different expiry dates),
// the issue is spread over them oldest first (date, expiry, SeqNo), each taking at most what it holds and the
// last one the rest; the cost follows the quantity, the last layer taking the remainder, so that the issued
// quantity and cost of the batch are exactly those of the lines.
//
// Both commands need right 3 on INV_CLOSE (the right of the monthly replay); a refusal is shown.

// Rebuilds one product in one transaction. True when committed; false when refused or when a statement
// failed: then nothing has changed and the database's message has been shown (SayAlert).
bool RecalcStockFifo(const QString& stockId);

// Rebuilds every product of Inv_Stock in code order, each in its own transaction, with the progress window
// stepping once per product rebuilt. A product with no layer and no document line at the login location is
// passed over: a rebuild of it would change nothing. A failing product is reported and the run goes on. False when refused, when the product list could not be
// read (shown), or when any product failed.
bool RecalcAllStockFifo();

// Registers the two commands in OpenerRegistry: "RecalcStockFifo" (args {"code"}) and "RecalcAllStockFifo";
// each calls its close handler with the result.
void registerStockFifoRebuild();

}  // namespace costing
