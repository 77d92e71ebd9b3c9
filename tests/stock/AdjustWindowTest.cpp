/*
 * Drives the stock-document lists with button clicks and key presses, then checks the database
 * rows, the texts collected by the prompter and the recorded print jobs. The fixture seeds one
 * product with one opening batch and puts a main window's MDI area in place before a list is
 * opened. The table-driven cases rewrite the documents, log in with chosen rights, reopen the
 * list, queue the operator's answer, act, compare and close the list again. Rights are strings of
 * six flags in which a 0 takes one right away. Answers and modal handlers have to be queued before
 * the click, because the click does not return until the command has run.
 */
#include "AdjustFixture.h"

#include "BackendDatabase.h"
#include "WindowDriver.h"
#include "core/MenuRegistry.h"
#include "core/frmPeriodTrans.h"
#include "costing/PostingGate.h"
#include "costing/frmPost.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowHost.h"
#include "stock/AdjustMenus.h"
#include "stock/frmAdjust.h"
#include "stock/frmAdjustIn.h"
#include "stock/frmApproveACC.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;

// The stock-document lists driven offscreen in a main window's MDI area, with prints recorded instead of shown.
class AdjustWindow : public AdjustTest {
protected:
    // The base fixture goes first because the inserts below need its database and its company and
    // location ids. The MDI area is handed to WindowHost before a list is requested, and the
    // printer is replaced before anything can print.
    void SetUp() override
    {
        AdjustTest::SetUp();
        // The close date itself counts as closed: the cases below refuse a document of 28 February
        // and accept one of 1 March.
        dCloseDate = QDate(2026, 2, 28);
        bIsProduction = false;
        addProduct(QStringLiteral("P1"));
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, 'W1', 'Gudang Satu')", {sPTID, sLOID});
        // 6900 is the account the documents made by drawing() carry; 6910 exists so that the
        // approval dialog has another valid account to switch to.
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) values ('6900', 'Selisih Persediaan', 1)");
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) values ('6910', 'Selisih Stok Opname', 1)");
        // The batch holds 10 pieces at a cost of 2, so a posted draw of 2 is worth -4, the amount
        // the print test expects.
        addLayer(QStringLiteral("OB1"), QStringLiteral("P1"), 10, 2, QDate(2026, 3, 1));
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        registerAdjustWindows();
        // Records each job instead of showing a viewer. A missing recordset is noted as -1, which
        // keeps it apart from a recordset without rows (0). The result reported back is "printed"
        // only for a job that is not a mere preview and when printAnswer is set, and posting after
        // a print depends on that result.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            rowCounts << (rows ? rows->RecordCount() : -1);
            documents::DocumentServices::setPrinted(!job.previewOnly && printAnswer);
        });
    }
    // Takes things down in the reverse direction: the printer hook, the open lists, the window
    // registry, the main window and last the base fixture with its database.
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is.
        documents::DocumentServices::setPrinter(nullptr);
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* list = qobject_cast<frmAdjust*>(w); list && list->isOpen())
                list->closeWindow();
        // Lets the pending events of the closed windows run while the main window and the database
        // still exist.
        WindowDriver::settle();
        // A modal handler still queued here means that a dialog a test counted on never appeared.
        EXPECT_FALSE(testsupport::modalActionsPending());
        // The registry is emptied and the MDI area withdrawn before the main window is destroyed,
        // so that WindowHost is not left pointing at a deleted area.
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        AdjustTest::TearDown();
    }

    // Gets the list registered under the kind, shows it for that kind and lets the queued events
    // run, so the caller finds it settled. On a list that is already open, ShowMe only brings it
    // forward and keeps its kind.
    frmAdjust* openList(const QString& kind)
    {
        frmAdjust* list = ui::WindowHost::instance<frmAdjust>(kind);
        list->ShowMe(kind);
        WindowDriver::settle();
        return list;
    }
    static void click(frmAdjust* list, const char* button)
    {
        WindowDriver(list).click(QLatin1String(button));
        WindowDriver::settle();
    }
    // Sends the key to the grid itself, with the focus there first, so the list's keyboard
    // commands are reached the way an operator reaches them.
    static void key(frmAdjust* list, int k)
    {
        list->tdbGrid->setFocus();
        QTest::keyClick(list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    // Keeps NULL apart from an empty string, since the two mean different histories: a document
    // never approved reads "<null>", while one whose approval was cancelled reads "".
    QString approver(const QString& no)
    {
        const QVariant v = scalar("select Approve_By from Inv_Adjust where NoFaktur=?", {no});
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    QString accAdjust(const QString& no) { return scalar("select Acc_Adjust from Inv_Adjust where NoFaktur=?", {no}).toString(); }
    // An adjustment of today drawing 2 from the opening batch.
    Doc drawing(const QString& tipe, const QString& no, const QString& approveBy = QStringLiteral("BOSS"))
    {
        // The line takes 2 pieces out of batch OB1 and gives 0 as its own value; the amount of -4
        // appears only once posting has costed the line from the batch. An empty approveBy makes
        // an unapproved document.
        Doc d = doc(tipe, no, {line("P1", -2, 0, "OB1")}, approveBy);
        return d;
    }

    QList<documents::PrintJob> jobs;
    QList<int> rowCounts;
    bool printAnswer = false;  // whether the operator prints from the viewer

private:
    // Owns the area below through Qt's parent link, so m_area must not be deleted separately and
    // is invalid after m_main is reset.
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(AdjustWindow);

// Adds documents of kinds A and R but none of G, so the row counts 1, 1 and 0 show that each list
// reads its own kind only.
TEST_P(AdjustWindow, EachMenuItemOpensTheListOfItsKindOnceWithItsCaptionAndColumns)
{
    addDoc(drawing("A", "AD-1"));
    addDoc(drawing("R", "PP-1"));
    struct Case {
        const char* menu;
        const char* kind;
        const char* caption;
        bool orderShown;
    } cases[] = {{"mnuAdjust", "A", "Adjustment", false},
                 {"mnuPakaiProduksi", "R", "Pemakaian Produksi", true},
                 {"mnuHasilProduksi", "G", "Hasil Produksi", true}};
    QList<frmAdjust*> lists;
    for (const Case& c : cases) {
        ASSERT_TRUE(MenuRegistry::instance().run(QLatin1String(c.menu))) << c.menu;
        WindowDriver::settle();
        frmAdjust* list = ui::WindowHost::instance<frmAdjust>(QLatin1String(c.kind));
        ASSERT_TRUE(list->isOpen()) << c.menu;
        EXPECT_EQ(list->kind(), QLatin1String(c.kind));
        EXPECT_EQ(list->windowTitle(), QLatin1String(c.caption));
        // Column 2 holds the order and belongs to the two production kinds; on the plain
        // adjustment list it stays hidden.
        EXPECT_EQ(list->tdbGrid->isColumnHidden(2), !c.orderShown) << c.menu;
        EXPECT_FALSE(list->tdbGrid->isColumnHidden(5)) << c.menu;
        lists << list;
    }
    EXPECT_EQ(lists[0]->tdbGrid->model()->rowCount(), 1);
    EXPECT_EQ(lists[1]->tdbGrid->model()->rowCount(), 1);
    EXPECT_EQ(lists[2]->tdbGrid->model()->rowCount(), 0);
    // A second call brings the same list forward with its kind kept.
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuAdjust")));
    EXPECT_EQ(ui::WindowHost::instance<frmAdjust>(QStringLiteral("A")), lists[0]);
    // Asking an open list for another kind must not switch it, or the window registered under A
    // would start working on documents of G.
    lists[0]->ShowMe(QStringLiteral("G"));
    EXPECT_EQ(lists[0]->kind(), QStringLiteral("A"));
    EXPECT_EQ(lists[0]->dataClass()->Tipe, QStringLiteral("A"));
}

TEST_P(AdjustWindow, TheTotalColumnShowsOnlyWithTheCostRight)
{
    addDoc(drawing("A", "AD-1"));
    // INV_ADJUST keeps all its flags and only the last flag of INV_STOCK is 0, so the hidden total
    // can be put down to the stock right alone.
    loginWithRights({{"INV_ADJUST", "111111"}, {"INV_STOCK", "111110"}});
    frmAdjust* list = openList(QStringLiteral("A"));
    EXPECT_TRUE(list->tdbGrid->isColumnHidden(5));
}

TEST_P(AdjustWindow, OnAnEmptyListTheCommandsDoNothingAndAskNoRight)
{
    // With no rights at all, a command that checked its right before looking for a current row
    // would leave a refusal in the prompter. An empty prompter therefore shows that the row is
    // looked for first.
    loginWithRights({});
    frmAdjust* list = openList(QStringLiteral("R"));
    ASSERT_EQ(list->tdbGrid->model()->rowCount(), 0);
    for (const char* b : {"Edit", "Delete", "Print", "Posting", "Un Post", "Approve", "Un Approv"})
        click(list, b);
    key(list, Qt::Key_Delete);
    key(list, Qt::Key_Return);
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_FALSE(list->postDialog()->isShowing());
    EXPECT_TRUE(jobs.isEmpty());
}

// --- approval ---------------------------------------------------------------------------------------------------

TEST_P(AdjustWindow, ApprovalAndItsCancellationFollowTheirGuards)
{
    // Each row sets up one guard and names the texts it must produce. The close date is tested on
    // both sides: cancelling a document of 28 February is refused, while one of 1 March gets the
    // question and goes through. The last flag of INV_ADJUST_APPROVE is the right to approve or
    // cancel.
    struct Case {
        const char* name;
        const char* kind;
        const char* approvedBy;  // "" none
        bool posted;
        QDate date;
        bool approve;
        const char* approveRights;  // INV_ADJUST_APPROVE
        int answer;                 // -1 no question expected, 0 no, 1 yes
        QStringList messages;
        // "<null>" means the column was not touched; "" is what a cancelled approval leaves
        // behind.
        const char* approverAfter;
    } cases[] = {
        {"posted: approve", "R", "", true, QDate(2026, 3, 10), true, "111111", -1,
         {"Transaksi ini telah mengalami posting data...!!!"}, "<null>"},
        {"posted: cancel", "R", "BOSS", true, QDate(2026, 3, 10), false, "111111", -1,
         {"Transaksi ini telah mengalami posting data...!!!"}, "BOSS"},
        {"approved already", "R", "BOSS", false, QDate(2026, 3, 10), true, "111111", -1,
         {"Maaf!, transaksi penyesuaian ini telah disetujui oleh BOSS...!!!"}, "BOSS"},
        {"cancel on the close date", "G", "BOSS", false, QDate(2026, 2, 28), false, "111111", -1,
         {"Telah terjadi tutup periode...!!!"}, "BOSS"},
        {"cancel the day after", "G", "BOSS", false, QDate(2026, 3, 1), false, "111111", 1, {}, ""},
        {"cancel unapproved", "G", "", false, QDate(2026, 3, 10), false, "111111", -1,
         {"Maaf!, transaksi penyesuaian ini belum disetujui ...!!!"}, "<null>"},
        {"no approval right", "R", "", false, QDate(2026, 3, 10), true, "111110", -1,
         {"Maaf!, Anda tidak berhak menyetujui/menbatalin transaksi penyesuaian ini...!!!"}, "<null>"},
        {"approve answered no", "R", "", false, QDate(2026, 3, 10), true, "111111", 0, {}, "<null>"},
        {"approve answered yes", "R", "", false, QDate(2026, 3, 10), true, "111111", 1, {}, "ADMIN"},
        {"cancel an adjustment", "A", "BOSS", false, QDate(2026, 3, 10), false, "111111", 1, {}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh number for each case, DOC-1, DOC-2 and so on, keeps a result from being read off
        // an earlier case's document.
        const QString no = QStringLiteral("DOC-%1").arg(++n);
        Doc d = drawing(QLatin1String(c.kind), no, QLatin1String(c.approvedBy));
        d.posted = c.posted;
        d.date = c.date;
        // Leaves the new document as the only row, so it is the current one when the button is
        // clicked.
        exec("delete from Inv_Adjust");
        exec("delete from Inv_Adjust_Detail");
        addDoc(d);
        loginWithRights({{"INV_ADJUST_APPROVE", QLatin1String(c.approveRights)}, {"INV_STOCK", "111111"}});
        frmAdjust* list = openList(QLatin1String(c.kind));
        // The period is moved back to 1 February so that the document dated 28 February is listed
        // too. OpenData then reads with that period, and RefreshData brings the rows to the grid.
        list->dataClass()->Periode1 = QDate(2026, 2, 1);
        list->RefreshData();
        list->dataClass()->OpenData();
        list->RefreshData();
        // Queued only where a question is expected, so takeTexts() below shows exactly what was
        // asked or told.
        if (c.answer >= 0)
            prompter.answer(c.answer == 1);
        click(list, c.approve ? "Approve" : "Un Approv");
        QStringList expected = c.messages;
        if (c.answer >= 0)
            expected.prepend(QStringLiteral("Apakah anda yakin untuk ") + (c.approve ? "menyetujui" : "menbatalin approve")
                             + " transaksi ini...?");
        EXPECT_EQ(prompter.takeTexts(), expected);
        EXPECT_EQ(approver(no), QLatin1String(c.approverAfter));
        // The account must survive approval, refusal and cancellation alike; it changes only
        // through the account dialog, which has its own test.
        EXPECT_EQ(accAdjust(no), QStringLiteral("6900"));
        // Closed so that the next case opens the list anew instead of bringing forward one still
        // showing this case's document.
        list->closeWindow();
        WindowDriver::settle();
    }
}

// Kind A takes a different way to approval than the production kinds: the account dialog takes the
// place of the yes/no question, so the prompter has to stay empty throughout.
TEST_P(AdjustWindow, AnAdjustmentIsApprovedThroughItsAccountAndACancelledDialogChangesNothing)
{
    addDoc(drawing("A", "AD-1", QString()));
    frmAdjust* list = openList(QStringLiteral("A"));

    // Cancel after typing: nothing written.
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("COA"));
        // The dialog starts from the document's own account, so pressing OK at once would keep
        // 6900.
        EXPECT_EQ(d.text("txtEntri0"), QStringLiteral("6900"));
        d.type("txtEntri0", "6910");
        d.click("cmdCancel");
    });
    click(list, "Approve");
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    // The approver is checked after the cancel because account and approver are written together;
    // a NULL here shows the typed 6910 led to no approval.
    EXPECT_EQ(approver("AD-1"), QStringLiteral("<null>"));

    // OK on another ledger account: the approver and the account together, no question.
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.type("txtEntri0", "6910");
        d.click("cmdSave");
    });
    click(list, "Approve");
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_EQ(approver("AD-1"), QStringLiteral("ADMIN"));
    EXPECT_EQ(accAdjust("AD-1"), QStringLiteral("6910"));
    list->dataClass()->GetData();
    EXPECT_EQ(list->dataClass()->Approve, QStringLiteral("ADMIN"));  // the list was read again
}

// --- deletion ---------------------------------------------------------------------------------------------------

TEST_P(AdjustWindow, DeletionRefusesPostedAndLockedDocumentsAndAsksForTheOthers)
{
    // The lock includes its own date: a document of 5 March is refused, one of 10 March is not.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 5)});
    // The fourth flag of INV_CLOSE lets a supervisor past the lock, so the same document of 5
    // March is refused with 111011 and can be deleted with 111111. The third flag of
    // INV_PAKAI_PRODUKSI is the right to delete. A refusal ends the command before the question,
    // which is why those rows carry the answer -1.
    struct Case {
        const char* name;
        bool posted;
        QDate date;
        const char* closeRights;  // INV_CLOSE
        const char* moduleRights;  // INV_PAKAI_PRODUKSI
        int answer;
        QStringList messages;
        bool deleted;
    } cases[] = {
        {"posted", true, QDate(2026, 3, 10), "111111", "111111", -1, {"Data telah dipost., data tidak bisa di hapus lagi ...!!!"}, false},
        {"locked", false, QDate(2026, 3, 5), "111011", "111111", -1, {"Data telah dilock oleh supervisor...!!!"}, false},
        {"locked, supervisor", false, QDate(2026, 3, 5), "111111", "111111", 1, {}, true},
        {"answered no", false, QDate(2026, 3, 10), "111011", "111111", 0, {}, false},
        {"answered yes", false, QDate(2026, 3, 10), "111011", "111111", 1, {}, true},
        {"no delete right", false, QDate(2026, 3, 10), "111111", "110111", -1, {"Maaf, anda tidak berhak untuk menghapus data ini...!!!"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_Adjust");
        exec("delete from Inv_Adjust_Detail");
        // Orders are not cleared between the cases, so each case names its own. The order starts
        // out locked by the document that refers to it.
        addOrder(QStringLiteral("OP-%1").arg(c.name), QStringLiteral("B"), {{"P1", 2}}, 1);
        Doc d = drawing("R", "PP-1");
        d.noOrder = QStringLiteral("OP-%1").arg(c.name);
        d.posted = c.posted;
        d.date = c.date;
        addDoc(d);
        loginWithRights({{"INV_CLOSE", QLatin1String(c.closeRights)}, {"INV_PAKAI_PRODUKSI", QLatin1String(c.moduleRights)}});
        frmAdjust* list = openList(QStringLiteral("R"));
        list->dataClass()->Periode1 = QDate(2026, 3, 1);
        list->dataClass()->OpenData();
        list->RefreshData();
        ASSERT_EQ(list->tdbGrid->model()->rowCount(), 1);
        if (c.answer >= 0)
            prompter.answer(c.answer == 1);
        key(list, Qt::Key_Delete);
        QStringList expected = c.messages;
        if (c.answer >= 0)
            expected << QStringLiteral("Delete This 'PP-1' Invoice ?");
        EXPECT_EQ(prompter.takeTexts(), expected);
        EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur='PP-1'"), c.deleted ? 0 : 1);
        // Deleting the document must also release its order, taking the lock from 1 to 0; a
        // refused or declined deletion leaves both as they were.
        EXPECT_EQ(orderLock(QStringLiteral("OP-%1").arg(c.name)), c.deleted ? 0 : 1);
        EXPECT_EQ(list->tdbGrid->model()->rowCount(), c.deleted ? 0 : 1);
        list->closeWindow();
        WindowDriver::settle();
    }
}

// --- printing ---------------------------------------------------------------------------------------------------

TEST_P(AdjustWindow, APrintPreviewsAnUnapprovedDocumentAndARealPrintPostsAnApprovedOneThroughTheGate)
{
    // previewOnly follows from the approval, operatorPrints from what happens in the viewer. An
    // approved document that is only looked at has previewOnly false and still stays unposted,
    // because posting waits for the printed result. If the gate then refuses, for the closed
    // period or the missing post right, the print has already happened and only the posting is
    // left out.
    struct Case {
        const char* name;
        const char* approvedBy;
        QDate date;
        bool operatorPrints;
        const char* moduleRights;  // INV_ADJUST
        bool previewOnly;
        QStringList messages;
        bool posted;
    } cases[] = {
        {"unapproved", "", QDate(2026, 3, 10), true, "111111", true, {}, false},
        {"approved, previewed", "BOSS", QDate(2026, 3, 10), false, "111111", false, {}, false},
        {"approved, printed", "BOSS", QDate(2026, 3, 10), true, "111111", false, {}, true},
        {"printed in a closed period", "BOSS", QDate(2026, 2, 28), true, "111111", false, {costing::PostingGate::closeText()}, false},
        {"printed without the post right", "BOSS", QDate(2026, 3, 10), true, "111110", false,
         {costing::PostingGate::noPostRightText()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_Adjust");
        exec("delete from Inv_Adjust_Detail");
        // An earlier case that posted has drawn 2 from the batch; putting the quantities back lets
        // each case start from the full 10.
        exec("update Inv_FIFO set OutQty=0, OutBal=0");
        Doc d = drawing("A", "AD-1", QLatin1String(c.approvedBy));
        d.date = c.date;
        d.keterangan = QStringLiteral("opname");
        addDoc(d);
        loginWithRights({{"INV_ADJUST", QLatin1String(c.moduleRights)}, {"INV_STOCK", "111111"}, {"INV_CLOSE", "111011"}});
        frmAdjust* list = openList(QStringLiteral("A"));
        list->dataClass()->Periode1 = QDate(2026, 2, 1);
        list->dataClass()->OpenData();
        list->RefreshData();
        jobs.clear();
        rowCounts.clear();
        // Must be set before the click, since the printer hook reads it while the Print command is
        // running.
        printAnswer = c.operatorPrints;
        click(list, "Print");
        ASSERT_EQ(jobs.size(), 1);
        const documents::PrintJob& job = jobs[0];
        EXPECT_EQ(job.templateName, QStringLiteral("Adjust"));
        EXPECT_EQ(job.caption, QStringLiteral("Laporan AdjustmentAdjustment"));
        EXPECT_EQ(job.previewOnly, c.previewOnly);
        EXPECT_EQ(job.parameter("Keterangan"), QStringLiteral("opname"));
        EXPECT_EQ(job.parameter("Setuju"), QLatin1String(c.approvedBy));
        EXPECT_EQ(job.parameter("DIBUAT"), QStringLiteral("ADMIN"));
        EXPECT_EQ(job.parameter("PPN"), QStringLiteral("0"));
        EXPECT_EQ(job.parameter("Title"), QString());
        EXPECT_EQ(rowCounts[0], 1);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(isPosted(QStringLiteral("AD-1")), c.posted);
        if (c.posted) {
            // Posting wrote the cost into the line: -2 pieces at the batch cost of 2 make -4.
            EXPECT_EQ(scalar("select Jumlah from Inv_Adjust_Detail where NoFaktur='AD-1'").toDouble(), -4);
        }
        list->closeWindow();
        WindowDriver::settle();
    }
}

TEST_P(AdjustWindow, ProductionPrintsUseTheirTemplateTitleAndCustomerBlock)
{
    exec("insert into Inv_BP (BP_Id, BP_Name) values ('C1', 'Pelanggan Satu')");
    // The customer row is created by linking the partner as a customer; without the link the
    // update below would find no row and the printed block would lack address and city.
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
    exec("update Inv_Customer set Address='Jl. Mawar 1', City='Bandung' where Cust_Id='C1'");
    Doc g = drawing("G", "HP-1", QString());
    // A production result brings goods in, so its line is positive, 2 pieces at 3, and names no
    // batch to draw from.
    g.lines = {line("P1", 2, 3)};
    g.custId = QStringLiteral("C1");
    addDoc(g);
    addDoc(drawing("R", "PP-1", QString()));
    struct Case {
        const char* kind;
        const char* caption;
        const char* title;
        // Name, address and city are joined by CR LF into a single parameter; a document without a
        // customer gives an empty one.
        const char* customer;
    } cases[] = {{"G", "Laporan AdjustmentHasil Produksi", "HASIL PRODUKSI", "Pelanggan Satu\r\nJl. Mawar 1\r\nBandung"},
                 {"R", "Laporan AdjustmentPemakaian", "PEMAKAIAN PRODUKSI", ""}};
    for (const Case& c : cases) {
        frmAdjust* list = openList(QLatin1String(c.kind));
        jobs.clear();
        click(list, "Print");
        ASSERT_EQ(jobs.size(), 1) << c.kind;
        EXPECT_EQ(jobs[0].templateName, QStringLiteral("Garansi"));
        EXPECT_EQ(jobs[0].caption, QLatin1String(c.caption));
        EXPECT_EQ(jobs[0].parameter("Title"), QLatin1String(c.title));
        EXPECT_EQ(jobs[0].parameter("Customer"), QLatin1String(c.customer));
        EXPECT_TRUE(jobs[0].previewOnly);
    }
    // A read of the print that fails (the customer's among them) is told naming the document and prints nothing:
    // never a production result without its customer.
    frmAdjust* list = openList(QStringLiteral("G"));
    int named = 0;
    bool kindFailed = false;
    // Makes each statement behind the Print command fail in turn: n = 1 breaks the first, n = 2
    // the second, and so on. Once n is larger than the number of statements the command runs,
    // nothing fails, the document prints once and the loop ends.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        jobs.clear();
        rowCounts.clear();
        const quint64 failures = db::Connection::failureCount();
        cnn().failStatement(n);
        click(list, "Print");
        // Switches the failure off again, so that it cannot strike a statement outside the click.
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        // An unchanged failure count means that statement n was never reached, so every statement
        // of the command has had its turn.
        if (db::Connection::failureCount() == failures) {
            ASSERT_EQ(jobs.size(), 1);
            break;
        }
        // Bounds the loop in case the command keeps meeting failures; it also fails the test if
        // printing ever grows to 20 statements or more.
        ASSERT_LT(n, 20);
        const QString statement = db::Connection::recentFailures().last().statement;
        SCOPED_TRACE(statement.toStdString());
        // If a job was recorded despite the failure, it must be complete, with the customer block
        // and its one line.
        if (!jobs.isEmpty()) {  // a failure after the print (its mark)
            EXPECT_EQ(jobs[0].parameter("Customer"), QLatin1String(cases[0].customer));
            EXPECT_EQ(rowCounts.value(0), 1) << "printed without its lines";
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        // Counted rather than demanded each time, because a failing read may be reported in other
        // words; the check after the loop asks for at least one.
        named += told[0].startsWith(QStringLiteral("Cetak HP-1 gagal: ")) ? 1 : 0;
        // The document's kind, read to find its lines: the failure names the document.
        if (statement.contains(QStringLiteral("select Tipe from Inv_Adjust"), Qt::CaseInsensitive)) {
            kindFailed = true;
            EXPECT_TRUE(told[0].contains(QStringLiteral("HP-1")) && told[0].contains(QStringLiteral(" gagal"))) << told[0];
        }
    }
    // These two guard the loop itself: without them it would pass even if no failure had hit the
    // reads it is meant to cover.
    EXPECT_GT(named, 0) << "no failure of the print's own reads named the document";
    EXPECT_TRUE(kindFailed) << "the document's kind was not among the print's reads";
}

// --- posting, period, entry ----------------------------------------------------------------------------------------

TEST_P(AdjustWindow, PostingAndUnpostingGoThroughTheRangeDialogOnTheCurrentNumber)
{
    addDoc(drawing("A", "AD-1"));
    addDoc(drawing("A", "AD-2"));
    frmAdjust* list = openList(QStringLiteral("A"));
    ASSERT_EQ(list->tdbGrid->model()->rowCount(), 2);
    click(list, "Posting");
    frmPost* dlg = list->postDialog();
    ASSERT_TRUE(dlg->isShowing());
    WindowDriver d(dlg);
    EXPECT_EQ(d.text("txtEntri0"), QStringLiteral("AD-2"));  // the newest number is the current row
    EXPECT_EQ(d.text("txtEntri1"), QStringLiteral("AD-2"));
    d.get<QDateEdit>("dtpDate")->setDate(QDate(2026, 3, 1));
    d.get<QDateEdit>("dtpDate2")->setDate(QDate(2026, 3, 31));
    // Widens the range from AD-2 alone to AD-1 through AD-2, so a single save posts both
    // documents.
    d.get<QLineEdit>("txtEntri0")->setText(QStringLiteral("AD-1"));
    d.click("cmdSave");
    WindowDriver::settle();
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_TRUE(isPosted(QStringLiteral("AD-1")));
    EXPECT_TRUE(isPosted(QStringLiteral("AD-2")));
    list->dataClass()->GetData();
    EXPECT_TRUE(list->dataClass()->Posted);  // the list was read again

    // The dialog offers the current number again instead of the range typed before. Only the dates
    // are filled in this time, so AD-2 alone is unposted and AD-1 stays posted.
    click(list, "Un Post");
    ASSERT_TRUE(dlg->isShowing());
    d.get<QDateEdit>("dtpDate")->setDate(QDate(2026, 3, 1));
    d.get<QDateEdit>("dtpDate2")->setDate(QDate(2026, 3, 31));
    d.click("cmdSave");
    WindowDriver::settle();
    EXPECT_TRUE(isPosted(QStringLiteral("AD-1")));
    EXPECT_FALSE(isPosted(QStringLiteral("AD-2")));

    // Without the post right the dialog does not open.
    loginWithRights({{"INV_ADJUST", "111110"}});
    // The list was opened while the right was still there, so the refusal shows that the right is
    // checked at the click and not when the list opens.
    click(list, "Posting");
    EXPECT_FALSE(dlg->isShowing());
    EXPECT_EQ(prompter.takeTexts(), QStringList{costing::PostingGate::noPostRightText()});
}

TEST_P(AdjustWindow, F3ChangesTheListPeriod)
{
    // 2 March lies before the period the list opens with, so the document shows up only after F3
    // has moved the start to 1 March: the grid goes from 0 rows to 1.
    Doc old = drawing("A", "AD-1");
    old.date = QDate(2026, 3, 2);
    addDoc(old);
    frmAdjust* list = openList(QStringLiteral("A"));
    EXPECT_EQ(list->tdbGrid->model()->rowCount(), 0);
    key(list, Qt::Key_F3);
    frmPeriodTrans* period = list->periodDialog();
    ASSERT_TRUE(period->isVisible());
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Periode Transaksi Adjustment"));
    WindowDriver p(period);
    p.get<QDateEdit>("dtpDate0")->setDate(QDate(2026, 3, 1));
    p.click("cmdSave");
    WindowDriver::settle();
    EXPECT_EQ(list->dataClass()->Periode1, QDate(2026, 3, 1));
    EXPECT_EQ(list->tdbGrid->model()->rowCount(), 1);
}

TEST_P(AdjustWindow, NewAsksTheAddRightAndTheEntryWindowOpensOnTheKindAndNumber)
{
    addDoc(drawing("R", "PP-1"));
    // The first flag of INV_PAKAI_PRODUKSI is the right to add. With only that one missing, Insert
    // is refused while Return can still open the existing document.
    loginWithRights({{"INV_PAKAI_PRODUKSI", "011111"}, {"INV_STOCK", "111111"}});
    frmAdjust* list = openList(QStringLiteral("R"));
    key(list, Qt::Key_Insert);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menambah data ini...!!!"});
    // The entry window object exists even after the refusal, so visibility, not existence, tells
    // whether it was opened.
    ASSERT_TRUE(list->entryWindow());
    EXPECT_FALSE(list->entryWindow()->isVisible());

    key(list, Qt::Key_Return);
    WindowDriver::settle();
    ASSERT_TRUE(list->entryWindow()->isVisible());
    EXPECT_EQ(list->entryWindow()->kind(), QStringLiteral("R"));
    list->entryWindow()->close();
    WindowDriver::settle();
    // Drops the texts that opening and closing the entry window may have left, as they are not
    // what this test checks.
    prompter.clear();
}
