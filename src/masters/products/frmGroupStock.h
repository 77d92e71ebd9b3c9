#pragma once

#include "masters/pattern/MasterListDialog.h"
#include "masters/products/clsGroupStock.h"
#include "masters/products/frmGroupStockIn.h"

// The members of a set, modal over the product list: Insert adds members through the tick list (add right
// of INV_STOCK), Delete removes the current member after the question (delete right of INV_STOCK); a save in
// the tick list refreshes the list. No toolbar, search or sort.
class frmGroupStock : public MasterListDialogOf<clsGroupStock, frmGroupStockIn> {
    Q_OBJECT
public:
    frmGroupStock();

    // The set's code and name.
    void ShowMe(const QString& code, const QString& name);

protected:
    QString caption() const override;
    QString deleteQuestion() const override;
};
