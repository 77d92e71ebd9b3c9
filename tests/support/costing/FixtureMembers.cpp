/*
 * Costs inventory documents on the layer engine and registers a routine for each replay letter. A
 * kind is a Source, saying which rows to read, paired with a cost function that turns those rows
 * into new layers or issues them and writes the line costs back. The same cost function serves two
 * forms: one queries a document when called, the other loads a date range first and then picks
 * documents out by number. The month form needs an active LayerCache from load through the last
 * cost, because it folds numbers through it. Issues report short products in the global
 * sFIFOErrStock.
 */
#include "FixtureMembers.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QHash>

#include <cmath>
#include <functional>

using costing::exec;
using costing::LayerLine;
using costing::LayerRule;
using costing::query;

namespace testsupport {

namespace {

// Accepts a date, a date-time or text. Text is cut to ten characters, the length of an ISO
// yyyy-MM-dd date, so a time behind it is dropped. Null or unreadable input gives an invalid
// QDate.
QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// One document line with its header's fields, as the members read them.
struct Row {
    QString number;  // the header's NoFaktur
    // Key for writing the line's cost back; 0 when the query does not select Seq_No.
    qint64 seqNo = 0;
    QString stockId, wareHouseId, wareHouseId2, batchNo, batchFaktur, fakturJual;
    QDate date, expDate, cancelDate;
    double qty = 0, harga = 0, jumlah = 0, hpp = 0, rate = 0;
};
using Rows = QVector<Row>;

// One reader serves every Source although each selects different columns: a column the query lacks
// leaves its field empty, zero or an invalid date instead of failing.
Rows readRows(const db::Recordset& rs)
{
    auto col = [&](const char* name) { return rs.fieldIndex(QLatin1String(name)); };
    const int number = col("NoFaktur"), seq = col("Seq_No"), stock = col("StockId"), wh = col("WareHouseId"),
              wh2 = col("WareHouseId2"), batch = col("BatchNo"), batchDoc = col("BatchFaktur"), sale = col("FakturJual"),
              date = col("TglFaktur"), exp = col("ExpDate"), cancel = col("CancelDate"), qty = col("Qty"), harga = col("Harga"),
              jumlah = col("Jumlah"), hpp = col("HPP"), rate = col("Rate");
    // A missing column and a NULL both read as an empty string, so later comparisons need no null
    // case.
    auto text = [&](int r, int c) { return c < 0 || rs.isNullAt(r, c) ? QStringLiteral("") : rs.valueAt(r, c).toString(); };
    auto num = [&](int r, int c) { return c < 0 ? 0.0 : rs.valueAt(r, c).toDouble(); };
    auto day = [&](int r, int c) { return c < 0 ? QDate() : dateOf(rs.valueAt(r, c)); };
    Rows rows;
    rows.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        Row x;
        x.number = text(r, number);
        x.seqNo = seq < 0 ? 0 : rs.valueAt(r, seq).toLongLong();
        x.stockId = text(r, stock);
        x.wareHouseId = text(r, wh);
        x.wareHouseId2 = text(r, wh2);
        x.batchNo = text(r, batch);
        x.batchFaktur = text(r, batchDoc);
        x.fakturJual = text(r, sale);
        x.date = day(r, date);
        x.expDate = day(r, exp);
        x.cancelDate = day(r, cancel);
        x.qty = num(r, qty);
        x.harga = num(r, harga);
        x.jumlah = num(r, jumlah);
        x.hpp = num(r, hpp);
        x.rate = num(r, rate);
        rows << x;
    }
    return rows;
}

// What each kind reads: its columns, tables and fixed conditions. A member reads one document
// ("and a.NoFaktur = ?"); the month form the documents of the replay's range.
struct Source {
    // Leave NoFaktur out of this list: from() puts it in front for every kind.
    QString columns;
    QString header;
    QString lines;
    QString where;  // after the company and location; may hold '?' bound to `params`
    QVariantList params{};
    // The date that decides whether a document belongs to the month. Cancelled sales use the
    // cancel date, so a sale made earlier but cancelled within the range is still read.
    QString rangeColumn = QStringLiteral("a.TglFaktur");
};

QString from(const Source& s)
{
    // The placeholders for company and location come first, then those inside `where`, so callers
    // must bind sPTID, sLOID, s.params and then their own values.
    return QStringLiteral("select a.NoFaktur, %1 from %2 a join %3 b on a.PTID = b.PTID and a.LOID = b.LOID"
                          " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe where a.PTID = ? and a.LOID = ? and %4")
        .arg(s.columns, s.header, s.lines, s.where);
}

Rows documentRows(const Source& s, const QString& number)
{
    QVariantList params{sPTID, sLOID};
    params << s.params << number;
    // Line order counts for an issue: two lines of one product draw on the same layers one after
    // the other, so another order could give them each other's cost.
    return readRows(*query(from(s) + QStringLiteral(" and a.NoFaktur = ? order by b.Seq_No"), params));
}

// The month's rows, and where each document's rows are (by its number folded as the database compares
// numbers), each document's in Seq_No order.
struct MonthRows {
    Rows rows;
    QHash<QString, QVector<int>> byNumber;

    // The number is folded the same way as when the index was built. An unknown number gives no
    // rows, and the cost function then runs on an empty list.
    Rows of(const QString& number) const
    {
        Rows out;
        for (int i : byNumber.value(costing::LayerCache::active()->fold(number)))
            out << rows[i];
        return out;
    }
};

// The range leaves out `after` and includes `upTo`; an invalid `upTo` leaves it open at the end.
MonthRows monthRows(const Source& s, const QDate& after, const QDate& upTo)
{
    QVariantList params{sPTID, sLOID};
    params << s.params << after;
    QString sql = from(s) + QStringLiteral(" and %1 > ?").arg(s.rangeColumn);
    if (upTo.isValid()) {
        sql += QStringLiteral(" and %1 <= ?").arg(s.rangeColumn);
        params << upTo;
    }
    MonthRows month;
    month.rows = readRows(*query(sql + QStringLiteral(" order by b.Seq_No"), params));
    const auto* cache = costing::LayerCache::active();
    // Rows of different documents lie mixed in Seq_No order, and appending indexes keeps that
    // order within each document. With rows of documents X, Y, X, the index holds 0 and 2 for X
    // and 1 for Y.
    for (int i = 0; i < month.rows.size(); ++i)
        month.byNumber[cache->fold(month.rows[i].number)].append(i);
    return month;
}

// Where line costs go: straight to the table (posting, the replay document by document) or to the cache.
void writeLine(const QString& table, qint64 seqNo, const QStringList& columns, const QVariantList& values)
{
    // `columns` and `values` pair up by position in either branch. With a cache active the table
    // is not touched here, so a later reader must ask pendingLine() for the new cost.
    if (auto* cache = costing::LayerCache::active()) {
        cache->updateLine(table, seqNo, columns, values);
        return;
    }
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = ?");
    QVariantList params = values;
    // Bound last, for the Seq_No in the where clause. The row is found by that number alone, so it
    // must be unique within the table.
    params << seqNo;
    exec(QStringLiteral("update %1 set %2 where Seq_No = ?").arg(table, sets.join(QStringLiteral(", "))), params);
}

// A product that is short on two lines is listed twice.
void appendShort(const QString& stockId)
{
    if (!sFIFOErrStock.isEmpty())
        sFIFOErrStock += QLatin1Char(',');
    sFIFOErrStock += stockId;
}

// Leaves unitPrice and amount to the caller, as each kind gets them differently. The warehouse is
// a parameter because a transfer's layers belong in the receiving one.
LayerLine layerLine(const Row& r, const QString& wareHouseId)
{
    LayerLine l;
    l.stockId = r.stockId;
    l.wareHouseId = wareHouseId;
    l.batchNo = r.batchNo;
    l.expDate = r.expDate;
    l.qty = r.qty;
    return l;
}

// Issues every line and hands each line's cost (-1 when short) to `write`.
template <typename Write>
bool issueLines(const Rows& rows, Write write)
{
    // The result below is read from this global, so shortages left by an earlier document must go
    // first.
    sFIFOErrStock.clear();
    for (const Row& r : rows) {
        // Stock-document issues hold negative quantities; a line of -5 is issued as 5.
        const double qty = std::fabs(r.qty);
        const double cost = costing::FIFOOut(r.stockId, r.batchFaktur, r.batchNo, r.wareHouseId, qty, true, r.date);
        // A short line does not end the loop. The remaining lines are issued too, so the list
        // names all short products, and `write` is still called for the short line.
        if (cost == -1)
            appendShort(r.stockId);
        write(r, qty, cost);
    }
    return sFIFOErrStock.isEmpty();
}

// ---- the kinds --------------------------------------------------------------------------------------------

// B: the receipt's layers.
const Source kReceipt{QStringLiteral("a.TglFaktur, a.Rate, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.Harga"),
                      QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("a.Tipe = 'B'")};

bool receiptLayers(const QString& number, const Rows& rows)
{
    QVector<LayerLine> lines;
    QDate date;
    for (const Row& r : rows) {
        LayerLine l = layerLine(r, r.wareHouseId);
        // The price is in the document's currency: 10 at rate 2 makes a layer price of 20.
        l.unitPrice = r.harga * r.rate;
        lines << l;
        // The date is the header's, repeated on each of its rows, so whichever row sets it last
        // gives the same value. Without rows it stays null.
        date = r.date;
    }
    costing::insertLayers(number, QStringLiteral("B"), date, LayerRule::Receipt, lines);
    return true;
}

// Must stay above the sources that use it: globals in one source file are initialised in order of
// definition, and those sources copy this string while being built.
const QString kIssueColumns = QStringLiteral("b.Seq_No, b.StockId, b.BatchFaktur, b.BatchNo, b.WareHouseId, b.Qty, a.TglFaktur");

// R: the purchase return's issue; each line's HPP is its cost.
const Source kPurchaseReturn{kIssueColumns, QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"),
                             QStringLiteral("a.Tipe = 'R'")};

bool purchaseReturnIssue(const QString&, const Rows& rows)
{
    // The cost is for the line's whole quantity, not per unit, and is stored as it comes.
    return issueLines(rows, [](const Row& line, double, double cost) {
        writeLine(QStringLiteral("Inv_Pembelian_Detail"), line.seqNo, {QStringLiteral("HPP")}, {cost});
    });
}

// S: the sale's issue from its part lines; each part line's HPP is its cost.
const Source kSale{kIssueColumns, QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part"),
                   QStringLiteral("a.Tipe = 'S'")};

bool saleIssue(const QString&, const Rows& rows)
{
    // The cost lands on the part line, where the cancelled-sale and sales-return members later
    // look for it.
    return issueLines(rows, [](const Row& line, double, double cost) {
        writeLine(QStringLiteral("Inv_Penjualan_Detail_Part"), line.seqNo, {QStringLiteral("HPP")}, {cost});
    });
}

// D: the cancelled sale's layers (number + "C", kind "S", at the cancel date) from what its issue cost: its
// part lines' cost, as this replay wrote it when it has costed the sale already. A sale that holds no issue
// gives nothing back.
const Source kCancelledSale{QStringLiteral("a.CancelDate, b.Seq_No, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.HPP"),
                            QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part"),
                            QStringLiteral("a.Tipe = 'S' and a.FIFO_Issued = 1"), {}, QStringLiteral("a.CancelDate")};

bool cancelledSaleLayers(const QString& number, const Rows& rows)
{
    QVector<LayerLine> lines;
    QDate date;
    const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
    for (const Row& r : rows) {
        LayerLine l = layerLine(r, r.wareHouseId);
        l.amount = r.hpp;
        // The rows may have been read before this replay costed the sale, so a cost waiting in the
        // cache takes precedence over the HPP read from the table. On PostgreSQL it is rounded to
        // four decimals, so 12.34567 becomes 12.3457; other backends take it as it is.
        if (auto* cache = costing::LayerCache::active())
            if (const auto pending = cache->pendingLine(QStringLiteral("Inv_Penjualan_Detail_Part"), r.seqNo, QStringLiteral("HPP")))
                l.amount = postgres ? std::round(pending->toDouble() * 10000.0) / 10000.0 : pending->toDouble();
        lines << l;
        date = r.cancelDate;
    }
    // The suffix keeps these layers apart from the sale's own number: cancelling sale 17 makes
    // layers under 17C.
    costing::insertLayers(number + QLatin1Char('C'), QStringLiteral("S"), date, LayerRule::FromCost, lines);
    return true;
}

// C: the sales return's part lines take the unit cost of the sale they come back from (per product and
// batch), then make the return's layers (kind "R"). `sold` gives the sale's HPP and quantity of a product
// and batch.
const Source kSalesReturn{QStringLiteral("a.TglFaktur, b.Seq_No, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.FakturJual"),
                          QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("a.Tipe = 'R'")};

using Sold = std::function<QPair<double, double>(const Row& returned)>;

// `sold` is passed in because the two forms find the sale differently: one asks the table, the
// other uses rows loaded beforehand plus costs still in the cache.
bool salesReturnLayers(const QString& number, const Rows& rows, const Sold& sold)
{
    QVector<LayerLine> lines;
    QDate date;
    for (const Row& r : rows) {
        const auto [saleHpp, saleQty] = sold(r);
        // A return whose sale, product and batch match nothing has a sold quantity of 0 and is
        // costed at 0 instead of dividing by it.
        const double unitCost = saleQty == 0 ? 0 : saleHpp / saleQty;
        LayerLine l = layerLine(r, r.wareHouseId);
        // Three sold at a total cost of 10 give a unit cost of 3.3333..., so one returned is worth
        // 3.33. Line and layer get this same rounded amount.
        l.amount = clsSystem::XRound(l.qty * unitCost, 2);
        writeLine(QStringLiteral("Inv_Penjualan_Detail_Part"), r.seqNo, {QStringLiteral("HPP")}, {l.amount});
        lines << l;
        date = r.date;
    }
    costing::insertLayers(number, QStringLiteral("R"), date, LayerRule::FromCost, lines);
    return true;
}

// Sums, because a sale can hold the same product and batch on several lines; isnull turns the sum
// over no lines into 0.
QPair<double, double> soldFromTable(const Row& r)
{
    auto sale = query(QStringLiteral("select isnull(sum(HPP), 0) as HPP, isnull(sum(Qty), 0) as Qty"
                                     " from Inv_Penjualan_Detail_Part where PTID = ? and LOID = ? and Tipe = 'S'"
                                     " and NoFaktur = ? and StockId = ? and BatchNo = ?"),
                      {sPTID, sLOID, r.fakturJual, r.stockId, r.batchNo});
    return {sale->number(QStringLiteral("HPP")), sale->number(QStringLiteral("Qty"))};
}

// A, G, H: the layers of a stock document's positive lines (kind = the document's kind).
Source stockDocumentIn(const QString& tipe)
{
    // Takes the positive lines only, while stockDocumentOut takes the negative ones. One document
    // can thus serve two letters without any line being costed twice.
    return {QStringLiteral("a.TglFaktur, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.Harga, b.Jumlah"),
            QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("a.Tipe = ? and b.Qty > 0"), {tipe}};
}

// `tipe` is the document's kind, not the replay letter: letter H passes R.
bool stockDocumentLayers(const QString& tipe, const QString& number, const Rows& rows)
{
    QVector<LayerLine> lines;
    QDate date;
    for (const Row& r : rows) {
        LayerLine l = layerLine(r, r.wareHouseId);
        l.unitPrice = r.harga;
        l.amount = r.jumlah;
        lines << l;
        date = r.date;
    }
    costing::insertLayers(number, tipe, date, LayerRule::StockDocument, lines);
    return true;
}

// P, U: the issue of a stock document's negative lines; each line's Harga is the unit cost and Jumlah the
// negated cost.
Source stockDocumentOut(const QString& tipe)
{
    return {kIssueColumns, QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("a.Tipe = ? and b.Qty < 0"),
            {tipe}};
}

bool stockDocumentIssue(const QString&, const Rows& rows)
{
    return issueLines(rows, [](const Row& line, double qty, double cost) {
        // `qty` arrives without its sign. A line of -4 that cost 10 gets Harga 2.5, to four
        // decimals, and Jumlah -10, to two.
        writeLine(QStringLiteral("Inv_Adjust_Detail"), line.seqNo, {QStringLiteral("Harga"), QStringLiteral("Jumlah")},
                  {std::fabs(clsSystem::XRound(cost / qty, 4)), -clsSystem::XRound(std::fabs(cost), 2)});
    });
}

// M: the transfer's issue from the sending warehouse, then, when no line was short, its layers in the
// receiving warehouse from its positive lines at the cost the issue wrote.
const Source kTransfer{kIssueColumns + QStringLiteral(", b.WareHouseId2, b.ExpDate"), QStringLiteral("Inv_Adjust"),
                       QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("a.Tipe = 'M'")};

bool transferIssueAndLayers(const QString& number, const Rows& rows)
{
    QVector<LayerLine> lines;
    QDate date;
    const bool served = issueLines(rows, [&](const Row& line, double qty, double cost) {
        // A short line is already in the list when this runs, so neither it nor any later line
        // gets a cost or a layer. Lines before it keep the cost already written.
        if (!sFIFOErrStock.isEmpty())
            return;
        const double harga = clsSystem::XRound(cost / qty, 4);
        const double jumlah = clsSystem::XRound(cost, 2);
        writeLine(QStringLiteral("Inv_Adjust_Detail"), line.seqNo, {QStringLiteral("Harga"), QStringLiteral("Jumlah")},
                  {harga, jumlah});
        // Layers are only collected here and inserted after the loop. Inserted at once, goods just
        // received could be drawn by a later line of the same transfer.
        if (line.qty > 0) {
            LayerLine l = layerLine(line, line.wareHouseId2);
            l.unitPrice = harga;
            l.amount = jumlah;
            lines << l;
            date = line.date;
        }
    });
    // A short transfer brings nothing into the receiving warehouse, though the issue calls for its
    // lines have already run.
    if (!served)
        return false;
    costing::insertLayers(number, QStringLiteral("M"), date, LayerRule::StockDocument, lines);
    return true;
}

// ---- the two forms ----------------------------------------------------------------------------------------

using Cost = std::function<bool(const QString& number, const Rows& rows)>;

CostReplayRegistry::Member member(Source source, Cost cost)
{
    // Captures copies, since the returned function outlives both arguments. Each call queries the
    // document afresh.
    return [source, cost](const QString& number) { return cost(number, documentRows(source, number)); };
}

class MonthForm : public CostReplayMonthMember {
public:
    MonthForm(Source source, Cost cost) : m_source(std::move(source)), m_cost(std::move(cost)) {}
    void load(const QDate& after, const QDate& upTo) override { m_rows = monthRows(m_source, after, upTo); }
    // Works on the rows of the last load(), so load() has to come first.
    bool cost(const QString& number) override { return m_cost(number, m_rows.of(number)); }

protected:
    Source m_source;
    Cost m_cost;
    MonthRows m_rows;
};

// C's month form also reads, once, the part lines of the sales its returns come back from.
class SalesReturnMonthForm : public MonthForm {
public:
    SalesReturnMonthForm()
        : MonthForm(kSalesReturn, [this](const QString& number, const Rows& rows) {
              // Only stored during construction and run later, when m_sold exists. It holds this
              // object's address, so the object must not be copied or moved; the registry's
              // factory hands it out by pointer.
              return salesReturnLayers(number, rows, [this](const Row& r) { return sold(r); });
          })
    {
    }
    void load(const QDate& after, const QDate& upTo) override
    {
        MonthForm::load(after, upTo);
        // Bound in the order of the SQL text: company and location of the outer select, the same
        // pair for the subselect, then the range.
        QVariantList params{sPTID, sLOID, sPTID, sLOID, after};
        QString range = QStringLiteral(" and h.TglFaktur > ?");
        if (upTo.isValid()) {
            range += QStringLiteral(" and h.TglFaktur <= ?");
            params << upTo;
        }
        auto rs = query(QStringLiteral("select Seq_No, NoFaktur, StockId, BatchNo, Qty, HPP from Inv_Penjualan_Detail_Part"
                                       " where PTID = ? and LOID = ? and Tipe = 'S' and NoFaktur in (select r.FakturJual"
                                       " from Inv_Penjualan h join Inv_Penjualan_Detail_Part r on h.PTID = r.PTID"
                                       " and h.LOID = r.LOID and h.NoFaktur = r.NoFaktur and h.Tipe = r.Tipe"
                                       " where h.PTID = ? and h.LOID = ? and h.Tipe = 'R'")
                            + range + QStringLiteral(") order by Seq_No"),
                        params);
        // The range limits the returns, not the sales, so a sale from before the month is here as
        // well when one of its goods comes back within it.
        for (const Row& r : readRows(*rs))
            m_sold[key(r.number, r.stockId, r.batchNo)] << r;
    }

private:
    static QString key(const QString& sale, const QString& stock, const QString& batch)
    {
        const auto* c = costing::LayerCache::active();
        // The separator keeps different parts from running together: without it, AB with C and A
        // with BC would share a key. Folding makes the match follow the database's comparison, as
        // the table lookup does.
        return c->fold(sale) + QChar(1) + c->fold(stock) + QChar(1) + c->fold(batch);
    }
    // The sale's HPP as it stands in this replay: what an earlier document wrote, else what the table holds.
    QPair<double, double> sold(const Row& r) const
    {
        const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
        // Rounds to four decimals on PostgreSQL only. It is applied to each pending cost and again
        // to the sums, which removes binary remainders: 0.1 + 0.2 becomes 0.3 again.
        auto stored = [postgres](double v) { return postgres ? std::round(v * 10000.0) / 10000.0 : v; };
        double hpp = 0, qty = 0;
        // No matching line leaves both sums at 0, which the caller turns into a unit cost of 0.
        for (const Row& line : m_sold.value(key(r.fakturJual, r.stockId, r.batchNo))) {
            const auto pending = costing::LayerCache::active()->pendingLine(QStringLiteral("Inv_Penjualan_Detail_Part"),
                                                                             line.seqNo, QStringLiteral("HPP"));
            hpp += pending ? stored(pending->toDouble()) : line.hpp;
            qty += line.qty;
        }
        return {stored(hpp), stored(qty)};
    }

    QHash<QString, Rows> m_sold;
};

// Registers the fixture member of `letter` (and its month form) when `wanted` says so.
using Wanted = std::function<bool(const QString& letter)>;

void addBoth(const Wanted& wanted, const QString& letter, const Source& source, const Cost& cost)
{
    // An unwanted letter leaves whatever the registry holds for it untouched.
    if (!wanted(letter))
        return;
    auto& r = CostReplayRegistry::instance();
    r.add(letter, member(source, cost));
    // The factory makes a new object on each call, so rows loaded for one replay do not carry over
    // into another.
    r.addMonthForm(letter, [source, cost] { return std::make_unique<MonthForm>(source, cost); });
}

void registerLetters(const Wanted& wanted)
{
    auto& r = CostReplayRegistry::instance();
    for (const char* tipe : {"A", "G"}) {
        const QString t = QLatin1String(tipe);
        addBoth(wanted, t, stockDocumentIn(t), [t](const QString& n, const Rows& rows) { return stockDocumentLayers(t, n, rows); });
    }
    // Letter H reads the positive lines of documents of kind R, U below their negative ones; the
    // letter R itself is the purchase return. A and P split the adjustments in the same way.
    addBoth(wanted, QStringLiteral("H"), stockDocumentIn(QStringLiteral("R")),
            [](const QString& n, const Rows& rows) { return stockDocumentLayers(QStringLiteral("R"), n, rows); });
    addBoth(wanted, QStringLiteral("B"), kReceipt, receiptLayers);
    addBoth(wanted, QStringLiteral("D"), kCancelledSale, cancelledSaleLayers);
    addBoth(wanted, QStringLiteral("M"), kTransfer, transferIssueAndLayers);
    addBoth(wanted, QStringLiteral("P"), stockDocumentOut(QStringLiteral("A")), stockDocumentIssue);
    addBoth(wanted, QStringLiteral("U"), stockDocumentOut(QStringLiteral("R")), stockDocumentIssue);
    addBoth(wanted, QStringLiteral("R"), kPurchaseReturn, purchaseReturnIssue);
    addBoth(wanted, QStringLiteral("S"), kSale, saleIssue);
    // Registered by hand because its two forms use different sale lookups, while addBoth gives
    // both forms one cost function.
    if (wanted(QStringLiteral("C"))) {
        r.add(QStringLiteral("C"), member(kSalesReturn, [](const QString& n, const Rows& rows) {
                  return salesReturnLayers(n, rows, soldFromTable);
              }));
        r.addMonthForm(QStringLiteral("C"), [] { return std::make_unique<SalesReturnMonthForm>(); });
    }
}

}  // namespace

void registerFixtureMembers()
{
    registerLetters([](const QString&) { return true; });
}

QStringList registerFixtureMembersWhereMissing()
{
    // The list is completed before anything is registered, so it records the registry as it was
    // found, and it serves as both the filter and the answer.
    QStringList missing;
    for (const QString& letter : CostReplayRegistry::letters())
        if (!CostReplayRegistry::instance().has(letter))
            missing << letter;
    registerLetters([&missing](const QString& letter) { return missing.contains(letter); });
    return missing;
}

}  // namespace testsupport
