#pragma once

// Registers the windows of the tax library: the number swap (opener "frmCHFaktur").
void registerTaxWindows();
