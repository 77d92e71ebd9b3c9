// Documents costed one by one through the registered members, one scenario file per case (scenarios/post).
#include "CostingScenarios.h"
#include "ScenarioTest.h"

ERP_SCENARIO_SUITE(PostScenarios, ERP_SCENARIO_DIR "/post", registerCostingScenarioActions);
