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
class frmOrderJual : public DocumentListWindowOf<clsOrderJual, frmOrderJualIn, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmOrderJual();
    ~frmOrderJual() override;

    // The print of the current order; sType "1" with prices, "0" without.
    void PrintOrder(const QString& sType);
    void RecomputeStates();
    void OpenProforma();
    void OpenAllocation();

    QMenu* printMenu() const { return m_printMenu; }
    frmPrintProforma* proformaWindow() const { return m_proforma.get(); }
    frmAllocation* allocationWindow() const { return m_allocation.get(); }

protected:
    void prepareData(clsOrderJual& d) const override { d.Tipe = QStringLiteral("S"); }
    // The order total only for the operator who may post orders.
    RightColumn amountColumn() const override { return {7, QStringLiteral("INV_ORDER_JUAL")}; }
    void onUnload() override;

    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Order Penjualan"); }
    // Right 4 of INV_ORDER_JUAL prints; an order is printed whether approved or not, and no print posts it.
    DocumentPrint documentPrint() const override { return {QStringLiteral("INV_ORDER_JUAL"), {}, false}; }

private:
    QMenu* m_printMenu = nullptr;
    ui::WindowPtr<frmPrintProforma> m_proforma;
    ui::WindowPtr<frmAllocation> m_allocation;
};
