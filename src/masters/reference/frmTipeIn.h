#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/reference/clsTipe.h"

// Adds or edits one product type.
class frmTipeIn : public MasterEntryOf<clsTipe> {
    Q_OBJECT
public:
    frmTipeIn();

    QLineEdit* txtEntri0 = nullptr;
    QLineEdit* txtEntri1 = nullptr;
};
