#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class WriteTransaction;

// The documents that draw on another: a document (the drawing one) that takes its lines, quantities, amounts or
// costs from another document (its source). Both sides keep to one rule:
//   - the drawing document's save and posting hold each source it names and find it in the state it draws on
//     (posted, an order or a purchase request approved, and for a delivery not cancelled), else refuse naming
//     the source (`holdSources`);
//   - the source is not unposted, cancelled, changed or deleted while a drawing document names it; the refusal
//     names the document that holds it (`holderOf`, `notHeld`).
// Every pair is one row of `pairs()`: a new drawing document is one more row, and the test that walks the table
// walks it too. A validation's save holds the invoices and notes it settles with its own checks (it weighs what
// is left of each), and so does a note its returns (returnnote); their sources refuse through this table.
namespace drawn {

// A source kind: its caption in the refusals, its header table and kind (none: nullptr), the column that marks it
// cancelled (none: nullptr), its number column, and what a source not posted (Posted=0) is told.
struct Source {
    const char* key;      // "delivery"
    const char* caption;  // "Surat Jalan"
    const char* table;    // "Inv_Penjualan"
    const char* tipe;     // "S"
    const char* cancelColumn;
    const char* numberColumn = "NoFaktur";
    const char* notPosted = "belum diposting";  // an order's approval is its Posted flag: "belum di-approve"
};

// One pair: the drawing document's caption and the select of the first one naming a source, given PTID, LOID and
// the source's number (each `?` of `namedBy` after the first two bound to the number).
struct Pair {
    const char* source;   // Source::key
    const char* drawing;  // "Retur Penjualan"
    const char* namedBy;
    // How an unposting refused is told, when not "sudah dipakai" (a validation "diselesaikan oleh").
    const char* unpostWord = nullptr;
};

const QList<Source>& sources();
const QList<Pair>& pairs();
const Source& source(const char* key);

// What the source was asked to do: the refusal says so.
// An order's or a purchase request's approval withdrawn is Withdraw: the refusal says the approval stays.
// Restore: a cancelled source made active again; UndoPrint: the print mark that issued it taken back.
enum class Change { SaveOrDelete, Unpost, Cancel, Withdraw, Restore, UndoPrint };

// "<caption> <number> sudah dipakai <drawing> <holder>, tidak dapat ..." for the change refused (an unposting
// with the pair's own `unpostWord` in place of "sudah dipakai" when it has one).
QString heldText(const Source& s, const QString& number, const QString& drawing, const QString& holder, Change change,
                 const char* unpostWord = nullptr);

// The refusal of `change` to source `number` of kind `key` while a drawing document of any pair names it: empty
// when none does; std::nullopt after a failed read (left in the shared error state). Inside the caller's
// transaction, the source's row held already.
std::optional<QString> holderOf(const char* key, const QString& number, Change change);
// The same for every number of `numbers` at once (a posting run's documents): the refusal of each number a drawing
// document names, keyed by the number as given; numbers nobody names are absent. One read per pair and a few
// hundred numbers, whatever their count. std::nullopt after a failed read (left in the shared error state).
std::optional<QHash<QString, QString>> holdersOf(const char* key, const QStringList& numbers, Change change);
// The same as a step of a save or delete (savesteps): true when free, else false with the refusal (nErrNo -1)
// or the failure in the shared error state.
bool notHeld(const char* key, const QString& number, Change change = Change::SaveOrDelete);
// The same inside a delete's WriteTransaction: a refusal or failure given up through it (the shared error state
// cleared again).
bool notHeld(WriteTransaction& wt, const char* key, const QString& number, Change change = Change::SaveOrDelete);

// Inside a drawing document's save or posting: each source of `numbers` (blank ones passed over, each once) held
// to the commit in key order and read again as committed (PostgreSQL judges a held row as first seen), found
// posted and not cancelled. The refusal: "<caption> X tidak ditemukan...!!!", "<caption> X belum diposting...!!!"
// (an order "belum di-approve"),
// "<caption> X telah dibatalkan...!!!"; false with it (nErrNo -1) or with a failure in the shared error state.
// With `missingPasses` a number that names no source passes (a purchase return's batch may be a layer carried
// from before the receipts were kept here: its layers alone answer for it).
bool holdSources(const char* key, const QStringList& numbers, bool missingPasses = false);
// The same refusal without the error state: empty when all pass; std::nullopt after a failed read.
std::optional<QString> sourcesRefusal(const char* key, const QStringList& numbers, bool missingPasses = false);
// A posting run's refusal of drawing document `number` (caption `drawing`) for its source's `refusal`:
// "<drawing> <number> tidak dapat diposting: <refusal>".
QString postingRefusal(const QString& drawing, const QString& number, const QString& refusal);
// Inside the approval of drawing document `number` (caption `drawing`) in `wt`, its row held: its sources
// `numbers` of kind `key` held and found as holdSources finds them (std::nullopt: the read of the numbers failed,
// its failure in the shared error state). True when all pass; else false with `wt` given up, either with the
// refusal "<drawing> <number> tidak dapat di-approve: <refusal>" or with the failed read, told in the system's
// words with its reference in the log (DocumentApproval::stepFailed); the shared error state is left clear.
bool sourcesApproved(WriteTransaction& wt, const char* key, const QString& drawing, const QString& number,
                     const std::optional<QStringList>& numbers);
// The same for any change of the drawing document that needs its sources (a print that posts it: `refused`
// " tidak dapat diposting: "), the refusal "<drawing> <number>" + `refused` + the source's refusal.
bool sourcesStillDrawn(WriteTransaction& wt, const char* key, const QString& drawing, const QString& number,
                       const std::optional<QStringList>& numbers, const QString& refused);
// Inside a posting run of drawing documents `numbers` (caption `drawing`), their rows held: the sources of kind
// `key` each names, read by `namesHead` ("select <drawing number>, <source number> from ... where PTID=? and
// LOID=? and <drawing number> in", PTID and LOID bound), held and found as holdSources finds them. The first
// refusal is thrown as documents::PostingRefused (postingRefusal), a failed read as costing::DatabaseError.
void holdSourcesOfRun(const char* key, const QString& drawing, const QString& namesHead, const QStringList& numbers);

}  // namespace drawn
