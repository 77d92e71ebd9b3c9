// The monthly cost replay, one scenario file per case (scenarios/replay).
#include "CostingScenarios.h"
#include "ScenarioTest.h"

ERP_SCENARIO_SUITE(ReplayScenarios, ERP_SCENARIO_DIR "/replay", registerCostingScenarioActions);
