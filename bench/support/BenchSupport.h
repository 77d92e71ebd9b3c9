#pragma once

// What the window and engine benchmarks share: a failure that ends the run, a prompter that turns any message
// box into such a failure, the median of the runs, the clock in seconds, painting a grid before the clock
// stops, and the company the benchmark databases are set up with.

#include "core/DatabaseSetup.h"
#include "platform/ui/Prompter.h"

namespace db {
class Recordset;
}

#include <QElapsedTimer>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

class QTableView;
namespace db {
class Connection;
}

namespace bench {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws Failure naming `what` (and the connection's error, when given) unless ok.
void check(bool ok, const QString& what, db::Connection* cnn = nullptr);

// Any message box during the run is a failure of the run.
class FailingPrompter : public Prompter {
public:
    void showError(const QString& m) override;
    void showAlert(const QString& m) override;
    bool showQuestion(const QString& m) override;
};

double median(std::vector<double> v);
// The machine's load average over 1, 5 and 15 minutes, as /proc/loadavg gives it ("?" where it cannot be read).
QString loadAverage();
inline double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }
// Lets the window do everything it has queued (layout, painting) before the clock stops.
void showNow(QTableView* grid);
// The company, location and administrator of a benchmark database.
SetupInfo setupInfo();

// Fills a table fast: `head` is "INSERT INTO t (a, b, ...)" with `columns` columns; `make` gives the values of row
// i. PostgreSQL takes 200 rows a statement, SQLite one; the statement is prepared once per size.
void insertRows(db::Connection& cnn, const QString& head, int columns, int rows,
                const std::function<void(int row, QVariantList& values)>& make);

// A digest of a record set's rows in their order, every column but those named in `skip` (numbers to four places,
// dates as ISO text): a changed statement must give the one its predecessor gave at each size on one backend.
QString rowsDigest(db::Recordset& rs, const QStringList& skip = {});

}  // namespace bench
