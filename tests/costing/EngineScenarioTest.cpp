// The issue engine, the give-back, stock on hand, the batch-in-use test and the layer formulas, one scenario
// file per case (scenarios/engine).
#include "CostingScenarios.h"
#include "ScenarioTest.h"

ERP_SCENARIO_SUITE(EngineScenarios, ERP_SCENARIO_DIR "/engine", registerCostingScenarioActions);
