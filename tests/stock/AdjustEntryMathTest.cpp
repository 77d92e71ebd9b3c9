// The stock-document grid arithmetic as tables: which cells open, what a production order still has open, the
// sign and amount of a line, the batch pick with its split, the unit split of production output, the total and
// the lines taken over from a production order or result.
#include "stock/AdjustMath.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace adjust;

#include "QStringPrinters.h"

namespace {

// A line of product `p` with quantity, price and amount as cell texts.
Line line(const QString& p, const QString& qty = QStringLiteral("0"), const QString& harga = QStringLiteral("0"),
          const QString& jumlah = QStringLiteral("0"))
{
    // Cells not set here keep what a default Line holds, so a test that needs a warehouse, batch,
    // unit or note sets it itself.
    Line l;
    l[cProduk] = p;
    l[cQty] = qty;
    l[cHarga] = harga;
    l[cJumlah] = jumlah;
    return l;
}

// "product:qty:harga:jumlah" per line, for comparing whole grids.
QStringList shape(const Lines& lines)
{
    // The cells are compared as text, so "2.50" and "2.5" would count as different results.
    QStringList out;
    for (const Line& l : lines)
        out << l[cProduk] + ':' + l[cQty] + ':' + l[cHarga] + ':' + l[cJumlah];
    return out;
}

// Rows count from 1 here, while the Lines list starts at index 0. In an adjustment the sign of the
// quantity decides: 5 in row 1 leaves price and warehouse open, -2 in row 2 closes them together
// with batch and expiry. The first empty row opens for a product, but row 4 stays shut because row
// 3 above it is still empty.
TEST(AdjustEntryMath, WhichCellsTheOperatorMayEdit)
{
    // Row 1 an incoming line, row 2 an outgoing one, row 3 empty, row 4 below the gap.
    const Lines grid{line("A", "5"), line("B", "-2"), Line(), Line()};
    struct Case {
        const char* kind;
        int row, col;
        bool open;
    } cases[] = {
        {"A", 1, cProduk, true},    {"A", 1, cQty, true},        {"A", 1, cHarga, true},      {"A", 1, cGudang, true},
        {"A", 1, cNama, false},     {"A", 1, cJumlah, false},    {"A", 1, cBatchFaktur, false}, {"A", 1, cNo, false},
        {"A", 2, cQty, true},       {"A", 2, cGudang, false},    {"A", 2, cHarga, false},     {"A", 2, cBatchNo, false},
        {"A", 2, cExpDate, false},  {"A", 2, cKet, true},        {"A", 3, cProduk, true},     {"A", 4, cProduk, false},
        {"A", 4, cKet, false},      {"R", 1, cQty, true},        {"R", 2, cUnit, true},       {"R", 2, cHarga, false},
        {"G", 1, cProduk, false},   {"G", 1, cQty, false},       {"G", 1, cUnit, false},      {"G", 1, cHarga, false},
        {"G", 1, cGudang, true},    {"G", 1, cBatchNo, true},    {"G", 1, cKet, true},        {"G", 1, cPick, true},
        {"G", 1, cExpDate, false},  {"G", 4, cKet, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayEdit(c.kind, grid, c.row, c.col), c.open) << c.kind << " row " << c.row << " col " << c.col;
}

// The function is given no row index. The quantity of the edited line comes in separately, so that
// the line does not count against itself: with 5 open and rows of -3 and 4, the line of 4 may
// still use 5 - 3 = 2.
TEST(AdjustEntryMath, RemainingOrderQuantityCountsTheOtherRowsOfTheProduct)
{
    struct Case {
        const char* name;
        std::optional<double> open;
        Lines grid;
        QString product;
        double qty;
        double remaining;
    } cases[] = {
        {"one row, typed 7", 5.0, {line("A", "7")}, "A", 7, 5},
        {"one row, typed 3", 5.0, {line("A", "3")}, "A", 3, 5},
        {"another row of the product takes 3", 5.0, {line("A", "-3"), line("A", "4")}, "A", 4, 2},
        {"other products do not count", 5.0, {line("B", "-9"), line("A", "4")}, "A", 4, 5},
        {"codes compare without case", 5.0, {line("a", "-2"), line("A", "1")}, "A", 1, 3},
        {"product not on the order", std::nullopt, {line("A", "4")}, "A", 4, 0},
        {"already over-used", -1.0, {line("A", "2")}, "A", 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(remainingOrderQty(c.open, c.grid, c.product, c.qty), c.remaining) << c.name;
}

TEST(AdjustEntryMath, ProductionUseTakesNoMoreThanTheOrderHasOpen)
{
    // The sign of the typed number does not matter: 3 and -3 both give -3. Above the open quantity
    // the result is cut, so 7 with 5 open gives -5, and with 0 open nothing is taken.
    struct Case {
        double typed, remaining, qty;
    } cases[] = {{7, 5, -5}, {3, 5, -3}, {-3, 5, -3}, {5, 5, -5}, {4, 0, 0}, {4, -1, -1}, {2, 2.5, -2}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(productionUseQty(c.typed, c.remaining), c.qty) << c.typed << " open " << c.remaining;
}

TEST(AdjustEntryMath, AQuantityEditSetsTheAmountOrEmptiesTheBatchOfAnOutgoingLine)
{
    // The amount is recomputed as 4 * 2.5 = 10, replacing the stale 0. The batch document is
    // emptied, while the typed warehouse stays, because on an incoming line the operator chooses
    // it.
    Line in = line("A", "4", "2.5", "0");
    in[cBatchFaktur] = "HP-1";
    in[cGudang] = "G1";
    applyQuantity(in);
    EXPECT_EQ(in[cJumlah], "10");
    EXPECT_EQ(in[cBatchFaktur], "");
    EXPECT_EQ(in[cGudang], "G1");

    // Zero is handled like an outgoing quantity: warehouse, batch, expiry, price and amount are
    // cleared, since they have to come from a cost layer picked for the new quantity.
    for (const char* qty : {"-4", "0"}) {
        Line out = line("A", qty, "2.5", "-10");
        out[cGudang] = "G1";
        out[cBatchNo] = "B1";
        out[cExpDate] = "01-01-2030";
        out[cBatchFaktur] = "AD-1";
        applyQuantity(out);
        EXPECT_EQ(out[cQty], qty);
        for (int c : {cGudang, cBatchNo, cExpDate, cBatchFaktur})
            EXPECT_EQ(out[c], "") << qty << " col " << c;
        EXPECT_EQ(out[cHarga], "0");
        EXPECT_EQ(out[cJumlah], "0");
    }
}

TEST(AdjustEntryMath, APickedLayerCoversProductionUseOverSeveralBatchesButNotAnAdjustment)
{
    // The layer holds 4 units at 1.5, less than the 10 that the line asks for, so the two kinds
    // must give different grids.
    Layer layer;
    layer.batchNo = "B7";
    layer.batchFaktur = "AD-260301001";
    layer.gudang = "G1";
    layer.qty = 4;
    layer.harga = 1.5;
    layer.expDate = QDate(2027, 6, 30);

    // Production use takes the 4 at 1.5 = 6 and appends the missing 6 after line C, without price,
    // to wait for a layer of its own. An adjustment keeps its whole 10 on the one layer, 10 * 1.5
    // = 15, although the layer holds 4.
    struct Case {
        const char* kind;
        QStringList after;
    } cases[] = {
        {"R", {"A:-4:1.5:-6", "C:-1:0:0", "A:-6:0:0"}},
        {"A", {"A:-10:1.5:-15", "C:-1:0:0"}},
    };
    for (const Case& c : cases) {
        // applyLayer changes the grid in place, so each kind starts from a fresh one.
        Lines grid{line("A", "-10"), line("C", "-1")};
        grid[0][cNama] = "Bahan A";
        grid[0][cUnit] = "KG";
        grid[0][cKet] = "catatan";
        applyLayer(grid, 0, layer, c.kind);
        EXPECT_EQ(shape(grid), c.after) << c.kind;
        EXPECT_EQ(grid[0][cBatchNo], "B7");
        EXPECT_EQ(grid[0][cBatchFaktur], "AD-260301001");
        EXPECT_EQ(grid[0][cGudang], "G1");
        EXPECT_EQ(grid[0][cExpDate], "2027-06-30");
    }
    // The rest of production use: same product, name, unit and note, numbered as its row, without batch.
    Lines grid{line("A", "-10"), line("C", "-1")};
    grid[0][cNama] = "Bahan A";
    grid[0][cUnit] = "KG";
    grid[0][cKet] = "catatan";
    applyLayer(grid, 0, layer, "R");
    const Line& rest = grid[2];
    EXPECT_EQ(rest[cNo], "3");
    EXPECT_EQ(rest[cNama], "Bahan A");
    EXPECT_EQ(rest[cUnit], "KG");
    EXPECT_EQ(rest[cKet], "catatan");
    for (int col : {cGudang, cBatchNo, cExpDate, cBatchFaktur})
        EXPECT_EQ(rest[col], "");

    // A layer that covers the line leaves one line.
    Lines covered{line("A", "-3")};
    // The line asks for 3 and the layer holds 4, so no rest is appended, and the amount is 3 * 1.5
    // = 4.5.
    applyLayer(covered, 0, layer, "R");
    EXPECT_EQ(shape(covered), QStringList{"A:-3:1.5:-4.5"});
}

TEST(AdjustEntryMath, AnExpiryShowsOnlyForABatchWithADateAfter1990)
{
    // Both conditions must hold. The last day of 1990 still counts as no date and the next day is
    // shown; a batch of blanks counts as no batch.
    struct Case {
        QString batch;
        QDate exp;
        QString text;
    } cases[] = {
        {"B1", QDate(2027, 1, 2), "2027-01-02"},
        {"B1", QDate(), ""},
        {"B1", QDate(1990, 12, 31), ""},
        {"B1", QDate(1991, 1, 1), "1991-01-01"},
        {"", QDate(2027, 1, 2), ""},
        {"  ", QDate(2027, 1, 2), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expiryText(c.batch, c.exp), c.text) << c.batch.toStdString() << " " << c.exp.toString().toStdString();
}

TEST(AdjustEntryMath, SplittingAUnitOffAProductionOutputLineKeepsTheTotal)
{
    struct Case {
        const char* name;
        Lines grid;
        int row;
        bool split;
        QStringList after;
    } cases[] = {
        {"middle line: the one below moves to the end",
         {line("A", "3", "2", "6"), line("B", "2", "5", "10"), Line()}, 0, true,
         {"A:2:2:4", "A:1:2:2", "B:2:5:10"}},
        {"last line with a spare row", {line("A", "3", "2", "6"), Line()}, 0, true, {"A:2:2:4", "A:1:2:2"}},
        {"last line without a spare row", {line("A", "3", "2", "6")}, 0, true, {"A:2:2:4", "A:1:2:2"}},
        {"a line of 1 is not split", {line("A", "1", "2", "2"), Line()}, 0, false, {"A:1:2:2", ":0:0:0"}},
        {"below 1 is not split", {line("A", "0.5", "2", "1"), Line()}, 0, false, {"A:0.5:2:1", ":0:0:0"}},
        {"the empty last row is not split", {line("A", "3", "2", "6"), Line()}, 1, false, {"A:3:2:6", ":0:0:0"}},
        {"beyond the grid", {line("A", "3", "2", "6")}, 4, false, {"A:3:2:6"}},
    };
    for (Case& c : cases) {
        // Empty rows are rewritten with "0" in quantity, price and amount, so that shape gives
        // ":0:0:0" for them as the expected lists say.
        for (Line& l : c.grid)
            if (!l.keyed())
                l = line("");
        const double before = linesTotal(c.grid);
        EXPECT_EQ(splitUnit(c.grid, c.row), c.split) << c.name;
        QStringList keyed;
        for (const QString& s : shape(c.grid))
            keyed << s;
        // Just the leading rows are compared, so spare rows that remain behind them do not fail a
        // case.
        EXPECT_EQ(keyed.mid(0, c.after.size()), c.after) << c.name;
        // The total holds because 3 at 2 = 6 becomes 2 at 2 = 4 and 1 at 2 = 2. It is checked for
        // the refused splits as well, which must leave the amounts alone.
        EXPECT_DOUBLE_EQ(linesTotal(c.grid), before) << c.name;
    }
}

TEST(AdjustEntryMath, TheSplitOffUnitHasNoSerialAndItsNeighboursNumbersFollow)
{
    Lines grid{line("A", "3", "2", "6"), line("B", "2", "5", "10"), Line()};
    grid[0][cNo] = "1";
    grid[0][cBatchNo] = "SN-1";
    grid[0][cBatchFaktur] = "BATCH";
    grid[0][cGudang] = "G1";
    grid[1][cNo] = "2";
    grid[1][cBatchNo] = "SN-B";
    // The new line goes in at index 1 and pushes B to index 2. It inherits batch document and
    // warehouse, but not SN-1: one serial must not stand on two lines. B keeps its own serial and
    // is renumbered from 2 to 3.
    ASSERT_TRUE(splitUnit(grid, 0));
    EXPECT_EQ(grid[1][cNo], "2");
    EXPECT_EQ(grid[1][cBatchNo], "");
    EXPECT_EQ(grid[1][cBatchFaktur], "BATCH");
    EXPECT_EQ(grid[1][cGudang], "G1");
    EXPECT_EQ(grid[2][cNo], "3");
    EXPECT_EQ(grid[2][cBatchNo], "SN-B");
    // Three splits make three lines of one.
    Lines one{line("A", "3", "2", "6")};
    // The first call gives 2 and 1, the second 1, 1 and 1. The third finds a quantity of 1 in row
    // 0 and returns false.
    ASSERT_TRUE(splitUnit(one, 0));
    ASSERT_TRUE(splitUnit(one, 0));
    EXPECT_FALSE(splitUnit(one, 0));
    EXPECT_EQ(shape(one), (QStringList{"A:1:2:2", "A:1:2:2", "A:1:2:2"}));
}

TEST(AdjustEntryMath, TheTotalCountsEveryLineWithAProductWhereverItStands)
{
    // 10 - 2.5 = 7.5. The 99 is left out because its line has no product, the lines below that gap
    // still count, and an amount that is no number adds 0.
    const Lines grid{line("A", "1", "1", "10"), line("", "0", "0", "99"), line("B", "-1", "2", "-2.5"),
                     line("C", "1", "1", "abc")};
    EXPECT_DOUBLE_EQ(linesTotal(grid), 7.5);
    EXPECT_DOUBLE_EQ(linesTotal({}), 0);
}

TEST(AdjustEntryMath, LinesTakenOverFromAnOrderOrAResult)
{
    const QList<SourceLine> source{
        {"A", "Bahan A", "KG", 4, 10.125, "SN1"},
        {"B", "", "", 0, 5, "SN2"},
        {"C", "Bahan C", "PCS", -2, 0, ""},
        {"D", "Bahan D", "PCS", 3, 1, "SN4"},
    };
    // Lines with a quantity of 0 or less are skipped, and the numbering runs over the kept ones,
    // so D becomes number 2. An order gives negative quantities without price or batch, as those
    // come from the layers picked later.
    const Lines order = productionLines("R", source, "BATCH", "catatan");
    EXPECT_EQ(shape(order), (QStringList{"A:-4:0:0", "D:-3:0:0"}));
    EXPECT_EQ(order[0][cNo], "1");
    EXPECT_EQ(order[1][cNo], "2");
    EXPECT_EQ(order[0][cBatchFaktur], "");
    EXPECT_EQ(order[0][cBatchNo], "");
    EXPECT_EQ(order[1][cKet], "catatan");

    // A result keeps the sign, the serial and the given batch. The price is derived from the
    // amount and not the reverse: D shows 0.33 beside an amount of 1, although 3 * 0.33 is 0.99.
    const Lines result = productionLines("G", source, "BATCH", "catatan");
    // 10.125 / 4 = 2.53125 -> 2.53; 10.125 -> 10.12 (the half to the even 2); 1 / 3 -> 0.33.
    EXPECT_EQ(shape(result), (QStringList{"A:4:2.53:10.12", "D:3:0.33:1"}));
    EXPECT_EQ(result[0][cBatchFaktur], "BATCH");
    EXPECT_EQ(result[0][cBatchNo], "SN1");
    EXPECT_EQ(result[0][cNama], "Bahan A");
    EXPECT_EQ(result[0][cUnit], "KG");
    EXPECT_EQ(result[0][cGudang], "");
    EXPECT_EQ(result[0][cExpDate], "");
}

}  // namespace
