#pragma once

// Stock transfers at start-up: the cost member with the monthly cost replay, the print rows of the transfer
// templates and the menu action of the transfer list.
void registerMutasiWindows();
