#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "documents/pattern/HeaderFields.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsReturBeli.h"

#include <memory>

// The purchase-return entry window: number ("RB", F5 completes a typed prefix), date, supplier, currency and
// rate, remarks; the "Detail" tab with the return's lines and the "LookUp" tab with the lines of the
// supplier's posted receipts that still have quantity to return, from which the ticked lines are taken over
// with Ok (each with the receipt's product, unit, warehouse, whole quantity, price, batch, expiry and rate).
// On a taken-over line the operator changes only the quantity and the note. Totals: the lines' amounts, VAT
// at the typed percent (rounded), their sum; the amounts are shown only to operators with right 5 of INV_AP.
//
// Save validates (close and lock dates, number, supplier, one source receipt whose rate and VAT percent the
// return takes, currency, rate, warehouse and quantity of each line) and writes the return in one
// transaction (clsReturBeli::SaveReturn). A new return then clears the window for the next one; an edited
// one closes it. A posted return, or one the operator may not edit, opens with Save disabled.
class frmReturBeliIn : public DocumentEntryWindowOf<clsReturBeli, GoodsEntryWindow> {
    Q_OBJECT
public:
    // Columns of both grids (the data class's line layout)
    enum Col { cNo, cFaktur, cProduk, cPick, cNama, cUnit, cGudang, cQty, cHarga, cPctDisc, cDisc, cJumlah, cBatch, cExpDate,
               cKet, cRate };

    explicit frmReturBeliIn(QWidget* parent = nullptr);
    ~frmReturBeliIn() override;

    ui::LineGrid* vsDetail = nullptr;

    void CalcTotal();
    // Reads the returnable receipt lines into the LookUp tab (each choice of the tab).
    void LoadLookUpGrid();
    // Appends the ticked receipt lines to the return's lines and goes back to "Detail".
    void TakeTickedLines();

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void linesChanged() override;

private:
    void LoadGrids();
    bool ValidData();  // true: do not save
    void SaveData();
    void linePicked(int row, bool picked) override;
    void tabChosen(int tab);
    void updateCurrencyLock();

    documents::HeaderFields<clsReturBeli, clsReturBeli::Draft> m_fields;  // the header boxes bound to the return and its save draft

    QLineEdit* txtEntri[12] = {};
};
