#pragma once

// Registers the ledger library's windows that earlier libraries open by name (OpenerRegistry):
//   "frmGL"  the account picker. Arguments: "mode" (or "LookType") the kind, "1" ledger, "9" cash, anything
//            else bank accounts; "find" (or "ID") the typed account to stand on. The answer: picked, and
//            "ID" / "Description" (also as "GLNOACC" / "GLNAMAACC") of the chosen account.
void registerLedgerWindows();
// and the windows of the main menu's ledger tools:
//   "frmGenerateGL"     the journal regeneration (one instance, without modality)
//   "frmCheckJurnal"    the journal check (modal)
//   "frmPostTransaksi"  the transfer to the finance target (modal)
