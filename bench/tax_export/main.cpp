// Tax export benchmark. A month of 5,000 receivable invoices, each billing one delivery of 10 lines (50,000 lines)
// and one charge, every invoice under its own tax invoice, 500 customers with two tax identities each; measures
// the output-tax export in the 2025 layout (tax::runExport: both files written, then every invoice marked in one
// transaction) and, for comparison, the comma-record export. Bars for the 2025 layout: under 10 s on SQLite and
// 20 s on PostgreSQL.
//
// The connection string ("host=... port=... user=... dbname=...") may come from ERP_TEST_PG or the argument;
// without it only SQLite runs. Options: --invoices N (5000), --no-sqlite, --keep (leaves the databases for a look at the
// plans, and prints where they are), --history H: both exports timed again in a
// company with H exported receivable invoices of 5 lines, their tax invoices, H sales of 5 lines and H closed sales
// orders of 5 lines behind the month (two years of a shop: 365,000 invoices, 1,825,000 invoice lines and as many tax
// invoice, sale and order lines: the export's statements meet every table they join at its size), and the growth
// stated (bar x1.5).
#include "BenchSupport.h"
#include "CommandLine.h"
#include "History.h"
#include "Session.h"
#include "Growth.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "tax/TaxExport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The customers and products match the defaults of bench::History in count and digits, and the
// customers in prefix too, so the history's documents name partners and products that build() has
// made. Change them together.
constexpr int kCustomers = 500;
constexpr int kProducts = 2000;
constexpr int kLines = 10;

// The index wraps, so any document number can be passed in: customer(501) is C0001, and
// product(2013) below is P00013.
QString customer(int i) { return QStringLiteral("C%1").arg(i % kCustomers, 4, 10, QLatin1Char('0')); }
QString product(int i) { return QStringLiteral("P%1").arg(i % kProducts, 5, 10, QLatin1Char('0')); }
// The AR prefix sets the month's invoices apart from the history's HAR numbers; the count of
// marked invoices in runBackend() relies on it.
QString invoice(int i) { return QStringLiteral("AR%1").arg(i, 6, 10, QLatin1Char('0')); }
QString sale(int i) { return QStringLiteral("SJ%1").arg(i, 6, 10, QLatin1Char('0')); }

// Document i is the same i in all the tables: invoice i bills sale i, both are for customer i mod
// 500, and tax invoice i names the two. Rows carry the company and location from sPTID and sLOID,
// so a login must come first.
void build(db::Connection& cnn, int invoices)
{
    const QDate start(2026, 3, 1);
    bench::insertRows(cnn, QStringLiteral("insert into Inv_UOM (PTID, LOID, UOM_Id, UOM_Desc)"), 4, 1,
                      [](int, QVariantList& v) { v << sPTID << sLOID << QStringLiteral("PCS") << QStringLiteral("Pieces"); });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, HSCode, isaktif, isbuild)"), 6, kProducts,
                      [](int i, QVariantList& v) {
                          // Every third product has a null HSCode, so the export meets products
                          // with and without one: product 3 has none, product 4 has 8708.4.
                          v << product(i) << QStringLiteral("Barang %1").arg(i) << QStringLiteral("PCS")
                            << (i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("8708.%1").arg(i % 100))) << 1 << 0;
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Email)"), 3, kCustomers, [](int i, QVariantList& v) {
        v << customer(i) << QStringLiteral("Pelanggan %1").arg(i) << QStringLiteral("c%1@example.id").arg(i);
    });
    // Rows i and i + 500 belong to the same customer, which gives each two identities. Their
    // FTglKukuh differs, 2020 for the first and 2021 for the second, and the address holds a line
    // break.
    bench::insertRows(cnn, QStringLiteral("insert into Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FNPPKP, FTglKukuh, FTglKuasa)"), 7,
                      kCustomers * 2, [](int i, QVariantList& v) {
                          v << customer(i) << QStringLiteral("01.234.567.8-%1.000").arg(i % 1000, 3, 10, QLatin1Char('0'))
                            << QStringLiteral("PT PELANGGAN %1").arg(i) << QStringLiteral("Jl. %1\r\nKota").arg(i)
                            << QStringLiteral("01.234.567.8-%1.001").arg(i % 1000, 3, 10, QLatin1Char('0'))
                            << QDate(2020 + i / kCustomers, 1, 1) << QDate(2020, 1, 1);
                      });
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, PCTPPN, Posted)"), 8,
                      invoices, [&](int i, QVariantList& v) {
                          // i % 28 spreads the documents over 1 to 28 March, inside the month that
                          // runBackend() exports. The invoice and the tax invoice use the same
                          // term and so share the sale's date.
                          v << sPTID << sLOID << QStringLiteral("S") << sale(i) << start.addDays(i % 28) << customer(i) << 11 << 1;
                      });
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, Qty, Harga, Amount, "
                                     "JlhDisc, Global_Disc, StockAlias, PctDisc)"),
                      13, invoices * kLines, [&](int l, QVariantList& v) {
                          const double qty = 1 + l % 7, price = 1000 + l % 50 * 10;
                          v << sPTID << sLOID << sale(l / kLines) << QStringLiteral("S") << product(l * 13) << QStringLiteral("PCS") << qty
                            << price << qty * price << 0 << 0 << QString() << 0;
                      });
    // One charge a sale, kept apart from the goods lines, so it is not part of the line count
    // printed at the end.
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Qty, Harga, Amount)"), 9,
                      invoices, [&](int i, QVariantList& v) {
                          v << sPTID << sLOID << sale(i) << QStringLiteral("S") << QStringLiteral("6100") << QStringLiteral("ONGKIR") << 1
                            << 5000 << 5000;
                      });
    bench::insertRows(cnn,
                      QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, JlhFaktur, PCTPPN, PPN, DP_AR, "
                                     "TotalDPP_IDR, TotalPPN_IDR, IsARModul, Keterangan, CustRefNo, ISDO)"),
                      16, invoices, [&](int i, QVariantList& v) {
                          // The totals are fixed amounts, with 11000 being 11 percent of 100000;
                          // they are not summed from the sale's lines. The last value, ISDO,
                          // starts at 0 so that the export's marking can be counted afterwards.
                          v << sPTID << sLOID << QStringLiteral("S") << invoice(i) << start.addDays(i % 28) << customer(i) << 100000 << 11
                            << 11000 << 0 << 100000 << 11000 << QStringLiteral("1") << QStringLiteral("Tagihan") << QStringLiteral("PO-%1").arg(i)
                            << 0;
                      });
    // Ties the invoice to its sale through GRNNO and repeats the header's amounts, as there is one
    // sale to an invoice.
    bench::insertRows(cnn, QStringLiteral("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN)"), 8, invoices,
                      [&](int i, QVariantList& v) {
                          v << sPTID << sLOID << invoice(i) << QStringLiteral("S") << sale(i) << QStringLiteral("S") << 100000 << 11000;
                      });
    // Autono is the key that the detail rows below refer to, while TaxNo is the tax invoice's own
    // number; both are built from i and so are unique.
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxJenis, ID_TaxDesc)"), 8,
                      invoices, [&](int i, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("SX%1").arg(i, 6, 10, QLatin1Char('0'))
                            << QStringLiteral("010.000-26.%1").arg(i, 8, 10, QLatin1Char('0')) << QStringLiteral("S") << start.addDays(i % 28)
                            << QStringLiteral("04") << 0;
                      });
    // Joins the three documents: GRNNO is the sale, DocNo the receivable invoice, and Autono the
    // tax invoice that covers them.
    bench::insertRows(cnn, QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe)"), 7, invoices,
                      [&](int i, QVariantList& v) {
                          v << sPTID << sLOID << QStringLiteral("SX%1").arg(i, 6, 10, QLatin1Char('0')) << sale(i) << QStringLiteral("S")
                            << invoice(i) << QStringLiteral("S");
                      });
    // Runs on both backends; the statistics that the timed exports meet are settled afterwards by
    // fillHistory().
    bench::check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

// Builds one company in an empty database, times both exports on it and returns whether the 2025
// layout kept to `bar`. The comma records have no bar here; their time goes into `figures` for the
// comparison of growth. Failed steps go through bench::check.
bool runBackend(const db::ConnectionSettings& settings, const char* name, int invoices, double bar, const bench::History& history,
                bench::Figures& figures)
{
    db::Connection cnn;
    bench::check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    bench::check(DatabaseSetup::createNewDatabase(cnn, bench::setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    // tax::runExport is passed no connection, so the global has to point at this database before
    // the exports start.
    oCnn = &cnn;
    std::fprintf(stderr, "%s: building %d invoices...\n", name, invoices);
    build(cnn, invoices);
    // Called with an empty history too, because it also sets the planner's statistics, and both
    // companies must be planned alike.
    bench::fillHistory(cnn, history);

    // The exported files go with this folder when the function returns.
    QTemporaryDir out;
    tax::ExportRequest r;
    r.folder = out.path();
    // The range takes in the whole month that build() fills. The history ends on 28 February, so
    // its invoices fall outside and the expected count stays at `invoices`.
    r.from = QDate(2026, 3, 1);
    r.to = QDate(2026, 3, 31);
    r.now = QDateTime::currentDateTime();
    QElapsedTimer t;
    t.start();
    const tax::ExportOutcome layout2025 = tax::runExport(tax::ExportKind::OutputTax2025, r);
    // Read before the checks, so that the count of marked rows below is not part of the time.
    const double time2025 = bench::seconds(t);
    // The count must match exactly, otherwise an export that skipped invoices would pass as a fast
    // one.
    bench::check(layout2025.ok && layout2025.invoices.size() == invoices, QStringLiteral("2025 layout: ") + layout2025.error);
    // The pattern leaves out the history's HAR invoices, which count as exported already and would
    // swell the number.
    const int marked = cnn.scalar(QStringLiteral("select count(*) from Inv_AR where ISDO=1 and NoFaktur like 'AR%'")).toInt();
    bench::check(marked == invoices, QStringLiteral("marked: %1").arg(marked));
    r.now = r.now.addSecs(1);
    t.restart();
    // Runs over the same dates and folder, after the first export has marked the month's invoices;
    // only its success is checked.
    const tax::ExportOutcome comma = tax::runExport(tax::ExportKind::OutputTax, r);
    const double timeComma = bench::seconds(t);
    bench::check(comma.ok, QStringLiteral("comma records: ") + comma.error);

    figures = {{QStringLiteral("the 2025 layout"), time2025}, {QStringLiteral("the comma records"), timeComma}};
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 invoices of two years").arg(history.documents) : QString();
    std::printf("%-10s 2025 layout of %d invoices, %d lines%s: %.2f s (bar %.0f s) %s; comma records %.2f s\n", name, invoices,
                invoices * kLines, qPrintable(behind), time2025, bar, time2025 <= bar ? "ok" : "MISSED", timeComma);
    std::fflush(stdout);
    // `cnn` ends with this function, so the global must not go on pointing at it.
    oCnn = nullptr;
    return time2025 <= bar;
}

}  // namespace

// Exits with 0 when the bars are met, 1 when one is missed and 2 when an exception stopped the
// run, so a script can tell a slow export from a broken one.
int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    // A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int invoices = 5000, history = 0;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--invoices", &invoices)
                           .number("--history", &history, 0)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    // Logs in before any database is built, since build() stamps its rows with the login's company
    // and location, and lives until all backends are done.
    bench::Session session;
    // Session sets company, location, group and user but not these two, so they are set here,
    // after it.
    sLoNPWP = QStringLiteral("01.234.567.8-901.000");
    sLoNPPKP = QStringLiteral("01.234.567.8-901.001");

    bool ok = true;
    try {
        ok = bench::eachBackend("tax", sqlite, pg, [&](bench::Databases& dbs, const QString& server) {
            bool passed = true;
            // An empty `server` means the SQLite round, with its bar of 10 s; PostgreSQL gets 20
            // s.
            const double bar = server.isEmpty() ? 10 : 20;
            bench::Figures own, two;
            // The month alone comes first, in a database of its own, as the base that the growth
            // is measured against. The call stands before `&& passed`, so a missed bar does not
            // skip later measurements.
            passed = runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), invoices, bar, bench::History(), own) && passed;
            if (history > 0) {
                bench::History h;
                h.documents = history;
                // The day before build()'s first document, so the history lies directly behind the
                // month without overlapping it.
                h.last = QDate(2026, 2, 28);
                // The default prefix is S, but build() names its products with P.
                h.productPrefix = QStringLiteral("P");
                // These kinds belong together: the history's receivable lines bill its sales, and
                // its tax invoices name both.
                h.receivables = h.taxInvoices = h.sales = h.salesOrders = true;
                passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), invoices, bar, h, two) && passed;
                passed = bench::reportGrowth(dbs.backend(), own, two) && passed;
            }
            return passed;
        }, keep);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_tax_export: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
