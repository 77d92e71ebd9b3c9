#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/reference/clsGudang.h"

// Adds or edits one warehouse of the login company and location. The short code, printed on delivery
// notes, is required and takes at most the characters its column holds (ten).
class frmGudangIn : public MasterEntryOf<clsGudang> {
    Q_OBJECT
public:
    frmGudangIn();

    QLineEdit* txtEntri0 = nullptr;
    QLineEdit* txtEntri1 = nullptr;
    QLineEdit* txtEntri2 = nullptr;
    QCheckBox* chkProduksi = nullptr;
};
