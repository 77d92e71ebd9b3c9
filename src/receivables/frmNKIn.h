#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/ReturnNotePage.h"
#include "platform/ui/WindowHost.h"
#include "ledger/frmGL.h"
#include "receivables/NKSave.h"
#include "sales/frmOrderJual.h"

#include <memory>

class clsGL;
class clsNK;
class clsOrderJual;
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

// The credit-note entry window ("Nota Kredit"): number ("NK", drawn at the save; F5 or "G" completes a typed
// prefix), customer, dates, terms, currency and rate, ledger date, salesman, remark and the down-payment box
// "Panjar Pembelian " with its sales order on the "Invoice" tab; the note's own tax invoice on "Tax Invoice";
// the four accounts on "GL Account". Below, "Detail" holds the covered sales returns and "Outstanding" the
// posted returns of the customer, currency and salesman on offer: Ok copies every ticked one that neither the
// grid nor another note holds already.
//
// The kind is decided at the save: "1" with lines, else "3" with "Panjar Pembelian " ticked, else "2". The save
// writes the note, its lines and, with VAT, its tax record in one transaction (receivables::saveCreditNote).
// A new note then clears the window for the next one; an edited one closes it. A posted note, one the operator
// may not edit and one before the lock date without the right of INV_CLOSE open with Save disabled.
class frmNKIn : public DocumentEntryWindow {
    Q_OBJECT
public:
    // Columns of both grids (the data class's line layout).
    enum Col { cCek, cCustRef, cPO, cGrn, cDPP, cPPN, cRate };

    explicit frmNKIn(QWidget* parent = nullptr);
    ~frmNKIn() override;

    // Shows the window beside the list on its data class: a new note, or the data class's current one.
    void ShowMe(clsNK* data, bool isNew);

    // The figures of the lines (or of the typed amounts) into the boxes.
    void CalcTotal();
    // The posted returns on offer for the customer, currency, salesman and note date.
    void LoadOpenReturns();
    // Copies the ticked returns on offer into the lines.
    void CopyTicked();

    ui::LineGrid* VsGrid = nullptr;
    ui::LineGrid* vsDetail = nullptr;
    frmOrderJual* orderPicker() const { return m_orderPicker.get(); }
    frmGL* accountPicker() const { return m_glPicker.get(); }

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void linesChanged() override;

private:
    void LoadLines();
    void InitDataPajak();
    bool CheckData();  // true: do not save
    void SaveData();
    void FillCustomer(bool selectSalesman);
    void applyCustomer();
    void SelectSalesman(const QString& code);
    void FillFromOrder();
    void ShowTotal();
    returnnote::Amounts amounts() const;
    void currencyChosen();
    void tabChosen(int tab);
    void panjarClicked();
    void openAccountPicker(int index);
    QList<receivables::NoteLine> lines() const;
    void lockForLines();

    clsNK* m_data = nullptr;
    std::unique_ptr<clsOrderJual> m_order;
    std::unique_ptr<clsGL> m_gl;
    ui::WindowPtr<frmOrderJual> m_orderPicker;
    ui::WindowPtr<frmGL> m_glPicker;
    receivables::NoteFigures m_home;  // the home-currency figures of the last CalcTotal / CheckData
    QString m_drawnNumber;            // the number offered on opening: drawn again at the save
    QString m_f5Number, m_f5Prefix;   // the number F5 / "G" completed and its prefix: a preview
    bool m_loading = false;

    QLineEdit* txtEntri[14] = {};  // 7 and 8 unused: the remark is txtRemark
    QPlainTextEdit* txtRemark = nullptr;
    QPushButton* cmdGen = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdOrder = nullptr;
    QPushButton* cmdAcc[4] = {};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOk = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDueDate = nullptr;
    ui::DateBox* dtpGLDate = nullptr;
    ui::NumericBox* tdbTerm = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    ui::NumericBox* tdbJumlah = nullptr;
    ui::NumericBox* tdbDisc = nullptr;
    ui::NumericBox* tdbJlhDisc = nullptr;
    ui::NumericBox* tdbPPN = nullptr;
    ui::NumericBox* tdbJlhPPN = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    ui::NumericBox* tdbCharges = nullptr;
    ui::NumericBox* tdbBayar = nullptr;
    QComboBox* cboUang = nullptr;
    QComboBox* cboSales = nullptr;
    QComboBox* cboSalesId = nullptr;
    QCheckBox* chkPanjar = nullptr;
    returnnote::TaxPage m_tax;
    ui::TabStrip* SSTab1 = nullptr;
    ui::TabStrip* SSTab2 = nullptr;
};
