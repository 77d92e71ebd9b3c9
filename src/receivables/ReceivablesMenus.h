#pragma once

// Registers the receivable windows with the opener registry.
void registerReceivablesWindows();
// Registers the credit-note windows (called by registerReceivablesWindows).
void registerCreditNoteWindows();
