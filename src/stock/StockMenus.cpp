#include "stock/StockMenus.h"

// Each stock document adds its registration call here.
void registerStockWindows()
{
}
