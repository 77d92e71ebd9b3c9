#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "masters/reference/clsGudang.h"
#include "masters/reference/frmGudangIn.h"

// The warehouses of the login company and location: the browser of the menu item and the picker of the
// adjustment report. A warehouse that any stock line names cannot be deleted.
class frmGudang : public MasterListWindowOf<clsGudang, frmGudangIn> {
    Q_OBJECT
public:
    frmGudang();

    // True when a goods-receipt, sale or adjustment/transfer line of any company names the code.
    static bool IsUsedInTransaction(const QString& code);
};
