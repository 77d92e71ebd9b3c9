// Print-data benchmark: over a year of sales (100,000 delivery lines by default, four to a delivery, with a
// charge on every fifth delivery) and 20,000 posted receivable invoices each covering one delivery, with a tax
// invoice and, for every other one, a posted receivable validation, how long
//   - the deliveries not yet invoiced at the year's end (OpenJualNoInvoice) take to open, without criteria, for
//     one customer and for the deliveries in rupiah (only that customer's, that currency's invoices counting), and
//   - the extended list of the invoices issued in the year (PrintNotaHtg, receivable side, layout 2) takes,
//   - one receivable invoice billing a delivery of 300 lines of different products (OpenFaktur, its lines
//     numbered in a work table) takes,
// on SQLite (a temporary file) and on PostgreSQL (a database created for the run and dropped afterwards); the
// median of the runs counts.
//
//   bench_printdata [--lines N] [--invoices N] [--runs N] [--history H] [--no-sqlite] [--keep] [PostgreSQL connection string]
//
// --history H: every figure measured again in a company with H posted deliveries of 5 lines before the year, each
// billed by a posted receivable invoice under a tax invoice and settled by a validation (two years of a shop:
// 365,000 deliveries and 1,825,000 delivery lines, as many invoice lines), and the growth stated (bar x1.5; a
// figure under 0.05 s is flat). The lists give the same rows behind the history: its deliveries are all invoiced
// and its invoices dated before the year. --keep leaves the databases in place (their names are printed).
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Exit status: 0 when
// every figure meets its bar (3 s on SQLite, 4 s on PostgreSQL for the lists, 1 s for the invoice on both), 1 when
// one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Growth.h"
#include "History.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "printing/SqlFunctions.h"
#include "printing/clsReport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace bench;

namespace {

const QDate kYearStart(2025, 1, 1);
constexpr int kCustomers = 1000;
// The customer the list is asked for by name: none of its deliveries of the year is invoiced (the invoices
// cover four deliveries in five, and its deliveries are the fifth).
constexpr int kListedCustomer = 9;

QString customerId(int i) { return QStringLiteral("C%1").arg(i % kCustomers, 5, 10, QLatin1Char('0')); }
QString deliveryNo(int i) { return QStringLiteral("SJ%1").arg(i, 7, 10, QLatin1Char('0')); }
QString invoiceNo(int i) { return QStringLiteral("FK%1").arg(i, 7, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int lines, int invoices)
{
    const int deliveries = std::max(1, lines / 4);
    invoices = std::min(invoices, deliveries);
    check(cnn.beginTrans(), QStringLiteral("BEGIN"), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name, Terms, BP_Group)"), 4, kCustomers,
               [](int i, QVariantList& v) { v << customerId(i) << QStringLiteral("Pelanggan %1").arg(i) << 30 << "GRP"; });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Customer (PTID, LOID, Cust_Id, Cust_Name, AreaCode)"), 5, kCustomers,
               [](int i, QVariantList& v) { v << sPTID << sLOID << customerId(i) << QStringLiteral("Pelanggan %1").arg(i) << "JKT"; });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit, Merek_Id, Kategori_Id, Tipe_Id)"), 6, 500,
               [](int i, QVariantList& v) {
                   v << QStringLiteral("P%1").arg(i) << QStringLiteral("Barang %1").arg(i) << "PCS" << "MRK" << "KAT" << "TP";
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, "
                                   "Rate, Sales_Id, Terms, Posted, IsARModul)"),
               12, deliveries, [&](int i, QVariantList& v) {
                   v << sPTID << sLOID << "S" << deliveryNo(i) << kYearStart.addDays(i * 364 / deliveries) << customerId(i)
                     << "IDR" << 1.0 << "S1" << 30 << 1 << "0";
               });
    // The lines' numbers are given by the database, in the order of the rows (a history filled afterwards takes
    // the next ones).
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, "
                                   "WareHouseId, Qty, Harga, Amount, HPP)"),
               11, deliveries * 4, [](int i, QVariantList& v) {
                   v << sPTID << sLOID << "S" << deliveryNo(i / 4) << QStringLiteral("P%1").arg(i % 500) << "PCS"
                     << "G1" << 2.0 << 1000.0 << 2000.0 << 1500.0;
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Penjualan_Charges (PTID, LOID, Tipe, NoFaktur, SeqNo, AccId, Description, "
                                   "Qty, Harga, Amount)"),
               10, deliveries / 5, [](int i, QVariantList& v) {
                   v << sPTID << sLOID << "S" << deliveryNo(i * 5) << i + 1 << "6100" << "Ongkos kirim" << 1.0 << 250.0 << 250.0;
               });
    // Invoice k covers delivery k * deliveries / invoices, a few days after it.
    const auto covered = [&](int k) { return int(qint64(k) * deliveries / invoices); };
    const auto glDate = [&](int k) { return std::min(kYearStart.addDays(covered(k) * 364 / deliveries + 3), QDate(2025, 12, 31)); };
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, "
                                   "Rate, TaxRate, Terms, Duedate, JlhFaktur, PPN, Posted, IsARModul, TotalDPP_IDR, TotalPPN_IDR, "
                                   "CustRefNo, Operator, Notes, Purchaser)"),
               22, invoices, [&](int k, QVariantList& v) {
                   v << sPTID << sLOID << "S" << invoiceNo(k) << glDate(k) << glDate(k) << customerId(covered(k)) << "IDR"
                     << 1.0 << 1.0 << 30 << glDate(k).addDays(30) << 8000.0 << 880.0 << 1 << "0" << 8000.0 << 880.0
                     << QStringLiteral("PO-%1").arg(k) << "ADMIN" << "catatan" << "Bu Sari";
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN)"), 8,
               invoices, [&](int k, QVariantList& v) {
                   v << sPTID << sLOID << invoiceNo(k) << "S" << deliveryNo(covered(k)) << "S" << 8000.0 << 880.0;
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Tax (PTID, LOID, Autono, TaxNo, TaxDate, TaxJenis, TaxTipe)"), 7, invoices,
               [&](int k, QVariantList& v) {
                   v << sPTID << sLOID << QStringLiteral("T%1").arg(k) << QStringLiteral("010.000-25.%1").arg(k, 8, 10, QLatin1Char('0'))
                     << glDate(k) << "01" << "0";
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Tax_Detail (PTID, LOID, Autono, DocNo, DocTipe)"), 5, invoices,
               [&](int k, QVariantList& v) { v << sPTID << sLOID << QStringLiteral("T%1").arg(k) << invoiceNo(k) << "S"; });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted)"),
               7, invoices / 2, [&](int k, QVariantList& v) {
                   v << sPTID << sLOID << QStringLiteral("VP%1").arg(k) << glDate(2 * k).addDays(10) << customerId(covered(2 * k))
                     << "IDR" << 1;
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN)"),
               7, invoices / 2, [&](int k, QVariantList& v) {
                   v << sPTID << sLOID << QStringLiteral("VP%1").arg(k) << "S" << invoiceNo(2 * k) << 8000.0 << 880.0;
               });
    // The long invoice: one delivery of 300 lines, each of another product, and the invoice that bills it.
    constexpr int kLongLines = 300;
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id)"), 7, 1,
               [](int, QVariantList& v) { v << sPTID << sLOID << "S" << "SJLONG" << QDate(2025, 12, 1) << customerId(1) << "IDR"; });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, "
                                   "WareHouseId, Qty, Harga, Amount, HPP)"),
               11, kLongLines, [&](int i, QVariantList& v) {
                   v << sPTID << sLOID << "S" << "SJLONG" << QStringLiteral("P%1").arg(i) << "PCS"
                     << "G1" << 1.0 << 1000.0 << 1000.0 << 700.0;
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, "
                                   "JlhFaktur, IsARModul)"),
               10, 1, [](int, QVariantList& v) {
                   v << sPTID << sLOID << "S" << "FKLONG" << QDate(2025, 12, 2) << QDate(2025, 12, 2) << customerId(1) << "IDR"
                     << 300000.0 << "1";
               });
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe)"), 6, 1,
               [](int, QVariantList& v) { v << sPTID << sLOID << "FKLONG" << "S" << "SJLONG" << "S"; });
    check(cnn.commitTrans(), QStringLiteral("COMMIT"), &cnn);
    cnn.execute(QStringLiteral("ANALYZE"));
    // Each delivery's earliest invoice date, as the invoices' saves keep it: worked out once the planner knows the
    // lines' index finds few rows (before ANALYZE the server reads every line for each delivery).
    const QString earliest = QStringLiteral(
        "(SELECT min(F.GLDate) FROM Inv_AR_Detail E CROSS JOIN Inv_AR F "
        "WHERE F.PTID = E.PTID AND F.LOID = E.LOID AND F.NoFaktur = E.NoFaktur AND F.Tipe = E.Tipe AND E.PTID = Inv_Penjualan.PTID "
        "AND E.LOID = Inv_Penjualan.LOID AND E.GRNNO = Inv_Penjualan.NoFaktur AND E.GRNTipe = Inv_Penjualan.Tipe");
    const QString dates = QStringLiteral("UPDATE Inv_Penjualan SET InvoicedGLDate = %1), InvoicedOwnGLDate = %1 AND F.Cust_Id = "
                                         "Inv_Penjualan.Cust_Id AND F.Currency_Id = Inv_Penjualan.Currency_Id) WHERE PTID = ? AND LOID = ?")
                              .arg(earliest);
    check(cnn.execute(dates, {sPTID, sLOID}), dates, &cnn);
    cnn.execute(QStringLiteral("ANALYZE"));
}

struct Figure {
    std::vector<double> times;
    int rows = 0;
};

void time(Figure& f, const std::function<void(clsReport&)>& open)
{
    clsReport rpt;
    QElapsedTimer t;
    t.start();
    open(rpt);
    f.times.push_back(seconds(t));
    check(rpt.DataSource(0)->isOpen(), QStringLiteral("opening: ") + sErrMsg);
    f.rows = rpt.DataSource(0)->RecordCount();
    rpt.CloseData();
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, double bar, int lines, int invoices, int runs,
                const bench::History& history, bench::Figures& figures, std::vector<int>& rows)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: filling...\n", name);
    QElapsedTimer t;
    t.start();
    fill(cnn, lines, invoices);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    bench::fillHistory(cnn, history);
    oCnn = &cnn;
    Figure notInvoiced, ofCustomer, inCurrency, notes, invoice;
    for (int r = 0; r < runs; ++r) {
        time(notInvoiced, [](clsReport& rpt) {
            rpt.setR_Tipe(QStringLiteral("S"));
            rpt.setR_Date1(QDate(2025, 12, 31));
            rpt.OpenJualNoInvoice();
        });
        // With a customer or a currency only the invoices of those count: the list asked for one customer, and
        // for every delivery in rupiah (all of them here).
        time(ofCustomer, [](clsReport& rpt) {
            rpt.setR_Tipe(QStringLiteral("S"));
            rpt.setR_Date1(QDate(2025, 12, 31));
            rpt.setR_Vendor(customerId(kListedCustomer));
            rpt.OpenJualNoInvoice();
        });
        time(inCurrency, [](clsReport& rpt) {
            rpt.setR_Tipe(QStringLiteral("S"));
            rpt.setR_Date1(QDate(2025, 12, 31));
            rpt.setR_Currency(QStringLiteral("IDR"));
            rpt.OpenJualNoInvoice();
        });
        time(notes, [](clsReport& rpt) {
            rpt.setR_Tipe(QStringLiteral("S"));
            rpt.setR_Layout(QStringLiteral("2"));
            rpt.setR_Date1(kYearStart);
            rpt.setR_Date2(QDate(2025, 12, 31));
            rpt.PrintNotaHtg(QStringLiteral("2"));
        });
        time(invoice, [](clsReport& rpt) {
            rpt.setFaktur(QStringLiteral("FKLONG"));
            rpt.OpenFaktur(QStringLiteral("1"));
        });
    }
    oCnn = nullptr;
    const double a = median(notInvoiced.times), b = median(notes.times), c = median(invoice.times);
    const double ac = median(ofCustomer.times), ai = median(inCurrency.times);
    const bool ok = a < bar && ac < bar && ai < bar && b < bar && c < 1.0 && invoice.rows == 300;
    const QString behind = history.documents > 0 ? QStringLiteral(" behind %1 deliveries of two years").arg(history.documents) : QString();
    std::printf("%-10s%s not invoiced %.3f s (%d rows), of one customer %.3f s (%d rows), in IDR %.3f s (%d rows)  "
                "issued notes, extended %.3f s (%d rows)  bar %.0f s  long invoice %.3f s (%d rows) bar 1 s  %s\n",
                name, qPrintable(behind), a, notInvoiced.rows, ac, ofCustomer.rows, ai, inCurrency.rows, b, notes.rows, bar, c,
                invoice.rows, ok ? "ok" : "MISSED");
    std::fflush(stdout);
    // Compared by the fastest run, as the machine's swings fall on the slower ones.
    const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    figures = {{QStringLiteral("deliveries not invoiced"), fastest(notInvoiced.times)},
               {QStringLiteral("deliveries not invoiced, one customer"), fastest(ofCustomer.times)},
               {QStringLiteral("deliveries not invoiced, in IDR"), fastest(inCurrency.times)},
               {QStringLiteral("issued notes, extended"), fastest(notes.times)},
               {QStringLiteral("long invoice"), fastest(invoice.times)}};
    rows = {notInvoiced.rows, ofCustomer.rows, inCurrency.rows, notes.rows, invoice.rows};
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int lines = 100000, invoices = 20000, runs = 3, history = 0;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--lines", &lines)
                           .number("--invoices", &invoices)
                           .number("--runs", &runs, 1)
                           .number("--history", &history, 0)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());

    printing::registerSqlFunctions();  // the invoice's quantities in words
    bench::Session session;
    std::printf("load average %s\n", qPrintable(loadAverage()));

    bool ok = true;
    try {
        ok = bench::eachBackend("printdata", sqlite, pg, [&](bench::Databases& dbs, const QString& server) {
            const double bar = server.isEmpty() ? 3.0 : 4.0;
            bench::Figures own, two;
            std::vector<int> ownRows, twoRows;
            bool passed =
                runBackend(dbs.make(QStringLiteral("own")), dbs.backend(), bar, lines, invoices, runs, bench::History(), own, ownRows);
            if (history > 0) {
                // The year before the program's own: its deliveries, each billed and settled, on the products and
                // customers of the year.
                bench::History h;
                h.documents = history;
                h.last = kYearStart.addDays(-1);
                h.productPrefix = QStringLiteral("P");
                h.productWidth = 0;
                h.products = 500;
                h.partnerPrefix = QStringLiteral("C");
                h.partnerWidth = 5;
                h.partners = kCustomers;
                h.warehouse = QStringLiteral("G1");
                h.sales = h.receivables = h.taxInvoices = true;
                passed = runBackend(dbs.make(QStringLiteral("two_years")), dbs.backend(), bar, lines, invoices, runs, h, two, twoRows) && passed;
                passed = bench::reportGrowth(dbs.backend(), own, two) && passed;
                // The history is invoiced in full and dated before the year: every list gives the rows it gave.
                if (twoRows != ownRows) {
                    std::printf("%-10s the rows behind two years differ from the year's own: MISSED\n", dbs.backend());
                    passed = false;
                }
            }
            return passed;
        }, keep);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_printdata: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
