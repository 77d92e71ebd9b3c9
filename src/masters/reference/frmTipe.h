#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "masters/reference/clsTipe.h"
#include "masters/reference/frmTipeIn.h"

// The product types: the browser of the menu item and the picker of the discount windows.
class frmTipe : public MasterListWindowOf<clsTipe, frmTipeIn> {
    Q_OBJECT
public:
    frmTipe();
};
