// Layer usage and the batch correction, one scenario file per case (scenarios/usage).
#include "CostingScenarios.h"
#include "ScenarioTest.h"

ERP_SCENARIO_SUITE(UsageScenarios, ERP_SCENARIO_DIR "/usage", registerCostingScenarioActions);
