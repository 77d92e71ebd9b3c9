#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "masters/reference/clsKategori.h"
#include "masters/reference/frmKategoriIn.h"

// The product categories: the browser of the menu item and the picker of the discount and report windows.
class frmKategori : public MasterListWindowOf<clsKategori, frmKategoriIn> {
    Q_OBJECT
public:
    frmKategori();
};
