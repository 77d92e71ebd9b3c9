#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "masters/reference/clsMerek.h"
#include "masters/reference/frmMerekIn.h"

// The brands: the browser of the menu item and the picker of the discount and report windows.
class frmMerek : public MasterListWindowOf<clsMerek, frmMerekIn> {
    Q_OBJECT
public:
    frmMerek();
};
