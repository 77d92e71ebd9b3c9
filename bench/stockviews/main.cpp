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
// --history H: every figure measured again in a company with two years of posted stock lines behind the last
// closed month: H documents of 5 lines on the stocked products at the login location (a third each receipts,
// sales and adjustments, dated over the 730 days before the last closed month), and twelve closed months more,
// each with its close row and snapshot, so that the company has closed the 24 months before the running one.
// Each figure's growth is printed ("growth at two years ... MISSED" over x1.5; the fastest runs compared, a
// figure under 0.05 s flat). The history lies before both months the cards show, so the cards, the aging and the
// layers the rebuilds leave are the same at both sizes (checked). The rebuild of every product is timed once a
// size, too few runs for a bar on a busy machine: its growth is stated, without one.
//
// The connection string may come from ERP_TEST_PG or the argument; without it only SQLite runs. Options:
// --products N (200000), --stocked N (5000), --lines N (20000), --all N (every product), --history H (0),
// --no-sqlite, --no-all, --no-views (neither snapshots nor stock cards nor aging: the rebuilds alone, for a large
// --stocked), --keep (the databases stay, for a look at the plans).
#include "BenchSupport.h"
#include "CommandLine.h"
#include "Growth.h"
#include "History.h"
#include "SeriesFill.h"
#include "Session.h"
#include "DocumentRows.h"

#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/StockFifoRebuild.h"
#include "masters/products/clsStock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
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
    int history = 0;     // documents of two years behind the last closed month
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

// The months closed before the running one: twelve, and twelve more behind two years of history.
int closedMonths(bool history) { return history ? 24 : 12; }

void buildCompany(db::Connection& cnn, const Options& o, bool history)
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
        // the closed months, each with its snapshot and close row; the last closed is January 2024
        const int months = closedMonths(history);
        QDate close = QDate(2024, 1, 31).addMonths(-months);
        close = QDate(close.year(), close.month(), close.daysInMonth());
        for (int m = 0; m < months; ++m) {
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
    return lines;
}

double timeIt(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return bench::seconds(t);
}

void report(const char* backend, const char* what, double s, double bar, const QString& spread = QString())
{
    std::printf("%-10s %-52s %8.2f s  (bar %.1f s) %s%s\n", backend, what, s, bar, bar <= 0 || s <= bar ? "ok" : "MISSED",
                spread.isEmpty() ? "" : qPrintable(QStringLiteral("  [%1]").arg(spread)));
    std::fflush(stdout);
}

// What a size's run leaves to compare with the other size: the figures (fastest runs) and what each view and the
// rebuilds gave.
struct Outcome {
    bench::Figures figures;
    double wholeRebuild = -1;  // the rebuild of every product, when run
    QStringList rows;          // per view its row count and sums; the layers after the rebuilds
};

// Two years of stock lines behind the last closed month on the stocked products of the login location: a third
// each of receipts, sales and adjustments, filled by the server.
bench::History history(const Options& o)
{
    bench::History h;
    h.documents = o.history / 3;
    h.last = QDate(2023, 12, 31);
    h.productPrefix = QStringLiteral("P");
    h.productWidth = 6;
    h.products = o.stocked;
    h.productFirst = 1;
    h.productStep = o.products / o.stocked;
    h.warehouse = warehouse(0);
    h.receipts = h.sales = h.adjustments = true;
    return h;
}

QString sums(db::Connection& cnn, const QString& sql)
{
    auto rs = cnn.query(sql);
    check(rs && rs->isOpen(), sql.left(60), &cnn);
    QStringList v;
    for (int c = 0; c < rs->fieldCount(); ++c)
        v << QString::number(rs->value(c).toDouble(), 'f', 2);
    return v.join(QLatin1Char('/'));
}

// The rows of a view and the sums of its quantity columns, to compare the two sizes.
QString shape(db::Recordset& rs, const QStringList& columns)
{
    QStringList v{QString::number(rs.RecordCount())};
    for (const QString& c : columns) {
        double total = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            total += rs.value(c).toDouble();
        v << QString::number(total, 'f', 2);
    }
    return v.join(QLatin1Char('/'));
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, const Options& o, bool behind, Outcome& out)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building the company (%d products, %d closed months)...\n", name, o.products, closedMonths(behind));
    const double built = timeIt([&] { buildCompany(cnn, o, behind); });
    std::fprintf(stderr, "%s: %.1f s; building the month (%d lines)...\n", name, built, o.lines);
    const double month = timeIt([&] { buildMonth(cnn, o); });
    std::fprintf(stderr, "%s: %.1f s\n", name, month);
    bench::fillHistory(cnn, behind ? history(o) : bench::History());
    const bool pg = cnn.backend() == db::Backend::PostgreSQL;
    const QString size = behind ? QStringLiteral(", two years") : QString();
    const auto what = [&](const char* figure) { return QStringLiteral("%1%2").arg(QLatin1String(figure), size); };
    bool ok = true;
    const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };

    QString cardRows;
    const auto card = [&](const QDate& from, const QDate& to) {
        clsStock s;
        s.setR_Date1(from);
        s.setR_Date2(to);
        s.setR_Stock1(QStringLiteral("0"));
        s.setR_Stock2(QStringLiteral("zzzzzzzzzz"));
        s.setR_Gudang({warehouse(0), warehouse(1), warehouse(2)});
        s.setR_Company({sPTID});
        const double t = timeIt([&] { check(s.OpenReportDetail(false, false), QStringLiteral("stock card")); });
        cardRows = shape(*s.DataSource(0), {QStringLiteral("QtyAwal"), QStringLiteral("QtyIn"), QStringLiteral("QtyOut"),
                                            QStringLiteral("SaldoAwal"), QStringLiteral("SaldoIn"), QStringLiteral("SaldoOut")});
        s.RemoveTempTable();
        s.CloseData();
        std::fprintf(stderr, "  stock card %s..%s: %s\n", qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)),
                     qPrintable(cardRows));
        return t;
    };
    std::vector<double> runs;
    double s = 0;
    if (o.views) {
        for (int r = 0; r < 3; ++r)
            runs.push_back(card(QDate(2024, 2, 1), QDate(2024, 2, 29)));
        out.rows << cardRows;
        const double cardBar = pg ? 8 : 5;
        s = bench::median(runs);
        ok = s <= cardBar && ok;
        report(name, qPrintable(what("stock card, running month, whole range")), s, cardBar, bench::spread(runs));
        out.figures.push_back({QStringLiteral("stock card, running month"), fastest(runs)});
        runs.clear();
        for (int r = 0; r < 3; ++r)
            runs.push_back(card(QDate(2024, 1, 1), QDate(2024, 1, 31)));
        out.rows << cardRows;
        s = bench::median(runs);
        ok = s <= cardBar && ok;
        report(name, qPrintable(what("stock card, last closed month (snapshot)")), s, cardBar, bench::spread(runs));
        out.figures.push_back({QStringLiteral("stock card, last closed month"), fastest(runs)});

        runs.clear();
        QString agingRows;
        for (int r = 0; r < 3; ++r) {
            clsStock a;
            a.setR_Type(QStringLiteral("1"));
            runs.push_back(timeIt([&] { check(a.OpenReportUmurStock(), QStringLiteral("aging")); }));
            agingRows = shape(*a.DataSource(0), {QStringLiteral("InQty"), QStringLiteral("OutQty")});
            a.RemoveTempTable();
            std::fprintf(stderr, "  aging: %s\n", qPrintable(agingRows));
        }
        out.rows << agingRows;
        s = bench::median(runs);
        ok = s <= 3 && ok;
        report(name, qPrintable(what("stock aging")), s, 3, bench::spread(runs));
        out.figures.push_back({QStringLiteral("stock aging"), fastest(runs)});
    }

    runs.clear();
    for (int r = 0; r < 5; ++r) {
        const QString code = moving(r * 997, o);
        runs.push_back(timeIt([&] { check(costing::RecalcStockFifo(code), QStringLiteral("rebuild of ") + code); }));
    }
    s = bench::median(runs);
    ok = s <= 0.5 && ok;
    report(name, qPrintable(what("rebuild of one product")), s, 0.5, bench::spread(runs));
    out.figures.push_back({QStringLiteral("rebuild of one product"), fastest(runs)});
    const QString layers = QStringLiteral("select count(*), sum(InitQty), sum(InQty), sum(OutQty), sum(OutBal) from Inv_FIFO");
    out.rows << sums(cnn, layers);

    if (o.runAll) {
        const int n = o.all > 0 ? o.all : o.products;
        if (n < o.products)
            exec(cnn, QStringLiteral("delete from Inv_Stock where StockId > ?"), {QStringLiteral("P%1").arg(n, 6, 10, QLatin1Char('0'))});
        // the bar of the 5,000 stocked products of the default size; of a whole catalogue in stock beyond that
        const double allBar = o.stocked <= 5000 ? (pg ? 15 : 5) : (pg ? 60 : 20);
        s = timeIt([&] { check(costing::RecalcAllStockFifo(), QStringLiteral("rebuild of every product")); });
        out.wholeRebuild = s;
        out.rows << sums(cnn, layers);
        if (n < o.products) {
            std::printf("%-10s rebuild of %d products%s: %.2f s, %.3f ms per product; %d products by that rate: %.1f s (bar %.0f s)\n",
                        name, n, qPrintable(size), s, 1000 * s / n, o.products, s / n * o.products, allBar);
            ok = s / n * o.products <= allBar && ok;
        } else {
            ok = s <= allBar && ok;
            report(name, qPrintable(what(qPrintable(QStringLiteral("rebuild of every product (%1 stocked)").arg(o.stocked)))), s, allBar);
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
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--products", &o.products)
                           .number("--lines", &o.lines)
                           .number("--all", &o.all)
                           .number("--stocked", &o.stocked)
                           .number("--history", &o.history, 0)
                           .flag("--no-views", &o.views, false)
                           .flag("--no-all", &o.runAll, false)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    bench::Session session;
    dCloseDate = QDate(2024, 1, 31);
    std::printf("load average %s\n", qPrintable(bench::loadAverage()));

    bool ok = true;
    try {
        ok = bench::eachBackend("stockviews", sqlite, pg, [&](bench::Databases& dbs, const QString&) {
            Outcome own, two;
            bool passed = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), o, false, own);
            if (o.history <= 0)
                return passed;
            passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), o, true, two) && passed;
            passed = bench::reportGrowth(dbs.backend(), own.figures, two.figures) && passed;
            if (own.wholeRebuild >= 0 && two.wholeRebuild >= 0)
                std::printf("%-10s growth at two years, rebuild of every product (one run a size, no bar): "
                            "%.3f s -> %.3f s, %s\n",
                            dbs.backend(), own.wholeRebuild, two.wholeRebuild, qPrintable(bench::growth(own.wholeRebuild, two.wholeRebuild)));
            // The history lies before the months shown: every view and the layers give what they gave.
            if (two.rows != own.rows) {
                std::printf("%-10s the rows behind two years differ from the company's own (%s; %s): MISSED\n", dbs.backend(),
                            qPrintable(own.rows.join(QStringLiteral(", "))), qPrintable(two.rows.join(QStringLiteral(", "))));
                passed = false;
            }
            return passed;
        }, keep);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_stockviews: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(bench::loadAverage()));
    return ok ? 0 : 1;
}
