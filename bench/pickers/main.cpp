// Pickers benchmark: how long each picker that offers one partner's posted documents to draw on takes to read
// them, beside a company of a tenth of two years and beside two years of a shop of 500 documents a day of 5
// lines, on SQLite (temporary files) and on PostgreSQL (databases created for the run and dropped afterwards):
// a sales return's sale lines (clsReturJual), a purchase return's receipt lines (clsReturBeli), a receivable
// invoice's deliveries (clsAR), a customer's hand-over receipt's invoices (clsAR, "TTC"), a credit note's sales
// returns (clsNK), a payable invoice's receipts (clsAP) and a debit note's purchase returns (clsDB).
//
//   bench_pickers [--docs N] [--smaller M] [--runs R] [--no-sqlite] [PostgreSQL connection string]
//
// The data of a company of N documents of each side: N posted sales and N posted receipts of 5 lines, dated
// evenly over the two years before today; a posted return of 5 lines for every tenth of them, taking back one of
// every line of its document or (every other return) all of it; the invoices billing every other sale, receipt
// and return; the receivable invoices of the billed sales, three in four settled by a validation. One customer and one supplier for every 200 documents, as a shop that grows gains partners rather
// than selling more to each: what one partner's picker reads stays the same when the company grows, and so must
// its time. Each picker's rows are checked against the count the data gives for any N.
// Defaults: N 365,000 (1,825,000 lines of each side), M 40,000 (200,000 lines), R 3. Bars: every picker in 1 s
// at N on either backend, and its fastest run at N within 1.5 x its fastest at M (or under 0.05 s, where a
// ratio is the machine's noise). The connection string may also
// come from ERP_TEST_PG; without one only SQLite runs. Exit status: 0 when every figure meets its bar, 1 when one
// misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "SeriesFill.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "purchasing/clsReturBeli.h"
#include "receivables/clsAR.h"
#include "receivables/clsNK.h"
#include "sales/clsReturJual.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace bench;

namespace {

constexpr double kBar = 1.0;        // seconds, at the larger company
constexpr double kGrowthBar = 1.5;  // the larger company's fastest run over the smaller one's
constexpr double kNoise = 0.05;     // seconds: a run shorter than this is flat whatever its ratio
constexpr int kDocsPerPartner = 200;
constexpr int kLines = 5;

// The layout of a company of `docs` documents of each side; every count a picker must give follows from it.
struct Company {
    int docs = 0;
    QDate today;
    int partners() const { return std::max(1, docs / kDocsPerPartner); }
    int returns() const { return docs / 10; }
    // Document n's days before today: evenly over two years, none on the 700th day back, where the return
    // pickers' window ends within the day.
    int daysAgo(int n) const
    {
        const int d = 729 - int(qint64(n) * 730 / docs);
        return d == 700 ? 701 : d;
    }
    int partnerOf(int n) const { return n % partners(); }
    // Return m gives back a document of partner m mod P, every tenth of that partner's, its first day after it:
    // every partner has as many returns, half of them whole and half of them billed.
    int returned(int m) const { return m % partners() + partners() * 10 * (m / partners()); }
    bool whole(int m) const { return (m / partners()) % 2 == 1; }
    bool billed(int n) const { return (n / partners()) % 2 == 0; }  // every other document of a partner is billed
    // A billed sale's receivable invoice is settled by a validation but every fourth of the partner's.
    bool unsettled(int n) const { return (n / partners()) % 8 == 0; }
    bool returnBilled(int m) const { return (m / partners()) % 4 < 2; }  // and every other return
    QDate dateOf(int n) const { return today.addDays(-daysAgo(n)); }
    QDate returnDate(int m) const { return std::min(today, dateOf(returned(m)).addDays(1)); }
    // The partner every picker is timed for: the one of the document the eighth return gives back.
    int picked() const { return partnerOf(returned(std::min(7, std::max(0, returns() - 1)))); }

    // What each picker must list for the picked partner.
    int returnableLines() const
    {
        std::vector<char> wholeBack(size_t(docs), 0);
        for (int m = 0; m < returns(); ++m)
            if (whole(m))
                wholeBack[size_t(returned(m))] = 1;
        int n = 0;
        for (int i = 0; i < docs; ++i)
            if (partnerOf(i) == picked() && daysAgo(i) < 700 && !wholeBack[size_t(i)])
                n += kLines;
        return n;
    }
    int unbilledDocuments() const
    {
        int n = 0;
        for (int i = 0; i < docs; ++i)
            n += partnerOf(i) == picked() && !billed(i);
        return n;
    }
    int unsettledInvoices() const
    {
        int n = 0;
        for (int i = 0; i < docs; ++i)
            n += partnerOf(i) == picked() && billed(i) && unsettled(i);
        return n;
    }
    int unbilledReturns() const
    {
        int n = 0;
        for (int m = 0; m < returns(); ++m)
            n += partnerOf(returned(m)) == picked() && !returnBilled(m);
        return n;
    }
};

QString stock(int k) { return QStringLiteral("S%1").arg(k % 2000, 5, 10, QLatin1Char('0')); }
QString partner(int p) { return QStringLiteral("P%1").arg(p, 5, 10, QLatin1Char('0')); }

// One side's documents, returns, lines and invoice lines: `headers` and `lines` the tables, `partnerColumn` the
// customer or supplier, `module` the older invoices' flag, `source` the return line's column naming its document.
struct Side {
    const char* headers;
    const char* lines;
    const char* partnerColumn;
    const char* module;
    const char* source;
    const char* kind;     // the documents' kind
    const char* prefix;   // their numbers
    const char* billing;  // the invoice lines' table
};

// The rows are made by the server from a series of numbers, in one statement a table (a million rows a minute
// where a program's inserts take ten): the same formulas as `Company`'s, written once for both backends but for
// a date's arithmetic.
class Filler {
public:
    Filler(db::Connection& cnn, const Company& c) : m_fill(cnn, c.today), m_c(c) {}

    // INSERT INTO `head` `select` over n = 0 .. count - 1 (`where` filtering them), a quarter of a million
    // numbers a statement.
    void insert(const QString& head, const QString& select, qint64 count, const QString& where = QString())
    {
        m_fill.insert(head, select, count, where);
    }
    // Texts of the numbers.
    static QString number(const char* prefix, const QString& n) { return QStringLiteral("'%1' || right('00000000' || (%2), 8)").arg(QLatin1String(prefix), n); }
    static QString stock(const QString& line) { return QStringLiteral("'S' || right('00000' || ((%1) % 2000), 5)").arg(line); }
    QString partner(const QString& n) const { return QStringLiteral("'P' || right('00000' || ((%1) % %2), 5)").arg(n).arg(m_c.partners()); }
    // Document n's days before today, and the document return m gives back.
    QString daysAgo(const QString& n) const
    {
        const QString d = QStringLiteral("(729 - CAST(%1 AS BIGINT) * 730 / %2)").arg(n).arg(m_c.docs);
        return QStringLiteral("(CASE WHEN %1 = 700 THEN 701 ELSE %1 END)").arg(d);
    }
    QString returned(const QString& m) const { return QStringLiteral("((%1) % %2 + %2 * 10 * ((%1) / %2))").arg(m).arg(m_c.partners()); }
    QString daysBefore(const QString& days) const { return m_fill.daysBefore(days); }
    QString notBelowZero(const QString& x) const { return m_fill.greater(x, QStringLiteral("0")); }

private:
    SeriesFill m_fill;
    const Company& m_c;
};

void fillSide(db::Connection& cnn, const Company& c, const Side& s)
{
    Filler f(cnn, c);
    const int docs = c.docs, returns = c.returns();
    for (int m = 0; m < returns; ++m)
        check(c.returned(m) < docs, QStringLiteral("return %1 gives back no document").arg(m));
    const QString kind = QStringLiteral("'%1'").arg(QLatin1String(s.kind));
    const QString headers = QStringLiteral("INSERT INTO %1 (PTID, LOID, Tipe, NoFaktur, TglFaktur, %2, Currency_Id, Rate, JlhFaktur, PCTPPN, "
                                           "Posted, %3, Order_No)")
                                .arg(QLatin1String(s.headers), QLatin1String(s.partnerColumn), QLatin1String(s.module));
    const QString n = QStringLiteral("n");
    f.insert(headers,
             QStringLiteral("?, ?, %1, %2, %3, %4, 'IDR', 1, 50000, 11, 1, '0', ''")
                 .arg(kind, Filler::number(s.prefix, n), f.daysBefore(f.daysAgo(n)), f.partner(n)),
             docs);
    // Return m: dated the day after its document (today at the latest), of its document's partner.
    const QString r = f.returned(n);
    f.insert(headers,
             QStringLiteral("?, ?, 'R', %1, %2, %3, 'IDR', 1, 5000, 11, 1, '0', ''")
                 .arg(Filler::number("R", n), f.daysBefore(f.notBelowZero(f.daysAgo(r) + QStringLiteral(" - 1"))), f.partner(r)),
             returns);
    const QString lines = QStringLiteral("INSERT INTO %1 (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, BatchNo, %2)")
                              .arg(QLatin1String(s.lines), QLatin1String(s.source));
    // Line k of the documents is line k % 5 of document k / 5.
    f.insert(lines,
             QStringLiteral("?, ?, %1, %2, %3, 'PCS', 'W1', 10, 1000, 'B' || (n % 5), ''")
                 .arg(kind, Filler::number(s.prefix, QStringLiteral("n / 5")), Filler::stock(n)),
             qint64(docs) * kLines);
    // Line k of the returns gives back line k % 5 of the document return k / 5 gives back: one of it, or all.
    const QString back = f.returned(QStringLiteral("n / 5"));
    f.insert(lines,
             QStringLiteral("?, ?, 'R', %1, %2, 'PCS', 'W1', CASE WHEN (n / 5 / %3) % 2 = 1 THEN 10 ELSE 1 END, 1000, "
                            "'B' || (n % 5), %4")
                 .arg(Filler::number("R", QStringLiteral("n / 5")), Filler::stock(back + QStringLiteral(" * 5 + n % 5")))
                 .arg(c.partners())
                 .arg(Filler::number(s.prefix, back)),
             qint64(returns) * kLines);
    // The invoices' lines: every other document and every other return billed, one invoice line each.
    const QString billing = QStringLiteral("INSERT INTO %1 (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN)").arg(QLatin1String(s.billing));
    f.insert(billing, QStringLiteral("?, ?, %1, %2, %3, %2, 1000, 110").arg(Filler::number("I", n), kind, Filler::number(s.prefix, n)),
             docs, QStringLiteral("(n / %1) % 2 = 0").arg(c.partners()));
    f.insert(billing, QStringLiteral("?, ?, %1, 'R', %2, 'R', 1000, 110").arg(Filler::number("N", n), Filler::number("R", n)), returns,
             QStringLiteral("(n / %1) % 4 < 2").arg(c.partners()));
}

// The receivable side of the billed sales: the customers' rows, one invoice for each billed sale (dated as the
// sale), and one validation line settling each invoice but every fourth of a customer's.
void fillReceivables(db::Connection& cnn, const Company& c)
{
    Filler f(cnn, c);
    const QString n = QStringLiteral("n");
    f.insert(QStringLiteral("INSERT INTO Inv_Customer (PTID, LOID, Cust_Id, Cust_Name)"),
             QStringLiteral("?, ?, %1, 'Pelanggan ' || n").arg(f.partner(n)), c.partners());
    const QString billed = QStringLiteral("(n / %1) % 2 = 0").arg(c.partners());
    f.insert(QStringLiteral("INSERT INTO Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, JlhFaktur, "
                            "PPN, Posted, IsARModul)"),
             QStringLiteral("?, ?, 'S', %1, %2, %2, %3, 'IDR', 1, 1000, 110, 1, '1'")
                 .arg(Filler::number("I", n), f.daysBefore(f.daysAgo(n)), f.partner(n)),
             c.docs, billed);
    f.insert(QStringLiteral("INSERT INTO Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN)"),
             QStringLiteral("?, ?, %1, 'S', %2, 1000, 110").arg(Filler::number("V", n), Filler::number("I", n)), c.docs,
             billed + QStringLiteral(" and (n / %1) % 8 <> 0").arg(c.partners()));
}

const Side kSales{"Inv_Penjualan", "Inv_Penjualan_Detail", "CUST_ID", "IsARModul", "FakturJual", "S", "SJ", "Inv_AR_Detail"};
const Side kPurchases{"Inv_Pembelian", "Inv_Pembelian_Detail", "Vendor_Id", "IsAPModul", "BatchFaktur", "B", "PB", "Inv_AP_Detail"};

void fill(db::Connection& cnn, const Company& c)
{
    // The tables are filled without their plain indexes, which are made again afterwards from the rows: the same
    // indexes in a fraction of the time an index entry a row takes.
    const QStringList tables{QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_Penjualan_Detail"), QStringLiteral("Inv_Pembelian"),
                             QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("Inv_AR"), QStringLiteral("Inv_Validasi_Piutang_Detail")};
    fillWithoutIndexes(cnn, tables, [&] {
        insertRows(cnn, QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit)"), 3, 2000, [&](int i, QVariantList& v) {
            v << stock(i) << QStringLiteral("Produk %1").arg(i) << QStringLiteral("PCS");
        });
        fillSide(cnn, c, kSales);
        fillSide(cnn, c, kPurchases);
        fillReceivables(cnn, c);
    });
    check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

// The data classes of the pickers, alive while their record sets are read.
struct Classes {
    clsReturJual salesReturn;
    clsReturBeli purchaseReturn;
    clsAR receivable;
    clsNK creditNote;
    clsAP payable;
    clsDB debitNote;
};

// One picker: its name, how it is opened for a partner, and the rows it must give.
struct Picker {
    const char* name;
    std::function<db::Recordset*(Classes& k, const QString& partner)> open;
    std::function<int(const Company&)> rows;
};

const std::vector<Picker>& pickers()
{
    static const QString idr = QStringLiteral("IDR");
    static const std::vector<Picker> all{
        {"sales return: the customer's returnable sale lines",
         [](Classes& k, const QString& p) {
             k.salesReturn.OpenDataDtl(QString(), true, p, idr);
             return k.salesReturn.DataSource(1);
         },
         [](const Company& c) { return c.returnableLines(); }},
        {"purchase return: the supplier's returnable receipt lines",
         [](Classes& k, const QString& p) {
             k.purchaseReturn.OpenDataDtl(QString(), true, p, idr);
             return k.purchaseReturn.DataSource(1);
         },
         [](const Company& c) { return c.returnableLines(); }},
        {"receivable invoice: the customer's unbilled deliveries",
         [](Classes& k, const QString& p) {
             k.receivable.R_Date1 = QDate::currentDate();
             k.receivable.OpenDataDetail(QString(), p, idr, QString(), true);
             return k.receivable.DataSource(1);
         },
         [](const Company& c) { return c.unbilledDocuments(); }},
        {"hand-over: the customer's invoices no validation has touched",
         [](Classes& k, const QString& p) {
             k.receivable.CUST_ID = p;
             k.receivable.LookTipe = QStringLiteral("TTC");
             k.receivable.OpenDataLookUp();
             return k.receivable.DataSource(0);
         },
         [](const Company& c) { return c.unsettledInvoices(); }},
        {"credit note: the customer's uncredited sales returns",
         [](Classes& k, const QString& p) {
             k.creditNote.R_Date1 = QDate::currentDate();
             k.creditNote.OpenDataDetail(QString(), p, idr, QString(), true);
             return k.creditNote.DataSource(1);
         },
         [](const Company& c) { return c.unbilledReturns(); }},
        {"payable invoice: the supplier's unbilled receipts",
         [](Classes& k, const QString& p) {
             k.payable.R_Date1 = QDate::currentDate();
             k.payable.OpenDataDetail(QString(), p, idr, true);
             return k.payable.DataSource(1);
         },
         [](const Company& c) { return c.unbilledDocuments(); }},
        {"debit note: the supplier's uncovered purchase returns",
         [](Classes& k, const QString& p) {
             k.debitNote.R_Date1 = QDate::currentDate();
             k.debitNote.OpenDataDetail(QString(), p, idr, true);
             return k.debitNote.DataSource(1);
         },
         [](const Company& c) { return c.unbilledReturns(); }},
    };
    return all;
}

// Each picker once on one company, its rows checked: the seconds of each.
std::vector<double> measure(db::Connection& cnn, const Company& c)
{
    oCnn = &cnn;
    std::vector<double> took;
    const QString who = partner(c.picked());
    for (const Picker& p : pickers()) {
        Classes k;
        QElapsedTimer timer;
        timer.start();
        db::Recordset* rs = p.open(k, who);
        took.push_back(seconds(timer));
        const int want = p.rows(c);
        check(!oSystem->IsError() && rs && rs->RecordCount() == want,
              QStringLiteral("%1: %2 rows, %3 expected").arg(QLatin1String(p.name)).arg(rs ? rs->RecordCount() : -1).arg(want));
    }
    oCnn = nullptr;
    return took;
}

bool runBackend(const std::function<db::ConnectionSettings(const QString& tag)>& database, const char* name, int docs,
                int smaller, int runs)
{
    Company companies[2];
    companies[0].docs = smaller;
    companies[1].docs = docs;
    db::Connection cnn[2];
    for (int i = 0; i < 2; ++i) {
        companies[i].today = QDate::currentDate();
        check(cnn[i].open(database(i == 0 ? QStringLiteral("smaller") : QStringLiteral("larger"))), QStringLiteral("opening"), &cnn[i]);
        QString error;
        check(DatabaseSetup::createNewDatabase(cnn[i], setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
        std::fprintf(stderr, "%s: filling %d documents of each side (%d lines)...\n", name, companies[i].docs,
                     companies[i].docs * kLines);
        QElapsedTimer t;
        t.start();
        fill(cnn[i], companies[i]);
        std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    }
    // The two companies in turn, so that the machine's swings fall on both alike.
    const size_t count = pickers().size();
    std::vector<std::vector<double>> runsOf[2] = {std::vector<std::vector<double>>(count), std::vector<std::vector<double>>(count)};
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < 2; ++i) {
            const std::vector<double> took = measure(cnn[i], companies[i]);
            for (size_t p = 0; p < count; ++p)
                runsOf[i][p].push_back(took[p]);
        }
    const auto fastest = [&](int i, size_t p) { return *std::min_element(runsOf[i][p].begin(), runsOf[i][p].end()); };
    const auto slowest = [&](int i, size_t p) { return *std::max_element(runsOf[i][p].begin(), runsOf[i][p].end()); };
    bool ok = true;
    const std::vector<Picker>& all = pickers();
    for (size_t p = 0; p < count; ++p) {
        const double growth = fastest(0, p) > 0 ? fastest(1, p) / fastest(0, p) : 0;
        const bool fast = fastest(1, p) <= kBar, flat = growth <= kGrowthBar || fastest(1, p) < kNoise;
        std::printf("%-10s %s: %d -> %d lines of each side, %d -> %d rows; min / median / max of %d runs %.3f / %.3f / %.3f -> "
                    "%.3f / %.3f / %.3f s, fastest x%.2f (bars %.0f s, x%.1f) %s\n",
                    name, all[p].name, smaller * kLines, docs * kLines, all[p].rows(companies[0]), all[p].rows(companies[1]), runs,
                    fastest(0, p), median(runsOf[0][p]), slowest(0, p), fastest(1, p), median(runsOf[1][p]), slowest(1, p), growth,
                    kBar, kGrowthBar, fast && flat ? "ok" : "MISSED");
        ok = ok && fast && flat;
    }
    std::fflush(stdout);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int docs = 365000, smaller = 40000, runs = 3;
    bool sqlite = true;
    const QString pg = bench::CommandLine()
                           .number("--docs", &docs, 20)
                           .number("--smaller", &smaller, 20)
                           .number("--runs", &runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());
    bench::Session session;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    bool ok = true;
    try {
        QTemporaryDir dir;
        if (sqlite)
            ok = runBackend(
                     [&](const QString& tag) {
                         db::ConnectionSettings lite;
                         lite.database = dir.path() + QStringLiteral("/bench-%1.db").arg(tag);
                         return lite;
                     },
                     "SQLite", docs, smaller, runs)
                 && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            QStringList made;
            const auto database = [&](const QString& tag) {
                const QString name = QStringLiteral("erp_bench_pickers_%1_%2").arg(QCoreApplication::applicationPid()).arg(tag);
                check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
                made << name;
                db::ConnectionSettings s = admin;
                s.database = name;
                return s;
            };
            bool pgOk = false;
            try {
                pgOk = runBackend(database, "PostgreSQL", docs, smaller, runs);
            } catch (...) {
                for (const QString& name : made)
                    server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            for (const QString& name : made)
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_pickers: %s\n", e.what());
        return 2;
    }
    std::printf("load average %s\n", qPrintable(loadAverage()));
    return ok ? 0 : 1;
}
