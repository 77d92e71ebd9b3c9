/*
 * Holds the rules of the transfer grid as functions that work on Line values and need neither
 * window nor database. A line is started by startLine or built by copiedLines, gets its source
 * warehouse and cost from applyLayer, its amounts from applyQuantity and recalcInsurance and its
 * destination from chooseDestination. validate then goes over all lines before a save and may
 * change cells on the way. Cells are texts, so each calculation reads numbers from them and writes
 * plain text back.
 */
#include "stock/MutasiMath.h"

#include "core/clsSystem.h"

#include <cmath>

namespace mutasi {

using M = clsMutasi;

bool mayEdit(const Lines& lines, int row, int col, bool voucher)
{
    // Rows count from 1 and the list from 0, so the row above sits at row - 2. Requiring a product
    // there keeps the operator from leaving gaps between lines.
    if (row < 1 || row > lines.size())
        return false;
    if (row > 1 && !lines[row - 2].keyed())
        return false;
    if (voucher)
        return col == M::ColHarga2 || col == M::ColPctDisc;
    // The refused cells are filled by code: by startLine, applyLayer, the amount calculations or a
    // read from the database. A new computed column must be added here, since any column not named
    // is editable.
    switch (col) {
    case M::ColNo:
    case M::ColNama:
    case M::ColGudang:
    case M::ColHarga:
    case M::ColJumlah:
    case M::ColExpDate:
    case M::ColBatchFaktur:
    case M::ColJlhDisc:
    case M::ColJumlah2:
    case M::ColSeqNo:
        return false;
    default:
        return true;
    }
}

void startLine(Line& line, int row, const QString& remark)
{
    line[M::ColNo] = QString::number(row);
    for (int c : {M::ColQty, M::ColHarga, M::ColJumlah, M::ColHarga2, M::ColPctDisc, M::ColJlhDisc, M::ColJumlah2})
        line[c] = QStringLiteral("0");
    line[M::ColGudang].clear();
    line[M::ColKeterangan] = remark;
}

// With quantity 3, price 10.50 and 10 percent, the gross is 31.50, the discount 3.15 and the net
// 28.35. A zero or negative percent gives no discount, so the net never rises above the gross.
void recalcInsurance(Line& line)
{
    const double gross = clsSystem::XRound(line.number(M::ColQty) * line.number(M::ColHarga2), 2);
    const double discount = clsSystem::XRound(gross * line.number(M::ColPctDisc) / 100.0, 2);
    if (discount > 0) {
        line.setNumber(M::ColJlhDisc, discount);
        line.setNumber(M::ColJumlah2, gross - discount);
    } else {
        line[M::ColJlhDisc] = QStringLiteral("0");
        line.setNumber(M::ColJumlah2, gross);
    }
}

void applyQuantity(Line& line)
{
    // Typed texts are first brought into the plain number form; an empty cell stays empty and does
    // not turn into 0.
    for (int c : {M::ColQty, M::ColHarga, M::ColHarga2, M::ColPctDisc})
        if (!line[c].isEmpty())
            line.setNumber(c, line.number(c));
    // The sign is dropped, so a typed -5 counts as 5 and the amounts below are worked out from the
    // positive quantity.
    const double qty = std::fabs(line.number(M::ColQty));
    line.setNumber(M::ColQty, qty);
    if (qty > 0) {
        line.setNumber(M::ColJumlah, qty * line.number(M::ColHarga));
    } else {
        line[M::ColHarga] = QStringLiteral("0");
        line[M::ColJumlah] = QStringLiteral("0");
    }
    // This comes last because the gross depends on the quantity just set; at quantity 0 the
    // voucher net becomes 0 too.
    recalcInsurance(line);
}

double total(const Lines& lines, bool voucher)
{
    double sum = 0;
    for (const Line& l : lines) {
        if (!l.keyed())
            break;
        sum += l.number(voucher ? M::ColJumlah2 : M::ColJumlah);
    }
    return sum;
}

// The quantity is capped before the amount is calculated. For a line of 10 and a layer holding 4
// at cost 2500, the quantity becomes 4 and the amount 10000.
void applyLayer(Line& line, const Layer& layer)
{
    line[M::ColBatch] = layer.batchNo;
    line[M::ColBatchFaktur] = layer.batchFaktur;
    line[M::ColGudang] = layer.gudang;
    line[M::ColExpDate] = !layer.batchNo.isEmpty() && layer.expDate.isValid() && layer.expDate.year() > 1990
                              ? documents::cellDateText(layer.expDate)
                              : QString();
    if (line.number(M::ColQty) > layer.qty)
        line.setNumber(M::ColQty, layer.qty);
    line.setNumber(M::ColHarga, layer.harga);
    line.setNumber(M::ColJumlah, line.number(M::ColQty) * layer.harga);
}

bool chooseDestination(Lines& lines, int m)
{
    if (m < 0 || m >= lines.size())
        return false;
    const QString chosen = lines[m][M::ColGudang2].trimmed();
    if (chosen.compare(lines[m][M::ColGudang].trimmed(), Qt::CaseInsensitive) == 0) {
        lines[m][M::ColGudang2].clear();
        return false;
    }
    // A line whose own source equals the chosen warehouse is filled as well; validate refuses that
    // line later.
    for (Line& l : lines)
        if (l.keyed() && l[M::ColGudang2].trimmed().isEmpty())
            l[M::ColGudang2] = chosen;
    return true;
}

// Checks run row by row and stop at the first refusal, so rows further down have not been checked
// or tidied by then.
Refusal validate(Lines& lines, const QString& ownNumber)
{
    int counted = 0;
    const QString own = ownNumber.trimmed();
    for (int i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        const int row = i + 1;
        if (l.keyed()) {
            if (l[M::ColGudang].trimmed().isEmpty())
                return {QStringLiteral("Gudang tidak boleh kosong...!!!"), row, M::ColGudang};
            if (l[M::ColGudang2].trimmed().isEmpty())
                return {QStringLiteral("Gudang Tujuan tidak boleh kosong...!!!"), row, M::ColGudang2};
            if (l[M::ColGudang2].trimmed().compare(l[M::ColGudang].trimmed(), Qt::CaseInsensitive) == 0)
                return {QStringLiteral("Gudang Tujuan Tidak boleh sama dengan asal...!!!"), row, M::ColGudang2};
            if (l.number(M::ColQty) <= 0)
                return {QStringLiteral("Qty harus lebih besar dari NOL ...!!!"), row, M::ColQty};
            ++counted;
        } else {
            l[M::ColJumlah] = QStringLiteral("0");
        }
        if (!l[M::ColExpDate].trimmed().isEmpty() && !documents::cellDate(l[M::ColExpDate]).isValid())
            l[M::ColExpDate].clear();
        const QString batchDoc = l[M::ColBatchFaktur].trimmed();
        // The numbers are compared as text, which follows the date because it stands right after
        // the prefix: for transfer MT240105002, batch document MT240106001 is refused.
        if (batchDoc.startsWith(QLatin1String("MT")) && batchDoc > own)
            return {QStringLiteral("No. Batch Mutasi ") + batchDoc + QStringLiteral(" yang di pilih salah...!!!"), row, M::ColBatchFaktur};
        // Two lines are the same when product, batch and destination all agree, so one product may
        // go to two warehouses. Looking only at later rows is enough, as earlier pairs were
        // compared already; the cursor goes to the upper row of the pair.
        if (l.keyed())
            for (int j = i + 1; j < lines.size(); ++j)
                if (lines[j][M::ColProduk].trimmed() == l[M::ColProduk].trimmed()
                    && lines[j][M::ColBatch].trimmed() == l[M::ColBatch].trimmed()
                    && lines[j][M::ColGudang2].trimmed() == l[M::ColGudang2].trimmed())
                    return {QStringLiteral("Terdapat penginputan barang yang sama ...!!!"), row, M::ColProduk};
    }
    if (counted == 0)
        return {QStringLiteral("Detail Transaksi tidak ada...!!!"), 0, 0};
    return {};
}

// With quantity 10, received 4 and cost 2500, the new line gets quantity 6 and amount 15000. The
// destination stays empty, so validate asks for one before saving.
Lines copiedLines(const QList<CopySource>& sources)
{
    Lines out;
    for (const CopySource& s : sources) {
        const double open = s.qty - s.received;
        if (open <= 0)
            continue;
        Line l;
        // Numbered by the lines kept so far, so skipped sources leave no holes.
        l[M::ColNo] = QString::number(out.size() + 1);
        l[M::ColProduk] = s.stockId;
        l[M::ColNama] = s.stockName;
        l[M::ColBatch] = s.batchNo;
        l[M::ColUnit] = s.unit;
        l[M::ColGudang] = s.destination;
        l.setNumber(M::ColQty, open);
        l.setNumber(M::ColHarga, s.harga);
        l.setNumber(M::ColJumlah, open * s.harga);
        l[M::ColExpDate] = documents::cellDateText(s.expDate);
        l[M::ColBatchFaktur] = s.number;
        l[M::ColKeterangan] = s.keterangan;
        out << l;
    }
    return out;
}

}  // namespace mutasi
