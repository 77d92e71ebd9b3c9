// Master-list benchmark: with 200,000 categories, how long the category list window takes to open and show
// its first screen (offscreen, in a main window's MDI area), and how long a search (Enter in the search box)
// takes until the grid shows the row found, on SQLite (a temporary file) and on PostgreSQL (a database created
// for the run and dropped afterwards). Each figure is the median of several runs.
//
//   bench_masters [--rows N] [--runs N] [PostgreSQL connection string]
//
// The connection string ("host=... port=... user=... dbname=...") may also come from ERP_TEST_PG; without
// one only SQLite runs. Exit status: 0 when every figure meets its bar, 1 when one misses it, 2 on an error.

#include "BenchSupport.h"
#include "CommandLine.h"
#include "Session.h"
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/reference/frmKategori.h"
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
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

using namespace bench;

namespace {

constexpr int kDefaultRows = 200000;
constexpr int kDefaultRuns = 5;
constexpr double kOpenBar = 1.5;
constexpr double kSearchBar = 0.3;

void fill(db::Connection& cnn, int rows)
{
    static const char* const words[] = {"Pompa", "Pipa", "Kran", "Selang", "Katup", "Baut", "Mur", "Filter",
                                        "Motor", "Kabel", "Saklar", "Lampu", "Panel", "Gear", "Seal", "Ring"};
    std::mt19937 random(20240601u);
    const int batch = cnn.backend() == db::Backend::SQLite ? 1 : 200;
    auto insertSql = [](int n) {
        QStringList values;
        for (int i = 0; i < n; ++i)
            values << QStringLiteral("(?,?,?,'ADMIN')");
        return QStringLiteral("INSERT INTO Inv_Kategori (Kategori_Id, Kategori_Desc, IsSales, Operator) VALUES ")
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
            for (int i = 0; i < n; ++i) {
                const int id = done + i;
                q.bindValue(p++, QStringLiteral("K%1").arg(id, 6, 10, QLatin1Char('0')));
                q.bindValue(p++, QStringLiteral("%1 %2 %3")
                                     .arg(QString::fromLatin1(words[random() % 16]), QString::fromLatin1(words[random() % 16]))
                                     .arg(id));
                q.bindValue(p++, int(random() % 2));
            }
            check(q.exec(), QStringLiteral("INSERT: ") + q.lastError().text());
            done += n;
        }
    }
    check(cnn.commitTrans(), QStringLiteral("COMMIT"), &cnn);
    if (cnn.backend() == db::Backend::PostgreSQL)
        check(cnn.execute(QStringLiteral("ANALYZE Inv_Kategori")), QStringLiteral("ANALYZE"), &cnn);
}

struct Figures {
    std::vector<double> fetch, open, seekCode, seekName, refresh;
};

void measure(QMdiArea* area, int rows, int runs, Figures& f)
{
    ui::WindowHost::setMdiArea(area);
    const QString lastCode = QStringLiteral("K%1").arg(rows - 10, 6, 10, QLatin1Char('0'));
    for (int run = 0; run < runs; ++run) {
        {
            // The data class alone: the query and the fetch of every row, the larger part of opening.
            clsKategori data;
            QElapsedTimer t;
            t.start();
            data.OpenData();
            f.fetch.push_back(seconds(t));
        }
        frmKategori list;
        QElapsedTimer t;
        t.start();
        list.ShowMe();
        showNow(list.tdbGrid);
        f.open.push_back(seconds(t));
        check(list.tdbGrid->model()->rowCount() == rows, QStringLiteral("the list shows every row"));

        // Enter in the search box: a code near the end (the seek walks the whole list), then a name.
        auto search = [&](const QString& caption, const QString& text) {
            list.cboSort->setCurrentIndex(list.cboSort->findText(caption));
            list.txtCari->setText(text);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QElapsedTimer s;
            s.start();
            QApplication::sendEvent(list.txtCari, &enter);
            showNow(list.tdbGrid);
            return seconds(s);
        };
        // The list is still unsorted: the code search looks through the rows in the order fetched.
        f.seekCode.push_back(search(QStringLiteral("Kategori"), lastCode));
        const QModelIndex at = list.tdbGrid->currentIndex();
        check(at.isValid() && list.tdbGrid->model()->index(at.row(), 0).data().toString() == lastCode,
              QStringLiteral("the search lands on %1").arg(lastCode));
        // Choosing the name column sorts by it (outside the timing), then a search by name.
        f.seekName.push_back(search(QStringLiteral("Description"), QStringLiteral("Mur")));

        QElapsedTimer r;
        r.start();
        list.RefreshData();
        showNow(list.tdbGrid);
        f.refresh.push_back(seconds(r));
        list.closeWindow();
    }
}

bool report(const char* backend, const Figures& f)
{
    const double open = median(f.open), code = median(f.seekCode), name = median(f.seekName);
    const bool ok = open < kOpenBar && code < kSearchBar && name < kSearchBar;
    std::printf("%-10s open+first screen %.3f s (bar %.1f; of it query+fetch %.3f s)  search code %.3f s, name %.3f s "
                "(bar %.1f)  refresh %.3f s  %s\n",
                backend, open, kOpenBar, median(f.fetch), code, name, kSearchBar, median(f.refresh), ok ? "ok" : "MISSED");
    return ok;
}

bool runBackend(const db::ConnectionSettings& settings, const char* name, int rows, int runs, QMdiArea* area)
{
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the database"), &cnn);
    QString error;
    check(DatabaseSetup::createNewDatabase(cnn, setupInfo(), &error), QStringLiteral("creating the schema: ") + error);
    std::fprintf(stderr, "%s: inserting %d categories...\n", name, rows);
    fill(cnn, rows);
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
    const QString pg = bench::CommandLine().number("--rows", &rows).number("--runs", &runs, 1).read(app.arguments());

    bench::Session session;

    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1280, 800);
    main.show();

    bool ok = true;
    try {
        QTemporaryDir dir;
        db::ConnectionSettings lite;
        lite.database = dir.path() + QStringLiteral("/bench.db");
        ok = runBackend(lite, "SQLite", rows, runs, area) && ok;
        if (!pg.isEmpty()) {
            const db::ConnectionSettings admin = db::ConnectionSettings::fromPgConnString(pg);
            db::Connection server;
            check(server.open(admin), QStringLiteral("PostgreSQL"), &server);
            const QString name = QStringLiteral("erp_bench_masters_%1").arg(QCoreApplication::applicationPid());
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
            server.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
            ok = pgOk && ok;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_masters: %s\n", e.what());
        return 2;
    }
    ui::WindowHost::setMdiArea(nullptr);
    return ok ? 0 : 1;
}
