// Order benchmark, on SQLite (temporary files) and on PostgreSQL (databases created for the run and dropped
// afterwards): the outstanding purchase-order report (clsOrderBeli::OpenReportData, lines and charges, all
// suppliers) and the outstanding purchase-request report (clsOrderBeliReq::OpenReportData) over N approved
// orders of 5 lines and one charge each and N approved requests of 5 lines, dated evenly over the two years
// before today. Order n takes request n line by line (but one in four of the latest orders names none), and a
// posted receipt brings what order n ordered. The last 20,000 orders and requests are open: one receipt in two
// brings their orders in part (the others nothing), one order in twenty is cancelled, one request in ten; every
// earlier order is received in full and marked complete, every earlier request ordered in full, as a shop's old
// documents are: the reports list as many rows at any N, and their time must not grow with the history. The rows
// are written as the documents' own roads leave them, with what the receipts brought (what the orders took) kept
// on each order (request) line and the waiting flag on each header, as the receipts' posting and the orders'
// approval keep them. The sales side is laid out as the purchase orders are: N approved sales orders of 5 lines and
// one charge, sales order n delivered by a posted sale document when purchase order n is received, measured by the
// outstanding sales-order report (clsOrderJual::OpenReportData, lines and charges, every customer), which lists as
// many rows as the purchase-order report.
//
//   bench_orders [--orders N] [--smaller M] [--runs R] [--no-sqlite] [--keep] [PostgreSQL connection string]
//
// Defaults: N 20,000, R 3. With --smaller, a company of M orders is measured beside the one of N, the two in
// turn, and the growth stated: the guard's two-year run takes N 365,000 (1,825,000 order lines, as many request
// and receipt lines) beside M 40,000. Each report's rows are checked against the count the data gives for any N,
// and the digest of every row of each report (in the report's order) is printed for each size, so that a changed
// statement is seen to give the rows its predecessor gave.
// --keep leaves the databases in place (their names are printed).
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Bars: 2 s on SQLite, 3 s on
// PostgreSQL for each report (median of the runs), and with --smaller the fastest run at N within 1.5 x the
// fastest at M. Exit status: 0 when every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "SeriesFill.h"
#include "Session.h"
#include "TwoSizes.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/clsOrderBeliReq.h"
#include "sales/clsOrderJual.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

using namespace bench;

namespace {

constexpr int kOpen = 20000;  // the latest orders and requests
constexpr int kLines = 5;

// The layout of a company of `orders` orders (and as many requests); the reports' rows follow from it.
struct Company {
    int orders = 0;
    int firstOpen() const { return std::max(0, orders - kOpen); }
    // Order n: cancelled one in twenty, complete before the open ones; received (by one receipt of its own)
    // when not cancelled and either old or even.
    static bool cancelled(int n) { return n % 20 == 0; }
    // An open request cancelled; an open order naming no request.
    static bool requestCancelled(int r) { return r % 10 == 5; }
    static bool namesNoRequest(int n) { return n % 4 == 3; }
    // The open orders' outstanding lines and charges: a received one brought lines 0 and 1 in full, line 2 in
    // half, the charge; one not received shows its 5 lines and its charge.
    int orderRows() const
    {
        int rows = 0;
        for (int n = firstOpen(); n < orders; ++n)
            if (!cancelled(n))
                rows += n % 2 == 0 ? 3 : kLines + 1;
        return rows;
    }
    // The open requests' outstanding lines: line 4 asks 15 where its order line takes 10; all 5 lines of a
    // request no order names.
    int requestRows() const
    {
        int rows = 0;
        for (int r = firstOpen(); r < orders; ++r)
            if (!requestCancelled(r))
                rows += namesNoRequest(r) ? kLines : 1;
        return rows;
    }
};

void fill(db::Connection& cnn, const Company& c)
{
    SeriesFill f(cnn);
    const auto orderNo = [](const QString& x) { return SeriesFill::number("OP-", x, 9); };
    const auto requestNo = [](const QString& x) { return SeriesFill::number("PR-", x, 9); };
    const auto receiptNo = [](const QString& x) { return SeriesFill::number("PB-", x, 9); };
    const QString vendor = SeriesFill::number("V", QStringLiteral("n % 500"), 4);
    // Line n of any kind is line n mod 5 of document n / 5, on product 7 (n / 5) + 311 (n mod 5).
    const QString product = SeriesFill::number("S", QStringLiteral("(n / 5 * 7 + n % 5 * 311) % 2000"), 5);
    const auto date = [&](const QString& x) { return f.daysBefore(QStringLiteral("(729 - CAST(%1 AS BIGINT) * 730 / %2)").arg(x).arg(c.orders)); };
    const QString open = QString::number(c.firstOpen());
    // Order x is received: not cancelled, and old or even.
    const auto received = [&](const QString& x) { return QStringLiteral("(%1) % 20 <> 0 AND ((%1) < %2 OR (%1) % 2 = 0)").arg(x, open); };
    f.withoutIndexes({QStringLiteral("Inv_Supplier"), QStringLiteral("Inv_Order_Pembelian"), QStringLiteral("Inv_Order_Pembelian_Detail"),
                      QStringLiteral("Inv_Order_Pembelian_Charges"), QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"),
                      QStringLiteral("Inv_Pembelian_Charges"), QStringLiteral("Inv_Order_Request"), QStringLiteral("Inv_Order_Request_Detail")},
                     [&] {
                         insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit, Merek_Id)"), 4, 2000,
                                    [&](int i, QVariantList& v) {
                                        v << QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')) << QStringLiteral("Produk %1").arg(i)
                                          << QStringLiteral("PCS") << QStringLiteral("M%1").arg(i % 20);
                                    });
                         f.insert(QStringLiteral("INSERT INTO Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name)"),
                                  QStringLiteral("?, ?, %1, 'Pemasok ' || n").arg(SeriesFill::number("V", QStringLiteral("n"), 4)), 500);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Request (PTID, LOID, Order_No, Tgl_Order, Keterangan, Operator, Posted, "
                                                 "Closed, Approve_By, Terbuka)"),
                                  QStringLiteral("?, ?, %1, %2, '', 'ADMIN', 1, CASE WHEN n < %3 THEN 1 WHEN n % 10 = 5 THEN 2 ELSE 0 END, 'ADMIN', "
                                                 "CASE WHEN n < %3 THEN 0 ELSE 1 END")
                                      .arg(requestNo(QStringLiteral("n")), date(QStringLiteral("n")), open),
                                  c.orders);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Request_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Keterangan, "
                                                 "DueDate, QtyDiorder)"),
                                  QStringLiteral("?, ?, %1, %2, 'PCS', CASE WHEN n / 5 >= %3 AND n % 5 = 4 THEN 15 ELSE 10 END, '', %4, "
                                                 "CASE WHEN n / 5 >= %3 AND n / 5 % 4 = 3 THEN 0 ELSE 10 END")
                                      .arg(requestNo(QStringLiteral("n / 5")), product, open, date(QStringLiteral("n / 5"))),
                                  qint64(c.orders) * kLines);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Vendor_Id, "
                                                 "Currency_Id, Rate, PCTPPN, PCTDISC, JLHDISC, Posted, Closed, Approve_By, Terbuka)"),
                                  QStringLiteral("?, ?, %1, %2, %3, %4, 'IDR', 1, 11, 0, 0, 1, CASE WHEN n % 20 = 0 THEN 2 WHEN n < %5 THEN 1 ELSE 0 "
                                                 "END, 'ADMIN', CASE WHEN n % 20 = 0 OR (n < %5 AND %6) THEN 0 ELSE 1 END")
                                      .arg(orderNo(QStringLiteral("n")), date(QStringLiteral("n")), date(QStringLiteral("n")), vendor, open,
                                           received(QStringLiteral("n"))),
                                  c.orders);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, "
                                                 "PctDisc, PctDisc2, PctDisc3, PctDisc4, JlhDisc, PRNO, QtyTerima)"),
                                  QStringLiteral("?, ?, %1, %2, 'PCS', 10, 1000 + n % 997, 0, 0, 0, 0, 0, CASE WHEN n / 5 >= %3 AND n / 5 % 4 = 3 "
                                                 "THEN '' ELSE %4 END, CASE WHEN %5 AND (n / 5 < %3 OR n % 5 < 3) THEN "
                                                 "CASE WHEN n / 5 < %3 OR n % 5 < 2 THEN 10 ELSE 5 END ELSE 0 END")
                                      .arg(orderNo(QStringLiteral("n / 5")), product, open, requestNo(QStringLiteral("n / 5")),
                                           received(QStringLiteral("n / 5"))),
                                  qint64(c.orders) * kLines);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Pembelian_Charges (PTID, LOID, Order_No, AccId, Description, Qty, Harga, "
                                                 "Unit, Amount, QtyTerima)"),
                                  QStringLiteral("?, ?, %1, '6100', 'Biaya Kirim', 1, 50000, 'LOT', 50000, CASE WHEN %2 THEN 1 ELSE 0 END")
                                      .arg(orderNo(QStringLiteral("n")), received(QStringLiteral("n"))),
                                  c.orders);
                         // Receipt n brings order n.
                         f.insert(QStringLiteral("INSERT INTO Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, "
                                                 "Currency_Id, Posted)"),
                                  QStringLiteral("?, ?, 'B', %1, %2, %3, %4, 'IDR', 1")
                                      .arg(receiptNo(QStringLiteral("n")), orderNo(QStringLiteral("n")), date(QStringLiteral("n")), vendor),
                                  c.orders, received(QStringLiteral("n")));
                         f.insert(QStringLiteral("INSERT INTO Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga)"),
                                  QStringLiteral("?, ?, 'B', %1, %2, 'PCS', CASE WHEN n / 5 < %3 OR n % 5 < 2 THEN 10 ELSE 5 END, 1000")
                                      .arg(receiptNo(QStringLiteral("n / 5")), product, open),
                                  qint64(c.orders) * kLines,
                                  received(QStringLiteral("n / 5")) + QStringLiteral(" AND (n / 5 < %1 OR n % 5 < 3)").arg(open));
                         f.insert(QStringLiteral("INSERT INTO Inv_Pembelian_Charges (PTID, LOID, Tipe, NoFaktur, AccId, Description, Unit, Qty, "
                                                 "Harga, Amount)"),
                                  QStringLiteral("?, ?, 'B', %1, '6100', 'Biaya Kirim', 'LOT', 1, 50000, 50000").arg(receiptNo(QStringLiteral("n"))),
                                  c.orders, received(QStringLiteral("n")));
                     });
    // The sales side, laid out as the purchase orders are: sales order n of customer n mod 500, delivered by posted
    // sale n when the purchase order n would be received (old ones in full and marked complete, the open even ones
    // in part), one in twenty cancelled; what the sale brought kept on each order line and charge, and the waiting
    // flag on each header, as the sales' posting keeps them.
    const auto salesOrderNo = [](const QString& x) { return SeriesFill::number("OJ-", x, 9); };
    const auto saleNo = [](const QString& x) { return SeriesFill::number("SJ-", x, 9); };
    const QString customer = SeriesFill::number("C", QStringLiteral("n % 500"), 4);
    f.withoutIndexes({QStringLiteral("Inv_BP"), QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Inv_Order_Penjualan_Detail"),
                      QStringLiteral("Inv_Order_Penjualan_Charges"), QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail"),
                      QStringLiteral("Inv_Penjualan_Charges")},
                     [&] {
                         f.insert(QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name)"),
                                  QStringLiteral("%1, 'Pelanggan ' || n").arg(SeriesFill::number("C", QStringLiteral("n"), 4)), 500);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, "
                                                 "Currency_Id, Rate, PctPPN, PctDisc, JlhDisc, Posted, Closed, Approve_By, Operator, Terbuka)"),
                                  QStringLiteral("?, ?, %1, %2, %2, %3, 'IDR', 1, 11, 0, 0, 1, CASE WHEN n % 20 = 0 THEN 2 WHEN n < %4 THEN 1 "
                                                 "ELSE 0 END, 'ADMIN', 'ADMIN', CASE WHEN n < %4 AND %5 THEN 0 ELSE 1 END")
                                      .arg(salesOrderNo(QStringLiteral("n")), date(QStringLiteral("n")), customer, open,
                                           received(QStringLiteral("n"))),
                                  c.orders);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, "
                                                 "Amount, PctDisc, JlhDisc, PRNO, QtyKirim)"),
                                  QStringLiteral("?, ?, %1, %2, 'PCS', 10, 1000 + n % 997, 10 * (1000 + n % 997), 0, 0, '', CASE WHEN %3 AND "
                                                 "(n / 5 < %4 OR n % 5 < 3) THEN CASE WHEN n / 5 < %4 OR n % 5 < 2 THEN 10 ELSE 5 END ELSE 0 END")
                                      .arg(salesOrderNo(QStringLiteral("n / 5")), product, received(QStringLiteral("n / 5")), open),
                                  qint64(c.orders) * kLines);
                         f.insert(QStringLiteral("INSERT INTO Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, Qty, "
                                                 "Harga, Unit, Amount, PRNO, QtyKirim)"),
                                  QStringLiteral("?, ?, %1, '4100', 'Ongkos Kirim', 1, 50000, 'LOT', 50000, '', CASE WHEN %2 THEN 1 ELSE 0 END")
                                      .arg(salesOrderNo(QStringLiteral("n")), received(QStringLiteral("n"))),
                                  c.orders);
                         f.insert(QStringLiteral("INSERT INTO Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, "
                                                 "Currency_Id, Posted)"),
                                  QStringLiteral("?, ?, 'S', %1, %2, %3, %4, 'IDR', 1")
                                      .arg(saleNo(QStringLiteral("n")), salesOrderNo(QStringLiteral("n")), date(QStringLiteral("n")), customer),
                                  c.orders, received(QStringLiteral("n")));
                         f.insert(QStringLiteral("INSERT INTO Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, Qty, Harga)"),
                                  QStringLiteral("?, ?, %1, 'S', %2, 'PCS', CASE WHEN n / 5 < %3 OR n % 5 < 2 THEN 10 ELSE 5 END, 1000")
                                      .arg(saleNo(QStringLiteral("n / 5")), product, open),
                                  qint64(c.orders) * kLines,
                                  received(QStringLiteral("n / 5")) + QStringLiteral(" AND (n / 5 < %1 OR n % 5 < 3)").arg(open));
                         f.insert(QStringLiteral("INSERT INTO Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Unit, Qty, "
                                                 "Harga, Amount)"),
                                  QStringLiteral("?, ?, %1, 'S', '4100', 'Ongkos Kirim', 'LOT', 1, 50000, 50000").arg(saleNo(QStringLiteral("n"))),
                                  c.orders, received(QStringLiteral("n")));
                     });
}

// The reports once: their seconds, their rows checked; the digest of each report's rows kept in `digests` the
// first time.
std::vector<double> measure(db::Connection& cnn, const Company& c, std::vector<QString>& digests)
{
    digests.resize(3);
    const auto digestOnce = [&](size_t figure, db::Recordset& rs) {
        if (digests[figure].isEmpty())
            digests[figure] = bench::rowsDigest(rs);
    };
    oCnn = &cnn;
    std::vector<double> took;
    {
        clsOrderBeli o;
        o.R_OS = QStringLiteral("1");
        o.R_Data_Print = QStringLiteral("1");
        o.R_Currency = QStringLiteral("IDR");
        QElapsedTimer run;
        run.start();
        o.OpenReportData();
        took.push_back(seconds(run));
        db::Recordset* rs = o.DataSource(0);
        check(rs && rs->isOpen(), QStringLiteral("the order report: ") + sErrMsg);
        check(rs->RecordCount() == c.orderRows(),
              QStringLiteral("the order report: %1 rows, %2 expected").arg(rs->RecordCount()).arg(c.orderRows()));
        digestOnce(0, *rs);
    }
    {
        clsOrderBeliReq q;
        q.R_OS = QStringLiteral("1");
        QElapsedTimer run;
        run.start();
        q.OpenReportData();
        took.push_back(seconds(run));
        db::Recordset* rs = q.DataSource(0);
        check(rs && rs->isOpen(), QStringLiteral("the request report: ") + sErrMsg);
        check(rs->RecordCount() == c.requestRows(),
              QStringLiteral("the request report: %1 rows, %2 expected").arg(rs->RecordCount()).arg(c.requestRows()));
        digestOnce(1, *rs);
    }
    {
        clsOrderJual o;
        o.R_OS = QStringLiteral("1");
        o.R_Data_Print = QStringLiteral("1");
        o.R_Currency = QStringLiteral("IDR");
        QElapsedTimer run;
        run.start();
        o.OpenReportData();
        took.push_back(seconds(run));
        db::Recordset* rs = o.DataSource(0);
        check(rs && rs->isOpen(), QStringLiteral("the sales-order report: ") + sErrMsg);
        check(rs->RecordCount() == c.orderRows(),
              QStringLiteral("the sales-order report: %1 rows, %2 expected").arg(rs->RecordCount()).arg(c.orderRows()));
        digestOnce(2, *rs);
    }
    oCnn = nullptr;
    return took;
}

bool runBackend(const DatabaseMaker& database, const char* name, const std::vector<Company>& companies, int runs, double bar)
{
    std::vector<db::Connection> cnn(companies.size());
    makeCompanies(
        database, name, cnn, [&](size_t i) { return QStringLiteral("%1 orders and requests").arg(companies[i].orders); },
        [&](db::Connection& c, size_t i) { fill(c, companies[i]); });
    struct Figure {
        const char* name;
        const char* documents;
        int (Company::*rows)() const;
    };
    const Figure figures[] = {{"outstanding order report", "orders", &Company::orderRows},
                              {"outstanding request report", "requests", &Company::requestRows},
                              {"outstanding sales-order report", "sales orders", &Company::orderRows}};
    const size_t count = std::size(figures);
    std::vector<std::vector<QString>> digests(companies.size());
    const Runs took = inTurn(companies.size(), count, runs, [&](size_t i) { return measure(cnn[i], companies[i], digests[i]); });
    bool ok = true;
    for (size_t figure = 0; figure < count; ++figure) {
        const Figure& f = figures[figure];
        std::vector<Sized> sizes;
        for (size_t i = 0; i < companies.size(); ++i) {
            const Company& c = companies[i];
            sizes.push_back({QStringLiteral("%1 %2 (%3 lines)").arg(c.orders).arg(QLatin1String(f.documents)).arg(qint64(c.orders) * kLines),
                             (c.*f.rows)(), took[i][figure]});
        }
        ok = stateFigure(name, f.name, sizes, bar) && ok;
        for (size_t i = 0; i < companies.size(); ++i)
            std::printf("%s %s: rows' digest at %d orders %s\n", name, f.name, companies[i].orders, qPrintable(digests[i][figure]));
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int orders = 20000, smaller = 0, runs = 3;
    bool sqlite = true, keep = false;
    const QString pg = bench::CommandLine()
                           .number("--orders", &orders, 100)
                           .number("--smaller", &smaller, 0)
                           .number("--runs", &runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .flag("--keep", &keep)
                           .read(app.arguments());
    std::vector<Company> companies;
    if (smaller > 0)
        companies.push_back(Company{std::max(100, smaller)});
    companies.push_back(Company{orders});
    bench::Session session;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    bool ok = true;
    try {
        ok = onBackends("orders", sqlite, pg, keep, [&](const char* backend, const DatabaseMaker& database) {
            return runBackend(database, backend, companies, runs, std::strcmp(backend, "SQLite") == 0 ? 2.0 : 3.0);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_orders: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
