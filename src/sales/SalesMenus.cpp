#include "sales/SalesMenus.h"

#include "sales/OrderJualMenus.h"

// Each sales document adds its registration call here.
void registerSalesWindows()
{
    registerOrderJualWindows();
}
