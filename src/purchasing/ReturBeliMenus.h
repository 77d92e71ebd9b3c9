#pragma once

// The purchase returns' part of the purchasing start-up: the return's cost member (replay letter R), its print
// rows ("ReturBeli") and the menu action of the return list (mnuReturBeli).
void registerReturnWindows();
