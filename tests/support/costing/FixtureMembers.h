#pragma once

// Stand-ins for the document members of the cost replay, written on the costing engine from the documents'
// posting rules, for the tests until each document library registers its own (its tests then run the contract
// suite, CostReplayContract.h, with the real members):
//   B receipt layers          R purchase-return issue      S sale issue (part lines)
//   D cancelled-sale layers   C sales-return layers        A, G, H stock-document layers (positive lines)
//   P, U stock-document issue (negative lines)             M transfer issue and receiving layers
// Each posts one document of its kind: the replay's calls (post flag true). Short lines put their products,
// comma-separated, into sFIFOErrStock and the member answers false. Each letter also has its month form
// (CostReplayRegistry.h): the same costing, its lines read for the whole replay at once and its line costs
// handed to the layer cache.
#include <QStringList>

namespace testsupport {

// Registers all eleven, with their month forms, in CostReplayRegistry, replacing what is there.
void registerFixtureMembers();

// Registers, with their month forms, the fixture members of the letters that have no member in
// CostReplayRegistry (no document library registered one); answers those letters in replay order.
QStringList registerFixtureMembersWhereMissing();

}  // namespace testsupport
