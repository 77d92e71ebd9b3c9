// The production order and result data class on each backend: which orders and results are offered, what
// their lines show, and finding one by number whatever its state.
#include "AdjustEntryFixture.h"

#include "stock/clsOrderProduksi.h"

// Checks on each backend how clsOrderProduksi lists, reads and finds production orders and
// results. The set-up stores records in mixed post and lock states, and the tests set Tipe before
// they query, since it decides which of the two kinds comes back. Headers travel through OpenData
// into DataSource(0), the lines of one number through OpenDataDtl into DataSource(1), and two
// helpers flatten these recordsets into strings that compare in one step.
class OrderProduksiData : public AdjustEntryTest {
protected:
    void SetUp() override
    {
        AdjustEntryTest::SetUp();
        // OP2 goes in before OP1, and N2 before N1, so a list sorted by number cannot pass merely
        // because rows come back as they were inserted.
        addOrder("OP2", QDate(2026, 3, 2), {{"A", 10}, {"B", 3}, {"GONE", 7}});
        addOrder("OP1", QDate(2026, 3, 1), {{"A", 1}});
        addOrder("OP3", QDate(2026, 3, 3), {{"A", 1}}, 0, 0);  // not posted
        addOrder("OP4", QDate(2026, 3, 4), {{"A", 1}}, 1, 1);  // locked
        addResult("N2", QDate(2026, 3, 2), "BT2", {{"B", 2, 7.5, "S2"}, {"A", 3, 10, "S1"}});
        addResult("N1", QDate(2026, 3, 1), "BT1", {{"A", 1, 1, ""}});
        addResult("N3", QDate(2026, 3, 3), "BT3", {{"A", 1, 1, ""}}, 0, 0);
        addResult("N4", QDate(2026, 3, 4), "BT4", {{"A", 1, 1, ""}}, 1, 1);
        // Another location's order is never offered.
        exec("insert into Inv_OrderProduk (PTID, LOID, NoOrder, TGL, Post, Lock) values (?, 'ZZ', 'OP0', ?, 1, 0)",
             {sPTID, QDate(2026, 3, 1)});
    }
    QStringList listed(clsOrderProduksi& d)
    {
        d.OpenData();
        QStringList out;
        db::Recordset* rs = d.DataSource(0);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text("NoOrder");
        return out;
    }
    // The lines as "stock:qty:saldo:sn".
    QStringList lines(clsOrderProduksi& d, const QString& no)
    {
        d.OpenDataDtl(no);
        QStringList out;
        db::Recordset* rs = d.DataSource(1);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text("StockId") + ':' + QString::number(rs->number("Qty")) + ':' + QString::number(rs->number("Saldo"))
                       + ':' + rs->text("SN");
        return out;
    }
};
ERP_DB_TEST_SUITE(OrderProduksiData);

TEST_P(OrderProduksiData, OnlyPostedUnlockedRecordsOfTheLocationAreOfferedByNumber)
{
    // Only "R" gives orders; "G", the empty text and "A" all give results.
    struct Case {
        const char* tipe;
        QStringList rows;
    } cases[] = {{"R", {"OP1", "OP2"}}, {"G", {"N1", "N2"}}, {"", {"N1", "N2"}}, {"A", {"N1", "N2"}}};
    for (const Case& c : cases) {
        clsOrderProduksi d;
        d.Tipe = c.tipe;
        EXPECT_EQ(listed(d), c.rows) << c.tipe;
    }
}

TEST_P(OrderProduksiData, GetDataReadsTheRowUnderTheCursorAndAnEmptyListGivesEmptyTexts)
{
    clsOrderProduksi d;
    d.Tipe = "G";
    d.OpenData();
    // On the last row, N2, GetData is seen to read the current row and not simply the first one,
    // N1.
    d.LastRec();
    d.GetData();
    EXPECT_EQ(d.NoFaktur, "N2");
    EXPECT_EQ(d.OrderOleh, "BT2");
    EXPECT_EQ(d.DeptId, "G2");
    EXPECT_EQ(d.Uraian, "Hasil N2");
    EXPECT_EQ(d.Tanggal, QDate(2026, 3, 2));

    // With every order locked the "R" list is empty. The preset "OLD" shows that GetData then
    // clears the field instead of leaving it alone.
    exec("update Inv_OrderProduk set Lock=1");
    clsOrderProduksi e;
    e.Tipe = "R";
    e.NoFaktur = "OLD";
    e.OpenData();
    e.GetData();
    EXPECT_EQ(e.NoFaktur, "");
    EXPECT_EQ(e.OrderOleh, "");
    EXPECT_EQ(e.Tanggal, QDate(2026, 3, 10));
}

TEST_P(OrderProduksiData, AnOrdersLinesShowWhatIsStillOpenAfterEveryDocumentNamingIt)
{
    // Each document lowers the open quantity by its size, whatever its sign: A is 10 - 4 - 1 = 5
    // and B is 3 - 5 = -2.
    addDocument("R", "PP-1", "OP2", {{"A", -4}});
    addDocument("G", "HP-1", "OP2", {{"A", 1}});
    addDocument("R", "PP-2", "OP2", {{"B", -5}}, 1);  // over-used, posted
    addDocument("R", "PP-3", "OP1", {{"A", -9}});     // another order
    clsOrderProduksi d;
    d.Tipe = "R";
    // The line whose product the master lacks is left out; an over-used line shows below 0.
    EXPECT_EQ(lines(d, "OP2"), (QStringList{"A:5:0:", "B:-2:0:"}));
    // The helper read to the end, so the cursor must go back before a field is read. qty_Order
    // holds the open 5 here, not the 10 ordered.
    d.DataSource(1)->MoveFirst();
    EXPECT_DOUBLE_EQ(d.DataSource(1)->number("qty_Order"), 5);
    EXPECT_EQ(lines(d, "OP1"), QStringList{"A:-8:0:"});
    EXPECT_EQ(lines(d, "NOPE"), QStringList{});

    d.Tipe = "G";
    // B was stored first, yet A is expected first.
    EXPECT_EQ(lines(d, "N2"), (QStringList{"A:3:10:S1", "B:2:7.5:S2"}));
}

TEST_P(OrderProduksiData, FindDataFindsAnyRecordByNumberPostedOrNotLockedOrNot)
{
    // A number is found only under its own kind, so "R" misses N1. The quote and the backslash
    // must be matched as plain characters and end in a normal "not found".
    struct Case {
        const char* tipe;
        const char* number;
        bool found;
        const char* orderOleh;
    } cases[] = {
        {"R", "OP3", true, "PABRIK"}, {"R", "OP4", true, "PABRIK"}, {"R", "N1", false, ""},
        {"G", "N3", true, "BT3"},     {"G", "N4", true, "BT4"},     {"G", "OP1", false, ""},
        {"R", "OP'1", false, ""},     {"G", "N1\\", false, ""},
    };
    for (const Case& c : cases) {
        clsOrderProduksi d;
        d.Tipe = c.tipe;
        d.OpenData();
        const int listedRows = d.DataSource(0)->RecordCount();
        EXPECT_EQ(d.FindData(c.number), c.found) << c.tipe << " " << c.number;
        EXPECT_EQ(d.OrderOleh, c.orderOleh) << c.number;
        EXPECT_EQ(d.NoFaktur, c.found ? QString::fromLatin1(c.number) : QString()) << c.number;
        if (!c.found) {
            // A miss empties the texts but still sets a date, one that no stored record carries.
            EXPECT_EQ(d.Tanggal, QDate(2026, 3, 10)) << c.number;
        }
        // The bound list keeps its rows.
        EXPECT_EQ(d.DataSource(0)->RecordCount(), listedRows) << c.number;
    }
}
