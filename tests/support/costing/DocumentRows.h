#pragma once

// Document rows for the costing tests, inserted straight into the document tables for the login company
// (sPTID, sLOID) on oCnn: the "documents in" half of every engine, replay and usage test. Each function writes
// a header and its lines and fails the test (ADD_FAILURE) when an insert fails.

#include <QDate>
#include <QString>
#include <QVector>

namespace testsupport {

// One line of any stock document; each document kind reads the fields it has.
struct DocLine {
    QString stockId;
    QString wareHouseId;
    QString batchNo;
    QDate expDate;        // null: none
    double qty = 0;       // stock documents: signed
    double price = 0;     // receipt: unit price in the document currency; stock documents: Harga
    double amount = 0;    // stock documents: Jumlah; sale lines: HPP
    QString batchFaktur{};  // outgoing lines: the batch document
    QString wareHouseId2{}; // transfer: receiving warehouse
};

struct DocHeader {
    QString number;
    QDate date;
    bool posted = true;
    bool printed = false;   // sales only
    bool issued = true;     // sales only: a posted or printed sale holds its issue (false: flagged posted without one)
    QDate cancelDate{};       // sales only: a cancelled posted sale
    double rate = 1;        // receipts
    QString fakturJual{};     // sales returns: the sale the goods come back from
    QString noOrder{};        // production use: the production order
};

// Goods receipt (Inv_Pembelian kind "B").
void addReceipt(const DocHeader& h, const QVector<DocLine>& lines);
// Purchase return (Inv_Pembelian kind "R"): each line names the receipt batch it goes back from.
void addPurchaseReturn(const DocHeader& h, const QVector<DocLine>& lines);
// Sale (Inv_Penjualan kind "S"): a sale line and a part line (the stock line the cost is taken for) per line.
void addSale(const DocHeader& h, const QVector<DocLine>& lines);
// Sales return (Inv_Penjualan kind "R") of the sale h.fakturJual: a return line and a part line per line.
void addSalesReturn(const DocHeader& h, const QVector<DocLine>& lines);
// Stock documents (Inv_Adjust): kind "A" adjustment, "R" production use, "G" production output, "M" transfer.
void addStockDocument(const QString& tipe, const DocHeader& h, const QVector<DocLine>& lines);

}  // namespace testsupport
