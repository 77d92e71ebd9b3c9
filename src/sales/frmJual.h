#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsJual.h"
#include "sales/frmJualIn.h"

#include <memory>

class frmPost;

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
// Delete: a sale on or before the close date is refused with a message; a posted or cancelled one silently;
// one on or before the lock date without right 3 of INV_CLOSE with a message; then the question.
class frmJual : public DocumentListWindow {
    Q_OBJECT
public:
    frmJual();
    ~frmJual() override;

    // The sales of one sales order, in a window of their own.
    void ShowOrderJual(const QString& orderNo);
    clsJual* dataClass() const { return static_cast<clsJual*>(data()); }
    frmJualIn* entryWindow() const { return m_entry.get(); }
    frmPost* postDialog() const { return m_post.get(); }

    void PostRange(bool post);
    void EditVia();
    void CancelSale();
    void RollBackCancel();
    void SwapNumber();
    void PrintSuratJalan();
    void PrintFaktur();
    void ApproveSale();
    void UnApproveSale();
    void FinanceApprove();

    // The carrier-text prompt; tests replace it (nullopt: cancelled).
    using ViaPrompt = std::function<std::optional<QString>(const QString& current)>;
    static void setViaPrompt(ViaPrompt prompt);

protected:
    std::unique_ptr<MasterData> createData() const override;
    QString caption() const override;
    void createEntry() override;
    void releaseEntry() override { m_entry.reset(); }
    void showEntry(bool isNew) override;
    void deleteData() override { dataClass()->DeleteData(); }
    void openData() override { dataClass()->OpenData(); }
    void afterBind() override;
    void onToolbarButton(const QString& key) override;
    bool refuseDelete() override;
    void onLoad() override;
    void onUnload() override;

    QList<ListKey> listKeys() override;
    QString rowNumber() const override { return dataClass()->NoFaktur; }
    QDate rowDate() const override { return dataClass()->Tanggal; }
    bool rowPosted() const override { return dataClass()->Posted || dataClass()->IsCancel; }
    QString periodTitle() const override { return QStringLiteral("Penjualan"); }
    void periodValues(QDate* from, QDate* to, QString* partner) const override;
    void applyPeriod(const QDate& from, const QDate& to, const QString& partner) override;

private:
    void posted(bool ok, bool post);

    ui::WindowPtr<frmJualIn> m_entry;
    std::unique_ptr<frmPost> m_post;
    QString m_orderNo;  // the order of an order's list
};
