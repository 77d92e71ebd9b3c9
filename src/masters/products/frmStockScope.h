#pragma once

#include "masters/products/StockSheetWindow.h"
#include "platform/ui/WindowHost.h"

class frmStock;

// The delivery-scope sheet of a product: the products delivered with it, each with its unit, a quantity and
// a packing-list mark (lines of Inv_Stock_Scope_Delivery of Type '1').
//
// A code typed into a line is upper-cased and looked up among the active products: found, it brings the
// product's name and unit; not found, the product picker (purchase side, "B") opens on the typed text. The
// "..." button of a line opens the picker on the line's code. A pick fills the picker line (number, code,
// name, unit, quantity 1) and moves to its quantity; a picker closed without a pick empties the line unless
// the current line already holds an active product. Name and unit come only from the product.
class frmStockScope : public StockSheetWindow {
    Q_OBJECT
public:
    enum Col { ColNo = 0, ColCode = 1, ColButton = 2, ColName = 3, ColUnit = 4, ColPacking = 5, ColQty = 6 };

    frmStockScope();
    ~frmStockScope() override;

    // The product picker of this sheet (made at load).
    frmStock* picker() const { return m_picker.get(); }

protected:
    void openLines(clsStock& data, const QString& stockId) override;
    void afterLoadGrid() override;
    Line lineValues(int row) const override;
    bool refuseEdit(int row, int col) const override;
    void afterCellEdit(int row, int col, bool byEnter) override;
    void onEnterKey(int row, int col) override;
    void onLoad() override;
    void onUnload() override;

private:
    void openPicker(const QString& key);
    void pickerClosed(bool picked);

    int m_pickerLine = 0;
    ui::WindowPtr<frmStock> m_picker;
};
