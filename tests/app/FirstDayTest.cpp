// The first day of a new installation, on each backend: the set-up tool on an empty database, the program
// started and the administrator logged in, a purchase order typed into its window, approved, received and
// posted, a sales order and its delivery, the delivery note printed to a PDF (which posts it) and the invoice
// after it. Nothing is written into the database but what the set-up and the documents write.
#include "BackendDatabase.h"
#include "ReportTestSupport.h"
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/SetupCommand.h"
#include "core/PostingCode.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "core/frmMain.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/LineGrid.h"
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

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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
        if (GetParam() == db::Backend::PostgreSQL) {
            db::ConnectionSettings admin = m_pg;
            admin.database = QStringLiteral("postgres");
            db::Connection c;
            if (c.open(admin))
                c.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pg.database));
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
                        "('SUP1', 'CV Sumber Makmur', 30, 0, '1', 'Jl. Raya 1', 'Bandung'), "
                        "('C1', 'Toko Sinar Terang', 30, 1000000000, '1', 'Jl. Pasar 2', 'Bekasi')"));
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("SUP1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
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

    // The invoice after it: total and amount in words in the home currency's name.
    const QString invoice = folder() + QStringLiteral("/faktur.pdf");
    oSystem->reports().hooks().choosePrinter = toPdf(invoice);
    oSystem->reports().hooks().viewerShown = [](report::frmCrViewer& v) {
        v.printReport();
        v.close();
    };
    sale.OpenData();
    ASSERT_TRUE(sale.DataSource(0)->Find(QStringLiteral("NoFaktur = 'SJ-0001'")));
    sales::PrintFaktur(sale);
    prompter.take();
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
    EXPECT_TRUE(said.contains(QStringLiteral("createuser --createdb no_such_role_x"))) << said.toStdString();
}
