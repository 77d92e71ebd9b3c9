#pragma once

#include "documents/pattern/DocumentEntryWindow.h"

#include "platform/ui/WindowHost.h"

#include <memory>

class clsAP;
class clsGL;
class clsOrderBeli;
class frmOrderBeli;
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
class frmAPIn : public DocumentEntryWindow {
    Q_OBJECT
public:
    explicit frmAPIn(QWidget* parent = nullptr);
    ~frmAPIn() override;

    void ShowMe(clsAP* data, bool isNew);

    QLineEdit* txtEntri[15] = {};  // 8, the remark, is txtKeterangan
    QPlainTextEdit* txtKeterangan = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdOrder = nullptr;
    QPushButton* cmdAcc[4] = {};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdPanjar = nullptr;
    QPushButton* cmdFPSave = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDueDate = nullptr;
    ui::DateBox* dtpGLDate = nullptr;
    ui::NumericBox* tdbTerm = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    QComboBox* cboUang = nullptr;
    QCheckBox* chkPanjar = nullptr;
    ui::TabStrip* SSTab1 = nullptr;
    ui::TabStrip* SSTab2 = nullptr;
    ui::LineGrid* VsGrid = nullptr;       // the billed receipts
    ui::LineGrid* vsDetail = nullptr;     // the supplier's open receipts
    ui::LineGrid* vsPanjarDtl = nullptr;  // the supplier's open down payments
    ui::LineGrid* vsPanjar = nullptr;     // the deductions of this invoice
    ui::NumericBox* tdbJumlah = nullptr;
    ui::NumericBox* tdbDisc = nullptr;
    ui::NumericBox* tdbJlhDisc = nullptr;
    ui::NumericBox* tdbPPN = nullptr;
    ui::NumericBox* tdbJlhPPN = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    ui::NumericBox* tdbBayar = nullptr;
    ui::NumericBox* tdbGRN[2] = {};       // the receipts' tax base and VAT
    ui::NumericBox* SDPP_IDR[3] = {};     // the tax invoice's home-currency base, VAT and total
    // The tax block.
    QLineEdit* txtTaxNo = nullptr;
    QLineEdit* txtAuto = nullptr;
    QLineEdit* txtKMKNo = nullptr;
    QLineEdit* tglKMK = nullptr;
    ui::DateBox* dtpTax = nullptr;
    ui::NumericBox* NumTaxRate = nullptr;
    QComboBox* cboJenisTrans = nullptr;
    QComboBox* cboJenisFak = nullptr;
    QRadioButton* optSTD = nullptr;
    QRadioButton* optSDH = nullptr;
    QCheckBox* chkFree = nullptr;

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
    void SaveInvoice();
    // The tax record of the invoice into the tax block, then the rate decree.
    void LoadTax();
    // The latest rate decree of `currency` on `date` into the decree boxes (kept when there is none).
    void LoadTaxRate(const QString& currency, const QDate& date);

protected:
    void onLoad() override;
    void onUnload() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLists();
    void completeNumber();
    void supplierPicked(bool picked);
    void orderPicked(bool picked);
    void orderTextChanged();
    void currencyChanged();
    void dateChanged();
    void termsChanged();
    void panjarToggled();
    void lowerTabChanged(int index);
    void pickAccount(int index);
    void ListOpenReceipts();
    void ListOpenDP();
    void loadLines();
    void amountLeft(QObject* box);
    void vatStep();
    void sumReceipts();
    void showHomeBoxes();
    void cmdFPSaveClick();
    bool gridNumber(const ui::LineGrid* grid, int row, int col, double* out) const;

    clsAP* m_data = nullptr;
    std::unique_ptr<clsGL> m_gl;
    std::unique_ptr<clsOrderBeli> m_order;
    ui::WindowPtr<frmOrderBeli> m_orderPicker;
    bool m_loading = false;
    QString m_preview, m_previewPrefix;
};
