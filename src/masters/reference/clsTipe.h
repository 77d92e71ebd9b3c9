#pragma once

#include "masters/pattern/CodeMasterData.h"

// Product types (Inv_Tipe), shared by every company and location.
class clsTipe : public CodeMasterData {
public:
    clsTipe();

protected:
    void InitListField() override;
};
