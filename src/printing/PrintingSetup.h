#pragma once

// Registers what the print library offers the windows of other libraries: the product sheet print
// "stockSheetPrint" in the opener registry (arguments "kind" '1' scope or '2' packing, "code" and "name" of
// the product; the close handler hears true once the sheet was shown, false when it could not be).
void registerPrintingWindows();
