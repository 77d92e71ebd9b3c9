/*
 * Lists the members of one set. ShowMe puts the set's code and name into the list's data class and
 * only then shows it; the caption and the delete question are both read back from that same
 * object.
 */
#include "masters/products/frmGroupStock.h"

#include <QTableView>

frmGroupStock::frmGroupStock()
    : MasterListDialogOf({.rightsModule = QStringLiteral("INV_STOCK"),
                          .toolbar = false,
                          .search = Search::None,
                          .enter = GridAction::Nothing,
                          .doubleClick = GridAction::Nothing})
{
    setObjectName(QStringLiteral("frmGroupStock"));
    tdbGrid->setToolTip(QStringLiteral("Ins = Add Stock Member , Del = Delete Stock Member"));
}

void frmGroupStock::ShowMe(const QString& code, const QString& name)
{
    clsGroupStock* data = ownData();
    data->setStock_id(code);
    data->setStock_Name(name);
    showOn(data);
}

QString frmGroupStock::caption() const { return dataClass()->stock_Name() + QStringLiteral(" - Member List"); }

QString frmGroupStock::deleteQuestion() const
{
    // Names the member_id the data class holds when the question is built.
    return QStringLiteral("Hapus Data Member '") + dataClass()->member_id() + QStringLiteral("' dari Stock Ini ?");
}

#include "moc_frmGroupStock.cpp"
