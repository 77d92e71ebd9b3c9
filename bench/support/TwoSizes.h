#pragma once

// What a benchmark of a list or a picker at two sizes shares: its databases on each backend, its companies
// measured in turn, and its figures stated at both sizes with the growth between them.

#include "platform/db/Connection.h"

#include <QString>

#include <functional>
#include <vector>

namespace bench {

// Makes an empty database for one company of a run ("smaller", "larger") and gives its settings.
using DatabaseMaker = std::function<db::ConnectionSettings(const QString& tag)>;

// Runs `run` on SQLite (files in a temporary folder) when `sqlite`, then on PostgreSQL when `pg` names a server
// (databases erp_bench_<program>_<pid>_<tag>, dropped afterwards, also after a failure). With `keep` the
// databases stay and their names are printed, for a look at the plans. True when every run returned true.
bool onBackends(const char* program, bool sqlite, const QString& pg, bool keep,
                const std::function<bool(const char* backend, const DatabaseMaker& database)>& run);

// Opens one database for each of the run's companies (the last one "larger", the others "smaller"), makes the
// schema in it and fills it with `fill(connection, company)`, telling on the error output what it fills
// (`describe(company)`) and how long it took. `cnn` holds one connection a company.
void makeCompanies(const DatabaseMaker& database, const char* backend, std::vector<db::Connection>& cnn,
                   const std::function<QString(size_t company)>& describe,
                   const std::function<void(db::Connection& cnn, size_t company)>& fill);

// The seconds of each figure of each company: seconds[company][figure] holds one time per run.
using Runs = std::vector<std::vector<std::vector<double>>>;

// Measures the companies in turn, `runs` times over, so that the machine's swings fall on each alike:
// `measure(company)` gives the seconds of each of the `figures` figures on that company.
Runs inTurn(size_t companies, size_t figures, int runs, const std::function<std::vector<double>(size_t company)>& measure);

// One figure at one size.
struct Sized {
    QString size;              // "40000 orders (200000 lines)"
    int rows = 0;              // the rows it gave
    std::vector<double> runs;  // its seconds
};

// Prints a figure's line: at one size its median against `bar`; at two (the smaller first) min / median / max at
// each and the growth of the fastest runs, within `growthBar` unless the larger's fastest is under `noise`
// seconds (a ratio of so short a time is the machine's). Marks it "ok" or "MISSED" and returns which.
bool stateFigure(const char* backend, const char* what, const std::vector<Sized>& sizes, double bar, double growthBar = 1.5,
                 double noise = 0.05);

}  // namespace bench
