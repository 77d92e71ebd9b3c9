#pragma once

// The cost-layer engine. Every stock movement is costed through the rows of Inv_FIFO (one row = one layer):
// incoming documents insert layers when posted (insertLayers), an outgoing line takes its quantity out of the
// layers of the one batch it names, oldest first and only from layers dated on or before the line's document
// (FIFOOut), and unposting gives the quantity back, newest first (FIFOCancelOut).
//
// A batch is product + batch document (NoFaktur of the layers, BatchFaktur of the consuming line) + batch
// number + warehouse, within the login company and location (sPTID, sLOID). Several rows may form one batch
// when the creating document has lines of the batch with different expiry dates.
//
// Invariants of every layer, kept by these functions:
//   quantity left = InitQty + InQty - OutQty, and 0 <= OutQty <= InitQty + InQty;
//   value left    = InitBal + Total - OutBal; a layer emptied by an issue has OutBal = InitBal + Total
//                   exactly, so it has given out its whole value, rounding residues included.
// Where amounts are rounded, and how: by the database's decimal rule (db::Dialect::decimalRound: the value as
// the decimal of 15 significant digits a numeric column stores, halves away from zero), the rule the stock card
// and the rebuild get from round() in their queries on both backends, so that a card's closing value equals
// the layers' value to the cent. "Round" below means that rule:
//   - an issue that takes part of a layer costs Round(Harga x quantity, 2); one that takes the rest of a
//     layer costs the value left, unrounded;
//   - a give-back that leaves part of a layer's out quantity lowers OutBal by Round(Harga x quantity, 2);
//     one that gives back the whole out quantity sets OutBal to 0, so issuing a quantity from a fresh batch
//     and giving it back restores the layers exactly;
//   - the layer formulas of insertLayers (below) say how Harga and Total of a new layer are rounded.
// Layers of one batch that share a date are taken in SeqNo order (given back in the reverse order).
//
// Who may change cost layers, and when (several workstations on one database):
//   The layers of a company and location (Inv_FIFO, and the close's copy in Inv_FIFO_Close) change only inside
//   a transaction that holds the costing lock of that company and location. The work takes it with
//   lockLayers() right after beginning its transaction, before it reads the first layer or document: every
//   posting and unposting, the print that posts, a cancellation and its roll-back, the monthly replay, the
//   rebuild of a product's layers, the close and the reopen. A second workstation then waits in its
//   lockLayers() until the first commits or rolls back, and reads only what the first left; so the layers
//   held in memory (LayerCache) and the documents' Posted flags read at the start stay true until the commit.
//   PostgreSQL: the row "costing/<company>/<location>" of Sys_Lock locked FOR UPDATE, released at commit or
//   roll-back. SQLite: the database's write lock, which every transaction takes at its begin (BEGIN IMMEDIATE).
//   The order of locks is: the costing lock, then the rows of the documents selected (Dialect::forUpdate), then
//   a numbering lock; a document save takes no costing lock. The writing members below (FIFOOut with
//   `update`, FIFOCancelOut, insertLayers, insertLayersMany, FixFIFOOut's correction, LayerCache) take the lock
//   themselves when the caller has not, so no layer changes without it; reads done before that are the caller's
//   fault, which is why every caller takes it first.
//   One lock per location, not per product or batch: a posting touches many batches and a replay all of them,
//   and finer locks taken line by line would need an order to avoid deadlocks; the benchmark of eight
//   workstations in bench/ measures what the one lock costs.
//
// None of these functions begins, commits or rolls back a transaction: they run inside the caller's (a posting,
// the monthly replay). A database failure (except in StockOnHand) throws costing::DatabaseError (the statement
// is in sSQL); layers written before it stay written and the caller's transaction decides their fate.

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <stdexcept>

#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

// The product id, or comma-separated product ids, that the last cost-layer operation failed to serve. The
// document members empty it before their line loops and append the product of each short line; IsBatchUsed
// sets it to the product of the line it found; the replay quotes it in its error list.
extern QString sFIFOErrStock;

namespace costing {

// A statement of the engine failed; what() holds the database's text. Made right after the failure, it also
// notes whether the failure was a clash with another workstation (db::Connection::isClash on oCnn's errors).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& text);
    QString text() const { return QString::fromStdString(what()); }
    bool isClash() const { return m_clash; }
    // What the operator is shown for a failure of work on `document` (a number or a range): for a clash the
    // system's own text naming it ("<document> sedang diproses di komputer lain; tidak ada yang disimpan,
    // silakan ulangi...!!!"), a lost connection in its own words, any other failure of the database as "Proses
    // <document> gagal: ..." with its log reference (clash::operatorText); the database's text goes to the log only.
    QString operatorText(const QString& document) const;
    static QString clashText(const QString& document);

private:
    bool m_clash = false;
};

// Takes the costing lock of sPTID/sLOID for the rest of the running transaction (see above), waiting while
// another workstation holds it; at once when this transaction holds it already. Outside a transaction it does
// nothing (a statement then stands alone). Throws DatabaseError when the lock cannot be taken.
void lockLayers();
// Turns the costing lock off (false) or on again. Only the benchmark that measures what the lock costs the
// workstations turns it off; the program never does.
void setLayerLockForBenchmark(bool on);
// The name of that lock for db::Connection::lockUntilTransactionEnds, for work that reports a failure to take
// it without exceptions.
QString costingLockName();

// Issues `qty` of the batch from its layers dated on or before `docDate`, oldest first. Gives the total cost
// of the whole quantity in home currency, or -1 when those layers hold less (what they held is then drawn
// when `update` is set: the caller treats the line as failed). Quantity 0 costs 0 and writes nothing; a
// negative quantity gives -1 and writes nothing. With `update` false nothing is written.
double FIFOOut(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wareHouseId,
               double qty, bool update, const QDate& docDate);

// Gives `qty` of the batch back, newest layer first, whatever the dates. A quantity beyond what was issued is
// dropped.
void FIFOCancelOut(const QString& stockId, const QString& batchFaktur, const QString& batchNo,
                   const QString& wareHouseId, double qty);

// The quantity left of the product over every warehouse and batch, in layers dated on or before `date`. A
// database failure is shown (SayError) and gives 0.
double StockOnHand(const QString& stockId, const QDate& date);

// True when a sale or sales-return line, a stock-document line or a receipt or purchase-return line (posted or
// not) names the document as its batch; sFIFOErrStock is then that line's product.
bool IsBatchUsed(const QString& batchFaktur);

// IsBatchUsed for many documents at once, a few statements for a few hundred numbers each: the numbers of
// `numbers` (as given) that a line names as its batch, each with the product IsBatchUsed would name.
QHash<QString, QString> batchesUsed(const QStringList& numbers);

// The documents of `numbers` (as given) of the kind `tipe` whose layers may not go, asked at once for all of
// them: a layer of theirs drawn on (OutQty > 0), or the document named as a batch by a line (batchesUsed); each
// with the product, a drawn layer's before a line's. For an unposting run whose documents only made layers
// (none of them gives back to another's), read before the first is taken away; a few statements whatever the
// run's length, where asking document by document costs a statement or more each. Throws DatabaseError.
QHash<QString, QString> layersHeld(const QStringList& numbers, const QString& tipe);

// How an incoming document fills its new layers. Every creating document groups its lines by product,
// warehouse, batch number and expiry date; InQty is the sum of the group's quantities, InitQty, InitBal,
// OutQty and OutBal are 0.
enum class LayerRule {
    // Goods receipt: Harga = Round(sum of unitPrice x qty / sum of qty, 4) with unitPrice = price x document
    // rate; Total = sum over the lines of Round(unitPrice x qty, 2).
    Receipt,
    // Sales return and cancelled sale: Harga = Round(sum of amount / sum of qty, 4), Total = sum of amount,
    // amount being the line's cost (HPP).
    FromCost,
    // Adjustment, production use and output, transfer (receiving side): Harga = sum of Round(qty x unitPrice,
    // 2) / sum of qty, Total = sum of amount (the line's Jumlah). Harga is kept to 4 decimals, as the column
    // holds it.
    StockDocument,
};

struct LayerLine {
    QString stockId;
    QString wareHouseId;
    QString batchNo;
    QDate expDate;  // null: no expiry
    double qty = 0;
    double unitPrice = 0;  // Receipt, StockDocument
    double amount = 0;     // FromCost, StockDocument
};

// Inserts the layers of one incoming document (kind letter `tipe`, dated `date`) from its lines, grouped as the
// rule says, in the order the groups first appear. Lines of quantity 0 still form a layer when they are alone
// in their group, as a posting of such a line would.
void insertLayers(const QString& noFaktur, const QString& tipe, const QDate& date, LayerRule rule,
                  const QVector<LayerLine>& lines);

// The layers of several incoming documents of one kind, exactly as insertLayers would make them document after
// document (the same groups, rounding and order), written in inserts of many rows each: a posting run over a
// range of documents.
struct LayerDocument {
    QString noFaktur;
    QDate date;
    QVector<LayerLine> lines;
};
void insertLayersMany(const QString& tipe, LayerRule rule, const QVector<LayerDocument>& documents);

// The documents of the running month (dated after dCloseDate) that drew on the batch: a select without
// ordering whose rows are Tanggal (document date), No_Faktur (document number) and Qty (quantity taken,
// positive): the part rows of sales that hold an issue (FIFO_Issued: posted or printed, as the replay issues
// them; not a sale flagged posted without an issue), the negative lines of posted adjustments and of posted production use, posted
// transfers and posted purchase returns. Production use is listed so that a correction (FixFIFOOut) can never
// lower a batch's out quantity below what production drew. Runs nothing itself; the values are quoted
// literals (Dialect::quote).
QString FIFOUsage(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wareHouseId);

// Brings the batch's recorded out quantity in line with its usage (FIFOUsage) and tells whether the batch can
// still serve `qty`: true when held - used >= qty, held being the quantity of every row of the batch. When the
// rows' OutQty add up to another figure than the usage, the used quantity is spread over the rows oldest
// first (each row at most its own quantity) and each corrected row's OutBal follows the issue rule (a row
// taken whole has given its value, a part Round(Harga x part, 2), nothing 0), so OutQty and OutBal agree. A
// database failure is shown (SayAlert) and gives false.
bool FixFIFOOut(const QString& stockId, const QString& batchFaktur, const QString& batchNo, const QString& wareHouseId,
                double qty);

// The layers of the login company and location held in memory, for work that costs many documents in one
// transaction (the monthly replay). While a cache is active, FIFOOut, FIFOCancelOut, insertLayers and
// StockOnHand read and change the cache instead of Inv_FIFO, with the same results the statements would give
// on this backend (the same order, the same rounding of the stored values); write() then puts every change
// into Inv_FIFO in bulk. Line costs that a member would write row by row are handed to updateLine and written
// in bulk by write() as well. Nothing else may touch Inv_FIFO while a cache is active (FixFIFOOut and
// IsBatchUsed read the tables; they are not for this work). One cache at a time.
class LayerCache {
public:
    // Where the cache starts from: the layers as stored, or as the replay's first step leaves them (the layers of
    // the running month, InitQty 0, left out, as the replay deletes them; OutQty and OutBal of every other layer
    // 0) without writing that step: write() then updates only the layers whose stored values differ, and writes
    // of the month's layers only those the replay makes otherwise than they are stored. The month's stored
    // layers stay in the table until write() reads them, a bounded number at a time, to match them.
    enum class Start { AsStored, ReplayReset };
    // Reads every layer of sPTID/sLOID from oCnn (in statements of a bounded number of rows, by SeqNo) and
    // becomes the active cache; throws DatabaseError.
    explicit LayerCache(Start start = Start::AsStored);
    // The layers of the documents named only (by NoFaktur, as the column compares it), as stored: for a run that
    // only gives back to the batches of those documents and asks about, or takes away, the layers those documents
    // made (an unposting). Any other question (an issue from or a give-back to another document's batch, a
    // layer of another document, the stock on hand, a new layer) throws DatabaseError rather than answer from
    // part of the layers. No number may be empty.
    explicit LayerCache(const QStringList& ofDocuments);
    // Ends the cache; changes not written are dropped.
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // The active cache, or nullptr.
    static LayerCache* active();

    // How write() puts the layers: as they stand, or rolled forward as the month-end close's CloseStock
    // (mdlClosePeriode.h) would leave them right after: what is left of each layer becomes its opening (InitQty,
    // InitBal) and its movements 0. A layer left without opening quantity but with value is still written;
    // CloseStock deletes it, after the closing journal has summed what it holds. One left with neither is deleted.
    enum class Form { AsTheyStand, RolledForward };
    // Deletes the layers removed (removeDocument), writes the layers whose stored values differ from the cache's
    // (OutQty and OutBal, by SeqNo; rolled forward: all six amount columns), inserts the new ones in the order they
    // were made (so their SeqNo order is the cache's) and writes the line updates, in statements of many rows each;
    // throws DatabaseError. Started as ReplayReset, the new layers are first matched with the month's stored layers
    // by document number: a number whose layers come out with the same keys (kind, product, warehouse, date, batch
    // number, expiry) in the same SeqNo order keeps its rows, each written only where its amounts differ (rolled
    // forward, every one of them does); the stored rows of any other number are deleted and its new layers
    // inserted. The layers then equal those of deleting the month's layers and inserting every new one, SeqNo
    // numbers aside (a batch lies within one number, so the order of its rows is the same). Rolled forward, a layer
    // left with neither quantity nor value is deleted instead of written (CloseStock would delete it, and it adds
    // nothing to the closing journal). The cache is inactive afterwards, written or not. `phaseDone`, when given,
    // is called with a name after each kind of write (the replay times its phases with it).
    void write(Form form = Form::AsTheyStand, const std::function<void(const char* phase)>& phaseDone = {});

    // Sets columns of the row whose Seq_No is `seqNo` in `table` at write() or writeLines(); a later value of a
    // column replaces an earlier one.
    void updateLine(const QString& table, qint64 seqNo, const QStringList& columns, const QVariantList& values);
    // Writes the line updates given so far (only the rows whose values differ, as write() does) and lets them go,
    // so that a replay costing its range part by part holds one part's line costs; throws DatabaseError. A value
    // written is then what the row gives back (pendingLine no longer has it).
    void writeLines();
    // The product of a layer the document `noFaktur` of kind `tipe` made that has been drawn on (OutQty > 0),
    // or a null text when none has: the question an unposting asks before it removes the document's layers.
    QString drawnLayerProduct(const QString& noFaktur, const QString& tipe);
    // The documents of kind `tipe` a run is about to ask drawnLayerProduct and removeDocument about: the cache
    // then finds their layers without keying every layer it holds by document (a question about another
    // document still gets its answer, at the cost of keying them all). Answers are the same either way.
    void expectDocuments(const QStringList& numbers, const QString& tipe);
    // Takes the layers the document made out of the cache (its unposting); write() deletes them. Later issues,
    // give-backs and stock figures no longer see them.
    void removeDocument(const QString& noFaktur, const QString& tipe);

    // The value given to updateLine for that row and column and not yet written.
    std::optional<QVariant> pendingLine(const QString& table, qint64 seqNo, const QString& column) const;

    // The text the backend compares as equal to `text` in a code column (case folded as the column does).
    QString fold(const QString& text) const;

    struct Impl;
    Impl& impl() { return *d; }

private:
    std::unique_ptr<Impl> d;
};

// Runs a statement on oCnn, throwing DatabaseError when it fails (the engine's and the members' writes).
void exec(const QString& sql, const QVariantList& params = {});
// Reads every row of a query on oCnn, throwing DatabaseError when it fails.
std::unique_ptr<db::Recordset> query(const QString& sql, const QVariantList& params = {});

}  // namespace costing
