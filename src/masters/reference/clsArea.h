#pragma once

#include "masters/pattern/CodeMasterData.h"

// Sales areas (Inv_Area); partners name theirs in AreaCode. Report windows fill their area choosers from it.
class clsArea : public CodeMasterData {
public:
    static constexpr Table kTable{"Inv_Area", "Area_Id", "Area_Desc", "Area_Id, Area_Desc, Operator, last_mod_date ",
                                  "Area_Id, Area_Desc "};

    clsArea();

protected:
    void InitListField() override;
};
