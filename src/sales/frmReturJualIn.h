#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "documents/pattern/HeaderFields.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsReturJual.h"

#include <QSet>

#include <memory>

// The sales-return entry window: number ("RJ" offered on opening and drawn at the save while unchanged; F5
// completes a typed prefix), date, customer, salesman, currency and rate, remarks; the "Detail" tab with the
// return's lines and the "Look Up" tab with the customer's returnable sale lines (the lines the return takes stand
// ticked there; OK takes the newly ticked ones over and lets the unticked ones go); "LookUp Stock" fills the lines through the sale-line picker instead. A line is a copy of a sale line:
// the operator changes only its quantity (the line recomputed with its one discount percent on the unrounded
// gross) and its note. Totals: the lines' amounts, VAT at the typed percent, their sum; amounts are shown only
// to operators with right 5 of INV_AR.
//
// Save validates (close and lock dates, number, customer, currency, rate, one sale of that customer for every
// line, warehouse and quantity of each line) and writes the return in one transaction
// (clsReturJual::SaveReturn, which also refuses a line taking more than its sale line still holds). A new
// return then clears the window for the next one; an edited one closes it. A posted return, one the operator
// may not edit, one dated before the lock date without right 3 of INV_CLOSE, or one approved by another
// operator opens with Save disabled.
// Apart from the purchase return's window: a salesman, an approval, the sale's own customer and the sale-line picker.
class frmReturJualIn : public DocumentEntryWindowOf<clsReturJual, GoodsEntryWindow> {
    Q_OBJECT
public:
    // Columns of both grids (the data class's line layout)
    enum Col { cNo, cFaktur, cSeq, cProduk, cPick, cNama, cUnit, cGudang, cQty, cHarga, cPctDisc, cDisc, cJumlah,
               cBatchFaktur, cBatch, cExpDate, cAlias, cKet };

    explicit frmReturJualIn(QWidget* parent = nullptr);
    ~frmReturJualIn() override;

    ui::LineGrid* vsDetail = nullptr;

    void CalcTotal();
    void CalcLine(int row);
    // Reads the returnable sale lines into the "Look Up" tab (each choice of the tab).
    void LoadSaleLines();
    // Appends the ticked sale lines to the return's lines and goes back to "Detail".
    void TakeTickedLines();
    // "LookUp Stock": the lines picked in the sale-line picker replace the grid's.
    void LookUpStock();

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void linesChanged() override;

private:
    void LoadLines();
    void SelectSalesman(const QString& id);
    QString salesmanId() const;
    bool ValidData();  // true: do not save
    void SaveData();
    void customerPicked(bool picked);
    void productPicked(bool picked) override;
    void openProductPicker(int row) override;
    void tabChosen(int tab);
    // A sale line's key in a grid of sale lines (the return's or the look-up tab's): its sale and Seq_No.
    static QString saleLineKey(const ui::LineGrid* grid, int row);
    // The keys of the sale lines the return takes now.
    QSet<QString> takenSaleLines() const;
    void lineBeforeEdit(int row, int col, bool* cancel);
    void lineAfterEdit(int row, int col);
    void emptyLines();

    documents::HeaderFields<clsReturJual, clsReturJual::Draft> m_fields;  // the header boxes bound to the return and its save draft
    QString m_loadedCustomer;
    QString m_loadedApprover;  // the approval the document was loaded with: a save keeps to it
    int m_pickRow = 0;
    // What the sale lines taken were billed for, by Seq_No: a returned unit is credited at that.
    QHash<qint64, sales::BilledSaleLine> m_billed;
    // Prices the rows of `rows` that return a sale line as its units were billed (a failed read told).
    void priceSaleLines(const QList<int>& rows);

    QLineEdit* txtEntri[12] = {};
    QPushButton* cmdLookUp = nullptr;
};
