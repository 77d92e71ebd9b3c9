#pragma once

// Registers the payable windows with the menu and opener registries.
void registerPayablesWindows();
// Registers the older debit-note list "frmNDebet" (called by registerPayablesWindows).
void registerOlderDebitNoteWindows();
