/*
 * Saves order drafts directly, with no window, and compares the stored rows on each database
 * backend. The tests follow one order through its life: first save with a number of its own, edit,
 * refusal after approval, and rollback when a statement fails. They also follow the Closed mark of
 * the quotations it takes from, which a save may take back from 1 to 0 but does not set. An edit
 * needs the number returned by the first save in the draft before save(false) is called.
 */
#include "OrderJualEntryFixture.h"
#include "TableContents.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

class OrderJualEntrySave : public OrderJualEntryTest {
protected:
    void SetUp() override
    {
        OrderJualEntryTest::SetUp();
        addCustomer(QStringLiteral("CUST1"), QStringLiteral("Pelanggan Satu"));
        for (const char* p : {"A", "B", "C"})
            addProduct(QString::fromLatin1(p), 100);
    }
};
ERP_DB_TEST_SUITE(OrderJualEntrySave);

TEST_P(OrderJualEntrySave, ANewOrderStoresItsHeaderAndEveryLineWithUnitsInUpperCase)
{
    // The charge comes to 2 x 150.004 = 300.008 in the draft and has to read back as 300.01, so
    // the stored amount is rounded to two decimals.
    OrderJualDraft d = draft({line("A", 2, 100), line("B", 1, 40)}, {charge("4100", 2, 150.004)});
    d.salesId = QStringLiteral("S1");
    d.salesId2 = QStringLiteral("T1");
    d.rate = 1;
    d.terms = 30;
    d.garansi = true;
    d.priceNet = true;
    d.viaStatus = QStringLiteral("JEMPUT");
    d.taxType = QStringLiteral("010");
    d.bpContact = 7;
    // The apostrophe, the double quotes and the backslash must come back unchanged. They would
    // break or alter a statement that had the values pasted into its text, and backends differ in
    // how they treat a backslash.
    d.purchaser = QStringLiteral("Budi O'Neil");
    d.insurance = QStringLiteral("Asuransi \"Aman\" \\ 1");
    d.ongkir = 12500;
    d.lines[1].pct = {10, 5, 0, 0, 0, 1.5};
    d.lines[1].gudKet = QStringLiteral("rak 3");
    const QString no = saveNew(d);
    EXPECT_EQ(no, QStringLiteral("OJ-260310001"));
    EXPECT_EQ(lines(no), (QStringList{"A:PCS:2:", "B:PCS:1:"}));
    EXPECT_EQ(charges(no), (QStringList{"4100:KALI:2:300.01:"}));
    auto rs = cnn().query(QStringLiteral("select * from Inv_Order_Penjualan where Order_No=?"), {no});
    ASSERT_FALSE(rs->Eof());
    const QList<QPair<const char*, QString>> expected{
        {"Customer_Id", "CUST1"}, {"Sales_Id", "S1"},        {"Sales_Id2", "T1"},     {"Garansi", "YA"},
        {"IsPriceNet", "1"},      {"ViaStatus", "JEMPUT"},   {"TaxType", "010"},      {"Purchaser", "Budi O'Neil"},
        {"Insurance", "Asuransi \"Aman\" \\ 1"},              {"Currency_Id", "IDR"},  {"Operator", oSystem->userid},
    };
    for (const auto& [col, value] : expected)
        EXPECT_EQ(rs->text(QString::fromLatin1(col)), value) << col;
    EXPECT_EQ(rs->number(QStringLiteral("Terms")), 30);
    EXPECT_EQ(rs->number(QStringLiteral("BP_Contact")), 7);
    EXPECT_EQ(rs->number(QStringLiteral("Ongkir")), 12500);
    EXPECT_EQ(rs->number(QStringLiteral("Posted")), 0);
    EXPECT_EQ(rs->number(QStringLiteral("Closed")), 0);
    EXPECT_EQ(scalar("select PctDisc6 from Inv_Order_Penjualan_Detail where StockId='B'").toDouble(), 1.5);
    EXPECT_EQ(scalar("select GudKet from Inv_Order_Penjualan_Detail where StockId='B'").toString(), QStringLiteral("rak 3"));
}

TEST_P(OrderJualEntrySave, AnEditRewritesTheLinesAndClearsWhatTheyCarriedBeside)
{
    OrderJualDraft d = draft({line("A", 2, 100), line("B", 1, 40)});
    d.number = saveNew(d);
    // QtyCancel is not part of the draft. The edit writes the lines anew, so the 5 has to be gone
    // afterwards, even for product A, which stands in the order before and after. The sequence
    // follows the new draft: C first, then A.
    exec("update Inv_Order_Penjualan_Detail set QtyCancel=5");
    exec("update Inv_Order_Penjualan set Notes='ikuti', PINo='PI-1' where Order_No=?", {d.number});
    d.lines = {line("C", 3, 10), line("A", 1, 100)};
    d.garansi = false;
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved);
    EXPECT_EQ(lines(d.number), (QStringList{"C:PCS:3:", "A:PCS:1:"}));
    EXPECT_EQ(count("select count(*) from Inv_Order_Penjualan_Detail where QtyCancel<>0"), 0);
    EXPECT_EQ(scalar("select Garansi from Inv_Order_Penjualan where Order_No=?", {d.number}).toString(), QStringLiteral("TIDAK"));
    // What the save does not own stays.
    EXPECT_EQ(scalar("select Notes from Inv_Order_Penjualan where Order_No=?", {d.number}).toString(), QStringLiteral("ikuti"));
    EXPECT_EQ(scalar("select PINo from Inv_Order_Penjualan where Order_No=?", {d.number}).toString(), QStringLiteral("PI-1"));
}

TEST_P(OrderJualEntrySave, ANumberAlreadyTakenGivesTheNewOrderTheNextOne)
{
    // Only a header row is needed to occupy the number, as if another user had saved while this
    // window was open. The save has to replace the number shown in the draft and not fail on it.
    exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Posted, Closed) values (?, ?, 'OJ-260310001', 0, 0)",
         {sPTID, sLOID});
    OrderJualDraft d = draft({line("A", 1, 10)});
    d.number = QStringLiteral("OJ-260310001");  // what the window showed
    EXPECT_EQ(saveNew(d), QStringLiteral("OJ-260310002"));
}

TEST_P(OrderJualEntrySave, AnOrderApprovedSinceItWasLoadedIsNotChanged)
{
    OrderJualDraft d = draft({line("A", 1, 10)});
    d.number = saveNew(d);
    // The approval goes straight to the table, so the draft knows nothing of it. The save has to
    // find it in the stored row, answer Stale and leave the old line in place.
    exec("update Inv_Order_Penjualan set Posted=1, Approve_By='BOSS' where Order_No=?", {d.number});
    d.lines = {line("B", 9, 10)};
    EXPECT_EQ(d.save(false), DocumentSave::Result::Stale);
    EXPECT_EQ(lines(d.number), (QStringList{"A:PCS:1:"}));
}

TEST_P(OrderJualEntrySave, AFailureAtAnyStatementLeavesNothingHalfWritten)
{
    // The stored order takes QT-1 in full and the quotation was closed by then; the edit takes less of it, so
    // the save opens it again as its last step.
    addQuotation(QStringLiteral("QT-1"), {{"A", 5, 500}, {"B", 2, 80}}, {{"4100", 1, 50}});
    OrderJualDraft stored = draft({line("A", 5, 100, "QT-1"), line("B", 2, 40, "QT-1")}, {charge("4100", 1, 50, "QT-1")});
    stored.number = saveNew(stored);
    exec("update Inv_Quotation set Closed=1 where Order_No='QT-1'");
    stored.lines = {line("A", 1, 100, "QT-1"), line("C", 3, 10)};
    stored.charges.clear();
    const QStringList tables{"Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", "Inv_Order_Penjualan_Charges",
                             "Inv_Quotation"};
    // The edit goes first, then the same content as a new order. The snapshot is taken anew for
    // each round because the edit that finally succeeds changes the tables.
    for (bool isNew : {false, true}) {
        const QStringList before = testsupport::tableContents(cnn(), tables);
        int n = 1;
        // Each pass makes one later statement fail. Once n is beyond the last statement of the
        // save, nothing fails, the save succeeds and the loop ends. Until then each try has to
        // leave all four tables as they were.
        for (; n < 60; ++n) {
            // A fresh copy for each try keeps anything a failed save changed in its draft out of
            // the next one.
            OrderJualDraft d = stored;
            if (isNew)
                d.number.clear();
            cnn().failStatement(n);
            const DocumentSave::Result r = d.save(isNew);
            // The fault is switched off and the global error state cleared before the tables are
            // read, so that the comparison itself cannot fail and no old error reaches the next
            // try.
            cnn().failStatement(0);
            nErrNo = 0;
            sErrMsg.clear();
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_EQ(r, DocumentSave::Result::Failed);
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << (isNew ? "new" : "edit") << " order, statement " << n;
        }
        // Reaching 60 would mean that no try ever succeeded, and the lower bound catches a save
        // that ends before the steps worth testing.
        ASSERT_LT(n, 60);
        EXPECT_GT(n, 6) << "the save ran too few statements";
        EXPECT_EQ(quotationClosed(QStringLiteral("QT-1")), 0) << (isNew ? "new" : "edit");
        // The quotation is closed again for the second round. There the edited order and the new
        // one take 1 each of the 5 pieces of A, so the save has to open it once more.
        exec("update Inv_Quotation set Closed=1 where Order_No='QT-1'");
    }
}

TEST_P(OrderJualEntrySave, TheSaveNeverClosesAQuotationAndOpensOneItNoLongerTakesInFull)
{
    struct Case {
        const char* name;
        QList<OrderJualDraft::Line> first;
        int closedBetween;  // as the approval of an order, or the quotation list's recompute, left it
        double otherTakes;  // of the quotation's 10, by another order
        QList<OrderJualDraft::Line> then;
        int closedAfterThen;
    };
    // The quotation offers 10 of A. In the case with another order, 4 remain here and 6 are taken
    // there, which is the full 10, so it stays closed. Closed=2 stays even with only 1 of 10
    // taken, so only the value 1 is opened again.
    const QList<Case> cases{
        {"taken in full by an unapproved order: stays open", {line("A", 10, 1, "QT-9")}, 0, 0,
         {line("A", 10, 2, "QT-9")}, 0},
        {"taken in part, then in full: stays open", {line("A", 4, 1, "QT-9")}, 0, 0, {line("A", 10, 1, "QT-9")}, 0},
        {"closed, then reduced: opens", {line("A", 10, 1, "QT-9")}, 1, 0, {line("A", 4, 1, "QT-9")}, 0},
        {"closed, then the line typed instead: opens", {line("A", 10, 1, "QT-9")}, 1, 0, {line("A", 10, 1)}, 0},
        {"closed and still taken in full: stays closed", {line("A", 10, 1, "QT-9")}, 1, 0, {line("A", 10, 2, "QT-9")}, 1},
        {"closed, reduced, another order takes the rest: stays closed", {line("A", 10, 1, "QT-9")}, 1, 6,
         {line("A", 4, 1, "QT-9")}, 1},
        {"a hand cancel stays", {line("A", 10, 1, "QT-9")}, 2, 0, {line("A", 1, 1, "QT-9")}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the previous case would count against the 10 pieces, so the orders and the
        // quotation start empty each time. Charges are not used by these cases.
        exec("delete from Inv_Order_Penjualan_Detail");
        exec("delete from Inv_Order_Penjualan");
        exec("delete from Inv_Quotation_Detail");
        exec("delete from Inv_Quotation");
        addQuotation(QStringLiteral("QT-9"), {{"A", 10, 1000}});
        // Saved before the order under test, which then takes the full 10 as well. Both saves
        // succeed with 16 of 10 taken, so the save does not refuse the excess.
        if (c.otherTakes > 0)
            saveNew(draft({line("A", c.otherTakes, 1, "QT-9")}));
        OrderJualDraft d = draft(c.first);
        d.number = saveNew(d);
        EXPECT_EQ(quotationClosed(QStringLiteral("QT-9")), 0) << "a new order closes nothing";
        // The mark is written by hand because a save does not set it; the edit that follows is the
        // only step that can change it.
        exec("update Inv_Quotation set Closed=? where Order_No='QT-9'", {c.closedBetween});
        d.lines = c.then;
        ASSERT_EQ(d.save(false), DocumentSave::Result::Saved);
        EXPECT_EQ(quotationClosed(QStringLiteral("QT-9")), c.closedAfterThen);
    }
}
