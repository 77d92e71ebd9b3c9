// The monthly cost replay, one scenario file per case (scenarios/replay), run both ways the replay can take:
// with the month's layers held in memory (the fixture members all have their month forms) and document by
// document through the members.
#include "CostingScenarios.h"
#include "ScenarioTest.h"

#include "costing/CostReplay.h"

namespace {

void inMemory()
{
    registerCostingScenarioActions();
    costing::setReplayWay(costing::ReplayWay::InMemory);
}

void documentByDocument()
{
    registerCostingScenarioActions();
    costing::setReplayWay(costing::ReplayWay::DocumentByDocument);
}

}  // namespace

ERP_SCENARIO_SUITE(ReplayScenarios, ERP_SCENARIO_DIR "/replay", inMemory);
ERP_SCENARIO_SUITE(ReplayScenariosDocumentByDocument, ERP_SCENARIO_DIR "/replay", documentByDocument);
