#include "stock/StockMenus.h"

#include "stock/AdjustMenus.h"
#include "stock/MutasiMenus.h"

// Each stock document adds its registration call here.
void registerStockWindows()
{
    registerAdjustWindows();
    registerMutasiWindows();
}
