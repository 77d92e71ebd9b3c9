// Partner benchmark: with 100,000 partners, 40,000 of them customers of the login company and location (two
// salesmen each) and 10,000 suppliers, how long the partner, supplier and customer lists take to open and show
// their first screen (offscreen, in a main window's MDI area), and how long a picker's query search (Enter in
// the search box) takes until the grid shows what it found, on SQLite (a temporary file) and on PostgreSQL (a
// database created for the run and dropped afterwards). Each figure is the median of several runs.
//
//   bench_partners [--partners N] [--runs N] [PostgreSQL connection string]
//
// The connection string may also come from ERP_TEST_PG; without one only SQLite runs. Exit status: 0 when
// every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/frmBP.h"
#include "masters/partners/frmSupplier.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

using namespace bench;

namespace {

// For each backend, runBackend opens a connection, creates the schema, has fill load the rows,
// points the global oCnn at the connection and lets measure open the forms. measure collects one
// time per run in Figures, and report turns them into medians and a verdict. The row counts that
// measure expects follow from the same fractions that fill uses (two fifths customers, a tenth
// suppliers), so the two must be changed together. main keeps one MDI area for both backends and
// combines their verdicts into the exit status.
constexpr int kDefaultPartners = 100000;
constexpr int kDefaultRuns = 5;
// Seconds, the same for both backends; the bar for opening a list is passed to runBackend per
// backend instead.
constexpr double kSearchBar = 0.3;

// Padded to six digits, 42 giving P000042, so that the order of the texts is the order of the
// numbers up to 999999. The ranges on BP_Id in fill depend on that.
QString partnerId(int i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }

void fill(db::Connection& cnn, int partners)
{
    static const char* const words[] = {"Maju", "Jaya", "Abadi", "Sentosa", "Makmur", "Sejahtera", "Baru", "Utama",
                                        "Mandiri", "Karya", "Sinar", "Cahaya", "Mulia", "Prima", "Agung", "Indah"};
    static const char* const cities[] = {"Medan", "Binjai", "Pematang Siantar", "Tebing Tinggi", "Kisaran", "Sibolga"};
    // A fixed seed and plain remainders give repeated runs of one build the same names, cities,
    // terms and limits, so their times compare.
    std::mt19937 random(20240601u);
    const int customers = partners * 2 / 5, suppliers = partners / 10;
    check(cnn.beginTrans(), QStringLiteral("BEGIN"), &cnn);
    insertRows(cnn,
               QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name, Address, City, Phone, AreaCode, Terms, \"Limit\", "
                              "BP_Group, IsTrans, Operator)"),
               11, partners, [&](int i, QVariantList& v) {
                   // Eleven values, in the order of the column list above. The name ends in the
                   // unpadded number, as in "Toko Maju Jaya 1234", which is what the picker
                   // searches look for. Terms come out as 0, 15, 30 or 45, and one partner in 500
                   // has IsTrans set.
                   v << partnerId(i)
                     << QStringLiteral("Toko %1 %2 %3")
                            .arg(QLatin1String(words[random() % 16]), QLatin1String(words[random() % 16]))
                            .arg(i)
                     << QStringLiteral("Jl. Gatot Subroto No. %1").arg(i % 500) << QLatin1String(cities[random() % 6])
                     << QStringLiteral("061-%1").arg(4000000 + i) << QStringLiteral("A%1").arg(random() % 20)
                     << int(random() % 4) * 15 << double(random() % 1000) * 100000.0 << QStringLiteral("G%1").arg(random() % 8)
                     << int(i % 500 == 0) << QStringLiteral("ADMIN");
               });
    // Links and their company rows as linking writes them; customers P000000.., suppliers from the far end.
    const QString first = partnerId(customers);
    // The customers' bound is exclusive and this one inclusive: 100,000 partners give customers
    // P000000 to P039999 and suppliers P090000 to P099999. The two fractions add up to half of the
    // partners, so nobody is both.
    const QString lastSupplier = partnerId(partners - suppliers);
    // All four statements select from Inv_BP, so the partners must be inserted first.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO Inv_Vendor (PTID, LOID, BP_Id, BP_Type, Terms, \"Limit\", PriceType, IsActive) "
                         "SELECT 'GEN', 'K', BP_Id, 'C', Terms, \"Limit\", 0, 1 FROM Inv_BP WHERE BP_Id < '%1'").arg(first),
          QStringLiteral("INSERT INTO Inv_Vendor (PTID, LOID, BP_Id, BP_Type, Terms, \"Limit\", PriceType, IsActive) "
                         "SELECT 'GEN', 'K', BP_Id, 'S', Terms, \"Limit\", 0, 1 FROM Inv_BP WHERE BP_Id >= '%1'").arg(lastSupplier),
          QStringLiteral("INSERT INTO Inv_Customer (PTID, LOID, Cust_Id, Cust_Name, AreaCode, Address, City, Phone, Terms, "
                         "\"Limit\", BP_Group, Currency, AccCode, PriceType, DiscId, Operator, Last_Mod_Date) "
                         "SELECT 'GEN', 'K', BP_Id, BP_Name, AreaCode, Address, City, Phone, Terms, \"Limit\", BP_Group, "
                         "'', '', '0', '', 'ADMIN', getdate() FROM Inv_BP WHERE BP_Id < '%1'").arg(first),
          QStringLiteral("INSERT INTO Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name, Address, City, Phone, Terms, "
                         "Currency, AccCode, Operator, Last_Mod_Date) SELECT 'GEN', 'K', BP_Id, BP_Name, Address, City, "
                         "Phone, Terms, '', '', 'ADMIN', getdate() FROM Inv_BP WHERE BP_Id >= '%1'").arg(lastSupplier)})
        check(cnn.execute(sql), sql.left(60), &cnn);
    insertRows(cnn, QStringLiteral("INSERT INTO Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id)"), 4, customers * 2,
               [&](int i, QVariantList& v) {
                   // Rows 2k and 2k+1 belong to customer k. The even row draws a salesman from S0
                   // to S9 and the odd one from S10 to S19, so a customer's two salesmen always
                   // differ.
                   v << QStringLiteral("GEN") << QStringLiteral("K") << QStringLiteral("S%1").arg((i % 2) * 10 + random() % 10)
                     << partnerId(i / 2);
               });
    check(cnn.commitTrans(), QStringLiteral("COMMIT"), &cnn);
    // Fresh statistics for the planner after the bulk load, gathered once the rows are committed.
    if (cnn.backend() == db::Backend::PostgreSQL)
        check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

// Seconds, one entry per run in each vector.
struct Figures {
    std::vector<double> partners, suppliers, customers, pickPartner, pickCustomer;
};

// Times a form that is already constructed, from ShowMe until showNow returns. The row count is
// compared after the clock is read, so a list that comes up empty or incomplete cannot pass as a
// quick one, and the check itself costs the figure nothing.
template <class List>
double openList(List& list, int expected)
{
    QElapsedTimer t;
    t.start();
    list.ShowMe();
    showNow(list.tdbGrid);
    const double s = seconds(t);
    check(list.tdbGrid->model()->rowCount() == expected,
          QStringLiteral("%1 shows %2 rows, not %3").arg(list.objectName()).arg(list.tdbGrid->model()->rowCount()).arg(expected));
    list.closeWindow();
    return s;
}

// A picker's query search by name: Enter in its search box until the grid shows the rows found.
template <class Picker>
double pickerSearch(Picker& picker, const QString& text)
{
    // Set before the clock starts, so that whatever the change of text triggers is not counted as
    // search time.
    picker.txtCari->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QElapsedTimer t;
    t.start();
    // sendEvent runs the handlers before it returns and does not take ownership, so the event can
    // live on the stack and the work done in the key handler falls within the time.
    QApplication::sendEvent(picker.txtCari, &enter);
    showNow(picker.tdbGrid);
    const double s = seconds(t);
    check(picker.tdbGrid->model()->rowCount() >= 1, QStringLiteral("the picker finds %1").arg(text));
    picker.closeWindow();
    return s;
}

// Needs oCnn set by the caller. Each form lives in a block of its own and is destroyed before the
// next is built, so every run starts with new forms.
void measure(QMdiArea* area, int partners, int runs, Figures& f)
{
    ui::WindowHost::setMdiArea(area);
    for (int run = 0; run < runs; ++run) {
        {
            frmBP list;
            f.partners.push_back(openList(list, partners));
        }
        {
            frmSupplier list;
            f.suppliers.push_back(openList(list, partners / 10));
        }
        {
            frmCustomer list;
            // One row for each customer and salesman. The division comes before the doubling, as
            // in fill: 7 partners make 2 customers and 4 rows, where 7 * 4 / 5 would give 5.
            f.customers.push_back(openList(list, partners * 2 / 5 * 2));
        }
        // With 100,000 partners, 1234 occurs in 20 names (1234, 11234 to 91234, 12340 to 12349),
        // 14 of them customers'. Five runs go up to 1262. With 1234 partners or fewer no name
        // contains the first text.
        const QString number = QString::number(1234 + run * 7);  // a part of a few partners' names
        {
            // Declared before the picker, which is handed its address, and so destroyed after it.
            clsBP data;
            frmBP picker;
            picker.ShowLookUp(&data, QString());
            // The picker's first display is finished here, outside the figure; pickerSearch times
            // the search alone.
            showNow(picker.tdbGrid);
            f.pickPartner.push_back(pickerSearch(picker, number));
        }
        {
            clsCustomer data;
            frmCustomer picker;
            picker.ShowLookUp(&data, QString());
            showNow(picker.tdbGrid);
            f.pickCustomer.push_back(pickerSearch(picker, number));
        }
    }
}

bool report(const char* backend, double openBar, const Figures& f)
{
    const double bp = median(f.partners), sup = median(f.suppliers), cus = median(f.customers);
    const double pb = median(f.pickPartner), pc = median(f.pickCustomer);
    // A median equal to its bar counts as missed.
    const bool ok = bp < openBar && sup < openBar && cus < openBar && pb < kSearchBar && pc < kSearchBar;
    std::printf("%-10s first screen: partners %.3f s, suppliers %.3f s, customers %.3f s (bar %.1f)  "
                "picker search: partners %.3f s, customers %.3f s (bar %.1f)  %s\n",
                backend, bp, sup, cus, openBar, pb, pc, kSearchBar, ok ? "ok" : "MISSED");
    return ok;
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, double openBar, int partners, int runs,
                QMdiArea* area)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: inserting %d partners...\n", name, partners);
    fill(cnn, partners);
    oCnn = &cnn;
    Figures f;
    measure(area, partners, runs, f);
    // The connection is local, so the global pointer is cleared before it goes away.
    oCnn = nullptr;
    return report(name, openBar, f);
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already in the environment is kept, so the run can be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int partners = kDefaultPartners, runs = kDefaultRuns;
    const QString pg = bench::CommandLine()
                           .number("--partners", &partners)
                           .number("--runs", &runs, 1)
                           .read(app.arguments());

    bench::Session session;

    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1280, 800);
    main.show();

    bool ok = true;
    try {
        // Removes the database file with the directory at the end of the try block, after
        // runBackend's connection is gone.
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        // The call stands left of the &&, so it runs whatever ok holds.
        ok = runBackend(lite, "SQLite", 1.5, partners, runs, area) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            // Stays connected to the original database, because PostgreSQL does not drop the
            // database a session is connected to.
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            // The process id keeps the names of simultaneous runs apart.
            const QString name = QStringLiteral("erp_bench_partners_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", 3.0, partners, runs, area);
            } catch (...) {
                // The result is not checked, so the error that led here is the one rethrown and
                // reported by the outer handler.
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_partners: %s\n", e.what());
        return 2;
    }
    // Cleared while the area still exists; it is destroyed with the main window when main returns.
    ui::WindowHost::setMdiArea(nullptr);
    return ok ? 0 : 1;
}
