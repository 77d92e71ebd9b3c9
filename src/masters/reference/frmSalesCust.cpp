/*
 * Sets up the dialog that lists one salesman's customers and words its title and delete question
 * from the data class.
 */
#include "masters/reference/frmSalesCust.h"

frmSalesCust::frmSalesCust()
    : MasterListDialogOf({.rightsModule = QStringLiteral("INV_SALESMAN"),
                          .addRight = 0,
                          .editRight = -1,
                          .deleteRight = 5,
                          .toolbar = false,
                          .search = Search::Filter,
                          .enter = GridAction::Nothing,
                          .doubleClick = GridAction::Nothing})
{
    setObjectName(QStringLiteral("frmSalesCust"));
}

// The salesman must be set before the list is shown, because the title is built from Sales_Id of
// the same data object.
void frmSalesCust::ShowMe(const QString& salesId)
{
    ownData()->setSales_Id(salesId);
    showList();
}

// For a salesman S01 the title reads "S01-Customer List".
QString frmSalesCust::caption() const { return dataClass()->Sales_Id() + QStringLiteral("-Customer List"); }

QString frmSalesCust::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Customer '") + dataClass()->CUST_ID() + QStringLiteral(" dari salesman Ini ?");
}

#include "moc_frmSalesCust.cpp"
