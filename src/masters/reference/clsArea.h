#pragma once

#include "masters/pattern/CodeMasterData.h"

// Sales areas (Inv_Area); partners name theirs in AreaCode. Report windows fill their area choosers from it.
class clsArea : public CodeMasterData {
public:
    clsArea();

protected:
    void InitListField() override;
};
