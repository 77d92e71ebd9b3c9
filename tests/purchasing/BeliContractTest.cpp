// The receipt's replay member keeps the contract of the cost replay's members.
#include "CostReplayContract.h"

#include "purchasing/BeliMenus.h"

ERP_COST_REPLAY_CONTRACT(BeliMembers, purchasing::registerBeliCostMembers, "B");
