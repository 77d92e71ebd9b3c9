/*
 * Fills the shared sheet window with the packing list of a product: it names the source of the
 * lines, turns a grid row into a line, locks the number column and moves the cursor on Enter.
 * After the grid is loaded, the unit column gets its choices from m_units, which stays open until
 * the window unloads.
 */
#include "masters/products/frmStockPack.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/ColumnWidth.h"
#include "masters/pattern/MasterData.h"
#include "masters/products/StockSheetGrid.h"
#include "masters/products/clsStock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"

frmStockPack::frmStockPack()
    : StockSheetWindow(QStringLiteral("2"), QStringLiteral("Packing List"), QStringLiteral("Edit Data Packing List - "), {ColName, ColQty})
{
    setObjectName(QStringLiteral("frmStockPack"));
    // Editing the description or the unit of a line that may be edited numbers it first.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        // An edit already cancelled leaves the line unnumbered. The number is the row itself, so
        // row 3 gets 3.
        if (!*cancel && (col == ColName || col == ColUnit))
            VsGrid->setTextMatrix(row, ColNo, QString::number(row));
    });
}

frmStockPack::~frmStockPack() = default;

void frmStockPack::openLines(clsStock& data, const QString& stockId) { data.OpenDataPack(stockId); }

void frmStockPack::afterLoadGrid()
{
    VsGrid->setColMaxLength(ColName, textColumnWidth(oCnn, QStringLiteral("Inv_Stock_Scope_Delivery"), QStringLiteral("StockName")));
    LoadUnitCombo();
}

void frmStockPack::LoadUnitCombo()
{
    m_units = oSystem->OpenRst(*oCnn, QStringLiteral(" select UOM_Id from Inv_UOM order by UOM_Id"));
    if (oSystem->IsError())
        return;
    ui::Grid::SetVsGridCombo(VsGrid, ColUnit, m_units.get(), QStringLiteral("UOM_ID"), true);
}

StockSheetWindow::Line frmStockPack::lineValues(int row) const
{
    // A packing line has no product code and no packing tick, hence the empty first value and the
    // 0.
    return {QString(), VsGrid->textMatrix(row, ColName), VsGrid->textMatrix(row, ColUnit), 0};
}

bool frmStockPack::mayApprove()
{
    if (isFilled(1))
        return true;
    oSystem->SayAlert(QStringLiteral("item not found..!!!"));
    return false;
}

bool frmStockPack::refuseEdit(int row, int col) const { return col == ColNo || StockSheetWindow::refuseEdit(row, col); }

void frmStockPack::afterCellEdit(int row, int col, bool byEnter)
{
    // Editing the description never blanks the line; editing another column of an unfilled line
    // clears all four cells, so no stray number or unit remains.
    if (col != ColName && !isFilled(row))
        for (int c : {ColNo, ColName, ColUnit, ColQty})
            VsGrid->setTextMatrix(row, c, QString());
    if (!byEnter)
        return;
    if (col == ColQty)
        enterOnQuantity();
    else
        VsGrid->select(row, col + 1);
}

void frmStockPack::onUnload()
{
    // Also covers a unit list that was never opened.
    if (m_units && m_units->isOpen())
        m_units->close();
    m_units.reset();
    StockSheetWindow::onUnload();
}

#include "moc_frmStockPack.cpp"
