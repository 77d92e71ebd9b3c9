// The journal builders and the removal and rename helpers, one scenario file per case (scenarios/journals):
// documents in, the builder run, the header and lines out.
#include "LedgerScenarios.h"
#include "ScenarioTest.h"

ERP_SCENARIO_SUITE(JournalScenarios, ERP_SCENARIO_DIR "/journals", registerLedgerScenarioActions);
