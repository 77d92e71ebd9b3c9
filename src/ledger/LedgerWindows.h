#pragma once

// Registers the ledger library's windows that earlier libraries open by name (OpenerRegistry):
//   "frmGL"  the account picker. Arguments: "mode" (or "LookType") the kind, "1" ledger, "9" cash, anything
//            else bank accounts; "find" (or "ID") the typed account to stand on. The answer: picked, and
//            "ID" / "Description" (also as "GLNOACC" / "GLNAMAACC") of the chosen account.
void registerLedgerWindows();
