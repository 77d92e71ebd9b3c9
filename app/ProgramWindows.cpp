/*
 * Runs one registration call for each library, in a fixed order, passing no arguments and checking
 * no results. main() makes this call once, after pointing oCnn at a connection object that is
 * still closed and before constructing frmMain, whose load opens it. The registrations therefore
 * cannot count on database data. A library whose call is missing here gets no windows registered
 * at start-up.
 */
#include "ProgramWindows.h"

#include "admin/AdminMenus.h"
#include "costing/CostingWindows.h"
#include "costing/PeriodMenus.h"
#include "costing/StockViewsMenus.h"
#include "ledger/LedgerWindows.h"
#include "masters/discounts/DiscountMenus.h"
#include "masters/partners/PartnerMenus.h"
#include "masters/products/ProductMenus.h"
#include "masters/reference/ReferenceMenus.h"
#include "payables/PayablesMenus.h"
#include "printing/PrintingSetup.h"
#include "reports/ReportMenus.h"
#include "purchasing/PurchasingMenus.h"
#include "receivables/ReceivablesMenus.h"
#include "sales/SalesMenus.h"
#include "service/ServiceMenus.h"
#include "stock/StockMenus.h"
#include "tax/TaxMenus.h"

// Each library registers the windows its menu items and openers show.
void registerProgramWindows()
{
    registerReferenceMasters();
    registerProductWindows();
    registerPartnerMasters();
    registerDiscountWindows();
    registerAdminWindows();
    registerLedgerWindows();
    registerPeriodControl();
    registerStockViews();
    registerPrintingWindows();
    registerCostingWindows();
    registerPurchasingWindows();
    registerSalesWindows();
    registerServiceWindows();
    registerReceivablesWindows();
    registerPayablesWindows();
    registerStockWindows();
    registerReportWindows();
    registerTaxWindows();
}
