// Stock card summary benchmark: a company of 20,000 products in five warehouses of the login location, each
// product carried into every warehouse by the last close, and a month of stock documents (receipts, sales,
// adjustments, transfers). The stock card window prints its summary ("Rekap", every warehouse ticked, zero
// balances printed) for that month; the figure is the time from the print button to the viewer showing the
// first page, split into the builder (the query and its work table) and the rest (sorting the rows to the
// template's order and laying the pages out). Bars: 10 s on SQLite, 20 s on PostgreSQL.
//
// The connection string may come from ERP_TEST_PG or the argument; without it only SQLite runs. Options:
// --products N (20000), --lines N (20000), --runs N (3), --no-sqlite.
#include "BenchSupport.h"
#include "CommandLine.h"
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
};

QString product(int i) { return QStringLiteral("P%1").arg(1 + i, 6, 10, QLatin1Char('0')); }
QString warehouse(int i) { return QStringLiteral("W%1").arg(1 + i % kWarehouses); }

void exec(db::Connection& cnn, const QString& sql, const QVariantList& params = {})
{
    check(cnn.execute(sql, params), sql.left(60), &cnn);
}

void buildCompany(db::Connection& cnn, const Options& o)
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
    exec(cnn, QStringLiteral("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) values (?, ?, 'ORV', ?, ?)"),
         {sPTID, sLOID, QDate(2024, 1, 31), QDate(2023, 12, 31)});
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
    exec(cnn, QStringLiteral("ANALYZE"));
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

bool runBackend(const db::ConnectionSettings& settings, const char* name, const Options& o)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    QElapsedTimer t;
    t.start();
    std::fprintf(stderr, "%s: building the company (%d products x %d warehouses)...\n", name, o.products, kWarehouses);
    buildCompany(cnn, o);
    std::fprintf(stderr, "%s: %.1f s; building the month (%d lines)...\n", name, bench::seconds(t), o.lines);
    t.restart();
    buildMonth(cnn, o);
    std::fprintf(stderr, "%s: %.1f s\n", name, bench::seconds(t));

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
    }
    w.closeWindow();
    const double total = bench::median(totals), query = bench::median(queries);
    const double bar = cnn.backend() == db::Backend::PostgreSQL ? 20 : 10;
    std::printf("%-10s stock card summary, click to first page %8.2f s  (builder %.2f s, sort and layout %.2f s; bar %.0f s) %s\n",
                name, total, query, total - query, bar, total <= bar ? "ok" : "MISSED");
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
    bool sqlite = true;
    const QString pg = bench::CommandLine()
                           .number("--products", &o.products)
                           .number("--lines", &o.lines)
                           .number("--runs", &o.runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());
    bench::Session session;
    sPTName = QStringLiteral("PT Benchmark");
    session.sys.setToday(kFirst.addDays(14));
    dCloseDate = QDate(2024, 1, 31);
    sReportPath = QStringLiteral(ERP_REPORTS_DIR);
    reports::ReportWindow::setRights([](const QString&, int) { return true; });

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
            const QString name = QStringLiteral("erp_bench_reports_stock_%1").arg(QCoreApplication::applicationPid());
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
    } catch (const bench::Failure& f) {
        std::fprintf(stderr, "FAILED: %s\n", f.what());
        return 2;
    }
    return ok ? 0 : 1;
}
