#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/reference/clsUOM.h"

// Adds or edits one unit of measure; its name is the unit the tax export writes ("Tax UOM").
class frmUOMIn : public MasterEntryOf<clsUOM> {
    Q_OBJECT
public:
    frmUOMIn();

    QLineEdit* txtEntri0 = nullptr;
    QLineEdit* txtEntri1 = nullptr;
};
