/*
 * Drives the allocation window of the sales order list by button and key presses and checks what
 * it stores. SetUp() lays down one order and its stock batches, openAllocation() reaches the
 * window through the list, and allocate() goes from the order line through the batch picker to a
 * stored row. allocations() then reads the rows straight from the table, so the window's own
 * totals are checked against the database. Messages collect in the shared prompter and have to be
 * taken before the next check of them.
 */
#include "OrderJualWindowFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "costing/frmStockFIFO.h"
#include "sales/frmAllocation.h"

// One open order OJ-260310001: A 10, B 3, A 5 again; A has three batches with stock (4, 20 and 6, oldest
// first; the second without expiry date).
class OrderJualAllocation : public OrderJualWindowTest {
protected:
    void SetUp() override
    {
        OrderJualWindowTest::SetUp();
        addProduct(QStringLiteral("B"), 100);
        addOrder({.no = "OJ-260310001", .lines = {{"A", 10, 1}, {"B", 3, 1}, {"A", 5, 1}}, .posted = 1});
        addSale("DO-1", "OJ-260310001", "A", 7);  // delivered in part: still allocated up to the ordered 10
        layer("L-1", QDate(2026, 1, 1), "BT1", QDate(2027, 1, 1), 4);
        layer("L-2", QDate(2026, 1, 2), "BT2", QDate(), 20);
        layer("L-3", QDate(2026, 1, 3), "BT3", QDate(2027, 6, 1), 6);
    }
    // The whole quantity goes into InQty while InitQty and OutQty stay 0, so a layer of 4 has 4 in
    // stock. With a price of 1 the total equals the quantity.
    void layer(const QString& no, const QDate& date, const QString& batch, const QDate& exp, double qty)
    {
        // An invalid date is bound as a null of type QDate, so the expiry column gets NULL and not
        // some made-up date.
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InitQty, "
             "InQty, OutQty, Harga, Total) values (?, ?, ?, 'B', 'A', 'W1', ?, ?, ?, 0, ?, 0, 1, ?)",
             {sPTID, sLOID, no, date, batch, exp.isValid() ? QVariant(exp) : QVariant(QMetaType(QMetaType::QDate)), qty, qty});
    }
    // The result may be null or a closed window when the list refuses, so callers check it before
    // use.
    frmAllocation* openAllocation()
    {
        openList();
        WindowDriver(m_list).click("Allocation");
        WindowDriver::settle();
        return m_list->allocationWindow();
    }
    void toLine(frmAllocation* w, int row)
    {
        w->tdbGrid->setCurrentIndex(w->tdbGrid->model()->index(row, 0));
        WindowDriver::settle();
    }
    // F3 on the current line, and the picker's row `pick` taken with Enter (-1: no picker expected).
    void allocate(frmAllocation* w, int pick)
    {
        w->tdbGrid->setFocus();
        QTest::keyClick(w->tdbGrid, Qt::Key_F3);
        WindowDriver::settle();
        frmStockFIFO* picker = w->batchPicker();
        // The early return leaves the message that came in place of the picker in the prompter,
        // for the test to take.
        if (pick < 0) {
            EXPECT_FALSE(picker->isOpen());
            return;
        }
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(picker->isOpen());
        auto* grid = picker->findChild<QTableView*>(QStringLiteral("tdbGrid"));
        grid->setCurrentIndex(grid->model()->index(pick, 0));
        WindowDriver(picker).key("tdbGrid", Qt::Key_Return);
        WindowDriver::settle();
    }
    // The allocation rows of the order's product A as "batch:qty:expiry".
    QStringList allocations(const QString& stock = QStringLiteral("A"))
    {
        QStringList out;
        auto rs = cnn().query("select BatchFaktur, Qty, ExpDate from Inv_Order_Penjualan_Allocation where Order_No=? "
                              "and StockId=? order by SeqNo",
                              {QStringLiteral("OJ-260310001"), stock});
        // A NULL expiry is written as "-", so 6 of the second batch reads "L-2:6:-".
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text("BatchFaktur") + QLatin1Char(':') + QString::number(rs->number("Qty")) + QLatin1Char(':')
                       + (rs->value("ExpDate").isNull() ? QStringLiteral("-") : db::dateOf(rs->value("ExpDate")).toString(Qt::ISODate));
        return out;
    }
};
ERP_DB_TEST_SUITE(OrderJualAllocation);

TEST_P(OrderJualAllocation, BatchesFillALineUpToItsOrderedQuantityAndNoFurther)
{
    frmAllocation* w = openAllocation();
    ASSERT_TRUE(w && w->isOpen());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Order Jual - OJ-260310001"));
    EXPECT_EQ(w->tdbGrid->model()->rowCount(), 3);
    EXPECT_EQ(w->tdbGrid->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Qty Sisa"));
    allocate(w, 0);  // 4 of the first batch
    EXPECT_EQ(allocations(), (QStringList{"L-1:4:2027-01-01"}));
    // Row 1 is still L-2, because a batch already allocated stays in the picker.
    allocate(w, 1);  // the second batch holds 20: what is left of 10, 6, without expiry
    EXPECT_EQ(allocations(), (QStringList{"L-1:4:2027-01-01", "L-2:6:-"}));
    EXPECT_DOUBLE_EQ(w->allocated(), 10);
    EXPECT_EQ(w->tdbGridAlloc->model()->rowCount(), 2);
    // 4 + 6 has reached the ordered 10, so F3 must bring the message and no picker.
    allocate(w, -1);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Allocation Bacth sudah full...!!!"});
    // The other line of A shares the rows (and is full too); B has none.
    toLine(w, 2);
    EXPECT_EQ(w->tdbGridAlloc->model()->rowCount(), 2);
    toLine(w, 1);
    EXPECT_EQ(w->tdbGridAlloc->model()->rowCount(), 0);
    EXPECT_DOUBLE_EQ(w->allocated(), 0);
    // A batch that holds exactly what the line lacks: all of it.
    exec("delete from Inv_FIFO where NoFaktur in ('L-1', 'L-2')");
    // L-3 becomes the only batch left and moves to product B with 3 in stock, exactly B's ordered
    // 3. The window still stands on B's line from the move above, so row 0 of the picker is this
    // batch.
    exec("update Inv_FIFO set InQty=3 where NoFaktur='L-3'");
    exec("update Inv_FIFO set StockId='B' where NoFaktur='L-3'");
    allocate(w, 0);
    EXPECT_EQ(allocations("B"), (QStringList{"L-3:3:2027-06-01"}));
}

// Both stored rows carry the batch faktur BF-1, so the 4 that remains proves that the selected row
// was deleted and not all rows of that batch.
TEST_P(OrderJualAllocation, DeletingARowAsksFirstAndFreesItsQuantity)
{
    addAllocation("OJ-260310001", "A", 4);
    addAllocation("OJ-260310001", "A", 6);
    frmAllocation* w = openAllocation();
    // Opened on a line that has rows: shown with their total before any move.
    EXPECT_EQ(w->tdbGridAlloc->model()->rowCount(), 2);
    EXPECT_DOUBLE_EQ(w->allocated(), 10);
    w->tdbGridAlloc->setCurrentIndex(w->tdbGridAlloc->model()->index(1, 0));
    w->tdbGridAlloc->setFocus();
    prompter.answer(false);
    QTest::keyClick(w->tdbGridAlloc, Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Hapus Data Allocation untuk Batch Faktur BF-1...?"});
    EXPECT_EQ(allocations().size(), 2);
    prompter.answer(true);
    QTest::keyClick(w->tdbGridAlloc, Qt::Key_Delete);
    // Removes the second question, so that it cannot turn up in a later check.
    prompter.take();
    EXPECT_EQ(allocations(), (QStringList{"BF-1:4:-"}));
    EXPECT_DOUBLE_EQ(w->allocated(), 4);
    // 10 ordered less the remaining 4 leaves 6, which is also all that L-3 holds.
    allocate(w, 2);  // room again: 6 of the third batch
    EXPECT_EQ(allocations(), (QStringList{"BF-1:4:-", "L-3:6:2027-06-01"}));
}

// Repeats the steps of allocate() by hand, because the failure has to be armed after the picker
// has read its batches and before Enter stores the row.
TEST_P(OrderJualAllocation, ARefusedInsertShowsTheErrorAndStoresNothing)
{
    frmAllocation* w = openAllocation();
    w->tdbGrid->setFocus();
    QTest::keyClick(w->tdbGrid, Qt::Key_F3);
    WindowDriver::settle();
    frmStockFIFO* picker = w->batchPicker();
    ASSERT_TRUE(picker->isOpen());
    cnn().failStatement(1);
    WindowDriver(picker).key("tdbGrid", Qt::Key_Return);
    WindowDriver::settle();
    // Switched off before allocations() runs its own query on the same connection.
    cnn().failStatement(0);
    EXPECT_EQ(prompter.take().size(), 1);
    EXPECT_TRUE(allocations().isEmpty());
}

TEST_P(OrderJualAllocation, OnlyOpenOrdersCanBeAllocated)
{
    for (int closed : {1, 2}) {
        // Written before the list opens, so that the list reads the changed state. The one order
        // of the fixture is the only row touched.
        exec("update Inv_Order_Penjualan set Closed=?", {closed});
        openList();
        WindowDriver(m_list).click("Allocation");
        // A window that was not made and one that is not open both count as refused.
        EXPECT_FALSE(m_list->allocationWindow() && m_list->allocationWindow()->isOpen()) << closed;
        EXPECT_EQ(prompter.takeTexts(),
                  QStringList{"Order ini telah selesai atau dibatalkan, tidak dapat dialokasi...!!!"}) << closed;
        // Closed so that the next round opens the list afresh with the other state.
        m_list->closeWindow();
    }
}
