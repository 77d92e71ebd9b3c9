// The fixture members of the eleven replay letters keep the members' contract (the document libraries rerun
// the same suite with their own members).
#include "CostReplayContract.h"

#include <functional>

ERP_COST_REPLAY_CONTRACT(FixtureMembers, std::function<void()>(), "A", "B", "C", "D", "G", "H", "M", "P", "R", "S", "U");
