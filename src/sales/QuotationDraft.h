#pragma once

#include "documents/pattern/DocumentSave.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// One quotation as the entry window hands it to the save: the header's values, the lines with a product and
// the charges with an account in grid order (rows without one are left out wherever they stand).
struct QuotationDraft {
    struct Line {
        QString stockId, unit, stockAlias, devDate, oriCur, keterangan;
        double qty = 0, harga = 0, amount = 0, jlhDisc = 0, ongkir = 0, oriPrice = 0, oriRate = 0;
        std::array<double, 6> pct{0, 0, 0, 0, 0, 0};
    };
    struct Charge {
        QString accId, description, unit, devDate;
        double qty = 0, harga = 0, amount = 0;
    };

    QString number;  // a new quotation: empty, the save draws the number and leaves it here
    QDate date;
    QString customerId, salesId, currencyId, sendTo, keterangan, custRefNo, shipVia, contact, diagnosaNo;
    int terms = 0;
    double pctPPN = 0, pctDisc = 0, jlhDisc = 0, ongkir = 0;
    QList<Line> lines;
    QList<Charge> charges;

    // Saves in one transaction (the grid's texts cut at their columns' widths): the quotation's lines and charges
    // deleted, the header inserted (Posted 0, Closed 0) or updated while the quotation is unposted, the lines and
    // charges inserted in order, then each line's IsStock set where its product has stock on hand at the
    // quotation's date. Stale when the quotation was posted since it was loaded (nothing written); refused, naming
    // the order, while a sales order names it.
    DocumentSave::Result save(bool isNew);

    // Whether `diagnosisNo` is a diagnosis (type "D") whose intake belongs to `customerId`. False too when it
    // could not be read, the failure then pending in the shared error state.
    static bool diagnosisOfCustomer(const QString& diagnosisNo, const QString& customerId);
};
