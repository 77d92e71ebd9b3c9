#pragma once

#include "documents/pattern/DocumentEntryWindow.h"

#include "platform/ui/WindowHost.h"

#include <memory>

class clsAR;
class clsGL;
class clsOrderJual;
class frmGL;
class frmOrderJual;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class DateBox;
class LineGrid;
class NumericBox;
class TabStrip;
}  // namespace ui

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
class frmARcvIn : public DocumentEntryWindow {
    Q_OBJECT
public:
    explicit frmARcvIn(QWidget* parent = nullptr);
    ~frmARcvIn() override;

    void ShowMe(clsAR* data, bool isNew);

    QLineEdit* txtEntri[15] = {};  // 8, the invoice text, is txtKeterangan
    QPushButton* cmdGen = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdOrder = nullptr;
    QPushButton* cmdAcc[4] = {};
    QPushButton* cmdAccount = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdFPSave = nullptr;
    QPlainTextEdit* txtKeterangan = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDueDate = nullptr;
    ui::DateBox* dtpGLDate = nullptr;
    ui::NumericBox* tdbTerm = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    QComboBox* cboUang = nullptr;
    QComboBox* cboSales = nullptr;
    QComboBox* cboSalesId = nullptr;
    QCheckBox* chkPanjar = nullptr;
    ui::TabStrip* SSTab1 = nullptr;
    ui::TabStrip* SSTab2 = nullptr;
    ui::LineGrid* VsGrid = nullptr;
    ui::LineGrid* vsDetail = nullptr;
    ui::LineGrid* vsPanjarDtl = nullptr;  // the customer's down payments still open
    ui::LineGrid* vsPanjar = nullptr;     // the deductions of this invoice
    QPushButton* cmdPanjar = nullptr;
    ui::NumericBox* tdbJumlah = nullptr;
    ui::NumericBox* tdbDisc = nullptr;
    ui::NumericBox* tdbJlhDisc = nullptr;
    ui::NumericBox* tdbPPN = nullptr;
    ui::NumericBox* tdbJlhPPN = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    ui::NumericBox* tdbBayar = nullptr;
    ui::NumericBox* tdbCharges = nullptr;
    // The tax block.
    QLineEdit* txtTaxNo = nullptr;
    QLineEdit* txtAuto = nullptr;
    ui::DateBox* dtpTax = nullptr;
    QComboBox* cboJenisTrans = nullptr;
    QComboBox* cboJenisFak = nullptr;
    QComboBox* cboTaxKet = nullptr;
    QRadioButton* optSTD = nullptr;
    QRadioButton* optSDH = nullptr;
    QCheckBox* chkPPN = nullptr;
    ui::NumericBox* NumTaxRate = nullptr;

    // The salesman of `id` in both salesman lists; nothing changes for an id the lists do not hold.
    void SelectSalesman(const QString& id);
    // The sales order of the order-number box taken over: customer, terms, currency, discount, VAT, salesman
    // and amount; the rate is the rate table's of the invoice date.
    void TakeOrder();
    // The customer boxes and the terms for the typed customer id (emptied, terms 0, when unknown).
    void ShowCustomer();
    // The salesman of the sales order of the first billed line.
    void SalesmanFromLines();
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
    // window then starts the next one; an existing invoice's window closes.
    void SaveInvoice();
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

private:
    void FillLists();
    void completeNumber();
    void customerPicked(bool picked);
    void customerLeft();
    void orderPicked(bool picked);
    void orderTextChanged();
    void currencyChanged();
    void dateChanged();
    void termsChanged();
    void pickAccount(int index);
    void pickBankAccount();
    void loadOpenSales();
    void clearGrid(ui::LineGrid* grid);
    void amountLeft(QObject* box);
    void panjarToggled();
    void loadOpenDownPayments();
    void downPaymentEdited(int row, int col);
    void vatStep();
    void lowerTabChanged(int index);
    void loadLines();
    void FillTaxLists();
    void saveTaxOnly();
    void LoadTax();

    clsAR* m_data = nullptr;
    std::unique_ptr<clsOrderJual> m_order;
    ui::WindowPtr<frmOrderJual> m_orderPicker;
    std::unique_ptr<clsGL> m_gl, m_bank;
    std::unique_ptr<clsAR> m_downPayment;  // a down-payment invoice read on its own
    bool m_loading = false;
    QString m_previewPrefix, m_preview;  // the prefix "G" / F5 completed, and the number it proposed
};
