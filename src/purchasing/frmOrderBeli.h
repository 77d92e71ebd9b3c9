#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/frmOrderBeliIn.h"
#include "platform/ui/WindowHost.h"

// The purchase-order list ("Order Pembelian", menu mnuOrderBeli) and the order picker of receipts, payable
// invoices and debit notes (ShowLookUp: approved open orders of the caller's VENDOR_ID, opened on the first
// number not below the caller's text; MeClose(true) only for a pick in that opening).
//
// Toolbar: New, Edit, Delete, Refresh, "Tanpa Harga" / "Dengan Harga" (print without or with prices; with
// prices only for right 5 of INV_ORDER_BELI), Approve, Un Approv. Keys: F3 period (browser only), F5 number
// swap (frmCHFaktur) and F6 receipts of the order (frmBeli), each once registered, F7 notes, F9 cancel or
// restore, F12 recompute of the period's orders. Insert and Enter open the entry window (frmOrderBeliIn) on the
// list's data class; it refreshes the list after a save.
class frmOrderBeli : public DocumentListWindowOf<clsOrderBeli, frmOrderBeliIn, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmOrderBeli();
    ~frmOrderBeli() override;

    // The print of the current order; withPrices "1" or "0".
    void PrintOrder(const QString& sType);
    void RecomputeStates();

protected:
    void prepareData(clsOrderBeli& d) const override { d.Tipe = QStringLiteral("B"); }
    // The amount column only for the operator who may post orders.
    RightColumn amountColumn() const override { return {4, QStringLiteral("INV_ORDER_BELI")}; }

    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Order Pembelian"); }
    // An order prints at once, approved or not, and its print posts nothing (an order is approved instead).
    DocumentPrint documentPrint() const override { return {QStringLiteral("INV_ORDER_BELI"), {}, false}; }
};
