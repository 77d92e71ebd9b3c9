#pragma once

#include "documents/pattern/DocumentEntryWindow.h"

class clsAR;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateBox;
class LineGrid;
class NumericBox;
class TabStrip;
}  // namespace ui

// The receivable invoice entry window ("Add / Edit Nota Piutang") on the invoice list's clsAR, modal.
//
// Upper tabs: "Invoice" (number with its completion "G" / F5, dates, terms, currency and rate, salesman, text,
// GL date, transfer account, SPPB, the down-payment box and its sales order, the customer block), "Tax
// Invoice" and "GL Account" (revenue, receivable, discount and VAT accounts; only the revenue account can be
// changed). Lower tabs: "Detail" (billed sales), "Outstanding" (the customer's posted sales not yet billed; a
// customer and a currency first) and "Panjar" (the invoice's down-payment deductions).
//
// A new invoice starts today in IDR with the link accounts and the VAT percent. A stored invoice shows as it
// is; Save is available only with right 1 of INV_AR on an unposted invoice that no print has marked and whose
// GL date is not before the lock date (right 3 of INV_CLOSE excepted).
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
    QPushButton* cmdSave = nullptr;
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
    ui::LineGrid* vsPanjarDtl = nullptr;
    ui::NumericBox* tdbJumlah = nullptr;
    ui::NumericBox* tdbDisc = nullptr;
    ui::NumericBox* tdbJlhDisc = nullptr;
    ui::NumericBox* tdbPPN = nullptr;
    ui::NumericBox* tdbJlhPPN = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    ui::NumericBox* tdbBayar = nullptr;
    ui::NumericBox* tdbCharges = nullptr;

protected:
    void onLoad() override;
    void onUnload() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLists();
    void SelectSalesman(const QString& id);
    void completeNumber();
    void lowerTabChanged(int index);
    void loadLines();

    clsAR* m_data = nullptr;
    bool m_loading = false;
};
