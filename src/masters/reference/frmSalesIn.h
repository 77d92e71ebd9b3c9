#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/reference/clsSales.h"

// Adds or edits one salesman or technician. The code of an existing person stays locked unless the operator
// holds the delete right of the period-close module; a changed code is carried into every table that names
// the person (clsSales::UpdateData). Each box takes no more characters than its column holds.
class frmSalesIn : public MasterEntryOf<clsSales> {
    Q_OBJECT
public:
    frmSalesIn();

    QLineEdit* txtEntri0 = nullptr;
    QCheckBox* chkSales = nullptr;
    QCheckBox* chkTeknisi = nullptr;
    QLineEdit* txtEntri1 = nullptr;
    QPlainTextEdit* txtEntri2 = nullptr;
    QLineEdit* txtEntri3 = nullptr;
    QLineEdit* txtEntri4 = nullptr;

protected:
    void lockKey() override;
};
