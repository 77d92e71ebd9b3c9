#include "sales/SalesMenus.h"

#include "sales/JualMenus.h"
#include "sales/OrderJualMenus.h"
#include "sales/QuotationMenus.h"
#include "sales/ReturJualMenus.h"
#include "sales/clsJual.h"

// Each sales document adds its registration call here.
void registerSalesWindows()
{
    registerOrderJualWindows();
    registerSalesCostMembers();
    registerDeliveryWindows();
    registerSalesReturnWindows();
    registerQuotationWindows();
}
