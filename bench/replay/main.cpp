// Cost replay benchmark. Builds a company with 5,000 products in 3 warehouses, 20,000 layers carried from the
// last closed month and a running month of stock lines of every kind (receipts, sales, one in a hundred of
// them cancelled, sales returns, purchase returns, adjustments and production use with lines of both signs,
// production output, transfers; no batch runs short), replays the month through the members the document
// libraries register (fixture members only for the letters no library registers yet, named in the output) and
// compares it with the floor: one transaction that reads the month's lines with their headers in one query,
// inserts as many rows as the replay made layers into a plain form of Inv_FIFO (its columns with plain texts
// and integers, indexed on the same columns) and updates as many rows by key as the replay updated, with
// prepared statements as the replay writes (one row a statement on SQLite; 5,000 on PostgreSQL, each column one array).
//
// Then it closes the month and reopens it: the close (which replays up to the month's end inside its own
// transaction) may add at most 2 s on SQLite and 4 s on PostgreSQL to a replay up to the month's end alone, and
// the reopen may take at most as long as the replay to the month's end, the close's allowance (2 s, 4 s) and the
// first replay of the same run together: it restores the layers from the snapshot and replays the running month in the same transaction, a
// replay that writes every layer of the month anew (the close rolled them forward into carried layers, which the
// restore replaces), as the first replay does. The snapshot the replay alone keeps is deleted before the
// close, which then writes it whole as after the operator's replay; the close's and the reopen's steps are printed.
//
// After the first replay it replays the same month again, unchanged: the replay must find it so by the digests
// the first one kept and take at most a quarter of the first replay's time. Then once more with those digests
// deleted, so that it reads and costs the month and finds nothing to write. For every replay
// and the close it prints the peak resident size of the process (bar 300 MB) and, on PostgreSQL, the longest
// statement seen in the server's sessions, drawn out linearly to 2,000,000 lines (bar: half the 90 s statement
// time-out).
//
// The first replay runs on the database built and again, each time from the start, on copies of it made before
// it (--first-runs N in all, 3 by default): with both backends the fastest first replay on PostgreSQL may take
// at most 2.5 times SQLite's fastest of the same run (other work on the machine only ever slows a run). On
// PostgreSQL the whole first replay may take at most 2.5 times the floor, and its reading and writing (the
// phases the floor leaves out taken away) at most 3 times on both backends.
//
// The connection string ("host=... port=... user=... dbname=...") may come from ERP_TEST_PG or the argument;
// without it only SQLite runs. Options: --lines N (100000), --first-runs N (3), --part N (documents per part of the replay,
// costing::setReplayPartSize; the program's own size when not given), --no-sqlite, --no-close, --log-statements (PostgreSQL
// logs every statement from the replay on with its duration, and the plan with its row counts, buffers and WAL of
// every statement of more than 200 ms, into the server's log; needs a role allowed to set those settings).
#include "BenchSupport.h"
#include "CommandLine.h"
#include "DocumentRows.h"
#include "FixtureMembers.h"
#include "Session.h"

#include "core/ConsolePrompter.h"
#include "costing/CostReplayRegistry.h"
#include "purchasing/BeliMenus.h"
#include "purchasing/clsReturBeli.h"
#include "sales/clsJual.h"
#include "sales/clsReturJual.h"
#include "stock/AdjustCostMembers.h"
#include "stock/clsMutasi.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplay.h"
#include "costing/mdlClosePeriode.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QHash>

#include <QSqlDatabase>
#include <QSqlError>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace testsupport;

namespace {

// The first replay on PostgreSQL against SQLite's of the same run, at most.
constexpr double kPgOverSqlite = 2.5;
// The whole first replay on PostgreSQL against its floor of the same run.
constexpr double kWholeOverFloor = 2.5;

constexpr int kProducts = 5000;
constexpr int kWarehouses = 3;
constexpr int kCarried = 20000;
constexpr int kLinesPerDoc = 10;
constexpr int kFloorRows = 5000;  // rows a statement of the PostgreSQL floor, as the replay writes

using bench::check;
using bench::setupInfo;

// --- memory and statements ----------------------------------------------------------------------------

double residentMb(const char* field)
{
    double mb = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, n) == 0 && line[n] == ':')
                mb = std::atof(line + n + 1) / 1024.0;
        std::fclose(f);
    }
    return mb;
}

// The peak resident size of the process (VmHWM) from here on: freed heap is handed back first and the peak
// started again from the current size.
struct Peak {
    double startMb = 0;
    Peak()
    {
        malloc_trim(0);
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        startMb = residentMb("VmRSS");
    }
    double peakMb() const { return residentMb("VmHWM"); }
};

// Watches the server's sessions of one database from a connection of its own and notes the longest time a
// statement has been running (pg_stat_activity, every 50 ms), with its text: what comes nearest the statement
// time-out of the program's connection (90 s).
class StatementWatch {
public:
    StatementWatch(const db::ConnectionSettings& settings, const QString& database)
    {
        m_thread = std::thread([this, settings, database] { watch(settings, database); });
    }
    ~StatementWatch() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // The longest statement seen since the last take, and starts again.
    std::pair<double, QString> take()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        auto out = std::make_pair(m_longest, m_sql);
        m_longest = 0;
        m_sql.clear();
        return out;
    }

private:
    void watch(const db::ConnectionSettings& settings, const QString& database)
    {
        const QString name = QStringLiteral("statement_watch");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            const QStringList host = settings.server.split(QRegularExpression(QStringLiteral("[:,]")));
            db.setHostName(host.value(0));
            if (host.size() > 1)
                db.setPort(host[1].toInt());
            db.setDatabaseName(QStringLiteral("postgres"));
            if (!settings.osAuth) {
                db.setUserName(settings.userId);
                db.setPassword(settings.password);
            }
            if (!db.open()) {
                std::fprintf(stderr, "statement watch: %s\n", qPrintable(db.lastError().text()));
                return;
            }
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select extract(epoch from clock_timestamp() - query_start), query from pg_stat_activity"
                                     " where datname = ? and state = 'active' and backend_type = 'client backend'"
                                     " and pid <> pg_backend_pid()"));
            while (!m_stop) {
                q.addBindValue(database);
                if (q.exec())
                    while (q.next()) {
                        const double s = q.value(0).toDouble();
                        std::lock_guard<std::mutex> hold(m_mutex);
                        if (s > m_longest) {
                            m_longest = s;
                            m_sql = q.value(1).toString().left(160);
                        }
                    }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    double m_longest = 0;
    QString m_sql;
};

StatementWatch* g_watch = nullptr;
// The server connection the program was given (PostgreSQL): the copies of the month are made and dropped there.
std::optional<db::ConnectionSettings> g_admin;

// The memory and the longest statement of one run, printed and checked against the bars: a peak of at most
// kPeakBarMb (the resident size of the process while the run runs) and, on PostgreSQL, a longest statement that
// stays under half the statement time-out (90 s) when drawn out linearly to 2,000,000 lines.
constexpr double kPeakBarMb = 300;
constexpr double kStatementBarSeconds = 45;
constexpr int kStatementBarLines = 2000000;

bool reportRun(const char* what, const Peak& peak, int lines)
{
    const double peakMb = peak.peakMb();
    bool ok = peakMb <= kPeakBarMb;
    std::printf("    %-34s peak resident %.0f MB (%.0f MB before it: %.0f MB more, %.0f MB a 100,000 lines; bar %.0f MB) %s\n",
                what, peakMb, peak.startMb, peakMb - peak.startMb, (peakMb - peak.startMb) * 100000.0 / lines, kPeakBarMb,
                peakMb <= kPeakBarMb ? "ok" : "MISSED");
    if (g_watch) {
        const auto [seconds, sql] = g_watch->take();
        const double drawn = seconds * double(kStatementBarLines) / lines;
        ok = ok && drawn <= kStatementBarSeconds;
        std::printf("    %-34s longest statement %.2f s (at 2,000,000 lines %.1f s; bar %.0f s) %s: %s\n", "", seconds, drawn,
                    kStatementBarSeconds, drawn <= kStatementBarSeconds ? "ok" : "MISSED", qPrintable(sql.simplified()));
    }
    std::fflush(stdout);
    return ok;
}

QString product(int i) { return QStringLiteral("P%1").arg(i % kProducts, 5, 10, QLatin1Char('0')); }
QString warehouse(int i) { return QStringLiteral("W%1").arg(1 + i % kWarehouses); }

// The carried layer i: product i % 5000 in warehouse (i / 5000) % 3, 1,000 units.
DocLine fromCarried(int i, double qty)
{
    DocLine l;
    l.stockId = product(i);
    l.wareHouseId = warehouse(i / kProducts);
    l.batchNo = QStringLiteral("L");
    l.batchFaktur = QStringLiteral("OPEN%1").arg(i);
    l.qty = qty;
    return l;
}

DocLine incoming(QRandomGenerator& rng, double qty)
{
    DocLine l;
    const int p = int(rng.bounded(kProducts));
    l.stockId = product(p);
    l.wareHouseId = warehouse(int(rng.bounded(kWarehouses)));
    l.batchNo = QStringLiteral("N%1").arg(rng.bounded(3));
    l.expDate = QDate(2026, 1 + int(rng.bounded(12)), 1);
    l.qty = qty;
    l.price = double(rng.bounded(100, 100000)) / 100.0;
    l.amount = clsSystem::XRound(l.qty * l.price, 2);
    return l;
}

struct MonthSize {
    int lines = 0;
    int outgoing = 0;     // lines issued from a layer (each touches one layer and writes its cost)
    int costWrites = 0;   // other line-cost writes (sales-return part lines)
};

MonthSize buildMonth(db::Connection& cnn, int lines)
{
    QRandomGenerator rng(20240201);
    db::TransactionGuard tx(cnn);
    QSqlQuery ins(cnn.database());
    check(ins.prepare(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                                     " InitQty, InitBal, Harga) values (?, ?, ?, 'B', ?, ?, ?, 'L', 1000, ?, ?)")),
          QStringLiteral("prepare"));
    for (int i = 0; i < kCarried; ++i) {
        const double h = double(100 + i % 900) / 100.0;
        ins.addBindValue(sPTID);
        ins.addBindValue(sLOID);
        ins.addBindValue(QStringLiteral("OPEN%1").arg(i));
        ins.addBindValue(product(i));
        ins.addBindValue(warehouse(i / kProducts));
        ins.addBindValue(QDate(2024, 1, 1 + i % 28));
        ins.addBindValue(clsSystem::XRound(1000 * h, 2));
        ins.addBindValue(h);
        check(ins.exec(), QStringLiteral("carried layer"));
    }
    MonthSize size;
    QStringList sales;
    int doc = 0;
    auto carried = [&] { return int(rng.bounded(kCarried)); };
    while (size.lines < lines) {
        ++doc;
        DocHeader h;
        h.date = QDate(2024, 2, 1 + int(rng.bounded(28)));
        const int kind = int(rng.bounded(100));
        QVector<DocLine> ls;
        if (kind < 15) {
            h.number = QStringLiteral("B%1").arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k)
                ls << incoming(rng, 1 + rng.bounded(50));
            addReceipt(h, ls);
        } else if (kind < 55) {
            h.number = QStringLiteral("S%1").arg(doc);
            if (rng.bounded(100) == 0)
                h.cancelDate = h.date.addDays(1);
            for (int k = 0; k < kLinesPerDoc; ++k)
                ls << fromCarried(carried(), 1);
            addSale(h, ls);
            sales << h.number;
            size.outgoing += kLinesPerDoc;
        } else if (kind < 60 && !sales.isEmpty()) {
            h.number = QStringLiteral("C%1").arg(doc);
            h.fakturJual = sales[rng.bounded(int(sales.size()))];
            for (int k = 0; k < kLinesPerDoc; ++k)
                ls << incoming(rng, 1);
            addSalesReturn(h, ls);
            size.costWrites += kLinesPerDoc;
        } else if (kind < 65) {
            h.number = QStringLiteral("R%1").arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k)
                ls << fromCarried(carried(), 1);
            addPurchaseReturn(h, ls);
            size.outgoing += kLinesPerDoc;
        } else if (kind < 85) {
            h.number = QStringLiteral("%1%2").arg(kind < 75 ? QStringLiteral("A") : QStringLiteral("U")).arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k)
                ls << (k % 2 ? fromCarried(carried(), -1) : incoming(rng, 2));
            addStockDocument(kind < 75 ? QStringLiteral("A") : QStringLiteral("R"), h, ls);
            size.outgoing += kLinesPerDoc / 2;
        } else if (kind < 90) {
            h.number = QStringLiteral("G%1").arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k)
                ls << incoming(rng, 1 + rng.bounded(20));
            addStockDocument(QStringLiteral("G"), h, ls);
        } else {
            h.number = QStringLiteral("M%1").arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k) {
                DocLine l = fromCarried(carried(), 1);
                l.wareHouseId2 = warehouse(l.wareHouseId.mid(1).toInt());
                ls << l;
            }
            addStockDocument(QStringLiteral("M"), h, ls);
            size.outgoing += kLinesPerDoc;
        }
        size.lines += int(ls.size());
    }
    check(tx.commit(), QStringLiteral("commit of the month"), &cnn);
    // a working database has its planner statistics (PostgreSQL's autovacuum gathers them); a month written a
    // moment ago has none yet
    check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
    return size;
}

// The floor: the same reads and as many writes, in bulk.
double floor(db::Connection& cnn, int layers, int updateCount)
{
    // a plain form of Inv_FIFO: the same columns in the same database, the texts plain texts (compared byte by
    // byte, with no folding of letters: neither citext nor NOCASE) and the keys plain integers, with indexes on the
    // same columns as every layer the replay inserts goes into, as the database has them (read from its catalog):
    // the cost of the rows themselves, whatever the table's texts cost on top
    check(cnn.execute(cnn.dialect().expandTypes(QStringLiteral(
              "CREATE TABLE bench_fifo (PTID TEXT NOT NULL, LOID TEXT NOT NULL, SeqNo AUTOID,"
              " NoFaktur TEXT NOT NULL, Tipe TEXT NOT NULL, StockId TEXT NOT NULL,"
              " WareHouseId TEXT NOT NULL, Tanggal DATE, BatchNo TEXT, ExpDate DATE,"
              " InQty MONEY NOT NULL DEFAULT 0, Harga MONEY NOT NULL DEFAULT 0, Total MONEY NOT NULL DEFAULT 0,"
              " InitQty MONEY NOT NULL DEFAULT 0, InitBal MONEY NOT NULL DEFAULT 0, OutQty MONEY NOT NULL DEFAULT 0,"
              " OutBal MONEY NOT NULL DEFAULT 0)"))),
          QStringLiteral("copy of Inv_FIFO"), &cnn);
    const bool onServer = cnn.backend() == db::Backend::PostgreSQL;
    QSqlQuery indexes(cnn.database());
    check(indexes.exec(onServer ? QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema()"
                                                 " AND tablename = 'inv_fifo' AND indexname <> 'inv_fifo_pkey'")
                                : QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = 'inv_fifo'"
                                                 " AND sql IS NOT NULL")),
          QStringLiteral("Inv_FIFO's indexes"));
    QStringList copies;
    while (indexes.next()) {
        // "CREATE INDEX name ON [schema.]inv_fifo ..." becomes "CREATE INDEX bench_name ON bench_fifo ..."
        QString sql = indexes.value(0).toString();
        sql.replace(QRegularExpression(QStringLiteral("^CREATE INDEX (\\S+) ON (\\S+\\.)?inv_fifo\\b"),
                                       QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("CREATE INDEX bench_\\1 ON bench_fifo"));
        check(sql.contains(QLatin1String(" ON bench_fifo")), QStringLiteral("an index of Inv_FIFO: ") + sql);
        copies << sql;
    }
    check(!copies.isEmpty(), QStringLiteral("Inv_FIFO's indexes"));
    for (const QString& statement : copies)
        check(cnn.execute(statement), QStringLiteral("copy of Inv_FIFO"), &cnn);
    // and its storage: on PostgreSQL Inv_FIFO's pages are filled to half, so the layers go onto twice the pages
    if (cnn.backend() == db::Backend::PostgreSQL)
        check(cnn.execute(QStringLiteral("ALTER TABLE bench_fifo SET (fillfactor = 50)")), QStringLiteral("copy of Inv_FIFO"), &cnn);
    // The rows the updates go to, one for each: the replay writes a line's cost once and a layer's amounts once
    // (what a layer gives out is summed before it is written), so the floor updates as many distinct rows,
    // there before the floor as the month's lines are, on pages with room as the line tables have. Updating
    // the rows of the copy of Inv_FIFO again and again instead would, on PostgreSQL, leave each row's earlier
    // versions on its page until the transaction ends and write the later ones into every index.
    QStringList lines{QStringLiteral("CREATE TABLE bench_lines (SeqNo BIGINT NOT NULL PRIMARY KEY, Qty MONEY NOT NULL DEFAULT 0,"
                                     " Cost MONEY NOT NULL DEFAULT 0)")};
    if (cnn.backend() == db::Backend::PostgreSQL)
        lines << QStringLiteral("ALTER TABLE bench_lines SET (fillfactor = 50)");
    lines << QStringLiteral("with recursive n (k) as (select 1 union all select k + 1 from n where k < %1)"
                            " insert into bench_lines (SeqNo) select k from n")
                 .arg(std::max(1, updateCount))
          << QStringLiteral("ANALYZE bench_lines");
    for (const QString& statement : lines)
        check(cnn.execute(cnn.dialect().expandTypes(statement)), QStringLiteral("the floor's lines"), &cnn);
    QElapsedTimer t;
    t.start();
    db::TransactionGuard tx(cnn);
    const QString on = QStringLiteral(" on a.PTID = b.PTID and a.LOID = b.LOID and a.NoFaktur = b.NoFaktur and a.Tipe = b.Tipe"
                                      " where b.PTID = ? and b.LOID = ? and b.TglFaktur > ?");
    QSqlQuery read(cnn.database());
    read.setForwardOnly(true);
    check(read.prepare(QStringLiteral("select b.NoFaktur, b.Tipe, b.TglFaktur, a.StockId, a.WareHouseId, a.BatchNo, a.BatchFaktur,"
                                      " a.Qty, a.Harga from Inv_Pembelian_Detail a join Inv_Pembelian b") + on
                       + QStringLiteral(" union all select b.NoFaktur, b.Tipe, b.TglFaktur, a.StockId, a.WareHouseId, a.BatchNo,"
                                        " a.BatchFaktur, a.Qty, a.HPP from Inv_Penjualan_Detail_Part a join Inv_Penjualan b") + on
                       + QStringLiteral(" union all select b.NoFaktur, b.Tipe, b.TglFaktur, a.StockId, a.WareHouseId, a.BatchNo,"
                                        " a.BatchFaktur, a.Qty, a.Harga from Inv_Adjust_Detail a join Inv_Adjust b") + on),
          QStringLiteral("prepare read"));
    for (int k = 0; k < 3; ++k) {
        read.addBindValue(sPTID);
        read.addBindValue(sLOID);
        read.addBindValue(dCloseDate);
    }
    check(read.exec(), QStringLiteral("read"));
    int rows = 0;
    double sum = 0;
    while (read.next()) {
        ++rows;
        sum += read.value(7).toDouble();
    }
    const double readDone = double(t.nsecsElapsed()) / 1e9;
    // SQLite: one row a statement, prepared once (there a statement costs its parsing, not a round trip).
    // PostgreSQL: as the replay writes, 5,000 rows a statement, each column one array parameter unnested on the
    // server.
    const bool postgres = cnn.backend() == db::Backend::PostgreSQL;
    QRandomGenerator spread(7);
    const QString insertHead = QStringLiteral("insert into bench_fifo (SeqNo, PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId,"
                                              " Tanggal, BatchNo, ExpDate, InQty, Harga, Total, InitQty, InitBal, OutQty, OutBal)");
    const auto layerRow = [&](int i) {
        return QVariantList{i + 1, sPTID, sLOID, QStringLiteral("D%1").arg(i / 8), QStringLiteral("B"),
                            product(int(spread.bounded(kProducts))), warehouse(i), QDate(2024, 2, 1 + i % 28), QStringLiteral("N"),
                            QDate(2026, 1, 1), 5.0, 1.25, 6.25, 0, 0, 0, 0};
    };
    const auto arrays = [&](const std::vector<QVariantList>& rows) {
        QVariantList params;
        for (int c = 0; c < int(rows.front().size()); ++c) {
            db::ArrayParameter column(cnn);
            for (const QVariantList& row : rows)
                column.append(row.value(c));
            params << column.text();
        }
        return params;
    };
    if (postgres) {
        const QString sql = insertHead
                            + QStringLiteral(" select * from unnest(cast(? as bigint[]), cast(? as text[]), cast(? as text[]), cast(? as text[]),"
                                             " cast(? as text[]), cast(? as text[]), cast(? as text[]), cast(? as date[]), cast(? as text[]),"
                                             " cast(? as date[]), cast(? as numeric[]), cast(? as numeric[]), cast(? as numeric[]),"
                                             " cast(? as numeric[]), cast(? as numeric[]), cast(? as numeric[]), cast(? as numeric[]))");
        for (int at = 0; at < layers; at += kFloorRows) {
            std::vector<QVariantList> rows;
            for (int i = at; i < std::min(layers, at + kFloorRows); ++i)
                rows.push_back(layerRow(i));
            check(cnn.execute(sql, arrays(rows)), QStringLiteral("insert"), &cnn);
        }
    } else {
        QSqlQuery ins(cnn.database());
        check(ins.prepare(insertHead + QStringLiteral(" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
              QStringLiteral("prepare insert"));
        for (int i = 0; i < layers; ++i) {
            for (const QVariant& v : layerRow(i))
                ins.addBindValue(v);
            check(ins.exec(), QStringLiteral("insert"));
        }
    }
    const double insertsDone = double(t.nsecsElapsed()) / 1e9;
    if (postgres) {
        const QString sql = QStringLiteral("update bench_lines set Qty = v.q, Cost = v.b from unnest(cast(? as bigint[]), cast(? as numeric[]),"
                                           " cast(? as numeric[])) as v (k, q, b) where bench_lines.SeqNo = v.k");
        for (int at = 0; at < updateCount; at += kFloorRows) {
            std::vector<QVariantList> rows;
            for (int i = at; i < std::min(updateCount, at + kFloorRows); ++i)
                rows.push_back(QVariantList{1 + i, 1.0, 1.25});
            check(cnn.execute(sql, arrays(rows)), QStringLiteral("update"), &cnn);
        }
    } else {
        QSqlQuery upd(cnn.database());
        check(upd.prepare(QStringLiteral("update bench_lines set Qty = ?, Cost = ? where SeqNo = ?")), QStringLiteral("prepare update"));
        for (int i = 0; i < updateCount; ++i) {
            upd.addBindValue(1.0);
            upd.addBindValue(1.25);
            upd.addBindValue(1 + i);
            check(upd.exec(), QStringLiteral("update"));
        }
    }
    check(tx.commit(), QStringLiteral("floor commit"), &cnn);
    const double s = double(t.nsecsElapsed()) / 1e9;
    check(cnn.execute(QStringLiteral("DROP TABLE bench_fifo")), QStringLiteral("DROP TABLE bench_fifo"), &cnn);
    check(cnn.execute(QStringLiteral("DROP TABLE bench_lines")), QStringLiteral("DROP TABLE bench_lines"), &cnn);
    std::fprintf(stderr, "  floor read %d lines (check sum %.0f) %.2f s, %d inserts %.2f s, %d updates and the commit %.2f s\n", rows, sum,
                 readDone, layers, insertsDone - readDone, updateCount, s - insertsDone);
    return s;
}

// The members of every document library that registers its own, and the fixture members only for the letters no
// library registers yet (named in the output).
void registerMembers()
{
    auto& registry = CostReplayRegistry::instance();
    for (const QString& letter : CostReplayRegistry::letters())
        registry.remove(letter);
    purchasing::registerBeliCostMembers();
    purchasing::registerReturnServices();
    registerSalesCostMembers();
    sales::registerReturnServices();
    registerAdjustCostMembers();
    registerMutasiCostMembers();
    QStringList real;
    for (const QString& letter : CostReplayRegistry::letters())
        if (registry.has(letter))
            real << letter;
    const QStringList fixtures = registerFixtureMembersWhereMissing();
    std::printf("  members of the document libraries: %s; fixture members (no library registers them yet): %s\n",
                qPrintable(real.join(QStringLiteral(", "))),
                fixtures.isEmpty() ? "none" : qPrintable(fixtures.join(QStringLiteral(", "))));
}

// The phases of the last replay, as it timed them.
void printPhases()
{
    for (const costing::ReplayPhase& p : costing::lastReplayPhases())
        std::printf("    %-34s %7.2f s\n", qPrintable(p.name), p.seconds);
}

// The time of the last replay's phases that do work the floor leaves out: the month's digests read and kept,
// the month's documents listed and put in replay order, the layers read into memory and the documents costed
// there. What is left is the replay's reading and writing, the floor's kind of work.
double phasesTheFloorLeavesOut()
{
    static const QStringList leftOut{QStringLiteral("month's digest read"), QStringLiteral("documents of the month listed"),
                                     QStringLiteral("returns placed after their sales"), QStringLiteral("layers read"),
                                     QStringLiteral("documents costed"), QStringLiteral("month's digest kept")};
    double seconds = 0;
    for (const costing::ReplayPhase& p : costing::lastReplayPhases())
        if (leftOut.contains(p.name))
            seconds += p.seconds;
    return seconds;
}

// The steps of the last close or reopen, as they timed them.
void printSteps()
{
    for (const costing::ReplayPhase& p : costing::lastClosePhases())
        std::printf("    %-34s %7.2f s\n", qPrintable(p.name), p.seconds);
}

// Replays the month up to its last day alone, then closes it and reopens it; prints the figures and answers
// whether both bars are met. `firstReplay`: the first replay's time of this run (the reopen's bar).
bool closeAndReopen(db::Connection& cnn, const char* name, double addBar, int lines, double firstReplay)
{
    const QDate lastClose = dCloseDate;
    bool memoryOk = true;
    std::optional<Peak> peak;
    peak.emplace();
    if (g_watch)
        g_watch->take();
    QElapsedTimer t;
    t.start();
    check(costing::RecalcFIFO(QStringLiteral("20240229"), true), QStringLiteral("the replay up to the month's end failed"));
    const double replayEnd = double(t.nsecsElapsed()) / 1e9;
    std::printf("  the replay up to the month's end alone:\n");
    printPhases();
    memoryOk = reportRun("the replay up to the month's end", *peak, lines) && memoryOk;
    // The operator's replay of the running month has no period end and keeps no snapshot: the close finds none
    // of its month and writes it whole, as the replay alone just did.
    check(cnn.execute(QStringLiteral("delete from Inv_FIFO_Close")), QStringLiteral("delete from Inv_FIFO_Close"), &cnn);
    peak.emplace();
    if (g_watch)
        g_watch->take();
    t.restart();
    check(costing::TutupPeriode(QStringLiteral("202402")), QStringLiteral("the close failed"), &cnn);
    const double close = double(t.nsecsElapsed()) / 1e9;
    std::printf("  the replay inside the close:\n");
    printPhases();
    std::printf("  the close's steps:\n");
    printSteps();
    memoryOk = reportRun("the close", *peak, lines) && memoryOk;
    t.restart();
    check(costing::BukaPeriode(QDate(2024, 2, 29), lastClose), QStringLiteral("the reopen failed"), &cnn);
    const double reopen = double(t.nsecsElapsed()) / 1e9;
    std::printf("  the reopen's steps:\n");
    printSteps();
    const double added = close - replayEnd;
    // The reopen's own replay writes every layer of the month anew, a first replay's work; the restore of the
    // snapshot before it writes the carried layers back, no more than a close within its bar writes (the replay
    // to the month's end and the close's allowance: the close itself costs no month that the replay to its end
    // left as it stands, so its own time is no measure of that).
    const double reopenBar = replayEnd + addBar + firstReplay;
    const bool ok = added <= addBar && reopen <= reopenBar && memoryOk;
    std::printf("%-10s close %.2f s (replay to the month's end alone %.2f s: adds %.2f s, bar %.0f), reopen %.2f s (bar: the replay"
                " to the month's end, the close's allowance and the first replay, %.2f s) %s\n",
                name, close, replayEnd, added, addBar, reopen, reopenBar, ok ? "ok" : "MISSED");
    return ok;
}

// Copies of the database as built, before anything is replayed, for the first replay to be run again on each: a
// run on this machine is now and then slowed by other work by half or more (the same build's PostgreSQL replay
// took 7.8 to 13.6 s in one afternoon), so what is compared between the backends is each one's fastest first
// replay. SQLite: the file (its log written into it first); PostgreSQL: a database made from this one as its
// template (which takes no session of it: the connection is closed meanwhile and opened again).
std::vector<db::ConnectionSettings> copiesOfTheMonth(db::Connection& cnn, const db::ConnectionSettings& settings, int count)
{
    std::vector<db::ConnectionSettings> copies;
    if (count <= 0)
        return copies;
    if (cnn.backend() == db::Backend::SQLite) {
        check(cnn.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")), QStringLiteral("the log written in"), &cnn);
        for (int k = 1; k <= count; ++k) {
            db::ConnectionSettings copy = settings;
            copy.database = settings.database + QStringLiteral(".copy%1").arg(k);
            QFile::remove(copy.database);
            if (!QFile::copy(settings.database, copy.database))
                throw std::runtime_error("copying the SQLite database failed");
            copies.push_back(copy);
        }
        return copies;
    }
    if (!g_admin)
        throw std::runtime_error("no server connection to copy the PostgreSQL database on");
    cnn.close();
    {
        db::Connection server;
        check(server.open(*g_admin), QStringLiteral("PostgreSQL"), &server);
        for (int k = 1; k <= count; ++k) {
            db::ConnectionSettings copy = settings;
            copy.database = settings.database + QStringLiteral("_copy%1").arg(k);
            check(server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + copy.database), QStringLiteral("DROP DATABASE"), &server);
            check(server.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copy.database, settings.database)),
                  QStringLiteral("CREATE DATABASE ... TEMPLATE"), &server);
            copies.push_back(copy);
        }
    }
    check(cnn.open(settings), QStringLiteral("opening the database again"), &cnn);
    return copies;
}

// The first replay on a copy of the month as built, timed; the copy is removed after it.
double firstReplayOnCopy(const db::ConnectionSettings& copy)
{
    db::Connection* const was = oCnn;
    double seconds = 0;
    {
        db::Connection c;
        check(c.open(copy), QStringLiteral("opening a copy of the month"), &c);
        oCnn = &c;
        QElapsedTimer t;
        t.start();
        const bool ok = costing::RecalcFIFO(QString(), false);
        seconds = double(t.nsecsElapsed()) / 1e9;
        oCnn = was;
        check(ok, QStringLiteral("the replay of a copy failed"));
        c.close();
    }
    if (copy.isSqlite()) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(copy.database + suffix);
    } else {
        db::Connection server;
        check(server.open(*g_admin), QStringLiteral("PostgreSQL"), &server);
        check(server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + copy.database), QStringLiteral("DROP DATABASE"), &server);
    }
    return seconds;
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int lines, bool withClose, bool logStatements,
                int firstRuns, double* firstReplay)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building the month (%d lines)...\n", name, lines);
    const MonthSize size = buildMonth(cnn, lines);
    registerMembers();
    const std::vector<db::ConnectionSettings> copies = copiesOfTheMonth(cnn, settings, firstRuns - 1);

    if (logStatements && cnn.backend() == db::Backend::PostgreSQL)
        for (const char* setting : {"SET log_min_duration_statement = 0", "LOAD 'auto_explain'",
                                    "SET auto_explain.log_min_duration = 200", "SET auto_explain.log_analyze = on",
                                    "SET auto_explain.log_buffers = on", "SET auto_explain.log_wal = on",
                                    "SET auto_explain.log_nested_statements = on"})
            check(cnn.execute(QLatin1String(setting)), QStringLiteral("statement log"), &cnn);
    std::optional<Peak> peak;
    peak.emplace();
    if (g_watch)
        g_watch->take();
    QElapsedTimer t;
    t.start();
    check(costing::RecalcFIFO(QString(), false), QStringLiteral("the replay failed"));
    const double replay = double(t.nsecsElapsed()) / 1e9;
    const double leftOut = phasesTheFloorLeavesOut();
    printPhases();
    bool memoryOk = reportRun("the replay", *peak, size.lines);
    // the same first replay on the copies of the month as built
    *firstReplay = replay;
    if (!copies.empty()) {
        QStringList runs{QString::number(replay, 'f', 2)};
        for (const db::ConnectionSettings& copy : copies) {
            const double again = firstReplayOnCopy(copy);
            runs << QString::number(again, 'f', 2);
            *firstReplay = std::min(*firstReplay, again);
        }
        std::printf("  the first replay on this database and on %d copies of the month as built: %s s; the fastest %.2f s\n",
                    int(copies.size()), qPrintable(runs.join(QStringLiteral(" / "))), *firstReplay);
    }
    // the same month replayed again, unchanged: found so by its digests, nothing costed
    peak.emplace();
    t.restart();
    check(costing::RecalcFIFO(QString(), false), QStringLiteral("the second replay failed"));
    const double again = double(t.nsecsElapsed()) / 1e9;
    const bool found = costing::lastReplayFoundUnchanged();
    const bool quarter = found && again <= replay / 4;
    std::printf("  the same month again, unchanged: %.2f s, %s, %.2f of the first replay (bar 0.25) %s\n", again,
                found ? "found unchanged" : "NOT found unchanged", again / replay, quarter ? "ok" : "MISSED");
    printPhases();
    memoryOk = reportRun("the unchanged replay", *peak, size.lines) && memoryOk;
    // and once more without the kept digests: read and costed again, nothing to write
    check(cnn.execute(QStringLiteral("delete from Inv_FIFO_Replay")), QStringLiteral("forgetting the digests"), &cnn);
    peak.emplace();
    t.restart();
    check(costing::RecalcFIFO(QString(), false), QStringLiteral("the replay without digests failed"));
    const double costedAgain = double(t.nsecsElapsed()) / 1e9;
    std::printf("  the same month again, its digests forgotten (costed again, nothing written): %.2f s\n", costedAgain);
    printPhases();
    memoryOk = reportRun("the unchanged replay costed again", *peak, size.lines) && memoryOk;
    const int layers = cnn.scalar(QStringLiteral("select count(*) from Inv_FIFO where InitQty = 0")).toInt();
    const int updates = 2 * size.outgoing + size.costWrites;
    const double base = floor(cnn, layers, updates);
    // Two bars against the floor: the replay's reading and writing (its phases the floor leaves out taken
    // away), and on PostgreSQL the whole replay, whose phases the floor leaves out must not hide where the time
    // goes. SQLite's floor writes one row a statement, prepared once, and is no measure of the whole replay there.
    const bool postgres = cnn.backend() == db::Backend::PostgreSQL;
    const double ratio = replay / base;
    const double ioRatio = (replay - leftOut) / base;
    const bool wholeOk = !postgres || ratio <= kWholeOverFloor;
    std::printf("%-10s %d lines: replay %.2f s (%.2f s of it work the floor leaves out), floor %.2f s; the whole replay"
                " %.2f x the floor%s; reading and writing %.2f s, %.2f x the floor (bar 3.0) %s\n",
                name, size.lines, replay, leftOut, base, ratio,
                postgres ? (wholeOk ? " (bar 2.5) ok" : " (bar 2.5) MISSED") : "", replay - leftOut, ioRatio,
                ioRatio <= 3.0 ? "ok" : "MISSED");
    std::fflush(stdout);
    bool ok = ioRatio <= 3.0 && wholeOk && memoryOk && quarter;
    if (withClose)
        ok = closeAndReopen(cnn, name, cnn.backend() == db::Backend::SQLite ? 2.0 : 4.0, size.lines, replay) && ok;
    oCnn = nullptr;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int lines = 100000;
    bool sqlite = true;
    bool withClose = true;
    bool logStatements = false;
    int part = 0;
    int firstRuns = 3;
    const QString pg = bench::CommandLine()
                           .number("--lines", &lines)
                           .number("--part", &part)
                           .number("--first-runs", &firstRuns)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--no-close", &withClose, false)
                           .flag("--log-statements", &logStatements)
                           .read(app.arguments());
    bench::Session session;
    dCloseDate = QDate(2024, 1, 31);
    if (part > 0)
        costing::setReplayPartSize(part);

    std::printf("load average %s before\n", qPrintable(bench::loadAverage()));
    bool ok = true;
    double sqliteReplay = 0, pgReplay = 0;
    try {
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        if (sqlite)
            ok = runBackend(lite, "SQLite", lines, withClose, false, firstRuns, &sqliteReplay) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            g_admin = admin;
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString name = QStringLiteral("erp_bench_replay_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            bool pgOk = false;
            try {
                StatementWatch watch(admin, name);
                g_watch = &watch;
                pgOk = runBackend(s, "PostgreSQL", lines, withClose, logStatements, firstRuns, &pgReplay);
                g_watch = nullptr;
            } catch (...) {
                g_watch = nullptr;
                for (int k = 1; k < firstRuns; ++k)  // copies a failure left
                    server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1_copy%2").arg(name).arg(k));
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
            if (sqlite) {
                const double ratio = pgReplay / sqliteReplay;
                std::printf("PostgreSQL / SQLite first replay, the fastest of each: %.2f s / %.2f s = %.2f (bar %.1f) %s\n", pgReplay, sqliteReplay,
                            ratio, kPgOverSqlite, ratio <= kPgOverSqlite ? "ok" : "MISSED");
                ok = ratio <= kPgOverSqlite && ok;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_replay: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s after\n", qPrintable(bench::loadAverage()));
    return ok ? 0 : 1;
}
