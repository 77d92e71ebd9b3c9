#pragma once

// The scenario actions of the ledger library, for files run by the scenario runner (Scenario.h). Documents
// go in with the built-in "rows" action, journals are checked with "expect v_GLNOTA ..." / "expect v_GLJURNAL
// ...".
//
//   partners                          partners of the shared register (Inv_BP)
//     <id> <name>
//   end
//   cashaccounts                      cash accounts (v_KasAcc)
//     <cash account> <name> <ledger account>
//   end
//   links HUTANG=2100 HPP2=5100 ...   sets link accounts (the others stay empty)
//   login loid=L2                     works as location L2 of the login company from here on
//   journal builder=<name> no=<number> [kind=] [tipe=] [disc=1|0] [file=1|0] [remove=1|0] [balanced=1] [result=1|0]
//           [refused="<text>"]
//       runs the builder in a transaction of its own and commits. disc= stores the company's journal rule for
//       this run (discount lines or not; not given: none), file= sets the running workstation's settings-file
//       key (bGenJurnalDisc),
//       kind= is the kind of GenGLBeli/GenGLReturBeli ("1" by default), tipe= the kind of GenGLAdjust,
//       remove= the mode of GenGLValidasiHutang, result= the answer GenGLJualCancel must give (1 by
//       default). Every run on a number without a journal is checked to give identical rows when its journal
//       is removed and built again from scratch; balanced=1 also checks that the journal's debits equal its credits. refused= expects
//       the builder to refuse with that text, and nothing of the transaction to stay.
//   removejournal no=<number> [cogs=1]               ledger::removeJournal, committed
//   renamejournal from=<old> to=<new> [refused="<text>"]
//                                                    ledger::renameJournal, committed, or refused with that
//                                                    text and nothing changed at any location
//
// Registering the actions also clears the link accounts and bGenJurnalDisc, so each file starts alike.
void registerLedgerScenarioActions();
