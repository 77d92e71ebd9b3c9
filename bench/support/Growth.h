#pragma once

// What a benchmark that measures at its own size and again at two years of a shop (History.h) shares: the
// databases of one backend's run and the growth of each figure between the two sizes.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace bench {

// How much a figure may grow from the program's own size to two years of a shop, and the time under which a
// figure is flat whatever its ratio (the machine's noise).
constexpr double kGrowthBar = 1.5;
constexpr double kGrowthNoise = 0.05;

// The databases of one backend's run: SQLite files in a temporary folder, or, given a connection string,
// PostgreSQL databases created on that server and dropped again when this goes (also after a failure).
class Databases {
public:
    Databases(const char* program, const QString& pg);
    ~Databases();
    Databases(const Databases&) = delete;
    Databases& operator=(const Databases&) = delete;

    // A new, empty database named by `tag` within the run.
    db::ConnectionSettings make(const QString& tag);
    // Leaves the databases in place (for a look at the plans) and prints where they are.
    void keep();
    const char* backend() const { return m_pg.isEmpty() ? "SQLite" : "PostgreSQL"; }

private:
    QString m_program;
    QString m_pg;
    QTemporaryDir m_dir;
    db::Connection m_server;
    QStringList m_made;
    bool m_keep = false;
};

// Runs `run` once a backend, each with databases of its own: on SQLite (`server` empty) when `sqlite`, then on
// the PostgreSQL server `pg` when one is given. With `keep` each backend's databases stay after a run that returns
// (Databases::keep); after a failure they are dropped. True when every run returned true.
bool eachBackend(const char* program, bool sqlite, const QString& pg,
                 const std::function<bool(Databases& dbs, const QString& server)>& run, bool keep = false);

// Prints one figure at the program's own size and at two years with its growth ("NAME growth, WHAT: a s -> b s,
// xG (bar x1.5) ok"); true when it grows within the bar or stays under the noise.
bool reportGrowth(const char* backend, const QString& what, double own, double twoYears);

// "min / median / max" of the runs, in seconds to three places.
QString spread(const std::vector<double>& runs);

// A program's figures at one size, by name, for reportGrowth.
struct Figure {
    QString what;
    double seconds = 0;
};
using Figures = std::vector<Figure>;
// reportGrowth for every figure of `own` and the one of the same name in `twoYears`.
bool reportGrowth(const char* backend, const Figures& own, const Figures& twoYears);

}  // namespace bench
