#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/ReturnNotePage.h"
#include "ledger/frmGL.h"
#include "payables/DBSave.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmOrderBeli.h"

#include <memory>

class clsDB;
class clsGL;
class clsOrderBeli;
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

// The debit-note entry window ("Nota Debet"): on "AP Invoice" the number ("ND", drawn at the save; F5 completes
// a typed prefix), date, supplier ("Dari Supplier"), currency and rate, terms, due date, ledger date and remark;
// the note's own tax invoice on "Faktur Pajak ( Tax )"; the four accounts on "GL Account", of which only the
// return account can be changed. Below, "Detail" holds the purchase returns the note covers and "Outstanding"
// the posted returns of the supplier and currency dated up to the note date on offer: Ok copies every ticked one
// that neither the grid nor another note holds already. The down-payment box "Panjar Pembelian " with its
// purchase order, the supplier's note number, the discount and the settled amount are held but not shown.
//
// While the note has lines, supplier, currency, amount and date come from them. The kind is decided at the
// save: "1" with lines, else "3" with "Panjar Pembelian " ticked, else "2". The save writes the note, its lines
// and, with VAT, its tax record in one transaction (payables::saveDebitNote). A new note then clears the window
// for the next one; an edited one closes it. A posted note, one the operator may not edit (right 1 of INV_ND)
// and one on or before the lock date without right 3 of INV_CLOSE open with Save disabled.
class frmDBIn : public DocumentEntryWindowOf<clsDB> {
    Q_OBJECT
public:
    // Columns of both grids (the data class's covered-returns layout).
    enum Col { cCek, cPO, cGrn, cDPP, cPPN, cRate };

    explicit frmDBIn(QWidget* parent = nullptr);
    ~frmDBIn() override;

    // The amounts from the lines (or the typed amount) and the home-currency figures.
    void RecalcTotals();
    // The posted returns on offer for the supplier, currency and note date.
    void LoadOpenReturns();
    // Copies the ticked returns on offer into the lines.
    void CopyTicked();

    ui::LineGrid* VsGrid = nullptr;
    ui::LineGrid* vsDetail = nullptr;
    frmGL* accountPicker() const { return m_glPicker.get(); }
    frmOrderBeli* orderPicker() const { return m_orderPicker.get(); }
    // The home-currency tax base and VAT of the last recalculation or check.
    double homeDpp() const { return m_figures.homeDpp; }
    double homePpn() const { return m_figures.homePpn; }

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void linesChanged() override { RecalcTotals(); }

private:
    void LoadNoteLines();
    void LoadTaxRecord();
    bool ValidData();  // true: do not save
    void SaveData();
    void FillSupplier();
    void supplierPicked();
    void FillFromOrder();
    void UpdateTotal();
    returnnote::Amounts amounts() const;
    void currencyChosen();
    void tabChosen(int tab);
    void panjarClicked();
    void openAccountPicker(int index);
    void lockForLines();
    QList<payables::DebitLine> lines() const;
    payables::DebitFigures typed() const;

    std::unique_ptr<clsOrderBeli> m_order;
    std::unique_ptr<clsGL> m_gl;
    ui::WindowPtr<frmOrderBeli> m_orderPicker;
    ui::WindowPtr<frmGL> m_glPicker;
    payables::DebitFigures m_figures;
    bool m_loading = false;

    QLineEdit* txtEntri[14] = {};  // 8 unused: the remark is txtRemark
    QPlainTextEdit* txtRemark = nullptr;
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
    ui::NumericBox* tdbBayar = nullptr;
    QComboBox* cboUang = nullptr;
    QCheckBox* chkPanjar = nullptr;
    returnnote::TaxPage m_tax;
    ui::TabStrip* SSTab1 = nullptr;
    ui::TabStrip* SSTab2 = nullptr;
};
