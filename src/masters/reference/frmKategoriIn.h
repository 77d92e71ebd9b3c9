#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/reference/clsKategori.h"

// Adds or edits one product category; the "Sales" box offers the category to sales documents.
class frmKategoriIn : public MasterEntryOf<clsKategori> {
    Q_OBJECT
public:
    frmKategoriIn();

    QLineEdit* txtEntri0 = nullptr;
    QLineEdit* txtEntri1 = nullptr;
    QCheckBox* chkSales = nullptr;
};
