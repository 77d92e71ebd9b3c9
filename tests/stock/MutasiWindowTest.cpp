/*
 * Drives the transfer list by its menu entry and buttons and checks what the operator is told,
 * what is printed and what the tables hold afterwards. A test stores a transfer, logs in with
 * chosen rights, opens the list, queues the answers to the questions it expects and clicks; the
 * answers must be queued first because the question comes up during the click. Prints go to a
 * recorder in the fixture, which also decides whether the operator really printed. The window host
 * and the printer are shared by the whole program, so the fixture sets them up and clears them
 * around each test.
 */
#include "MutasiFixture.h"

#include "BackendDatabase.h"
#include "WindowDriver.h"
#include "core/MenuRegistry.h"
#include "costing/PostingGate.h"
#include "costing/frmPost.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowHost.h"
#include "stock/MutasiMenus.h"
#include "stock/frmMutasi.h"
#include "stock/frmMutasiIn.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

using testsupport::WindowDriver;

// The transfer list driven offscreen in a main window's MDI area, with prints recorded instead of shown.
class MutasiWindow : public MutasiTest {
protected:
    void SetUp() override
    {
        MutasiTest::SetUp();
        // Cases dated 28 February fall on this close date and count as closed; those in March are
        // open.
        dCloseDate = QDate(2026, 2, 28);
        addProduct(QStringLiteral("P1"));
        // Ten pieces at a cost of 2, the only stock transfers can draw on here: three pieces
        // posted must cost 6.
        addLayer(QStringLiteral("OB1"), QStringLiteral("P1"), 10, 2, QDate(2026, 3, 1));
        for (const char* w : {"W1", "W2", "W3"})
            exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, ?, ?)",
                 {sPTID, sLOID, QLatin1String(w), QStringLiteral("Gudang ") + QLatin1String(w)});
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        // Must come before the menu command runs, as the list opens inside this area.
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
        registerMutasiWindows();
        // Records each job instead of printing it. A missing record set is noted as -1 to tell it
        // from an empty one, and a job counts as printed only when it is no mere preview and the
        // test lets the operator print. printAnswer is read at the time of the print, so a test
        // can change it from case to case.
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            rowCounts << (rows ? rows->RecordCount() : -1);
            documents::DocumentServices::setPrinted(!job.previewOnly && printAnswer);
        });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture and must not outlive it.
        documents::DocumentServices::setPrinter(nullptr);
        // Closes a list that is still open, as after a failed assertion that ended the test before
        // its own closeWindow. The events are then processed before the host is cleared.
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* list = qobject_cast<frmMutasi*>(w); list && list->isOpen())
                list->closeWindow();
        WindowDriver::settle();
        // A modal action planned by a test but not used up would mean that the expected dialog did
        // not appear.
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::clear();
        // The host lets go of the area before the main window is destroyed, because the area is
        // its child and goes with it.
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        MutasiTest::TearDown();
    }
    // Opens the list the way an operator does, then widens its period to February and March so
    // that transfers on the close date are listed too. The data are read again after the dates are
    // set and shown after that; a changed period alone would leave the old rows in the grid.
    frmMutasi* openList()
    {
        MenuRegistry::instance().run(QStringLiteral("mnuMutasi"));
        WindowDriver::settle();
        frmMutasi* list = ui::WindowHost::instance<frmMutasi>();
        list->dataClass()->Periode1 = QDate(2026, 2, 1);
        list->dataClass()->Periode2 = QDate(2026, 3, 31);
        list->dataClass()->OpenData();
        list->RefreshData();
        return list;
    }
    // Events are processed after the click, so the checks that follow see its finished effect.
    static void click(frmMutasi* list, const char* button)
    {
        WindowDriver(list).click(QLatin1String(button));
        WindowDriver::settle();
    }
    // Tells a null approver from an empty one: a transfer not yet approved holds null, while a
    // cancelled approval leaves an empty text.
    QString approver(const QString& no)
    {
        const QVariant v = scalar("select Approve_By from Inv_Adjust where NoFaktur=?", {no});
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // Lets the cases of one test reuse the number MT-1. Besides the transfers and their layers it
    // takes back what was drawn from the opening layer, so each case finds all ten pieces again.
    void reset()
    {
        exec("delete from Inv_Adjust");
        exec("delete from Inv_Adjust_Detail");
        exec("delete from Inv_FIFO where Tipe='M'");
        exec("update Inv_FIFO set OutQty=0, OutBal=0");
    }

    QList<documents::PrintJob> jobs;
    // Runs parallel to jobs: the entry at an index is the number of rows that came with the job at
    // that index.
    QList<int> rowCounts;
    // False means the operator only looked at the preview and closed it.
    bool printAnswer = false;

private:
    std::unique_ptr<QMainWindow> m_main;
    // Owned by the main window through Qt's parent relation, so it is never deleted here.
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(MutasiWindow);

// The two sets of stock rights differ only in their last digit, so hiding column 4 depends on that
// digit alone. The list is closed and opened again for each set.
TEST_P(MutasiWindow, TheMenuOpensTheListMaximisedAndTheTotalShowsOnlyWithTheCostRight)
{
    addTransfer(transfer("MT-1", {move("P1", 1)}));
    for (const char* stockRights : {"111111", "111110"}) {
        loginWithRights({{"INV_MUTASI", "111111"}, {"INV_STOCK", QLatin1String(stockRights)}});
        frmMutasi* list = openList();
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Mutasi"));
        ASSERT_TRUE(list->subWindow());
        EXPECT_TRUE(list->subWindow()->isMaximized());
        EXPECT_EQ(list->tdbGrid->model()->rowCount(), 1);
        EXPECT_EQ(list->tdbGrid->isColumnHidden(4), QLatin1String(stockRights) == QLatin1String("111110"));
        list->closeWindow();
        WindowDriver::settle();
    }
}

// The list is empty, so there is no current transfer for a command to work on. One check after all
// eight clicks covers them together: no text shown, no posting dialog, no print job.
TEST_P(MutasiWindow, OnAnEmptyListTheCommandsDoNothing)
{
    loginWithRights({{"INV_MUTASI", "000100"}});  // may only open the list
    frmMutasi* list = openList();
    ASSERT_EQ(list->tdbGrid->model()->rowCount(), 0);
    for (const char* b : {"Edit", "Delete", "Print", "Posting", "Un Post", "Approve", "Un Approv", "Insurance"})
        click(list, b);
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    EXPECT_FALSE(list->postDialog()->isShowing());
    EXPECT_TRUE(jobs.isEmpty());
}

// The cases also fix which guard speaks first: a transfer approved already is reported as such
// even to a user without any approval right. The first digit of the approval rights allows
// approving and the last one cancelling, as "100000" and "000001" are enough for one each and
// "011111" and "111110" are refused.
TEST_P(MutasiWindow, ApprovalAndItsCancellationFollowTheirGuards)
{
    struct Case {
        const char* name;
        const char* approvedBy;
        bool posted;
        QDate date;
        bool approve;
        const char* approveRights;  // INV_MUTASI_APPROVE
        int answer;                 // -1 no question expected, 0 no, 1 yes
        QStringList messages;
        const char* approverAfter;
    } cases[] = {
        {"unposted: refused", "", false, QDate(2026, 3, 10), true, "111111", -1, {"Data Belum pernah di posting...!!!"}, "<null>"},
        {"approve", "", true, QDate(2026, 3, 10), true, "100000", 1, {}, "ADMIN"},
        {"approve answered no", "", true, QDate(2026, 3, 10), true, "111111", 0, {}, "<null>"},
        {"approved already, even without the right", "BOSS", true, QDate(2026, 3, 10), true, "000000", -1,
         {"Maaf!, transaksi Mutasi ini telah disetujui oleh BOSS...!!!"}, "BOSS"},
        {"no approval right", "", true, QDate(2026, 3, 10), true, "011111", -1,
         {"Maaf!, Anda tidak berhak untuk menyetujui transaksi Mutasi ini...!!!"}, "<null>"},
        {"cancel", "BOSS", true, QDate(2026, 3, 10), false, "000001", 1, {}, ""},
        {"cancel on the close date", "BOSS", true, QDate(2026, 2, 28), false, "111111", -1,
         {"Telah terjadi tutup periode...!!!"}, "BOSS"},
        {"cancel unapproved", "", true, QDate(2026, 3, 10), false, "111111", -1,
         {"Maaf!, transaksi Mutasi ini belum disetujui ...!!!"}, "<null>"},
        {"no cancel right", "BOSS", true, QDate(2026, 3, 10), false, "111110", -1,
         {"Maaf!, Anda tidak berhak untuk cancel approval transaksi Mutasi ini...!!!"}, "BOSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        Transfer t = transfer("MT-1", {move("P1", 1)}, c.date);
        t.approveBy = QLatin1String(c.approvedBy);
        t.posted = c.posted;
        addTransfer(t);
        loginWithRights({{"INV_MUTASI", "000100"}, {"INV_MUTASI_APPROVE", QLatin1String(c.approveRights)}, {"INV_STOCK", "111111"}});
        frmMutasi* list = openList();
        // An answer is queued only where a question is expected; a case refused by a guard must
        // end without one.
        if (c.answer >= 0)
            prompter.answer(c.answer == 1);
        click(list, c.approve ? "Approve" : "Un Approv");
        QStringList expected = c.messages;
        // The wording must match to the blank: "menyetujui " brings its own, so the approval
        // question has two before "transaksi", the cancelling one a single blank.
        if (c.answer >= 0)
            expected.prepend(QStringLiteral("Apakah anda yakin untuk ") + (c.approve ? "menyetujui " : "cancel approve")
                             + " transaksi ini...?");
        EXPECT_EQ(prompter.takeTexts(), expected);
        EXPECT_EQ(approver(QStringLiteral("MT-1")), QLatin1String(c.approverAfter));
        list->closeWindow();
        WindowDriver::settle();
    }
}

// The print offers printing; a real print of an unposted transfer posts it when the posting gate allows, and
// a refusal of the gate leaves it unposted with the reason told.
TEST_P(MutasiWindow, ARealPrintOfAnUnpostedTransferPostsItThroughTheGate)
{
    // half is the answer to the layout question, while operatorPrints says whether paper really
    // came out. The second decides about posting: the previewed case has all the rights and stays
    // unposted.
    struct Case {
        const char* name;
        bool half;
        bool posted;
        QDate date;
        bool operatorPrints;
        // The last digit is the right to post, the only one missing in the case refused for it.
        const char* moduleRights;  // INV_MUTASI
        QStringList messages;
        bool postedAfter;
    } cases[] = {
        {"previewed", true, false, QDate(2026, 3, 10), false, "111111", {}, false},
        {"printed", false, false, QDate(2026, 3, 10), true, "111111", {}, true},
        {"printed in a closed period", true, false, QDate(2026, 2, 28), true, "111111", {costing::PostingGate::closeText()}, false},
        {"printed without the post right", true, false, QDate(2026, 3, 10), true, "111110",
         {costing::PostingGate::noPostRightText()}, false},
        {"posted already", true, true, QDate(2026, 3, 10), true, "111111", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        Transfer t = transfer("MT-1", {move("P1", 3)}, c.date);
        t.posted = c.posted;
        t.keterangan = QStringLiteral("ke cabang");
        addTransfer(t);
        loginWithRights({{"INV_MUTASI", QLatin1String(c.moduleRights)}, {"INV_STOCK", "111111"}, {"INV_CLOSE", "111011"}});
        frmMutasi* list = openList();
        // The recorder keeps adding to both lists for the whole test, so they are emptied to leave
        // just this case's job.
        jobs.clear();
        rowCounts.clear();
        printAnswer = c.operatorPrints;
        prompter.answer(c.half);
        click(list, "Print");
        // Asserted and not merely expected, because the first job is accessed right after.
        ASSERT_EQ(jobs.size(), 1);
        const documents::PrintJob& job = jobs[0];
        EXPECT_EQ(job.templateName, c.half ? QStringLiteral("Mutasi") : QStringLiteral("Mutasi_Full"));
        EXPECT_EQ(job.caption, QStringLiteral("Laporan Mutasi"));
        // False in the previewed case as well: the job itself offers printing, and only the
        // operator's choice reported afterwards tells the two apart.
        EXPECT_FALSE(job.previewOnly);
        EXPECT_EQ(job.parameter("Keterangan"), QStringLiteral("ke cabang"));
        EXPECT_EQ(job.parameter("DIBUAT"), QStringLiteral("ADMIN"));
        EXPECT_EQ(job.parameter("PPN"), QStringLiteral("0"));
        EXPECT_EQ(rowCounts[0], 1);
        QStringList expected{QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?")};
        expected << c.messages;
        // The layout question comes first and a refusal of the gate after it, since the gate is
        // asked only once the print has been made.
        EXPECT_EQ(prompter.takeTexts(), expected);
        EXPECT_EQ(isPosted(QStringLiteral("MT-1")), c.postedAfter);
        // Checked only where the click itself did the posting: 3 pieces at 2 make 6, which shows
        // that the line was costed and not just marked. The transfer stored as posted never went
        // through costing here.
        if (c.postedAfter && !c.posted) {
            EXPECT_EQ(scalar("select Jumlah from Inv_Adjust_Detail where NoFaktur='MT-1'").toDouble(), 6);
        }
        list->closeWindow();
        WindowDriver::settle();
    }
}

// Being posted is final even with all rights, whereas the lock gives way to the fourth digit of
// the closing rights: "111011" is refused and "111111" may delete the same transfer. Refusals come
// without a question.
TEST_P(MutasiWindow, DeletionRefusesPostedAndLockedTransfersAndAsksForTheOthers)
{
    struct Case {
        const char* name;
        bool posted;
        QDate date;
        const char* closeRights;
        QStringList messages;
        bool asked;
        bool deleted;
    } cases[] = {
        {"posted", true, QDate(2026, 3, 10), "111111", {"Data telah dipost., data tidak bisa di hapus lagi ...!!!"}, false, false},
        {"locked", false, QDate(2026, 3, 5), "111011", {"Data telah dilock oleh supervisor...!!!"}, false, false},
        {"locked, supervisor", false, QDate(2026, 3, 5), "111111", {}, true, true},
        {"open", false, QDate(2026, 3, 10), "111011", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        exec("delete from inv_Lock");
        // Locked up to 6 March, so the transfer of the 5th is caught and that of the 10th is not.
        // The table is emptied first because reset leaves it alone.
        exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 6)});
        Transfer t = transfer("MT-1", {move("P1", 1)}, c.date);
        t.posted = c.posted;
        addTransfer(t);
        loginWithRights({{"INV_MUTASI", "111111"}, {"INV_CLOSE", QLatin1String(c.closeRights)}});
        frmMutasi* list = openList();
        if (c.asked)
            prompter.answer(true);
        click(list, "Delete");
        QStringList expected = c.messages;
        if (c.asked)
            expected << QStringLiteral("Delete This 'MT-1' Invoice ?");
        EXPECT_EQ(prompter.takeTexts(), expected);
        // Counts the header in the table itself, so a row that merely vanished from the grid would
        // not pass as deleted.
        EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur='MT-1'"), c.deleted ? 0 : 1);
        list->closeWindow();
        WindowDriver::settle();
    }
}
