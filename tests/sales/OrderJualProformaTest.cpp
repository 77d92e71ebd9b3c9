/*
 * Tests the proforma dialog that the order list opens from its print menu. The dialog proposes a
 * number, a bank account and a date; printing first stores them on the order, then reads what the
 * print needs, asks for the page size and hands over a job. The tests follow that order and use
 * failStatement to break single database statements on the way, checking that the dialog stays
 * open for another try when it stops before the question. What was stored is compared as one text
 * built by stored.
 */
#include "OrderJualWindowFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "platform/ui/DateBox.h"
#include "sales/frmPrintProforma.h"

#include <QLineEdit>
#include <QMenu>

class OrderJualProforma : public OrderJualWindowTest {
protected:
    // The base SetUp comes first, as the inserts below need the database it prepares. One order
    // has no proforma data yet, the other already has a number, an account and a date, so both
    // starting points of the dialog are at hand.
    void SetUp() override
    {
        OrderJualWindowTest::SetUp();
        exec("insert into Acc_BankAccount (PTID, COMID, KasId, AccName, AccId, MataUang, BankName, Kota, KasType, InActive) "
             "values (?, ?, 'BCA1', 'PT Contoh', '123-456', 'IDR', 'Bank BCA', 'Medan', 'Bank', 0)",
             {sPTID, sLOID});
        addOrder({.no = "OJ-260310001", .lines = {{"A", 2, 100}}, .pctPPN = 10, .jlhDisc = 20});
        addOrder({.no = "OJ-260310002", .lines = {{"A", 1, 50}}});
        exec("update Inv_Order_Penjualan set PINo='PI-LAMA', AccNo='BCA1', PIDate=?, CustRefNo='PO-2' "
             "where Order_No='OJ-260310002'",
             {QDate(2026, 2, 1)});
    }
    // Opens the proforma dialog from the print menu on the order.
    frmPrintProforma* openProforma(const QString& no)
    {
        // A list that is already open is used again, so a test can call this several times in a
        // row.
        if (!m_list || !m_list->isOpen())
            openList();
        selectOrder(no);
        // Entry 2 of the print menu is the proforma, after the two order prints. The result can be
        // null or a closed window when the dialog was refused, so callers check it.
        m_list->printMenu()->actions().at(2)->trigger();
        WindowDriver::settle();
        return m_list->proformaWindow();
    }
    // Joins number, account and date with bars. An order without proforma data gives two bare
    // bars, since a missing date turns into an empty text.
    QString stored(const QString& no)
    {
        auto rs = cnn().query("select PINo, AccNo, PIDate from Inv_Order_Penjualan where Order_No=?", {no});
        return rs->text("PINo") + QLatin1Char('|') + rs->text("AccNo") + QLatin1Char('|')
               + db::dateOf(rs->value("PIDate")).toString(Qt::ISODate);
    }
};
ERP_DB_TEST_SUITE(OrderJualProforma);

// A stored number wins; otherwise OJ is replaced by PI in the order number.
TEST_P(OrderJualProforma, TheProposedNumberIsTheStoredOneOrTheOrderNumberWithPI)
{
    const struct {
        const char* stored;
        const char* order;
        const char* expected;
    } cases[] = {
        {"", "OJ-260310001", "PI-260310001"},
        {"PI-LAMA", "OJ-260310001", "PI-LAMA"},
        {"", "OJ-OJ1", "PI-PI1"},        // every occurrence
        {"", "SO-1", "SO-1"},            // nothing to replace
        {"", "oj-260310001", "oj-260310001"},  // letter case counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmPrintProforma::proposedNumber(c.stored, c.order), QString::fromLatin1(c.expected)) << c.order;
}

TEST_P(OrderJualProforma, ADialogOpensOnTheStoredValuesOrOnTheProposalAndToday)
{
    frmPrintProforma* w = openProforma("OJ-260310001");
    ASSERT_TRUE(w && w->isOpen());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Proforma Invoice"));
    EXPECT_EQ(w->txtEntri0->text(), QStringLiteral("PI-260310001"));
    EXPECT_TRUE(w->txtEntri0->isReadOnly());
    EXPECT_EQ(w->txtEntri1->text(), QString());
    EXPECT_EQ(w->txtEntri1->maxLength(), 20);
    // Without a stored date the dialog takes today, which is 10 March in these tests.
    EXPECT_EQ(w->dtpDate0->date(), QDate(2026, 3, 10));
    WindowDriver(w).click("cmdCancel");
    EXPECT_EQ(stored("OJ-260310001"), QStringLiteral("||"));  // cancel stores nothing
    EXPECT_TRUE(jobs.isEmpty());

    w = openProforma("OJ-260310002");
    EXPECT_EQ(w->txtEntri0->text(), QStringLiteral("PI-LAMA"));
    EXPECT_EQ(w->txtEntri1->text(), QStringLiteral("BCA1"));
    EXPECT_EQ(w->dtpDate0->date(), QDate(2026, 2, 1));
    w->closeWindow();
}

TEST_P(OrderJualProforma, PrintStoresFirstThenPrintsTheChosenPageWithItsParameters)
{
    // The second pass opens on the values the first one stored and must come to the same number,
    // so printing again does not change it.
    for (bool half : {true, false}) {
        frmPrintProforma* w = openProforma("OJ-260310001");
        bool printed = false;
        QObject::connect(w, &frmPrintProforma::MeClose, w, [&](bool p) { printed = p; });
        // The bank account picked from the active bank accounts.
        testsupport::onNextModal([](QWidget* dlg) {
            WindowDriver d(dlg);
            d.settle();
            // One bank account exists, so Enter on the first row of the picker can only choose
            // BCA1.
            d.key("tdbGrid", Qt::Key_Return);
        });
        WindowDriver(w).click("cmdAccount");
        EXPECT_EQ(w->txtEntri1->text(), QStringLiteral("BCA1"));
        w->dtpDate0->setDate(QDate(2026, 3, 12));
        jobs.clear();
        prompter.answer(half);
        WindowDriver(w).click("cmdPrint");
        EXPECT_EQ(prompter.takeTexts(),
                  QStringList{"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"});
        EXPECT_TRUE(printed);
        EXPECT_FALSE(m_list->proformaWindow() && m_list->proformaWindow()->isOpen());
        // The date is the one typed in the dialog, not the one it opened with.
        EXPECT_EQ(stored("OJ-260310001"), QStringLiteral("PI-260310001|BCA1|2026-03-12"));
        ASSERT_EQ(jobs.size(), 1);
        const documents::PrintJob& j = jobs[0];
        EXPECT_EQ(j.templateName, half ? QStringLiteral("Proforma") : QStringLiteral("ProformaFull"));
        EXPECT_EQ(j.caption, QStringLiteral("Laporan Proforma Invoice"));
        EXPECT_EQ(j.number, QStringLiteral("OJ-260310001"));
        EXPECT_EQ(j.parameter("PPN"), QStringLiteral("10"));
        // 200 - 20 + 10 % VAT on 180 = 198, in the order's currency.
        EXPECT_EQ(j.parameter("TERBILANG"), QStringLiteral("Seratus Sembilan puluh Delapan Rupiah"));
        EXPECT_TRUE(j.parameter("ALAMAT").contains(QStringLiteral("\r\nNPWP/NPPKP : ")));
        EXPECT_TRUE(j.parameter("ALAMAT").contains(QStringLiteral("\r\nTgl PKP : ")));
        EXPECT_TRUE(j.parameter("REKENING").startsWith(QStringLiteral("Mohon Pembayaran ditujukan ke rekening : ")));
        // Number and currency come from the bank account, AccId and MataUang, not from the order.
        EXPECT_TRUE(j.parameter("REKENING").contains(QStringLiteral("A/C 123-456 ( IDR )")));
        EXPECT_EQ(j.parameter("PT"), sReportCompany);
        // The list was read again: it shows the proforma number.
        EXPECT_EQ(m_list->dataClass()->DataSource(0)->text("PINo"), QStringLiteral("PI-260310001"));
    }
    // No VAT, an unknown account: PT a single blank, REKENING empty; the reference as PO.
    frmPrintProforma* w = openProforma("OJ-260310002");
    w->txtEntri1->setText(QStringLiteral("NONE"));
    jobs.clear();
    prompter.answer(true);
    WindowDriver(w).click("cmdPrint");
    prompter.take();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].parameter("PT"), QStringLiteral(" "));
    EXPECT_EQ(jobs[0].parameter("REKENING"), QString());
    EXPECT_EQ(jobs[0].parameter("PO"), QStringLiteral("PO-2"));
    EXPECT_EQ(stored("OJ-260310002"), QStringLiteral("PI-LAMA|NONE|2026-02-01"));
}

TEST_P(OrderJualProforma, AFailedStoreKeepsTheDialogOpenAndPrintsNothing)
{
    frmPrintProforma* w = openProforma("OJ-260310001");
    w->txtEntri1->setText(QStringLiteral("BCA1 'x'"));  // codes are kept in capitals
    // Lets the first statement after the click fail, which is the store; 0 switches the failure
    // off again.
    cnn().failStatement(1);
    WindowDriver(w).click("cmdPrint");
    cnn().failStatement(0);
    // One message only, so the page question was never reached.
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_TRUE(w->isOpen());
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_EQ(stored("OJ-260310001"), QStringLiteral("||"));
    // The list moving on does not change the order the dialog prints for.
    selectOrder("OJ-260310002");
    // The list now stands on the other order and has been read again. The dialog must go on with
    // the order it was opened for, so the second order keeps its stored values.
    m_list->dataClass()->GetData();
    prompter.answer(true);
    WindowDriver(w).click("cmdPrint");
    prompter.take();
    EXPECT_EQ(stored("OJ-260310001"), QStringLiteral("PI-260310001|BCA1 'X'|2026-03-10"));
    EXPECT_EQ(stored("OJ-260310002"), QStringLiteral("PI-LAMA|BCA1|2026-02-01"));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].number, QStringLiteral("OJ-260310001"));
}

TEST_P(OrderJualProforma, AReadThatFailsWhilePrintingIsToldAndPrintsNothingWrong)
{
    exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dollar')");
    // An order in dollars shows a failed currency read: falling back to rupiah would put the wrong
    // word behind the amount.
    addOrder({.no = "OJ-260310003", .lines = {{"A", 1, 50}}, .currency = "USD"});
    const QString layout = QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?");
    // Each statement from the store on refused in turn, until nothing fails: a read that failed is told once,
    // and what prints is in dollars with the bank account, never worded in rupiah nor without where to pay.
    int toldBeforeAsking = 0;
    // Pass n refuses the n-th statement after the click. Higher values of n let the print get
    // further, until one pass meets no failure and ends the loop.
    for (int n = 1; n < 30; ++n) {
        frmPrintProforma* w = openProforma("OJ-260310003");
        ASSERT_TRUE(w && w->isOpen());
        w->txtEntri1->setText(QStringLiteral("BCA1"));
        jobs.clear();
        prompter.answer(true);
        cnn().failStatement(n);
        WindowDriver(w).click("cmdPrint");
        cnn().failStatement(0);
        // The global error number is reset so that the failure of this pass does not carry over
        // into the next one.
        nErrNo = 0;
        QStringList told = prompter.takeTexts();
        // Takes the page question out of the list, so told keeps only error messages and asked
        // remembers whether the print got that far.
        const bool asked = told.removeAll(layout) > 0;
        // A pass that stopped early never used its queued answer, which would otherwise serve a
        // question of the next pass.
        prompter.clear();
        for (const documents::PrintJob& j : jobs) {
            EXPECT_TRUE(j.parameter("TERBILANG").endsWith(QStringLiteral("Dollar"))) << n;
            EXPECT_TRUE(j.parameter("REKENING").contains(QStringLiteral("A/C 123-456"))) << n;
        }
        if (told.isEmpty()) {
            EXPECT_EQ(jobs.size(), 1) << n;
            break;
        }
        EXPECT_EQ(told.size(), 1) << n;
        if (!asked) {
            // Stopped before the question: nothing printed, the dialog stays for another try.
            ++toldBeforeAsking;
            EXPECT_TRUE(jobs.isEmpty()) << n;
            EXPECT_TRUE(w->isOpen()) << n;
        }
        if (w->isOpen())
            w->closeWindow();
        WindowDriver::settle();
    }
    EXPECT_GE(toldBeforeAsking, 3) << "the store, the currency and the bank account";
}

TEST_P(OrderJualProforma, ProformaNeedsThePostRight)
{
    loginWithRights({{"INV_ORDER_JUAL", "111110"}});
    openList();
    selectOrder("OJ-260310001");
    // The last digit, the post right, is missing, so the menu entry answers with a message and no
    // dialog.
    m_list->printMenu()->actions().at(2)->trigger();
    EXPECT_FALSE(m_list->proformaWindow() && m_list->proformaWindow()->isOpen());
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Maaf, anda tidak berhak untuk menposting data ini...!!!"});
}

TEST_P(OrderJualProforma, AnAccountCutInsideAnEmojiStoresTheWholeCharactersBeforeIt)
{
    frmPrintProforma* w = openProforma("OJ-260310001");
    // Pasted at the box's limit: the emoji's second half falls off.
    w->txtEntri1->setText(QString(19, QLatin1Char('B')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
    // The emoji takes two UTF-16 units, so 19 letters and the emoji make 21. The limit of 20 cuts
    // between its halves and leaves a lone surrogate, which is no character and cannot be written
    // as UTF-8.
    ASSERT_EQ(w->txtEntri1->text().size(), 20);
    prompter.answer(true);
    WindowDriver(w).click("cmdPrint");
    prompter.take();
    // The lone half is dropped on storing: the 19 letters remain, not 20 units.
    EXPECT_EQ(stored("OJ-260310001"),
              QStringLiteral("PI-260310001|") + QString(19, QLatin1Char('B')) + QStringLiteral("|2026-03-10"));
}
