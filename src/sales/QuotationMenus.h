#pragma once

// The quotation windows: the menu item "&Quotation" (mnuQuotation), the openers "frmQuotation" and
// "frmQhistory", and the quotation print's rows.
void registerQuotationWindows();
