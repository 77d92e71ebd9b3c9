/*
 * Sets up the salesman list and adds two grid keys that work on the current salesman's customers.
 * Both key actions first make sure there is a current row, then check a right of INV_SALESMAN, and
 * then load the row into the data class before using it.
 */
#include "masters/reference/frmSales.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

frmSales::frmSales()
    : MasterListWindowOf({.caption = QStringLiteral("Master Salesman"),
                          .rightsModule = QStringLiteral("INV_SALESMAN"),
                          .enter = GridAction::Nothing,
                          .doubleClick = GridAction::Nothing,
                          .deleteWord = QStringLiteral("Salesman")})
{
    setObjectName(QStringLiteral("frmSales"));
}

// True tells the caller that the key was handled here, even when the action itself stopped at a
// missing row or right.
bool frmSales::onGridKey(int key)
{
    if (key == Qt::Key_F5)
        ShowCustomers();
    else if (key == Qt::Key_F9)
        RemoveCustomers();
    else
        return false;
    return true;
}

void frmSales::ShowCustomers()
{
    if (!dataClass() || dataClass()->Eof())
        return;
    if (!oSystem->AllowAccess(QStringLiteral("INV_SALESMAN"), 0, true))
        return;
    dataClass()->GetData();
    // The customer window is built on first use and kept for later calls.
    if (!m_customers)
        m_customers.reset(new frmSalesCust());
    m_customers->ShowMe(dataClass()->Sales_Id());
}

void frmSales::RemoveCustomers()
{
    if (!dataClass() || dataClass()->Eof())
        return;
    if (!oSystem->AllowAccess(QStringLiteral("INV_SALESMAN"), 5, true))
        return;
    // Loads the current row first, since the question below quotes its name.
    dataClass()->GetData();
    if (!oSystem->AskDialog(QStringLiteral("Hapus Data Customer dari sales ") + dataClass()->Sales_Name() + QStringLiteral(" ?")))
        return;
    if (dataClass()->DeleteCust())
        oSystem->SayAlert(QStringLiteral("Data Customer telah terhapus...!!!"));
}

#include "moc_frmSales.cpp"
