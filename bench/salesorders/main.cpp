// Sales-order benchmark, on SQLite (temporary files) and on PostgreSQL (databases created for the run and dropped
// afterwards):
//   - picker: the approved open orders of one customer (clsOrderJual::OpenDataLookUp, query and fetch) among N
//     orders of L lines and one charge each, dated evenly over the two years before today, one customer for
//     every 100 orders (a shop that grows gains customers rather than selling more to each: one customer's
//     picker reads as many orders at any N, and so must its time);
//   - open quotation lines: clsOrderJual::OpenDataOSReq for a customer whose 500 quotations hold 5,000 lines
//     and 500 charges, a quarter of them ordered in part, among N / 20 quotations of other customers that every
//     fourth order line and every eighth charge names.
//
//   bench_salesorders [--orders N] [--lines L] [--smaller M] [--runs R] [--no-sqlite] [--keep]
//                     [PostgreSQL connection string]
//
// Defaults: N 200,000, L 3, R 3. With --smaller, a company of M orders of L lines is measured beside the one of N,
// the two in turn, and each figure's growth stated: the guard's two-year run takes N 365,000 and L 5 (1,825,000
// order lines) beside M 40,000 (200,000). Each figure's rows are checked against the count the data gives for
// any N. --keep leaves the databases in place (their names are printed) for a look at the plans.
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: 0.5 s each (median
// of the runs), and with --smaller the fastest run at N within 1.5 x the fastest at M (or under 0.05 s). Exit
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
#include "sales/clsOrderJual.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace bench;

namespace {

constexpr int kOrdersPerCustomer = 100;
constexpr int kTargetQuotations = 500;  // of customer C00000, 10 lines and one charge each
constexpr int kPickedCustomer = 42;
constexpr double kBar = 0.5;
constexpr double kGrowthBar = 1.5;
constexpr double kNoise = 0.05;  // seconds: a run shorter than this is flat whatever its ratio

QString customer(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }
QString stock(int i) { return QStringLiteral("S%1").arg(i % 2000, 5, 10, QLatin1Char('0')); }

// The layout of a company of `orders` orders of `lines` lines; every count a figure must give follows from it.
struct Company {
    int orders = 0;
    int lines = 3;
    int customers() const { return std::max(kPickedCustomer + 1, orders / kOrdersPerCustomer); }
    int otherQuotations() const { return std::max(1, orders / 20); }
    // Order i: customer i mod C; its state from the customer's count of orders so far: 8 in 10 approved, half of
    // them open, the rest complete or cancelled.
    int state(int i) const { return (i / customers()) % 10; }
    int pickerRows() const
    {
        int n = 0;
        for (int i = kPickedCustomer; i < orders; i += customers())
            n += state(i) < 5;
        return n;
    }
    // Every line and charge of the target customer's quotations stays open (a quarter ordered 10 of 50).
    static int openQuotationRows() { return kTargetQuotations * 10 + kTargetQuotations; }
};

void fill(db::Connection& cnn, const Company& c)
{
    SeriesFill f(cnn);
    const QString n = QStringLiteral("n");
    const auto orderNo = [](const QString& x) { return SeriesFill::number("OJ-", x, 9); };
    const auto quotationNo = [](const QString& x) { return SeriesFill::number("QT-", x, 9); };
    const QString customerOf = QStringLiteral("'C' || right('00000' || (%1), 5)");
    const int customers = c.customers(), quotations = kTargetQuotations + c.otherQuotations();
    // Order i's days before today: evenly over the two years.
    const QString daysAgo = QStringLiteral("(729 - CAST(n AS BIGINT) * 730 / %1)").arg(c.orders);
    f.withoutIndexes({QStringLiteral("Inv_Customer"), QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Inv_Order_Penjualan_Detail"),
                      QStringLiteral("Inv_Order_Penjualan_Charges"), QStringLiteral("Inv_Quotation"), QStringLiteral("Inv_Quotation_Detail"),
                      QStringLiteral("Inv_Quotation_Charges")},
                     [&] {
                         insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit)"), 3, 2000, [&](int i, QVariantList& v) {
                             v << stock(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS");
                         });
                         f.insert(QStringLiteral("INSERT INTO Inv_Customer (PTID, LOID, Cust_Id, Cust_Name)"),
                                  QStringLiteral("?, ?, %1, 'Pelanggan ' || n").arg(customerOf.arg(n)), customers);
                         const QString state = QStringLiteral("((n / %1) % 10)").arg(customers);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, "
                                                 "Currency_Id, Rate, PctPPN, PctDisc, JlhDisc, Posted, Closed, Approve_By)"),
                                  QStringLiteral("?, ?, %1, %2, %2, %3, 'IDR', 1, 11, 0, 0, CASE WHEN %4 < 8 THEN 1 ELSE 0 END, "
                                                 "CASE WHEN %4 < 5 THEN 0 WHEN %4 < 8 THEN 1 ELSE 2 END, 'ADMIN'")
                                      .arg(orderNo(n), f.daysBefore(daysAgo), customerOf.arg(QStringLiteral("n % %1").arg(customers)), state),
                                  c.orders);
                         // Line k of the orders is line k mod L of order k / L; every fourth names a quotation of
                         // another customer.
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, "
                                                 "Amount, PRNO)"),
                                  QStringLiteral("?, ?, %1, 'S' || right('00000' || (n %% 2000), 5), 'PCS', 1 + n %% 20, CAST(n AS BIGINT) * 7919 %% 100000, "
                                                 "(1 + n %% 20) * (CAST(n AS BIGINT) * 7919 %% 100000), CASE WHEN n %% 4 = 0 THEN %2 ELSE '' END")
                                      .replace(QStringLiteral("%%"), QStringLiteral("%"))
                                      .arg(orderNo(QStringLiteral("n / %1").arg(c.lines)),
                                           quotationNo(QStringLiteral("%1 + n * 7 % %2").arg(kTargetQuotations).arg(c.otherQuotations()))),
                                  qint64(c.orders) * c.lines);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, Qty, "
                                                 "Harga, Unit, Amount, PRNO)"),
                                  QStringLiteral("?, ?, %1, '6100', 'Biaya Kirim', 1, 50000, 'LOT', 50000, CASE WHEN n % 8 = 0 THEN %2 ELSE '' END")
                                      .arg(orderNo(n), quotationNo(QStringLiteral("%1 + n * 11 % %2").arg(kTargetQuotations).arg(c.otherQuotations()))),
                                  c.orders);
                         f.insert(QStringLiteral("INSERT INTO Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Operator, Posted, Closed)"),
                                  QStringLiteral("?, ?, %1, %2, CASE WHEN n < %3 THEN 'C00000' ELSE %4 END, 'ADMIN', 1, 0")
                                      .arg(quotationNo(n), f.daysBefore(QStringLiteral("(n % 365)")))
                                      .arg(kTargetQuotations)
                                      .arg(customerOf.arg(QStringLiteral("1 + n % %1").arg(customers - 1))),
                                  quotations);
                         // The target customer's quotations have 10 lines each, the others 5.
                         const int targetLines = kTargetQuotations * 10;
                         f.insert(QStringLiteral("INSERT INTO Inv_Quotation_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount, PctDisc)"),
                                  QStringLiteral("?, ?, CASE WHEN n < %1 THEN %2 ELSE %3 END, %4, 'PCS', 50, 1000, 50000, 0")
                                      .arg(targetLines)
                                      .arg(quotationNo(QStringLiteral("n / 10")),
                                           quotationNo(QStringLiteral("%1 + (n - %2) / 5").arg(kTargetQuotations).arg(targetLines)),
                                           QStringLiteral("'S' || right('00000' || (n * 13 % 2000), 5)")),
                                  targetLines + qint64(c.otherQuotations()) * 5);
                         f.insert(QStringLiteral("INSERT INTO Inv_Quotation_Charges (PTID, LOID, Order_No, AccId, Description, Unit, Qty, Harga, Amount)"),
                                  QStringLiteral("?, ?, %1, '6100', 'Biaya Kirim', 'LOT', 3, 100, 300").arg(quotationNo(n)), kTargetQuotations);
                         // A quarter of the target customer's quotation lines ordered in part (10 of 50), by orders
                         // numbered after the company's.
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, "
                                                 "Amount, PRNO)"),
                                  QStringLiteral("?, ?, %1, 'S' || right('00000' || (n * 4 * 13 % 2000), 5), 'PCS', 10, 1000, 10000, %2")
                                      .arg(orderNo(QStringLiteral("%1 + n / 10").arg(c.orders)), quotationNo(QStringLiteral("n * 4 / 10"))),
                                  targetLines / 4);
                     });
}

// One figure: how the record set is opened and the rows it must give.
struct Figure {
    const char* name;
    std::function<db::Recordset*(clsOrderJual& o)> open;
    std::function<int(const Company&)> rows;
};

const std::vector<Figure>& figures()
{
    static const std::vector<Figure> all{
        {"picker of one customer's approved open orders",
         [](clsOrderJual& o) {
             o.CUST_ID = customer(kPickedCustomer);
             o.OpenDataLookUp();
             return o.DataSource(0);
         },
         [](const Company& c) { return c.pickerRows(); }},
        {"open quotation lines of one customer",
         [](clsOrderJual& o) {
             o.OpenDataOSReq(customer(0));
             return o.DataSource(4);
         },
         [](const Company&) { return Company::openQuotationRows(); }},
    };
    return all;
}

// Each figure once on one company, its rows checked: the seconds of each.
std::vector<double> measure(db::Connection& cnn, const Company& c)
{
    oCnn = &cnn;
    std::vector<double> took;
    for (const Figure& f : figures()) {
        clsOrderJual o;
        QElapsedTimer t;
        t.start();
        db::Recordset* rs = f.open(o);
        took.push_back(seconds(t));
        check(rs && rs->isOpen(), QStringLiteral("%1: the query: %2").arg(QLatin1String(f.name), sErrMsg));
        check(rs->RecordCount() == f.rows(c),
              QStringLiteral("%1: %2 rows, %3 expected").arg(QLatin1String(f.name)).arg(rs->RecordCount()).arg(f.rows(c)));
    }
    oCnn = nullptr;
    return took;
}

// The companies (the smaller first when there are two) filled, then measured in turn `runs` times.
bool runBackend(const DatabaseMaker& database, const char* name, const std::vector<Company>& companies, int runs)
{
    std::vector<db::Connection> cnn(companies.size());
    makeCompanies(
        database, name, cnn,
        [&](size_t i) { return QStringLiteral("%1 orders of %2 lines").arg(companies[i].orders).arg(companies[i].lines); },
        [&](db::Connection& c, size_t i) { fill(c, companies[i]); });
    const Runs took = inTurn(companies.size(), figures().size(), runs, [&](size_t i) { return measure(cnn[i], companies[i]); });
    bool ok = true;
    for (size_t f = 0; f < figures().size(); ++f) {
        std::vector<Sized> sizes;
        for (size_t i = 0; i < companies.size(); ++i)
            sizes.push_back({QStringLiteral("%1 orders (%2 lines)").arg(companies[i].orders).arg(qint64(companies[i].orders) * companies[i].lines),
                             figures()[f].rows(companies[i]), took[i][f]});
        ok = stateFigure(name, figures()[f].name, sizes, kBar, kGrowthBar, kNoise) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int orders = 200000, lines = 3, smaller = 0, runs = 3;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--orders", &orders, 1000)
                           .number("--lines", &lines, 1)
                           .number("--smaller", &smaller, 0)
                           .number("--runs", &runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    std::vector<Company> companies;
    if (smaller > 0)
        companies.push_back(Company{std::max(1000, smaller), lines});
    companies.push_back(Company{orders, lines});
    bench::Session session;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    bool ok = true;
    try {
        ok = onBackends("salesorders", sqlite, pg, keep,
                        [&](const char* backend, const DatabaseMaker& database) { return runBackend(database, backend, companies, runs); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_salesorders: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
