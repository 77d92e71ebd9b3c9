#pragma once

#include "documents/pattern/DocumentMath.h"
#include "stock/clsMutasi.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// The arithmetic of the transfer line grid as plain functions over a small model of the grid, so every rule can
// be tried without a window. A Line is one grid row (Lines[i] is grid row i + 1), its twenty cells numbered as
// clsMutasi's line layout, held as the texts the grid shows: numbers read by their leading number and written
// back plain (documents::cellNumber / cellText), dates as yyyy-MM-dd (documents::cellDate also reads a typed
// dd-MM-yyyy).
//
// Rounding: the cost amount ("Jumlah", quantity x cost) is not rounded in the grid (the save rounds it to 2
// decimals, half up); the voucher gross and discount are each rounded to 2 decimals, half up.
namespace mutasi {

struct Line {
    std::array<QString, clsMutasi::LineColumns> cell;

    QString& operator[](int c) { return cell[size_t(c)]; }
    const QString& operator[](int c) const { return cell[size_t(c)]; }
    double number(int c) const { return documents::cellNumber(cell[size_t(c)]); }
    void setNumber(int c, double v) { cell[size_t(c)] = documents::cellText(v); }
    bool keyed() const { return !cell[clsMutasi::ColProduk].trimmed().isEmpty(); }
};
using Lines = QList<Line>;

// May the operator start editing cell (row, col)? `row` counts grid rows (1 = first line). Refused: every cell
// of a row below a row without product; the number, name, source warehouse, cost, amount, expiry, batch
// document, voucher discount and net cells; in voucher mode also unit, quantity, destination and currency
// (and every cell but the voucher price and percent, which are all it shows besides).
bool mayEdit(const Lines& lines, int row, int col, bool voucher);

// A line started in row `row` (its product cell about to be typed): its number, zero amounts, no source
// warehouse and the header remark as its remark.
void startLine(Line& line, int row, const QString& remark);

// The voucher amounts of a line: gross = XRound(Qty x Harga2, 2), discount = XRound(gross x %Disc / 100, 2);
// a discount above 0 gives "Discount" and "Jumlah" = gross - discount, otherwise "Discount" 0 and the gross.
void recalcInsurance(Line& line);

// A finished edit of the quantity or a price: the quantity made positive; above 0 the cost amount follows
// (quantity x cost), at 0 cost and amount become 0; then the voucher amounts.
void applyQuantity(Line& line);

// The Total box: the lines from the first until one without product, the voucher net amounts in voucher mode,
// the cost amounts otherwise.
double total(const Lines& lines, bool voucher);

// One cost layer picked for a line (the batch picker).
struct Layer {
    QString batchNo, batchFaktur, gudang;
    double qty = 0;    // what is left in the layer
    double harga = 0;  // its unit cost
    QDate expDate;     // null: no expiry
};
// The layer into the line: batch, batch document, source warehouse, expiry (only for a batch number and an
// expiry after 1990), the quantity capped at what the layer holds, the cost and the amount.
void applyLayer(Line& line, const Layer& layer);

// A destination chosen on line `m` (index): refused (false, the destination emptied) when it is the line's own
// source, also when both are empty; otherwise written into every line with a product and no destination.
bool chooseDestination(Lines& lines, int m);

// The validation of the lines, the first refusal found: the row (grid row) and column to put the cursor on and
// the message; an empty message when the lines may be saved. On the way rows without product get amount "0"
// and expiry texts that are no date are cleared. `ownNumber` is the transfer's number: a transfer named as
// batch document must not come after it.
struct Refusal {
    QString message;
    int row = 0, col = 0;
};
Refusal validate(Lines& lines, const QString& ownNumber);

// What Copy From brings: one source row (an earlier transfer's line, or a sales-order line) with the quantity
// already received by transfers that name the same source.
struct CopySource {
    QString stockId, stockName, batchNo, unit, destination, keterangan, number;
    double qty = 0, received = 0, harga = 0;
    QDate expDate;
};
// The lines Copy From fills, in the sources' order: only what is still open (quantity above what was
// received), the earlier destination as source warehouse, the source document as batch document.
Lines copiedLines(const QList<CopySource>& sources);

}  // namespace mutasi
