#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/reference/clsMerek.h"

// Adds or edits one brand with its country of origin (which may stay empty).
class frmMerekIn : public MasterEntryOf<clsMerek> {
    Q_OBJECT
public:
    frmMerekIn();

    QLineEdit* txtEntri0 = nullptr;
    QLineEdit* txtEntri1 = nullptr;
    QLineEdit* txtEntri2 = nullptr;
};
