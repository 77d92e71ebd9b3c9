#pragma once

#include "masters/pattern/CodeMasterData.h"

// The currencies (Inv_Currency), read only: the currency choosers fill themselves from OpenData / GetData /
// Eof, and printing windows look a currency's name up with FindData. Nothing in the program writes them.
class clsCurrency : public CodeMasterData {
public:
    static constexpr Table kTable{"Inv_Currency", "Currency_Id", "Currency_Desc", "Currency_Id, Currency_Desc",
                                  "Currency_Id, Currency_Desc "};

    clsCurrency();

private:
    using CodeMasterData::DeleteData;
    using CodeMasterData::UpdateData;
};
