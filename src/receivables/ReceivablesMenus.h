#pragma once

// Registers the receivable windows with the opener registry.
void registerReceivablesWindows();
