#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "documents/pattern/DocumentMath.h"

#include <array>
#include <optional>

// The arithmetic of the stock-document line grid (adjustments "A", production use "R", production output
// "G") as plain functions over a small model of the grid, so every rule can be tried without a window.
//
// A Line is one grid row, its cells held as the texts the grid shows (numbers are read by their leading
// number and written back plain, documents::cellNumber / cellText; dates as yyyy-MM-dd, which the grid shows
// in its column format, while a typed dd-MM-yyyy reads as well, cellDate). Lines[i] is grid row i + 1; row 0 of the
// grid (the captions) is not part of the model.
//
// Signs: a positive quantity brings stock in (a cost layer when posted), a negative one takes stock out of the
// layer its "Batch Faktur", "Batch No / SN" and "Gudang" name. Production use is never positive, production
// output never negative; an adjustment keeps the sign typed. "Jumlah" carries the sign of the quantity.
// Rounding: amounts are not rounded in the grid (the save rounds "Jumlah" to 2 decimals, half up), except the
// lines taken over from a production result, rounded to 2 decimals with halves to the even neighbour.
namespace adjust {

enum Col {
    cNo,
    cProduk,
    cPick,
    cNama,
    cUnit,
    cQty,
    cGudang,
    cHarga,
    cJumlah,
    cBatchNo,
    cExpDate,
    cBatchFaktur,
    cKet,
    colCount
};

struct Line {
    std::array<QString, colCount> cell;

    QString& operator[](int c) { return cell[size_t(c)]; }
    const QString& operator[](int c) const { return cell[size_t(c)]; }
    double number(int c) const;
    void setNumber(int c, double v);
    // A line is a row with a product; every other row is a gap that scans pass over.
    bool keyed() const { return !cell[cProduk].trimmed().isEmpty(); }
};
using Lines = QList<Line>;

// May the operator start editing cell (row, col) of a document of `kind`? `row` counts grid rows (1 = first
// line). Refused: every cell below a row without product; production output except the picker button,
// "Gudang", "Batch No / SN" and "Keterangan"; the number, name, amount and batch-document cells; and on an
// outgoing line (quantity below 0) the warehouse, price, batch and expiry, which only the batch pick fills.
bool mayEdit(const QString& kind, const Lines& lines, int row, int col);

// What a production order still has open for `product` once the other documents and the other rows of this
// document are counted: `openOnOrder` (the order line's quantity less what other documents used; nullopt when
// the order has no line of the product) less the absolute quantities of every line of the product except
// `qty`, the absolute quantity of the row in question (which is itself one of the lines). No order line: 0.
double remainingOrderQty(std::optional<double> openOnOrder, const Lines& lines, const QString& product, double qty);

// The quantity a production-use line takes when `typed` is entered and `remaining` is open on the order:
// minus the typed amount, but no more than is open (then minus the open amount).
double productionUseQty(double typed, double remaining);

// A finished edit of "Qty" or "Harga" on a line whose quantity already carries the kind's sign: an incoming
// line gets "Jumlah" = quantity x price and no batch document; a line of 0 or below loses warehouse, batch,
// expiry and batch document and gets price and amount 0, to be filled again from the batch picker.
void applyQuantity(Line& line);

// One cost layer picked for an outgoing line.
struct Layer {
    QString batchNo, batchFaktur, gudang;
    double qty = 0;    // what is left in the layer
    double harga = 0;  // its unit cost
    QDate expDate;     // null: the layer has no expiry date
};
// The expiry a picked layer gives a line: its date (as a cell holds dates, yyyy-MM-dd) when the layer has a batch number and an
// expiry after 1990, else nothing.
QString expiryText(const QString& batchNo, const QDate& expDate);
// The layer picked for line `m` (index into lines): batch, document, warehouse, cost and expiry. Production
// use takes no more from the layer than it holds: the rest moves to a new last line of the same product
// without warehouse, batch and cost, which gets its own layer by another pick. An adjustment line keeps its
// quantity whatever the layer holds. The amount follows: quantity x cost.
void applyLayer(Lines& lines, int m, const Layer& layer, const QString& kind);

// Splits one unit off production-output line `c` (index): the line keeps quantity - 1, a line of quantity 1
// with the same product, batch document, warehouse and price but no serial number goes directly below it,
// and the line that stood there moves to the end. The total does not change. False (nothing changed) when
// `c` is no line or holds 1 or less.
bool splitUnit(Lines& lines, int c);

// The sum of "Jumlah" over every line with a product, wherever it stands (as the save counts them).
double linesTotal(const Lines& lines);

// A date cell as every document reads one.
using documents::cellDate;

// One line of a production order (quantity still open) or of a production result (quantity, value, serial).
struct SourceLine {
    QString stockId, stockName, unit;  // name and unit empty when the product master lacks the product
    double qty = 0;
    double saldo = 0;
    QString sn;
};
// The grid lines taken over from a production order ("R": negative open quantities, no price) or a result
// ("G": quantity, the result's batch as batch document, its serial as batch number, price saldo / qty and
// amount saldo, both rounded half to even). Source lines of 0 or less give no line. Notes go into every line.
Lines productionLines(const QString& kind, const QList<SourceLine>& source, const QString& batch, const QString& notes);

}  // namespace adjust
