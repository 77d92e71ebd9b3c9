/*
 * Drives the service windows by keys, clicks and typed cells, and checks the messages, the printed
 * pages and the stored rows. A test sets up documents by SQL or through the windows, opens a list
 * from its menu entry and works in the entry, picker or posting window reached from it. Questions
 * are answered from a queue: prompter.answer comes before the click that asks, and takeTexts
 * afterwards empties what was said, so a text left untaken would turn up in the next comparison.
 * Statement failures are switched on just before an action and off again before the database is
 * checked.
 */
#include "ServiceFixture.h"
#include "FailedReadTold.h"

#include "BackendDatabase.h"
#include "JobRender.h"
#include "LineKeyCases.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "costing/frmPost.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/frmSupplier.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/WindowHost.h"
#include "service/ServiceMenus.h"
#include "service/frmService.h"
#include "service/frmServiceLook.h"
#include "service/frmServiceTT.h"

#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <functional>
#include <tuple>

using testsupport::WindowDriver;

// Windows, printer and openers sit in program-wide registries, so what SetUp puts there TearDown
// has to take out again. The printer callbacks hold this and would otherwise point into a
// destroyed fixture.
class ServiceWindows : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is; it
        // therefore has to work with m_main still null and no window open.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values ('A', 'Head Printer', 'PCS', 0, 0)");
        // C1 gets two contacts and C2 none. The intake tests count on this: Budi comes first, Ani
        // stands at index 1.
        exec("insert into Inv_BP_C (BP_Id, First_Name, Middle_Name, Email) values ('C1', 'Budi', 'Santoso', 'budi@x.id')");
        exec("insert into Inv_BP_C (BP_Id, First_Name, Middle_Name, Email) values ('C1', 'Ani', '', 'ani@x.id')");
        m_main = std::make_unique<QMainWindow>();
        // The area belongs to m_main, as its child and as its central widget; m_area is a borrowed
        // pointer that is no longer valid once m_main is gone.
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        registerServiceWindows();
        sReportCompany = QStringLiteral("PT Servis Prima");
        // Takes the place of a real printer. printed is read when a job arrives, so a test can
        // change from a closed preview (false) to a real print (true) between two clicks.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            // -1 marks a job without a record set, as against 0 for one without rows.
            printedRows = rows ? rows->RecordCount() : -1;
            // Laid out on its shipped template, as the reader gets it.
            pages << testsupport::pagesText(testsupport::renderJob(job, rows));
            documents::DocumentServices::setPrinted(printed);
        });
        documents::DocumentServices::setPrintedAnswer([this](const documents::PrintJob&) { return printed; });
    }
    void TearDown() override
    {
        // Windows still open, for example after a failed assertion, are closed here while the
        // database and the main window are still there.
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* c = qobject_cast<ui::ChildWindow*>(w); c && c->isOpen())
                c->closeWindow();
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        // The account picker that two of the tests register holds references to their local
        // variables, which are gone by now.
        OpenerRegistry::instance().remove(QStringLiteral("frmGL"));
        WindowDriver::settle();
        EXPECT_FALSE(testsupport::modalActionsPending());
        // The windows go first and the area is unset next, because resetting m_main destroys the
        // area that WindowHost was given.
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        sReportCompany.clear();
        ServiceTest::TearDown();
    }
    // An entry that does not run is recorded as a failure without stopping the test, so the window
    // instance is fetched all the same.
    template <class W>
    W* menu(const char* item)
    {
        EXPECT_TRUE(MenuRegistry::instance().run(QString::fromLatin1(item)));
        WindowDriver::settle();
        return ui::WindowHost::instance<W>();
    }
    // Finds the row by the text in column 0 and presses Return on it, which in a picker hands the
    // row to its caller. FAIL leaves this helper but not the test, which then runs on with nothing
    // picked.
    static void pick(QTableView* grid, const QString& first)
    {
        auto* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == first) {
                grid->setCurrentIndex(model->index(r, 0));
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Return);
                WindowDriver::settle();
                return;
            }
        FAIL() << "no row " << first.toStdString() << " in " << column(grid).join(',').toStdString();
    }
    // Like pick, but without the key: the row becomes current for the button or key the test uses
    // next.
    static void select(QTableView* grid, const QString& first)
    {
        auto* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == first) {
                grid->setCurrentIndex(model->index(r, 0));
                WindowDriver::settle();
                return;
            }
        FAIL() << "no row " << first.toStdString();
    }
    static QStringList column(QTableView* grid, int col = 0)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString();
        return out;
    }
    QStringList lines(const char* table, const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select SeqNo, DetailTipe, StockId, StockName, Qty from %1 where NoFaktur=? order by SeqNo")
                                  .arg(QString::fromLatin1(table)),
                              {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text("SeqNo") + ":" + rs->text("DetailTipe") + ":" + rs->text("StockId") + ":" + rs->text("StockName")
                       + ":" + QString::number(rs->number("Qty"));
        return out;
    }
    // Posts with the range the dialog opens on; the caller reads the Posted column to see whether
    // its document was in it.
    void post(ui::ChildWindow* list, frmPost* dlg)
    {
        WindowDriver(list).click("Posting");
        ASSERT_TRUE(dlg->isShowing());
        WindowDriver(dlg).click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
    }

    QList<documents::PrintJob> jobs;
    // Grows with jobs but is not cut when a test clears jobs, so take last() here and not an index
    // into jobs.
    QStringList pages;
    int printedRows = 0;
    // Stays as set until the test changes it: once true, later prints in the same test count as
    // printed too.
    bool printed = false;
    // The main window's status line, where a print that posts says so.
    QStatusBar* statusLine() const { return m_main->statusBar(); }

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(ServiceWindows);

// The stages build on one another: the diagnosis picks the intake stored and posted in the first
// stage, the work order picks that diagnosis, and the result picks that work order. Dropping a
// stage leaves the next picker without its row.
TEST_P(ServiceWindows, AJobFromIntakeToResultThroughTheWindowsAndTheirPickers)
{
    // Intake: the customer through its picker, a listed contact brings the e-mail, no purchase date.
    auto* tt = menu<frmServiceTT>("mnusvcTandaTerima");
    QTest::keyClick(tt->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceTTIn* in = tt->entryWindow();
    ASSERT_TRUE(in && in->isVisible());
    EXPECT_FALSE(in->isModal());
    WindowDriver e(in);
    // Prefix, date as yymmdd and a three-digit counter: the first receipt of 2026-03-10 is
    // SV-260310001. The number shown is not reserved yet, as the save further down proves.
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("SV-260310001"));
    e.click("cmdSave");
    // The customer is checked before the save question, so this refusal is the one text to take.
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Customer tidak ditemukan...!!!"});
    e.click("cmdVendor");
    // The picker opens on the code typed.
    frmCustomer* customers = ui::WindowHost::instance<frmCustomer>();
    ASSERT_TRUE(customers->isOpen());
    customers->closeWindow();
    e.type("txtEntri1", "C1");
    e.click("cmdVendor");
    pick(customers->tdbGrid, QStringLiteral("C1"));
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
    ASSERT_EQ(in->cboContact->count(), 2);
    EXPECT_EQ(in->cboContact->itemText(0), QStringLiteral("Budi Santoso"));
    // Qt sends activated when a user chooses, not when the index is set by code, so the signal is
    // sent by hand to have the e-mail filled in.
    in->cboContact->setCurrentIndex(1);
    emit in->cboContact->activated(1);
    EXPECT_EQ(e.text("txtEmail"), QStringLiteral("ani@x.id"));
    // The quotes go through the insert, the picker and the printed page; SQL that pasted the name
    // in unescaped would break on them.
    e.type("txtNamaBarang", "Printer 'Epson'");
    e.type("txtTeknisi", "Tono");
    in->txtMasalah->setPlainText(QStringLiteral("Kertas macet"));
    // Without the tick the receipt is stored with 1990-01-01 as its purchase date, the value that
    // stands for none.
    in->chkBeli->setChecked(false);
    // Another workstation took the number shown meanwhile.
    addIntake("SV-260310001", "C2");
    prompter.answer(true);
    e.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data tanda terima ini... ?"});
    // SV-260310001 went to the other workstation, so the save moved on to SV-260310002 instead of
    // failing or overwriting.
    EXPECT_EQ(scalar("select bp_c_email from Svc_TandaTerima where ServiceNo='SV-260310002'").toString(), QStringLiteral("ani@x.id"));
    EXPECT_EQ(scalar("select TglBeli from Svc_TandaTerima where ServiceNo='SV-260310002'").toDate(), QDate(1990, 1, 1));
    EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("SV-260310003"));  // cleared for the next one
    EXPECT_EQ(e.text("txtNamaBarang"), QString());
    e.click("cmdCancel");
    WindowDriver::settle();
    EXPECT_EQ(column(tt->tdbGrid), (QStringList{"SV-260310002", "SV-260310001"}));
    // A preview closed without printing neither posts the receipt nor says so; a real print posts it and the
    // status line says it; printed again, the posted receipt is not told posted again.
    select(tt->tdbGrid, QStringLiteral("SV-260310002"));
    statusLine()->clearMessage();
    WindowDriver(tt).click("Print");
    EXPECT_FALSE(scalar("select Posted from Svc_TandaTerima where ServiceNo='SV-260310002'").toBool());
    EXPECT_EQ(statusLine()->currentMessage(), QString());
    // Drops the job of the preview. The real print then makes one job and the reprint a second;
    // removeLast below takes that one away, which leaves the single job of the real print to
    // check.
    jobs.clear();
    select(tt->tdbGrid, QStringLiteral("SV-260310002"));
    printed = true;
    WindowDriver(tt).click("Print");
    EXPECT_EQ(statusLine()->currentMessage(), QStringLiteral("SV-260310002 telah diposting"));
    statusLine()->clearMessage();
    select(tt->tdbGrid, QStringLiteral("SV-260310002"));
    WindowDriver(tt).click("Print");
    EXPECT_EQ(statusLine()->currentMessage(), QString());
    jobs.removeLast();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.last().templateName, QStringLiteral("Svc_TandaTerima"));
    EXPECT_EQ(jobs.last().caption, QStringLiteral("Laporan Tanda Terima Service"));
    // printedRows and pages were not cut back, so this check and the next look at the reprint,
    // which shows the same receipt.
    EXPECT_EQ(printedRows, 1);
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Kertas macet"))) << pages.last().toStdString();
    EXPECT_TRUE(scalar("select Posted from Svc_TandaTerima where ServiceNo='SV-260310002'").toBool());

    // Diagnosis: the intake through its picker, a product line and a service charge.
    auto* hd = menu<frmService>("mnuHasilDiagnosa");
    QTest::keyClick(hd->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceDtl* dtl = hd->entryWindow();
    ASSERT_TRUE(dtl && dtl->isVisible());
    WindowDriver d(dtl);
    EXPECT_EQ(dtl->windowTitle(), QStringLiteral("Add Data"));
    // toPlainText separates lines with a line feed alone, so the carriage returns are taken out of
    // the expected text.
    EXPECT_EQ(dtl->txtQuotationRemark->toPlainText(), ServiceEntryWindow::defaultQuotationRemark().remove(QLatin1Char('\r')));
    d.click("cmdVendor");
    auto* intakes = ui::WindowHost::instance<frmServiceTT>(QStringLiteral("intake-picker"));
    // SV-260310001 was stored unposted and is not offered; the real print above posted
    // SV-260310002.
    EXPECT_EQ(column(intakes->tdbGrid), QStringList{"SV-260310002"});
    pick(intakes->tdbGrid, QStringLiteral("SV-260310002"));
    EXPECT_EQ(d.text("txtEntri1"), QStringLiteral("SV-260310002"));
    EXPECT_EQ(d.text("txtEntri4"), QStringLiteral("Pelanggan Satu"));
    EXPECT_EQ(d.text("txtEntri3"), QStringLiteral("Printer 'Epson'"));
    d.type("txtEntri6", "Tono");
    d.typeInCell(dtl->VsGrid, 1, ServiceEntryWindow::cTipe, "Stock");
    // The lower-case a finds stock A: the name is filled from the stock record and the line is
    // stored with the code A.
    d.typeInCell(dtl->VsGrid, 1, ServiceEntryWindow::cCode, "a");
    d.typeInCell(dtl->VsGrid, 1, ServiceEntryWindow::cQty, "2");
    d.typeInCell(dtl->VsGrid, 1, ServiceEntryWindow::cHarga, "250000");
    EXPECT_EQ(dtl->VsGrid->textMatrix(1, ServiceEntryWindow::cName), QStringLiteral("Head Printer"));
    // Choosing Charges fills in code, name and quantity by itself; the stored line further down
    // shows quantity 1 though none was typed.
    d.typeInCell(dtl->VsGrid, 2, ServiceEntryWindow::cTipe, "Charges");
    EXPECT_EQ(dtl->VsGrid->textMatrix(2, ServiceEntryWindow::cCode), QStringLiteral("999"));
    EXPECT_EQ(dtl->VsGrid->textMatrix(2, ServiceEntryWindow::cName), QStringLiteral("BIAYA SERVICE"));
    // Unposted on another workstation after it was picked: the save finds it so under its hold and writes nothing.
    exec("update Svc_TandaTerima set Posted=0 where ServiceNo='SV-260310002'");
    const QStringList intakeUnposted = serviceTables();
    prompter.answer(true);
    d.click("cmdSave");
    // The question comes first and the refusal second: whether the receipt is posted is looked at
    // after the operator has agreed to save.
    EXPECT_EQ(prompter.takeTexts(),
              (QStringList{"Simpan perubahan data ini... ?", "Tanda Terima SV-260310002 belum diposting...!!!"}));
    EXPECT_EQ(serviceTables(), intakeUnposted);
    // The refused entry stays on the screen, so posting the receipt again is all it takes for the
    // same window to save.
    exec("update Svc_TandaTerima set Posted=1 where ServiceNo='SV-260310002'");
    prompter.answer(true);
    d.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    // The refused save used up no number: the first diagnosis stored is still 001.
    EXPECT_EQ(lines("Svc_Service_Detail", "HD-260310001"),
              (QStringList{"1:Stock:A:Head Printer:2", "2:Charges:999:BIAYA SERVICE:1"}));
    EXPECT_EQ(scalar("select Ket from Svc_Service where NoFaktur='HD-260310001'").toString().remove(QLatin1Char('\r')),
              ServiceEntryWindow::defaultQuotationRemark().remove(QLatin1Char('\r')));
    d.click("cmdCancel");
    WindowDriver::settle();
    // Approved, then posted over its range (no date test).
    select(hd->tdbGrid, QStringLiteral("HD-260310001"));
    prompter.answer(true);
    WindowDriver(hd).click("Approve");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk menyetujui transaksi ini...?"});
    post(hd, hd->postDialog());
    EXPECT_TRUE(scalar("select Posted from Svc_Service where NoFaktur='HD-260310001'").toBool());

    // Work order: the diagnosis through its picker, its lines without prices.
    auto* sk = menu<frmSPKS>("mnuSPKS");
    QTest::keyClick(sk->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmSPKSDtl* sdtl = sk->entryWindow();
    WindowDriver s(sdtl);
    s.click("cmdVendor");
    pick(ui::WindowHost::instance<frmService>(QStringLiteral("workorder-picker"))->tdbGrid, QStringLiteral("HD-260310001"));
    EXPECT_EQ(s.text("txtEntri1"), QStringLiteral("HD-260310001"));
    // Lines start at row 1, so four rows are row 0, the two lines taken over and an empty entry
    // row below them.
    EXPECT_EQ(sdtl->VsGrid->rows(), 4);
    s.type("txtEntri6", "Joko");
    prompter.answer(true);
    s.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(lines("Svc_SPKS_Detail", "SK-260310001"), (QStringList{"1:Stock:A:Head Printer:2", "2:Charges:999:BIAYA SERVICE:1"}));
    s.click("cmdCancel");
    WindowDriver::settle();
    select(sk->tdbGrid, QStringLiteral("SK-260310001"));
    // printed is still true from the receipt, so this print posts the work order.
    WindowDriver(sk).click("Print");
    EXPECT_TRUE(scalar("select Posted from Svc_SPKS where NoFaktur='SK-260310001'").toBool());

    // Result: the work order through its picker, its lines taken.
    auto* hs = menu<frmHS>("mnuhasilservice");
    QTest::keyClick(hs->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmHSDtl* hdtl = hs->entryWindow();
    WindowDriver h(hdtl);
    h.click("cmdVendor");
    pick(ui::WindowHost::instance<frmSPKS>(QStringLiteral("result-picker"))->tdbGrid, QStringLiteral("SK-260310001"));
    h.type("txtEntri6", "Joko");
    prompter.answer(true);
    h.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    EXPECT_EQ(lines("Svc_HS_Detail", "HS-260310001"), (QStringList{"1:Stock:A:Head Printer:2", "2:Charges:999:BIAYA SERVICE:1"}));
    // toString gives an empty text for NULL as well, so the second check is needed to show that a
    // new result stores an empty approver and not NULL.
    EXPECT_EQ(scalar("select Approve_By from Svc_HS where NoFaktur='HS-260310001'").toString(), QString());
    EXPECT_FALSE(scalar("select Approve_By from Svc_HS where NoFaktur='HS-260310001'").isNull());
    h.click("cmdCancel");
    WindowDriver::settle();
    EXPECT_EQ(column(hs->tdbGrid), QStringList{"HS-260310001"});
    // Each document a later one names stays posted when unposted from its list, which names that later one.
    const QStringList chained = serviceTables();
    // The two lists are of different classes; the cast to their common base gives the tuples one
    // type, which a braced list in a range-based for needs.
    for (const auto& [list, number, said] : {
             std::tuple{static_cast<DocumentListWindow*>(hd), "HD-260310001",
                        "Hasil Diagnosa HD-260310001 sudah dipakai SPKS SK-260310001, tidak dapat di-unposting...!!!"},
             std::tuple{static_cast<DocumentListWindow*>(sk), "SK-260310001",
                        "SPKS SK-260310001 sudah dipakai Hasil Service HS-260310001, tidak dapat di-unposting...!!!"}}) {
        SCOPED_TRACE(number);
        select(list->tdbGrid, QLatin1String(number));
        list->tlbMenu->button(QStringLiteral("UnPost"))->trigger();
        WindowDriver::settle();
        ASSERT_TRUE(list->postDialog()->isShowing());
        WindowDriver(list->postDialog()).click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
        EXPECT_EQ(prompter.takeTexts(), QStringList{QLatin1String(said)});
    }
    EXPECT_EQ(serviceTables(), chained);

    // The diagnosis and the result printed from their lists as saved, through the menu entry and the button:
    // the saved documents on the page as their reader takes them (renderJob reads every amount, date, name and
    // number, the company's name passed to the print too).
    struct ListPrint {
        const char* templateName;
        QTableView* grid;
        QString number;
        std::function<void()> print;
        QString earlier;  // the intake a diagnosis names, the work order a result names
        QString technician;
    };
    const ListPrint prints[] = {
        {"Svc_Diagnosa", hd->tdbGrid, QStringLiteral("HD-260310001"),
         [hd] { hd->printMenu()->findChild<QAction*>(QStringLiteral("tlbHD"))->trigger(); }, QStringLiteral("SV-260310002"),
         QStringLiteral("Tono")},
        {"Svc_HS", hs->tdbGrid, QStringLiteral("HS-260310001"), [hs] { WindowDriver(hs).click("Print"); },
         QStringLiteral("SK-260310001"), QStringLiteral("Joko")},
    };
    for (const ListPrint& p : prints) {
        SCOPED_TRACE(p.templateName);
        select(p.grid, p.number);
        const qsizetype before = jobs.size();
        p.print();
        WindowDriver::settle();
        ASSERT_EQ(jobs.size(), before + 1);
        EXPECT_EQ(jobs.last().templateName, QLatin1String(p.templateName));
        EXPECT_EQ(printedRows, 2);
        // Dates print day first, so 2026-03-10 is looked for as 10-03-2026. The technician is the
        // document's own: Tono on the diagnosis, Joko on the result, though both go back to the
        // same intake.
        for (const QString& shown : {p.number, QStringLiteral("10-03-2026"), p.earlier, QStringLiteral("PT Servis Prima"),
                                     QStringLiteral("Pelanggan Satu"), QStringLiteral("Printer 'Epson'"), QStringLiteral("Head Printer"),
                                     QStringLiteral("BIAYA SERVICE"), p.technician})
            EXPECT_TRUE(pages.last().contains(shown)) << shown.toStdString() << "\n" << pages.last().toStdString();
    }
}

// HD1 is unposted and named by a work order; HD2 is posted and approved but named by none. The
// pair separates the guards: Delete is refused on both, for different reasons, while F9 is refused
// on HD1 and goes through on HD2.
TEST_P(ServiceWindows, DiagnosisListGuardsApprovalCancelAndTheQuotationPrint)
{
    addIntake("SV1", "C1", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1", .lines = {"Stock:A"}});
    addDoc("D", {.no = "HD2", .earlier = "SV1", .posted = 1, .approvedBy = "BOSS", .lines = {"Stock:A"}});
    // The work order is itself unposted; being named by it is enough to hold HD1.
    addDoc("S", {.no = "SK1", .earlier = "HD1"});
    auto* hd = menu<frmService>("mnuHasilDiagnosa");
    ASSERT_EQ(column(hd->tdbGrid), (QStringList{"HD2", "HD1"}));
    EXPECT_EQ(hd->windowTitle(), QStringLiteral("Hasil Diagnosa"));
    WindowDriver list(hd);
    // A diagnosis a work order names is not deleted: the work order would vanish from every list.
    select(hd->tdbGrid, QStringLiteral("HD1"));
    QTest::keyClick(hd->tdbGrid, Qt::Key_Delete);
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Hasil Diagnosa HD1 sudah dipakai SPKS SK1, tidak dapat diubah atau dihapus...!!!"});
    // A posted one stays, with the reason told.
    select(hd->tdbGrid, QStringLiteral("HD2"));
    QTest::keyClick(hd->tdbGrid, Qt::Key_Delete);
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"});
    EXPECT_EQ(scalar("select count(*) from Svc_Service").toInt(), 2);

    // Approvals: approved already; a posted one keeps its approver, told why; without the right.
    list.click("Approve");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf!, transaksi hasil kerja ini telah disetujui oleh BOSS...!!!"});
    list.click("Un Appr");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"});
    EXPECT_EQ(scalar("select Approve_By from Svc_Service where NoFaktur='HD2'").toString(), QStringLiteral("BOSS"));

    // F9: the question by the cancel flag; a diagnosis in a work order keeps its flag, told naming the work order,
    // both ways (one older data left cancelled under its work order is not restored either).
    select(hd->tdbGrid, QStringLiteral("HD1"));
    // The queued yes shows that agreeing is not enough: the work order is looked for after the
    // question.
    prompter.answer(true);
    QTest::keyClick(hd->tdbGrid, Qt::Key_F9);
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Apakah Anda Yakin Untuk cancel Transaksi yang belum diproses ini ?",
                                                 "Hasil Diagnosa HD1 sudah dipakai SPKS SK1, tidak dapat dicancel...!!!"}));
    EXPECT_TRUE(scalar("select CLosed from Svc_Service where NoFaktur='HD1'").isNull());
    // Written by SQL because the window has just refused to do it. RefreshData then brings the
    // flag into the list before F9 chooses its question.
    exec("update Svc_Service set CLosed=1 where NoFaktur='HD1'");
    hd->RefreshData();
    select(hd->tdbGrid, QStringLiteral("HD1"));
    prompter.answer(true);
    QTest::keyClick(hd->tdbGrid, Qt::Key_F9);
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(),
              (QStringList{"Apakah Anda Yakin Untuk Mengembalikan Transaksi yang sudah cancel ini ?",
                           "Hasil Diagnosa HD1 sudah dipakai SPKS SK1, tidak dapat dikembalikan...!!!"}));
    EXPECT_EQ(scalar("select CLosed from Svc_Service where NoFaktur='HD1'").toInt(), 1);
    exec("update Svc_Service set CLosed=null where NoFaktur='HD1'");
    hd->RefreshData();
    select(hd->tdbGrid, QStringLiteral("HD2"));
    prompter.answer(true);
    QTest::keyClick(hd->tdbGrid, Qt::Key_F9);
    WindowDriver::settle();
    prompter.take();
    // HD2 is posted and approved, yet F9 cancels it: what held HD1 was the work order naming it.
    EXPECT_EQ(scalar("select CLosed from Svc_Service where NoFaktur='HD2'").toInt(), 1);

    // The service quotation: its question first, the QTS number drawn even when nothing is printed.
    select(hd->tdbGrid, QStringLiteral("HD1"));
    QAction* quotation = hd->printMenu()->findChild<QAction*>(QStringLiteral("tlbQuo"));
    ASSERT_TRUE(quotation);
    prompter.answer(true);
    quotation->trigger();
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk mencetak Quotation ini...?"});
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.last().templateName, QStringLiteral("Svc_Quotation"));
    EXPECT_EQ(jobs.last().caption, QStringLiteral("Laporan Quotation Service"));
    // The rate is checked as the parameter 11 and again on the page as PPN 11%, so a template that
    // leaves it out is caught too.
    EXPECT_EQ(jobs.last().parameter("PPN"), QStringLiteral("11"));
    EXPECT_TRUE(jobs.last().parameter("PRINTBY").startsWith(oSystem->userid + QStringLiteral("\r\nEmail : ")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("QTS-260310001"))) << pages.last().toStdString();
    EXPECT_TRUE(pages.last().contains(QStringLiteral("PPN 11%"))) << pages.last().toStdString();
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Email :"))) << pages.last().toStdString();
    EXPECT_EQ(scalar("select QuotationNo from Svc_Service where NoFaktur='HD1'").toString(), QStringLiteral("QTS-260310001"));
    // Posting waits for a real print; storing the quotation number does not.
    EXPECT_FALSE(scalar("select Posted from Svc_Service where NoFaktur='HD1'").toBool());
    EXPECT_TRUE(column(hd->tdbGrid, 9).contains(QStringLiteral("QTS-260310001")));
    // Printed for real (the number kept), and the diagnosis print posts whatever the approval.
    printed = true;
    select(hd->tdbGrid, QStringLiteral("HD1"));
    prompter.answer(true);
    quotation->trigger();
    WindowDriver::settle();
    prompter.take();
    EXPECT_EQ(scalar("select QuotationNo from Svc_Service where NoFaktur='HD1'").toString(), QStringLiteral("QTS-260310001"));
    EXPECT_TRUE(scalar("select Posted from Svc_Service where NoFaktur='HD1'").toBool());
    EXPECT_EQ(jobs.last().number, QStringLiteral("HD1"));
}

// Opens the picker by its registered name, with the arguments in a map and the answer in a
// callback, so the calling side needs no knowledge of the window's class.
TEST_P(ServiceWindows, TheRegisteredDiagnosisPickerAnswersTheQuotationsCaller)
{
    addIntake("SV1", "C1", 1);
    addIntake("SV2", "C2", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1", .posted = 1});
    addDoc("D", {.no = "HD2", .earlier = "SV2", .posted = 1});
    addDoc("D", {.no = "HD3", .earlier = "SV1", .posted = 1});
    // HD3 belongs to C1 and is posted, just like HD1; the quotation is the one thing that keeps it
    // out of the first list below.
    addQuotation("Q1", "HD3");
    bool answered = false;
    QVariantMap row;
    ASSERT_TRUE(OpenerRegistry::instance().open(
        QStringLiteral("frmService"),
        {{QStringLiteral("lookup"), true}, {QStringLiteral("mode"), QStringLiteral("D")}, {QStringLiteral("kind"), QStringLiteral("1")},
         {QStringLiteral("customer"), QStringLiteral("C1")}, {QStringLiteral("find"), QString()}},
        [&](bool picked, const QVariantMap& values) {
            answered = picked;
            row = values;
        }));
    WindowDriver::settle();
    auto* picker = ui::WindowHost::instance<frmService>(QStringLiteral("lookup"));
    ASSERT_TRUE(picker->isOpen());
    EXPECT_EQ(column(picker->tdbGrid), QStringList{"HD1"});  // C1's, not quoted
    pick(picker->tdbGrid, QStringLiteral("HD1"));
    EXPECT_TRUE(answered);
    EXPECT_EQ(row.value("NoFaktur").toString(), QStringLiteral("HD1"));
    // The fixture stores no customer with a diagnosis; C1 comes from the intake SV1 it names.
    EXPECT_EQ(row.value("bpId").toString(), QStringLiteral("C1"));
    // Closed without a pick the next time: no pick reported.
    OpenerRegistry::instance().open(QStringLiteral("frmService"), {{QStringLiteral("lookup"), true}, {QStringLiteral("kind"), QStringLiteral("2")}},
                                    [&](bool picked, const QVariantMap&) { answered = picked; });
    WindowDriver::settle();
    EXPECT_EQ(column(picker->tdbGrid), (QStringList{"HD1", "HD2", "HD3"}));
    picker->closeWindow();
    WindowDriver::settle();
    // answered was still true from the first pick, so false here shows that the callback did run
    // on closing.
    EXPECT_FALSE(answered);
}

// Works on one new diagnosis throughout; a later block starts from the grid the one before it
// left, so the order of the blocks matters.
TEST_P(ServiceWindows, TheLineGridKeepsItsTypesChargesAndEnterOrder)
{
    addIntake("SV1", "C1", 1);
    exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('1101', 'Kas Bengkel', 'A', 1)");
    int accountPicks = 0;
    // Answers at once, without showing a window, so the account is in the line as soon as
    // clickCellButton has returned.
    OpenerRegistry::instance().add(QStringLiteral("frmGL"), [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& done) {
        ++accountPicks;
        EXPECT_EQ(args.value("mode").toString(), QStringLiteral("9"));
        done(true, {{QStringLiteral("ID"), QStringLiteral("1101")}, {QStringLiteral("Description"), QStringLiteral("Kas Bengkel")}});
    });
    auto* hd = menu<frmService>("mnuHasilDiagnosa");
    QTest::keyClick(hd->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceDtl* w = hd->entryWindow();
    WindowDriver d(w);
    d.focus("txtEntri6");  // the first activation shows the new document
    WindowDriver::settle();
    ui::LineGrid* g = w->VsGrid;
    // A charge starts as the service charge; its code only through the account picker.
    d.typeInCell(g, 1, ServiceEntryWindow::cTipe, "Charges");
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cCode), QStringLiteral("999"));
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cName), QStringLiteral("BIAYA SERVICE"));
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cQty), QStringLiteral("1"));
    // Tries to edit a cell with F2 and tells whether an editor opened. An open one is left with
    // Escape, so that the try does not change the line or disturb the next step.
    const auto opens = [&](int row, int col) {
        g->setFocus();
        g->select(row, col);
        QTest::keyClick(g, Qt::Key_F2);
        WindowDriver::settle();
        const bool editing = g->isEditing();
        if (editing)
            d.key(Qt::Key_Escape);
        return editing;
    };
    EXPECT_FALSE(opens(1, ServiceEntryWindow::cCode));
    d.clickCellButton(g, 1, ServiceEntryWindow::cPick);
    EXPECT_EQ(accountPicks, 1);
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cCode), QStringLiteral("1101"));
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cName), QStringLiteral("Kas Bengkel"));
    // A row below one without type takes no edit; the entry row below a line does.
    ASSERT_GE(g->rows(), 3);
    EXPECT_TRUE(opens(2, ServiceEntryWindow::cTipe));
    // Row 2 still has no type when row 3 is added below it, which is why row 3 refuses the edit.
    g->addRow();
    EXPECT_FALSE(opens(3, ServiceEntryWindow::cTipe));
    // Another type clears the line.
    d.typeInCell(g, 1, ServiceEntryWindow::cTipe, "Stock");
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cCode), QString());
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cName), QString());
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cQty), QStringLiteral("0"));
    // Enter inside an editor: code over the button to the name, unit and quantity to the price, then on.
    struct Move {
        int from;
        const char* typed;
        int to;
    };
    // The moves run in turn on the one line. Code A fills in the unit from the stock; the name is
    // then overtyped with Head, and the unit checked after the loop is still PCS.
    const Move moves[] = {{ServiceEntryWindow::cCode, "A", ServiceEntryWindow::cName},
                          {ServiceEntryWindow::cName, "Head", ServiceEntryWindow::cUnit},
                          {ServiceEntryWindow::cQty, "2", ServiceEntryWindow::cHarga},
                          {ServiceEntryWindow::cHarga, "10", ServiceEntryWindow::cOngkir},
                          {ServiceEntryWindow::cOngkir, "1", 9}};
    for (const Move& m : moves) {
        d.typeInCell(g, 1, m.from, QString::fromLatin1(m.typed));
        EXPECT_EQ(g->col(), m.to) << m.from;
    }
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cUnit), QStringLiteral("PCS"));
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    // Delete: nothing on a row without a code; the only line removed leaves one empty row.
    g->setFocus();
    g->select(2, ServiceEntryWindow::cTipe);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_TRUE(prompter.empty());
    g->select(1, ServiceEntryWindow::cTipe);
    prompter.answer(true);
    QTest::keyClick(g, Qt::Key_Delete);
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This Detail Transaction...?"});
    EXPECT_EQ(g->textMatrix(1, ServiceEntryWindow::cCode), QString());
    // Row 1 still exists after the delete but has no code, so it no longer counts as a line.
    EXPECT_FALSE(DocumentEntryWindow::hasKey(g, 1, ServiceEntryWindow::cCode));
    d.click("cmdCancel");
}

// The accounts of the charge lines cannot be read: the failure is told and the line stays as it was, neither
// replaced by the service charge nor taken for an unknown code that opens the picker.
TEST_P(ServiceWindows, AChargeAccountThatCannotBeReadIsToldAndKeepsTheLine)
{
    addIntake("SV1", "C1", 1);
    exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('1101', 'Kas Bengkel', 'A', 1)");
    int accountPicks = 0;
    // Lets the one opener play two parts: a pick of 1101 at first, later a picker closed without a
    // pick.
    bool picks = true;
    OpenerRegistry::instance().add(QStringLiteral("frmGL"), [&](const QVariantMap&, const OpenerRegistry::CloseHandler& done) {
        ++accountPicks;
        if (picks)
            done(true, {{QStringLiteral("ID"), QStringLiteral("1101")}, {QStringLiteral("Description"), QStringLiteral("Kas Bengkel")}});
        else
            done(false, {});
    });
    using W = ServiceEntryWindow;

    // The diagnosis: a charge line on a picked account, then the picker closed without a pick.
    auto* hd = menu<frmService>("mnuHasilDiagnosa");
    QTest::keyClick(hd->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceDtl* dw = hd->entryWindow();
    WindowDriver d(dw);
    d.focus("txtEntri6");
    WindowDriver::settle();
    d.typeInCell(dw->VsGrid, 1, W::cTipe, "Charges");
    d.clickCellButton(dw->VsGrid, 1, W::cPick);
    // A charge on a picked account is needed as the start: with 999 on the line, falling back to
    // the service charge would not show.
    ASSERT_EQ(dw->VsGrid->textMatrix(1, W::cCode), QStringLiteral("1101"));
    ASSERT_TRUE(prompter.takeTexts().isEmpty());
    // Counted from before the view goes, so the check at the end covers the failures of both
    // windows.
    const quint64 failuresBefore = db::Connection::failureCount();
    // Breaks the reading of accounts while Fin_Account itself stays. The view is not put back,
    // since the next test starts on a database of its own.
    exec("drop view v_KasAcc");
    picks = false;
    d.clickCellButton(dw->VsGrid, 1, W::cPick);
    EXPECT_EQ(accountPicks, 2);
    EXPECT_EQ(dw->VsGrid->textMatrix(1, W::cCode), QStringLiteral("1101"));
    EXPECT_EQ(dw->VsGrid->textMatrix(1, W::cName), QStringLiteral("Kas Bengkel"));
    EXPECT_EQ(prompter.takeTexts().size(), 1);

    // The work order, whose charge codes are typed: the typed code stays, no picker opens.
    auto* sk = menu<frmSPKS>("mnuSPKS");
    QTest::keyClick(sk->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmSPKSDtl* sw = sk->entryWindow();
    WindowDriver s(sw);
    s.focus("txtEntri6");
    WindowDriver::settle();
    s.typeInCell(sw->VsGrid, 1, W::cTipe, "Charges");
    s.typeInCell(sw->VsGrid, 1, W::cCode, "1101");
    // Still 2: with the accounts unreadable, a wrong code cannot be told from a right one, so no
    // picker opens for it.
    EXPECT_EQ(accountPicks, 2);
    EXPECT_EQ(sw->VsGrid->textMatrix(1, W::cCode), QStringLiteral("1101"));
    // The name stays blank because it could not be read, while the typed code is kept.
    EXPECT_EQ(sw->VsGrid->textMatrix(1, W::cName), QString());
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("v_KasAcc"), prompter.takeTexts());
}

// The units of a line cannot be read: told once, and the unit cell does not open on the units of another line
// or none; read again, it opens.
TEST_P(ServiceWindows, AUnitListThatCannotBeReadIsToldAndTheCellNotOpened)
{
    addIntake("SV1", "C1", 1);
    using W = ServiceEntryWindow;
    auto* hd = menu<frmService>("mnuHasilDiagnosa");
    QTest::keyClick(hd->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceDtl* w = hd->entryWindow();
    WindowDriver d(w);
    d.focus("txtEntri6");
    WindowDriver::settle();
    ui::LineGrid* g = w->VsGrid;
    d.typeInCell(g, 1, W::cTipe, "Stock");
    d.typeInCell(g, 1, W::cCode, "A");
    ASSERT_EQ(g->textMatrix(1, W::cUnit), QStringLiteral("PCS"));
    prompter.clear();
    const auto opens = [&] {
        g->setFocus();
        g->select(1, W::cUnit);
        QTest::keyClick(g, Qt::Key_F2);
        WindowDriver::settle();
        const bool editing = g->isEditing();
        if (editing)
            d.key(Qt::Key_Escape);
        return editing;
    };
    const quint64 failuresBefore = db::Connection::failureCount();
    // 1 makes the next statement fail, which here is the reading of the units; 0 ends that, so the
    // second try reads normally.
    cnn().failStatement(1);
    EXPECT_FALSE(opens());
    cnn().failStatement(0);
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_UOM"), prompter.takeTexts());
    EXPECT_EQ(g->textMatrix(1, W::cUnit), QStringLiteral("PCS"));
    // The failure is not remembered: the same key opens the cell as soon as the units can be read.
    EXPECT_TRUE(opens());
    EXPECT_TRUE(prompter.empty());
    prompter.answer(true);
    d.click("cmdCancel");
    prompter.clear();
}

// Delete asks and removes a line with a code; Insert adds none.
TEST_P(ServiceWindows, DeleteAndInsertOnTheLines)
{
    auto* hd = menu<frmService>("mnuHasilDiagnosa");
    QTest::keyClick(hd->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceDtl* w = hd->entryWindow();
    ASSERT_TRUE(w);
    // The cases are told which column holds the code and which the type. The callback makes a row
    // a stock line, since a row below one without a type takes no edit.
    testsupport::runLineKeyCases(prompter, w->VsGrid, ServiceEntryWindow::cCode, ServiceEntryWindow::cTipe,
                                 testsupport::lineKeyCases(testsupport::DeleteKey::AsksAndRemoves, testsupport::InsertKey::DoesNothing),
                                 [w](int row) { w->VsGrid->setTextMatrix(row, ServiceEntryWindow::cTipe, QStringLiteral("Stock")); });
    w->close();
}

// One diagnosis meets three reasons not to be saved: a failing statement, an approval made while
// its window was open, and a work order naming it. In the refused cases the snapshot taken
// beforehand has to match the tables afterwards.
TEST_P(ServiceWindows, AnEntrySaveFailingAtAnyStatementOrFindingTheDocumentApprovedWritesNothing)
{
    addIntake("SV1", "C1", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1", .lines = {"Stock:A", "Charges:999"}});
    auto* hd = menu<frmService>("mnuHasilDiagnosa");
    select(hd->tdbGrid, QStringLiteral("HD1"));
    QTest::keyClick(hd->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    frmServiceDtl* w = hd->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    WindowDriver d(w);
    EXPECT_TRUE(d.enabled("cmdSave"));
    EXPECT_EQ(w->VsGrid->textMatrix(2, ServiceEntryWindow::cCode), QStringLiteral("999"));
    d.type("txtEntri6", "Budi");
    const QStringList before = serviceTables();
    bool saved = false;
    // n moves the failure one statement further at each turn. Take a save of five statements:
    // turns 1 to 5 fail, and in turn 6 the failure is not reached and the save goes through. The
    // limit of 12 ends the loop if no save succeeds.
    for (int n = 1; n <= 12 && !saved; ++n) {
        prompter.answer(true);
        cnn().failStatement(n);
        d.click("cmdSave");
        // Off before the tables are read, or the snapshot query itself could be the one to fail.
        cnn().failStatement(0);
        WindowDriver::settle();
        // A saved edit closes its window and a refused one stays open, so the window tells which
        // it was.
        saved = !w->isVisible();
        const QStringList said = prompter.takeTexts();
        if (!saved) {
            EXPECT_EQ(serviceTables(), before) << n;
            EXPECT_FALSE(said.isEmpty()) << n;  // the failure told
        }
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(scalar("select Teknisi from Svc_Service where NoFaktur='HD1'").toString(), QStringLiteral("Budi"));
    // Approved on another workstation after the window showed it: nothing written, the operator told.
    select(hd->tdbGrid, QStringLiteral("HD1"));
    QTest::keyClick(hd->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    w = hd->entryWindow();
    WindowDriver d2(w);
    exec("update Svc_Service set Approve_By='BOSS' where NoFaktur='HD1'");
    const QStringList approved = serviceTables();
    d2.type("txtEntri6", "Joko");
    prompter.answer(true);
    d2.click("cmdSave");
    // The save question and the refusal. The approval is found at the save, after the yes, for the
    // window was opened while the diagnosis was still unapproved.
    EXPECT_EQ(prompter.takeTexts().size(), 2);
    EXPECT_EQ(serviceTables(), approved);
    // The refused change is still on the screen: Cancel asks before it goes.
    prompter.answer(true);
    d2.click("cmdCancel");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    EXPECT_FALSE(w->isVisible());
    // A work order came to name it while it stood unposted (as older data may hold it): not changed, the refusal
    // naming the work order.
    exec("update Svc_Service set Approve_By=null where NoFaktur='HD1'");
    addDoc("S", {.no = "SK1", .earlier = "HD1"});
    hd->RefreshData();
    select(hd->tdbGrid, QStringLiteral("HD1"));
    QTest::keyClick(hd->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    w = hd->entryWindow();
    WindowDriver d3(w);
    const QStringList named = serviceTables();
    d3.type("txtEntri6", "Joko");
    prompter.answer(true);
    d3.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?",
                                                 "Hasil Diagnosa HD1 sudah dipakai SPKS SK1, tidak dapat diubah atau dihapus...!!!"}));
    EXPECT_EQ(serviceTables(), named);
}

// A result over a work order that is no longer there names the work order as such ("No SPKS"), not as an intake.
TEST_P(ServiceWindows, AResultOverAWorkOrderGoneNamesTheWorkOrder)
{
    addIntake("SV1", "C1", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1", .lines = {"Stock:A"}});
    addDoc("S", {.no = "SK1", .earlier = "HD1", .lines = {"Stock:A"}});
    addDoc("H", {.no = "HS1", .earlier = "SK1", .lines = {"Stock:A"}});
    auto* hs = menu<frmHS>("mnuhasilservice");
    select(hs->tdbGrid, QStringLiteral("HS1"));
    QTest::keyClick(hs->tdbGrid, Qt::Key_Return);
    WindowDriver::settle();
    frmHSDtl* w = hs->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    // The window has HS1 loaded by now; the work order disappears behind its back, the lines first
    // and then the document.
    exec("delete from Svc_SPKS_Detail where NoFaktur='SK1'");
    exec("delete from Svc_SPKS where NoFaktur='SK1'");
    const QStringList before = serviceTables();
    WindowDriver d(w);
    d.type("txtEntri6", "Budi");
    // No answer is queued: the missing work order is found before the save question, so its
    // message is the sole text.
    d.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"No SPKS SK1 ini tidak ditemukan...!!!"});
    EXPECT_EQ(serviceTables(), before);
}

// A new diagnosis saved, the window is cleared for the next one: a failed read of that (the next number offered)
// is told as such, under the saved document's name, and leaves no database text behind in the shared error state.
TEST_P(ServiceWindows, ANewDocumentSavedAndTheNextOneNotReadyIsToldSo)
{
    addIntake("SV1", "C1", 1);
    auto* hd = menu<frmService>("mnuHasilDiagnosa");
    QTest::keyClick(hd->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceDtl* w = hd->entryWindow();
    ASSERT_TRUE(w && w->isVisible());
    WindowDriver d(w);
    d.click("cmdVendor");
    pick(ui::WindowHost::instance<frmServiceTT>(QStringLiteral("intake-picker"))->tdbGrid, QStringLiteral("SV1"));
    d.type("txtEntri6", "Tono");
    d.typeInCell(w->VsGrid, 1, ServiceEntryWindow::cTipe, "Stock");
    d.typeInCell(w->VsGrid, 1, ServiceEntryWindow::cCode, "a");
    d.typeInCell(w->VsGrid, 1, ServiceEntryWindow::cQty, "1");
    // Tells the two kinds of failure apart: 0 means the save itself left nothing, 1 that the
    // diagnosis was written and the failure came afterwards.
    const auto savedCount = [&] { return scalar("select count(*) from Svc_Service where ServiceNo='SV1'").toInt(); };
    bool toldNotReady = false;
    // n walks the failure through the statements of the save and beyond. While it hits the save,
    // nothing is stored and the same entry is tried again; the first turn that stores the
    // diagnosis is the one where the failure fell on preparing the next. 60 merely bounds the
    // search.
    for (int n = 1; n <= 60 && !toldNotReady; ++n) {
        SCOPED_TRACE(n);
        prompter.answer(true);
        const quint64 failures = db::Connection::failureCount();
        cnn().failStatement(n);
        d.click("cmdSave");
        cnn().failStatement(0);
        WindowDriver::settle();
        const QStringList said = prompter.takeTexts();
        // An unchanged count means that n has gone past the last statement and the whole save
        // succeeded, so a further turn could not show the case any more.
        ASSERT_NE(db::Connection::failureCount(), failures) << "saved without a failure, never told the next one not ready";
        if (savedCount() == 0)
            continue;  // the save itself failed
        ASSERT_EQ(said.size(), 2) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(said[1].startsWith(QStringLiteral("Data HD-260310001 tersimpan, tetapi Data baru berikutnya tidak dapat disiapkan")))
            << said[1].toStdString();
        EXPECT_TRUE(testsupport::isWordedFailure(said[1])) << said[1].toStdString();
        EXPECT_EQ(nErrNo, 0);
        EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg.toStdString();
        // After a new document the window stays open for the next, unlike after the save of an
        // existing one.
        EXPECT_TRUE(w->isVisible());
        toldNotReady = true;
    }
    EXPECT_TRUE(toldNotReady);
    d.click("cmdCancel");
    WindowDriver::settle();
    prompter.takeTexts();
}

TEST_P(ServiceWindows, TheLookUpWindowPicksIntoItsCallersDiagnosis)
{
    addIntake("SV1", "C1", 1);
    addIntake("SV2", "C2", 1);
    addDoc("D", {.no = "HD1", .earlier = "SV1", .posted = 1});
    addDoc("D", {.no = "HD2", .earlier = "SV2", .posted = 1});
    // One window serves all the cases. It is closed within each turn, by the pick or by hand,
    // before the next ShowLookUp.
    frmServiceLook look;
    struct Case {
        const char* tipe;
        const char* caption;
    };
    for (const Case c : {Case{"D", "Hasil Diagnosa"}, Case{"S", "Surat Perintah Kerja Serivce"}, Case{"H", "Hasil Serivce"}}) {
        clsService caller;
        // HD9 lies beyond HD1 and HD2. The caller object is handed over by pointer and receives
        // the pick, so it has to live until the window has closed.
        look.ShowLookUp(&caller, QStringLiteral("HD9"), QString::fromLatin1(c.tipe), QString());
        WindowDriver::settle();
        EXPECT_EQ(look.windowTitle(), QString::fromLatin1(c.caption));
        const QStringList rows = column(look.tdbGrid);
        // Diagnoses are the only service documents stored besides the intakes, so the look-ups for
        // S and H come up empty and have no row to pick.
        const QStringList expected = QString::fromLatin1(c.tipe) == QLatin1String("D") ? QStringList{"HD1", "HD2"} : QStringList{};
        EXPECT_EQ(rows, expected) << c.tipe;
        if (rows.isEmpty()) {
            look.closeWindow();
            WindowDriver::settle();
            continue;
        }
        // A value beyond the last row leaves the cursor on the last one; Enter picks it.
        bool picked = false;
        // Single shot, because picked is a local of this turn: a connection that stayed would
        // write to it when the window closes again later.
        QObject::connect(&look, &ui::ChildWindow::MeClose, &look, [&picked](bool p) { picked = p; }, Qt::SingleShotConnection);
        look.tdbGrid->setFocus();
        QTest::keyClick(look.tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_TRUE(picked);
        EXPECT_EQ(caller.NoFaktur, QStringLiteral("HD2"));
        EXPECT_EQ(caller.VENDOR_ID, QStringLiteral("C2"));
    }
    // As a list it holds no period of its own, so it lists nothing; Enter does nothing there.
    look.ShowMe(QStringLiteral("D"));
    WindowDriver::settle();
    EXPECT_EQ(column(look.tdbGrid), QStringList{});
    look.closeWindow();
}

// The customer typed on the intake cannot be read: the failure is told when the box is left, the name is not
// shown as if the code named nobody; read again, the name shows.
TEST_P(ServiceWindows, TheIntakeTellsACustomerThatCannotBeRead)
{
    auto* tt = menu<frmServiceTT>("mnusvcTandaTerima");
    QTest::keyClick(tt->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceTTIn* in = tt->entryWindow();
    WindowDriver e(in);
    e.type("txtEntri1", QStringLiteral("C1"));
    // Switched on after the typing, which looks for contacts as it goes; the statement meant to
    // fail is the read of the customer when Tab leaves the box.
    cnn().failStatement(1);
    e.key(Qt::Key_Tab);
    cnn().failStatement(0);
    EXPECT_EQ(e.text("txtEntri2"), QString());
    const QStringList told = prompter.takeTexts();
    ASSERT_EQ(told.size(), 1);
    // The shared error number is back at 0 once the failure has been told, so a later step cannot
    // take it for its own.
    EXPECT_EQ(nErrNo, 0);
    e.type("txtEntri1", QStringLiteral("C1"));
    e.key(Qt::Key_Tab);
    EXPECT_EQ(e.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
    EXPECT_EQ(in->cboContact->count(), 2);
    EXPECT_TRUE(prompter.takeTexts().isEmpty());

    // The contacts cannot be read while a code is typed: told, once rather than at every key.
    exec("alter table Inv_BP_C rename to Inv_BP_C_Away");
    // C2 is two keys long; told at every key, the failure would give two texts instead of one.
    e.type("txtEntri1", QStringLiteral("C2"));
    // The two contacts of C1 must not stay in the box under another code.
    EXPECT_EQ(in->cboContact->count(), 0);
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(nErrNo, 0);
    exec("alter table Inv_BP_C_Away rename to Inv_BP_C");
    e.type("txtEntri1", QStringLiteral("C1"));
    EXPECT_EQ(in->cboContact->count(), 2);
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    prompter.answer(true);
    e.click("cmdCancel");
    WindowDriver::settle();
    prompter.takeTexts();
}

TEST_P(ServiceWindows, TheIntakeEntryRefusesInTheOrderOfItsChecksAndShowsAStoredReceipt)
{
    auto* tt = menu<frmServiceTT>("mnusvcTandaTerima");
    QTest::keyClick(tt->tdbGrid, Qt::Key_Insert);
    WindowDriver::settle();
    frmServiceTTIn* in = tt->entryWindow();
    WindowDriver e(in);
    struct Case {
        const char* customer;
        const char* item;
        const char* technician;
        const char* problem;
        const char* message;
        const char* focus;
    };
    // The third row lacks item, technician and problem and is refused for the item; the fourth
    // lacks technician and problem and is refused for the technician. That shows the order of the
    // checks, which rows with a single gap could not. Boxes that hold just blanks count as empty.
    const Case cases[] = {
        {"", "Printer", "Tono", "Mati", "Customer tidak ditemukan...!!!", nullptr},
        {"ZZ", "Printer", "Tono", "Mati", "Customer tidak ditemukan...!!!", nullptr},
        {"C1", "   ", "", "", "Nama stock tidak boleh kosong...!!!", "txtNamaBarang"},
        {"C1", "Printer", " ", "", "Nama Teknisi tidak boleh kosong...!!!", "txtTeknisi"},
        {"C1", "Printer", "Tono", "  ", "Masalah tidak boleh kosong...!!!", "txtMasalah"},
    };
    for (const Case& c : cases) {
        e.type("txtEntri1", QString::fromLatin1(c.customer));
        e.type("txtNamaBarang", QString::fromLatin1(c.item));
        e.type("txtTeknisi", QString::fromLatin1(c.technician));
        in->txtMasalah->setPlainText(QString::fromLatin1(c.problem));
        e.click("cmdSave");
        // One text per try: the checks stop at the first gap and come before the save question.
        EXPECT_EQ(prompter.takeTexts(), QStringList{QString::fromLatin1(c.message)}) << c.message;
        if (c.focus) {
            EXPECT_EQ(e.focusedName(), QString::fromLatin1(c.focus)) << c.message;
        }
    }
    // No to the question: nothing written.
    in->txtMasalah->setPlainText(QStringLiteral("Mati"));
    prompter.answer(false);
    e.click("cmdSave");
    prompter.take();
    // Counts the whole table, so it covers the five refused tries as well as the no.
    EXPECT_EQ(scalar("select count(*) from Svc_TandaTerima").toInt(), 0);
    prompter.answer(true);
    e.click("cmdCancel");
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    // A stored receipt: its 1990-01-01 purchase date shows as none, another 1990 day as a date; a posted one
    // opens read-only.
    addIntake("SV1", "C1", 0);
    addIntake("SV2", "C1", 1);
    // 1990-01-01 alone stands for no purchase date; a check on the year would hide this date as
    // well.
    exec("update Svc_TandaTerima set TglBeli=? where ServiceNo='SV2'", {QDate(1990, 6, 1)});
    tt->RefreshData();
    struct Shown {
        const char* no;
        bool bought;
        bool save;
    };
    // SV1 is unposted and has no purchase date, SV2 is posted and has one, so the two rows cover
    // both sides of both rules.
    for (const Shown sh : {Shown{"SV1", false, true}, Shown{"SV2", true, false}}) {
        select(tt->tdbGrid, QString::fromLatin1(sh.no));
        QTest::keyClick(tt->tdbGrid, Qt::Key_Return);
        WindowDriver::settle();
        in = tt->entryWindow();
        WindowDriver s(in);
        EXPECT_EQ(in->windowTitle(), QStringLiteral("Edit Data Tanda Terima"));
        EXPECT_EQ(s.text("txtEntri0"), QString::fromLatin1(sh.no));
        EXPECT_EQ(s.text("txtEntri2"), QStringLiteral("Pelanggan Satu"));
        EXPECT_EQ(s.checked("chkBeli"), sh.bought) << sh.no;
        if (sh.bought) {
            EXPECT_EQ(in->dtpBeli->date(), QDate(1990, 6, 1));
        }
        EXPECT_EQ(s.enabled("cmdSave"), sh.save) << sh.no;
        s.click("cmdCancel");
        WindowDriver::settle();
    }
}
