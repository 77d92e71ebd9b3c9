#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <vector>

namespace bench {

// The command line of a benchmark program: the options it declares (`--name VALUE`, `--name N`, `--name`) and
// the PostgreSQL connection string, which is any other argument, or ERP_TEST_PG when none is given. An option
// that needs a value but stands last is taken as the connection string, as every benchmark always read it.
//
//     int docs = 1000;
//     bool sqlite = true;
//     const QString pg = bench::CommandLine().number("--docs", &docs).flag("--no-sqlite", &sqlite, false)
//                            .read(app.arguments());
class CommandLine {
public:
    // `--name VALUE` hands VALUE to `take`.
    CommandLine& option(const char* name, std::function<void(const QString&)> take);
    // `--name N` sets *value to N, or to `least` when N is smaller.
    CommandLine& number(const char* name, int* value, int least = std::numeric_limits<int>::min());
    // `--name` sets *value to `to`.
    CommandLine& flag(const char* name, bool* value, bool to = true);

    // Reads the arguments after the program's name (the first of `arguments`) and returns the connection string.
    QString read(const QStringList& arguments) const;

private:
    struct Option {
        QString name;
        bool takesValue = false;
        std::function<void(const QString&)> take;
    };
    std::vector<Option> m_options;
};

}  // namespace bench
