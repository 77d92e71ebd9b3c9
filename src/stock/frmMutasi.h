#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "stock/clsMutasi.h"
#include "stock/frmMutasiIn.h"

// The list of stock transfers, a child window opened maximised ("Mutasi"), on the period's transfers of its one
// clsMutasi, which it lends to its entry window.
//
// Toolbar: New, Edit, Delete, Refresh, Print, Posting, Un Post, Approve, Un Approv, Insurance; keys Insert,
// Enter or a double click, Delete and F3 (the list period). The column "Total" shows only to an operator with
// right 5 of INV_STOCK.
//
//   New / Edit  the entry window (frmMutasiIn): New with right 0 of INV_MUTASI; Edit with no right of its own
//               (the entry window decides whether the transfer may be saved)
//   Insurance   right 4 of INV_ORDER_JUAL: the entry window in voucher mode on the current transfer
//   Delete      right 2; a posted transfer is refused ("Data telah dipost., ..."); one dated on or before the
//               lock date unless right 3 of INV_CLOSE; then the question and DeleteData
//   Posting     right 5 of INV_MUTASI for both: the posting dialog on the current number, then clsMutasi::Post
//   Approve     posted transfers only (others: nothing); right 0 of INV_MUTASI_APPROVE to approve, right 5 to
//               withdraw (refused on or before the close date); each with the question, and applied only while
//               the transfer is as the list showed it
//   Print       right 4: "Mutasi" (half page, Yes) or "Mutasi_Full" (No); the viewer offers printing, and a
//               real print of an unposted transfer posts it when the posting gate of INV_MUTASI allows;
//               otherwise it stays unposted and the operator is told why
class frmMutasi : public DocumentListWindowOf<clsMutasi, frmMutasiIn> {
    Q_OBJECT
public:
    frmMutasi();
    ~frmMutasi() override;

    void ShowMe();

    void ApproveMutasi(bool xApprove);
    void PrintMutasi();
    void Insurance();

protected:
    void showEntry(bool isNew) override;
    bool refuseDelete() override;
    // Layout column 4: the transfer's cost.
    RightColumn amountColumn() const override { return {4, QStringLiteral("INV_STOCK")}; }
    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Mutasi Barang"); }
    // Transfers write no journal: no link account is needed.
    PostingRange postingRange() const override { return {QStringLiteral("INV_MUTASI"), {}}; }
    // Printable at once; a real print of an unposted transfer posts it, through the posting gate.
    DocumentPrint documentPrint() const override { return {QStringLiteral("INV_MUTASI"), {}, true}; }
};
