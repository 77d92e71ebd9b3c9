/*
 * Holds the rules of the stock-document line grid, worked on a list of Line values without a
 * window or database. productionLines makes the first lines from an order or result, mayEdit
 * decides which cells can be typed in, and after an edit or a batch pick applyQuantity or
 * applyLayer brings the dependent cells in line. applyLayer and splitUnit can append rows, so a
 * reference into the list may not survive them.
 */
#include "stock/AdjustMath.h"

#include "documents/pattern/DocumentMath.h"
#include "platform/format/DecimalRound.h"

#include <cmath>

namespace adjust {

double Line::number(int c) const { return documents::cellNumber(cell[size_t(c)]); }

void Line::setNumber(int c, double v) { cell[size_t(c)] = documents::cellText(v); }

bool mayEdit(const QString& kind, const Lines& lines, int row, int col)
{
    if (row < 1 || row > lines.size() || col < 0 || col >= colCount)
        return false;
    // Rows count from 1: lines[row - 1] is the row itself and lines[row - 2] the one above, which
    // must have a product first.
    if (row > 1 && !lines[row - 2].keyed())
        return false;
    if (kind == QLatin1String("G") && col != cPick && col != cGudang && col != cBatchNo && col != cKet)
        return false;
    if (col == cNo || col == cNama || col == cJumlah || col == cBatchFaktur)
        return false;
    const bool outgoing = lines[row - 1].number(cQty) < 0;
    if ((col == cGudang || col == cHarga || col == cBatchNo || col == cExpDate) && outgoing)
        return false;
    return true;
}

double remainingOrderQty(std::optional<double> openOnOrder, const Lines& lines, const QString& product, double qty)
{
    if (!openOnOrder)
        return 0;
    double onGrid = 0;
    for (const Line& l : lines)
        if (l[cProduk].trimmed().compare(product.trimmed(), Qt::CaseInsensitive) == 0 && l.keyed())
            onGrid += std::fabs(l.number(cQty));
    // onGrid includes the row in question, so its own quantity is given back: 10 open, rows of 4
    // and 3, asked for the row of 3, gives 10 - (7 - 3) = 6.
    return *openOnOrder - (onGrid - std::fabs(qty));
}

// With 5 open, typed 8 gives -5, and 3 or -3 gives -3.
double productionUseQty(double typed, double remaining)
{
    const double want = std::fabs(typed);
    return want > remaining ? -std::fabs(remaining) : -want;
}

void applyQuantity(Line& line)
{
    if (line.number(cQty) > 0) {
        line.setNumber(cJumlah, line.number(cHarga) * line.number(cQty));
        line[cBatchFaktur].clear();
        return;
    }
    for (int c : {cGudang, cBatchNo, cExpDate, cBatchFaktur})
        line[c].clear();
    line.setNumber(cHarga, 0);
    line.setNumber(cJumlah, 0);
}

QString expiryText(const QString& batchNo, const QDate& expDate)
{
    if (!expDate.isValid() || expDate.year() <= 1990 || batchNo.trimmed().isEmpty())
        return QString();
    return expDate.toString(Qt::ISODate);
}

void applyLayer(Lines& lines, int m, const Layer& layer, const QString& kind)
{
    if (m < 0 || m >= lines.size())
        return;
    Line& line = lines[m];
    line[cBatchNo] = layer.batchNo;
    line[cBatchFaktur] = layer.batchFaktur;
    line[cGudang] = layer.gudang;
    line.setNumber(cHarga, layer.harga);
    line[cExpDate] = expiryText(layer.batchNo, layer.expDate);
    const double want = std::fabs(line.number(cQty));
    // A line of -8 on a layer of 5 at cost 10 becomes -5 with amount -50, and a new line of -3
    // waits for its own pick. An adjustment skips this and keeps -8 with amount -80.
    if (kind == QLatin1String("R") && want > layer.qty) {
        line.setNumber(cQty, -layer.qty);
        Line rest;
        rest.setNumber(cNo, lines.size() + 1);
        for (int c : {cProduk, cNama, cUnit, cKet})
            rest[c] = line[c];
        rest.setNumber(cQty, -(want - layer.qty));
        rest.setNumber(cHarga, 0);
        rest.setNumber(cJumlah, 0);
        lines[m].setNumber(cJumlah, lines[m].number(cQty) * lines[m].number(cHarga));
        // Appending can move the stored rows, so the reference line must not be used after this.
        lines.append(rest);
        return;
    }
    line.setNumber(cJumlah, line.number(cQty) * line.number(cHarga));
}

bool splitUnit(Lines& lines, int c)
{
    if (c < 0 || c >= lines.size() || !lines[c].keyed())
        return false;
    const double q = lines[c].number(cQty);
    // A line of 1 has nothing to split off, and one below 1 would be left without stock.
    if (q <= 1)
        return false;
    // Guarantees an empty last row: the split unit takes it when line c stands right above it,
    // otherwise the displaced line does.
    if (lines.last().keyed())
        lines.append(Line());
    // The line below moves to the end; the last row (empty now) takes it.
    if (c + 1 < lines.size() - 1) {
        const Line below = lines[c + 1];
        Line& last = lines.last();
        last.setNumber(cNo, documents::cellNumber(lines[lines.size() - 2][cNo]) + 1);
        for (int col : {cProduk, cNama, cUnit, cBatchFaktur, cBatchNo, cGudang, cQty, cHarga, cJumlah, cKet})
            last[col] = below[col];
    }
    Line unit;
    unit.setNumber(cNo, lines[c].number(cNo) + 1);
    for (int col : {cProduk, cNama, cUnit, cBatchFaktur, cGudang, cKet})
        unit[col] = lines[c][col];
    unit.setNumber(cQty, 1);
    unit[cHarga] = lines[c][cHarga];
    unit.setNumber(cJumlah, lines[c].number(cHarga));
    lines[c + 1] = unit;
    // A line of 3 at price 10 becomes 2 with amount 20, and the new line below holds 1 with amount
    // 10.
    lines[c].setNumber(cQty, q - 1);
    lines[c].setNumber(cJumlah, lines[c].number(cHarga) * (q - 1));
    return true;
}

double linesTotal(const Lines& lines)
{
    double sum = 0;
    for (const Line& l : lines)
        if (l.keyed())
            sum += l.number(cJumlah);
    return sum;
}

Lines productionLines(const QString& kind, const QList<SourceLine>& source, const QString& batch, const QString& notes)
{
    const bool output = kind == QLatin1String("G");
    Lines lines;
    for (const SourceLine& s : source) {
        // Also keeps the division by s.qty below away from 0.
        if (s.qty <= 0)
            continue;
        Line l;
        l.setNumber(cNo, lines.size() + 1);
        l[cProduk] = s.stockId;
        l[cNama] = s.stockName;
        l[cUnit] = s.unit;
        if (output) {
            l[cBatchFaktur] = batch;
            l[cBatchNo] = s.sn;
            // A value of 100 over 3 gives price 33.33 while the amount stays 100.00, not 99.99; 17
            // over 8 is 2.125 and goes to the even 2.12.
            l.setNumber(cHarga, textformat::DecimalRound::halfEven(s.saldo / s.qty, 2));
            l.setNumber(cQty, s.qty);
            l.setNumber(cJumlah, textformat::DecimalRound::halfEven(s.saldo, 2));
        } else {
            l.setNumber(cHarga, 0);
            l.setNumber(cQty, -s.qty);
            l.setNumber(cJumlah, 0);
        }
        l[cKet] = notes;
        lines.append(l);
    }
    return lines;
}

}  // namespace adjust
