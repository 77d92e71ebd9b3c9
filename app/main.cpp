// The program: builds the service object, reads the settings file, registers the windows of every library
// with the main window's menus, and shows the main window, whose load connects, checks the version and logs
// the operator in.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/QtPrompter.h"

#include "ProgramWindows.h"
#include "printing/SqlFunctions.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("inventory"));

    clsSystem sys;
    ui::QtPrompter prompter;
    sys.setPrompter(&prompter);
    sys.setCursorHooks(&ui::BusyCursor::busy, &ui::BusyCursor::normal);
    oSystem = &sys;
    try {
        sys.InitProgram();
    } catch (const StartupError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"), e.message());
        return 2;
    }
    ui::EntryBehaviour::setDefaultActiveColor(sActiveColor);

    // The SQL functions of the print queries go onto the connection when it opens.
    printing::registerSqlFunctions();
    db::Connection cnn;
    oCnn = &cnn;
    registerProgramWindows();

    int result = 0;
    {
        frmMain main;
        prompter.setParentWidget(&main);
        QObject::connect(&main, &frmMain::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        // The load ends the program itself when there is no connection, the program is older than the
        // database or the login is cancelled.
        if (main.Load()) {
            main.showMaximized();
            result = app.exec();
        }
    }
    oCnn = nullptr;
    oSystem = nullptr;
    return result;
}
