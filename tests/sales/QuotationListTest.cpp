/*
 * Drives the quotation list window against a database: rows are stored directly, the window is
 * opened, keys, buttons and print entries are triggered, and the outcome is checked in the tables,
 * the grid and the messages. The helpers act on m_list, so it must be set by openList, or from the
 * window host, before they are used. Messages collect in prompter and print jobs in jobs, and an
 * answer is queued before the action that asks for it. After a change of rights the list is closed
 * and opened again before the next check.
 */
#include "QuotationWindowFixture.h"

#include "BackendDatabase.h"
#include "JobRender.h"
#include "core/MenuRegistry.h"
#include "core/clsSystem.h"
#include "costing/frmPost.h"
#include "sales/QuotationMenus.h"
#include "sales/frmQhistory.h"
#include "sales/frmQuotation.h"

#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTest>

class QuotationList : public QuotationWindowTest {
protected:
    void SetUp() override
    {
        QuotationWindowTest::SetUp();
        // Widgets need a QApplication; under a plain QCoreApplication the test is skipped. The
        // skip leaves SetUp at once, but TearDown still runs, which is why it tests m_list for
        // null.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the window test program";
        registerQuotationWindows();
        // The callback reads the member when a print asks, not now, so a test can set printed
        // halfway through and change the outcome of the next print.
        documents::DocumentServices::setPrintedAnswer([this](const documents::PrintJob&) { return printed; });
    }
    void TearDown() override
    {
        // The window is closed while the base fixture is still up, because the base TearDown runs
        // last.
        if (m_list && m_list->isOpen())
            m_list->closeWindow();
        QuotationWindowTest::TearDown();
    }
    frmQuotation* openList()
    {
        m_list = ui::WindowHost::instance<frmQuotation>();
        m_list->ShowMe();
        WindowDriver::settle();
        return m_list;
    }
    // Focus goes to the grid first so that the key reaches the list, and settle lets the resulting
    // events finish before the test looks at the outcome.
    void key(int k)
    {
        m_list->tdbGrid->setFocus();
        QTest::keyClick(m_list->tdbGrid, Qt::Key(k));
        WindowDriver::settle();
    }
    int rows() const { return m_list->tdbGrid->model()->rowCount(); }
    // Finds the row by the quotation number in column 0 and makes it current, which is the row
    // that the keys, buttons and prints act on. FAIL leaves just this helper: the calling test
    // goes on with the row that was current before.
    void select(const QString& no)
    {
        auto* model = m_list->tdbGrid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == no) {
                m_list->tdbGrid->setCurrentIndex(model->index(r, 0));
                WindowDriver::settle();
                return;
            }
        FAIL() << "no row " << no.toStdString();
    }
    // kind counts from 1 while the menu's actions count from 0. Entry 1 prints with IsShowDisc 0
    // and entry 2 with IsShowDisc 1, so a new order of the menu would swap what the tests below
    // check.
    void print(int kind)
    {
        m_list->printMenu()->actions().at(kind - 1)->trigger();
        WindowDriver::settle();
    }

    bool printed = false;
    // A QPointer turns null when the window is destroyed, so TearDown does not touch a dead
    // window.
    QPointer<frmQuotation> m_list;
};
ERP_DB_TEST_SUITE(QuotationList);

TEST_P(QuotationList, TodaysQuotationsNewestFirstWithTheTotalOnlyForThePostRight)
{
    // QT-0309 is dated one day before the fixture's default date and must stay out, leaving two
    // rows. The other two share a date, and the later number, QT-0310B, comes first.
    addQuote({.no = "QT-0309", .date = QDate(2026, 3, 9), .lines = {{"A"}}});
    addQuote({.no = "QT-0310A", .lines = {{"A"}}});
    addQuote({.no = "QT-0310B", .customer = "C2", .lines = {{"A"}}});
    openList();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Quotation"));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(m_list->tdbGrid->model()->index(0, 0).data().toString(), QStringLiteral("QT-0310B"));
    EXPECT_EQ(m_list->tdbGrid->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Jumlah"));
    EXPECT_FALSE(m_list->tdbGrid->isColumnHidden(4));
    m_list->closeWindow();
    // The last digit is the post right and the one before it the print right, so 111110 may print
    // but not post. Column 4 was visible with the first login and is hidden now.
    loginWithRights({{"INV_QUOTATION", "111110"}});
    openList();
    EXPECT_TRUE(m_list->tdbGrid->isColumnHidden(4));
}

TEST_P(QuotationList, AnEmptyListIgnoresRowActionsAndF6WaitsForItsWindow)
{
    openList();
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F6));
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F5));  // a quotation number is never swapped
    for (int k : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F9, Qt::Key_Delete, Qt::Key_Return})
        key(k);
    WindowDriver list(m_list);
    for (const char* b : {"Posting", "Un Post"})
        list.click(b);
    print(1);
    print(2);
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(prompter.empty());

    QVariantMap opened;
    // F6 becomes enabled once an opener is registered under this name. The lambda stores its
    // arguments in the local variable opened, so the opener has to be removed before the test
    // returns; the registry would otherwise keep a dangling reference.
    OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened = args; });
    EXPECT_TRUE(m_list->keyEnabled(Qt::Key_F6));
    addQuote({.no = "QT-1", .lines = {{"A"}}});
    list.click("Refresh");
    key(Qt::Key_F6);
    EXPECT_EQ(opened.value("mode").toString(), QStringLiteral("QT"));
    EXPECT_EQ(opened.value("code").toString(), QStringLiteral("QT-1"));
    OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
}

// Closed is 0 for open, 1 for complete and 2 for cancelled. F9 turns a posted 0 into 2, refuses a
// 1, and brings a 2 back to 0 or 1 depending on whether orders took the full quantity. F12 makes
// the same comparison for the whole list.
TEST_P(QuotationList, CancelRestoreAndRecomputeFollowWhatOrdersTook)
{
    struct Case {
        const char* name;
        int posted, closed;
        bool taken;
        QStringList messages;
        int expected;
    };
    const Case cases[] = {
        {"not posted", 0, 0, false, {"Data Belum pernah di posting...!!!"}, 0},
        {"complete: refused, told why", 1, 1, true, {"Order ini telah selesai, tidak dapat dicancel...!!!"}, 1},
        {"open: cancelled", 1, 0, false, {"Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"}, 2},
        {"cancelled, something left: open", 1, 2, false, {"Apakah Anda Yakin Untuk Mengembalikan Order yang sudah cancel ini ?"}, 0},
        {"cancelled, all taken: complete", 1, 2, true, {"Apakah Anda Yakin Untuk Mengembalikan Order yang sudah cancel ini ?"}, 1},
    };
    // All cases reuse the numbers QT-1 and OJ-1, so the earlier quotation and order rows are
    // deleted before they are stored again.
    for (const Case& c : cases) {
        exec("delete from Inv_Quotation");
        exec("delete from Inv_Order_Penjualan_Detail");
        addQuote({.no = "QT-1", .lines = {{"A", 2}}, .posted = c.posted, .closed = c.closed});
        // The order takes 2 of the 2 quoted, so nothing is left and a restored quotation becomes
        // complete.
        if (c.taken)
            addOrder({.no = "OJ-1", .lines = {{"A", 2, 1, "QT-1"}}});
        openList();
        // The texts starting with "Apakah" are questions and need a yes queued; the others are
        // refusals, for which no answer is queued.
        if (!c.messages.isEmpty() && c.messages[0].startsWith(QLatin1String("Apakah")))
            prompter.answer(true);
        key(Qt::Key_F9);
        EXPECT_EQ(prompter.takeTexts(), c.messages) << c.name;
        EXPECT_EQ(count("select Closed from Inv_Quotation"), c.expected) << c.name;
        m_list->closeWindow();
        exec("delete from Inv_Order_Penjualan");
    }
    // F12 over the period: a cancelled one is never recomputed.
    exec("delete from Inv_Quotation");
    addQuote({.no = "QT-1", .lines = {{"A", 2}}, .posted = 1, .closed = 0});
    addQuote({.no = "QT-2", .lines = {{"A", 2}}, .posted = 1, .closed = 2});
    addQuote({.no = "QT-3", .lines = {{"A", 2}}, .closed = 1});
    addOrder({.no = "OJ-1", .lines = {{"A", 2, 1, "QT-1"}, {"A", 2, 1, "QT-2"}}});
    openList();
    prompter.answer(true);
    key(Qt::Key_F12);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Generate Kembali Quotation yang telah selsai ?"});
    // QT-1 is fully ordered and goes from 0 to 1. QT-3 has no order, so its 1 falls back to 0: the
    // recompute works in both directions. QT-2 is fully ordered too but keeps its 2.
    EXPECT_EQ(quoteState("QT-1"), "1:1");
    EXPECT_EQ(quoteState("QT-2"), "1:2");
    EXPECT_EQ(quoteState("QT-3"), "0:0");
}

TEST_P(QuotationList, BothPrintsPostOnlyWhenPrintedAndAskForTheAddressSource)
{
    addQuote({.no = "QT-1", .lines = {{"A", 2, 10}}, .pctPPN = 11, .custRef = "PR-7"});
    exec("update Inv_Quotation set SendTo=?, ShipVia='Darat', Contact='Budi', Keterangan='catatan' where Order_No='QT-1'",
         {QStringLiteral("Gudang Timur\r\nJl. Timur 1")});
    addQuote({.no = "QT-2", .customer = "C9", .lines = {{"A", 1, 10}}});  // no customer row: not listed
    // Each print laid out on the shipped template, as its reader sees it.
    QString page;
    // Replaces the printer with one that keeps the job and renders it to text, so the test can
    // check the parameters as well as the words on the page. page holds the latest print.
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset* rows) {
        jobs << job;
        page = testsupport::pagesText(testsupport::renderJob(job, rows));
    });
    openList();
    select("QT-1");
    // Only viewed: asked for the address, nothing posted.
    prompter.answer(false);
    print(2);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Cetak Informasi berdasarkan master data BP?"});
    ASSERT_EQ(jobs.size(), 1);
    // This refers to an element inside jobs, so use it only before the next print: appending a job
    // may move the elements.
    const documents::PrintJob& j = jobs[0];
    EXPECT_EQ(j.templateName, QStringLiteral("Quotation"));
    EXPECT_EQ(j.caption, QStringLiteral("Laporan Quotation"));
    QStringList names;
    for (const auto& p : j.parameters)
        names << p.first;
    EXPECT_EQ(names, (QStringList{"PT", "ALAMAT", "Contact", "PRNO", "PPN", "TERBILANG", "Keterangan", "ShipVia", "DiBuat",
                                  "PaymentTerms", "IsShowDisc"}));
    EXPECT_EQ(j.parameter("PRNO"), QStringLiteral("PR-7"));
    EXPECT_EQ(j.parameter("PaymentTerms"), QStringLiteral("14"));
    EXPECT_EQ(j.parameter("IsShowDisc"), QStringLiteral("1"));
    EXPECT_EQ(j.parameter("ShipVia"), QStringLiteral("Darat"));
    EXPECT_EQ(quoteState("QT-1"), "0:0");
    EXPECT_TRUE(page.contains(QStringLiteral("QT-1"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Gudang Timur"))) << page.toStdString();  // the ship-to name, as answered
    EXPECT_TRUE(page.contains(QStringLiteral("Produk A"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Disc"))) << page.toStdString();
    // Printed: posted, and the list shows it.
    printed = true;
    prompter.answer(true);
    print(1);
    prompter.take();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[1].parameter("IsShowDisc"), QStringLiteral("0"));
    EXPECT_TRUE(page.contains(QStringLiteral("Pelanggan Satu"))) << page.toStdString();  // the customer master
    EXPECT_FALSE(page.contains(QStringLiteral("Disc"))) << page.toStdString();
    EXPECT_EQ(quoteState("QT-1"), "1:0");
    // Read from the list's own recordset without pressing Refresh, so the print itself must have
    // brought the new state into the list.
    EXPECT_EQ(m_list->dataClass()->DataSource(0)->number("Posted"), 1);

    // Without the post right both prints are refused with its message; with it but without the print right, the
    // print right's refusal.
    m_list->closeWindow();
    loginWithRights({{"INV_QUOTATION", "111100"}});
    openList();
    print(1);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
    m_list->closeWindow();
    loginWithRights({{"INV_QUOTATION", "111101"}});
    openList();
    print(2);
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_EQ(jobs.size(), 2);
}

TEST_P(QuotationList, APrintWhoseReadFailsIsToldAndNeverPrintsWithoutTheTerms)
{
    addQuote({.no = "QT-1", .lines = {{"A", 2, 10}}});
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset*) { jobs << job; });
    openList();
    select("QT-1");
    // Each statement of the print refused in turn, until it prints: a read that failed is told in the system's
    // words and nothing is printed; what is printed carries the quotation's terms.
    int failing = 0;
    // Statement n is made to fail, starting at 1. The first pass without a message means that the
    // print ran fewer than n statements, so every read before it has had its turn and the loop can
    // stop.
    for (int n = 1; n < 20; ++n) {
        jobs.clear();
        cnn().failStatement(n);
        print(1);
        // Disarmed straight after the print, so that the failure cannot hit a later statement of
        // the test.
        cnn().failStatement(0);
        const QStringList told = prompter.takeTexts();
        // An empty list also means that no address question came up; this quotation was stored
        // without a SendTo.
        if (told.isEmpty()) {
            ASSERT_EQ(jobs.size(), 1) << n;
            EXPECT_EQ(jobs[0].parameter("PaymentTerms"), QStringLiteral("14")) << n;
            break;
        }
        ++failing;
        EXPECT_TRUE(jobs.isEmpty()) << n;
        ASSERT_EQ(told.size(), 1) << n;
        // The message must not show the SQL text to the user.
        EXPECT_FALSE(told.first().contains(QLatin1String("select"), Qt::CaseInsensitive)) << n << told.first().toStdString();
        // Clears the global error number, so that the failure of this pass is not carried into the
        // next one.
        nErrNo = 0;
    }
    EXPECT_GE(failing, 3) << "the customer, the quotation's state and its rows are read before printing";
    EXPECT_EQ(quoteState("QT-1"), "0:0");
}

TEST_P(QuotationList, DeleteKeepsPostedAndLockedQuotations)
{
    addQuote({.no = "QT-1", .lines = {{"A", 2}}, .posted = 1});
    // The charge is there to prove that deleting the header also removes its dependent rows.
    addQuote({.no = "QT-2", .lines = {{"A", 2}}, .charges = {{"4100", 5}}});
    openList();
    select("QT-1");
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"});
    select("QT-2");
    prompter.answer(true);
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This 'QT-2' Quotation ?"});
    EXPECT_EQ(count("select count(*) from Inv_Quotation_Charges"), 0);
    EXPECT_EQ(rows(), 1);
    addQuote({.no = "QT-3", .lines = {{"A", 2}}});
    // The lock date equals the quotation's date, so the lock covers that day itself. The login
    // holds all six rights, which leaves the lock as the reason for the refusal.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 10)});
    loginWithRights({{"INV_QUOTATION", "111111"}});
    m_list->closeWindow();
    openList();
    select("QT-3");
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data telah dilock oleh supervisor...!!!"});
    // "0:0" rather than "missing" shows that the row is still there.
    EXPECT_EQ(quoteState("QT-3"), "0:0");
}

TEST_P(QuotationList, HistoryListsThePartnersLinesOfTheRangeNewestFirst)
{
    // The range reaches back 30 days from 10 March 2026: 10 days lead to 28 February and 20 more
    // to 8 February, which is included. QT-3, on 7 February, falls just outside.
    addQuote({.no = "QT-1", .date = QDate(2026, 2, 8), .lines = {{"A", 1}}});  // day 30 before today
    addQuote({.no = "QT-2", .lines = {{"A", 4}, {"B", 2}}, .posted = 1, .closed = 2});
    addQuote({.no = "QT-3", .date = QDate(2026, 2, 7), .lines = {{"A", 1}}});  // before the range
    addQuote({.no = "QT-4", .customer = "C2", .lines = {{"A", 1}}});
    addOrder({.no = "OJ-1", .lines = {{"A", 3, 1, "QT-2"}}});
    openList();
    WindowDriver(m_list).click("History");
    auto* h = ui::WindowHost::instance<frmQhistory>();
    ASSERT_TRUE(h->isOpen());
    WindowDriver e(h);
    // The first GO runs without a partner and must be refused; the second, with C1 entered, fills
    // the records.
    e.click("&GO");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Kode Bisnis partner mesti diisi...!!!"});
    e.type("txtEntri0", "C1");
    e.click("&GO");
    db::Recordset* rs = h->records();
    ASSERT_TRUE(rs && rs->isOpen());
    QStringList got;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        got << rs->text("Quotation") + ":" + rs->text("Stock_Id") + ":" + QString::number(rs->number("qtyorder"));
    // qtyorder is what orders took of that line: 3 of the 4 of A, none of B. QT-2 is listed
    // although it is cancelled, and QT-4 is left out because it belongs to C2.
    EXPECT_EQ(got, (QStringList{"QT-2:A:3", "QT-2:B:0", "QT-1:A:0"}));
    h->closeWindow();
}

TEST_P(QuotationList, PostingAndUnpostingGoThroughTheDialogWithoutThePeriodTests)
{
    addQuote({.no = "QT-1", .lines = {{"A", 2}}});
    addQuote({.no = "QT-2", .lines = {{"A", 2}}});
    // A locked and closed period does not hold a quotation back: it moves no stock and writes no journal.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 10)});
    dCloseDate = QDate(2026, 3, 10);
    openList();
    select("QT-1");
    WindowDriver list(m_list);
    // The row is selected once, before the loop, so the second pass also relies on the list
    // staying on QT-1 after posting. The dialog takes that number as both ends of its range, which
    // is why QT-2 must remain "0:0".
    for (bool post : {true, false}) {
        list.click(post ? "Posting" : "Un Post");
        frmPost* dlg = m_list->postDialog();
        ASSERT_TRUE(dlg->isShowing());
        EXPECT_EQ(dlg->Faktur1(), QStringLiteral("QT-1"));
        EXPECT_EQ(dlg->Faktur2(), QStringLiteral("QT-1"));
        WindowDriver(dlg).click(QStringLiteral("cmdSave"));
        WindowDriver::settle();
        EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
        EXPECT_EQ(quoteState("QT-1"), post ? "1:0" : "0:0");
        EXPECT_EQ(quoteState("QT-2"), "0:0");
        EXPECT_EQ(m_list->dataClass()->DataSource(0)->number("Posted"), post ? 1 : 0);
    }
    // Without the post right: the refusal.
    m_list->closeWindow();
    loginWithRights({{"INV_QUOTATION", "111110"}});
    openList();
    WindowDriver(m_list).click("Posting");
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_FALSE(m_list->postDialog()->isShowing());
}

TEST_P(QuotationList, TheMenuOpensTheListWhoseKeysOpenTheEntryBesideIt)
{
    addQuote({.no = "QT-1", .lines = {{"A", 2}}});
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuQuotation")));
    WindowDriver::settle();
    // The menu opened the window instead of openList, so m_list is set by hand; key, rows and
    // TearDown depend on it.
    m_list = ui::WindowHost::instance<frmQuotation>();
    ASSERT_TRUE(m_list->isOpen());
    EXPECT_EQ(rows(), 1);
    // Insert: a new quotation beside the list, which stays usable.
    key(Qt::Key_Insert);
    frmQuotationIn* entry = m_list->entryWindow();
    ASSERT_TRUE(entry && entry->isVisible());
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Add Data Quotation"));
    EXPECT_FALSE(entry->isModal());
    WindowDriver(entry).click("cmdCancel");
    WindowDriver::settle();
    // Enter: the current quotation.
    key(Qt::Key_Return);
    // The entry window is asked for again after Enter, as the pointer from the cancelled entry
    // need not be the one now shown.
    entry = m_list->entryWindow();
    ASSERT_TRUE(entry && entry->isVisible());
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Edit Data Quotation"));
    EXPECT_EQ(WindowDriver(entry).text("txtEntri0"), QStringLiteral("QT-1"));
    WindowDriver(entry).click("cmdCancel");
}
