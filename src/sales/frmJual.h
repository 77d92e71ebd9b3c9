#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsJual.h"
#include "sales/frmJualIn.h"

#include <memory>

// The list of deliveries ("Penjualan", menu mnuPenjualan; opener "frmJual"): the sales of one period and
// customer, newest first, today's at opening. The column "Jumlah" shows only with right 5 of INV_AR. Opened
// for one sales order (ShowOrderJual; the opener with "ORDERNO"), a window of its own lists every sale of that
// order whatever its date, under the caption "Penjualan - [ <order> ]"; F3 turns it into a period list.
//
// Toolbar: New, Edit, Delete, Refresh, "S. Jalan" and "Faktur" (the delivery note and the invoice), "Posting"
// and "Un Post" (a range through the posting dialog; right 5 of INV_JUAL and the four ledger link accounts),
// "Approve", "Un Apprv", "FC Approve". Keys: Enter edit, Insert new, Delete delete, F3 period, F5 number swap
// (frmCHFaktur, right 3 of INV_GEN_GL, a sale after the close date), F7 carrier text of a posted sale, F9
// cancel a posted sale no invoice bills and F12 take a cancellation back (both with right 4 of INV_CLOSE).
// Delete: a sale on or before the close date is refused with a message; a posted or cancelled one refused with "Transaksi ini telah mengalami posting data...!!!";
// one on or before the lock date without right 3 of INV_CLOSE with a message; then the question.
class frmJual : public DocumentListWindowOf<clsJual, frmJualIn> {
    Q_OBJECT
public:
    frmJual();
    ~frmJual() override;

    // The sales of one sales order, in a window of their own.
    void ShowOrderJual(const QString& orderNo) { showForOrder(orderNo); }

    void EditVia();
    void CancelSale();
    void RollBackCancel();
    void PrintSuratJalan();
    void PrintFaktur();
    void ApproveSale();
    void UnApproveSale();
    void FinanceApprove();

    // The carrier-text prompt; tests replace it (nullopt: cancelled).
    using ViaPrompt = std::function<std::optional<QString>(const QString& current)>;
    static void setViaPrompt(ViaPrompt prompt);

protected:
    void prepareData(clsJual& d) const override;
    RightColumn amountColumn() const override { return {8, QStringLiteral("INV_AR")}; }  // "Jumlah"
    bool deleteChecksCloseDate() const override { return true; }

    QList<ListKey> listKeys() override;
    // A cancelled sale is kept as a posted one is.
    bool rowPosted() const override { return dataClass()->Posted || dataClass()->IsCancel; }
    QString periodTitle() const override { return QStringLiteral("Penjualan"); }
    // A period chosen ends the list of one order.
    void applyPeriod(const QDate& from, const QDate& to, const QString& partner) override;
    PostingRange postingRange() const override
    {
        return {QStringLiteral("INV_JUAL"), {"PIUTANG", "DISCJUAL", "PENJUALAN", "PPNKELUARAN"}};
    }
};
