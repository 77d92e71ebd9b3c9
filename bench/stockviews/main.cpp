// Stock views benchmark. Builds a company of 200,000 products (5,000 of them with stock, --stocked) in two
// locations of three warehouses each, four layers per stocked product and location carried from the last close,
// twelve closed months of snapshots of them, a close row per month, and a running month of stock lines at the
// login location (receipts, sales, one in a hundred cancelled, adjustments with lines of both signs,
// transfers). It then measures:
//   - the stock card of the running month over the whole product range, every warehouse, both locations;
//   - the stock card of the last closed month (opening from its snapshot);
//   - the stock aging of the login location;
//   - the rebuild of one product's cost layers (median of 5 products);
//   - the rebuild of every product (or of the first --all N products, the figure then given per product too), in
//     parts of a few thousand products a transaction; bar 5 s on SQLite, 15 s on PostgreSQL for 5,000 stocked
//     products, 20 s and 60 s beyond that (a whole catalogue of 200,000 in stock).
//
// The connection string may come from ERP_TEST_PG or the argument; without it only SQLite runs. Options:
// --products N (200000), --stocked N (5000), --lines N (20000), --all N (every product), --no-sqlite, --no-all,
// --no-views (neither snapshots nor stock cards nor aging: the rebuilds alone, for a large --stocked).
#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "DocumentRows.h"

#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/StockFifoRebuild.h"
#include "masters/products/clsStock.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace testsupport;
using bench::check;

namespace {

constexpr int kWarehouses = 3;
constexpr int kLinesPerDoc = 10;

struct Options {
    int products = 200000;
    int lines = 20000;
    int all = -1;  // every product
    int stocked = 5000;  // the products with stock: four layers carried per location each
    bool runAll = true;
    bool views = true;   // the snapshots, the stock cards and the aging
    int carried() const { return 4 * stocked; }
};

// Product i of the stocked ones: evenly over the range (every 40th code by default).
QString moving(int i, const Options& o)
{
    return QStringLiteral("P%1").arg(1 + (i % o.stocked) * (o.products / o.stocked), 6, 10, QLatin1Char('0'));
}
QString warehouse(int i) { return QStringLiteral("W%1").arg(1 + i % kWarehouses); }

void exec(db::Connection& cnn, const QString& sql, const QVariantList& params = {})
{
    check(cnn.execute(sql, params), sql.left(60), &cnn);
}

void buildCompany(db::Connection& cnn, const Options& o)
{
    db::TransactionGuard tx(cnn);
    exec(cnn, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1)"
                             " insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Unit)"
                             " select 'P' || right('000000' || cast(i as varchar(10)), 6), 'Product ' || cast(i as varchar(10)),"
                             " 'K' || cast(i % 7 as varchar(2)), 'M' || cast(i % 11 as varchar(2)), 'PCS' from n")
                 .arg(o.products));
    exec(cnn, QStringLiteral("insert into setLokasi (PTID, COMID, LONAMA) values (?, 'L2', 'Second')"), {sPTID});
    for (const QString& loid : {sLOID, QStringLiteral("L2")}) {
        for (int w = 0; w < kWarehouses; ++w)
            exec(cnn, QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, ?, ?)"),
                 {sPTID, loid, warehouse(w), QStringLiteral("Gudang ") + warehouse(w)});
        // the layers carried from the last close: 1,000 units each; on PostgreSQL 5,000 rows a statement, their
        // columns as arrays
        const QString head = QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                                            " InitQty, InitBal, Harga)");
        const bool pg = cnn.backend() == db::Backend::PostgreSQL;
        QSqlQuery ins(cnn.database());
        if (!pg)
            check(ins.prepare(head + QStringLiteral(" values (?, ?, ?, 'B', ?, ?, ?, 'L', 1000, ?, ?)")), QStringLiteral("prepare"));
        for (int from = 0; from < o.carried(); from += 5000) {
            db::ArrayParameter numbers(cnn), stocks(cnn), warehouses(cnn), dates(cnn), values(cnn), prices(cnn);
            for (int i = from; i < std::min(o.carried(), from + 5000); ++i) {
                const double h = double(100 + i % 900) / 100.0;
                const QVariantList row{QStringLiteral("OPEN%1").arg(i), moving(i, o), warehouse(i / o.stocked),
                                       QDate(2023, 1 + i % 12, 1 + i % 28), clsSystem::XRound(1000 * h, 2), h};
                if (pg) {
                    numbers.append(row[0]);
                    stocks.append(row[1]);
                    warehouses.append(row[2]);
                    dates.append(row[3]);
                    values.append(row[4]);
                    prices.append(row[5]);
                    continue;
                }
                ins.addBindValue(sPTID);
                ins.addBindValue(loid);
                for (const QVariant& v : row)
                    ins.addBindValue(v);
                check(ins.exec(), QStringLiteral("carried layer"));
            }
            if (pg)
                exec(cnn, head + QStringLiteral(" select ?, ?, n, 'B', s, w, d, 'L', 1000, v, h from unnest(cast(? as text[]),"
                                                " cast(? as text[]), cast(? as text[]), cast(? as date[]), cast(? as numeric[]),"
                                                " cast(? as numeric[])) as u (n, s, w, d, v, h)"),
                     {sPTID, loid, numbers.text(), stocks.text(), warehouses.text(), dates.text(), values.text(), prices.text()});
        }
        // twelve closed months, each with its snapshot and close row
        QDate close(2023, 1, 31);
        for (int m = 0; m < 12; ++m) {
            if (o.views)
                exec(cnn, QStringLiteral("insert into Inv_FIFO_Close (Periode, PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal,"
                                     " InQty, Harga, OutQty, InitQty, SeqNo, Total, InitBal, OutBal, BatchNo, ExpDate)"
                                     " select ?, PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, 0, Harga, 0, InitQty,"
                                     " SeqNo, 0, InitBal, 0, BatchNo, ExpDate from Inv_FIFO where PTID = ? and LOID = ?"),
                 {close.toString(QStringLiteral("yyyyMM")), sPTID, loid});
            const QDate next = close.addDays(1).addMonths(1).addDays(-1);
            exec(cnn, QStringLiteral("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) values (?, ?, 'ORV', ?, ?)"),
                 {sPTID, loid, next, close});
            close = next;
        }
    }
    check(tx.commit(), QStringLiteral("commit of the company"), &cnn);
}

int buildMonth(db::Connection& cnn, const Options& o)
{
    QRandomGenerator rng(20240201);
    db::TransactionGuard tx(cnn);
    int lines = 0, doc = 0;
    const auto carried = [&](double qty) {
        const int i = int(rng.bounded(o.carried()));
        DocLine l;
        l.stockId = moving(i, o);
        l.wareHouseId = warehouse(i / o.stocked);
        l.batchNo = QStringLiteral("L");
        l.batchFaktur = QStringLiteral("OPEN%1").arg(i);
        l.qty = qty;
        l.amount = qty * 2;
        return l;
    };
    while (lines < o.lines) {
        ++doc;
        DocHeader h;
        h.date = QDate(2024, 2, 1 + int(rng.bounded(28)));
        QVector<DocLine> ls;
        const int kind = int(rng.bounded(100));
        if (kind < 25) {
            h.number = QStringLiteral("B%1").arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k) {
                DocLine l = carried(1 + rng.bounded(50));
                l.batchFaktur.clear();
                l.batchNo = QStringLiteral("N");
                l.price = double(rng.bounded(100, 10000)) / 100.0;
                ls << l;
            }
            addReceipt(h, ls);
        } else if (kind < 75) {
            h.number = QStringLiteral("S%1").arg(doc);
            if (rng.bounded(100) == 0)
                h.cancelDate = h.date.addDays(1);
            for (int k = 0; k < kLinesPerDoc; ++k)
                ls << carried(1);
            addSale(h, ls);
        } else if (kind < 90) {
            h.number = QStringLiteral("A%1").arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k) {
                DocLine l = carried(k % 2 ? -1 : 2);
                if (l.qty > 0)
                    l.batchFaktur.clear();
                l.amount = l.qty * 2;
                ls << l;
            }
            addStockDocument(QStringLiteral("A"), h, ls);
        } else {
            h.number = QStringLiteral("M%1").arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k) {
                DocLine l = carried(1);
                l.wareHouseId2 = warehouse(l.wareHouseId.mid(1).toInt());
                ls << l;
            }
            addStockDocument(QStringLiteral("M"), h, ls);
        }
        lines += int(ls.size());
    }
    check(tx.commit(), QStringLiteral("commit of the month"), &cnn);
    exec(cnn, QStringLiteral("ANALYZE"));
    return lines;
}

double timeIt(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return bench::seconds(t);
}

void report(const char* backend, const char* what, double s, double bar)
{
    std::printf("%-10s %-52s %8.2f s  (bar %.1f s) %s\n", backend, what, s, bar, bar <= 0 || s <= bar ? "ok" : "MISSED");
    std::fflush(stdout);
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, const Options& o)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building the company (%d products)...\n", name, o.products);
    const double built = timeIt([&] { buildCompany(cnn, o); });
    std::fprintf(stderr, "%s: %.1f s; building the month (%d lines)...\n", name, built, o.lines);
    const double month = timeIt([&] { buildMonth(cnn, o); });
    std::fprintf(stderr, "%s: %.1f s\n", name, month);
    const bool pg = cnn.backend() == db::Backend::PostgreSQL;
    bool ok = true;

    const auto card = [&](const QDate& from, const QDate& to) {
        clsStock s;
        s.setR_Date1(from);
        s.setR_Date2(to);
        s.setR_Stock1(QStringLiteral("0"));
        s.setR_Stock2(QStringLiteral("zzzzzzzzzz"));
        s.setR_Gudang({warehouse(0), warehouse(1), warehouse(2)});
        s.setR_Company({sPTID});
        int rows = 0;
        const double t = timeIt([&] {
            check(s.OpenReportDetail(false, false), QStringLiteral("stock card"));
            rows = int(s.DataSource(0)->RecordCount());
        });
        s.RemoveTempTable();
        s.CloseData();
        std::fprintf(stderr, "  stock card %s..%s: %d rows\n", qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)), rows);
        return t;
    };
    std::vector<double> runs;
    double s = 0;
    if (o.views) {
        for (int r = 0; r < 3; ++r)
            runs.push_back(card(QDate(2024, 2, 1), QDate(2024, 2, 29)));
        const double cardBar = pg ? 8 : 5;
        s = bench::median(runs);
        ok = s <= cardBar && ok;
        report(name, "stock card, running month, whole range", s, cardBar);
        runs.clear();
        for (int r = 0; r < 3; ++r)
            runs.push_back(card(QDate(2024, 1, 1), QDate(2024, 1, 31)));
        s = bench::median(runs);
        ok = s <= cardBar && ok;
        report(name, "stock card, last closed month (snapshot)", s, cardBar);

        runs.clear();
        for (int r = 0; r < 3; ++r) {
            clsStock a;
            a.setR_Type(QStringLiteral("1"));
            int rows = 0;
            runs.push_back(timeIt([&] {
                check(a.OpenReportUmurStock(), QStringLiteral("aging"));
                rows = int(a.DataSource(0)->RecordCount());
            }));
            a.RemoveTempTable();
            std::fprintf(stderr, "  aging: %d rows\n", rows);
        }
        s = bench::median(runs);
        ok = s <= 3 && ok;
        report(name, "stock aging", s, 3);
    }

    runs.clear();
    for (int r = 0; r < 5; ++r) {
        const QString code = moving(r * 997, o);
        runs.push_back(timeIt([&] { check(costing::RecalcStockFifo(code), QStringLiteral("rebuild of ") + code); }));
    }
    s = bench::median(runs);
    ok = s <= 0.5 && ok;
    report(name, "rebuild of one product", s, 0.5);

    if (o.runAll) {
        const int n = o.all > 0 ? o.all : o.products;
        if (n < o.products)
            exec(cnn, QStringLiteral("delete from Inv_Stock where StockId > ?"), {QStringLiteral("P%1").arg(n, 6, 10, QLatin1Char('0'))});
        // the bar of the 5,000 stocked products of the default size; of a whole catalogue in stock beyond that
        const double allBar = o.stocked <= 5000 ? (pg ? 15 : 5) : (pg ? 60 : 20);
        s = timeIt([&] { check(costing::RecalcAllStockFifo(), QStringLiteral("rebuild of every product")); });
        if (n < o.products) {
            std::printf("%-10s rebuild of %d products: %.2f s, %.3f ms per product; %d products by that rate: %.1f s (bar %.0f s)\n",
                        name, n, s, 1000 * s / n, o.products, s / n * o.products, allBar);
            ok = s / n * o.products <= allBar && ok;
        } else {
            ok = s <= allBar && ok;
            report(name, qPrintable(QStringLiteral("rebuild of every product (%1 stocked)").arg(o.stocked)), s, allBar);
        }
    }
    oCnn = nullptr;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options o;
    bool sqlite = true;
    const QString pg = bench::CommandLine()
                           .number("--products", &o.products)
                           .number("--lines", &o.lines)
                           .number("--all", &o.all)
                           .number("--stocked", &o.stocked)
                           .flag("--no-views", &o.views, false)
                           .flag("--no-all", &o.runAll, false)
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());
    bench::Session session;
    dCloseDate = QDate(2024, 1, 31);

    bool ok = true;
    try {
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        if (sqlite)
            ok = runBackend(lite, "SQLite", o) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString name = QStringLiteral("erp_bench_stockviews_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", o);
            } catch (...) {
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_stockviews: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
