#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace costing {

// Repair of the cost layers of Inv_FIFO from the posted documents of the running period (dated after
// dCloseDate), per product (one, or a part of many products in the same statements), for the login company and
// location.
//
// A product's rebuild keeps the layers the last close carried forward (InitQty <> 0: their InitQty, InitBal, Tanggal and
// SeqNo stay), deletes every other layer of the product, and then:
//   - re-creates, set-based, the running period's layers from the incoming lines (adjustments, production output and
//     production use with a positive quantity, goods receipts, the part rows of sales returns, the receiving
//     side of transfers, and the part rows of cancelled sales that hold an issue, under the sale's number + "C"
//     at the cancel date), priced as posting prices them (a stock document's layer: the sum of the lines'
//     Round(Qty x Harga, 2) over its quantity, to 4 decimals), one per document, product, warehouse, date,
//     batch number and expiry, made in the order of their first line as posting makes them;
//   - re-applies the running period's issues to the layers the consuming lines name (batch document, product,
//     batch number, warehouse), at the costs stored on those lines: the negative lines of adjustments and
//     production use, purchase returns, transfers, and the part rows of the sales that hold an issue
//     (FIFO_Issued), whose cost is what posting or the replay wrote. No document line is re-costed and no layer
//     is chosen: a layer may end with more issued than it held.
// Everything that drew on a batch is spread over the batch's layers at once, in the engine's order (date, then
// SeqNo), each layer taking at most what it holds and the newest the rest; a layer emptied gives exactly its
// value, the layer where the issue ends the rest of the lines' cost (the rule of BatchSpread). The spread is
// reckoned in the program from two reads (the layers, the issue sums per batch) in exact ten-thousandths, and
// only the layers whose issued quantity or value changes are written, in bulk. After the monthly replay,
// the rebuild gives each layer exactly what the replay gave it.
//
// Both commands need right 3 on INV_CLOSE (the right of the monthly replay); a refusal is shown.

// Rebuilds one product in one transaction. True when committed; false when refused or when a statement
// failed: then nothing has changed and the database's message has been shown (SayAlert).
bool RecalcStockFifo(const QString& stockId);

// Rebuilds every product of Inv_Stock in code order, with the progress window stepping once per product
// rebuilt. A product with no layer and no document line at the login location is passed over: a rebuild of it
// would change nothing. The others go in parts of a few thousand products (setRebuildPartSize), each part one
// transaction whose statements cover the range of codes from the part's first product to its last, with the layers each product's own rebuild gives; a part
// that fails is rolled back and rebuilt product by product, each in its own transaction, so a failing product is
// reported alone and the run goes on. False when refused, when the product list could not be read (shown), or
// when any product failed: then one message at the end (partlyRebuiltText) names the products not rebuilt.
bool RecalcAllStockFifo();
// The message of a rebuild of every product that could not rebuild `notRebuilt` (of `products` products in all;
// `failed` the first failure met, logged under the reference the text ends with): "Rekalkulasi stok FIFO produk
// <codes> gagal, stok FIFO produk tersebut tidak diubah; produk lainnya sudah direkalkulasi dan disimpan...!!!",
// at most ten codes named and the count of the rest; when no product was rebuilt at all, the failed save's
// words (nothing was saved).
QString partlyRebuiltText(const QStringList& notRebuilt, qsizetype products, const db::Connection::Failure& failed);
// The number of products RecalcAllStockFifo rebuilds in one transaction (2,000; at least 1). A part's layers
// are held in memory while its issues are spread.
void setRebuildPartSize(int products);

// Registers the two commands in OpenerRegistry: "RecalcStockFifo" (args {"code"}) and "RecalcAllStockFifo";
// each calls its close handler with the result.
void registerStockFifoRebuild();

}  // namespace costing
