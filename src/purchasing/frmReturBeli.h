#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsReturBeli.h"
#include "purchasing/frmReturBeliIn.h"

// The purchase-return list ("Retur Pembelian", menu mnuReturBeli): the period's returns of all or one
// supplier, newest number first. Insert / New opens the entry window (frmReturBeliIn) for a new return
// (add right of INV_RETUR_BELI), Enter / Edit / a double click on the current one (no right asked: the entry
// window decides whether it may be saved). F3 chooses the period and supplier.
//
// Delete: nothing on an empty list; the delete right; a return dated on or before the close date is refused
// ("Transaksi Periode ini Telah ditutup...!!!"); a posted one is refused with "Transaksi ini telah mengalami posting data...!!!"; then the question.
// Unlike the receipts, the lock date is not asked here.
//
// Posting and Un Post: the four link accounts (HUTANG, DISCBELI, RETURBELI, PPNMASUKAN) must be set up, then
// the post right of INV_RETUR_BELI; the posting dialog opens on the current return and its range goes to
// clsReturBeli::Post. Print ("Tanpa Harga", or "Dengan Harga" with right 5 of INV_AP) shows "ReturBeli" in the
// viewer; when the operator really printed an unposted return, it is posted over its own number and date -
// after the posting gate (post right, close date, lock date); a refusal leaves it unposted and says why.
class frmReturBeli : public DocumentListWindowOf<clsReturBeli, frmReturBeliIn> {
    Q_OBJECT
public:
    frmReturBeli();
    ~frmReturBeli() override;

    // The print of the current return: "0" without prices, "1" with prices.
    void PrintReturBeli(const QString& sType);

protected:
    // The amount only for the operator who may post payables.
    RightColumn amountColumn() const override { return {5, QStringLiteral("INV_AP")}; }
    bool deleteChecksCloseDate() const override { return true; }
    // Unlike the receipts, no lock-date test for returns: straight to the masters' guard.
    bool deleteChecksLockDate() const override { return false; }

    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Retur Pembelian"); }
    // The link accounts are asked before the post right.
    PostingRange postingRange() const override
    {
        return {QStringLiteral("INV_RETUR_BELI"), {"HUTANG", "DISCBELI", "RETURBELI", "PPNMASUKAN"}, true};
    }
    // A return has no approval: printable at once, and printed on paper it is posted, if the posting rules
    // allow it today.
    DocumentPrint documentPrint() const override { return {QStringLiteral("INV_RETUR_BELI"), {}, true}; }
};
