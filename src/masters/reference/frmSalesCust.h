#pragma once

#include "masters/pattern/MasterListDialog.h"
#include "masters/reference/clsSalesCust.h"
#include "masters/reference/frmSalesCustIn.h"

// The customers of one salesman, modal over the salesman list. Insert opens the tick list (add right of
// INV_SALESMAN), Delete removes one customer (its post right); the search box filters the list.
class frmSalesCust : public MasterListDialogOf<clsSalesCust, frmSalesCustIn> {
    Q_OBJECT
public:
    frmSalesCust();

    // Opens the list of the salesman's customers; returns when it closes.
    void ShowMe(const QString& salesId);

protected:
    QString caption() const override;
    QString deleteQuestion() const override;
};
