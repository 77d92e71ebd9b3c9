#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "masters/reference/clsArea.h"
#include "masters/reference/frmAreaIn.h"

// The sales areas: a browser only. Enter in the grid does nothing, a double click edits; an area that
// partners still name may be deleted.
class frmArea : public MasterListWindowOf<clsArea, frmAreaIn, ListUse::BrowserOnly> {
    Q_OBJECT
public:
    frmArea();
};
