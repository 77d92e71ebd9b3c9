#pragma once

#include "documents/pattern/InvoiceEntryWindow.h"
#include "payables/clsAP.h"

#include "platform/ui/WindowHost.h"

#include <memory>

class clsOrderBeli;
class frmOrderBeli;

// The supplier invoice entry window ("Add Nota Hutang" / "Edit Nota Hutang") on the invoice list's clsAP.
//
// Upper tabs: "AP Invoice" (number, completed by F5 from what is typed; supplier block; dates, terms,
// currency and rate; the supplier's invoice number, remark, "Panjar Pembelian " with its purchase order, PIB
// number), "Faktur Pajak ( Tax )" (the input-tax invoice; its serial and date also saved alone by cmdFPSave)
// and "GL Account" (only the purchase or cost account can be picked). Lower tabs: "Detail" (the billed goods
// receipts), "Outstanding" (the supplier's posted receipts not yet billed: a supplier and a currency first,
// never on a down-payment invoice) and "Panjar" (the open down payments and the invoice's deductions).
//
// The kind follows what the window holds: receipt lines "1", else "Panjar Pembelian " ticked "3", else "2".
// Save is available only with right 1 of INV_AP on an unposted invoice whose GL date is not before the lock
// date (right 3 of INV_CLOSE excepted).
class frmAPIn : public InvoiceEntryWindowOf<clsAP> {
    Q_OBJECT
public:
    explicit frmAPIn(QWidget* parent = nullptr);
    ~frmAPIn() override;

    // Home-currency working values: the booked base, the VAT, the deductions' share; the deducted base.
    double GrnDppIDR = 0, PpnIDR = 0, DpApIDR = 0, DpDppTotal = 0;

    // The supplier of the code box into the boxes and the terms (emptied, terms 0, when unknown).
    void LoadSupplier();
    // The purchase order of the order box: supplier, terms, currency, VAT percent and what is still open of it.
    void LoadOrder();
    // The ticked open receipts (or down payments) appended to the lines, each once, then the amounts.
    void TakeReceipts();
    void TakeDownPayments();
    // The home-currency boxes without receipt lines, and the grand total.
    void RecalcTotal();
    // Every amount from the receipt and down-payment lines. False (after a message) when a cell is no number.
    bool RecalcFromLines();
    // The home-currency split of an invoice over receipts between what it books and what its deductions take.
    bool CalcGrnDppIDR();
    // The checks of a save in their order, with the changes they make to the window; true stops the save.
    bool ValidateInvoice();
    // The checks, then header, receipts, deductions and tax record in one transaction. A new invoice's window
    // then starts the next one; an existing invoice's window closes.
    void SaveInvoice() override;
    // The tax record of the invoice into the tax block, then the rate decree.
    void LoadTax();
    // The latest rate decree of `currency` on `date` into the decree boxes (kept when there is none).
    void LoadTaxRate(const QString& currency, const QDate& date);

protected:
    void onLoad() override;
    void onUnload() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showOffer() override;
    void partnerLeft() override { LoadSupplier(); }
    void partnerPicked() override;
    void takeTicked() override { TakeReceipts(); }
    void takeTickedDownPayments() override { TakeDownPayments(); }
    void saveTaxAlone() override;
    void vatStep() override;
    void showTotals() override { RecalcTotal(); }
    // The deductions stay.
    void currencyChangedLines() override { RecalcTotal(); }
    void lineRemoved(ui::LineGrid* grid) override;

private:
    void linesTaken();
    void sumReceipts();
    void showHomeBoxes();
    bool gridNumber(const ui::LineGrid* grid, int row, int col, double* out) const;

    std::unique_ptr<clsOrderBeli> m_order;
    ui::WindowPtr<frmOrderBeli> m_orderPicker;
};
