#include "masters/reference/clsCurrency.h"

clsCurrency::clsCurrency()
    : CodeMasterData({"Inv_Currency", "Currency_Id", "Currency_Desc", "Currency_Id, Currency_Desc", "Currency_Id, Currency_Desc "},
                     LayoutTime::AtCreation)
{
}
