// Balance benchmark: with the partner benchmark's register (100,000 partners, 40,000 customers and 10,000
// suppliers of the login company and location) grown with receivable and payable documents over two years
// (500,000 in all by default: invoices and notes, a validation of two lines for every fourth document, half of
// the validations paid by a cash note) and the balances of the last two month-end closes, how long
//   - the receivable summary for every customer takes,
//   - one customer's account card takes,
//   - the payable summary for every supplier takes,
// each over a range after the last close (the running balances plus the range) and over a range that has to
// roll every document since the first one forward (no labelled close below its month), and
//   - the credit check of one customer takes (median of 20 customers),
// on SQLite (a temporary file) and on PostgreSQL (a database created for the run and dropped afterwards).
//
//   bench_balances [--documents N] [--partners N] [--runs N] [--no-sqlite] [PostgreSQL connection string]
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Exit status: 0 when
// every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

using namespace bench;

namespace {

// Limits in seconds. report() compares with a strict less-than, so a median of exactly 5.0 s for a
// summary is a miss. kCheckBar is 50 ms.
constexpr double kSummaryBar = 5.0, kCardBar = 1.0, kCheckBar = 0.05;

// The zero padding makes text order equal number order (1234 gives P001234), which the BP_Id
// comparisons in fill() depend on. It holds up to 999,999; a seventh digit would sort before
// shorter ids.
QString partnerId(int i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }

// Dates are drawn as this day plus 0 to 729 days, so they run from 1 January 2024 to 30 December
// 2025 and fall on both sides of the closes that measure() sets.
const QDate kFirstDay(2024, 1, 1);

// One side's documents, validations (two lines each) and the cash notes of half of them.
void fillSide(db::Connection& cnn, bool receivables, int documents, int firstPartner, int partnerCount, int& nota)
{
    // Fixed seeds repeat the same sequence in each run, so SQLite and PostgreSQL are filled from
    // the same numbers. Adding, removing or reordering a draw changes the data after it and makes
    // earlier timings hard to compare.
    std::mt19937 random(receivables ? 7u : 11u);
    const QString table = receivables ? QStringLiteral("Inv_AR") : QStringLiteral("Inv_AP");
    const QString partner = receivables ? QStringLiteral("CUST_ID") : QStringLiteral("Vendor_Id");
    const QString kind = receivables ? QStringLiteral("IsARModul") : QStringLiteral("IsAPModul");
    const QString prefix = receivables ? QStringLiteral("AR") : QStringLiteral("AP");
    // GRNDPP_IDR_OR_NONE is a placeholder: for receivables it is cut out together with its comma,
    // leaving 17 columns, and for payables it becomes GRNDPP_IDR, making 18. The column count and
    // the values pushed below have to follow the same choice.
    insertRows(cnn,
               QStringLiteral("INSERT INTO %1 (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, %2, Currency_Id, Rate, JlhFaktur,"
                              " PPN, FreePPN, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR_OR_NONE, Posted, %3, Keterangan)")
                   .arg(table, partner, kind)
                   .replace(receivables ? QStringLiteral(" GRNDPP_IDR_OR_NONE,") : QStringLiteral("GRNDPP_IDR_OR_NONE"),
                            receivables ? QString() : QStringLiteral("GRNDPP_IDR")),
               receivables ? 17 : 18, documents, [&](int i, QVariantList& v) {
                   // About one document in ten is in USD. For example, 250 USD at a rate of 15,200
                   // stores JlhFaktur 250 and TotalDPP_IDR 3,800,000. An IDR amount is a multiple
                   // of 1,000 at rate 1, so both columns are equal.
                   const bool usd = random() % 10 == 0;
                   const double rate = usd ? 15000 + random() % 1000 : 1;
                   const double amount = usd ? double(random() % 10000) : double(random() % 10000) * 1000;
                   const bool free = random() % 20 == 0;
                   const QDate d = kFirstDay.addDays(random() % 730);
                   // The values follow the column list strictly by position. The number is the
                   // prefix and eight digits, such as AR00000042, and the validation lines below
                   // rebuild it in the same format to refer to a document.
                   v << QStringLiteral("GEN") << QStringLiteral("K")
                     << (random() % 10 == 0 ? QStringLiteral("R") : receivables ? QStringLiteral("S") : QStringLiteral("B"))
                     << prefix + QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) << d.addDays(-1) << d
                     << partnerId(firstPartner + int(random() % partnerCount)) << (usd ? QStringLiteral("USD") : QStringLiteral("IDR"))
                     << rate << amount << (free ? 0.0 : amount / 10) << int(free) << amount * rate << amount * rate / 10;
                   // The extra payable value belongs exactly here, between TotalPPN_IDR and
                   // Posted; anywhere else it would shift the later values into the wrong columns.
                   if (!receivables)
                       v << amount * rate;
                   // About one document in twenty stays unposted.
                   v << int(random() % 20 != 0) << QStringLiteral("1") << QStringLiteral("Dokumen %1").arg(i);
               });
    const int validations = documents / 4;
    const QString vtable = receivables ? QStringLiteral("Inv_Validasi_Piutang") : QStringLiteral("Inv_Validasi_Hutang");
    const QString vpartner = receivables ? QStringLiteral("Cust_Id") : QStringLiteral("Vendor_Id");
    // The validation insert fills these dates and the cash note insert reads them, so the two must
    // run in this order.
    std::vector<QDate> payDates(validations);
    insertRows(cnn,
               QStringLiteral("INSERT INTO %1 (PTID, LOID, PayNo, PayDate, %2, Currency_Id, Rate, Keterangan, Posted)").arg(vtable, vpartner),
               9, validations, [&](int i, QVariantList& v) {
                   payDates[i] = kFirstDay.addDays(random() % 730);
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("V%1%2").arg(prefix).arg(i, 8, 10, QLatin1Char('0'))
                     << payDates[i] << partnerId(firstPartner + int(random() % partnerCount)) << QStringLiteral("IDR") << 1.0
                     << QStringLiteral("Validasi %1").arg(i) << int(random() % 5 != 0);
               });
    // Two successive rows share a header: rows 6 and 7 both get i / 2 = 3 and so belong to
    // validation 3. The invoice number is drawn below the document count, so it names a document
    // inserted above.
    insertRows(cnn,
               QStringLiteral("INSERT INTO %1_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Amount, PPN, TotalDPP_IDR, TotalPPN_IDR)").arg(vtable),
               9, validations * 2, [&](int i, QVariantList& v) {
                   const bool second = i % 2;
                   // The second line is a deduction at a tenth of the scale: a draw of 2,500 gives
                   // 2,500,000 on a first line and -250,000 on a second. Validations are in IDR at
                   // rate 1, so the same amount also serves as TotalDPP_IDR.
                   const double amount = double(random() % 10000) * 1000 * (second ? -0.1 : 1);
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("V%1%2").arg(prefix).arg(i / 2, 8, 10, QLatin1Char('0'))
                     << prefix + QStringLiteral("%1").arg(random() % documents, 8, 10, QLatin1Char('0'))
                     << (second ? (random() % 2 ? QStringLiteral("P") : QStringLiteral("R")) : receivables ? QStringLiteral("S") : QStringLiteral("B"))
                     << amount << amount / 10 << amount << amount / 10;
               });
    // Cash notes pay the even-numbered validations: note i settles validation i * 2, dated 0 to 9
    // days after its PayDate. Halving with integer division keeps i * 2 inside payDates.
    const int paid = validations / 2;
    const int firstNota = nota;
    insertRows(cnn, QStringLiteral("INSERT INTO Fin_CashNote (PTID, LOID, Nota, TGL, NoteType)"), 5, paid, [&](int i, QVariantList& v) {
        v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("KN%1").arg(firstNota + i, 8, 10, QLatin1Char('0'))
          << payDates[i * 2].addDays(random() % 10) << QStringLiteral("B");
    });
    // Voucher must repeat the PayNo of the validation character for character, since it is the
    // only value here that ties the note to what it pays.
    insertRows(cnn, QStringLiteral("INSERT INTO Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher, Debet, Kredit)"), 7, paid,
               [&](int i, QVariantList& v) {
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("KN%1").arg(firstNota + i, 8, 10, QLatin1Char('0'))
                     << 1 << QStringLiteral("V%1%2").arg(prefix).arg(i * 2, 8, 10, QLatin1Char('0')) << 0.0 << 0.0;
               });
    // The counter is handed back to the caller so that the next side continues the KN numbers.
    // With 300,000 receivable documents there are 75,000 validations and 37,500 notes, and the
    // payables start at KN00037500.
    nota += paid;
}

// Customers are the first two fifths of the partners and suppliers the last tenth: of 100,000,
// P000000 to P039999 and P090000 to P099999. Those between exist only in Inv_BP. At least ten
// partners are needed, because fillSide() takes a remainder by the number of suppliers.
void fill(db::Connection& cnn, int partners, int documents)
{
    const int customers = partners * 2 / 5, suppliers = partners / 10;
    check(cnn.beginTrans(), QStringLiteral("BEGIN"), &cnn);
    // Limits cycle from 0 to 999 million, so every thousandth partner has a limit of zero. The
    // column name is quoted because LIMIT is an SQL keyword.
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name, Address, City, \"Limit\")"), 5, partners,
               [&](int i, QVariantList& v) {
                   v << partnerId(i) << QStringLiteral("Toko %1").arg(i) << QStringLiteral("Jl. Gatot Subroto No. %1").arg(i % 500)
                     << QStringLiteral("Medan") << double(i % 1000) * 1000000.0;
               });
    const QString first = partnerId(customers);
    const QString lastSupplier = partnerId(partners - suppliers);
    // The order matters: these statements select from the Inv_BP rows just inserted, and the two
    // balance inserts select from Inv_Vendor, so they have to come after it is filled.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO Inv_Vendor (PTID, LOID, BP_Id, BP_Type) SELECT 'GEN', 'K', BP_Id, 'C' FROM Inv_BP WHERE BP_Id < '%1'").arg(first),
          QStringLiteral("INSERT INTO Inv_Vendor (PTID, LOID, BP_Id, BP_Type) SELECT 'GEN', 'K', BP_Id, 'S' FROM Inv_BP WHERE BP_Id >= '%1'").arg(lastSupplier),
          QStringLiteral("INSERT INTO Inv_Customer (PTID, LOID, Cust_Id, Cust_Name, Address, City) SELECT 'GEN', 'K', BP_Id, BP_Name,"
                         " Address, City FROM Inv_BP WHERE BP_Id < '%1'").arg(first),
          QStringLiteral("INSERT INTO Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name, Address, City) SELECT 'GEN', 'K', BP_Id,"
                         " BP_Name, Address, City FROM Inv_BP WHERE BP_Id >= '%1'").arg(lastSupplier),
          // The last two closes: May 2025 stamped, June 2025 running.
          QStringLiteral("INSERT INTO Inv_Vendor_Balance (PTID, LOID, Periode, BP_Id, BP_Type, Currency_Id, InitBal, InitBal_IDR)"
                         " SELECT PTID, LOID, '202505', BP_Id, BP_Type, 'IDR', 1000, 1000 FROM Inv_Vendor"),
          QStringLiteral("INSERT INTO Inv_Vendor_Balance (PTID, LOID, Periode, BP_Id, BP_Type, Currency_Id, InitBal, InitBal_IDR)"
                         " SELECT PTID, LOID, '', BP_Id, BP_Type, 'IDR', 2000, 2000 FROM Inv_Vendor")})
        check(cnn.execute(sql), sql.left(60), &cnn);
    // Both sides write to the same cash note table, so they share one counter.
    int nota = 0;
    const int ar = documents * 3 / 5;
    std::fprintf(stderr, "  %d receivable and %d payable documents...\n", ar, documents - ar);
    fillSide(cnn, true, ar, 0, customers, nota);
    // The first supplier is the same partners - suppliers boundary that chose the Inv_Vendor rows
    // above; if the two differed, documents would name partners without a supplier record.
    fillSide(cnn, false, documents - ar, partners - suppliers, suppliers, nota);
    check(cnn.commitTrans(), QStringLiteral("COMMIT"), &cnn);
    // Gathered after the load, so that the query planner works from the real table sizes instead
    // of those of empty tables.
    check(cnn.execute(cnn.backend() == db::Backend::PostgreSQL ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE")),
          QStringLiteral("ANALYZE"), &cnn);
}

// Each vector gets one time in seconds per run. The row counts are overwritten by each build, so
// arRows ends with the rolled-forward summary and cardRows with the card after the close.
struct Figures {
    std::vector<double> arAfter, arRoll, cardAfter, cardRoll, apRoll, check;
    int arRows = 0, cardRows = 0, apRows = 0;
};

// Works for clsCustomer and clsSupplier alike, as both offer the methods called here. The caller
// sets the dates and partner range first. The temporary table is removed before returning, so the
// same object can build again.
template <class Data>
double timed(Data& d, bool summary, int& rows)
{
    QElapsedTimer t;
    t.start();
    check(summary ? d.OpenReportRekap() : d.OpenReportDetail(), QStringLiteral("a balance build"));
    // The clock stops before the rows are counted and the data is cleaned up, so only the build is
    // measured. The count has to be read while the data is still open.
    const double s = seconds(t);
    rows = d.DataSource(0)->RecordCount();
    d.RemoveTempTable();
    d.CloseData();
    return s;
}

// The report objects are given no connection, so runBackend() sets oCnn before calling this.
void measure(int partners, int runs, Figures& f)
{
    // These globals must match the May and June 2025 balances that fill() inserted. Moving one
    // without the other would change which balances the ranges below start from.
    dLastCloseDate = QDate(2025, 5, 31);
    dCloseDate = QDate(2025, 6, 30);
    const QDate afterFrom(2025, 7, 1), afterTo(2025, 7, 31);
    const QDate rollFrom(2025, 3, 1), rollTo(2025, 3, 31);  // below May: every document since the first rolls forward
    for (int run = 0; run < runs; ++run) {
        // One object serves four builds, and its settings carry over from one to the next. The
        // summaries come first because they must cover every customer; once R_Customer is set, the
        // object is narrowed to one.
        clsCustomer c;
        c.R_Print_Address = QStringLiteral("0");
        c.R_Date1 = afterFrom;
        c.R_Date2 = afterTo;
        f.arAfter.push_back(timed(c, true, f.arRows));
        c.R_Date1 = rollFrom;
        c.R_Date2 = rollTo;
        f.arRoll.push_back(timed(c, true, f.arRows));
        // Equal ends limit the card to a single customer, a different one each run: P001234, then
        // P001235. The rolled-forward dates are still set from the summary above. The number must
        // stay below the count of customers.
        c.R_Customer = c.R_Customer2 = partnerId(1234 + run);
        f.cardRoll.push_back(timed(c, false, f.cardRows));
        c.R_Date1 = afterFrom;
        c.R_Date2 = afterTo;
        f.cardAfter.push_back(timed(c, false, f.cardRows));

        // Suppliers are timed only over the rolled-forward range.
        clsSupplier s;
        s.R_Date1 = rollFrom;
        s.R_Date2 = rollTo;
        f.apRoll.push_back(timed(s, true, f.apRows));

        std::vector<double> one;
        // The step of 1997 spreads the checks over the customers, from P000000 to P037943 in the
        // first run with 40,000 of them, and the remainder keeps each id within the customers.
        // Each check gets a fresh object, built before the clock starts.
        for (int i = 0; i < 20; ++i) {
            clsCustomer k;
            QElapsedTimer t;
            t.start();
            k.IsLimit(partnerId((i * 1997 + run) % (partners * 2 / 5)), 1000);
            one.push_back(seconds(t));
            // The answer of IsLimit() is not used; the error globals tell whether the check ran,
            // so a failed query cannot pass as a fast one.
            check(nErrNo == 0, QStringLiteral("the credit check: ") + sErrMsg);
        }
        // One median per run goes in, and report() then takes the median of these.
        f.check.push_back(median(one));
    }
}

// Reduces each series to its median, so one slow run does not decide the result, and passes the
// backend only if all six medians are below their bars.
bool report(const char* backend, const Figures& f)
{
    const double a = median(f.arAfter), b = median(f.arRoll), c = median(f.cardAfter), d = median(f.cardRoll),
                 e = median(f.apRoll), k = median(f.check);
    const bool ok = a < kSummaryBar && b < kSummaryBar && e < kSummaryBar && c < kCardBar && d < kCardBar && k < kCheckBar;
    std::printf("%-10s receivable summary %.3f s after the close, %.3f s rolled forward (%d rows; bar %.0f)  "
                "card %.3f s / %.3f s (%d rows; bar %.0f)  payable summary rolled %.3f s (%d rows)  "
                "credit check %.1f ms (bar %.0f)  %s\n",
                backend, a, b, f.arRows, kSummaryBar, c, d, f.cardRows, kCardBar, e, f.apRows, k * 1000,
                kCheckBar * 1000, ok ? "ok" : "MISSED");
    return ok;
}

// Expects an empty database, since it creates the schema itself. The fill time is printed for
// information and has no bar.
bool runBackend(const db::ConnectionSettings& settings, const char* name, int partners, int documents, int runs)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: filling...\n", name);
    QElapsedTimer t;
    t.start();
    fill(cnn, partners, documents);
    std::fprintf(stderr, "  filled in %.0f s\n", seconds(t));
    oCnn = &cnn;
    Figures f;
    measure(partners, runs, f);
    // cnn is local to this function, so the global pointer must not outlive it.
    oCnn = nullptr;
    return report(name, f);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int partners = 100000, documents = 500000, runs = 3;
    bool sqlite = true;
    const QString pg = bench::CommandLine()
                           .number("--partners", &partners)
                           .number("--documents", &documents)
                           .number("--runs", &runs, 1)
                           .flag("--no-sqlite", &sqlite, false)
                           .read(app.arguments());

    bench::Session session;

    bool ok = true;
    try {
        // The directory and the default bench.db in it are deleted when this block ends. A
        // database named through BENCH_SQLITE_FILE lies outside it and stays.
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = qEnvironmentVariable("BENCH_SQLITE_FILE", dir.path() + QStringLiteral("/bench.db"));
        if (sqlite)
            ok = runBackend(lite, "SQLite", partners, documents, runs) && ok;
        if (!pg.isEmpty()) {
            // The given connection only creates and drops databases; the benchmark fills one of
            // its own. It stays on the original database because PostgreSQL cannot drop the one a
            // session is connected to.
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            // The process id keeps simultaneous runs on one server apart, for example
            // erp_bench_balances_4711.
            const QString name = QStringLiteral("erp_bench_balances_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", partners, documents, runs);
            } catch (...) {
                // By now the connection inside runBackend() has been closed by unwinding, so the
                // database can be dropped. This happens even with BENCH_PG_KEEP set. Rethrowing
                // leaves the message and exit status 2 to the outer handler.
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            if (qEnvironmentVariableIsSet("BENCH_PG_KEEP"))
                std::printf("PostgreSQL database %s kept\n", qPrintable(name));
            else
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            // A miss on either backend fails the whole run, but a miss on SQLite does not stop
            // PostgreSQL from being measured.
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_balances: %s\n", e.what());
        return 2;
    }
    return ok ? 0 : 1;
}
