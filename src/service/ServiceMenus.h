#pragma once

// The service windows: the menu items of "&Service" (mnusvcTandaTerima, mnuHasilDiagnosa, mnuSPKS,
// mnuhasilservice), the openers "frmServiceTT", "frmService" (also the diagnosis picker: lookup true with
// kind, customer and find), "frmSPKS", "frmHS", and the rows of the five service prints.
void registerServiceWindows();
