#pragma once

#include "masters/products/StockSheetWindow.h"

#include <memory>

namespace db {
class Recordset;
}

// The packing sheet of a product: free descriptions with a unit chosen from the units and a quantity (lines
// of Inv_Stock_Scope_Delivery of Type '2'). Editing the description or the unit of a line writes its number.
// A sheet whose first line is empty cannot be approved ("item not found..!!!").
class frmStockPack : public StockSheetWindow {
    Q_OBJECT
public:
    enum Col { ColNo = 0, ColName = 1, ColUnit = 2, ColQty = 3 };

    frmStockPack();
    ~frmStockPack() override;

protected:
    void openLines(clsStock& data, const QString& stockId) override;
    void afterLoadGrid() override;
    Line lineValues(int row) const override;
    bool mayApprove() override;
    bool refuseEdit(int row, int col) const override;
    void afterCellEdit(int row, int col, bool byEnter) override;
    void onUnload() override;

private:
    void LoadUnitCombo();

    std::unique_ptr<db::Recordset> m_units;
};
