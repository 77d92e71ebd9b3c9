#include "sales/SalesMenus.h"

#include "sales/clsJual.h"

// Each sales document adds its registration call here.
void registerSalesWindows()
{
    registerSalesCostMembers();
}
