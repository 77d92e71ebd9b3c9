#pragma once

// Registers the receivable windows with the opener registry.
void registerReceivablesWindows();
// Registers the credit-note windows (called by registerReceivablesWindows).
void registerCreditNoteWindows();
// Registers the receivable validation windows: the list from the menu (mnuLunas), its print, the drill-down
// frmShowValidasi and the settlement history frmShowLunas (called by registerReceivablesWindows).
void registerValidationWindows();
// Registers the receipts of handed-over invoices: the customer receipts (mnuTTCust), the salesman hand-over
// receipts (mnuTandaTerima) and the sales down payments (mnuPanjarJual) from the menu (called by
// registerReceivablesWindows).
void registerReceiptWindows();
