#include "sales/SalesMenus.h"

// Each sales document adds its registration call here.
void registerSalesWindows()
{
}
