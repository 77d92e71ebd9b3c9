// The program: builds the service object, reads the settings file and starts.
#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/clsSystem.h"
#include "schema/SchemaLoader.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("inventory"));
    clsSystem sys;
    ConsolePrompter prompter;
    sys.setPrompter(&prompter);
    oSystem = &sys;
    try {
        sys.InitProgram();
    } catch (const StartupError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"), e.message());
        return 2;
    }
    db::Connection cnn;
    oCnn = &cnn;
    sys.OpenCnn(cnn);
    if (sys.IsError())
        return 1;
    const db::ConnectionSettings s = sys.connectionSettings();
    std::printf("Opened %s: company %s, location %s, schema level %d.\n",
                qPrintable(s.isSqlite() ? s.database : s.server + QLatin1Char('/') + s.database), qPrintable(sPTID),
                qPrintable(sLOID), cnn.scalar(QStringLiteral("SELECT MODULVER FROM Inv_ORV_Update WHERE MODULID = 'ORV'")).toInt());
    sys.CloseCnn(cnn);
    return 0;
}
