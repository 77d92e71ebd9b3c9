/*
 * Drives the order list window through its keys, buttons and menus against a database, and checks
 * both what the window shows and what is stored. A test usually writes orders and sales with
 * addOrder and addSale, opens the list, makes an order current and then triggers an action.
 * Questions take the answers queued in prompter, so an answer has to be queued before the click or
 * key that asks; messages are read back with take or takeTexts, and prints are collected in jobs.
 * Rights change through loginWithRights, after which the tests open the list anew.
 */
#include "OrderJualWindowFixture.h"

#include "BackendDatabase.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "sales/JualMenus.h"
#include "sales/frmJual.h"

#include <QMenu>
#include <QPlainTextEdit>

// An empty subclass gives these tests a suite name of their own, so they can be instantiated and
// filtered apart from other suites on the same fixture.
class OrderJualList : public OrderJualWindowTest {};
ERP_DB_TEST_SUITE(OrderJualList);

// Two of the three orders are listed: the first is dated 9 March, the others fall on the fixture's
// default day. A freshly opened list stands on its top row, which newest first makes OJ-260310002.
TEST_P(OrderJualList, TheListShowsTodaysOrdersNewestFirstAndTheTotalOnlyWithThePostRight)
{
    addOrder({.no = "OJ-260309001", .date = QDate(2026, 3, 9), .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260310002", .customer = "C2", .lines = {{"A", 2, 10}}});
    openList();
    EXPECT_EQ(m_list->windowTitle(), QStringLiteral("Order Penjualan"));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(current(), QStringLiteral("OJ-260310002"));
    // The heading is checked as well as the index, so the hidden-column checks on 7 cannot pass on
    // some other column.
    EXPECT_EQ(m_list->tdbGrid->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Jumlah"));
    EXPECT_FALSE(m_list->tdbGrid->isColumnHidden(7));
    EXPECT_EQ(m_list->cboSort->itemText(0), QStringLiteral("No Order"));
    m_list->closeWindow();

    // The last digit of the rights string is the post right, so 111110 grants the other five and
    // the amounts disappear.
    loginWithRights({{"INV_ORDER_JUAL", "111110"}});
    openList();
    EXPECT_TRUE(m_list->tdbGrid->isColumnHidden(7));
}

// Of the five orders two remain for customer C1, those of 1 and 5 March. The one of 6 March is
// closed, the one of 7 March was never approved and the one of 8 March belongs to C2. A pick is
// handed back by writing into the caller object, which therefore has to live as long as the picker
// is open.
TEST_P(OrderJualList, ThePickerOffersApprovedOpenOrdersOfTheCallersCustomerAndServesTheCallerTwice)
{
    addOrder({.no = "OJ-260301001", .date = QDate(2026, 3, 1), .lines = {{"A", 1, 10}}, .posted = 1});
    addOrder({.no = "OJ-260305001", .date = QDate(2026, 3, 5), .lines = {{"A", 1, 10}}, .posted = 1});
    addOrder({.no = "OJ-260306001", .date = QDate(2026, 3, 6), .lines = {{"A", 1, 10}}, .posted = 1, .closed = 1});
    addOrder({.no = "OJ-260307001", .date = QDate(2026, 3, 7), .lines = {{"A", 1, 10}}});
    addOrder({.no = "OJ-260308001", .date = QDate(2026, 3, 8), .customer = "C2", .lines = {{"A", 1, 10}}, .posted = 1});
    // The window is fetched from the host without openList, because ShowLookUp itself opens it as
    // a picker for the caller.
    m_list = ui::WindowHost::instance<frmOrderJual>();
    clsOrderJual caller;
    caller.CUST_ID = QStringLiteral("C1");
    QList<bool> closes;
    // MeClose carries true after a pick and false after a plain close. The lambda writes into the
    // local list, so the connection is cut again before the test ends.
    const QMetaObject::Connection watch =
        QObject::connect(m_list, &frmOrderJual::MeClose, m_list, [&](bool p) { closes << p; });
    // A key between two numbers stands on the next higher one; Enter picks it.
    m_list->ShowLookUp(&caller, QStringLiteral("OJ-260302"));
    WindowDriver::settle();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(current(), QStringLiteral("OJ-260305001"));
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F3));
    key(Qt::Key_Return);
    EXPECT_EQ(caller.NoFaktur, QStringLiteral("OJ-260305001"));
    EXPECT_EQ(caller.Cust_Name, QStringLiteral("Pelanggan Satu"));
    // Again from the same caller: a key above every number stands on the last row; closing picks nothing.
    m_list->ShowLookUp(&caller, QStringLiteral("OJ-9"));
    WindowDriver::settle();
    EXPECT_EQ(current(), QStringLiteral("OJ-260305001"));
    m_list->closeWindow();
    // And once more: a double click picks.
    caller.CUST_ID.clear();
    m_list->ShowLookUp(&caller, QStringLiteral("OJ-260301001"));
    WindowDriver::settle();
    EXPECT_EQ(rows(), 3);  // every customer
    // Row 0 is the order of 1 March, as the picker runs upward by number. visualRect answers in
    // viewport coordinates, so the clicks have to go to the viewport and not to the grid.
    const QRect cell = m_list->tdbGrid->visualRect(m_list->tdbGrid->model()->index(0, 0));
    QTest::mouseClick(m_list->tdbGrid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(m_list->tdbGrid->viewport(), Qt::LeftButton, {}, cell.center());
    WindowDriver::settle();
    QObject::disconnect(watch);
    // One entry for each round: Enter picked, closeWindow did not, the double click picked.
    EXPECT_EQ(closes, (QList<bool>{true, false, true}));
    EXPECT_EQ(caller.NoFaktur, QStringLiteral("OJ-260301001"));
}

// F5 and F6 lead to other windows and stay off while nothing is registered for them. Registering
// an opener under frmJual is enough to switch F6 on, without opening the list again.
TEST_P(OrderJualList, NumberSwapAndDeliveriesWaitForTheirWindowsAndAnEmptyListIgnoresRowActions)
{
    openList();
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F5));
    EXPECT_FALSE(m_list->keyEnabled(Qt::Key_F6));
    // Filled by the opener below, so a map that is still empty proves that no window was asked
    // for.
    QVariantMap opened;
    OpenerRegistry::instance().add(QStringLiteral("frmJual"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { opened = args; });
    EXPECT_TRUE(m_list->keyEnabled(Qt::Key_F6));
    // Nothing listed: the row keys, the approval buttons, the allocation and every print do nothing.
    for (int k : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F9, Qt::Key_Delete, Qt::Key_Return})
        key(k);
    WindowDriver list(m_list);
    for (const char* b : {"Approve", "Un Approv", "Allocation", "Print"})
        list.click(b);
    for (QAction* a : m_list->printMenu()->actions())
        a->trigger();
    // An action without a row must leave no trace at all: no window, no print and not even a
    // message.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(prompter.empty());

    // The order is stored while the list is open, so Refresh has to read it before F6 has a row to
    // act on. The opener then receives its number under ORDERNO.
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    list.click("Refresh");
    key(Qt::Key_F6);
    EXPECT_EQ(opened.value("ORDERNO").toString(), QStringLiteral("OJ-260310001"));
}

// F6 has two targets. With the sales window alone it opens frmJual for the current order; once an
// opener for frmShowValidasi exists, that one is called instead, with mode OP and the order number
// as code.
TEST_P(OrderJualList, F6ShowsTheOrdersSalesAndTheDrillDownOnceItIsRegistered)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 5, 10}}});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 1, 10}}});
    // Sales of the first order on other days than the list's, one of the second order, a return of the first.
    addSale("SJ-001", "OJ-260310001", "A", 2);
    addSale("SJ-002", "OJ-260310002", "A", 1);
    // The order number is written in small letters and the sale must still be found, so the match
    // may not depend on letter case.
    addSale("SJ-003", "oj-260310001", "A", 1, 0);
    exec("update Inv_Penjualan set TglFaktur=? where NoFaktur='SJ-003'", {QDate(2026, 2, 1)});
    addSale("RJ-001", "OJ-260310001", "A", 1, 1, "R");
    registerDeliveryWindows();
    openList();
    selectOrder("OJ-260310001");
    key(Qt::Key_F6);
    // The order number is part of the instance key, which keeps this window apart from the one
    // fetched without a key, the period list checked below.
    auto* sales = ui::WindowHost::instance<frmJual>(QStringLiteral("order:OJ-260310001"));
    ASSERT_TRUE(sales->isOpen());
    EXPECT_EQ(sales->windowTitle(), QStringLiteral("Penjualan - [ OJ-260310001 ]"));
    QStringList listed;
    for (int r = 0; r < sales->tdbGrid->model()->rowCount(); ++r)
        listed << sales->tdbGrid->model()->index(r, 0).data().toString();
    // Two of the four documents remain: SJ-002 belongs to the other order and RJ-001 is a return.
    // SJ-003 is listed although it is dated in February, so no period limits this window.
    EXPECT_EQ(listed, (QStringList{"SJ-003", "SJ-001"}));
    EXPECT_FALSE(ui::WindowHost::instance<frmJual>()->isOpen()) << "the period list is another window";
    sales->closeWindow();

    // Without the view right of the sales nothing opens.
    loginWithRights({{"INV_ORDER_JUAL", "111111"}, {"INV_JUAL", "111011"}});
    openList();
    selectOrder("OJ-260310001");
    key(Qt::Key_F6);
    // The refusal is told in one message. The pointer sales is used again after its window was
    // closed, so the test relies on the host keeping a closed window alive.
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_FALSE(sales->isOpen());

    // Once the drill-down is registered, F6 opens it for the order instead.
    loginWithRights({{"INV_ORDER_JUAL", "111111"}, {"INV_JUAL", "111111"}});
    QList<QVariantMap> drills;
    OpenerRegistry::instance().add(QStringLiteral("frmShowValidasi"),
                                   [&](const QVariantMap& args, const OpenerRegistry::CloseHandler&) { drills << args; });
    openList();
    selectOrder("OJ-260310002");
    key(Qt::Key_F6);
    // Removed before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // opener would stay registered with a reference to the dead list drills.
    OpenerRegistry::instance().remove(QStringLiteral("frmShowValidasi"));
    ASSERT_EQ(drills.size(), 1);
    EXPECT_EQ(drills[0].value("mode").toString(), QStringLiteral("OP"));
    EXPECT_EQ(drills[0].value("code").toString(), QStringLiteral("OJ-260310002"));
    EXPECT_FALSE(sales->isOpen());
    EXPECT_FALSE(ui::WindowHost::instance<frmJual>(QStringLiteral("order:OJ-260310002"))->isOpen());
    // The menu registry is shared between tests, so the sales entry is taken out again and the
    // windows are dropped before the next test begins.
    MenuRegistry::instance().remove(QStringLiteral("mnuPenjualan"));
    ui::WindowHost::clear();
}

// Two choices make the template name: the menu entry decides between OrderJual and OrderJualHarga,
// and a no to the page question adds a 2 for the full page. The entry with prices is refused
// without the post right, the one without prices is not.
TEST_P(OrderJualList, PrintsChooseTheirTemplateByPageAndPriceAndNeverApprove)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 100}}, .pctPPN = 11});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 1, 50}}});
    exec("update Inv_Order_Penjualan set Keterangan='kirim pagi', Ongkir=1500, Insurance='Asuransi Jaya', "
         "Fowarder='JNE', Garansi='YA', CustRefNo='PO-1', ViaStatus='ANTAR', TaxType='010', Terms=30 "
         "where Order_No='OJ-260310001'");
    struct Case {
        const char* name;
        const char* item;  // print menu entry
        bool half;         // the answer to the page question
        const char* order;
        bool postRight;
        QString expected;  // template, empty: nothing printed
    };
    const Case cases[] = {
        {"without prices, half page", "tlbTanpa", true, "OJ-260310001", true, "OrderJual"},
        {"without prices, full page", "tlbTanpa", false, "OJ-260310001", true, "OrderJual2"},
        {"with prices, half page", "tlbHarga", true, "OJ-260310001", true, "OrderJualHarga"},
        {"with prices, full page", "tlbHarga", false, "OJ-260310002", true, "OrderJualHarga2"},
        {"with prices needs the post right", "tlbHarga", true, "OJ-260310001", false, ""},
        {"without prices needs only the print right", "tlbTanpa", true, "OJ-260310001", false, "OrderJual"},
    };
    // The cases without the post right have to stay last. The loop logs in with fewer rights but
    // never restores them, so a case with postRight true placed after them would run without it.
    for (const Case& c : cases) {
        if (!c.postRight)
            loginWithRights({{"INV_ORDER_JUAL", "111110"}});
        openList();
        selectOrder(QString::fromLatin1(c.order));
        jobs.clear();
        // A refused print never gets to the page question, so an answer queued for it would be
        // left over.
        if (!c.expected.isEmpty())
            prompter.answer(c.half);
        // The entry is found by its object name, which keeps the table of cases independent of the
        // order of the menu.
        for (QAction* a : m_list->printMenu()->actions())
            if (a->objectName() == QLatin1String(c.item))
                a->trigger();
        WindowDriver::settle();
        prompter.take();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(jobs.isEmpty()) << c.name;
        } else {
            ASSERT_EQ(jobs.size(), 1) << c.name;
            EXPECT_EQ(jobs[0].templateName, c.expected) << c.name;
            EXPECT_EQ(jobs[0].caption, QStringLiteral("Laporan Order Penjualan"));
            EXPECT_EQ(jobs[0].number, QString::fromLatin1(c.order));
            // TERBILANG is the amount in words. It has to stay empty on a print without prices, or
            // the total would show there after all.
            const bool prices = QLatin1String(c.item) == QLatin1String("tlbHarga");
            EXPECT_EQ(jobs[0].parameter("TERBILANG").isEmpty(), !prices) << c.name;
        }
        m_list->closeWindow();
    }
    // The parameters of the first order with prices.
    sUserGroup = testsupport::FixtureCompany::group();
    // The loop ended on a login without the post right. The full group must be back before the
    // list opens, or the print with prices below would be refused.
    openList();
    selectOrder("OJ-260310001");
    jobs.clear();
    prompter.answer(true);
    // Entry 1 of the menu is the print with prices, entry 0 the one without.
    m_list->printMenu()->actions().at(1)->trigger();
    prompter.take();
    ASSERT_EQ(jobs.size(), 1);
    // This refers into jobs, so it must not be read after the next jobs.clear().
    const documents::PrintJob& j = jobs[0];
    EXPECT_EQ(j.parameter("PPN"), QStringLiteral("11"));
    // 2 x 100 = 200 plus 11 % VAT of 22 gives 222. The remark follows the words after a carriage
    // return and gets the prefix NB.
    EXPECT_EQ(j.parameter("TERBILANG"), QStringLiteral("Dua Ratus Dua puluh Dua Rupiah\rNB : kirim pagi"));
    EXPECT_EQ(j.parameter("ONGKIR"), QStringLiteral("1,500.00"));
    EXPECT_EQ(j.parameter("INSURANCE"), QStringLiteral("Asuransi Jaya"));
    // The parameter names differ from the columns they are filled from: EXPEDISI takes Fowarder
    // and PO takes CustRefNo. VIA joins three columns, so ANTAR, 010 and 30 become one text.
    EXPECT_EQ(j.parameter("EXPEDISI"), QStringLiteral("JNE"));
    EXPECT_EQ(j.parameter("GARANSI"), QStringLiteral("YA"));
    EXPECT_EQ(j.parameter("PO"), QStringLiteral("PO-1"));
    EXPECT_EQ(j.parameter("PT"), sReportCompany);
    EXPECT_EQ(j.parameter("Keterangan"), QStringLiteral("NB : kirim pagi"));
    EXPECT_EQ(j.parameter("TGLKIRIM"), QStringLiteral("17-03-2026"));
    EXPECT_EQ(j.parameter("VIA"), QStringLiteral("ANTAR[ 010 ][ Terms : 30 ]"));
    // No VAT: the company name is a single blank.
    selectOrder("OJ-260310002");
    jobs.clear();
    prompter.answer(true);
    m_list->printMenu()->actions().at(0)->trigger();
    prompter.take();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].parameter("PT"), QStringLiteral(" "));
    // Without a remark the parameter is empty, with no NB prefix standing alone.
    EXPECT_EQ(jobs[0].parameter("Keterangan"), QString());
    // Both orders are still unapproved after all these prints, so printing has no approval as a
    // side effect.
    EXPECT_EQ(count("select count(*) from Inv_Order_Penjualan where Posted=0"), 2);
}

TEST_P(OrderJualList, ThePricedPrintStatesTheFiguresItsAmountInWordsGivesAndTheRemarkOnce)
{
    // Lines 30,000,000 and a charge 3,000,000, less a discount of 1,000,000, VAT 11 % on the 32,000,000 left.
    addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 15000000}}, .charges = {{"4101", 1, 3000000}}, .pctPPN = 11,
              .jlhDisc = 1000000});
    exec("update Inv_Order_Penjualan set Keterangan='kirim pagi' where Order_No='OJ-260310001'");
    // Turns on rendering, so that texts receives the words of the printed page. The checks below
    // can then see what the layout makes of the parameters, not just what was handed to it.
    renderPrints = true;
    struct Case {
        const char* name;
        bool half;
        const char* expected;
    };
    const Case cases[] = {{"half page", true, "OrderJualHarga"}, {"full page", false, "OrderJualHarga2"}};
    for (const Case& c : cases) {
        openList();
        selectOrder("OJ-260310001");
        jobs.clear();
        texts.clear();
        prompter.answer(c.half);
        m_list->printMenu()->actions().at(1)->trigger();
        WindowDriver::settle();
        prompter.take();
        ASSERT_EQ(jobs.size(), 1) << c.name;
        ASSERT_EQ(texts.size(), 1) << c.name;
        EXPECT_EQ(jobs[0].templateName, QLatin1String(c.expected)) << c.name;
        const QString& page = texts[0];
        // Sub Total stands before the discount: 30,000,000 + 3,000,000. The total is 32,000,000 +
        // 3,520,000 = 35,520,000. The last entry is the user logged in, printed in brackets.
        const QStringList wanted = {"Sub Total 33,000,000.00", "Diskon 1,000,000.00", "PPN 11 % 3,520,000.00",
                                    "Total 35,520,000.00", QStringLiteral("( %1 )").arg(oSystem->userid)};
        for (const QString& want : wanted) {
            EXPECT_TRUE(page.contains(want)) << c.name << ": " << want.toStdString() << "\n" << page.toStdString();
        }
        // The amount in words is that of the printed total, and the remark follows it once.
        EXPECT_TRUE(page.contains(QStringLiteral("Terbilang: Tiga Puluh Lima Juta Lima Ratus Dua puluh Ribu Rupiah"),
                                  Qt::CaseInsensitive))
            << c.name << "\n" << page.toStdString();
        // The remark reaches the layout twice, behind the amount in words and as the parameter
        // Keterangan. A layout that prints both would show it two times.
        EXPECT_EQ(page.count(QStringLiteral("kirim pagi")), 1) << c.name << "\n" << page.toStdString();
        m_list->closeWindow();
    }
}

// Closed is 0 for an open order, 1 for a complete one and 2 for one cancelled by hand. F9 takes 0
// to 2 after a question; from 2 it goes back to 0 or 1, depending on what was delivered. An order
// that is complete or not approved is refused with a message and keeps its value.
TEST_P(OrderJualList, CancelAndRestoreFollowTheOrdersStateAndDeliveries)
{
    struct Case {
        const char* name;
        int posted, closed;
        bool delivered;  // everything of the order delivered
        QStringList messages;
        int expected;    // Closed afterwards
    };
    const Case cases[] = {
        {"not approved", 0, 0, false, {"Data Belum pernah di posting...!!!"}, 0},
        {"complete: refused, told why", 1, 1, true, {"Order ini telah selesai, tidak dapat dicancel...!!!"}, 1},
        {"open: cancelled", 1, 0, false, {"Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"}, 2},
        {"cancelled, something left: open again", 1, 2, false,
         {"Apakah Anda Yakin Untuk Mengembalikan Order yang sudah cancel ini ?"}, 0},
        {"cancelled, everything delivered: complete", 1, 2, true,
         {"Apakah Anda Yakin Untuk Mengembalikan Order yang sudah cancel ini ?"}, 1},
    };
    for (const Case& c : cases) {
        // Each case starts without orders and sales. A sale left from the case before would count
        // as a delivery, and the select on Closed below names no order, so there may be just one.
        exec("delete from Inv_Order_Penjualan");
        exec("delete from Inv_Penjualan");
        exec("delete from Inv_Penjualan_Detail");
        addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 10}}, .posted = c.posted, .closed = c.closed});
        if (c.delivered)
            addSale("DO-1", "OJ-260310001", "A", 2);
        openList();
        // Texts that begin with Apakah are questions and need an answer; the other two merely tell
        // why nothing happens.
        if (c.messages.size() == 1 && c.messages[0].startsWith(QLatin1String("Apakah")))
            prompter.answer(true);
        key(Qt::Key_F9);
        EXPECT_EQ(prompter.takeTexts(), c.messages) << c.name;
        EXPECT_EQ(count("select Closed from Inv_Order_Penjualan"), c.expected) << c.name;
        EXPECT_EQ(m_list->dataClass()->DataSource(0)->number("Closed"), c.expected) << c.name;  // list re-read
        m_list->closeWindow();
    }
    // No to the question changes nothing.
    exec("update Inv_Order_Penjualan set Closed=0");
    // The last case left an approved order. With Closed set back to 0 it counts as open, so F9
    // comes to the cancel question again.
    openList();
    prompter.answer(false);
    key(Qt::Key_F9);
    prompter.take();
    EXPECT_EQ(count("select Closed from Inv_Order_Penjualan"), 0);
}

// F12 sets Closed by comparing ordered and delivered quantities. The first order has 2 of 2
// delivered and goes from 0 to 1 although it was never approved; the second has no sale and goes
// from 1 back to 0. The third is delivered in full too but was cancelled by hand, and its 2 must
// survive.
TEST_P(OrderJualList, RecomputeSetsThePeriodsOrdersByDeliveriesAndKeepsHandCancels)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 10}}, .closed = 0});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 2, 10}}, .posted = 1, .closed = 1});
    addOrder({.no = "OJ-260310003", .lines = {{"A", 2, 10}}, .posted = 1, .closed = 2});
    addSale("DO-1", "OJ-260310001", "A", 2, 0);
    addSale("DO-3", "OJ-260310003", "A", 2);
    openList();
    prompter.answer(true);
    key(Qt::Key_F12);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Generate Kembali Order yang telah selsai ?"});
    EXPECT_EQ(count("select Closed from Inv_Order_Penjualan where Order_No='OJ-260310001'"), 1);
    EXPECT_EQ(count("select Closed from Inv_Order_Penjualan where Order_No='OJ-260310002'"), 0);
    EXPECT_EQ(count("select Closed from Inv_Order_Penjualan where Order_No='OJ-260310003'"), 2);
}

TEST_P(OrderJualList, DeleteKeepsApprovedAndLockedOrdersAndTakesAllocationsAlong)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 10}}, .posted = 1});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 2, 10}}});
    addAllocation("OJ-260310002", "A", 2);
    openList();
    selectOrder("OJ-260310001");
    key(Qt::Key_Delete);  // approved: kept, told why
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi ini telah mengalami posting data...!!!"});
    selectOrder("OJ-260310002");
    prompter.answer(false);
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Delete This 'OJ-260310002' Invoice ?"});
    // The three rows are the order, its one line and its allocation. After the delete the count
    // must be 0, so a row left in one of these tables would show.
    EXPECT_EQ(orderRows("OJ-260310002"), 3);
    prompter.answer(true);
    // The button has to do the same as the Delete key used so far.
    WindowDriver(m_list).click("Delete");
    prompter.take();
    EXPECT_EQ(orderRows("OJ-260310002"), 0);
    EXPECT_EQ(rows(), 1);

    // On or before the lock date only with right 3 of INV_CLOSE.
    addOrder({.no = "OJ-260310003", .lines = {{"A", 2, 10}}});
    // The lock date is the order's own date, which tests the edge: an order on the lock date
    // itself is already locked.
    exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate(2026, 3, 10)});
    // This login names no right for INV_CLOSE, so the exception for holders of right 3 does not
    // apply.
    loginWithRights({{"INV_ORDER_JUAL", "111111"}});
    m_list->closeWindow();
    openList();
    selectOrder("OJ-260310003");
    key(Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data telah dilock oleh supervisor...!!!"});
    // The order and its line are still there. It never had an allocation, hence 2 and not 3.
    EXPECT_EQ(orderRows("OJ-260310003"), 2);
}

TEST_P(OrderJualList, TheApprovalButtonsAndNotesActOnTheCurrentOrder)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 10}}});
    addOrder({.no = "OJ-260310002", .lines = {{"A", 2, 10}}});
    openList();
    selectOrder("OJ-260310001");
    prompter.answer(true);
    WindowDriver(m_list).click("Approve");
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk menyetujui transaksi ini...?"});
    // An approved order shows 1, the user and a d, where an untouched one shows 0, no name and a
    // dash. The second order is checked too, since an update without the right order number would
    // change both.
    EXPECT_EQ(orderState("OJ-260310001"), QStringLiteral("1:ADMIN:d:0"));
    EXPECT_EQ(orderState("OJ-260310002"), QStringLiteral("0::-:0"));
    // The list must still stand on the same order after approving, because the next click acts on
    // the current row.
    EXPECT_EQ(current(), QStringLiteral("OJ-260310001"));
    prompter.answer(true);
    WindowDriver(m_list).click("Un Approv");
    prompter.take();
    EXPECT_EQ(orderState("OJ-260310001"), QStringLiteral("0::-:0"));

    // The handler is set up before the key is sent, because a modal dialog holds up the sender
    // until it is closed.
    testsupport::onNextModal([](QWidget* dlg) {
        WindowDriver d(dlg);
        // The single quotes are deliberate: a statement that pasted the text in directly would
        // break on them.
        d.get<QPlainTextEdit>("txtNotes")->setPlainText(QStringLiteral("telepon lagi 'besok'"));
        d.click("cmdSave");
    });
    key(Qt::Key_F7);
    EXPECT_EQ(scalar("select Notes from Inv_Order_Penjualan where Order_No='OJ-260310001'").toString(),
              QStringLiteral("telepon lagi 'besok'"));
    EXPECT_EQ(m_list->dataClass()->DataSource(0)->text("Notes"), QStringLiteral("telepon lagi 'besok'"));
}

// The menu opens the list in its normal role, not as a picker.
TEST_P(OrderJualList, TheMenuItemOpensTheListOnce)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuOrderJual")));
    WindowDriver::settle();
    m_list = ui::WindowHost::instance<frmOrderJual>();
    ASSERT_TRUE(m_list->isOpen());
    EXPECT_FALSE(m_list->isLookUp());
    EXPECT_EQ(rows(), 1);
    // Asked again while open: the same window, its rows not read again.
    addOrder({.no = "OJ-260310002", .lines = {{"A", 1, 10}}});
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuOrderJual")));
    WindowDriver::settle();
    EXPECT_EQ(ui::WindowHost::instance<frmOrderJual>(), m_list.data());
    EXPECT_EQ(rows(), 1);
}

// Both ways into the entry window are covered, and in both the list stays open behind it and has
// to be right afterwards.
TEST_P(OrderJualList, NewAndEditOpenTheEntryWindowAndASaveRefreshesTheList)
{
    addOrder({.no = "OJ-260310001", .lines = {{"A", 1, 10}}});
    openList();
    // Enter edits the current order.
    key(Qt::Key_Return);
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Order Penjualan"));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("OJ-260310001"));
        e.click("cmdCancel");
    }
    EXPECT_EQ(rows(), 1);
    // New: an order typed and saved; the window stays for the next one and the list shows the saved order.
    exec("update Inv_BP set \"Limit\"=1000000 where BP_Id='C1'");
    // The answers are taken in the order they were queued: first the missing salesman, then the
    // question whether to save.
    prompter.answer(true);  // no salesman: saved all the same
    prompter.answer(true);
    WindowDriver(m_list).click("New");
    {
        QWidget* dlg = m_list->entryWindow();
        ASSERT_TRUE(dlg && dlg->isVisible());
        // entryWindow is used as a plain QWidget until here; the cast gives access to the grid and
        // its column constants. It is not checked at run time, so it holds only while New opens a
        // frmOrderJualIn.
        auto* w = static_cast<frmOrderJualIn*>(dlg);
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Data Order Penjualan"));
        e.type("txtEntri1", "C1");
        e.focus("txtEntri8");
        e.typeInCell(w->VsGrid, 1, frmOrderJualIn::cProduk, "A");
        e.typeInCell(w->VsGrid, 1, frmOrderJualIn::cQty, "2");
        e.typeInCell(w->VsGrid, 1, frmOrderJualIn::cHarga, "100");
        e.click("cmdSave");
        // Saving leaves the window open, so it is closed by hand. The two texts expected below are
        // all that was asked, so cancelling after a save raises no question.
        e.click("cmdCancel");
    }
    EXPECT_EQ(prompter.takeTexts(), (QStringList{"Kode Salesman tidak diisi, lanjutkan pemyimpanan?",
                                                 "Simpan perubahan data ini... ?"}));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(current(), QStringLiteral("OJ-260310001"));  // the list came back to the row it stood on
    // The new order was given the number after OJ-260310001, the one already stored for that day.
    EXPECT_EQ(count("select count(*) from Inv_Order_Penjualan_Detail where Order_No='OJ-260310002'"), 1);
}
