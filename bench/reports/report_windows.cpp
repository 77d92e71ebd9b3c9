// Report windows benchmark: the receivable ageing over 100,000 posted invoices and 300,000 validation lines, and
// the sales report of 5,000 sale lines, each printed through its window (frmRepUmurPtg, frmRepJual) from the
// click on print until the viewer shows the first page: the query, the sort to the template's groups and the
// layout of the report. Bars: the ageing under 4 s on SQLite and 6 s on PostgreSQL; the sales report within the
// report runtime's bar (3 s for 5,000 rows laid out) plus 1 s of query, so under 4 s.
//
// The connection string ("host=... port=... user=... dbname=...") may come from ERP_TEST_PG or the argument;
// without it only SQLite runs. Options: --invoices N (100000), --lines N (5000), --no-sqlite, --keep (leaves the
// databases for a look at the plans, and prints where they are), --history H: every
// figure measured again in a company with H posted receivable invoices of 5 lines before the two years, each
// settled in full by a posted validation (two years before those of the report: 365,000 invoices and as many
// validations), and the ageing's growth stated (bar x1.5 on the fastest runs; a figure under 0.05 s is flat). The
// windows give the same rows behind the history, which lies before their dates: the ageing query's rows are printed
// as a digest (every column but the clock), read also by the other form of the settled sums, which must agree.
#include "BenchSupport.h"
#include "CommandLine.h"
#include "Growth.h"
#include "History.h"
#include "Session.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "reports/frmRepJual.h"
#include "reports/frmRepUmur.h"
#include "receivables/clsAR.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCustomers = 500;
constexpr int kProducts = 700;

QString customer(int i) { return QStringLiteral("C%1").arg(i % kCustomers, 4, 10, QLatin1Char('0')); }
QString invoice(int i) { return QStringLiteral("AR%1").arg(i, 7, 10, QLatin1Char('0')); }
QString product(int i) { return QStringLiteral("BRG-%1").arg(i % kProducts, 4, 10, QLatin1Char('0')); }

void build(db::Connection& cnn, int invoices, int lines)
{
    const QDate start(2024, 1, 1);
    bench::insertRows(cnn, QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Terms, BP_Group)"), 4, kCustomers,
                      [](int i, QVariantList& v) { v << customer(i) << QStringLiteral("Pelanggan %1").arg(i) << 30 << QStringLiteral("G"); });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Customer (PTID, LOID, Cust_Id, Cust_Name, Address, City)"), 6, kCustomers,
                      [](int i, QVariantList& v) {
                          v << sPTID << sLOID << customer(i) << QStringLiteral("Pelanggan %1").arg(i) << QStringLiteral("Jl. %1").arg(i)
                            << QStringLiteral("Kota");
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman, IsTeknisi)"), 6, 20,
                      [](int i, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("S%1").arg(i) << QStringLiteral("Salesman %1").arg(i) << 1 << 0;
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit)"), 3, kProducts, [](int i, QVariantList& v) {
        v << product(i) << QStringLiteral("Barang contoh nomor %1").arg(i) << QStringLiteral("PCS");
    });
    // The receivable invoices over two years, each of one of 20 salesmen.
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, "
                                     "TaxRate, Sales_Id, Terms, Duedate, JlhFaktur, PCTPPN, JLHDISC, Posted, IsARModul, PPN, FreePPN, "
                                     "TotalDPP_IDR, TotalPPN_IDR, CustRecDate)"),
                      23, invoices, [&](int i, QVariantList& v) {
                          const QDate d = start.addDays(i % 730);
                          const double dpp = 1000 + i % 5000;
                          v << sPTID << sLOID << QStringLiteral("S") << invoice(i) << d << d << customer(i) << QStringLiteral("IDR") << 1
                            << 1 << QStringLiteral("S%1").arg(i % 20) << 30 << d.addDays(30) << dpp << 11 << 0 << 1
                            << QStringLiteral("2") << dpp * 0.11 << 0 << dpp << dpp * 0.11 << d;
                      });
    const int validations = 100000;
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted)"),
                      7, validations, [&](int p, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("VP%1").arg(p, 6, 10, QLatin1Char('0')) << start.addDays(20 + p % 730)
                            << customer(p) << QStringLiteral("IDR") << 1;
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN)"), 7,
                      validations * 3, [&](int l, QVariantList& v) {
                          const int inv = (l * 7) % invoices;
                          v << sPTID << sLOID << QStringLiteral("VP%1").arg(l / 3, 6, 10, QLatin1Char('0')) << QStringLiteral("S")
                            << invoice(inv) << (1000 + inv % 5000) / 2.0 << 0;
                      });
    // The month of the sales report: five lines a sale, posted.
    const int sales = lines / 5;
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, "
                                     "Sales_Id, Terms, JLHDISC, Posted, IsARModul)"),
                      13, sales, [&](int i, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("S") << QStringLiteral("FJ%1").arg(i, 6, 10, QLatin1Char('0'))
                            << QDate(2025, 6, 1).addDays(i % 30) << customer(i) << QStringLiteral("IDR") << 1
                            << QStringLiteral("S%1").arg(i % 20) << 14 << 0 << 1 << QStringLiteral("0");
                      });
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, Seq_No, StockId, Unit, WareHouseId, "
                                     "Qty, Harga, Amount, Global_Disc, JlhDisc, HPP)"),
                      14, lines, [&](int l, QVariantList& v) {
                          const double qty = l % 9 + 1, price = 1250.5 + (l % 97) * 10;
                          v << sPTID << sLOID << QStringLiteral("S") << QStringLiteral("FJ%1").arg(l / 5, 6, 10, QLatin1Char('0')) << l + 1
                            << product(l) << QStringLiteral("PCS") << QStringLiteral("G1") << qty << price << qty * price << 0 << 0
                            << qty * price * 0.7;
                      });
    bench::check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

// Clicks print on the window and returns the seconds until the viewer shows the report, with its row count.
double clickToFirstPage(reports::ReportWindow& w, int* rows)
{
    QElapsedTimer t;
    double shownAt = -1;
    oSystem->reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
        shownAt = bench::seconds(t);
        report::Report* r = w.currentReport();
        *rows = r && r->dataSource() ? r->dataSource()->RecordCount() : -1;
        viewer.reject();
    };
    t.start();
    bench::check(w.print(), QStringLiteral("print of ") + w.windowTitle());
    bench::check(shownAt >= 0, QStringLiteral("no viewer for ") + w.windowTitle());
    return shownAt;
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int invoices, int lines, double ageingBar, double salesBar,
                const bench::History& history, bench::Figures& figures, std::vector<int>& rows, QString& digest)
{
    db::Connection cnn;
    bench::check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    bench::check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building %d invoices and %d sale lines...\n", name, invoices, lines);
    build(cnn, invoices, lines);
    bench::fillHistory(cnn, history);

    // The ageing of every invoice of the two years, settlements up to mid-2025, by customer.
    std::vector<double> ageing;
    int ageingRows = 0;
    for (int run = 0; run < 3; ++run) {
        frmRepUmurPtg w;
        w.ShowMe();
        w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->setDate(QDate(2024, 1, 1));
        w.findChild<ui::DateBox*>(QStringLiteral("dtpDate1"))->setDate(QDate(2025, 12, 31));
        w.findChild<ui::DateBox*>(QStringLiteral("dtpDate2"))->setDate(QDate(2025, 6, 30));
        w.findChild<QComboBox*>(QStringLiteral("cboCur"))->setCurrentText(QStringLiteral("IDR"));
        ageing.push_back(clickToFirstPage(w, &ageingRows));
        w.closeWindow();
    }
    // Of which the query alone (the same filters straight on the data class).
    const auto filters = [](clsAR& ar) {
        ar.R_Check = QStringLiteral("1");
        ar.R_Tipe = QStringLiteral("3");
        ar.R_Print_Address = QStringLiteral("0");
        ar.R_Date1 = QDate(2024, 1, 1);
        ar.R_Date2 = QDate(2025, 12, 31);
        ar.R_PayDate = QDate(2025, 6, 30);
        ar.R_Currency = QStringLiteral("IDR");
        ar.R_Termin = ar.R_Termin2 = ar.R_Term = QStringLiteral("0");
    };
    std::vector<double> query;
    for (int run = 0; run < 3; ++run) {
        clsAR ar;
        filters(ar);
        QElapsedTimer t;
        t.start();
        ar.OpenReportData();
        query.push_back(bench::seconds(t));
        bench::check(nErrNo == 0, QStringLiteral("ageing query: ") + sErrMsg);
        if (run == 0)
            digest = bench::rowsDigest(*ar.DataSource(0), {QStringLiteral("today")});
    }
    // The same rows read by the other form of the settled sums (every validation line hashed, or the number band).
    clsAR other;
    filters(other);
    other.R_SettledRead = cnn.backend() == db::Backend::PostgreSQL ? clsAR::SettledRead::AllLines : clsAR::SettledRead::NumberBand;
    other.OpenReportData();
    bench::check(nErrNo == 0, QStringLiteral("ageing query, the other form: ") + sErrMsg);
    const bool formsAgree = bench::rowsDigest(*other.DataSource(0), {QStringLiteral("today")}) == digest;
    // The sales report of the month by date.
    std::vector<double> sales;
    int salesRows = 0;
    for (int run = 0; run < 3; ++run) {
        frmRepJual w;
        w.ShowMe();
        w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->setDate(QDate(2025, 6, 1));
        w.findChild<ui::DateBox*>(QStringLiteral("dtpDate1"))->setDate(QDate(2025, 6, 30));
        sales.push_back(clickToFirstPage(w, &salesRows));
        w.closeWindow();
    }
    const double a = bench::median(ageing), s = bench::median(sales), q = bench::median(query);
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 settled invoices").arg(history.documents) : QString();
    std::printf("%-10s receivable ageing, %d rows of %d invoices%s: %.2f s (bar %.0f s) %s, of which the query %.2f s; "
                "sales report, %d rows: %.2f s (bar %.0f s) %s\n",
                name, ageingRows, invoices, qPrintable(behind), a, ageingBar, a <= ageingBar ? "ok" : "MISSED", q, salesRows, s,
                salesBar, s <= salesBar ? "ok" : "MISSED");
    std::printf("%-10s the ageing's rows: digest %s, %s\n", name, qPrintable(digest),
                formsAgree ? "the same by both forms of the settled sums" : "the forms of the settled sums differ: MISSED");
    const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    // The ageing's growth; the sales report is of a month's fixed lines, which the history does not touch.
    figures = {{QStringLiteral("receivable ageing"), fastest(ageing)}, {QStringLiteral("receivable ageing, the query"), fastest(query)}};
    rows = {ageingRows, salesRows};
    std::fflush(stdout);
    oCnn = nullptr;
    return a <= ageingBar && s <= salesBar && formsAgree;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int invoices = 100000, lines = 5000, history = 0;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--invoices", &invoices)
                           .number("--lines", &lines)
                           .number("--history", &history, 0)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    bench::Session session;
    sPTName = QStringLiteral("PT Benchmark");
    sReportPath = QStringLiteral(ERP_BENCH_REPORTS_DIR);
    dCloseDate = QDate(2023, 12, 31);
    session.sys.setToday(QDate(2025, 6, 15));
    reports::ReportWindow::setRights([](const QString&, int) { return true; });

    bool ok = true;
    try {
        ok = bench::eachBackend("report_windows", sqlite, pg, [&](bench::Databases& dbs, const QString& server) {
            const double ageingBar = server.isEmpty() ? 4 : 6;
            bench::Figures own, two;
            std::vector<int> ownRows, twoRows;
            QString ownDigest, twoDigest;
            bool passed =
                runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), invoices, lines, ageingBar, 4, bench::History(), own, ownRows, ownDigest);
            if (history > 0) {
                // The two years before the report's: invoices of its customers, each settled.
                bench::History h;
                h.documents = history;
                h.last = QDate(2023, 12, 31);
                h.partnerPrefix = QStringLiteral("C");
                h.partnerWidth = 4;
                h.partners = kCustomers;
                h.receivables = true;
                passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), invoices, lines, ageingBar, 4, h, two, twoRows, twoDigest) &&
                         passed;
                passed = bench::reportGrowth(dbs.backend(), own, two) && passed;
                if (twoRows != ownRows || twoDigest != ownDigest) {
                    std::printf("%-10s the rows behind two years differ from the company's own: MISSED\n", dbs.backend());
                    passed = false;
                }
            }
            return passed;
        }, keep);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_report_windows: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
