// The first day of a new installation, on each backend: the set-up tool on an empty database, the program
// started and the administrator logged in, a purchase order typed into its window, approved, received and
// posted, a new customer typed into the partner and customer windows, a sales order and its delivery, the
// delivery note refused for the new customer's limit and for Finance's confirmation, each mended as the refusal
// says, then printed to a PDF (which posts it) and the invoice after it. Nothing is written into the database but what the set-up and the documents write.
#include "BackendDatabase.h"
#include "ReportTestSupport.h"
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/SetupCommand.h"
#include "core/PostingCode.h"
#include "core/DatabaseRoles.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "core/frmMain.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/partners/PartnerMenus.h"
#include "masters/partners/frmBP.h"
#include "masters/partners/frmSupplier.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowHost.h"
#include "printing/SqlFunctions.h"
#include "purchasing/PurchasingMenus.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliIn.h"
#include "receivables/ARPrints.h"
#include "receivables/ARSave.h"
#include "receivables/clsAR.h"
#include "sales/JualPrints.h"
#include "sales/JualSave.h"
#include "sales/OrderJualDraft.h"
#include "sales/SalesMenus.h"
#include "sales/clsJual.h"
#include "sales/clsOrderJual.h"
#include "sales/clsReturJual.h"
#include "sales/frmJual.h"
#include "payables/APSave.h"
#include "payables/clsAP.h"
#include "reports/frmRepStock.h"
#include "stock/MutasiEntryData.h"
#include "stock/clsMutasi.h"
#include "tax/TaxExport.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sodium.h>

#include "QStringPrinters.h"

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

const QString kPassword = QStringLiteral("Rahasia 1");

// The set-up tool as the operator runs it, the password fed on standard input.
int runTool(const QStringList& args, QStringList* out, QStringList* err)
{
    SetupConsole io;
    io.readLine = [](bool) { return kPassword; };
    io.out = [out](const QString& t) { *out << t; };
    io.err = [err](const QString& t) { *err << t; };
    return runSetup(args, io);
}

}  // namespace

class FirstDay : public testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override
    {
        // The program folder lies inside the build folder, as the program's own does when run from the build:
        // its templates are the project's, found without a setting.
        m_folder = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + QStringLiteral("/firstday-XXXXXX"));
        ASSERT_TRUE(m_folder->isValid());
        if (GetParam() == db::Backend::PostgreSQL) {
            m_pg = db::ConnectionSettings::fromPgConnString(qEnvironmentVariable("ERP_TEST_PG"));
            m_pg.database = QStringLiteral("erp_firstday_%1").arg(QRandomGenerator::global()->generate() % 1000000000u);
        }
        printing::registerSqlFunctions();
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        m_main.reset();
        ui::WindowHost::clear();
        if (m_cnn)
            m_cnn->close();
        m_cnn.reset();
        oSystem = nullptr;
        oCnn = nullptr;
        m_sys.reset();
        LinkAccounts::clear();
        // The server's time its log-in read: a later test of this process dates its lists by its own day.
        dServerDate = QDateTime();
        if (GetParam() == db::Backend::PostgreSQL) {
            db::ConnectionSettings admin = m_pg;
            admin.database = QStringLiteral("postgres");
            db::Connection c;
            if (c.open(admin)) {
                c.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pg.database));
                // The database's roles are the server's: gone with it.
                const dbroles::Names n = dbroles::namesFor(m_pg.database);
                c.execute(QStringLiteral("DROP ROLE IF EXISTS %1, %2, %3").arg(n.reader, n.runtime, n.owner));
            }
        }
    }

    QString folder() const { return m_folder->path(); }
    QStringList setupArgs() const
    {
        QStringList args{QStringLiteral("--folder"), folder(), QStringLiteral("--company-name"), QStringLiteral("PT Maju Jaya")};
        if (GetParam() == db::Backend::SQLite)
            args << QStringLiteral("--database") << folder() + QStringLiteral("/data/inventory.db");
        return args;
    }
    // PostgreSQL: the operator's Setting.Ini names the server, the database (not there yet) and a login.
    void writePgSettings(const db::ConnectionSettings& s)
    {
        const QString file = folder() + QStringLiteral("/Setting.Ini");
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("SERVER"), s.server);
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("DATABASE"), s.database);
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("WINDOWSAUT"), QStringLiteral("0"));
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("USERID"), s.userId);
        WriteINI(file, QStringLiteral("SYSTEM"), QStringLiteral("PASSWORD"), s.password);
    }

    // Starts as the program does: the service object reads Setting.Ini, the main window connects and the
    // administrator logs in.
    void startProgram()
    {
        m_sys = std::make_unique<clsSystem>();
        m_sys->setProgramFolder(folder());
        m_sys->setSettingsFolder(folder());
        m_sys->setPrompter(&prompter);
        oSystem = m_sys.get();
        m_sys->InitProgram();
        m_cnn = std::make_unique<db::Connection>();
        oCnn = m_cnn.get();
        registerPurchasingWindows();
        registerSalesWindows();
        registerPartnerMasters();
        m_main = std::make_unique<frmMain>();
        onNextModal([](QWidget* w) {
            WindowDriver d(w);
            d.type(QStringLiteral("txtEntri0"), QStringLiteral("ADMIN"));
            d.key(Qt::Key_Return);
            d.type(QStringLiteral("txtEntri1"), kPassword);
            d.click(QStringLiteral("cmdSave"));
        });
        ASSERT_TRUE(m_main->Load()) << prompter.pendingDescription().toStdString();
        m_main->resize(1366, 740);
        m_main->show();
        ui::WindowHost::setMdiArea(m_main->mdiArea());
        m_sys->setToday(QDate::currentDate());
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return m_cnn->scalar(sql, params); }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(m_cnn->execute(sql, params)) << sql.toStdString() << "\n" << m_cnn->errorText().toStdString();
    }

    testsupport::ScriptedPrompter prompter;
    db::ConnectionSettings m_pg;
    std::unique_ptr<frmMain> m_main;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<clsSystem> m_sys;
    std::unique_ptr<db::Connection> m_cnn;
};
INSTANTIATE_TEST_SUITE_P(Backends, FirstDay, testing::ValuesIn(testsupport::testBackends()), testsupport::backendName);

TEST_P(FirstDay, FromTheSetUpToThePrintedAndPostedDeliveryNote)
{
    if (GetParam() == db::Backend::PostgreSQL)
        writePgSettings(m_pg);
    QStringList out, err;
    // The company's identity on its prints, given as a scripted install gives it.
    const QStringList identity{QStringLiteral("--npwp"),   QStringLiteral("01.234.567.8-901.000"), QStringLiteral("--pkp-date"),
                               QStringLiteral("2020-01-15"), QStringLiteral("--address"), QStringLiteral("Jl. Merdeka 1"),
                               QStringLiteral("--city"),   QStringLiteral("Jakarta"),    QStringLiteral("--signer"),
                               QStringLiteral("Budi Santoso"), QStringLiteral("--signer-title"), QStringLiteral("Direktur")};
    ASSERT_EQ(runTool(setupArgs() + identity, &out, &err), 0) << err.join(QLatin1Char('\n')).toStdString();
    const QString said = out.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("erp-setup --posting-code today"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("home currency IDR (Rupiah)"))) << said.toStdString();
    if (GetParam() == db::Backend::PostgreSQL)
        EXPECT_TRUE(said.contains(QStringLiteral("Created the PostgreSQL database"))) << said.toStdString();
    else
        EXPECT_TRUE(said.contains(QStringLiteral("Wrote "))) << said.toStdString();
    // Run again, it finds everything there.
    out.clear();
    ASSERT_EQ(runTool(setupArgs(), &out, &err), 0);
    EXPECT_TRUE(out.join(QLatin1Char(' ')).contains(QStringLiteral("already set up; nothing changed"))) << out.join(QLatin1Char(' ')).toStdString();

    startProgram();
    if (HasFatalFailure())
        return;
    // The link accounts of the starter chart, read at the login.
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("PERSEDIAAN")), QStringLiteral("1-1400"));
    EXPECT_EQ(LinkAccounts::account(QStringLiteral("HPP2")), QStringLiteral("5-2000"));
    EXPECT_TRUE(QFileInfo(sReportPath + QStringLiteral("Surat_Jalan.rpt")).isFile()) << sReportPath.toStdString();

    // The company's first masters.
    exec(QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type, Address, City) VALUES "
                        "('SUP1', 'CV Sumber Makmur', 30, 0, '1', 'Jl. Raya 1', 'Bandung')"));
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("SUP1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
    // The new customer as a clerk types it: the partner first (Master > Bisnis Partner, New), whose "Master"
    // page shows its terms and limit, both 0 for a new partner, left as they are; then its customer link
    // (Piutang > Customer, New: tick the partner).
    m_main->dispatch(QStringLiteral("mnuBP"));
    auto* partners = ui::WindowHost::instance<frmBP>();
    ASSERT_TRUE(partners->isOpen());
    onNextModal([this](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(e.get<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), 0);
        EXPECT_TRUE(e.visible(QStringLiteral("tdbLimit0")));
        EXPECT_TRUE(e.visible(QStringLiteral("tdbNum")));
        EXPECT_EQ(e.get<ui::NumericBox>(QStringLiteral("tdbLimit0"))->value(), 0);
        EXPECT_EQ(e.get<ui::NumericBox>(QStringLiteral("tdbNum"))->value(), 0);
        e.type(QStringLiteral("txtEntri0"), QStringLiteral("C1"));
        e.type(QStringLiteral("txtEntri1"), QStringLiteral("Toko Sinar Terang"));
        e.type(QStringLiteral("txtEntri2"), QStringLiteral("Jl. Pasar 2"));
        e.type(QStringLiteral("txtEntri3"), QStringLiteral("Bekasi"));
        prompter.answer(true);
        e.click(QStringLiteral("cmdSave"));
        prompter.take();
        e.click(QStringLiteral("cmdCancel"));
    });
    WindowDriver(partners).click(QStringLiteral("New"));
    prompter.take();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Terms FROM Inv_BP WHERE BP_Id = 'C1'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"Limit\" FROM Inv_BP WHERE BP_Id = 'C1'")).toDouble(), 0);
    m_main->dispatch(QStringLiteral("mnuCustomer"));
    auto* customers = ui::WindowHost::instance<frmCustomer>();
    ASSERT_TRUE(customers->isOpen());
    onNextModal([this](QWidget* dlg) {
        WindowDriver t(dlg);
        t.show();
        auto* ticks = t.get<ui::LineGrid>(QStringLiteral("VsGrid"));
        ASSERT_NE(ticks, nullptr);
        for (int r = 1; r < ticks->rows(); ++r)
            if (ticks->textMatrix(r, 1).trimmed() == QLatin1String("C1"))
                ticks->setChecked(r, 0, true);
        prompter.answer(true);
        t.click(QStringLiteral("cmdSave"));
    });
    WindowDriver(customers).click(QStringLiteral("New"));
    prompter.take();
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Inv_Customer WHERE Cust_Id = 'C1'")).toInt(), 1);
    exec(QStringLiteral("INSERT INTO Inv_Stock (StockId, StockName, Unit, HBeli, isaktif, isbuild) VALUES "
                        "('KIPAS', 'Kipas Angin Meja', 'PCS', 150000, 0, 0)"));
    exec(QStringLiteral("INSERT INTO Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) VALUES (?, ?, 'G1', 'Gudang Utama', 'G1')"),
         {sPTID, sLOID});

    // The purchase order, typed into its window as the operator does: the home currency is there.
    m_main->dispatch(QStringLiteral("mnuOrderBeli"));
    auto* list = ui::WindowHost::instance<frmOrderBeli>();
    ASSERT_TRUE(list->isOpen());
    WindowDriver(list).click(QStringLiteral("New"));
    {
        QWidget* dlg = list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        auto* w = static_cast<frmOrderBeliIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(e.text(QStringLiteral("cboUang")), QStringLiteral("IDR"));
        e.type(QStringLiteral("txtEntri1"), QStringLiteral("SUP1"));
        e.focus(QStringLiteral("txtEntri9"));
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cProduk, QStringLiteral("KIPAS"));
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cQty, QStringLiteral("10"));
        e.typeInCell(w->VsGrid, 1, frmOrderBeliIn::cHarga, QStringLiteral("150000"));
        prompter.answer(true);
        e.click(QStringLiteral("cmdSave"));
        e.click(QStringLiteral("cmdCancel"));
    }
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    const QString order = scalar(QStringLiteral("SELECT Order_No FROM Inv_Order_Pembelian")).toString();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Currency_Id FROM Inv_Order_Pembelian")).toString(), QStringLiteral("IDR"));
    list->closeWindow();

    // Approval.
    {
        clsOrderBeli o;
        o.Post_Date1 = o.Post_Date2 = oSystem->today();
        o.Post_Faktur1 = o.Post_Faktur2 = order;
        ASSERT_TRUE(o.Post(true)) << prompter.pendingDescription().toStdString();
    }

    // The receipt, and its posting: the receipts' menu gate passes on the starter chart's link accounts.
    m_main->dispatch(QStringLiteral("mnuPembelian"));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    QString receipt;
    {
        clsBeli::Draft d;
        d.orderNo = order;
        d.date = d.dueDate = oSystem->today();
        d.vendorId = QStringLiteral("SUP1");
        d.currencyId = QStringLiteral("IDR");
        clsBeli::Line l;
        l.stockId = QStringLiteral("KIPAS");
        l.unit = QStringLiteral("PCS");
        l.wareHouseId = QStringLiteral("G1");
        l.qty = 10;
        l.harga = l.harga2 = 150000;
        l.batchNo = QStringLiteral("B-01");
        d.lines = {l};
        d.jumlah = 1500000;
        ASSERT_EQ(clsBeli::SaveReceipt(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        receipt = d.number;
        clsBeli b;
        b.Post_Date1 = b.Post_Date2 = oSystem->today();
        b.Post_Faktur1 = b.Post_Faktur2 = receipt;
        EXPECT_NE(b.Post(true).kind(), costing::PostResult::Kind::Failed) << prompter.pendingDescription().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Posted FROM Inv_Pembelian WHERE NoFaktur = ?"), {receipt}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(InQty) FROM Inv_FIFO WHERE NoFaktur = ?"), {receipt}).toDouble(), 10);
    // Its journal books to the starter chart's purchase and payable accounts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM v_GLJURNAL WHERE GLNOTA = ? AND GLNOACC IN ('5-1000', '2-1100')"), {receipt}).toInt(), 2);
    prompter.take();

    // The sales order, approved.
    OrderJualDraft so;
    so.date = so.dueDate = oSystem->today();
    so.customerId = QStringLiteral("C1");
    so.currencyId = QStringLiteral("IDR");
    so.terms = 30;
    OrderJualDraft::Line sl;
    sl.stockId = QStringLiteral("KIPAS");
    sl.unit = QStringLiteral("PCS");
    sl.qty = 4;
    sl.harga = 250000;
    sl.amount = 1000000;
    so.lines = {sl};
    ASSERT_EQ(so.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    {
        clsOrderJual o;
        o.Post_Date1 = o.Post_Date2 = oSystem->today();
        o.Post_Faktur1 = o.Post_Faktur2 = so.number;
        ASSERT_TRUE(o.Post(true)) << prompter.pendingDescription().toStdString();
    }

    // The delivery from the receipt's batch.
    sales::JualDraft dn;
    dn.number = QStringLiteral("SJ-0001");
    dn.orderNo = so.number;
    dn.custId = QStringLiteral("C1");
    dn.currencyId = QStringLiteral("IDR");
    dn.date = dn.dueDate = oSystem->today();
    dn.terms = 30;
    sales::JualDraft::Line dl;
    dl.stockId = QStringLiteral("KIPAS");
    dl.unit = QStringLiteral("PCS");
    dl.warehouseId = QStringLiteral("G1");
    dl.qty = 4;
    dl.harga = 250000;
    dl.amount = 1000000;
    dl.batchNo = QStringLiteral("B-01");
    dl.batchFaktur = receipt;
    dl.stockAlias = dl.gudKet = dl.keterangan = QStringLiteral("");  // the grid's empty cells
    dn.lines = {dl};
    dn.jlhFaktur = 1000000;
    ASSERT_EQ(sales::saveJual(dn, true), sales::JualSaveResult::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT acc_pendapatan FROM Inv_Penjualan WHERE NoFaktur = 'SJ-0001'")).toString(),
              QStringLiteral("4-1000"));

    // The delivery note, printed straight to a PDF: the first real print posts it.
    const QString pdf = folder() + QStringLiteral("/surat-jalan.pdf");
    auto toPdf = [](const QString& file) {
        return [file](QPrinter& p, int, bool, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
            return true;
        };
    };
    oSystem->reports().hooks().choosePrinter = toPdf(pdf);
    // Printed from the delivery list ("S. Jalan"), the new customer's note is refused twice, each refusal
    // saying how to go on: first its limit of 0, raised where the refusal says; then, as a customer of terms 0
    // pays cash, the wait for Finance, who confirms with "FC Approve" on the same list.
    {
        m_main->dispatch(QStringLiteral("mnuPenjualan"));
        auto* deliveries = ui::WindowHost::instance<frmJual>();
        ASSERT_TRUE(deliveries->isOpen());
        ASSERT_EQ(deliveries->tdbGrid->model()->rowCount(), 1);
        QAction* printNote = deliveries->tlbMenu->button(QStringLiteral("tlbSJ"));
        QAction* financeApprove = deliveries->tlbMenu->button(QStringLiteral("tlbFCApprove"));
        ASSERT_TRUE(printNote && financeApprove);
        printNote->trigger();
        QStringList told = prompter.takeTexts();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        for (const char* says : {"Toko Sinar Terang", "Mohon Limit dinaikkan", "Master > Bisnis Partner", "halaman \"Master\"", "kotak \"Limit\""})
            EXPECT_TRUE(told[0].contains(QLatin1String(says))) << says << "\n" << told[0].toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Posted FROM Inv_Penjualan WHERE NoFaktur = 'SJ-0001'")).toInt(), 0);

        // The limit raised on the partner's "Master" page, as the refusal says.
        m_main->dispatch(QStringLiteral("mnuBP"));
        QAbstractItemModel* rows = partners->tdbGrid->model();
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->index(r, 0).data().toString().trimmed() == QLatin1String("C1"))
                partners->tdbGrid->setCurrentIndex(rows->index(r, 0));
        onNextModal([this](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            EXPECT_EQ(e.text(QStringLiteral("txtEntri0")), QStringLiteral("C1"));
            e.type(QStringLiteral("tdbLimit0"), QStringLiteral("1000000000"));
            prompter.answer(true);
            e.click(QStringLiteral("cmdSave"));
        });
        WindowDriver(partners).click(QStringLiteral("Edit"));
        prompter.take();
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"Limit\" FROM Inv_BP WHERE BP_Id = 'C1'")).toDouble(), 1000000000.0);

        // A cash customer not yet confirmed by Finance is refused before the half/full page question.
        printNote->trigger();
        told = prompter.takeTexts();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        for (const char* says : {"Finance Dept belum", "Termin 0 di Master > Bisnis Partner", "\"FC Approve\"", "INV_JUAL_APPROVE"})
            EXPECT_TRUE(told[0].contains(QLatin1String(says))) << says << "\n" << told[0].toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Posted FROM Inv_Penjualan WHERE NoFaktur = 'SJ-0001'")).toInt(), 0);

        prompter.answer(true);
        financeApprove->trigger();
        prompter.take();
        EXPECT_FALSE(scalar(QStringLiteral("SELECT FC_Approve FROM Inv_Penjualan WHERE NoFaktur = 'SJ-0001'")).toString().trimmed().isEmpty());
        deliveries->closeWindow();
        partners->closeWindow();
    }
    clsJual sale;
    sale.Periode1 = oSystem->today().addDays(-1);
    sale.Periode2 = oSystem->today().addDays(1);
    sale.OpenData();
    ASSERT_TRUE(sale.DataSource(0)->Find(QStringLiteral("NoFaktur = 'SJ-0001'")));
    prompter.answer(true);  // half page
    prompter.answer(true);  // straight to the printer
    sales::PrintSuratJalan(sale, QStringLiteral("PO-77"));
    const QStringList asked = prompter.takeTexts();
    ASSERT_EQ(asked.size(), 2) << asked.join(QLatin1Char('\n')).toStdString();
    const QString note = reporttest::pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(note.contains(QStringLiteral("SURAT JALAN"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Kipas Angin Meja"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Toko Sinar Terang"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("Total Qty"))) << note.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Posted FROM Inv_Penjualan WHERE NoFaktur = 'SJ-0001'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(OutQty) FROM Inv_FIFO WHERE NoFaktur = ?"), {receipt}).toDouble(), 4);
    // The print's posting is told on the status line, and stays there while the clerk's hand crosses the delivery
    // list (over its rows, then on out of it): the list's keys do not take the line from it.
    EXPECT_EQ(m_main->statusBar()->currentMessage(), QStringLiteral("SJ-0001 telah diposting"));
    {
        m_main->dispatch(QStringLiteral("mnuPenjualan"));
        auto* deliveries = ui::WindowHost::instance<frmJual>();
        ASSERT_TRUE(deliveries->isOpen());
        WindowDriver::settle();
        ASSERT_FALSE(deliveries->tdbGrid->statusTip().isEmpty()) << "the list shows its keys";
        QWidget* rows = deliveries->tdbGrid->viewport();
        WindowDriver::moveMouseAcross(rows, -rows->width() / 2);
        EXPECT_EQ(m_main->statusBar()->currentMessage(), QStringLiteral("SJ-0001 telah diposting")) << "over the list";
        WindowDriver::moveMouseAcross(rows);
        WindowDriver::moveMouseAcross(rows);
        EXPECT_EQ(m_main->statusBar()->currentMessage(), QStringLiteral("SJ-0001 telah diposting")) << "past the list";
        deliveries->closeWindow();
    }

    // The invoice after it: total and amount in words in the home currency's name.
    const QString invoice = folder() + QStringLiteral("/faktur.pdf");
    oSystem->reports().hooks().choosePrinter = toPdf(invoice);
    // The viewer's Export proposes a file named after the document (cancelled here), before the print.
    QString proposed;
    oSystem->reports().hooks().chooseExportFile = [&proposed](QWidget*, const QString& suggested) {
        proposed = suggested;
        return QString();
    };
    oSystem->reports().hooks().viewerShown = [](report::frmCrViewer& v) {
        if (auto* exportButton = v.findChild<QAbstractButton*>(QStringLiteral("cmdExport")); exportButton && exportButton->isEnabled())
            exportButton->click();
        v.printReport();
        v.close();
    };
    sale.OpenData();
    ASSERT_TRUE(sale.DataSource(0)->Find(QStringLiteral("NoFaktur = 'SJ-0001'")));
    sales::PrintFaktur(sale);
    prompter.take();
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("SJ-0001.pdf"));
    const QString faktur = reporttest::pdfPages(invoice).join(QLatin1Char('\n'));
    EXPECT_TRUE(faktur.contains(QStringLiteral("Kipas Angin Meja"))) << faktur.toStdString();
    EXPECT_TRUE(faktur.contains(QStringLiteral("1.000.000")) || faktur.contains(QStringLiteral("1,000,000"))) << faktur.toStdString();
    EXPECT_TRUE(faktur.contains(QStringLiteral("Satu Juta Rupiah"), Qt::CaseInsensitive)) << faktur.toStdString();

    // The receivable invoice billing the delivery, with its output-tax record; the customer's tax identity in the
    // partner register.
    exec(QStringLiteral("INSERT INTO Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FTglKukuh) VALUES "
                        "('C1', '02.345.678.9-012.000', 'PT Sinar Terang Abadi', 'Jl. Pasar 2, Bekasi', ?)"),
         {oSystem->today()});
    receivables::InvoiceDraft ar;
    ar.number = QStringLiteral("NP-0001");
    ar.customerId = QStringLiteral("C1");
    ar.currency = QStringLiteral("IDR");
    ar.kind = QStringLiteral("1");
    ar.date = ar.glDate = ar.taxDate = oSystem->today();
    ar.dueDate = oSystem->today().addDays(30);
    ar.terms = 30;
    ar.amount = 1000000;
    ar.vatPercent = 11;
    ar.vat = 110000;
    ar.accRevenue = LinkAccounts::account(QStringLiteral("PENJUALAN"));
    ar.accReceivable = LinkAccounts::account(QStringLiteral("PIUTANG"));
    ar.accDiscount = LinkAccounts::account(QStringLiteral("DISCJUAL"));
    ar.accVat = LinkAccounts::account(QStringLiteral("PPNKELUARAN"));
    ar.taxNo = QStringLiteral("010.000-26.00000001");
    ar.lines = {{QStringLiteral("SJ-0001"), 1000000, 110000, 1}};
    ASSERT_EQ(ar.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    clsAR invoices;
    invoices.Tipe = QStringLiteral("S");
    invoices.Periode1 = oSystem->today().addDays(-1);
    invoices.Periode2 = oSystem->today().addDays(1);
    invoices.OpenData();
    ASSERT_TRUE(invoices.DataSource(0)->Find(QStringLiteral("NoFaktur = 'NP-0001'")));

    // Its invoice on the full page: every figure formatted, the amount due beside its words; the print posts it.
    const QString arPdf = folder() + QStringLiteral("/nota-piutang.pdf");
    oSystem->reports().hooks().choosePrinter = toPdf(arPdf);
    prompter.answer(false);  // full page
    receivables::PrintFaktur(invoices, QString());
    prompter.take();
    const QString bill = reporttest::pdfPages(arPdf).join(QLatin1Char('\n')).simplified();
    for (const char* shown : {"PPN 110,000.00", "Jumlah tagihan (IDR) 1,110,000.00", "Satu Juta Seratus Sepuluh Ribu Rupiah",
                              "PT Maju Jaya", "NPWP/NPPKP : 01.234.567.8-901.000", "Tgl PKP : 15-01-2020"})
        EXPECT_TRUE(bill.contains(QLatin1String(shown), Qt::CaseInsensitive)) << shown << "\n" << bill.toStdString();
    EXPECT_EQ(reporttest::unreadable(bill), QStringList{}) << bill.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Posted FROM Inv_AR WHERE NoFaktur = 'NP-0001'")).toInt(), 1);

    // Its tax invoice: the seller as the set-up wrote it, the buyer's tax identity.
    const QString taxPdf = folder() + QStringLiteral("/faktur-pajak.pdf");
    oSystem->reports().hooks().choosePrinter = toPdf(taxPdf);
    invoices.OpenData();
    ASSERT_TRUE(invoices.DataSource(0)->Find(QStringLiteral("NoFaktur = 'NP-0001'")));
    receivables::PrintFakturPajak(invoices);
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    const QString tax = reporttest::pdfPages(taxPdf).join(QLatin1Char('\n')).simplified();
    for (const char* shown : {"010.000-26.00000001", ": PT Maju Jaya", ": Jl. Merdeka 1", ": 01.234.567.8-901.000", ": 15 Januari 2020",
                              ": PT Sinar Terang Abadi", ": 02.345.678.9-012.000", "Budi Santoso", "Direktur", "Jakarta, "})
        EXPECT_TRUE(tax.contains(QLatin1String(shown))) << shown << "\n" << tax.toStdString();
    EXPECT_EQ(reporttest::unreadable(tax), QStringList{}) << tax.toStdString();

    // The validation's posting takes the code of the day the supervisor reads with the set-up program.
    out.clear();
    ASSERT_EQ(runTool({QStringLiteral("--folder"), folder(), QStringLiteral("--posting-code"), QStringLiteral("today")}, &out, &err), 0);
    ASSERT_EQ(out.size(), 1);
    EXPECT_TRUE(PostingCode::accepts(out[0], QDate::currentDate()));
    EXPECT_FALSE(PostingCode::accepts(out[0], QDate::currentDate().addDays(1)));

    const QDate today = oSystem->today();
    // The sales return of one fan of the delivery: saved from the delivery's line, approved on the list, posted
    // back into stock at the delivery's cost.
    sales::registerReturnServices();
    clsReturJual::Line rl;
    rl.fakturJual = QStringLiteral("SJ-0001");
    rl.fakturSeqNo = scalar(QStringLiteral("SELECT MIN(Seq_No) FROM Inv_Penjualan_Detail WHERE NoFaktur = 'SJ-0001' AND Tipe = 'S'")).toLongLong();
    rl.stockId = QStringLiteral("KIPAS");
    rl.unit = QStringLiteral("PCS");
    rl.wareHouseId = QStringLiteral("G1");
    rl.qty = 1;
    rl.harga = 250000;
    rl.amount = 250000;
    clsReturJual::Draft rj;
    rj.date = today;
    rj.custId = QStringLiteral("C1");
    rj.currencyId = QStringLiteral("IDR");
    rj.pctPPN = 11;
    rj.amount = 250000;
    rj.lines = {rl};
    ASSERT_EQ(clsReturJual::SaveReturn(rj, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    {
        clsReturJual r;
        r.Periode1 = today.addDays(-1);
        r.Periode2 = today.addDays(1);
        r.OpenData();
        ASSERT_TRUE(r.DataSource(0)->Find(QStringLiteral("NoFaktur = '%1'").arg(rj.number)));
        r.GetData();
        EXPECT_EQ(r.ApproveSeen(clsReturJual::approvalState(*r.DataSource(0))), ApprovalGuard::Result::Done);
        clsReturJual p;
        p.Post_Date1 = p.Post_Date2 = today;
        p.Post_Faktur1 = p.Post_Faktur2 = rj.number;
        EXPECT_TRUE(p.Post(true).isCompleted()) << prompter.pendingDescription().toStdString();
    }
    prompter.take();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Posted FROM Inv_Penjualan WHERE NoFaktur = ? AND Tipe = 'R'"), {rj.number}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(InQty) FROM Inv_FIFO WHERE NoFaktur = ?"), {rj.number}).toDouble(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(Harga) FROM Inv_FIFO WHERE NoFaktur = ?"), {rj.number}).toDouble(), 150000);

    // The payable invoice billing the receipt, posted into its journal.
    payables::PayableDraft ap;
    ap.number = QStringLiteral("NH-0001");
    ap.supplierId = QStringLiteral("SUP1");
    ap.supplierInvoice = QStringLiteral("INV/SM/001");
    ap.currency = QStringLiteral("IDR");
    ap.date = ap.glDate = ap.taxDate = today;
    ap.dueDate = today.addDays(30);
    ap.terms = 30;
    ap.rate = ap.taxRate = 1;
    ap.amount = 1500000;
    ap.vatPercent = 11;
    ap.vat = 165000;
    ap.totalDppIdr = 1500000;
    ap.totalPpnIdr = 165000;
    ap.taxNo = QStringLiteral("010.000-26.00000077");
    ap.accCost = LinkAccounts::account(QStringLiteral("PEMBELIAN"));
    ap.accPayable = LinkAccounts::account(QStringLiteral("HUTANG"));
    ap.accDiscount = LinkAccounts::account(QStringLiteral("DISCBELI"));
    ap.accVat = LinkAccounts::account(QStringLiteral("PPNMASUKAN"));
    ap.receipts = {payables::PayableDraft::Receipt{receipt, 1500000, 165000, 1}};
    ASSERT_EQ(ap.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    {
        clsAP a;
        a.Post_Date1 = a.Post_Date2 = today;
        a.Post_Faktur1 = a.Post_Faktur2 = ap.number;
        EXPECT_TRUE(a.Post(true).isCompleted()) << prompter.pendingDescription().toStdString();
    }
    prompter.take();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Posted FROM Inv_AP WHERE NoFaktur = 'NH-0001'")).toInt(), 1);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM v_GLJURNAL WHERE GLNOTA = 'NH-0001'")).toInt(), 0);

    // A stock transfer of two fans from the receipt's batch to a second warehouse: posted, then approved.
    exec(QStringLiteral("INSERT INTO Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) VALUES (?, ?, 'G2', 'Gudang Toko', 'G2')"),
         {sPTID, sLOID});
    mutasi::Line ml;
    ml[clsMutasi::ColProduk] = QStringLiteral("KIPAS");
    ml[clsMutasi::ColUnit] = QStringLiteral("PCS");
    ml[clsMutasi::ColQty] = QStringLiteral("2");
    ml[clsMutasi::ColGudang] = QStringLiteral("G1");
    ml[clsMutasi::ColGudang2] = QStringLiteral("G2");
    ml[clsMutasi::ColBatch] = QStringLiteral("B-01");
    ml[clsMutasi::ColBatchFaktur] = receipt;
    mutasi::Draft mt;
    mt.date = today;
    mt.currency = QStringLiteral("IDR");
    mt.lines = {ml};
    ASSERT_EQ(mutasi::saveDraft(mt, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    {
        clsMutasi m;
        m.Post_Date1 = m.Post_Date2 = today;
        m.Post_Faktur1 = m.Post_Faktur2 = mt.number;
        EXPECT_TRUE(m.Post(true).isCompleted()) << prompter.pendingDescription().toStdString();
        clsMutasi l;
        l.Periode1 = today.addDays(-1);
        l.Periode2 = today.addDays(1);
        l.OpenData();
        ASSERT_TRUE(l.DataSource(0)->Find(QStringLiteral("NoFaktur = '%1'").arg(mt.number)));
        l.GetData();
        EXPECT_EQ(l.ApproveSeen(oSystem->userid, clsMutasi::approvalState(*l.DataSource(0))), ApprovalGuard::Result::Done);
    }
    prompter.take();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(InQty) FROM Inv_FIFO WHERE NoFaktur = ? AND WareHouseId = 'G2'"), {mt.number}).toDouble(), 2);

    // The stock card of the fan, through its window: what came in, went out, came back and moved.
    {
        reports::ReportWindow::setRights([](const QString&, int) { return true; });
        frmRepStock w;
        w.ShowMe();
        w.findChild<QAbstractButton*>(QStringLiteral("optDetail"))->click();
        QString card, caption;
        proposed.clear();
        oSystem->reports().hooks().viewerShown = [&](report::frmCrViewer& viewer) {
            if (report::Report* r = w.currentReport())
                card = reporttest::renderPages(*r).join(QLatin1Char('\n'));
            caption = viewer.windowTitle();
            viewer.findChild<QAbstractButton*>(QStringLiteral("cmdExport"))->click();
            viewer.reject();
        };
        EXPECT_TRUE(w.print());
        // Exported, the report is named after itself and its period.
        const auto* from = w.findChild<QDateEdit*>(QStringLiteral("dtpDate0"));
        const auto* to = w.findChild<QDateEdit*>(QStringLiteral("dtpDate1"));
        ASSERT_TRUE(from && to);
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_EQ(QFileInfo(proposed).fileName(), caption + QLatin1Char(' ') + from->date().toString(QStringLiteral("dd-MM-yyyy"))
                                                      + QStringLiteral(" sd ") + to->date().toString(QStringLiteral("dd-MM-yyyy"))
                                                      + QStringLiteral(".pdf"));
        oSystem->reports().hooks().viewerShown = {};
        reports::ReportWindow::setRights({});
        w.closeWindow();
        prompter.take();
        for (const QString& shown : {QStringLiteral("Kipas Angin Meja"), receipt, QStringLiteral("SJ-0001"), rj.number, mt.number})
            EXPECT_TRUE(card.contains(shown)) << shown.toStdString() << "\n" << card.toStdString();
    }

    // The output-tax export of the day (2025 layout): the invoice and its goods in the files.
    {
        QTemporaryDir exportDir;
        tax::ExportRequest req;
        req.folder = exportDir.path();
        req.from = req.to = today;
        req.now = QDateTime::currentDateTime();
        const tax::ExportOutcome done = tax::runExport(tax::ExportKind::OutputTax2025, req);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
        EXPECT_EQ(done.invoices, QStringList{QStringLiteral("NP-0001")});
        QString written;
        for (const QString& file : done.files) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            written += QString::fromLatin1(f.readAll());
        }
        EXPECT_TRUE(written.contains(QStringLiteral("Kipas Angin Meja"), Qt::CaseInsensitive)) << written.toStdString();
        EXPECT_TRUE(written.contains(QStringLiteral("1000000"))) << written.toStdString();
    }
}

// PostgreSQL: the set-up makes an owner role for the tables and a runtime role for the program, which may work
// with the rows and nothing more, names the runtime role in Setting.Ini, and keeps the posting secret where the
// runtime role cannot read it; it changes nothing of what PUBLIC may do on the server but, inside the database,
// the functions the SQL window's reading role must not run (given back to the owner and runtime roles where
// PUBLIC held them). The upgrade gives the runtime role what the owner makes later.
TEST_P(FirstDay, TheSharedDatabaseKeepsItsTablesAndPostingSecretFromTheProgram)
{
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL only";
    writePgSettings(m_pg);
    // What PUBLIC may run, as a database of the server has it before the set-up.
    const QString publicRights = QStringLiteral(
        "SELECT (SELECT coalesce(CAST(proacl AS text), '-') FROM pg_proc WHERE proname = 'set_config') || ' ' || "
        "(SELECT coalesce(CAST(lanacl AS text), '-') FROM pg_language WHERE lanname = 'plpgsql')");
    db::ConnectionSettings maintenance = m_pg;
    maintenance.database = QStringLiteral("postgres");
    db::Connection before;
    ASSERT_TRUE(before.open(maintenance)) << before.errorText().toStdString();
    const QString publicBefore = before.scalar(publicRights).toString();
    before.close();

    QStringList out, err;
    ASSERT_EQ(runTool(setupArgs(), &out, &err), 0) << err.join(QLatin1Char('\n')).toStdString();
    const QString owner = m_pg.database + QStringLiteral("_owner"), runtime = m_pg.database + QStringLiteral("_app");
    const QString settings = folder() + QStringLiteral("/Setting.Ini");
    EXPECT_EQ(SettingsFile(settings).value(QStringLiteral("SYSTEM"), QStringLiteral("ROLE"), QString()), runtime);
    EXPECT_EQ(SettingsFile(settings).value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString()), QString());
    EXPECT_TRUE(out.join(QLatin1Char(' ')).contains(QStringLiteral("GRANT %1 TO <login>").arg(runtime))) << out.join(QLatin1Char(' ')).toStdString();

    // The supervisor's code of the day, from the database.
    out.clear();
    ASSERT_EQ(runTool({QStringLiteral("--folder"), folder(), QStringLiteral("--posting-code"), QStringLiteral("2026-03-10")}, &out, &err), 0)
        << err.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(out.size(), 1);
    const QString code = out[0];
    EXPECT_EQ(code.size(), 8);

    // As the set-up's own login (the server's superuser here): the tables are the owner role's, PUBLIC keeps its
    // rights, and the secret is an HMAC key the code is derived from.
    db::Connection login;
    ASSERT_TRUE(login.open(m_pg)) << login.errorText().toStdString();
    EXPECT_EQ(login.scalar(QStringLiteral("SELECT string_agg(DISTINCT tableowner, ',') FROM pg_tables WHERE schemaname = current_schema()")).toString(),
              owner);
    // Inside the database PUBLIC may no longer run set_config; the language is as it was.
    const QString publicInside = login.scalar(publicRights).toString();
    EXPECT_EQ(publicInside.section(QLatin1Char(' '), 1), publicBefore.section(QLatin1Char(' '), 1));
    EXPECT_TRUE(login.scalar(QStringLiteral("SELECT 1 WHERE NOT has_function_privilege('public', 'set_config(text, text, boolean)', 'EXECUTE') "
                                            "AND has_function_privilege(?, 'set_config(text, text, boolean)', 'EXECUTE')"),
                             {runtime}).isValid());
    const QByteArray secret = QByteArray::fromBase64(
        login.scalar(QStringLiteral("SELECT encode(Secret, 'base64') FROM Sys_PostingSecret")).toString().toLatin1());
    ASSERT_EQ(secret.size(), 32);
    {
        unsigned char mac[crypto_auth_hmacsha256_BYTES];
        const QByteArray day("2026-03-10");
        crypto_auth_hmacsha256_state st;
        crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(secret.constData()), size_t(secret.size()));
        crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(day.constData()), size_t(day.size()));
        crypto_auth_hmacsha256_final(&st, mac);
        QString expected;
        for (int i = 0; i < 8; ++i)
            expected += QLatin1Char("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"[mac[i] % 32]);
        EXPECT_EQ(code, expected);
    }

    // As the program connects: the role Setting.Ini names.
    db::ConnectionSettings program = m_pg;
    program.role = runtime;
    db::Connection app;
    ASSERT_TRUE(app.open(program)) << app.errorText().toStdString();
    EXPECT_EQ(app.scalar(QStringLiteral("SELECT current_user")).toString(), runtime);
    struct Case {
        const char* sql;
        bool runs;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM setopr", true},
        {"UPDATE Inv_Currency SET Currency_Desc = Currency_Desc", true},
        {"DROP TABLE Inv_Stock", false},
        {"DROP VIEW v_operator", false},
        {"ALTER TABLE Inv_Stock ADD COLUMN q_extra INT", false},
        {"TRUNCATE Inv_Currency", false},
        {"CREATE TABLE q_mine (a INT)", false},
        {"DROP FUNCTION xround(double precision, integer)", false},
        {"SELECT Secret FROM Sys_PostingSecret", false},
        {"SELECT erp_posting_code(DATE '2026-03-10')", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(app.execute(QLatin1String(c.sql)), c.runs) << app.errorText().toStdString();
    }
    // The program's check takes the code of the server's today; a day long past is no day it answers for.
    out.clear();
    ASSERT_EQ(runTool({QStringLiteral("--folder"), folder(), QStringLiteral("--posting-code"), QStringLiteral("today")}, &out, &err), 0)
        << err.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(app.scalar(QStringLiteral("SELECT erp_posting_code_ok(current_date, ?)"), {out[0]}).toBool(), true);
    EXPECT_EQ(app.scalar(QStringLiteral("SELECT erp_posting_code_ok(DATE '2026-03-10', ?)"), {code}).toBool(), false);

    // Nor does the SQL window's reading role, which the program's sessions may take, read the secret.
    {
        db::Connection window;
        ASSERT_TRUE(window.open(program)) << window.errorText().toStdString();
        ASSERT_TRUE(window.execute(QStringLiteral("SET ROLE ") + dbroles::namesFor(m_pg.database).reader)) << window.errorText().toStdString();
        EXPECT_TRUE(window.execute(QStringLiteral("SELECT COUNT(*) FROM Inv_Stock"))) << window.errorText().toStdString();
        EXPECT_FALSE(window.execute(QStringLiteral("SELECT Secret FROM Sys_PostingSecret")));
        EXPECT_FALSE(window.execute(QStringLiteral("SELECT Kunci FROM setopr")));
    }
    // A table the upgrade makes later as the owner is the program's to use at once.
    {
        db::ConnectionSettings asOwner = m_pg;
        asOwner.role = owner;
        db::Connection o;
        ASSERT_TRUE(o.open(asOwner)) << o.errorText().toStdString();
        ASSERT_TRUE(o.execute(QStringLiteral("CREATE TABLE q_later (a INT)"))) << o.errorText().toStdString();
    }
    EXPECT_TRUE(app.execute(QStringLiteral("INSERT INTO q_later (a) VALUES (1)"))) << app.errorText().toStdString();
    EXPECT_FALSE(app.execute(QStringLiteral("DROP TABLE q_later")));

    // Run again and upgraded, nothing of this changes, and the code stays the day's.
    out.clear();
    ASSERT_EQ(runTool(setupArgs(), &out, &err), 0) << err.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(runTool({QStringLiteral("--folder"), folder(), QStringLiteral("--upgrade")}, &out, &err), 0) << err.join(QLatin1Char('\n')).toStdString();
    out.clear();
    ASSERT_EQ(runTool({QStringLiteral("--folder"), folder(), QStringLiteral("--posting-code"), QStringLiteral("2026-03-10")}, &out, &err), 0);
    EXPECT_EQ(out, QStringList{code});
    EXPECT_FALSE(app.execute(QStringLiteral("DROP TABLE Inv_Stock")));
    EXPECT_EQ(login.scalar(publicRights).toString(), publicInside);
    ASSERT_TRUE(before.open(maintenance)) << before.errorText().toStdString();
    EXPECT_EQ(before.scalar(publicRights).toString(), publicBefore) << "the server's other databases keep what they had";
}

// PostgreSQL refusing the login: the set-up says what the server's administrator runs.
TEST_P(FirstDay, ARefusingServerIsAnsweredWithWhatToRun)
{
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL only";
    db::ConnectionSettings s = m_pg;
    s.userId = QStringLiteral("no_such_role_x");
    writePgSettings(s);
    QStringList out, err;
    EXPECT_EQ(runTool(setupArgs(), &out, &err), 1);
    const QString said = err.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("no role \"no_such_role_x\""))) << said.toStdString();
    const int port = db::ConnectionSettings::hostAndPort(s.server).second;
    const QString at = port > 0 && port != 5432 ? QStringLiteral("-p %1 ").arg(port) : QString();
    EXPECT_TRUE(said.contains(QStringLiteral("createuser %1--createdb --createrole no_such_role_x").arg(at))) << said.toStdString();
}
