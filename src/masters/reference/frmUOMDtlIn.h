#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/reference/clsUOM.h"

class QComboBox;

namespace ui {
class NumericBox;
}

// Adds or edits one conversion of the unit ID: the ratio and the target unit (chosen from the other units;
// only the ratio of an existing conversion can change). After a new conversion is saved the window stays
// open with the ratio back at 1 and the same target, ready for the next one.
class frmUOMDtlIn : public MasterEntryOf<clsUOM> {
    Q_OBJECT
public:
    frmUOMDtlIn();

    QLineEdit* txtEntri0 = nullptr;
    ui::NumericBox* tdbRasio = nullptr;
    QComboBox* cboConv = nullptr;

protected:
    void lockKey() override;
    void readCurrent() override;
    void writeData(bool isNew) override;
    void clearForNext() override;
    void onLoad() override;
};
