/*
 * Turns described documents into table rows, one parameterised insert per row, on the shared
 * connection and under the company and location in sPTID and sLOID. The header goes in first, then
 * a row for each DocLine; sales and sales returns share one writer that stores each line in two
 * tables. A failed insert is reported but stops nothing, so the inserts after it still run and one
 * mistake can show up as several failures.
 */
#include "DocumentRows.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// The null keeps the QDate type, so the parameter is still typed as a date when the line has none.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }
// An unset string is stored as empty, not as null: the sales-return lookup compares BatchNo with
// =, which a SQL NULL never satisfies.
QString nz(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

void run(const QString& sql, const QVariantList& params)
{
    if (!oCnn->execute(sql, params))
        ADD_FAILURE() << "document row: " << oCnn->errorText().toStdString() << "\n" << sql.toStdString();
}

}  // namespace

void addReceipt(const DocHeader& h, const QVector<DocLine>& lines)
{
    // Kind and vendor are literals, so the six values fill PTID, LOID, NoFaktur, TglFaktur, Rate
    // and Posted in that order.
    run(QStringLiteral("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Rate, Posted)"
                       " values (?, ?, 'B', ?, ?, 'V1', ?, ?)"),
        {sPTID, sLOID, h.number, h.date, h.rate, h.posted ? 1 : 0});
    for (const DocLine& l : lines)
        run(QStringLiteral("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty, Harga,"
                           " BatchNo, ExpDate) values (?, ?, 'B', ?, ?, ?, ?, ?, ?, ?)"),
            {sPTID, sLOID, h.number, l.stockId, l.wareHouseId, l.qty, l.price, nz(l.batchNo), dateOrNull(l.expDate)});
}

void addPurchaseReturn(const DocHeader& h, const QVector<DocLine>& lines)
{
    // Rate is fixed at 1 here, so h.rate has no effect on a purchase return.
    run(QStringLiteral("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Rate, Posted)"
                       " values (?, ?, 'R', ?, ?, 'V1', 1, ?)"),
        {sPTID, sLOID, h.number, h.date, h.posted ? 1 : 0});
    // HPP starts at 0 and gets its value when the return's issue is costed.
    for (const DocLine& l : lines)
        run(QStringLiteral("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty, Harga,"
                           " BatchNo, ExpDate, BatchFaktur, HPP) values (?, ?, 'R', ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {sPTID, sLOID, h.number, l.stockId, l.wareHouseId, l.qty, l.price, nz(l.batchNo), dateOrNull(l.expDate),
             nz(l.batchFaktur)});
}

namespace {

void addSalesDocument(const QString& tipe, const DocHeader& h, const QVector<DocLine>& lines)
{
    // a posted or printed sale holds its issue, as posting or the delivery-note print leaves it
    const bool issued = tipe == QLatin1String("S") && (h.posted || h.printed) && h.issued;
    // Cancelled is derived from the date alone: a valid cancelDate sets IsCancel to 1. With a
    // DocHeader's defaults a sale gets FIFO_Issued 1, a return 0.
    run(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Posted, IsPrint,"
                       " IsCancel, CancelDate, FIFO_Issued) values (?, ?, ?, ?, ?, 'C1', ?, ?, ?, ?, ?)"),
        {sPTID, sLOID, tipe, h.number, h.date, h.posted ? 1 : 0, h.printed ? 1 : 0, h.cancelDate.isValid() ? 1 : 0,
         dateOrNull(h.cancelDate), issued ? 1 : 0});
    for (const DocLine& l : lines) {
        const QVariantList params{sPTID, sLOID, tipe, h.number, l.stockId, l.wareHouseId, l.qty, l.amount,
                                  nz(l.batchFaktur), nz(l.batchNo), dateOrNull(l.expDate), nz(h.fakturJual)};
        run(QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty, HPP,"
                           " BatchFaktur, BatchNo, ExpDate, FakturJual) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            params);
        // The product fills both mstockid and StockId, so each sold line has itself as its single
        // part. The costing reads and writes HPP on this row, not on the sale line above.
        run(QStringLiteral("insert into Inv_Penjualan_Detail_Part (PTID, LOID, Tipe, NoFaktur, mstockid, StockId,"
                           " WareHouseId, Qty, HPP, BatchFaktur, BatchNo, ExpDate, FakturJual)"
                           " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {sPTID, sLOID, tipe, h.number, l.stockId, l.stockId, l.wareHouseId, l.qty, l.amount, nz(l.batchFaktur),
             nz(l.batchNo), dateOrNull(l.expDate), nz(h.fakturJual)});
    }
}

}  // namespace

void addSale(const DocHeader& h, const QVector<DocLine>& lines) { addSalesDocument(QStringLiteral("S"), h, lines); }

void addSalesReturn(const DocHeader& h, const QVector<DocLine>& lines)
{
    addSalesDocument(QStringLiteral("R"), h, lines);
}

// Quantities are stored with the sign given. The sign decides which member picks a line up: above
// zero makes layers, below zero is an issue.
void addStockDocument(const QString& tipe, const DocHeader& h, const QVector<DocLine>& lines)
{
    run(QStringLiteral("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, NoOrder)"
                       " values (?, ?, ?, ?, ?, ?, ?)"),
        {sPTID, sLOID, tipe, h.number, h.date, h.posted ? 1 : 0, nz(h.noOrder)});
    for (const DocLine& l : lines)
        run(QStringLiteral("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, WareHouseId2,"
                           " Qty, Harga, Jumlah, BatchFaktur, BatchNo, ExpDate, NoOrder)"
                           " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {sPTID, sLOID, tipe, h.number, l.stockId, l.wareHouseId, nz(l.wareHouseId2), l.qty, l.price, l.amount,
             nz(l.batchFaktur), nz(l.batchNo), dateOrNull(l.expDate), nz(h.noOrder)});
}

}  // namespace testsupport
