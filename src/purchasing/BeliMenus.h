#pragma once

// What the goods receipts register at start-up: the replay member of letter "B" (clsBeli::CheckFIFO), the
// print rows of the templates "Beli" and "BeliFull", the receipt list under "frmBeli" for the purchase
// order's F6 and the menu entry of the receipt list.
namespace purchasing {

void registerBeliWindows();
// The replay member alone (the cost replay's contract tests register it without the windows).
void registerBeliCostMembers();

}  // namespace purchasing
