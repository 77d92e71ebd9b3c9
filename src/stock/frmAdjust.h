#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "stock/clsAdjust.h"
#include "stock/frmAdjustIn.h"

class frmApproveACC;

// The list of one kind of stock document, as a child window: stock adjustments ("A", "Adjustment", rights
// INV_ADJUST), production use ("R", "Pemakaian Produksi", INV_PAKAI_PRODUKSI) or production output ("G",
// "Hasil Produksi", INV_HASIL_PRODUKSI). The main window keeps one instance per kind
// (WindowHost::instance<frmAdjust>(kind)); the first ShowMe fixes the kind for the instance's life.
//
// Toolbar: New, Edit, Delete, Refresh, Print, Posting, Un Post, Approve, Un Approv; keys Insert, Enter or a
// double click, Delete and F3 (the list period). The list shows "Order Produksi" in the production kinds
// only and "Total" only to an operator with right 5 of INV_STOCK.
//
//   New / Edit  the entry window (frmAdjustIn) on the kind: New with right 0 of the kind's module; Edit with
//               no right of its own (the entry window decides whether the document may be saved)
//   Delete      right 2; a posted document is refused ("Data telah dipost., ..."); one dated on or before the
//               lock date is refused unless right 3 of INV_CLOSE; then the question, DeleteData, the list
//   Posting     right 5; the posting dialog on the current number, then clsAdjust::Post over its range
//   Approve     a posted document is left alone; right 5 of INV_ADJUST_APPROVE; an adjustment is approved
//               through the account dialog (frmApproveACC: Approve_By and Acc_Adjust together), the
//               production kinds after a question. Un Approv is refused on or before the close date.
//   Print       right 4; "Adjust" for adjustments, "Garansi" with a title and the customer block for the
//               production kinds; a document without approver is previewed only. Printing an approved,
//               unposted document posts it when the posting gate (post right, close and lock dates) allows;
//               otherwise it stays unposted and the operator is told why.
class frmAdjust : public DocumentListWindowOf<clsAdjust, frmAdjustIn> {
    Q_OBJECT
public:
    frmAdjust();
    ~frmAdjust() override;

    // Shows the list of the kind ("A", "R" or "G"); a later call brings the same list forward.
    void ShowMe(const QString& xTipe);

    QString kind() const { return m_tipe; }
    frmApproveACC* accountDialog() const { return m_account.get(); }

    void ApproveAdjust(bool xApprove);
    void PrintAdjust();

protected:
    QString caption() const override { return clsAdjust::captionOf(m_tipe); }
    void prepareData(clsAdjust& d) const override { d.Tipe = m_tipe; }
    // New asks right 0 of the kind's module (the list has no rights module of its own).
    void showEntry(bool isNew) override;
    bool refuseDelete() override;
    // "Order Produksi" (column 2) only in the production kinds; "Total" (5) only with right 5 of INV_STOCK.
    void afterBind() override;
    RightColumn amountColumn() const override { return {5, QStringLiteral("INV_STOCK")}; }
    void onLoad() override;
    void onUnload() override;

    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Adjustment"); }
    // No link accounts: the journals of a stock document are written only in production companies.
    PostingRange postingRange() const override { return {module(), {}}; }
    // Previewed until approved; the first real print posts the document, as the posting dialog would allow it.
    DocumentPrint documentPrint() const override
    {
        return {module(), [](const clsAdjust& a) { return !a.Approve.trimmed().isEmpty(); }, true};
    }

private:
    QString module() const { return clsAdjust::moduleOf(m_tipe); }
    void onAccountClose(bool xReturn, const QString& xAccNo);
    // Approve_By (and with an account, Acc_Adjust) of the current document as the approver saw it (m_seen); the
    // list is read again after it.
    void writeApproval(const QString& approver, const QString* account);

    QString m_tipe;
    QString m_seen;  // the current document's state when the approval was asked for (clsAdjust::approvalState)
    std::unique_ptr<frmApproveACC> m_account;
};
