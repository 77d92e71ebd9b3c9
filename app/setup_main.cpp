// Sets up a new database once: the whole schema, the first company and location, an access group holding
// every right, and the administrator. The administrator's password is asked for (read from standard input
// when it is not a terminal, so scripts can feed it); nothing has a built-in password. The password is the
// whole line as typed, blanks included, at most 20 characters: the login takes it exactly so.
//
//   erp-setup [--folder DIR] [--company ID] [--company-name NAME] [--location ID] [--location-name NAME]
//             [--admin ID]
#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/ConsolePrompter.h"
#include "core/clsSystem.h"
#include "schema/SchemaLoader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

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
    std::getline(std::cin, line);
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
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Sets up a new Inventory database."));
    p.addHelpOption();
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Folder of Setting.Ini."), QStringLiteral("dir"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company id."), QStringLiteral("id"), QStringLiteral("GEN"));
    const QCommandLineOption companyName(QStringLiteral("company-name"), QStringLiteral("Company name."), QStringLiteral("name"));
    const QCommandLineOption location(QStringLiteral("location"), QStringLiteral("Location id."), QStringLiteral("id"), QStringLiteral("K"));
    const QCommandLineOption locationName(QStringLiteral("location-name"), QStringLiteral("Location name."), QStringLiteral("name"));
    const QCommandLineOption admin(QStringLiteral("admin"), QStringLiteral("Administrator's operator id."), QStringLiteral("id"), QStringLiteral("ADMIN"));
    p.addOptions({folder, company, companyName, location, locationName, admin});
    p.process(app);

    clsSystem sys;
    ConsolePrompter prompter;
    sys.setPrompter(&prompter);
    oSystem = &sys;
    if (p.isSet(folder))
        sys.setProgramFolder(QDir(p.value(folder)).absolutePath());
    try {
        sys.InitProgram();
    } catch (const StartupError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    const db::ConnectionSettings s = sys.connectionSettings();
    if (s.isSqlite())
        QDir().mkpath(QFileInfo(s.database).absolutePath());
    // A database file this run creates is taken away again when the set-up fails, so that the program
    // never finds an empty one.
    const bool fileWasThere = s.isSqlite() && QFileInfo::exists(s.database);
    db::Connection cnn;
    oCnn = &cnn;
    auto dropNewFile = [&] {
        if (!s.isSqlite() || fileWasThere)
            return;
        cnn.close();
        QFile::remove(s.database);
    };
    if (!cnn.open(s)) {
        std::fprintf(stderr, "Cannot open the database: %s\n", qPrintable(cnn.errorText()));
        return 1;
    }
    if (DatabaseSetup::isSetUp(cnn)) {
        std::printf("The database %s is already set up; nothing changed.\n", qPrintable(s.database));
        return 0;
    }
    SetupInfo info;
    info.companyId = p.value(company).toUpper();
    info.companyName = p.isSet(companyName) ? p.value(companyName) : info.companyId;
    info.locationId = p.value(location).toUpper();
    info.locationName = p.isSet(locationName) ? p.value(locationName) : info.locationId;
    info.adminId = p.value(admin).toUpper();
    const bool tty = isatty(STDIN_FILENO);
    if (tty)
        std::fprintf(stderr, "Password for operator %s: ", qPrintable(info.adminId));
    info.adminPassword = readLine(true);
    if (tty) {
        std::fprintf(stderr, "Password again: ");
        if (readLine(true) != info.adminPassword) {
            std::fprintf(stderr, "The two passwords differ; nothing was set up.\n");
            dropNewFile();
            return 1;
        }
    }
    QString error;
    if (!DatabaseSetup::createNewDatabase(cnn, info, &error)) {
        std::fprintf(stderr, "Set-up failed: %s\n", qPrintable(error));
        dropNewFile();
        return 1;
    }
    std::printf("Created the database %s: schema at level %d, company %s, location %s, operator %s with every right.\n",
                qPrintable(s.isSqlite() ? s.database : s.server + QLatin1Char('/') + s.database),
                cnn.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt(),
                qPrintable(info.companyId), qPrintable(info.locationId), qPrintable(info.adminId));
    return 0;
}
