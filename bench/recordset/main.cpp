// Record-set benchmark: how long a product list of 200,000 rows and 20 columns takes to query and fetch
// into a client-side Recordset, to sort on a text column and to filter with like '%x%', and how much memory
// the process needs for it, on SQLite (a temporary file) and on PostgreSQL (a database created for the run
// and dropped afterwards). Each timed operation runs --repeat times; the table shows the median wall-clock
// time against its bar and, under it, the CPU time of this process.
//
//   bench_recordset [--rows N] [--repeat N] [--no-sqlite] [PostgreSQL connection string]
//
// The connection string ("host=... port=... user=... dbname=...") may also come from ERP_TEST_PG; without
// one only SQLite runs. Exit status: 0 when every figure meets its bar, 1 when one misses it, 2 on an error.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "schema/SchemaLoader.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultRows = 200000;
// The bars are fixed limits in seconds, or MB for the peak, and do not scale with --rows, so a run
// with another row count is still held to them. Fetch has one bar per backend because the server
// and the driver take part in it; sorting and filtering work on rows already in the client and
// share theirs.
constexpr double kFetchBarSqlite = 1.5;
constexpr double kFetchBarPg = 3.0;
constexpr double kSortBar = 0.3;
constexpr double kFilterBar = 0.3;
constexpr double kPeakBarMb = 300.0;
const char* const kSortColumn = "StockName";
// kFilterText and kFilterSql must state the same condition: measure() takes the database's count
// from the second as the expected result of the first.
const char* const kFilterText = "StockName like '%nut%'";
const char* const kFilterSql = "SELECT COUNT(*) FROM bench_product WHERE StockName LIKE '%nut%'";

// The table, in the schema's type words; the dialect expands them for the backend.
const char* const kCreateTable = R"(CREATE TABLE bench_product (
  StockId VARCHAR(20) NOT NULL,
  Barcode VARCHAR(20),
  StockName VARCHAR(250),
  Kategori_Id VARCHAR(50),
  Merek_Id VARCHAR(50),
  Unit VARCHAR(20),
  Ukuran VARCHAR(250),
  Packing MONEY DEFAULT 1,
  HBeli MONEY DEFAULT 0,
  HJualA MONEY DEFAULT 0,
  HJualB MONEY DEFAULT 0,
  HJualC MONEY DEFAULT 0,
  PHJualA FLOAT DEFAULT 0,
  Qty MONEY DEFAULT 0,
  MinQty MONEY,
  MaxQty MONEY,
  TglMasuk DATE,
  Last_Mod_Date DATETIME,
  Operator VARCHAR(20),
  isaktif BIT DEFAULT 1,
  PRIMARY KEY (StockId)
))";
// This order is a contract. The values from RowMaker::row() are bound to these columns by
// position, so a column added, moved or removed here needs the same change in row(), in
// kColumnCount and in the CREATE TABLE text. Because the INSERT names every column, the DEFAULT
// clauses never come into play and a null stays NULL.
const char* const kColumns = "StockId, Barcode, StockName, Kategori_Id, Merek_Id, Unit, Ukuran, Packing, HBeli, "
                             "HJualA, HJualB, HJualC, PHJualA, Qty, MinQty, MaxQty, TglMasuk, Last_Mod_Date, "
                             "Operator, isaktif";
constexpr int kColumnCount = 20;

// --- memory of the process ----------------------------------------------------------------------------

struct Memory {
    // -1 means the figure could not be read. mbText() then shows "-", and for the peak mark()
    // counts it as a miss.
    double rssMb = -1;
    double peakMb = -1;
};

// Scans the status file line by line for the resident size and its high-water mark. The kernel
// gives kB, so 307200 becomes 300.0 MB. If the file cannot be opened, both fields keep -1.
Memory readMemory()
{
    Memory m;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            long kb = 0;
            // The space in the format matches any run of blanks or tabs. On another line the
            // literal text fails to match, sscanf returns 0 and the next pattern is tried.
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) m.rssMb = kb / 1024.0;
            else if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) m.peakMb = kb / 1024.0;
        }
        std::fclose(f);
    }
    return m;
}

// Resident size after handing freed heap pages back to the system, so a figure shows what is held rather
// than what the allocator keeps in reserve.
double heldMb()
{
    malloc_trim(0);
    return readMemory().rssMb;
}

// Starts the peak (VmHWM) again from the current resident size, so each backend gets its own peak.
bool resetPeak()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    // The write is buffered, so a refusal by the kernel may only show up in fclose; both results
    // count. fclose stands first in the condition so that the stream is closed even when fputs
    // failed.
    return std::fclose(f) == 0 && ok;
}

// --- rows ---------------------------------------------------------------------------------------------

// Deterministic product-like rows: the same seed gives the same table on both backends.
class RowMaker {
public:
    // Only StockId depends on i; everything else comes from the running generator. The same table
    // therefore needs a fresh RowMaker and calls for 0, 1, 2... in order, as fillTable() makes
    // them. Adding or removing a pick() changes all values drawn after it.
    QVariantList row(int i)
    {
        static const char* const kinds[] = {
            "Bolt", "Nut", "Washer", "Screw", "Bearing", "Valve", "Pipe", "Elbow", "Cable", "Switch",
            "Relay", "Fuse", "Filter", "Belt", "Gasket", "Seal", "Hose", "Clamp", "Bracket", "Hinge",
            "Lamp", "Socket", "Paint", "Brush", "Glove", "Tape", "Drill bit", "Saw blade", "Pump", "Motor",
            "Wing nut", "Lock nut", "Anchor", "Rivet", "Spring", "Chain", "Padlock", "Hammer", "Wrench", "Pliers"};
        static const char* const kindsOf[] = {"hex", "flat", "round", "heavy duty", "mini", "industrial",
                                              "stainless", "galvanised", "brass", "PVC", "nylon", "copper",
                                              "rubber", "ceramic", "aluminium", "Chrome", "black", "white"};
        static const char* const units[] = {"PCS", "BOX", "SET", "KG", "M", "LTR", "ROLL", "PACK"};
        static const char* const operators[] = {"ADMIN", "BUDI", "SITI", "ANDI", "RINA", "JOKO"};
        static const double packings[] = {1, 6, 12, 24, 50, 100};

        // Three of the 40 kinds contain "nut" ("Nut", "Wing nut", "Lock nut") and none of the
        // qualifiers does. A case-insensitive filter therefore keeps about 7.5 % of the rows,
        // roughly 15,000 of 200,000.
        const QString kind = QString::fromLatin1(kinds[pick(std::size(kinds))]);
        QString name = QString::fromLatin1(kindsOf[pick(std::size(kindsOf))]) + QLatin1Char(' ') + kind;
        if (pick(2) == 0)
            name[0] = name[0].toUpper();  // product names come in mixed case
        name += QStringLiteral(" %1-%2").arg(QChar(QLatin1Char(char('A' + pick(26)))))
                    .arg(pick(10000), 4, 10, QLatin1Char('0'));
        // Drawn in hundredths, so the cost lies between 1.00 and 50000.99 with at most two
        // decimals.
        const double cost = double(100 + pick(5000000)) / 100.0;
        const double margin = 5 + pick(60);
        const double qty = double(pick(5000000)) / 1000.0;
        const QDate received = QDate(2015, 1, 1).addDays(pick(3650));
        const QDate modifiedOn = received.addDays(pick(400));
        const QTime modifiedAt(int(pick(24)), int(pick(60)), int(pick(60)));

        QVariantList v;
        v.reserve(kColumnCount);
        // i = 0 gives P0000001. The zero padding makes text order equal numeric order up to
        // 9,999,999 rows, which ORDER BY StockId relies on, and measure() builds the code it
        // searches for with the same format.
        v << QStringLiteral("P%1").arg(i + 1, 7, 10, QLatin1Char('0'));
        // An invalid QVariant is bound as NULL. About one barcode in 20 is NULL, and so are one
        // Ukuran in 5 and one MinQty or MaxQty in 3, so the fetch, sort and filter meet nulls as
        // well as values.
        v << (pick(20) == 0 ? QVariant() : QVariant(QStringLiteral("899%1").arg(pick(1000000000), 10, 10, QLatin1Char('0'))));
        v << name;
        v << QStringLiteral("KAT-%1").arg(pick(40), 2, 10, QLatin1Char('0'));
        v << QStringLiteral("Brand %1").arg(pick(200), 3, 10, QLatin1Char('0'));
        v << QString::fromLatin1(units[pick(std::size(units))]);
        v << (pick(5) == 0 ? QVariant() : QVariant(QStringLiteral("%1 x %2 mm").arg(1 + pick(50)).arg(5 + pick(300))));
        v << packings[pick(std::size(packings))];
        v << cost;
        // The three prices fall from A to C because the margin is divided by a growing number:
        // cost 100 and margin 20 give 120.00, 116.67 and 113.33.
        v << round2(cost * (1 + margin / 100));
        v << round2(cost * (1 + margin / 120));
        v << round2(cost * (1 + margin / 150));
        v << margin;
        v << qty;
        // MinQty is 0 to 49 and MaxQty 100 to 5099, so the minimum stays below the maximum
        // wherever both are present.
        v << (pick(3) == 0 ? QVariant() : QVariant(double(pick(50))));
        v << (pick(3) == 0 ? QVariant() : QVariant(double(100 + pick(5000))));
        // Dates go in as ISO text, "2015-01-01" and "2015-01-01 08:05:09", so both backends
        // receive identical values. The field type check in measure() confirms that they come back
        // as dates.
        v << received.toString(Qt::ISODate);
        v << modifiedOn.toString(Qt::ISODate) + QLatin1Char(' ') + modifiedAt.toString(Qt::ISODate);
        v << QString::fromLatin1(operators[pick(std::size(operators))]);
        v << (pick(10) == 0 ? 0 : 1);
        return v;
    }

private:
    // Returns 0 to n - 1; n must not be 0. A plain remainder is used with mt19937, whose sequence
    // the C++ standard fixes, whereas the results of the standard distributions may differ between
    // libraries.
    quint32 pick(size_t n) { return quint32(m_random() % n); }
    static double round2(double d) { return std::round(d * 100) / 100; }
    // The seed is part of the benchmark: another one gives other names, and with them another
    // number of rows kept by the filter.
    std::mt19937 m_random{20240601u};
};

// --- one backend --------------------------------------------------------------------------------------

// A timed operation: wall-clock time and the CPU time of this process, each the median of the repetitions
// (the machine may be busy with other work; the median keeps one unlucky run out of the figure).
struct Timing {
    // timeOnce() appends to both lists together, so they have equal length, but each median is
    // taken on its own and the two may come from different runs.
    std::vector<double> wall, cpu;
    double wallS() const { return median(wall); }
    double cpuS() const { return median(cpu); }
    // Takes a copy because it sorts, leaving the samples in run order. An even count gives the
    // mean of the two middle values: 1, 2, 4, 9 gives 3. No samples give -1, which the report
    // shows as "-".
    static double median(std::vector<double> v)
    {
        if (v.empty())
            return -1;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

// Counts the CPU time of all threads of this process and of nothing else. SQLite runs in the
// process and is included; the work of a PostgreSQL server is not, so there the wall-clock time
// can be much the larger.
double processCpuS()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Times one run of `op` into `t`.
template <typename Op>
void timeOnce(Timing& t, Op op)
{
    QElapsedTimer wall;
    // The CPU clock is read before the wall clock starts and again after it has been read, so the
    // CPU interval encloses the wall-clock one. If op throws, neither list gets a sample.
    const double cpu0 = processCpuS();
    wall.start();
    op();
    t.wall.push_back(double(wall.nsecsElapsed()) / 1e9);
    t.cpu.push_back(processCpuS() - cpu0);
}

// Results of one backend, filled in by runBackend(), fillTable() and measure() and then only read
// by print(). Negative values stand for "not measured".
struct Figures {
    QString backend;
    int rows = 0;
    double insertS = -1;
    Timing fetch, sort, filter, filterSorted, find;
    int filterRows = 0;
    double rssBeforeMb = -1;
    double rssHoldingMb = -1;
    double peakMb = -1;
    bool peakOwn = false;  // the peak started again at this backend
    double fetchBar = 0;
};

class BenchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a failed step into a BenchError that main() reports, ending the whole run. The connection
// is passed as a pointer so that errorText() is read in here, after the checked call has finished.
void check(bool ok, const QString& what, db::Connection* cnn = nullptr)
{
    if (!ok)
        throw BenchError((what + (cnn ? QStringLiteral(": ") + cnn->errorText() : QString())).toStdString());
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// Creates the table and loads it. insertS runs from BEGIN to COMMIT and includes generating the
// rows, but not creating the table or ANALYZE.
void fillTable(db::Connection& cnn, int rows, Figures& f)
{
    if (cnn.backend() == db::Backend::PostgreSQL)
        check(cnn.executeScript(schema::resourceText(QStringLiteral("compat_postgres.sql"))),
              QStringLiteral("installing the compatibility functions"), &cnn);
    check(cnn.execute(cnn.dialect().expandTypes(QString::fromLatin1(kCreateTable))), QStringLiteral("CREATE TABLE"), &cnn);

    // One transaction and one statement prepared once, executed with bound values: a row at a time on SQLite
    // (in-process, and its driver looks each placeholder up by name, so long statements cost more than they
    // save), many rows at a time on PostgreSQL (one round trip per statement).
    const int batch = cnn.backend() == db::Backend::SQLite ? 1 : 100;
    // One "?" followed by 19 times ",?" makes the 20 placeholders of a row; insertSql(n) joins n
    // such groups into one statement.
    const QString placeholders = QStringLiteral("(?") + QStringLiteral(",?").repeated(kColumnCount - 1) + QLatin1Char(')');
    auto insertSql = [&](int n) {
        QStringList values;
        for (int i = 0; i < n; ++i)
            values << placeholders;
        return QStringLiteral("INSERT INTO bench_product (%1) VALUES %2")
            .arg(QString::fromLatin1(kColumns), values.join(QLatin1Char(',')));
    };
    QElapsedTimer t;
    t.start();
    RowMaker maker;
    check(cnn.beginTrans(), QStringLiteral("BEGIN"), &cnn);
    {
        // The block destroys the prepared statement before the commit, so no statement is still
        // open on the connection at that point.
        QSqlQuery full(cnn.database());
        check(full.prepare(insertSql(batch)), QStringLiteral("INSERT: ") + full.lastError().text());
        for (int done = 0; done < rows;) {
            const int n = std::min(batch, rows - done);
            QSqlQuery rest(cnn.database());
            // Full batches reuse the one prepared statement. Only a shorter last batch needs its
            // own: with a batch of 100, 250 rows go in as 100, 100 and 50, the last through
            // `rest`.
            QSqlQuery& q = n == batch ? full : rest;
            if (n != batch)
                check(q.prepare(insertSql(n)), QStringLiteral("INSERT: ") + q.lastError().text());
            // The position runs on across the rows of a batch: the first row takes 0 to 19, the
            // second starts at 20, and a batch of 100 binds 2000 values.
            int param = 0;
            for (int i = 0; i < n; ++i)
                for (const QVariant& v : maker.row(done + i))
                    q.bindValue(param++, v);
            check(q.exec(), QStringLiteral("INSERT: ") + q.lastError().text());
            done += n;
        }
    }
    check(cnn.commitTrans(), QStringLiteral("COMMIT"), &cnn);
    f.insertS = seconds(t);
    // Refreshes the planner's statistics for the newly filled table, so the timed queries are not
    // planned on guesses. It runs after insertS has been taken.
    if (cnn.backend() == db::Backend::PostgreSQL)
        check(cnn.execute(QStringLiteral("ANALYZE bench_product")), QStringLiteral("ANALYZE"), &cnn);
}

// The steps depend on each other: the record set from the last fetch serves all later
// measurements, and each section leaves the filter and sort in the state the next one expects.
// `repeat` must be at least 1, which main() ensures, or there would be no record set to work on.
void measure(db::Connection& cnn, int rows, int repeat, Figures& f)
{
    cnn.setBooleanColumns({QStringLiteral("isaktif")});
    // The database's own count is an independent answer against which the client-side filter is
    // checked.
    const qint64 expectedFiltered = cnn.scalar(QString::fromLatin1(kFilterSql)).toLongLong();
    const QString select = QStringLiteral("SELECT %1 FROM bench_product ORDER BY StockId").arg(QString::fromLatin1(kColumns));

    // Query and fetch. The first set shows what holding it costs; the last one stays for the rest.
    std::unique_ptr<db::Recordset> rs;
    for (int i = 0; i < repeat; ++i) {
        // Frees the previous set before the next fetch. Otherwise two full sets would be in memory
        // at once, and the peak would show the cost of both.
        rs.reset();
        if (i == 0)
            f.rssBeforeMb = heldMb();
        rs = std::make_unique<db::Recordset>();
        timeOnce(f.fetch, [&] { check(cnn.fill(select, *rs), QStringLiteral("query and fetch"), &cnn); });
        if (i == 0)
            f.rssHoldingMb = heldMb();
    }
    // Confirms that the complete table arrived before any figure is trusted; a short fetch would
    // look fast.
    check(rs->RecordCount() == rows && rs->fieldCount() == kColumnCount,
          QStringLiteral("the record set holds %1 rows and %2 fields").arg(rs->RecordCount()).arg(rs->fieldCount()));
    // A set that had kept dates, prices or flags as plain text would have done less conversion
    // work, and its fetch time could not be compared. One column of each field type is checked.
    check(rs->fieldType(rs->fieldIndex(QStringLiteral("TglMasuk"))) == db::FieldType::Date
              && rs->fieldType(rs->fieldIndex(QStringLiteral("Last_Mod_Date"))) == db::FieldType::DateTime
              && rs->fieldType(rs->fieldIndex(QStringLiteral("HJualA"))) == db::FieldType::Number
              && rs->fieldType(rs->fieldIndex(QStringLiteral("isaktif"))) == db::FieldType::Boolean
              && rs->fieldType(rs->fieldIndex(QStringLiteral("StockName"))) == db::FieldType::Text,
          QStringLiteral("the record set's field types"));

    // A filter on the fetched order.
    for (int i = 0; i < repeat; ++i) {
        // Taken off outside the timed part, so each run starts from the full set and only applying
        // the filter is measured.
        check(rs->setFilter(QString()), QStringLiteral("removing the filter"));
        timeOnce(f.filter, [&] {
            check(rs->setFilter(QString::fromLatin1(kFilterText)), QStringLiteral("filter: ") + rs->lastError());
        });
    }
    f.filterRows = rs->RecordCount();
    check(f.filterRows == expectedFiltered,
          QStringLiteral("the filter kept %1 rows, the database counts %2").arg(f.filterRows).arg(expectedFiltered));
    // All rows must be visible again, or the sort would be timed on the filtered rows only.
    check(rs->setFilter(QString()), QStringLiteral("removing the filter"));

    // The sort of a grid's column header.
    for (int i = 0; i < repeat; ++i) {
        // Without this, the second and later runs would start from rows already in name order
        // instead of the fetched order.
        check(rs->setSort(QString()), QStringLiteral("removing the sort"));
        timeOnce(f.sort, [&] {
            check(rs->setSort(QString::fromLatin1(kSortColumn)), QStringLiteral("sort: ") + rs->lastError());
        });
    }
    // Compares each row with the one before it, ignoring case because the names come in mixed
    // case. Equal neighbours are allowed. The sort is left on for the next section.
    const int col = rs->fieldIndex(QString::fromLatin1(kSortColumn));
    for (int r = 1; r < rs->RecordCount(); ++r)
        check(rs->valueAt(r - 1, col).toString().compare(rs->valueAt(r, col).toString(), Qt::CaseInsensitive) <= 0,
              QStringLiteral("sorted order broken at row %1").arg(r));

    // The same filter while the sort stays on (the rows it keeps are sorted again).
    for (int i = 0; i < repeat; ++i) {
        check(rs->setFilter(QString()), QStringLiteral("removing the filter"));
        timeOnce(f.filterSorted, [&] {
            check(rs->setFilter(QString::fromLatin1(kFilterText)), QStringLiteral("filter: ") + rs->lastError());
        });
    }
    check(rs->RecordCount() == expectedFiltered, QStringLiteral("the filter on the sorted view"));
    // The searched row need not match the filter, so the filter has to go before Find is timed.
    check(rs->setFilter(QString()), QStringLiteral("removing the filter"));

    // A search for one product code from the first row: the rows are walked one by one.
    const QString wanted = QStringLiteral("P%1").arg(rows * 3 / 4, 7, 10, QLatin1Char('0'));
    for (int i = 0; i < repeat; ++i) {
        // Each search starts at the first row again; otherwise a later run would begin on the row
        // found by the one before. The result is checked outside the timed part.
        rs->MoveFirst();
        bool found = false;
        timeOnce(f.find, [&] { found = rs->Find(QStringLiteral("StockId = '%1'").arg(wanted)); });
        check(found && rs->text(QStringLiteral("StockId")) == wanted, QStringLiteral("Find did not reach ") + wanted);
    }

    // Read while the record set still exists. The mark covers everything since resetPeak() in
    // runBackend(), the inserts included.
    f.peakMb = readMemory().peakMb;
}

Figures runBackend(const QString& name, const db::ConnectionSettings& settings, int rows, int repeat, double fetchBar)
{
    Figures f;
    f.backend = name;
    f.rows = rows;
    f.fetchBar = fetchBar;
    // The order matters: the peak restarts from the current resident size, so pages freed by an
    // earlier backend are handed back first and do not count against this one.
    malloc_trim(0);
    f.peakOwn = resetPeak();
    db::Connection cnn;
    check(cnn.open(settings), QStringLiteral("opening the %1 database").arg(name), &cnn);
    // Progress goes to stderr, so stdout carries only the report and can be redirected to a file.
    std::fprintf(stderr, "%s: inserting %d rows...\n", qPrintable(name), rows);
    fillTable(cnn, rows, f);
    std::fprintf(stderr, "%s: fetching, sorting, filtering...\n", qPrintable(name));
    measure(cnn, rows, repeat, f);
    cnn.close();
    return f;
}

// --- report -------------------------------------------------------------------------------------------

QString secondsText(double s) { return s < 0 ? QStringLiteral("-") : QString::number(s, 'f', 3) + QStringLiteral(" s"); }
// A negative difference also shows as "-", which matters for the growth line, where the resident
// size can shrink.
QString mbText(double mb) { return mb < 0 ? QStringLiteral("-") : QString::number(mb, 'f', 1) + QStringLiteral(" MB"); }

// Keeps the first three fields, the averages over 1, 5 and 15 minutes: "0.52 0.58 0.59 1/467
// 12345" becomes "0.52 0.58 0.59". They show how busy the machine was around the run.
QString loadAverage()
{
    QString text;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        char buf[128] = {};
        if (std::fgets(buf, sizeof buf, f))
            text = QString::fromLatin1(buf).section(QLatin1Char(' '), 0, 2);
        std::fclose(f);
    }
    return text.isEmpty() ? QStringLiteral("unknown") : text;
}

// Prints one column per backend and returns whether all bars were met. The verdict is collected by
// mark() while the lines are being built, so it is complete only after the last marked line.
bool print(const std::vector<Figures>& all, int rows, int repeat, const QString& loadBefore)
{
    bool allMet = true;
    auto line = [](const QString& label, const QStringList& cells, const QString& bar) {
        QString out = label.leftJustified(36);
        for (const QString& c : cells)
            out += c.rightJustified(14);
        out += QStringLiteral("   ") + bar;
        // The text is passed as an argument, not as the format, because the filter label itself
        // contains percent signs.
        std::printf("%s\n", qPrintable(out));
    };
    // Returns the two-character suffix and records a miss in allMet as a side effect. The
    // comparison is strict, so 0.300 s against a bar of 0.3 misses, and so does a negative,
    // unmeasured value. Cells without a bar get two blanks instead to stay aligned.
    auto mark = [&](double value, double bar) {
        const bool ok = value >= 0 && value < bar;
        allMet = allMet && ok;
        return ok ? QStringLiteral("  ") : QStringLiteral(" !");
    };
    // A timed operation: its wall-clock line (against the bar) and the CPU time of this process under it.
    auto timed = [&](const QString& label, Timing Figures::*t, auto barOf, const QString& barText) {
        QStringList wall, cpu;
        for (const Figures& f : all) {
            const double bar = barOf(f);
            wall << secondsText((f.*t).wallS()) + (bar > 0 ? mark((f.*t).wallS(), bar) : QStringLiteral("  "));
            cpu << secondsText((f.*t).cpuS()) + QStringLiteral("  ");
        }
        line(label, wall, barText);
        line(QStringLiteral("  CPU time of this process"), cpu, QString());
    };

    std::printf("\nRecord set benchmark: %d rows x %d columns, median of %d runs each\n", rows, kColumnCount, repeat);
    std::printf("%d CPUs, %s, %s, load average %s before, %s after\n", QThread::idealThreadCount(),
                qPrintable(QSysInfo::prettyProductName()),
                qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))),
                qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("('!' marks a figure over its bar)\n\n");
    QStringList head;
    for (const Figures& f : all)
        head << f.backend + QStringLiteral("  ");
    line(QString(), head, QStringLiteral("bar"));

    QStringList cells;
    for (const Figures& f : all) cells << secondsText(f.insertS) + QStringLiteral("  ");
    line(QStringLiteral("insert (one transaction, not a bar)"), cells, QString());

    // One fetch bar per backend, in column order: with both backends the text reads "< 1.5 s / 3
    // s".
    QStringList bars;
    for (const Figures& f : all)
        bars << QStringLiteral("%1 s").arg(f.fetchBar);
    timed(QStringLiteral("query and fetch into a Recordset"), &Figures::fetch, [](const Figures& f) { return f.fetchBar; },
          QStringLiteral("< ") + bars.join(QStringLiteral(" / ")));
    timed(QStringLiteral("sort %1").arg(QString::fromLatin1(kSortColumn)), &Figures::sort,
          [](const Figures&) { return kSortBar; }, QStringLiteral("< %1 s").arg(kSortBar));
    // Drops the column name from the filter text, giving the label "filter like '%nut%'".
    timed(QStringLiteral("filter %1").arg(QString::fromLatin1(kFilterText).section(QLatin1Char(' '), 1)), &Figures::filter,
          [](const Figures&) { return kFilterBar; }, QStringLiteral("< %1 s").arg(kFilterBar));
    cells.clear();
    for (const Figures& f : all) cells << QString::number(f.filterRows) + QStringLiteral("  ");
    line(QStringLiteral("  rows kept by the filter"), cells, QString());
    timed(QStringLiteral("the filter with the sort kept"), &Figures::filterSorted,
          [](const Figures&) { return kFilterBar; }, QStringLiteral("< %1 s").arg(kFilterBar));
    timed(QStringLiteral("Find StockId = '...' (3/4 down)"), &Figures::find, [](const Figures&) { return 0.0; },
          QString());

    cells.clear();
    for (const Figures& f : all) cells << mbText(f.rssBeforeMb) + QStringLiteral("  ");
    line(QStringLiteral("resident before the fetch"), cells, QString());
    cells.clear();
    for (const Figures& f : all) cells << mbText(f.rssHoldingMb) + QStringLiteral("  ");
    line(QStringLiteral("resident holding the record set"), cells, QString());
    cells.clear();
    for (const Figures& f : all) cells << mbText(f.rssHoldingMb - f.rssBeforeMb) + QStringLiteral("  ");
    line(QStringLiteral("  growth for the record set"), cells, QString());
    cells.clear();
    for (const Figures& f : all) cells << mbText(f.peakMb) + mark(f.peakMb, kPeakBarMb);
    line(QStringLiteral("peak of the process (VmHWM)"), cells, QStringLiteral("< %1 MB").arg(kPeakBarMb));

    for (const Figures& f : all)
        if (!f.peakOwn)
            std::printf("(%s: the peak could not be started again; it covers the whole run so far)\n",
                        qPrintable(f.backend));
    std::printf("\n%s\n", allMet ? "Every figure meets its bar." : "Some figure misses its bar.");
    return allMet;
}

// PostgreSQL: a database of its own for the run, dropped again whatever happens.
class PgDatabase {
public:
    // Connects to the database named in the connection string and creates a second one beside it.
    // If a check fails here the destructor does not run, since the object was never completed.
    explicit PgDatabase(const QString& connString)
    {
        m_admin.open(db::ConnectionSettings::fromPgConnString(connString));
        check(m_admin.isOpen(), QStringLiteral("connecting to PostgreSQL"), &m_admin);
        m_settings = db::ConnectionSettings::fromPgConnString(connString);
        // The process id keeps simultaneous runs on one machine apart: process 4321 uses
        // erp_bench_4321. The name has only lower-case letters, digits and underscores, so it
        // needs no quoting in the statements below.
        m_settings.database = QStringLiteral("erp_bench_%1").arg(QCoreApplication::applicationPid());
        // Removes a leftover from an earlier run that had the same process id. The result is not
        // checked, because a database still in the way makes CREATE DATABASE fail just below.
        m_admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + m_settings.database);
        check(m_admin.execute(QStringLiteral("CREATE DATABASE ") + m_settings.database), QStringLiteral("CREATE DATABASE"),
              &m_admin);
        m_created = true;
    }
    ~PgDatabase()
    {
        // FORCE ends sessions still connected to the database, which would otherwise block the
        // drop. A failure is only printed: the destructor may be running while an exception
        // unwinds, and throwing then would terminate the program.
        if (m_created && !m_admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_settings.database)))
            std::fprintf(stderr, "could not drop %s: %s\n", qPrintable(m_settings.database), qPrintable(m_admin.errorText()));
    }
    const db::ConnectionSettings& settings() const { return m_settings; }

private:
    // Stays connected to the original database for the object's whole life, because PostgreSQL
    // refuses to drop the database a session is connected to.
    db::Connection m_admin;
    db::ConnectionSettings m_settings;
    bool m_created = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rows = kDefaultRows;
    int repeat = 3;
    bool sqlite = true;
    // The environment supplies the default; a connection string on the command line replaces it,
    // and the last one given wins.
    QString pg = qEnvironmentVariable("ERP_TEST_PG");
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if ((args[i] == QLatin1String("--rows") || args[i] == QLatin1String("--repeat")) && i + 1 < args.size()) {
            bool ok = false;
            const int n = args[i + 1].toInt(&ok);
            if (!ok || n <= 0) {
                std::fprintf(stderr, "%s takes a positive number\n", qPrintable(args[i]));
                return 2;
            }
            (args[i] == QLatin1String("--rows") ? rows : repeat) = n;
            // Skips the number just read, so it is not taken for a connection string.
            ++i;
        } else if (args[i] == QLatin1String("--no-sqlite")) {
            sqlite = false;
        } else if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
            std::printf("usage: bench_recordset [--rows N] [--repeat N] [--no-sqlite] [PostgreSQL connection string]\n"
                        "  --rows N    rows of the table (200000)\n"
                        "  --repeat N  runs of each timed operation; the median is shown (3)\n"
                        "  --no-sqlite PostgreSQL only\n"
                        "The connection string may also come from ERP_TEST_PG; without one only SQLite runs.\n");
            return 0;
        } else {
            pg = args[i];
        }
    }

    const QString loadBefore = loadAverage();
    std::vector<Figures> all;
    try {
        if (sqlite) {
            // Declared before the run so that it outlives the connection: runBackend() has closed
            // the database file by the time the folder is deleted at the end of this block.
            QTemporaryDir dir;
            check(dir.isValid(), QStringLiteral("a temporary folder"));
            db::ConnectionSettings s;
            s.database = dir.filePath(QStringLiteral("bench.db"));
            all.push_back(runBackend(QStringLiteral("SQLite"), s, rows, repeat, kFetchBarSqlite));
        }
        if (!pg.trimmed().isEmpty()) {
            // Lives until the end of this block, so the database is dropped after runBackend() has
            // closed its own connection, and also when runBackend() throws.
            PgDatabase database(pg);
            all.push_back(runBackend(QStringLiteral("PostgreSQL"), database.settings(), rows, repeat, kFetchBarPg));
        } else {
            std::fprintf(stderr, "No PostgreSQL connection string (argument or ERP_TEST_PG): SQLite only.\n");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_recordset: %s\n", e.what());
        return 2;
    }
    return print(all, rows, repeat, loadBefore) ? 0 : 1;
}
