#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsOrderJual.h"
#include "sales/frmAllocation.h"
#include "sales/frmOrderJualIn.h"
#include "sales/frmPrintProforma.h"

class QMenu;

// The sales-order list ("Order Penjualan", menu mnuOrderJual) and the order picker of deliveries, receivable
// invoices and credit notes (ShowLookUp: approved open orders of the caller's CUST_ID, all customers when it
// is empty, opened on the first number not below the caller's text; MeClose(true) only for a pick in that
// opening).
//
// Toolbar: New, Edit, Delete, Refresh, Print (menu: "Tanpa Harga", "Dengan Harga", "Proforma Invoice"),
// Approve, Un Approv, Allocation (open orders only). Keys: F3 period (browser only), F5 number swap
// (frmCHFaktur) and F6 the order's documents (the drill-down frmShowValidasi, mode "OP"; until it is
// registered the sales list of the order, frmJual), each once registered, F7 notes, F9 cancel or
// restore, F12 recompute of the period's orders. Insert / New and Enter / Edit open the entry window
// (frmOrderJualIn) on the list's data class; it refreshes the list after a save. Prices (the "Jumlah"
// column, printing with prices and the proforma) only for right 5 of INV_ORDER_JUAL. Printing never approves
// or marks an order.
class frmOrderJual : public DocumentListWindow {
    Q_OBJECT
public:
    frmOrderJual();
    ~frmOrderJual() override;

    void ShowLookUp(clsOrderJual* callerData, const QVariant& find) { lookUpOn(callerData, find); }
    clsOrderJual* dataClass() const { return static_cast<clsOrderJual*>(data()); }

    // The print of the current order; sType "1" with prices, "0" without.
    void PrintOrder(const QString& sType);
    void EditNotes();
    void CancelOrRestore();
    void RecomputeStates();
    void OpenProforma();
    void OpenAllocation();

    QMenu* printMenu() const { return m_printMenu; }
    frmOrderJualIn* entryWindow() const { return m_entry.get(); }
    frmPrintProforma* proformaWindow() const { return m_proforma.get(); }
    frmAllocation* allocationWindow() const { return m_allocation.get(); }

protected:
    std::unique_ptr<MasterData> createData() const override;
    void createEntry() override;
    void releaseEntry() override;
    void showEntry(bool isNew) override;
    void deleteData() override { dataClass()->DeleteData(); }
    void openData() override;
    void afterBind() override;
    void onToolbarButton(const QString& key) override;
    void onUnload() override;

    QList<ListKey> listKeys() override;
    QString rowNumber() const override { return dataClass()->NoFaktur; }
    QDate rowDate() const override { return dataClass()->Tanggal; }
    bool rowPosted() const override { return dataClass()->Posted; }
    QString periodTitle() const override { return QStringLiteral("Order Penjualan"); }
    void periodValues(QDate* from, QDate* to, QString* partner) const override;
    void applyPeriod(const QDate& from, const QDate& to, const QString& partner) override;

private:
    void onPrintMenu(const QString& key);
    void openByName(const QString& windowClass, const QVariantMap& args);

    QMenu* m_printMenu = nullptr;
    ui::WindowPtr<frmOrderJualIn> m_entry;
    ui::WindowPtr<frmPrintProforma> m_proforma;
    ui::WindowPtr<frmAllocation> m_allocation;
};
