#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The journal builders: one per kind of posted document, each writing that document's journal for the
// finance side, one header in v_GLNOTA and its lines in v_GLJURNAL.
//
// Contract every builder keeps (callers: the postings, the cancellation of a delivery, the payable validation
// save, the regeneration):
// - It runs inside the caller's transaction on oCnn and begins, commits or rolls back nothing; it throws
//   ledger::JournalError when called outside one.
// - It works on the document of that number of the login company and location (sPTID, sLOID) and writes
//   PTID = sPTID, LOID = sLOID on the header and every line; the operator (oSystem->userid) and the server's
//   time go on the header. A number without such a document writes nothing.
// - It checks nothing about the document (posted flag, close or lock date): that is the caller's. No journal
//   of the same number may exist at this location (unposting removes it first through ledger::removeJournal).
// - A failing statement gives the caller's transaction up and throws ledger::JournalError (only
//   GenGLJualCancel answers false instead); what was written stays for the caller's roll-back.
// - Texts are built in the statement: a phrase, the partner's name from Inv_BP and the document date as
//   dd/mm/yyyy (dmy). Where a builder joins the partner with a left join a missing partner gives NULL texts;
//   with an inner join it gives no row at all.
// - A header that got no line is removed again, so a document whose every amount is zero keeps no journal
//   (GenGLAdjust writes no header then; GenGLNCredit keeps its header).
//
// Where amounts are rounded: the goods documents (receipts, purchase returns, deliveries, sales returns,
// cancellations) convert document-currency amounts by the document's Rate and round each line to 2
// decimals in the statement, half away from zero on both backends; a purchase line's price x quantity and a
// delivery's gross price x quantity are rounded to 2 decimals each before they are summed. The cost-of-sales
// journals round the cost total, the adjustment journal each line's value, to 2 decimals. The invoice and
// note builders (GenGLAR, GenGLNK, GenGLAP, GenGLDB) write the home-currency totals stored on the document
// without rounding of their own (GenGLAP's base and adjustment arrive rounded to 2 decimals by the database);
// GenGLNCredit and GenGLValidasiHutang do not round.
//
// Invariant: a journal balances (the sum of GLDEBET equals the sum of GLKREDIT) whenever the document's total
// equals its parts. The goods documents (receipts, deliveries, their cancellations, sales returns) balance
// always: what the rounding of their separate lines at the rate, or a receipt's net unit price kept to 2
// decimals, leaves between the two sides is one more line on the document's discount account (its purchase or
// revenue account when it has none), text "Selisih Pembulatan ...".

// Goods receipt (Inv_Pembelian 'B'): goods and charges debited, the payable credited. Module "INV_BELI" for
// kind "1", "INV_AP" otherwise. A charge booked to a cash account goes to that account's ledger account. What
// the rounding of the net unit prices and of the rate leaves between debits and credits is written on the
// receipt's discount account (acc_disc; Acc_Biaya when it has none).
void GenGLBeli(const QString& number, const QString& kind);
// The journals of many goods receipts at once, each as GenGLBeli writes it, in a few statements (a posting
// run over a range); the lines of one receipt may stand in another order among themselves.
void GenGLBeliMany(const QStringList& numbers, const QString& kind);
// Purchase return (Inv_Pembelian 'R'): payable debited, purchase account credited with the total. Module
// "INV_RETUR_BELI" for kind "1", "INV_ND" otherwise.
void GenGLReturBeli(const QString& number, const QString& kind);
// Delivery (Inv_Penjualan 'S'), "INV_JUAL": receivable (and with discount lines the discount) debited, revenue
// and each charge credited. Whether discounts get lines of their own is the company's journal rule
// (core/JournalRule, read as each builder starts; the same on every workstation). Without them the receivable and
// the revenue are booked net of the line discounts and of the document (header) discount, the lines' Global_Disc
// shares; with them the revenue is the gross and the discount line holds both. The receivable is the amount billed less VAT under either setting,
// and so are those of the sales return and the cancellation below.
void GenGLJual(const QString& number);
// The journals of many deliveries, each as GenGLJual writes it, a few hundred documents per statement (a
// posting or regeneration run over a range).
void GenGLJualMany(const QStringList& numbers);
// The journals of many deliveries as GenGLJualMany writes them, where they are not already so at this location: a
// delivery whose journal stands under its number (whatever its date and module) equal, header and lines in their
// order, to what would be written now keeps it as it is, its lines' sequence numbers and the header's time and
// operator of writing included; one that differs in anything else has it removed (ledger::removeJournal) and
// written again, and one without such a journal gets it written. Answers how many deliveries had their journal
// written (or removed, where nothing is to be written any more).
int GenGLJualChanged(const QStringList& numbers);
// Removes the journals at this location under the numbers of the deliveries `numbers`, as ledger::removeJournals
// does (without the cost-of-sales journals); on PostgreSQL over the range of the numbers, read once, where
// removeJournals looks each number up (the numbers of a part of a run, consecutive in number order).
void removeDeliveryJournals(const QStringList& numbers);
// Whether a journal stands at this location under the number of one of the deliveries `numbers` (not empty).
bool deliveryJournalsStand(const QStringList& numbers);
// The planner's statistics of what GenGLJualMany reads (the deliveries, their lines and charges, the journals),
// gathered now: before a long run that hands it the deliveries a part at a time (the regeneration), as it
// gathers them itself when handed a long run at once. On the deliveries of an import or a new location, not
// yet analysed, each part's charges were otherwise read by the location alone, every charge of the location
// for every delivery of the part.
void GatherGLJualStatistics();
// The journal tables as a long run gathers their statistics: the columns the journals are looked up by (company,
// location and number; a header's module and date too), whose row counts and distributions plan the run's reads.
// The texts and amounts are left as last gathered: sorting a sample of every line's text took three quarters of
// each gathering on PostgreSQL, where such texts are compared with their case folded.
QStringList GLStatisticsTables();
// Sales return or release note (Inv_Penjualan 'R'), "INV_RETUR_JUAL": revenue debited, receivable (and the
// discount, with the company's discount lines) credited.
void GenGLReturJual(const QString& number);
// Cancelled delivery: the delivery's journal as it stands at this location, line for line with the sides swapped
// (each line's account and amount; its text the cancellation's of its kind), under number + "C", dated CancelDate,
// "INV_JUAL_C". It builds nothing again from the delivery: whatever rule, workstation or link accounts wrote the
// journal, the two net to zero on every account. A delivery without a journal gets none. True when every
// statement ran; false after any failure (the caller rolls back).
bool GenGLJualCancel(const QString& number);
// Cost of sales of a delivery (number + ".COGS", "INV_JUAL"): HPP2 debited, PERSEDIAAN credited.
void GenGLHPPJual(const QString& number);
// Cost of sales of a sales return (number + ".COGS", "INV_RETUR_JUAL"): PERSEDIAAN debited, HPP2 credited.
void GenGLHPPReturJual(const QString& number);
// Adjustment, production use or output (Inv_Adjust of kind `tipe`): the net value of the lines between the
// inventory and the counter account, the side by its sign. Module "INV_HASIL_PRODUKSI" for "G",
// "INV_PAKAI_PRODUKSI" for "R", "INV_ADJ" otherwise.
void GenGLAdjust(const QString& number, const QString& tipe);
// Receivable invoice (Inv_AR 'S'), "INV_AR", with its down-payment deductions. Throws for a kind other than
// "1" to "3", and for a down-payment invoice (kind "3") that itself deducts down payments.
void GenGLAR(const QString& number);
// The journals of many receivable invoices, each as GenGLAR writes it (its lines may stand in another order among
// themselves), a few hundred invoices per statement (a posting run over a range). Refuses, before writing
// anything of a part, as GenGLAR refuses.
void GenGLARMany(const QStringList& numbers);
// Receivable credit note (Inv_AR 'R'), "INV_NC". Throws for a kind other than "1" to "3".
void GenGLNK(const QString& number);
// Older credit note (Inv_Penjualan 'R'), "INV_NOTA_KREDIT", texts from the note's remark.
void GenGLNCredit(const QString& number);
// Payable invoice (Inv_AP 'B'), "INV_AP", with its down-payment deductions. Throws for a kind other than "1"
// to "3".
void GenGLAP(const QString& number);
// The journals of many payable invoices, each as GenGLAP writes it (its lines may stand in another order among
// themselves), a few hundred invoices per statement (a posting run over a range). Refuses, before writing
// anything of a part, a kind GenGLAP refuses.
void GenGLAPMany(const QStringList& numbers);
// Debit note (Inv_AP 'R'), "INV_DB"; kind "3" journals as kind "2" with the text "Panjar Atas". Throws for a
// kind other than "1" to "3".
void GenGLDB(const QString& number);
// Payable validation, "INV_VALIDASI": with `remove` set removes its journal (ledger::removeJournal) and writes
// nothing; otherwise writes it (nothing removed first).
void GenGLValidasiHutang(const QString& payNo, bool remove);
