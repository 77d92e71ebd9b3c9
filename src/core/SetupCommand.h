#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The set-up tool (erp-setup) as a function, so that tests run it as the operator does. It reads Setting.Ini
// of the program folder, writing one first when there is none; creates the database (the SQLite file, or the
// PostgreSQL database when the server allows it, with what to run when it does not); and sets up a new
// database: schema, company, location, administrator, home currency and chart of accounts with the link
// accounts. On a database set up before, it adds only what is missing (the home currency, the chart) or
// loads the file given with --accounts.
struct SetupConsole {
    // One line of standard input without its line ending; `hidden` for a password (no echo on a terminal).
    std::function<QString(bool hidden)> readLine;
    // Whether the input has ended (the last readLine found nothing more to read); unset: it never ends.
    std::function<bool()> ended;
    // Whether a person answers (a terminal): only then are the password asked twice and the currency asked.
    bool interactive = false;
    std::function<void(const QString&)> out;  // results
    std::function<void(const QString&)> err;  // questions and errors
};

// Runs the tool with its command-line arguments (without the program name); the process's exit code.
int runSetup(const QStringList& arguments, const SetupConsole& console);
