#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// The save of one delivery: header, lines, charges and one part row per line, in one transaction, followed
// inside it by the recompute of the delivered order's state. The entry window gathers what it shows into a
// JualDraft and hands it here; tests use the same entry.
namespace sales {

struct JualDraft {
    struct Line {
        QString stockId, unit, warehouseId;
        double qty = 0, harga = 0, amount = 0, jlhDisc = 0, hpp = 0;
        std::array<double, 6> pct{};
        QString batchNo, batchFaktur;
        QDate expDate;  // invalid: none (NULL)
        QString stockAlias, gudKet, keterangan;
    };
    struct Charge {
        QString accId, description, unit;
        double qty = 0, harga = 0, amount = 0;
    };

    QString number, orderNo, custId, currencyId, sendTo, salesId, salesId2, keterangan, fakturKet, discId, via;
    QDate date, dueDate;
    double rate = 1;
    int terms = 0;
    double jlhFaktur = 0;  // sum of line and charge amounts: the base of the discount shares
    double pctPPN = 0, ppn = 0, pctDisc = 0, jlhDisc = 0;
    bool isDO = false;
    QList<Line> lines;  // the lines with a product, in grid order
    QList<Charge> charges;
};

enum class JualSaveResult { Saved, Failed, Stale };

// Writes the delivery. A new one is inserted under the number the operator chose (a number in use fails at
// the header insert); a stored one is updated only while it is still unposted and not cancelled (Stale
// otherwise, nothing written). Lines with a quantity of 0 or less are not written; each line carries its
// share of the header discount (globalDiscShares over all lines of the draft). After the commit the order
// the sale named when it was opened (`previousOrder`, when it differs) is recomputed as well; a failure
// there is shown and the sale stays saved. Failures are in the shared error state (IsError) for the window.
JualSaveResult saveJual(const JualDraft& draft, bool isNew, const QString& previousOrder = QString());

}  // namespace sales
