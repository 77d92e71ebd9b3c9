#pragma once

#include "documents/pattern/DocumentSave.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// One sales order as the entry window hands it to the save: the header's values, and the lines with a
// product and the charges with an account in grid order (rows without one are left out wherever they stand).
struct OrderJualDraft {
    struct Line {
        QString stockId, unit, stockAlias, prNo, gudKet, keterangan;
        double qty = 0, harga = 0, jlhDisc = 0, amount = 0, ongkir = 0;
        std::array<double, 6> pct{0, 0, 0, 0, 0, 0};
    };
    struct Charge {
        QString accId, description, unit, prNo;
        double qty = 0, harga = 0, amount = 0;
    };

    QString number;  // a new order: the number shown, only a preview; the save draws the one it stores
    QDate date, dueDate;
    QString customerId, salesId, salesId2, currencyId, sendTo, keterangan, custRefNo, insurance, fowarder, pic,
        purchaser, purchaserEmail, viaStatus, taxType;
    int terms = 0, bpContact = 0;
    double rate = 1, pctPPN = 0, pctDisc = 0, jlhDisc = 0, ongkir = 0;
    bool priceNet = false, garansi = false;
    QList<Line> lines;
    QList<Charge> charges;

    // The quotations the lines and charges name, each once.
    QStringList quotations() const;

    // Saves in one transaction: the order's lines and charges deleted, the header inserted (Posted 0, Closed 0)
    // or updated while the order is not approved, the lines and charges inserted (units in upper case, charge
    // amounts rounded to 2 decimals), each quotation it names held and found posted (else refused naming it),
    // then reopenQuotations over every quotation the order named before or names now, then keepFigures. The save never closes a quotation: that is the approval's. Stale when the order was approved since
    // it was loaded (nothing written). A new order's number is drawn here under the numbering lock and left in
    // `number`.
    DocumentSave::Result save(bool isNew);

    // The quotations the stored order names in its lines and charges; false when they could not be read (the
    // failure in the shared error state).
    static bool storedQuotations(const QString& orderNo, QStringList& out);
    // After a save or a deletion changed what an unapproved order takes: each of the quotations that is
    // closed (1) and no longer taken in full by the orders that remain opens again (0), through the order-state
    // recompute; an open one stays open and a hand cancel (2) stays. Inside the caller's transaction; false on
    // a failure (in the shared error state).
    static bool reopenQuotations(const QStringList& quotations);
    // What posted sale documents brought of the order's lines and charges, and its waiting flag, counted again
    // from the documents (sales::orderfigures). Inside the caller's transaction; false on a failure (in the
    // shared error state).
    static bool keepFigures(const QString& orderNo);
};
