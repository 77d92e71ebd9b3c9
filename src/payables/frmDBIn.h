#pragma once

#include "documents/pattern/ReturnNoteEntryWindow.h"
#include "payables/DBSave.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/frmOrderBeli.h"

#include <memory>

class clsDB;
class clsOrderBeli;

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
class frmDBIn : public DocumentEntryWindowOf<clsDB, ReturnNoteEntryWindow> {
    Q_OBJECT
public:
    // Columns of both grids (the data class's covered-returns layout).
    enum Col { cCek, cPO, cGrn, cDPP, cPPN, cRate };

    explicit frmDBIn(QWidget* parent = nullptr);
    ~frmDBIn() override;

    // The amounts from the lines (or the typed amount) and the home-currency figures.
    void RecalcTotals();

    frmOrderBeli* orderPicker() const { return m_orderPicker.get(); }
    // The home-currency tax base and VAT of the last recalculation or check.
    double homeDpp() const { return m_figures.homeDpp; }
    double homePpn() const { return m_figures.homePpn; }

protected:
    void onLoad() override;
    void showNote() override;
    void startNote() override;
    bool showReturns(ui::LineGrid* grid, bool offer) override;
    void recalc() override { RecalcTotals(); }
    void partnerLeft() override { showPartnerTerms(); }
    void partnerPicked() override;

private:
    bool ValidData();  // true: do not save
    void SaveData() override;
    // The purchase order of the order box as the note takes it over; none when its number finds no order.
    std::optional<OrderTaken> orderTaken();
    QList<payables::DebitLine> lines() const;
    payables::DebitFigures typed() const;

    std::unique_ptr<clsOrderBeli> m_order;
    ui::WindowPtr<frmOrderBeli> m_orderPicker;
    payables::DebitFigures m_figures;
};
