#include "costing/StockFifoRebuild.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace costing {

namespace {

const QString kLayerColumns = QStringLiteral(
    "insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, InQty, Harga, OutQty, InitQty,"
    " Total, OutBal, BatchNo, ExpDate) ");

// The products a statement rebuilds: the codes from the part's first to its last, two values whatever the
// part's size. The parts follow the product list in code order, compared as the column compares (without
// regard to case), so a part's range holds its products and no other part's; a product inside the range
// without stock of its own has nothing to rebuild. A range keeps the statements of a part of thousands of
// products as cheap to plan as those of one, and lets the database walk its product indexes in order.
const QString kProducts = QStringLiteral(" between ? and ?");
// The same range of the layers' products, compared folded as their index by product keeps them (the same
// order as the column's own comparison).
QString layerProducts()
{
    const db::Dialect& d = oCnn->dialect();
    return d.foldedKey(QStringLiteral("StockId")) + QStringLiteral(" between %1 and %1").arg(d.foldedKey(QStringLiteral("?")));
}

// The lines of a document joined to their header `b`; the lines are `a`, of the products `in`. A sale counts
// while its part rows hold an issue from the layers (FIFO_Issued), whatever else its flags say: posting passes
// over a sale of amount 0, the invoice print marks a sale posted without an issue, and neither took stock.
// The headers come first: every statement bounds them by a date after the close (each header table has an
// index by company, location and date), and their lines are found by the document. A rebuild then reads the
// running period's documents, not every line its products ever had: SQLite keeps the order of a CROSS JOIN, where
// it would otherwise start from the lines' index by product and look up the header of each line of two years.
// The lines' product is compared once their document is found: SQLite, planning without statistics, would rather
// walk the lines' index by product for every header than their index by document; the unary plus keeps the
// column's collation but takes it out of the choice of index (PostgreSQL plans by its statistics and has no
// unary plus for text).
QString joined(const QString& in, const QString& lines, const QString& header, const QString& counts = QStringLiteral("b.Posted = 1"))
{
    const QString product = oCnn->backend() == db::Backend::SQLite ? QStringLiteral("+a.StockId") : QStringLiteral("a.StockId");
    return QStringLiteral(" from %2 b cross join %1 a where b.PTID = ? and b.LOID = ? and a.PTID = b.PTID and a.LOID = b.LOID"
                          " and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe and %3 and %5%4")
        .arg(lines, header, counts, in, product);
}

const QString kIssued = QStringLiteral("b.FIFO_Issued = 1");

// Groups of lines become layers in the order their first line was entered, as posting makes them: the layers
// of one batch are then issued in the same order as the engine issues them.
const QString kGroup = QStringLiteral(" group by a.PTID, a.LOID, a.NoFaktur, a.Tipe, a.StockId, a.WareHouseId, b.TglFaktur,"
                                      " a.BatchNo, a.ExpDate order by min(a.Seq_No)");

// A receipt line's amount in home currency as posting computes it: price x rate, times the quantity.
const QString kReceiptAmount = QStringLiteral("a.Harga * b.Rate * a.Qty");

// A stock document's layer (adjustment, production output, a transfer's receiving side) has the unit cost
// posting gives it: the sum of the lines' Round(Qty x Harga, 2) over the quantity, to 4 decimals. The line
// amounts over the quantity would be the same value only where Jumlah = Qty x Harga exactly.
const QString kStockDocumentHarga = QStringLiteral("round(sum(round(a.Qty * a.Harga, 2)) / sum(a.Qty), 4)");

// Steps 4a to 4e: the layers of the running period, one insert per source. Prices and amounts are rounded by
// the database's decimal rule, the one the engine rounds by, so that a half cent goes the same way. Over several
// products a source's layers are made in the order of their first line as well, so each product's layers follow
// one another in the same order as when it is rebuilt alone.
QStringList layerInserts(const QString& in)
{
    const QString adjust = joined(in, QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("Inv_Adjust"));
    const QString buy = joined(in, QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("Inv_Pembelian"));
    // sales and sales returns move stock through their part rows, which carry the cost posting wrote
    const QString sellParts = joined(in, QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("Inv_Penjualan"));
    const QString issuedParts = joined(in, QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("Inv_Penjualan"), kIssued);
    return {
        // adjustments, production output and production use (its positive lines, as posting makes them):
        // cost = line amount, unit cost by the stock-document rule
        kLayerColumns
            + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, a.Tipe, a.StockId, a.WareHouseId, b.TglFaktur, sum(a.Qty),"
                             " %1, 0, 0, sum(a.Jumlah), 0, a.BatchNo, a.ExpDate")
                  .arg(kStockDocumentHarga)
            + adjust + QStringLiteral(" and a.Tipe in ('A', 'G', 'R') and a.Qty > 0 and b.TglFaktur > ?") + kGroup,
        // goods receipts: price x rate, in home currency
        kLayerColumns
            + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, a.Tipe, a.StockId, a.WareHouseId, b.TglFaktur, sum(a.Qty),"
                             " round(sum(%1) / sum(a.Qty), 4), 0, 0, sum(round(%1, 2)), 0,"
                             " a.BatchNo, a.ExpDate")
                  .arg(kReceiptAmount)
            + buy + QStringLiteral(" and a.Tipe = 'B' and b.TglFaktur > ?") + kGroup,
        // sales returns: the cost brought back
        kLayerColumns
            + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, a.Tipe, a.StockId, a.WareHouseId, b.TglFaktur, sum(a.Qty),"
                             " round(sum(a.HPP) / sum(a.Qty), 4), 0, 0, sum(a.HPP), 0, a.BatchNo, a.ExpDate")
            + sellParts + QStringLiteral(" and a.Tipe = 'R' and b.TglFaktur > ?") + kGroup,
        // transfers, receiving side
        kLayerColumns
            + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur, a.Tipe, a.StockId, a.WareHouseId2, b.TglFaktur, sum(a.Qty),"
                             " %1, 0, 0, sum(a.Jumlah), 0, a.BatchNo, a.ExpDate")
                  .arg(kStockDocumentHarga)
            + adjust + QStringLiteral(" and a.Tipe = 'M' and a.Qty > 0 and b.TglFaktur > ?")
            + QStringLiteral(" group by a.PTID, a.LOID, a.NoFaktur, a.Tipe, a.StockId, a.WareHouseId2, b.TglFaktur,"
                             " a.BatchNo, a.ExpDate order by min(a.Seq_No)"),
        // cancelled sales: what the sale's issue took comes back, at what it cost, at the cancel date under the
        // sale's number + "C"
        kLayerColumns
            + QStringLiteral("select a.PTID, a.LOID, a.NoFaktur || 'C', 'S', a.StockId, a.WareHouseId, b.CancelDate,"
                             " sum(a.Qty), round(sum(a.HPP) / sum(a.Qty), 4), 0, 0, sum(round(a.HPP, 2)), 0, a.BatchNo,"
                             " a.ExpDate")
            + issuedParts + QStringLiteral(" and a.Tipe = 'S' and b.Posted = 1 and b.CancelDate > ?")
            + QStringLiteral(" group by a.PTID, a.LOID, a.NoFaktur, a.StockId, a.WareHouseId, b.CancelDate, a.BatchNo,"
                             " a.ExpDate order by min(a.Seq_No)"),
    };
}

// Steps 5a to 5d as one query: the issues of the running period per batch (BatchFaktur, StockId, BatchNo,
// WareHouseId), with the quantity Qty and cost Total the lines hold. All sources at once, so that each batch is
// spread once over its layers with the whole quantity that drew on it (the engine's order within the batch);
// four values per source.
QString issueSums(const QString& in)
{
    const QString head = QStringLiteral("select a.BatchFaktur, a.StockId, a.BatchNo, a.WareHouseId, sum(abs(a.Qty)) as Qty, ");
    const QString tail = QStringLiteral(" and b.TglFaktur > ? group by a.BatchFaktur, a.StockId, a.BatchNo, a.WareHouseId");
    const QStringList sources{
        head + QStringLiteral("sum(abs(a.Jumlah)) as Total")
            + joined(in, QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("Inv_Adjust"))
            + QStringLiteral(" and a.Tipe in ('A', 'R') and a.Qty < 0") + tail,
        head + QStringLiteral("sum(a.HPP) as Total")
            + joined(in, QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("Inv_Pembelian"))
            + QStringLiteral(" and a.Tipe = 'R' and a.Qty > 0") + tail,
        head + QStringLiteral("sum(a.HPP) as Total")
            + joined(in, QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("Inv_Penjualan"), kIssued)
            + QStringLiteral(" and a.Tipe = 'S' and a.Qty > 0") + tail,
        head + QStringLiteral("sum(abs(a.Jumlah)) as Total")
            + joined(in, QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("Inv_Adjust"))
            + QStringLiteral(" and a.Tipe = 'M' and a.Qty > 0") + tail,
    };
    return QStringLiteral("select BatchFaktur, StockId, BatchNo, WareHouseId, sum(Qty) as Qty, coalesce(sum(Total), 0) as Total from (%1) u"
                          " group by BatchFaktur, StockId, BatchNo, WareHouseId")
        .arg(sources.join(QStringLiteral(" union all ")));
}

// The statements of a part with their values, in order.
struct Step {
    QString sql;
    QVariantList params;
};

// The statements that make the part's layers anew: those not carried from the last close are deleted and the
// running period's are inserted from the documents' lines. What the layers have issued is set afterwards
// (spreadIssues), as it depends on the layers' numbers.
QVector<Step> layerSteps(const QVariantList& pls)
{
    QVector<Step> steps;
    steps << Step{QStringLiteral("delete from Inv_FIFO where PTID = ? and LOID = ? and isnull(InitQty, 0) = 0 and ") + layerProducts(), pls};
    for (const QString& sql : layerInserts(kProducts))
        steps << Step{sql, pls + QVariantList{dCloseDate}};
    return steps;
}

// Quantities and amounts are kept to 4 decimals (NUMERIC(19,4) on PostgreSQL), so the spread is reckoned in
// whole ten-thousandths: exact, as the database's decimal arithmetic is, and the same on both backends.
using Units = qint64;
Units units(const QVariant& v) { return v.isNull() ? 0 : Units(std::llround(v.toDouble() * 10000.0)); }
QString decimalText(Units u)
{
    const Units whole = (u < 0 ? -u : u) / 10000, part = (u < 0 ? -u : u) % 10000;
    return QStringLiteral("%1%2.%3").arg(u < 0 ? QStringLiteral("-") : QString()).arg(whole).arg(part, 4, 10, QLatin1Char('0'));
}

// A batch's key as the columns compare it: PostgreSQL's text columns ignore case altogether, SQLite's fold the
// ASCII letters only. Null when a part is null: such a layer or line matches no batch.
QString batchKey(const QVariant& doc, const QVariant& stock, const QVariant& batchNo, const QVariant& warehouse, bool postgres)
{
    QString key;
    for (const QVariant* v : {&doc, &stock, &batchNo, &warehouse}) {
        if (v->isNull())
            return QString();
        QString t = v->toString();
        if (postgres)
            t = t.toLower();
        else
            for (QChar& c : t)
                if (c.unicode() < 128)
                    c = c.toLower();
        key += t;
        key += QChar(0);
    }
    return key;
}

// Sets OutQty and OutBal of every layer of the part to what the running period's issues took from it, the
// way BatchSpread spreads a batch's issue over the batch's layers: oldest first (date, then SeqNo), each layer
// taking at most what it holds and the newest the rest; a layer emptied gives its whole value, the layer where
// the issue ends the rest of the issue's cost. A layer no issue drew on has issued nothing. The layers and the
// issue sums of the part are read in two statements and only the layers whose values change are written, in
// statements of thousands of rows on PostgreSQL (arrays bound as one parameter each).
bool spreadIssues(db::TransactionGuard& tx, const QVariantList& pls)
{
    const bool postgres = oCnn->backend() == db::Backend::PostgreSQL;
    sSQL = QStringLiteral("select SeqNo, NoFaktur, StockId, BatchNo, WareHouseId, InitQty + InQty, InitBal + Total, OutQty, OutBal"
                          " from Inv_FIFO where PTID = ? and LOID = ? and ")
        + layerProducts() + QStringLiteral(" order by Tanggal, SeqNo");
    auto layers = oCnn->query(sSQL, pls);
    if (!layers || !layers->isOpen())
        return false;
    QVariantList issueParams;
    for (int source = 0; source < 4; ++source)
        issueParams += pls + QVariantList{dCloseDate};
    sSQL = issueSums(kProducts);
    auto issues = oCnn->query(sSQL, issueParams);
    if (!issues || !issues->isOpen())
        return false;

    struct Issue {
        Units qty = 0, total = 0;
        QVector<int> rows;  // the batch's layers, oldest first
    };
    QHash<QString, Issue> batches;
    for (int r = 0; r < issues->RecordCount(); ++r) {
        const QString key = batchKey(issues->valueAt(r, 0), issues->valueAt(r, 1), issues->valueAt(r, 2), issues->valueAt(r, 3), postgres);
        // a batch whose quantity is unknown takes nothing from its layers
        if (key.isNull() || issues->isNullAt(r, 4))
            continue;
        Issue& i = batches[key];
        i.qty += units(issues->valueAt(r, 4));
        i.total += units(issues->valueAt(r, 5));
    }
    const int count = layers->RecordCount();
    // what each layer is to hold: nothing issued unless an issue draws on its batch
    QVector<Units> outQty(count, 0), outBal(count, 0);
    if (!batches.isEmpty()) {
        for (int r = 0; r < count; ++r) {
            const QString key = batchKey(layers->valueAt(r, 1), layers->valueAt(r, 2), layers->valueAt(r, 3), layers->valueAt(r, 4), postgres);
            if (key.isNull())
                continue;
            const auto it = batches.find(key);
            if (it != batches.end())
                it->rows << r;
        }
        for (const Issue& i : std::as_const(batches)) {
            Units before = 0, emptiedValue = 0;
            QVector<bool> emptied(i.rows.size(), false);
            for (qsizetype n = 0; n < i.rows.size(); ++n) {
                const int r = i.rows[n];
                const Units left = units(layers->valueAt(r, 5));
                const Units rest = i.qty > before ? i.qty - before : 0;
                const Units take = n + 1 == i.rows.size() ? rest : (i.qty - before >= left ? left : rest);
                outQty[r] = take;
                if (left > 0 && take == left) {
                    emptied[n] = true;
                    outBal[r] = units(layers->valueAt(r, 6));
                    emptiedValue += outBal[r];
                }
                before += left;
            }
            for (qsizetype n = 0; n < i.rows.size(); ++n) {
                const int r = i.rows[n];
                if (outQty[r] != 0 && !emptied[n])
                    outBal[r] = i.total - emptiedValue;
            }
        }
    }

    QVector<int> changed;
    for (int r = 0; r < count; ++r)
        if (units(layers->valueAt(r, 7)) != outQty[r] || units(layers->valueAt(r, 8)) != outBal[r])
            changed << r;
    const auto id = [&](int r) { return layers->valueAt(r, 0).toLongLong(); };
    if (!postgres) {
        sSQL = QStringLiteral("update Inv_FIFO set OutQty = ?, OutBal = ? where SeqNo = ?");
        auto statement = oCnn->prepare(sSQL);
        for (const int r : std::as_const(changed))
            if (!statement->run({double(outQty[r]) / 10000.0, double(outBal[r]) / 10000.0, id(r)}))
                return false;
        return true;
    }
    constexpr int kRowsPerStatement = 5000;
    const QString sql = QStringLiteral("update Inv_FIFO set OutQty = v.q, OutBal = v.b from unnest(cast(? as bigint[]),"
                                       " cast(? as numeric[]), cast(? as numeric[])) as v (k, q, b) where Inv_FIFO.SeqNo = v.k");
    for (qsizetype at = 0; at < changed.size(); at += kRowsPerStatement) {
        db::ArrayParameter keys(*oCnn), qty(*oCnn), bal(*oCnn);
        for (qsizetype n = at; n < std::min<qsizetype>(changed.size(), at + kRowsPerStatement); ++n) {
            const int r = changed[n];
            keys.append(id(r));
            qty.append(decimalText(outQty[r]));
            bal.append(decimalText(outBal[r]));
        }
        sSQL = sql;
        if (!tx.run(sql, {keys.text(), qty.text(), bal.text()}))
            return false;
    }
    return true;
}

bool mayRebuild() { return oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 3, true); }

// Rebuilds `products` in one transaction. True when committed; otherwise everything is rolled back and the
// database's message is shown (SayAlert) when `alert` is set, else left in `failed` (when given) with its statement.
bool rebuildProducts(const QStringList& products, bool alert, db::Connection::Failure* failed = nullptr)
{
    db::TransactionGuard tx(*oCnn);
    bool ok = !tx.failed() && tx.active();
    if (ok) {
        try {
            lockLayers();
        } catch (const DatabaseError&) {
            ok = false;
        }
    }
    // A rebuild's statements read the running period's lines of a few products: on PostgreSQL their union of
    // four sources is costed high enough for parallel workers once the tables hold years, and starting the
    // workers took ten times what the statement reads (0.15-0.2 s a product on a busy server). The rebuild's
    // transaction keeps to one process.
    if (ok && oCnn->backend() == db::Backend::PostgreSQL) {
        sSQL = QStringLiteral("set local max_parallel_workers_per_gather = 0");
        ok = tx.run(sSQL);
    }
    const QVariantList pls{sPTID, sLOID, products.first(), products.last()};
    if (ok)
        for (const Step& s : layerSteps(pls)) {
            sSQL = s.sql;
            if (!tx.run(s.sql, s.params)) {
                ok = false;
                break;
            }
        }
    ok = ok && spreadIssues(tx, pls);
    if (ok && tx.commit())
        return true;
    const QString text = oCnn->errorText();
    const QString statement = sSQL;
    tx.rollback();
    if (alert)
        oSystem->SayAlert(text);
    else if (failed) {
        // The connection's text as the failure left it (a session that was cut may have run no statement at all).
        failed->errors = {db::NativeError{0, text}};
        failed->statement = statement;
    }
    return false;
}

bool rebuildProduct(const QString& stockId) { return rebuildProducts({stockId}, true); }

int g_productsPerRun = 2000;

}  // namespace

bool RecalcStockFifo(const QString& stockId)
{
    if (!mayRebuild())
        return false;
    return rebuildProduct(stockId);
}

bool RecalcAllStockFifo()
{
    if (!mayRebuild())
        return false;
    // A read that fails is told before the next statement takes the connection's error text.
    const auto unread = [] {
        oSystem->SayAlert(failure::worded(QStringLiteral("Rekalkulasi semua stok FIFO"), oCnn->errorText(), true));
        return false;
    };
    auto rs = oCnn->query(QStringLiteral("select StockId from Inv_Stock order by StockId"));
    if (!rs || !rs->isOpen())
        return unread();
    // A product without any layer at the location and without a line of the running period (a document dated, or
    // a sale cancelled, after the close) has nothing to rebuild: its statements would change nothing. Only the
    // others take a transaction and a step of the progress. The documents are found by their date, as the
    // rebuild's own statements find them, so the list costs the running period, not the years behind it.
    const QString lines = QStringLiteral(" union select a.StockId from %1 b cross join %2 a where b.PTID = ? and b.LOID = ? and b.%3 > ?"
                                         " and a.PTID = b.PTID and a.LOID = b.LOID and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe");
    const QVariantList pl{sPTID, sLOID}, since{dCloseDate};
    auto used = oCnn->query(QStringLiteral("select StockId from Inv_FIFO where PTID = ? and LOID = ?")
                                + lines.arg(QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("TglFaktur"))
                                + lines.arg(QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("TglFaktur"))
                                + lines.arg(QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail_Part"), QStringLiteral("CancelDate"))
                                + lines.arg(QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("TglFaktur")),
                            pl + pl + since + pl + since + pl + since + pl + since);
    if (!used || !used->isOpen())
        return unread();
    QSet<QString> withStock;
    for (used->MoveFirst(); !used->Eof(); used->MoveNext())
        withStock.insert(used->text(QStringLiteral("StockId")).toUpper());
    QStringList products;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString code = rs->text(QStringLiteral("StockId"));
        if (withStock.contains(code.toUpper()))
            products << code;
    }
    auto* progress = new frmProcess();
    QPointer<frmProcess> guard(progress);
    progress->ShowMe();
    progress->setMax(int(products.size()));
    // The products go in parts of a few hundred, each part one transaction of the same statements a product
    // alone runs. A part that fails is rolled back and its products are rebuilt one by one, each in its own
    // transaction as before: only the product that cannot be rebuilt fails. What was rebuilt stays saved, and
    // the message at the end says so, naming the products that were not.
    QStringList notRebuilt;
    db::Connection::Failure first;
    for (qsizetype from = 0; from < products.size(); from += g_productsPerRun) {
        const QStringList part = products.mid(from, g_productsPerRun);
        if (guard)
            for (qsizetype i = 0; i < part.size(); ++i)
                guard->Process();
        if (part.size() > 1 && rebuildProducts(part, false))
            continue;
        for (const QString& code : part) {
            db::Connection::Failure failed;
            if (rebuildProducts({code}, false, &failed))
                continue;
            if (notRebuilt.isEmpty())
                first = failed;
            notRebuilt << code;
        }
    }
    if (guard) {
        guard->close();
        delete guard.data();
    }
    if (!notRebuilt.isEmpty())
        oSystem->SayAlert(partlyRebuiltText(notRebuilt, products.size(), first));
    return notRebuilt.isEmpty();
}

QString partlyRebuiltText(const QStringList& notRebuilt, qsizetype products, const db::Connection::Failure& failed)
{
    QString raw;
    for (const db::NativeError& e : failed.errors)
        raw += e.description + QLatin1Char('\n');
    const QString doing = QStringLiteral("Rekalkulasi stok FIFO ") + notRebuilt.first();
    // Nothing rebuilt at all: the run saved nothing, and says so as every failed save does.
    if (notRebuilt.size() == products)
        return failure::worded(notRebuilt.size() == 1 ? doing : QStringLiteral("Rekalkulasi semua stok FIFO"), raw);
    QStringList named = notRebuilt.mid(0, 10);
    QString which = named.join(QStringLiteral(", "));
    if (notRebuilt.size() > named.size())
        which += QStringLiteral(" dan ") + QString::number(notRebuilt.size() - named.size()) + QStringLiteral(" produk lainnya");
    const QString ref = failure::log(raw.isEmpty() ? QStringLiteral("the rebuild failed without a message") : raw, failed.statement);
    return QStringLiteral("Rekalkulasi stok FIFO produk ") + which
           + QStringLiteral(" gagal, stok FIFO produk tersebut tidak diubah; produk lainnya sudah direkalkulasi dan disimpan...!!!")
           + failure::referenceText(ref);
}

void setRebuildPartSize(int products) { g_productsPerRun = std::max(1, products); }

void registerStockFifoRebuild()
{
    OpenerRegistry& r = OpenerRegistry::instance();
    r.add(QStringLiteral("RecalcStockFifo"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
        const bool ok = RecalcStockFifo(args.value(QStringLiteral("code")).toString());
        if (onClose)
            onClose(ok, {});
    });
    r.add(QStringLiteral("RecalcAllStockFifo"), [](const QVariantMap&, const OpenerRegistry::CloseHandler& onClose) {
        const bool ok = RecalcAllStockFifo();
        if (onClose)
            onClose(ok, {});
    });
}

}  // namespace costing
