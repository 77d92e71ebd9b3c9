#pragma once

// Registers the stock documents' lists with the menu dispatch table (mnuAdjust "A", mnuPakaiProduksi "R",
// mnuHasilProduksi "G", one list per kind), their print rows ("Adjust", "Garansi") with the documents
// pattern, and their cost-layer members with the cost replay.
void registerAdjustWindows();
