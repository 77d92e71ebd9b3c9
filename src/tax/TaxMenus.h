#pragma once

// Registers the windows of the tax library: the tax export (menu mnuExportFaktur, opener "frmExportFP"), the input-tax
// record edit (opener "frmAPEditFP") and the number swap (opener "frmCHFaktur").
void registerTaxWindows();
