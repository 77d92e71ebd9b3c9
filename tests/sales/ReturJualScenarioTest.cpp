// Sales returns costed through their own replay member, beside the engine's members, one scenario file per case.
#include "CostingScenarios.h"
#include "ScenarioTest.h"

#include "sales/clsJual.h"
#include "sales/clsReturJual.h"

namespace {

void registerSalesReturnScenarioActions()
{
    registerCostingScenarioActions();
    registerSalesCostMembers();
    sales::registerReturnServices();
}

}  // namespace

ERP_SCENARIO_SUITE(SalesReturnScenarios, ERP_SALES_SCENARIO_DIR "/returns", registerSalesReturnScenarioActions);
