/*
 * Drives the number swap window through the opener registry, as a list would, and checks its
 * messages, when it closes and what the tables hold afterwards. open() queues a driver for the
 * next modal window, opens it with the three arguments and returns what the close handler heard.
 * An answer has to be queued on the prompter before the click that raises the question, and
 * takeTexts hands over the messages so far, so each check sees those of its own step.
 */
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "tax/TaxMenus.h"

#include <QLineEdit>

#include "QStringPrinters.h"

using testsupport::onNextModal;
using testsupport::WindowDriver;

// The swap window as the list windows open it: "frmCHFaktur" with R_Tipe, R_Table and R_NoFaktur, the close
// handler hearing whether a swap was committed.
class SwapWindow : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerTaxWindows();
        exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No) values (?, ?, 'PO-1')");
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No) values (?, ?, 'SO-1')");
        // The receipt refers to PO-1 and the sale below to SO-1, so an order swap can be checked
        // through the Order_No of the document that points at it.
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No) values (?, ?, 'B', 'RC-1', 'PO-1')");
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No) values (?, ?, 'S', 'SJ-1', 'SO-1')");
    }
    void TearDown() override
    {
        // The registry is a singleton, so the opener registered in SetUp would otherwise stay
        // behind for later tests.
        OpenerRegistry::instance().remove(QStringLiteral("frmCHFaktur"));
        DbTest::TearDown();
    }
    // Binds PTID and LOID on each call, so a statement passed here needs exactly two placeholders,
    // in that order. A failed assertion leaves this helper but does not stop the test that called
    // it.
    void exec(const char* sql) { ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql), {sPTID, sLOID})) << cnn().errorText().toStdString(); }
    // Binds nothing, so values have to be written into the statement itself.
    int count(const QString& sql) { return cnn().scalar(sql).toInt(); }

    // Opens the window as a list does and runs `drive` on it; the close handler's answer (-1: never called).
    int open(const QString& tipe, const QString& table, const QString& number, const std::function<void(WindowDriver&)>& drive)
    {
        // Three outcomes are kept apart: 1 for a committed swap, 0 for a close without one, and -1
        // if the handler never ran.
        int closed = -1;
        // Has to be queued before the registry call below, which shows the modal window and
        // returns after it has closed. That is also why capturing locals by reference works here
        // and why `closed` can be read straight afterwards.
        onNextModal([&](QWidget* dlg) {
            WindowDriver w(dlg);
            w.show();
            drive(w);
        });
        const bool found = OpenerRegistry::instance().open(QStringLiteral("frmCHFaktur"),
                                                           {{QStringLiteral("R_Tipe"), tipe},
                                                            {QStringLiteral("R_Table"), table},
                                                            {QStringLiteral("R_NoFaktur"), number}},
                                                           [&](bool saved, const QVariantMap&) { closed = saved ? 1 : 0; });
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns int.
        EXPECT_TRUE(found);
        return closed;
    }
};
ERP_DB_TEST_SUITE(SwapWindow);

TEST_P(SwapWindow, TheOperatorIsAskedAndTheWindowStaysOpenUntilASwapIsCommitted)
{
    const int closed = open("B", "B", "RC-1", [&](WindowDriver& w) {
        EXPECT_EQ(w.window()->windowTitle(), QStringLiteral("Swap Transaction Number"));
        EXPECT_EQ(w.text("txtEntri0"), QStringLiteral("RC-1"));
        EXPECT_TRUE(w.get<QLineEdit>("txtEntri0")->isReadOnly());
        EXPECT_EQ(w.get<QLineEdit>("txtEntri1")->maxLength(), 20);
        EXPECT_EQ(w.text("txtEntri1"), QString());
        EXPECT_EQ(w.focusedName(), QStringLiteral("txtEntri1"));

        // No new number: told so, nothing asked.
        w.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"No Faktur yang baru mesti diisikan...!!!"});
        // The question answered No: nothing changes, the window stays.
        w.type("txtEntri1", "RC-9");
        // The answer waits on the prompter until the save click asks its question.
        prompter.answer(false);
        w.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Ubah No Faktur RC-1 menjadi RC-9 ini ...?"});
        EXPECT_TRUE(w.window()->isVisible());
        EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur='RC-9'"), 0);
        // A number another document holds: refused and shown, both numbers kept for another try.
        w.type("txtEntri1", "SJ-1");
        // The clash is planted in the receipts' own table but under Tipe R, so a number held by
        // another kind of document also blocks the swap. It is inserted while the window is open,
        // so the earlier steps ran without it.
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur) values (?, ?, 'R', 'SJ-1')");
        prompter.answer(true);
        w.click("cmdSave");
        // The order of the two texts matters: the operator is asked first, and the clash is
        // reported after the Yes.
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Ubah No Faktur RC-1 menjadi SJ-1 ini ...?", "No Faktur SJ-1 sudah ada...!!!"}));
        EXPECT_TRUE(w.window()->isVisible());
        EXPECT_EQ(w.text("txtEntri0"), QStringLiteral("RC-1"));
        EXPECT_EQ(w.text("txtEntri1"), QStringLiteral("SJ-1"));
        // Corrected and saved: the window closes.
        w.type("txtEntri1", "RC-9");
        prompter.answer(true);
        w.click("cmdSave");
        // One text means the question alone, with no refusal after it.
        EXPECT_EQ(prompter.takeTexts().size(), 1);
    });
    EXPECT_EQ(closed, 1);
    // The kind must still be B: the swap changes the number and nothing else about which document
    // this is.
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur='RC-9' and Tipe='B'"), 1);

    // Cancel: the opener hears false.
    EXPECT_EQ(open("B", "B", "RC-9", [](WindowDriver& w) { w.click("cmdCancel"); }), 0);
}

TEST_P(SwapWindow, EachListsArgumentsSwapTheirOwnDocument)
{
    struct Opening {
        const char* tipe;
        const char* table;
        const char* number;
        const char* check;  // the renamed document, found under "NEW-1"
    };
    // For the two order openings the check looks at the document that refers to the order: its
    // Order_No must become NEW-1 while its own NoFaktur stays. The codes are passed in the case
    // shown, OB in capitals and oj in small letters.
    const QList<Opening> openings{
        {"B", "OB", "PO-1", "select count(*) from Inv_Pembelian where Order_No='NEW-1' and NoFaktur='RC-1'"},
        {"B", "B", "RC-1", "select count(*) from Inv_Pembelian where NoFaktur='NEW-1'"},
        {"S", "oj", "SO-1", "select count(*) from Inv_Penjualan where Order_No='NEW-1' and NoFaktur='SJ-1'"},
        {"S", "J", "SJ-1", "select count(*) from Inv_Penjualan where NoFaktur='NEW-1'"},
    };
    for (const Opening& o : openings) {
        // Names the table code in a failure message, since the four openings share the same
        // checks.
        SCOPED_TRACE(o.table);
        const int closed = open(QString::fromLatin1(o.tipe), QString::fromLatin1(o.table), QString::fromLatin1(o.number),
                                [&](WindowDriver& w) {
                                    w.type("txtEntri1", "NEW-1");
                                    prompter.answer(true);
                                    w.click("cmdSave");
                                    // Takes the question off the prompter so that it does not pile
                                    // up over the passes; its wording is checked in the test
                                    // above.
                                    prompter.takeTexts();
                                });
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(count(QString::fromLatin1(o.check)), 1);
        // Back again, so the next opening finds its document under its own number.
        EXPECT_EQ(open(QString::fromLatin1(o.tipe), QString::fromLatin1(o.table), QStringLiteral("NEW-1"),
                       [&](WindowDriver& w) {
                           w.type("txtEntri1", o.number);
                           prompter.answer(true);
                           w.click("cmdSave");
                           prompter.takeTexts();
                       }),
                  1);
    }
}
