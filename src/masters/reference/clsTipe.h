#pragma once

#include "masters/pattern/CodeMasterData.h"

// Product types (Inv_Tipe), shared by every company and location.
class clsTipe : public CodeMasterData {
public:
    static constexpr Table kTable{"Inv_Tipe", "Tipe_Id", "Tipe_Desc", "Tipe_Id, Tipe_Desc, Operator, last_mod_date ",
                                  "Tipe_Id, Tipe_Desc "};

    clsTipe();

protected:
    void InitListField() override;
};
