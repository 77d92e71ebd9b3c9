/*
 * Tests the receipt arithmetic by itself, then how receipts are taken from an order, saved,
 * edited, deleted and read back. The arithmetic test needs no fixture. The others start from an
 * approved order whose open quantities the saved receipts use up. A save writes header, lines and
 * charges and brings the order's Closed state into line, so the tests read the tables directly
 * after the call. SaveReceipt answers with a result and may leave an error in the globals nErrNo
 * and sErrMsg, which the tests clear after a refused or broken save.
 */
#include "BeliFixture.h"
#include "TableContents.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"

#include <cmath>

// --- arithmetic -------------------------------------------------------------------------------------------------

TEST(BeliMath, LineAndTotalsFollowTheCascadeAndTheDiscountAmountGoverns)
{
    struct Case {
        const char* name;
        double qty, price;
        std::array<double, 4> pct;
        // The discount is rounded first and the amount is the rounded gross less that discount, so
        // the two add up to the gross to the cent.
        double disc, amount;
        // False for quantity 0, where the net price is not recomputed and so is not compared.
        bool hasNet;
        // The net price runs the percents over the unit price, not over the amount: -5 lifts 10 to
        // 10.50 while the amount stays 3 x 10 = 30.00.
        double net;
    };
    // First case: 3 x 33.33 = 99.99, and 10 % then 5 % leave 85.49145; the discount 14.49855
    // becomes 14.50 and the amount 99.99 - 14.50 = 85.49. Second case: 5000 falls to 4168.125, the
    // discount 831.875 goes up to 831.88, so the amount is 4168.12, where rounding the amount by
    // itself would give 4168.13.
    const Case cases[] = {
        {"two percents", 3, 33.33, {10, 5, 0, 0}, 14.50, 85.49, true, 28.50},
        {"three percents, a half up", 4, 1250, {10, 5, 2.5, 0}, 831.88, 4168.12, true, 1042.03},
        {"no percents", 3, 10.005, {0, 0, 0, 0}, 0, 30.02, true, 10.01},
        {"negative percent gives no discount", 3, 10, {-5, 0, 0, 0}, 0, 30.00, true, 10.50},
        {"quantity 0 keeps the net price", 0, 99, {10, 0, 0, 0}, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        const beli::LineValues v = beli::lineValues(c.qty, c.price, c.pct);
        EXPECT_NEAR(v.disc, c.disc, 1e-9) << c.name;
        EXPECT_NEAR(v.amount, c.amount, 1e-9) << c.name;
        EXPECT_EQ(v.hasNetPrice, c.hasNet) << c.name;
        if (c.hasNet) {
            EXPECT_NEAR(v.netPrice, c.net, 1e-9) << c.name;
        }
    }

    struct Totals {
        const char* name;
        double lines, charges, jlhDisc, currentPct, ppn;
        double jumlah, pct, vat, total;
    };
    // The percent is worked back from the discount amount and the line sum: 100 on 2000 is 5,
    // whatever percent stood there before. VAT is taken after the discount, (2000 - 100) x 11 % =
    // 209, total 2109. With a line sum of 0 there is nothing to divide by, so the 5 passed in
    // stays.
    const Totals totals[] = {
        {"discount amount 100 on 1000", 1000, 0, 100, 0, 0, 1000, 10, 0, 900},
        {"a second line halves the percent", 2000, 0, 100, 10, 11, 2000, 5, 209, 2109},
        {"charges stand in the VAT base", 1000, 50, 0, 0, 11, 1050, 0, 115.5, 1165.5},
        {"nothing to take the percent from keeps it", 0, 0, 0, 5, 11, 0, 5, 0, 0},
    };
    for (const Totals& t : totals) {
        const beli::TotalValues v = beli::totalValues(t.lines, t.charges, t.jlhDisc, t.currentPct, t.ppn);
        EXPECT_NEAR(v.jumlah, t.jumlah, 1e-9) << t.name;
        EXPECT_NEAR(v.pctDisc, t.pct, 1e-9) << t.name;
        EXPECT_NEAR(v.jlhPPN, t.vat, 1e-9) << t.name;
        EXPECT_NEAR(v.total, t.total, 1e-9) << t.name;
    }

    // Order charges round a half to the even cent; typed ones (XRound) up.
    EXPECT_DOUBLE_EQ(beli::roundHalfEven2(0.125), 0.12);
    // A half goes to the neighbour with the even last digit: 0.125 to 0.12, but 0.135 to 0.14.
    EXPECT_DOUBLE_EQ(beli::roundHalfEven2(0.135), 0.14);
    EXPECT_DOUBLE_EQ(beli::roundHalfEven2(2.346), 2.35);
    EXPECT_DOUBLE_EQ(clsSystem::XRound(0.125, 2), 0.13);
}

class BeliData : public BeliTest {};
ERP_DB_TEST_SUITE(BeliData);

// --- taking an order over ---------------------------------------------------------------------------------------

TEST_P(BeliData, TheOrderHandsOverItsOpenLinesAtTheNetPriceAndItsOpenCharges)
{
    // The net price is the line value less its discount amount, spread over the quantity: (10 x
    // 100 - 50) / 10 = 95 for A, (3 x 100 - 10) / 3 = 96.67 for B.
    auto l1 = line("A", 10, 100);
    l1.jlhDisc = 50;                       // net 95.00
    l1.expDate = QDate(2026, 3, 9);        // expired: dropped
    auto l2 = line("B", 3, 100);
    l2.jlhDisc = 10;                       // net 96.67
    l2.expDate = QDate(2026, 3, 10);       // today: kept
    auto l3 = line("C", 5, 20);            // received in full below: not offered
    auto l4 = line("A", 2, 100);           // A again: reduced by everything received of A
    auto ch = charge("6100", 0.125);
    const QString order = approvedOrder({l1, l2, l3, l4}, {ch});
    saveReceipt(receipt(order, {bline("A", 4, 95), bline("C", 5, 20)}));

    QList<clsBeli::OrderLine> lines;
    QList<clsBeli::OrderCharge> charges;
    ASSERT_TRUE(clsBeli::OrderOutstanding(order, &lines, &charges));
    ASSERT_EQ(lines.size(), 2);  // A (10-4), B; the second A line has 2 - 4 open: nothing
    EXPECT_EQ(lines[0].stockId, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(lines[0].qty, 6);
    EXPECT_DOUBLE_EQ(lines[0].price, 95);
    // Only the expired date is dropped; the line itself is still offered, with an invalid date.
    EXPECT_FALSE(lines[0].expDate.isValid());
    EXPECT_EQ(lines[1].stockId, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(lines[1].qty, 3);
    EXPECT_DOUBLE_EQ(lines[1].price, 96.67);
    EXPECT_EQ(lines[1].expDate, QDate(2026, 3, 10));
    ASSERT_EQ(charges.size(), 1);
    EXPECT_DOUBLE_EQ(charges[0].qty, 1);
    EXPECT_DOUBLE_EQ(charges[0].amount, 0.12);

    // The charge taken by a receipt under the same account and text is no longer open; another text would be.
    saveReceipt(receipt(order, {}, {bcharge("6100", 1, 0.125)}));
    // The lists still hold the first answer, so the empty charges below also show that a call
    // replaces the old content.
    ASSERT_TRUE(clsBeli::OrderOutstanding(order, &lines, &charges));
    EXPECT_TRUE(charges.isEmpty());
}

// The order's lines of one product are summed before the receipts are taken off: (6 + 4) - 4 = 6.
// Taking the 4 off each line would give (6 - 4) + (4 - 4) = 2.
TEST_P(BeliData, RemainingQuantityCountsTheOtherDocumentsOncePerProduct)
{
    // A on two order lines (6 + 4), 4 already received elsewhere: 6 left, not 2.
    const QString order = approvedOrder({line("A", 6, 10), line("A", 4, 10), line("B", 5, 10)});
    const QString other = saveReceipt(receipt(order, {bline("A", 4, 10)}));
    struct Case {
        const char* name;
        QString receiptNo, stock;
        bool ok;
        double open;
    };
    const Case cases[] = {
        {"other receipt counted once", QStringLiteral("PB-NEW"), QStringLiteral("A"), true, 6},
        {"the receipt itself left out", other, QStringLiteral("A"), true, 10},
        {"untouched product", QStringLiteral("PB-NEW"), QStringLiteral("B"), true, 5},
        {"product not on the order", QStringLiteral("PB-NEW"), QStringLiteral("C"), false, 0},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves ok untouched fails
        // the check.
        bool ok = !c.ok;
        const double open = clsBeli::RemainingOrderQty(c.receiptNo, order, c.stock, &ok);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_DOUBLE_EQ(open, c.open) << c.name;
    }
}

// --- save -------------------------------------------------------------------------------------------------------

TEST_P(BeliData, ASavedReceiptCarriesItsFixedValuesAndAResaveReplacesItsRows)
{
    const QString order = approvedOrder({line("A", 10, 100), line("B", 5, 10)}, {charge("6100", 25)});
    auto d = receipt(order, {bline("A", 3, 95, "G1", "BT1", QDate(2027, 1, 1)), bline("B", 0, 10), bline("B", 2, 10)},
                     {bcharge("6100", 1, 25)});
    d.ppn = 12.345;
    // A quote, a backslash and a character outside the 16-bit range: the count below compares
    // SendTo with the same text, so a character lost in storing gives 0 rows.
    d.sendTo = QStringLiteral("Gudang 'Utama' \\ 😀");
    const QString no = saveReceipt(d);
    EXPECT_TRUE(no.startsWith(QStringLiteral("PB-260310"))) << no.toStdString();
    EXPECT_EQ(receiptLines(no), (QStringList{"A:3:G1", "B:2:G1"}));  // the line of quantity 0 is not stored
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=? and Tipe='B' and Posted=0 and IsAPModul='0' "
                    "and acc_biaya='5100' and acc_hutang='2100' and acc_disc='5110' and acc_ppn='1170' and PPN=12.35 "
                    "and SendTo=?",
                    {no, d.sendTo}),
              1);
    // 3 of 10 A and 2 of 5 B are in, so the order stays open.
    EXPECT_EQ(orderClosed(order), 0);

    // Edited with other link accounts in force: lines replaced, accounts kept, the order now complete.
    setLink("PEMBELIAN", "9999");
    d.number = no;
    // The order the stored receipt stood on before the edit, here the same one.
    d.previousOrderNo = order;
    d.lines = {bline("A", 10, 95), bline("B", 5, 10)};
    d.charges = {bcharge("6100", 1, 25)};
    ASSERT_EQ(clsBeli::SaveReceipt(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(receiptLines(no), (QStringList{"A:10:G1", "B:5:G1"}));
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Charges where NoFaktur=?", {no}), 1);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian where NoFaktur=? and acc_biaya='5100'", {no}), 1);
    // 10 of 10 A and 5 of 5 B are in. The receipt's own earlier 3 A must not count against the
    // edit, or only 7 would be open and the 10 refused.
    EXPECT_EQ(orderClosed(order), 1);
}

// Closed is 0 for an open order, 1 for a complete one and 2 for one cancelled by hand. Saves and
// deletes move it between 0 and 1 and leave a 2 alone.
TEST_P(BeliData, TheOrderStateFollowsBothOrdersOfAnEditAndKeepsAHandCancel)
{
    const QString first = approvedOrder({line("A", 2, 10)});
    const QString second = approvedOrder({line("A", 2, 10)});
    auto d = receipt(first, {bline("A", 2, 10)});
    // saveReceipt works on a copy of the draft, so the number given has to be put back into d; the
    // edit below needs it to find the stored receipt.
    d.number = saveReceipt(d);
    EXPECT_EQ(orderClosed(first), 1);

    // Moved to the second order: the first opens again, the second is complete.
    d.previousOrderNo = first;
    // Both orders have to be worked out again: without the previous one the first order would stay
    // closed with nothing received on it.
    d.orderNo = second;
    ASSERT_EQ(clsBeli::SaveReceipt(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(orderClosed(first), 0);
    EXPECT_EQ(orderClosed(second), 1);

    // A hand cancel stays through a save and a delete.
    exec("update Inv_Order_Pembelian set Closed=2 where Order_No=?", {first});
    const QString third = saveReceipt(receipt(first, {bline("A", 1, 10)}));
    EXPECT_EQ(orderClosed(first), 2);
    clsBeli b;
    // DeleteData works on the receipt loaded into the object, so FindData has to come first.
    ASSERT_TRUE(b.FindData(third));
    b.DeleteData();
    EXPECT_EQ(orderClosed(first), 2);
}

TEST_P(BeliData, MoreThanTheOrderHasOpenIsRefusedInsideTheSave)
{
    const QString order = approvedOrder({line("A", 5, 10)});
    saveReceipt(receipt(order, {bline("A", 3, 10)}));
    const QStringList before = allReceiptRows();
    // Two lines of A on this receipt add up to 3 > 2 open.
    auto d = receipt(order, {bline("A", 2, 10), bline("a", 1, 10)});
    // The lines are summed per product without regard to case, so A and a count together; checked
    // one by one, 2 and 1 would each pass.
    EXPECT_EQ(clsBeli::SaveReceipt(d, true), DocumentSave::Result::Failed);
    EXPECT_EQ(d.refusal, QStringLiteral("Sisa Qty StockId A dalam PO ") + order + QStringLiteral(" adalah : 2...!!!"));
    nErrNo = 0;
    sErrMsg.clear();
    EXPECT_EQ(allReceiptRows(), before);
    // Exactly the open 5 - 3 = 2 is still accepted; the limit itself is allowed.
    d.lines = {bline("A", 2, 10)};
    EXPECT_EQ(clsBeli::SaveReceipt(d, true), DocumentSave::Result::Saved);
}

TEST_P(BeliData, ATakenNumberIsRenumberedAndATypedNumberIsKept)
{
    const QString order = approvedOrder({line("A", 10, 10)});
    // A bare header occupies the first number of the day, so the next receipt has to move on to
    // 002.
    exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, Posted) values (?, ?, 'B', 'PB-260310001', '', 0)",
         {sPTID, sLOID});
    EXPECT_EQ(saveReceipt(receipt(order, {bline("A", 1, 10)})), QStringLiteral("PB-260310002"));
    auto typed = receipt(order, {bline("A", 1, 10)});
    typed.number = QStringLiteral("PB-X01");
    // Marks the number as the user's own, which keeps the save from drawing one from the series.
    typed.numberTyped = true;
    EXPECT_EQ(saveReceipt(typed), QStringLiteral("PB-X01"));
}

TEST_P(BeliData, APostedReceiptIsNotChangedByALateSave)
{
    const QString order = approvedOrder({line("A", 10, 10)});
    auto d = receipt(order, {bline("A", 1, 10)});
    d.number = saveReceipt(d);
    // The flag is set straight in the table while d still holds the unposted receipt, as when
    // somebody posts it during an edit.
    exec("update Inv_Pembelian set Posted=1 where NoFaktur=?", {d.number});
    d.lines = {bline("A", 7, 10)};
    // Stale, not Failed: the stored receipt has moved on since the draft was read, and its line of
    // 1 must survive the 7.
    EXPECT_EQ(clsBeli::SaveReceipt(d, false), DocumentSave::Result::Stale);
    EXPECT_EQ(receiptLines(d.number), (QStringList{"A:1:G1"}));
}

TEST_P(BeliData, AFailureAtAnyStatementOfTheSaveOrTheDeleteLeavesNothingHalfWritten)
{
    const QString order = approvedOrder({line("A", 10, 10), line("B", 10, 10)}, {charge("6100", 5)});
    auto stored = receipt(order, {bline("A", 1, 10)}, {bcharge("6100", 1, 5)});
    stored.number = saveReceipt(stored);
    stored.previousOrderNo = order;
    // The edit raises A from 1 to 10 and adds B, which completes the order, so lines and order
    // state both have something to lose if a save stops halfway.
    stored.lines = {bline("A", 10, 10), bline("B", 10, 10)};
    const QStringList tables{"Inv_Pembelian", "Inv_Pembelian_Detail", "Inv_Pembelian_Charges", "Inv_FIFO",
                             "v_GLNOTA", "v_GLJURNAL", "Inv_Penjualan_Log", "Inv_Order_Pembelian"};
    for (bool isNew : {false, true}) {
        const QStringList before = testsupport::tableContents(cnn(), tables);
        const int closed = orderClosed(order);
        for (int n = 1; n < 40; ++n) {
            // A fresh draft for each try, because SaveReceipt writes into the one it gets, such as
            // the number and the refusal text.
            auto d = isNew ? receipt(order, {bline("A", 2, 10), bline("B", 3, 10)}, {bcharge("6100", 1, 5)}) : stored;
            // Makes the n-th statement from here fail. The 0 after the save turns this off again,
            // so that the reads of the check are not hit.
            cnn().failStatement(n);
            const DocumentSave::Result r = clsBeli::SaveReceipt(d, isNew);
            cnn().failStatement(0);
            nErrNo = 0;
            sErrMsg.clear();
            // A save that gets through had fewer than n statements, so all the earlier ones have
            // been tried. The lower bound on n guards against a loop that ends before it tested
            // anything.
            if (r == DocumentSave::Result::Saved) {
                ASSERT_GT(n, 5) << "the save ran no statement at all";
                break;
            }
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << (isNew ? "new" : "edit") << " receipt, statement " << n;
            ASSERT_EQ(orderClosed(order), closed);
            if (!isNew) {
                ASSERT_EQ(receiptLines(stored.number), (QStringList{"A:1:G1"}));
            }
        }
    }
    // The delete likewise: log row, header, lines, charges and the order state, or nothing.
    clsBeli b;
    ASSERT_TRUE(b.FindData(stored.number));
    const QStringList before = testsupport::tableContents(cnn(), tables);
    for (int n = 1; n < 20; ++n) {
        cnn().failStatement(n);
        b.DeleteData();
        cnn().failStatement(0);
        // Whether the delete went through is read from the header row; until then b stays loaded
        // and is used again.
        if (count("select count(*) from Inv_Pembelian where NoFaktur=?", {stored.number}) == 0) {
            ASSERT_GT(n, 4);
            break;
        }
        // A failed delete shows exactly one message; taking it here leaves the prompter empty for
        // the next try.
        ASSERT_EQ(prompter.take().size(), 1) << "statement " << n;
        ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "delete, statement " << n;
    }
    // The log row is what remains of a deleted receipt, so it has to carry the supplier and the
    // order.
    EXPECT_EQ(count("select count(*) from Inv_Penjualan_Log where NoFaktur=? and Tipe='B' and Keterangan='DELETE PEMBELIAN' "
                    "and Cust_Id='SUP1' and Order_No=?",
                    {stored.number, order}),
              1);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Detail where NoFaktur=?", {stored.number}), 0);
    EXPECT_EQ(count("select count(*) from Inv_Pembelian_Charges where NoFaktur=?", {stored.number}), 0);
}

// --- reading ----------------------------------------------------------------------------------------------------

TEST_P(BeliData, ListsShowThePeriodOrTheOrderAndTheBillingInvoice)
{
    const QString order = approvedOrder({line("A", 10, 1000)});
    auto d = receipt(order, {bline("A", 1, 1000)});
    d.jlhDisc = 100;
    d.pctPPN = 11;
    d.ppn = 1;  // the list amount does not read it
    const QString first = saveReceipt(d);
    auto later = receipt(order, {bline("A", 1, 1000)});
    later.date = QDate(2026, 3, 12);
    const QString second = saveReceipt(later);
    // A return (Tipe R) on the same order and day as the first receipt: both lists below have to
    // leave it out.
    exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, IsAPModul) values (?, ?, 'R', 'RB-1', ?, ?, '0')",
         {sPTID, sLOID, order, QDate(2026, 3, 10)});
    exec("insert into Inv_AP_Detail (PTID, LOID, NoFaktur, Tipe, GrnNo, GrnTipe) values (?, ?, 'AP-1', 'A', ?, 'B')",
         {sPTID, sLOID, first});

    clsBeli b;
    // One day only, so the receipt of 12 March falls outside.
    b.Periode1 = b.Periode2 = QDate(2026, 3, 10);
    b.OpenData();
    ASSERT_FALSE(sys().IsError());
    db::Recordset* rs = b.DataSource(0);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text(QStringLiteral("AP_Invoice")), QStringLiteral("AP-1"));
    // 1000 - 100 = 900, plus 11 % = 99, gives 999. Using the stored VAT amount of 1 would give
    // 901.
    EXPECT_NEAR(rs->number(QStringLiteral("Jumlah")), 999, 1e-9);

    b.Form_LookUp = true;
    b.ORDERNO = order;
    b.OpenDataLookUp();
    // The lookup goes by the order and not by the period, so the receipt of 12 March appears
    // although both period dates are still 10 March.
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->text(QStringLiteral("NoFaktur")), second);  // newest number first, returns never

    // A miss resets the fields to those of a new receipt, rate 1 and the current date included,
    // instead of keeping old values.
    EXPECT_FALSE(b.FindData(QStringLiteral("PB-NONE")));
    EXPECT_TRUE(b.NoFaktur.isEmpty());
    EXPECT_DOUBLE_EQ(b.Kurs, 1);
    EXPECT_EQ(b.Tanggal, QDate(2026, 3, 10));
    EXPECT_EQ(rs->RecordCount(), 2);  // the list kept its rows
    ASSERT_TRUE(b.FindData(first));
    EXPECT_EQ(b.ORDERNO, order);
    EXPECT_DOUBLE_EQ(b.JlhDisc, 100);
    // PPN is filled from the percent 11, not from the VAT amount 1 that the draft also carried.
    EXPECT_DOUBLE_EQ(b.PPN, 11);
}
