/*
 * Runs the scope of delivery sheet, whose lines name products by code. A typed code is looked up
 * in the shared stock() object, which then supplies name and unit; an unknown code, or the button,
 * opens the product picker. The picker writes its choice into the same object, and pickerClosed
 * copies it to the line remembered in m_pickerLine, so that line must be set before the picker
 * opens.
 */
#include "masters/products/frmStockScope.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/ColumnWidth.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/StockSheetGrid.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"

frmStockScope::frmStockScope()
    : StockSheetWindow(QStringLiteral("1"), QStringLiteral("Scope of Delivery"), QStringLiteral("Edit Data Scope of Delivery - "), {ColCode, ColQty})
{
    setObjectName(QStringLiteral("frmStockScope"));
    connect(VsGrid, &ui::LineGrid::cellButtonClick, this, [this](int row, int col) {
        // The button follows the rule of the code cell: where the code may not be edited, no
        // product can be picked either.
        if (col != ColButton || refuseEdit(row, ColCode))
            return;
        m_pickerLine = row;
        openPicker(VsGrid->textMatrix(row, ColCode));
    });
}

frmStockScope::~frmStockScope() = default;

void frmStockScope::onLoad()
{
    m_picker.reset(new frmStock());
    connect(m_picker.get(), &ui::ChildWindow::MeClose, this, [this](bool picked) { pickerClosed(picked); });
    m_pickerLine = 0;
    StockSheetWindow::onLoad();
}

void frmStockScope::onUnload()
{
    // The picker works on stock(), so it is closed and destroyed before the base unloads.
    if (m_picker && m_picker->isOpen())
        m_picker->closeWindow();
    m_picker.reset();
    StockSheetWindow::onUnload();
}

void frmStockScope::openLines(clsStock& data, const QString& stockId) { data.OpenDataScope(stockId); }

void frmStockScope::afterLoadGrid()
{
    VsGrid->setColKind(ColPacking, ui::LineGrid::Kind::Check);
    VsGrid->setColMaxLength(ColCode, textColumnWidth(oCnn, QStringLiteral("Inv_Stock_Scope_Delivery"), QStringLiteral("StockId2")));
}

StockSheetWindow::Line frmStockScope::lineValues(int row) const
{
    return {VsGrid->textMatrix(row, ColCode), VsGrid->textMatrix(row, ColName), VsGrid->textMatrix(row, ColUnit),
            VsGrid->isChecked(row, ColPacking) ? 1 : 0};
}

bool frmStockScope::refuseEdit(int row, int col) const
{
    // The number is the line's place; name and unit come from the product; the button column takes no text.
    return col == ColNo || col == ColButton || col == ColName || col == ColUnit || StockSheetWindow::refuseEdit(row, col);
}

void frmStockScope::afterCellEdit(int row, int col, bool byEnter)
{
    if (col == ColCode) {
        m_pickerLine = row;
        // Upper case is written back before the look-up, so the sheet holds the code that was
        // searched: ab-1 becomes AB-1.
        const QString code = VsGrid->textMatrix(row, ColCode).toUpper();
        VsGrid->setTextMatrix(row, ColCode, code);
        const LookUp product = lookUp(stock(), code);
        if (product == LookUp::Found) {
            // Only a found product gives the line its number, name and unit.
            VsGrid->setTextMatrix(row, ColNo, QString::number(row));
            VsGrid->setTextMatrix(row, ColName, stock().STOCKNAME());
            VsGrid->setTextMatrix(row, ColUnit, stock().UNIT());
        } else if (product == LookUp::NotRead) {
            // A product that could not be read is told and its code kept: no picker opens as if it were unknown.
            VsGrid->setTextMatrix(row, ColName, QString());
        } else {
            VsGrid->setTextMatrix(row, ColName, QString());
            openPicker(code);
        }
    } else if (!isFilled(row)) {
        for (int c : {ColNo, ColName, ColUnit, ColPacking, ColQty})
            VsGrid->setTextMatrix(row, c, QString());
    }
    if (!byEnter)
        return;
    if (col == ColQty) {
        enterOnQuantity();
        return;
    }
    // From the code or the unit, Enter moves two columns on, from other columns one. Past the last
    // column, or while the picker is open, the cursor stays.
    const int next = col + ((col == ColCode || col == ColUnit) ? 2 : 1);
    if (next < VsGrid->cols() && !(m_picker && m_picker->isOpen()))
        VsGrid->select(row, next);
}

void frmStockScope::onEnterKey(int row, int col)
{
    // The name takes no edit, so Enter on it ends no cell edit and has to be handled here.
    if (col == ColName)
        VsGrid->select(row, ColUnit);
}

void frmStockScope::openPicker(const QString& key)
{
    m_picker->ShowLookUp(&stock(), key, QStringLiteral("B"), QString(), QString());
}

void frmStockScope::pickerClosed(bool picked)
{
    const int line = m_pickerLine;
    // The sheet may have closed or lost rows while the picker was open, so the remembered line is
    // checked before it is written.
    if (!isOpen() || line < 1 || line >= VsGrid->rows())
        return;
    if (picked) {
        VsGrid->setTextMatrix(line, ColNo, QString::number(line));
        VsGrid->setTextMatrix(line, ColCode, stock().StockId());
        VsGrid->setTextMatrix(line, ColName, stock().STOCKNAME());
        VsGrid->setTextMatrix(line, ColUnit, stock().UNIT());
        // A picked product starts at quantity 1, with the cursor on it for correction.
        VsGrid->setTextMatrix(line, ColQty, QStringLiteral("1"));
        VsGrid->select(line, ColQty);
        VsGrid->setFocus();
        return;
    }
    const int current = VsGrid->row();
    const QString code = current >= 1 ? VsGrid->textMatrix(current, ColCode).trimmed() : QString();
    // An empty code needs no look-up and goes straight to the blanking below.
    if (!code.isEmpty()) {
        // A product that could not be read is told and the line kept as it is, not emptied as an unknown code.
        if (lookUp(stock(), code) != LookUp::NotFound)
            return;
    }
    for (int c : {ColCode, ColName, ColUnit})
        VsGrid->setTextMatrix(line, c, QString());
    VsGrid->setTextMatrix(line, ColQty, QStringLiteral("0"));
}

#include "moc_frmStockScope.cpp"
