// Stock card summary benchmark: a company of 20,000 products in five warehouses of the login location, each
// product carried into every warehouse by the last close, and a month of stock documents (receipts, sales,
// adjustments, transfers). The stock card window prints its summary ("Rekap", every warehouse ticked, zero
// balances printed) for that month; the figure is the time from the print button to the viewer showing the
// first page, split into the builder (the query and its work table) and the rest (sorting the rows to the
// template's order and laying the pages out). Bars: 10 s on SQLite, 20 s on PostgreSQL.
//
// --history H: the print timed again in a company with two years of posted stock lines behind the running month:
// H documents of 5 lines over the products at the login location (a third each receipts, sales and adjustments,
// dated over the 730 days that end with the last closed month), and the 24 months before the running one
// closed. The growth of each figure is printed ("growth at two years ... MISSED" over x1.5; the fastest runs
// compared, a figure under 0.05 s flat), and the print must hold the same rows at both sizes: the history lies
// before the month printed, which opens from the last close's layers.
//
// The connection string may come from ERP_TEST_PG or the argument; without it only SQLite runs. Options:
// --products N (20000), --lines N (20000), --runs N (3), --history H (0), --no-sqlite, --keep (the databases
// stay, for a look at the plans).
#include "BenchSupport.h"
#include "CommandLine.h"
#include "Growth.h"
#include "History.h"
#include "Session.h"
#include "DocumentRows.h"

#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "reports/frmRepStock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace testsupport;
using bench::check;

namespace {

constexpr int kWarehouses = 5;
constexpr int kLinesPerDoc = 10;
const QDate kFirst(2024, 2, 1), kLast(2024, 2, 29);

struct Options {
    int products = 20000;
    int lines = 20000;
    int runs = 3;
    int history = 0;
};

QString product(int i) { return QStringLiteral("P%1").arg(1 + i, 6, 10, QLatin1Char('0')); }
QString warehouse(int i) { return QStringLiteral("W%1").arg(1 + i % kWarehouses); }

void exec(db::Connection& cnn, const QString& sql, const QVariantList& params = {})
{
    check(cnn.execute(sql, params), sql.left(60), &cnn);
}

void buildCompany(db::Connection& cnn, const Options& o, bool behind)
{
    db::TransactionGuard tx(cnn);
    exec(cnn, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1)"
                             " insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Tipe_Id, Unit)"
                             " select 'P' || right('000000' || cast(i as varchar(10)), 6), 'Product ' || cast(i as varchar(10)),"
                             " 'K' || cast(i % 7 as varchar(2)), 'M' || cast(i % 11 as varchar(2)), 'T1', 'PCS' from n")
                 .arg(o.products));
    for (int w = 0; w < kWarehouses; ++w)
        exec(cnn, QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, ?, ?)"),
             {sPTID, sLOID, warehouse(w), QStringLiteral("Gudang ") + warehouse(w)});
    // every product carried into every warehouse by the January close: 100 units each
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo,"
                                     " InitQty, InitBal, Harga)"),
                      11, o.products * kWarehouses, [&](int i, QVariantList& v) {
                          const double h = double(100 + i % 900) / 100.0;
                          v = {sPTID, sLOID, QStringLiteral("OPEN%1").arg(i), QStringLiteral("B"), product(i / kWarehouses),
                               warehouse(i), QDate(2023, 1 + i % 12, 1 + i % 28), QStringLiteral("L"), 100.0,
                               clsSystem::XRound(100 * h, 2), h};
                      });
    // the closes: January's, and behind two years each of the 24 months before the running one
    for (int m = behind ? 23 : 0; m >= 0; --m) {
        const QDate month = kFirst.addMonths(-1 - m);
        exec(cnn, QStringLiteral("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) values (?, ?, 'ORV', ?, ?)"),
             {sPTID, sLOID, QDate(month.year(), month.month(), month.daysInMonth()), month.addDays(-1)});
    }
    check(tx.commit(), QStringLiteral("commit of the company"), &cnn);
}

void buildMonth(db::Connection& cnn, const Options& o)
{
    QRandomGenerator rng(20240201);
    db::TransactionGuard tx(cnn);
    int lines = 0, doc = 0;
    const auto carried = [&](double qty) {
        const int i = int(rng.bounded(o.products * kWarehouses));
        DocLine l;
        l.stockId = product(i / kWarehouses);
        l.wareHouseId = warehouse(i);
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
            for (int k = 0; k < kLinesPerDoc; ++k)
                ls << carried(1);
            addSale(h, ls);
        } else if (kind < 90) {
            h.number = QStringLiteral("A%1").arg(doc);
            for (int k = 0; k < kLinesPerDoc; ++k) {
                DocLine l = carried(k % 2 ? -1 : 2);
                if (l.qty > 0)
                    l.batchFaktur.clear();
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
}

// Two years of stock lines before the running month on the products of the login location: a third each of
// receipts, sales and adjustments, filled by the server.
bench::History history(const Options& o)
{
    bench::History h;
    h.documents = o.history / 3;
    h.last = kFirst.addDays(-1);
    h.productPrefix = QStringLiteral("P");
    h.productWidth = 6;
    h.products = o.products;
    h.productFirst = 1;
    h.warehouse = warehouse(0);
    h.receipts = h.sales = h.adjustments = true;
    return h;
}

// The window's own source with a clock on its query.
class TimedSource : public reports::ReportSource {
public:
    TimedSource(std::unique_ptr<reports::ReportSource> inner, double* seconds) : m_inner(std::move(inner)), m_seconds(seconds) {}
    bool takesFilter(const QString& name) const override { return m_inner->takesFilter(name); }
    bool runsQuery(const QString& name) const override { return m_inner->runsQuery(name); }
    void apply(const QVariantMap& filters) override { m_inner->apply(filters); }
    bool run(const QString& query) override
    {
        QElapsedTimer t;
        t.start();
        const bool ok = m_inner->run(query);
        *m_seconds = bench::seconds(t);
        return ok;
    }
    db::Recordset* rows() override { return m_inner->rows(); }
    void close() override { m_inner->close(); }

private:
    std::unique_ptr<reports::ReportSource> m_inner;
    double* m_seconds;
};

class TimedStockCard : public frmRepStock {
public:
    mutable double query = 0;
    std::unique_ptr<reports::ReportSource> source() const override
    {
        return std::make_unique<TimedSource>(frmRepStock::source(), &query);
    }
};

struct Run {
    double total = 0, query = 0;
    int rows = 0, pages = 0;
};

Run printOnce(TimedStockCard& w)
{
    Run r;
    QElapsedTimer t;
    t.start();
    oSystem->reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
        r.total = bench::seconds(t);
        r.rows = int(w.currentReport()->dataSource()->RecordCount());
        r.pages = viewer.pageCount();
        viewer.reject();
    };
    check(w.print(), QStringLiteral("the stock card print"));
    r.query = w.query;
    return r;
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, const Options& o, bool behind, bench::Figures& figures,
                QStringList& rows)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    QElapsedTimer t;
    t.start();
    std::fprintf(stderr, "%s: building the company (%d products x %d warehouses)...\n", name, o.products, kWarehouses);
    buildCompany(cnn, o, behind);
    std::fprintf(stderr, "%s: %.1f s; building the month (%d lines)...\n", name, bench::seconds(t), o.lines);
    t.restart();
    buildMonth(cnn, o);
    std::fprintf(stderr, "%s: %.1f s\n", name, bench::seconds(t));
    bench::fillHistory(cnn, behind ? history(o) : bench::History());

    TimedStockCard w;
    w.ShowMe();
    w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->setDate(kFirst);
    w.findChild<ui::DateBox*>(QStringLiteral("dtpDate1"))->setDate(kLast);
    std::vector<double> totals, queries;
    for (int i = 0; i < o.runs; ++i) {
        const Run r = printOnce(w);
        std::fprintf(stderr, "  run %d: %d rows, %d pages, builder %.2f s, sort and layout %.2f s\n", i + 1, r.rows, r.pages, r.query,
                     r.total - r.query);
        totals.push_back(r.total);
        queries.push_back(r.query);
        rows << QStringLiteral("%1 rows, %2 pages").arg(r.rows).arg(r.pages);
    }
    w.closeWindow();
    const double total = bench::median(totals), query = bench::median(queries);
    const double bar = cnn.backend() == db::Backend::PostgreSQL ? 20 : 10;
    std::printf("%-10s stock card summary%s, click to first page %8.2f s  (builder %.2f s, sort and layout %.2f s; bar %.0f s) %s"
                "  [%s]\n",
                name, behind ? ", two years" : "", total, query, total - query, bar, total <= bar ? "ok" : "MISSED",
                qPrintable(bench::spread(totals)));
    const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    figures = {{QStringLiteral("stock card summary, click to first page"), fastest(totals)},
               {QStringLiteral("stock card summary, builder"), fastest(queries)}};
    std::fflush(stdout);
    oCnn = nullptr;
    return total <= bar;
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
                           .number("--runs", &o.runs, 1)
                           .number("--history", &o.history, 0)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    bench::Session session;
    sPTName = QStringLiteral("PT Benchmark");
    session.sys.setToday(kFirst.addDays(14));
    dCloseDate = QDate(2024, 1, 31);
    sReportPath = QStringLiteral(ERP_REPORTS_DIR);
    reports::ReportWindow::setRights([](const QString&, int) { return true; });

    std::printf("load average %s\n", qPrintable(bench::loadAverage()));
    bool ok = true;
    try {
        ok = bench::eachBackend("reports_stockcard", sqlite, pg, [&](bench::Databases& dbs, const QString&) {
            bench::Figures own, two;
            QStringList ownRows, twoRows;
            bool passed = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), o, false, own, ownRows);
            if (o.history <= 0)
                return passed;
            passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), o, true, two, twoRows) && passed;
            passed = bench::reportGrowth(dbs.backend(), own, two) && passed;
            if (twoRows != ownRows) {
                std::printf("%-10s the print behind two years differs from the company's own (%s; %s): MISSED\n", dbs.backend(),
                            qPrintable(ownRows.join(QStringLiteral(", "))), qPrintable(twoRows.join(QStringLiteral(", "))));
                passed = false;
            }
            return passed;
        }, keep);
    } catch (const bench::Failure& f) {
        std::fprintf(stderr, "FAILED: %s\n", f.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_reports_stockcard: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(bench::loadAverage()));
    return ok ? 0 : 1;
}
