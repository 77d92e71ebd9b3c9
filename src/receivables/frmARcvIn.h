#pragma once

#include "documents/pattern/InvoiceEntryWindow.h"
#include "receivables/clsAR.h"

#include "platform/ui/WindowHost.h"

#include <memory>

class clsGL;
class clsOrderJual;
class frmOrderJual;

// The receivable invoice entry window ("Add / Edit Nota Piutang") on the invoice list's clsAR, beside the list.
//
// Upper tabs: "Invoice" (number with its completion "G" / F5, dates, terms, currency and rate, salesman, text,
// GL date, transfer account, SPPB, the down-payment box and its sales order, the customer block), "Tax
// Invoice" and "GL Account" (revenue, receivable, discount and VAT accounts; only the revenue account can be
// changed). Lower tabs: "Detail" (billed sales), "Outstanding" (the customer's posted sales not yet billed; a
// customer and a currency first) and "Panjar" (the invoice's down-payment deductions).
//
// A new invoice starts today in IDR with the link accounts and the VAT percent. A stored invoice shows as it
// is; Save is available only with right 1 of INV_AR on an unposted invoice that no print has marked and whose
// GL date is after the lock date (right 3 of INV_CLOSE excepted).
class frmARcvIn : public InvoiceEntryWindowOf<clsAR> {
    Q_OBJECT
public:
    explicit frmARcvIn(QWidget* parent = nullptr);
    ~frmARcvIn() override;

    // The salesman of `id` in both salesman lists; nothing changes for an id the lists do not hold.
    void SelectSalesman(const QString& id);
    // The sales order of the order-number box taken over: customer, terms, currency, discount, VAT, salesman
    // and amount; the rate is the rate table's of the invoice date.
    void TakeOrder();
    // The customer boxes and the terms for the typed customer id (emptied, terms 0, when unknown).
    void ShowCustomer();
    // The salesman of the sales order of the first billed line. False after a failed read of the order, told.
    bool SalesmanFromLines();
    // The ticked outstanding sales appended to the billed lines (a sale already billed refused), then the
    // salesman of the first line's order and the totals.
    void AddTickedSales();
    // Amount, VAT, total and the home-currency figures from the billed lines and deductions.
    void CalcTotals();
    void CalcGrandTotal();
    // The ticked open down payments appended to the deductions: each at most what is left of it, and once.
    void AddTickedDownPayments();

    // The checks of a save in their order, with the adjustments they make to the window (GL date of a new
    // invoice, revenue account of a down-payment invoice, whole VAT and rates of an "IDR" invoice, the
    // home-currency figures); the first that fails is shown and answers true. Last comes the question.
    bool IsInvalid();
    // The checks, then header, billed sales, deductions and tax record in one transaction. A new invoice's
    // window then starts the next one; an existing invoice's window closes. A failed read of the sales order
    // (its reference, its contact) or of a deducted down payment stops the save, told, nothing written.
    void SaveInvoice() override;
    // True when another output-tax record of the company and location carries the serial of txtTaxNo, and
    // when that could not be read (the failure left in nErrNo / sErrMsg).
    bool IsTaxNoUsed();
    // Why the serial of txtTaxNo may not be stored: used by another record, or the failure of that read; empty
    // when it is free.
    QString taxNoRefusal();
    // The facility remarks of the chosen transaction code.
    void FillTaxDesc();
    // F5 in the serial box: the next serial of the tax prefix and the tax date's year.
    void ProposeTaxNo();

    // The home-currency figures the save writes (TotalDPP_IDR, TotalPPN_IDR, DP_AR).
    double nTotalDPPIDR = 0, nTotalPPNIDR = 0, vDPAR = 0;
    QString sCustRefNo;
    // The tax rate of the tax block.
    double taxRate() const;

protected:
    void onLoad() override;
    void onUnload() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showOffer() override;
    void partnerLeft() override;
    void partnerPicked() override;
    void takeTicked() override { AddTickedSales(); }
    void takeTickedDownPayments() override { AddTickedDownPayments(); }
    void saveTaxAlone() override;
    void vatStep() override;
    void showTotals() override { CalcGrandTotal(); }
    // Deductions of another currency do not stay either.
    void currencyChangedLines() override;
    void lineRemoved(ui::LineGrid*) override { CalcTotals(); }

private:
    void downPaymentEdited(int row, int col);
    void LoadTax();

    std::unique_ptr<clsOrderJual> m_order;
    ui::WindowPtr<frmOrderJual> m_orderPicker;
    std::unique_ptr<clsGL> m_bank;
    std::unique_ptr<clsAR> m_downPayment;  // a down-payment invoice read on its own
};
