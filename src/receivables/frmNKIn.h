#pragma once

#include "documents/pattern/ReturnNoteEntryWindow.h"
#include "platform/ui/WindowHost.h"
#include "receivables/NKSave.h"
#include "sales/frmOrderJual.h"

#include <memory>

class clsNK;
class clsOrderJual;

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
class frmNKIn : public DocumentEntryWindowOf<clsNK, ReturnNoteEntryWindow> {
    Q_OBJECT
public:
    // Columns of both grids (the data class's line layout).
    enum Col { cCek, cCustRef, cPO, cGrn, cDPP, cPPN, cRate };

    explicit frmNKIn(QWidget* parent = nullptr);
    ~frmNKIn() override;

    // The figures of the lines (or of the typed amounts) into the boxes.
    void CalcTotal();

    frmOrderJual* orderPicker() const { return m_orderPicker.get(); }

protected:
    void onLoad() override;
    void showNote() override;
    void startNote() override;
    bool showReturns(ui::LineGrid* grid, bool offer) override;
    void recalc() override { CalcTotal(); }
    void partnerLeft() override;
    void partnerPicked() override;

private:
    bool CheckData();  // true: do not save
    void SaveData() override;
    // The sales order of the order box as the note takes it over; none when its number finds no order.
    std::optional<OrderTaken> orderTaken();
    QList<receivables::NoteLine> lines() const;

    std::unique_ptr<clsOrderJual> m_order;
    ui::WindowPtr<frmOrderJual> m_orderPicker;
    receivables::NoteFigures m_home;  // the home-currency figures of the last CalcTotal / CheckData
};
