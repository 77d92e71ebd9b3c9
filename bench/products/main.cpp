// Product benchmark: with 200,000 products (each with the limits of the login location) and 2,000 general-
// discount rules, how long the product list takes to open and show its first screen, how long a picker takes to
// open on a typed code and to answer a search by name, and how long FindData takes, on SQLite (a temporary
// file) and on PostgreSQL (a database created for the run and dropped afterwards), offscreen in a main
// window's MDI area. Each figure is the median of several runs.
//
//   bench_products [--rows N] [--runs N] [--no-sqlite] [--keep] [--reuse FILE] [PostgreSQL connection string]
//
// --keep leaves the databases in place and names them; --reuse FILE runs on such a SQLite file of the same
// --rows as it is, without creating or filling it (the list's own figures, or a profile of them, alone).
//
// The connection string ("host=... port=... user=... dbname=...") may also come from ERP_TEST_PG; without
// one only SQLite runs. Exit status: 0 when every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QSqlError>
#include <QSqlQuery>

#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

using namespace bench;

namespace {

constexpr int kDefaultRows = 200000;
constexpr int kDefaultRuns = 5;
constexpr int kDiscountRules = 2000;
constexpr double kOpenBarSqlite = 1.0;
constexpr double kOpenBarPg = 2.0;
constexpr double kPickerBar = 0.2;
constexpr double kSearchBar = 0.5;
constexpr double kFindBar = 0.005;

const char* const kWords[] = {"Pompa", "Pipa", "Kran", "Selang", "Katup", "Baut", "Mur", "Filter",
                              "Motor", "Kabel", "Saklar", "Lampu", "Panel", "Gear", "Seal", "Ring"};
constexpr int kCategories = 50, kBrands = 40, kTypes = 5;

QString category(int i) { return QStringLiteral("KAT%1").arg(i, 2, 10, QLatin1Char('0')); }
QString brand(int i) { return QStringLiteral("MRK%1").arg(i, 2, 10, QLatin1Char('0')); }
QString type(int i) { return QStringLiteral("TP%1").arg(i); }
QString code(int i) { return QStringLiteral("BRG-%1").arg(i, 7, 10, QLatin1Char('0')); }

// Inserts `rows` rows of `columns` values each, `batch` rows per statement, in one transaction.
void insertAll(db::Connection& cnn, const QString& table, const QString& columns, int perRow, int rows,
               const std::function<void(int row, QSqlQuery& q, int& p)>& bindRow)
{
    const int batch = cnn.backend() == db::Backend::SQLite ? 1 : 100;
    auto insertSql = [&](int n) {
        QStringList one;
        for (int i = 0; i < perRow; ++i)
            one << QStringLiteral("?");
        QStringList values;
        for (int i = 0; i < n; ++i)
            values << QLatin1Char('(') + one.join(QLatin1Char(',')) + QLatin1Char(')');
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns + QStringLiteral(") VALUES ")
               + values.join(QLatin1Char(','));
    };
    check(cnn.beginTrans(), QStringLiteral("BEGIN"), &cnn);
    {
        QSqlQuery full(cnn.database());
        check(full.prepare(insertSql(batch)), QStringLiteral("INSERT: ") + full.lastError().text());
        for (int done = 0; done < rows;) {
            const int n = std::min(batch, rows - done);
            QSqlQuery rest(cnn.database());
            QSqlQuery& q = n == batch ? full : rest;
            if (n != batch)
                check(q.prepare(insertSql(n)), QStringLiteral("INSERT: ") + q.lastError().text());
            int p = 0;
            for (int i = 0; i < n; ++i)
                bindRow(done + i, q, p);
            check(q.exec(), QStringLiteral("INSERT: ") + q.lastError().text());
            done += n;
        }
    }
    check(cnn.commitTrans(), QStringLiteral("COMMIT"), &cnn);
}

void fill(db::Connection& cnn, int rows)
{
    std::mt19937 random(20240601u);
    insertAll(cnn, QStringLiteral("Inv_Stock"),
              QStringLiteral("StockId, StockName, Unit, Kategori_Id, Merek_Id, Tipe_Id, Ukuran, HBeli, HJualA, HJualB, "
                             "HJualC, HJualD, HJualE, JualCur, IsBuild, Operator"),
              16, rows, [&](int id, QSqlQuery& q, int& p) {
                  q.bindValue(p++, code(id));
                  q.bindValue(p++, QStringLiteral("%1 %2 %3")
                                       .arg(QString::fromLatin1(kWords[random() % 16]), QString::fromLatin1(kWords[random() % 16]))
                                       .arg(id));
                  q.bindValue(p++, QStringLiteral("PCS"));
                  q.bindValue(p++, category(int(random() % kCategories)));
                  q.bindValue(p++, brand(int(random() % kBrands)));
                  q.bindValue(p++, type(int(random() % kTypes)));
                  q.bindValue(p++, QStringLiteral("Ukuran %1").arg(random() % 100));
                  const double price = double(random() % 100000) / 10;
                  q.bindValue(p++, price);
                  for (int level = 0; level < 5; ++level)
                      q.bindValue(p++, price * (1.1 + 0.05 * level));
                  q.bindValue(p++, QStringLiteral("IDR"));
                  q.bindValue(p++, int(random() % 20 == 0));
                  q.bindValue(p++, QStringLiteral("ADMIN"));
              });
    insertAll(cnn, QStringLiteral("Inv_Stock_MaxMin"), QStringLiteral("PTID, LOID, StockId, RakNo, MinQty, MaxQty"), 6, rows,
              [&](int id, QSqlQuery& q, int& p) {
                  q.bindValue(p++, sPTID);
                  q.bindValue(p++, sLOID);
                  q.bindValue(p++, code(id));
                  q.bindValue(p++, QStringLiteral("R-%1").arg(random() % 500));
                  q.bindValue(p++, int(random() % 10));
                  q.bindValue(p++, int(10 + random() % 100));
              });
    // 2,000 distinct (category, brand, type) rules out of the 10,000 there are.
    std::vector<int> triples(kCategories * kBrands * kTypes);
    for (size_t i = 0; i < triples.size(); ++i)
        triples[i] = int(i);
    std::shuffle(triples.begin(), triples.end(), random);
    insertAll(cnn, QStringLiteral("Inv_Stock_Disc"), QStringLiteral("Kategori_Id, Merek_Id, Tipe_Id, Disc_User, Disc_Reseller"), 5,
              kDiscountRules, [&](int i, QSqlQuery& q, int& p) {
                  const int t = triples[size_t(i)];
                  q.bindValue(p++, category(t / (kBrands * kTypes)));
                  q.bindValue(p++, brand(t / kTypes % kBrands));
                  q.bindValue(p++, type(t % kTypes));
                  q.bindValue(p++, double(random() % 20));
                  q.bindValue(p++, double(random() % 30));
              });
    if (cnn.backend() == db::Backend::PostgreSQL)
        check(cnn.execute(QStringLiteral("ANALYZE")), QStringLiteral("ANALYZE"), &cnn);
}

// The CPU time this process has used, in seconds: beside a wall-clock figure it tells waiting (for the machine,
// the server) from working.
double processCpuS()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Figures {
    std::vector<double> fetch, open, picker, search, find;
    // Each round's opening less the reading of the data inside it: what the window and grid add.
    std::vector<double> window;
    std::vector<double> fetchCpu, openCpu;
    int searchRows = 0;
};

// The list window, its own reading of the data timed: what the opening spends beyond it is the window's and
// the grid's.
class TimedList : public frmStock {
public:
    double readS = 0;

protected:
    void openData() override
    {
        QElapsedTimer t;
        t.start();
        frmStock::openData();
        readS = seconds(t);
    }
};

void pressEnter(QWidget* w)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
}

void measure(QMdiArea* area, int rows, int runs, Figures& f)
{
    ui::WindowHost::setMdiArea(area);
    for (int run = 0; run < runs; ++run) {
        {
            // The data class alone: the query and the fetch of every row.
            clsStock data;
            QElapsedTimer t;
            const double cpu0 = processCpuS();
            t.start();
            data.OpenData();
            f.fetch.push_back(seconds(t));
            f.fetchCpu.push_back(processCpuS() - cpu0);
            check(nErrNo == 0, QStringLiteral("the list query: ") + sErrMsg);
        }
        {
            TimedList list;
            QElapsedTimer t;
            const double cpu0 = processCpuS();
            t.start();
            list.ShowMe();
            showNow(list.tdbGrid);
            f.open.push_back(seconds(t));
            f.openCpu.push_back(processCpuS() - cpu0);
            f.window.push_back(f.open.back() - list.readS);
            check(list.tdbGrid->model()->rowCount() == rows, QStringLiteral("the list shows every active product"));
            list.closeWindow();
        }
        {
            // A document line's picker: opens on the typed code, then a search by name.
            frmStock picker;
            clsStock caller;
            const QString typed = code(rows / 3 + run);
            QElapsedTimer t;
            t.start();
            picker.ShowLookUp(&caller, typed, QStringLiteral("A"));
            showNow(picker.tdbGrid);
            f.picker.push_back(seconds(t));
            check(picker.tdbGrid->model()->rowCount() == 1, QStringLiteral("the picker shows the typed code"));
            check(picker.cboSort->currentText() == QStringLiteral("Nama Produk"), QStringLiteral("the picker searches by name"));
            picker.txtCari->setText(QStringLiteral("Katup Seal"));
            QElapsedTimer s;
            s.start();
            pressEnter(picker.txtCari);
            showNow(picker.tdbGrid);
            f.search.push_back(seconds(s));
            f.searchRows = picker.tdbGrid->model()->rowCount();
            check(f.searchRows > 0, QStringLiteral("the name search finds rows"));
            picker.closeWindow();
        }
        {
            clsStock doc;
            for (int i = 0; i < 20; ++i) {
                const QString c = code((run * 7919 + i * 104729) % rows);
                QElapsedTimer t;
                t.start();
                const bool found = doc.FindData(c);
                f.find.push_back(seconds(t));
                check(found || nErrNo == 0, QStringLiteral("FindData: ") + sErrMsg);
            }
        }
    }
}

bool report(const char* backend, const Figures& f)
{
    const bool pg = QByteArray(backend) == "PostgreSQL";
    const double openBar = pg ? kOpenBarPg : kOpenBarSqlite;
    const double open = median(f.open), picker = median(f.picker), search = median(f.search), find = median(f.find);
    const bool ok = open < openBar && picker < kPickerBar && search < kSearchBar && find < kFindBar;
    // The window and grid: measured inside each opening (its time less its own reading of the data), not a
    // difference of two medians of separate runs (which came out below zero when those varied apart).
    std::printf("%-10s list open+first screen %.3f s (bar %.1f; of it query+fetch %.3f s, the window and grid %.3f s; CPU time of "
                "this process %.3f s, of the fetch %.3f s)  picker on a code %.3f s (bar %.1f)  "
                "name search %.3f s, %d rows (bar %.1f)  FindData %.2f ms (bar %.0f)  %s\n",
                backend, open, openBar, median(f.fetch), median(f.window), median(f.openCpu), median(f.fetchCpu), picker,
                kPickerBar, search, f.searchRows, kSearchBar, find * 1000, kFindBar * 1000, ok ? "ok" : "MISSED");
    return ok;
}

// `filled`: the database holds the products already (a SQLite file kept by an earlier run), and is used as it is.
bool runBackend(const db::ConnectionSettings& settings, const char* name, int rows, int runs, QMdiArea* area,
                bool filled = false)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    if (!filled) {
        QString error;
        check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
        std::fprintf(stderr, "%s: inserting %d products...\n", name, rows);
        fill(cnn, rows);
    }
    oCnn = &cnn;
    Figures f;
    measure(area, rows, runs, f);
    oCnn = nullptr;
    return report(name, f);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = kDefaultRows, runs = kDefaultRuns;
    bool keep = false, sqlite = true;
    QString reuse;
    const QString pg = bench::CommandLine()
                           .number("--rows", &rows)
                           .flag("--keep", &keep)  // the databases stay, for looking at their plans
                           .option("--reuse", [&](const QString& file) { reuse = file; })
                           .flag("--no-sqlite", &sqlite, false)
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
        QTemporaryDir dir;
        dir.setAutoRemove(!keep);
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        if (!reuse.isEmpty()) {
            // A kept database of as many rows, for timing the list alone (or under a profiler) without the filling.
            lite.database = reuse;
            check(QFileInfo::exists(reuse), QStringLiteral("no database ") + reuse);
            ok = runBackend(lite, "SQLite", rows, runs, area, true) && ok;
        } else if (sqlite) {
            ok = runBackend(lite, "SQLite", rows, runs, area) && ok;
            if (keep)
                std::fprintf(stderr, "kept database %s\n", qPrintable(lite.database));
        }
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString name = QStringLiteral("erp_bench_products_%1").arg(QCoreApplication::applicationPid());
            check(server.execute(QStringLiteral("CREATE DATABASE ") + name), QStringLiteral("CREATE DATABASE"), &server);
            db::ConnectionSettings s = admin;
            s.database = name;
            bool pgOk = false;
            try {
                pgOk = runBackend(s, "PostgreSQL", rows, runs, area);
            } catch (...) {
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
                throw;
            }
            if (keep)
                std::fprintf(stderr, "kept database %s\n", qPrintable(name));
            else
                server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_products: %s\n", e.what());
        return 2;
    }
    ui::WindowHost::setMdiArea(nullptr);
    return ok ? 0 : 1;
}
