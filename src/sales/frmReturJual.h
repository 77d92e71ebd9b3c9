#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsReturJual.h"
#include "sales/frmReturJualIn.h"

// The sales-return list ("Retur Penjualan", menu mnuReturJual): the period's returns of all or one customer,
// newest number first. Insert / New opens the entry window (frmReturJualIn) for a new return (add right of
// INV_RETUR_JUAL), Enter / Edit on the current one (no right asked: the entry window decides whether it may be
// saved). F3 chooses the period and customer. The "Jumlah" column only for an operator with right 5 of INV_AR.
//
// Delete: nothing on an empty list; the delete right; a return dated on or before the close date is refused
// ("Transaksi Periode ini Telah ditutup...!!!"); a posted one is refused ("Transaksi ini telah mengalami posting data...!!!"); then the question.
//
// Posting and Un Post: the link accounts of the return's journal must be set up, then the post right of
// INV_RETUR_JUAL; the posting dialog opens on the current return and its range goes to clsReturJual::Post.
// Approve (right 5 of INV_ADJUST_APPROVE) stamps Approve_By on an unposted, unapproved return; there is no
// withdrawal. Print ("Tanpa Harga", or "Dengan Harga" with right 5 of INV_AR) shows "ReturJual" in the viewer,
// with printing disabled while the return is unapproved; when the operator really printed an unposted return,
// it is posted over its own number and date after the posting gate; a refusal leaves it unposted and says why.
class frmReturJual : public DocumentListWindowOf<clsReturJual, frmReturJualIn> {
    Q_OBJECT
public:
    frmReturJual();
    ~frmReturJual() override;

    // The print of the current return: "0" without prices, "1" with prices.
    void PrintReturJual(const QString& sType);
    void ApproveReturn();

protected:
    // The total (layout column 5) only for the operator who may post receivables.
    RightColumn amountColumn() const override { return {5, QStringLiteral("INV_AR")}; }
    bool refuseDelete() override;

    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Retur Penjualan"); }
    PostingRange postingRange() const override
    {
        return {QStringLiteral("INV_RETUR_JUAL"), {"RETURJUAL", "PIUTANG", "DISCJUAL", "PPNKELUARAN"}};
    }
    // Only approved returns post: a return of the range not yet approved is why nothing was posted.
    QString skippedText(bool post, const QString& range) const override
    {
        if (!post)
            return DocumentListWindowOf::skippedText(post, range);
        return QStringLiteral("Tidak ada retur yang diposting: retur ") + range
               + QStringLiteral(" telah diposting atau belum disetujui (Approve)...!!!");
    }
    // A return not yet approved is only previewed; a real print of an unposted one posts it.
    DocumentPrint documentPrint() const override
    {
        return {QStringLiteral("INV_RETUR_JUAL"), [](const clsReturJual& r) { return !r.ApproveBy.isEmpty(); }, true};
    }

private:
    void printChosen(const QString& key);
};
