// Quotation benchmark, on SQLite (temporary files) and on PostgreSQL (databases created for the run and dropped
// afterwards): the outstanding-quotation report (clsQuotation::OpenReportData, mode "1", query and fetch) over N
// posted quotations of 5 lines and one charge each, dated evenly over the two years before today, with 2 N lines
// (N / 2 orders, one in five not approved) and N / 4 charges of sales orders naming them. The last 20,000
// quotations are open, one in ten of them cancelled; every earlier one is complete, as a shop's old quotations
// are: the report lists as many rows at any N, and its time must not grow with the history.
//
//   bench_quotations [--quotations N] [--smaller M] [--runs R] [--no-sqlite] [--keep] [PostgreSQL connection string]
//
// Defaults: N 20,000, R 3. With --smaller, a company of M quotations is measured beside the one of N, the two in
// turn, and the growth stated: the guard's two-year run takes N 365,000 (1,825,000 quotation lines) beside M
// 40,000. The report's rows are checked against the count the data gives for any N. --keep leaves the databases
// in place (their names are printed).
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: 2 s on SQLite, 3 s on
// PostgreSQL (median of the runs), and with --smaller the fastest run at N within 1.5 x the fastest at M. Exit
// status: 0 when every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "SeriesFill.h"
#include "Session.h"
#include "TwoSizes.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "sales/clsQuotation.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace bench;

namespace {

constexpr int kOpen = 20000;  // the latest quotations, open but one in ten
constexpr int kLines = 5;

QString stock(int i) { return QStringLiteral("S%1").arg(i % 2000, 5, 10, QLatin1Char('0')); }

// The layout of a company of `quotations` quotations; the report's rows follow from it.
struct Company {
    int quotations = 0;
    int customers() const { return std::max(1000, quotations / 20); }
    qint64 orderLines() const { return qint64(quotations) * 2; }
    int orders() const { return int(orderLines() / 4); }
    int charges() const { return quotations / 4; }
    bool open(int q) const { return q >= quotations - kOpen && q % 10 != 0; }
    // Order line k names quotation (k x 7919) mod N and its line k mod 5.
    int quotationOf(qint64 k) const { return int(k * 7919 % quotations); }
    bool approved(qint64 order) const { return order % 5 != 0; }
    // The open quotations' lines not taken in full by approved orders, and their charges no approved order
    // carries.
    int reportRows() const
    {
        std::vector<int> taken(size_t(quotations) * kLines, 0);
        for (qint64 k = 0; k < orderLines(); ++k)
            if (approved(k / 4))
                taken[size_t(quotationOf(k)) * kLines + size_t(k % kLines)] += int(1 + k % 20);
        std::vector<char> chargeTaken(size_t(quotations), 0);
        for (int i = 0; i < charges(); ++i)
            if (approved(i % orders()))
                chargeTaken[size_t(i) * 4] = 1;
        int rows = 0;
        for (int q = 0; q < quotations; ++q) {
            if (!open(q))
                continue;
            for (int j = 0; j < kLines; ++j)
                rows += taken[size_t(q) * kLines + size_t(j)] < 20;
            rows += !chargeTaken[size_t(q)];
        }
        return rows;
    }
};

void fill(db::Connection& cnn, const Company& c)
{
    SeriesFill f(cnn);
    const auto quotationNo = [](const QString& x) { return SeriesFill::number("QT-", x, 9); };
    const auto orderNo = [](const QString& x) { return SeriesFill::number("OJ-", x, 9); };
    const auto customerOf = [](const QString& x) { return SeriesFill::number("C", x, 5); };
    const QString daysAgo = QStringLiteral("(729 - CAST(n AS BIGINT) * 730 / %1)").arg(c.quotations);
    f.withoutIndexes({QStringLiteral("Inv_BP"), QStringLiteral("Inv_Quotation"), QStringLiteral("Inv_Quotation_Detail"),
                      QStringLiteral("Inv_Quotation_Charges"), QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Inv_Order_Penjualan_Detail"),
                      QStringLiteral("Inv_Order_Penjualan_Charges")},
                     [&] {
                         insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit)"), 3, 2000, [&](int i, QVariantList& v) {
                             v << stock(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS");
                         });
                         f.insert(QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name)"),
                                  QStringLiteral("%1, 'Pelanggan ' || n").arg(customerOf(QStringLiteral("n"))), c.customers());
                         f.insert(QStringLiteral("INSERT INTO Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, PctPPN, "
                                                 "Operator, Posted, Closed, CustRefNo)"),
                                  QStringLiteral("?, ?, %1, %2, %3, 'IDR', 11, 'ADMIN', 1, CASE WHEN n < %4 THEN 1 WHEN n % 10 = 0 THEN 1 ELSE 0 END, "
                                                 "CASE WHEN n % 3 = 0 THEN 'PO-' || n ELSE '' END")
                                      .arg(quotationNo(QStringLiteral("n")), f.daysBefore(daysAgo),
                                           customerOf(QStringLiteral("n % %1").arg(c.customers())))
                                      .arg(c.quotations - kOpen),
                                  c.quotations);
                         // Line i is line i mod 5 of quotation i / 5, of product 7 (i / 5) + i mod 5.
                         f.insert(QStringLiteral("INSERT INTO Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, "
                                                 "JlhDisc, Ongkir)"),
                                  QStringLiteral("?, ?, %1, %2, 'PCS', 20, 1000, 20000, 0, 10")
                                      .arg(quotationNo(QStringLiteral("n / 5")), SeriesFill::number("S", QStringLiteral("(n / 5 * 7 + n % 5) % 2000"), 5)),
                                  qint64(c.quotations) * kLines);
                         f.insert(QStringLiteral("INSERT INTO Inv_Quotation_Charges (PTID, LOID, Order_No, AccId, Description, Unit, Qty, Harga, "
                                                 "Amount)"),
                                  QStringLiteral("?, ?, %1, '4100', 'Biaya Kirim', 'LOT', 1, 300, 300").arg(quotationNo(QStringLiteral("n"))),
                                  c.quotations);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, "
                                                 "Posted, Closed)"),
                                  QStringLiteral("?, ?, %1, %2, %3, 'IDR', CASE WHEN n % 5 = 0 THEN 0 ELSE 1 END, 0")
                                      .arg(orderNo(QStringLiteral("n")), f.daysBefore(QStringLiteral("(729 - CAST(n AS BIGINT) * 730 / %1)").arg(c.orders())),
                                           customerOf(QStringLiteral("n % %1").arg(c.customers()))),
                                  c.orders());
                         // Order line k: of order k / 4, naming quotation (k x 7919) mod N on the product of its line
                         // k mod 5.
                         const QString q = QStringLiteral("(CAST(n AS BIGINT) * 7919 % %1)").arg(c.quotations);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, "
                                                 "PRNO)"),
                                  QStringLiteral("?, ?, %1, %2, 'PCS', 1 + n % 20, 1000, 1000, %3")
                                      .arg(orderNo(QStringLiteral("n / 4")), SeriesFill::number("S", QStringLiteral("(%1 * 7 + n % 5) % 2000").arg(q), 5),
                                           quotationNo(q)),
                                  c.orderLines());
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, Qty, Harga, "
                                                 "Amount, PRNO)"),
                                  QStringLiteral("?, ?, %1, '4100', 'Biaya Kirim', 1, 300, 300, %2")
                                      .arg(orderNo(QStringLiteral("n % %1").arg(c.orders())), quotationNo(QStringLiteral("n * 4"))),
                                  c.charges());
                     });
}

// The report once: its seconds, its rows checked.
double measure(db::Connection& cnn, const Company& c)
{
    oCnn = &cnn;
    clsQuotation q;
    q.R_OS = QStringLiteral("1");
    q.R_Currency = QStringLiteral("IDR");
    QElapsedTimer run;
    run.start();
    q.OpenReportData();
    const double took = seconds(run);
    db::Recordset* rs = q.DataSource(0);
    check(rs && rs->isOpen(), QStringLiteral("the report: ") + sErrMsg);
    check(rs->RecordCount() == c.reportRows(),
          QStringLiteral("the report: %1 rows, %2 expected").arg(rs->RecordCount()).arg(c.reportRows()));
    oCnn = nullptr;
    return took;
}

bool runBackend(const DatabaseMaker& database, const char* name, const std::vector<Company>& companies, int runs, double bar)
{
    std::vector<db::Connection> cnn(companies.size());
    makeCompanies(
        database, name, cnn, [&](size_t i) { return QStringLiteral("%1 quotations").arg(companies[i].quotations); },
        [&](db::Connection& c, size_t i) { fill(c, companies[i]); });
    const Runs took = inTurn(companies.size(), 1, runs, [&](size_t i) { return std::vector<double>{measure(cnn[i], companies[i])}; });
    std::vector<Sized> sizes;
    for (size_t i = 0; i < companies.size(); ++i)
        sizes.push_back({QStringLiteral("%1 quotations (%2 lines)").arg(companies[i].quotations).arg(qint64(companies[i].quotations) * kLines),
                         companies[i].reportRows(), took[i][0]});
    return stateFigure(name, "outstanding quotations", sizes, bar);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int quotations = 20000, smaller = 0, runs = 3;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--quotations", &quotations, 100)
                           .number("--smaller", &smaller, 0)
                           .number("--runs", &runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    std::vector<Company> companies;
    if (smaller > 0)
        companies.push_back(Company{std::max(100, smaller)});
    companies.push_back(Company{quotations});
    bench::Session session;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    bool ok = true;
    try {
        ok = onBackends("quotations", sqlite, pg, keep, [&](const char* backend, const DatabaseMaker& database) {
            return runBackend(database, backend, companies, runs, std::strcmp(backend, "SQLite") == 0 ? 2.0 : 3.0);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_quotations: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
