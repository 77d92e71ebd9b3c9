#pragma once

// Registers the purchasing windows with the menu dispatch table and the order and request state recomputes
// with the documents pattern.
void registerPurchasingWindows();
