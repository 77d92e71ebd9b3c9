#pragma once

// Registers the stock documents' cost-layer members with the monthly cost replay (CostReplayRegistry), each
// with its month form: A, G and H make the layers of the incoming lines of adjustments, production output and
// production use (clsAdjust::checkFIFO), P and U issue the outgoing lines of adjustments and production use
// (clsAdjust::updateFIFO).
void registerAdjustCostMembers();
