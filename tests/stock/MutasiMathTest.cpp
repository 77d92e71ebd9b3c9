// The transfer grid arithmetic as tables: the validation's first refusal, the voucher amounts, a quantity or
// price typed, the batch pick, the destination fill-down, which cells open and what Copy From brings.
#include "stock/MutasiMath.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "QStringPrinters.h"

namespace {

using TC = clsMutasi;

// A transfer line: product, source, destination, quantity, batch and batch document as cell texts.
mutasi::Line transferLine(const QString& p, const QString& from = QStringLiteral("W1"), const QString& to = QStringLiteral("W2"),
                          const QString& qty = QStringLiteral("1"), const QString& batch = QStringLiteral("X"),
                          const QString& batchDoc = QStringLiteral("OB1"))
{
    // The defaults make a line the validation accepts as it stands (W1 to W2, quantity 1, batch X,
    // document OB1), so a case below spells out only the cell it is about.
    mutasi::Line l;
    l[TC::ColProduk] = p;
    l[TC::ColGudang] = from;
    l[TC::ColGudang2] = to;
    l[TC::ColQty] = qty;
    l[TC::ColBatch] = batch;
    l[TC::ColBatchFaktur] = batchDoc;
    return l;
}

}  // namespace

// Expected rows count from 1 over all lines, empty ones included: a fault in the line behind a gap
// is reported in row 3. Row and column stay 0 when there is no cell to point at, as for a pass or
// a grid without any product. Of two duplicate lines the first is named, and a different source
// does not tell them apart: A from W1 and A from W3, both to W2 with batch X, are refused at row
// 1.
TEST(MutasiMath, TheValidationGivesTheFirstRefusalOfTheGrid)
{
    const mutasi::Line empty;
    struct Case {
        const char* name;
        mutasi::Lines lines;
        const char* message;
        int row, col;
    } cases[] = {
        {"ok, the empty row passed over", {transferLine("A"), empty}, "", 0, 0},
        {"no line", {empty}, "Detail Transaksi tidak ada...!!!", 0, 0},
        {"no source", {transferLine("A"), transferLine("B", "")}, "Gudang tidak boleh kosong...!!!", 2, TC::ColGudang},
        {"no destination", {transferLine("A", "W1", "")}, "Gudang Tujuan tidak boleh kosong...!!!", 1, TC::ColGudang2},
        {"destination is the source", {transferLine("A", "W1", "w1")}, "Gudang Tujuan Tidak boleh sama dengan asal...!!!", 1,
         TC::ColGudang2},
        {"quantity 0", {transferLine("A", "W1", "W2", "0")}, "Qty harus lebih besar dari NOL ...!!!", 1, TC::ColQty},
        {"quantity negative", {transferLine("A", "W1", "W2", "-2")}, "Qty harus lebih besar dari NOL ...!!!", 1, TC::ColQty},
        {"a later transfer as batch document", {transferLine("A", "W1", "W2", "1", "X", "MT-260310002")},
         "No. Batch Mutasi MT-260310002 yang di pilih salah...!!!", 1, TC::ColBatchFaktur},
        {"an earlier transfer and a receipt pass", {transferLine("A", "W1", "W2", "1", "X", "MT-260309001"),
                                                    transferLine("B", "W1", "W2", "1", "X", "ZZ-1")}, "", 0, 0},
        {"the same product, batch and destination", {transferLine("A"), transferLine("B"), transferLine("A", "W3")},
         "Terdapat penginputan barang yang sama ...!!!", 1, TC::ColProduk},
        {"another destination passes", {transferLine("A"), transferLine("A", "W1", "W3")}, "", 0, 0},
        {"lines after a gap are checked", {transferLine("A"), empty, transferLine("B", "W1", "")},
         "Gudang Tujuan tidak boleh kosong...!!!", 3, TC::ColGudang2},
    };
    // Taken by non-const reference because validate writes into the lines it checks, as the block
    // after the loop shows.
    for (Case& c : cases) {
        // The second argument is the transfer's own number, against which a batch document is
        // measured. MT-260310002 comes after it and is refused, MT-260309001 comes before it and
        // passes; ZZ-1 is no transfer number and passes although it sorts later.
        const mutasi::Refusal r = mutasi::validate(c.lines, QStringLiteral("MT-260310001"));
        EXPECT_EQ(r.message, QLatin1String(c.message)) << c.name;
        EXPECT_EQ(r.row, c.row) << c.name;
        EXPECT_EQ(r.col, c.col) << c.name;
    }
    // On the way: no amount on a row without product, an expiry that is no date cleared.
    mutasi::Lines lines{transferLine("A"), empty};
    lines[0][TC::ColExpDate] = QStringLiteral("besok");
    lines[1][TC::ColJumlah] = QStringLiteral("12");
    // The refusal is ignored here; only the cells the call changes matter. The amount is reset to
    // the text "0", while the expiry becomes empty.
    mutasi::validate(lines, QStringLiteral("MT-1"));
    EXPECT_EQ(lines[0][TC::ColExpDate], QString());
    EXPECT_EQ(lines[1][TC::ColJumlah], QStringLiteral("0"));
}

// First case traced: 3 x 1000.50 is 3001.50 gross, 10 percent of it is 300.15, which leaves
// 2701.35. A negative percentage counts as no discount, so 2 x 100 stays 200.
TEST(MutasiMath, VoucherAmountsRoundGrossAndDiscountHalfUp)
{
    struct Case {
        const char *qty, *price, *percent;
        double discount, net;
    } cases[] = {
        {"3", "1000.50", "10", 300.15, 2701.35},
        {"1", "0.335", "0", 0, 0.34},
        {"2", "100", "-5", 0, 200},
        {"1", "0.05", "10", 0.01, 0.04},  // 0.005 rounds up
    };
    mutasi::Lines lines;
    for (const Case& c : cases) {
        mutasi::Line l = transferLine("A", "W1", "W2", QLatin1String(c.qty));
        l[TC::ColHarga2] = QLatin1String(c.price);
        l[TC::ColPctDisc] = QLatin1String(c.percent);
        // Reads the quantity, the voucher price and the percentage from the line and writes the
        // discount and the net amount back into it. The cost columns play no part.
        mutasi::recalcInsurance(l);
        EXPECT_DOUBLE_EQ(l.number(TC::ColJlhDisc), c.discount) << c.price;
        EXPECT_DOUBLE_EQ(l.number(TC::ColJumlah2), c.net) << c.price;
        lines << l;
    }
    // With true the total adds up the net voucher amounts, here 2901.73 for the four lines.
    EXPECT_NEAR(mutasi::total(lines, true), 2701.35 + 0.34 + 200 + 0.04, 1e-9);
    // The total stops at the first line without product.
    lines.insert(1, mutasi::Line());
    // The empty line went in at index 1, so the three priced lines behind it no longer count
    // although they still hold their amounts.
    EXPECT_NEAR(mutasi::total(lines, true), 2701.35, 1e-9);
}

// The quantity is cleaned before the amounts are worked out: the sign is dropped and text after
// the number is cut, so "3abc" becomes 3 and 3 x 1.333 gives 3.999. A quantity of 0 also sets the
// unit cost to 0, so the former 7 is not kept in the line.
TEST(MutasiMath, ATypedQuantityTurnsPositiveAndZeroDropsTheCost)
{
    struct Case {
        const char* qty;
        const char* harga;
        const char* qtyAfter;
        const char* hargaAfter;
        const char* jumlahAfter;
    } cases[] = {
        {"-5", "2.5", "5", "2.5", "12.5"},
        {"3abc", "1.333", "3", "1.333", "3.999"},  // not rounded in the grid
        {"0", "7", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        mutasi::Line l = transferLine("A", "W1", "W2", QLatin1String(c.qty));
        l[TC::ColHarga] = QLatin1String(c.harga);
        // A voucher price of 2 is set to show that a changed quantity renews the voucher's net
        // amount as well as the cost amount: -5 becomes 5 and the net 10.
        l[TC::ColHarga2] = QStringLiteral("2");
        mutasi::applyQuantity(l);
        EXPECT_EQ(l[TC::ColQty], QLatin1String(c.qtyAfter)) << c.qty;
        EXPECT_EQ(l[TC::ColHarga], QLatin1String(c.hargaAfter)) << c.qty;
        EXPECT_EQ(l[TC::ColJumlah], QLatin1String(c.jumlahAfter)) << c.qty;
        EXPECT_DOUBLE_EQ(l.number(TC::ColJumlah2), 2 * l.number(TC::ColQty)) << c.qty;
    }
}

// A typed quantity is kept while the layer can cover it and cut to the layer's quantity otherwise:
// 10 against 4 becomes 4, while 3 stays 3. The expiry cell stays empty when the layer has no
// batch, when its date is invalid and for the date in 1990.
TEST(MutasiMath, APickedLayerCapsTheQuantityAndGivesItsExpiryOnlyWithABatch)
{
    struct Case {
        const char* qty;
        double layerQty;
        const char* batch;
        QDate exp;
        const char* qtyAfter;
        const char* expAfter;
    } cases[] = {
        {"10", 4, "B1", QDate(2027, 1, 31), "4", "2027-01-31"},
        {"3", 4, "B1", QDate(1990, 12, 31), "3", ""},
        {"3", 4, "", QDate(2027, 1, 31), "3", ""},
        {"3", 4, "B1", QDate(), "3", ""},
    };
    for (const Case& c : cases) {
        // Source, batch and batch document start empty, so the W5 and OB7 checked below can only
        // have come from the layer.
        mutasi::Line l = transferLine("A", "", "W2", QLatin1String(c.qty), "", "");
        // The layer is given by position: batch, batch document, warehouse, quantity, unit cost,
        // expiry. Swapping the two texts at the front would still compile.
        mutasi::applyLayer(l, {QLatin1String(c.batch), QStringLiteral("OB7"), QStringLiteral("W5"), c.layerQty, 2.5, c.exp});
        EXPECT_EQ(l[TC::ColQty], QLatin1String(c.qtyAfter)) << c.qty << c.batch;
        EXPECT_EQ(l[TC::ColExpDate], QLatin1String(c.expAfter)) << c.qty << c.batch;
        EXPECT_EQ(l[TC::ColGudang], QStringLiteral("W5"));
        EXPECT_EQ(l[TC::ColBatchFaktur], QStringLiteral("OB7"));
        // The amount follows the quantity after the cut: 10 typed against a layer of 4 costs 4 x
        // 2.5 = 10, not 25.
        EXPECT_DOUBLE_EQ(l.number(TC::ColJumlah), l.number(TC::ColQty) * 2.5);
    }
}

// The comparison with the source covers only the line whose destination is being chosen. Lines
// filled from it are not compared, so the second line ends with W2 on both sides.
TEST(MutasiMath, ADestinationFillsDownButNeverTheLinesOwnSource)
{
    mutasi::Lines lines{transferLine("A", "W1", "W2"), transferLine("B", "W2", ""), transferLine("C", "W1", ""),
                        mutasi::Line()};
    lines[0][TC::ColGudang2] = QStringLiteral("W3");
    lines[0][TC::ColGudang2] = QStringLiteral("W2");
    // The row is an index from 0 here, unlike the rows of validate and mayEdit, which count from
    // 1.
    EXPECT_TRUE(mutasi::chooseDestination(lines, 0));
    // Filled into every line with a product and none, even where it is that line's source.
    EXPECT_EQ(lines[1][TC::ColGudang2], QStringLiteral("W2"));
    EXPECT_EQ(lines[2][TC::ColGudang2], QStringLiteral("W2"));
    // A line without product is not filled, so the empty row at the end of the grid stays empty.
    EXPECT_EQ(lines[3][TC::ColGudang2], QString());
    lines[2][TC::ColGudang2] = QStringLiteral("W1");
    // Choosing the line's own source, W1, returns false and empties the cell instead of restoring
    // the W2 it held before.
    EXPECT_FALSE(mutasi::chooseDestination(lines, 2));
    EXPECT_EQ(lines[2][TC::ColGudang2], QString());
    mutasi::Line bare;
    mutasi::Lines none{bare};
    EXPECT_FALSE(mutasi::chooseDestination(none, 0));  // both empty
}

// The voucher mode turns the grid round: quantity, unit and destination close, while the voucher
// price and the discount percentage open. The unit cost and the amounts tested outside that mode
// are closed, since they are worked out and not typed.
TEST(MutasiMath, CellsOpenFromTheTopAndByMode)
{
    // One filled line and two empty ones: row 2 opens for a product because row 1 has one, and row
    // 3 stays closed while row 2 has none.
    const mutasi::Lines lines{transferLine("A"), mutasi::Line(), mutasi::Line()};
    struct Case {
        int row, col;
        bool voucher, open;
    } cases[] = {
        {1, TC::ColProduk, false, true},   {1, TC::ColPick, false, true},      {1, TC::ColBatch, false, true},
        {1, TC::ColUnit, false, true},     {1, TC::ColQty, false, true},       {1, TC::ColGudang2, false, true},
        {1, TC::ColKeterangan, false, true}, {1, TC::ColGudang, false, false}, {1, TC::ColHarga, false, false},
        {1, TC::ColJumlah, false, false},  {1, TC::ColExpDate, false, false},  {1, TC::ColBatchFaktur, false, false},
        {1, TC::ColNama, false, false},    {1, TC::ColJumlah2, false, false},  {2, TC::ColProduk, false, true},
        {3, TC::ColProduk, false, false},  {1, TC::ColHarga2, true, true},     {1, TC::ColPctDisc, true, true},
        {1, TC::ColQty, true, false},      {1, TC::ColGudang2, true, false},   {1, TC::ColUnit, true, false},
        {1, TC::ColCur, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mutasi::mayEdit(lines, c.row, c.col, c.voucher), c.open) << c.row << "/" << c.col << "/" << c.voucher;
}
