#pragma once

// Registers the stock-document windows with the menu dispatch table and the opener registry, and their cost
// members with the cost replay.
void registerStockWindows();
