// Takes the pictures of docs/ offscreen: sets up a new database in a temporary folder with the set-up tool,
// starts the main window at 1366 x 768, logs in as the administrator, and saves
//   main-window.png   the main window with the purchase-order list and a new order's entry window open.
// Usage: erp-docs-pictures <output folder>   (run with QT_QPA_PLATFORM=offscreen)
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/SetupCommand.h"
#include "core/clsSystem.h"
#include "core/frmMain.h"
#include "platform/ui/QtPrompter.h"
#include "platform/ui/WindowHost.h"
#include "printing/SqlFunctions.h"
#include "purchasing/PurchasingMenus.h"
#include "purchasing/frmOrderBeli.h"
#include "masters/reference/ReferenceMenus.h"
#include "masters/products/ProductMenus.h"
#include "masters/partners/PartnerMenus.h"
#include "sales/SalesMenus.h"
#include "stock/StockMenus.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("inventory"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: erp-docs-pictures <output folder>\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir folder;
    SetupConsole io;
    io.readLine = [](bool) { return QStringLiteral("admin"); };
    io.out = [](const QString& t) { std::printf("%s\n", qPrintable(t)); };
    io.err = [](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); };
    if (runSetup({QStringLiteral("--folder"), folder.path(), QStringLiteral("--database"), folder.filePath(QStringLiteral("inventory.db")),
                  QStringLiteral("--company-name"), QStringLiteral("PT Maju Jaya")},
                 io)
        != 0)
        return 1;

    clsSystem sys;
    ui::QtPrompter prompter;
    sys.setPrompter(&prompter);
    oSystem = &sys;
    sys.setProgramFolder(folder.path());
    sys.setSettingsFolder(folder.path());
    sys.InitProgram();
    printing::registerSqlFunctions();
    db::Connection cnn;
    oCnn = &cnn;
    registerReferenceMasters();
    registerProductWindows();
    registerPartnerMasters();
    registerPurchasingWindows();
    registerSalesWindows();
    registerStockWindows();

    frmMain main;
    testsupport::onNextModal([](QWidget* w) {
        testsupport::WindowDriver d(w);
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("ADMIN"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("txtEntri1"), QStringLiteral("admin"));
        d.click(QStringLiteral("cmdSave"));
    });
    if (!main.Load())
        return 1;
    main.setGeometry(0, 0, 1366, 768);
    main.show();
    testsupport::WindowDriver::settle(100);
    main.dispatch(QStringLiteral("mnuOrderBeli"));
    testsupport::WindowDriver::settle(100);
    testsupport::WindowDriver(ui::WindowHost::instance<frmOrderBeli>()).click(QStringLiteral("New"));
    // The entry window opens beside its list in the main window's area: one picture of both.
    testsupport::WindowDriver::settle(200);
    QImage picture(main.size(), QImage::Format_RGB32);
    QPainter p(&picture);
    main.render(&p);
    p.end();
    const bool saved = picture.save(out + QStringLiteral("/main-window.png"));
    oCnn = nullptr;
    oSystem = nullptr;
    std::printf("%s\n", saved ? "saved main-window.png" : "no picture");
    return saved ? 0 : 1;
}
