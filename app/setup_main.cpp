// Sets up a new database once: the whole schema, the first company and location, an access group holding
// every right, the administrator, the home currency and a chart of accounts with its link accounts. The
// administrator's password is asked for (read from standard input when it is not a terminal, so scripts can
// feed it); nothing has a built-in password. The password is the whole line as typed, blanks included, at
// most 20 characters: the login takes it exactly so. `erp-setup --help` lists the options.
#include "core/SetupCommand.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

bool s_inputEnded = false;

QString readLine(bool hidden)
{
    termios old{};
    const bool tty = isatty(STDIN_FILENO);
    if (hidden && tty) {
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    if (!std::getline(std::cin, line))
        s_inputEnded = true;
    if (hidden && tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    // The password is taken as typed, blanks included (the login takes it so); only a line ending goes.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return QString::fromStdString(line);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("inventory"));
    SetupConsole console;
    console.readLine = readLine;
    console.ended = [] { return s_inputEnded; };
    console.interactive = isatty(STDIN_FILENO);
    console.out = [](const QString& text) {
        std::fprintf(stdout, "%s\n", qPrintable(text));
        std::fflush(stdout);
    };
    console.err = [](const QString& text) {
        // A question stays on its line for the answer.
        std::fprintf(stderr, text.endsWith(QLatin1String(": ")) ? "%s" : "%s\n", qPrintable(text));
        std::fflush(stderr);
    };
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return runSetup(args, console);
}
