#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/reference/clsArea.h"

// Adds or edits one sales area.
class frmAreaIn : public MasterEntryOf<clsArea> {
    Q_OBJECT
public:
    frmAreaIn();

    QLineEdit* txtEntri0 = nullptr;
    QLineEdit* txtEntri1 = nullptr;
};
