#pragma once

// Registers the sales windows with the menu dispatch table and the opener registry, and the sales documents'
// cost members with the cost replay.
void registerSalesWindows();
