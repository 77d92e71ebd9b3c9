// The stock card builder of clsStock: the opening from each source (live layers, a snapshot, movements only, a
// never-closed location) agrees with the movements, every kind of row, the pruning, the filters and failures.
#include "StockViewsFixture.h"

#include "costing/CostReplay.h"
#include "masters/products/clsStock.h"

#include <QMap>

using namespace testsupport;

namespace {

// A document line of batch X. Receipts give a price per unit, while sales give the cost of the
// whole line in amount: 3 sold from a layer at 2 carry 6.
DocLine line(const QString& stock, const QString& wh, double qty, const QString& batchDoc = QString(), double price = 0,
             double amount = 0)
{
    DocLine l;
    l.stockId = stock;
    l.wareHouseId = wh;
    l.batchNo = QStringLiteral("X");
    l.batchFaktur = batchDoc;
    l.qty = qty;
    l.price = price;
    l.amount = amount;
    return l;
}

// A header with its number and date only; cancellation, print state and the sale being returned
// are set by the tests that need them.
DocHeader doc(const QString& number, int y, int m, int d)
{
    DocHeader h;
    h.number = number;
    h.date = QDate(y, m, d);
    return h;
}

// A quantity and its value, summed over report rows. Both start at 0, so a new map entry can be
// added to at once and a key that is not in the map reads as nothing in stock.
struct Position {
    double qty = 0;
    double value = 0;
};

}  // namespace

// Tests of the stock card, which shows an opening and the movements of a period for each product
// and warehouse. Months are closed by the tests themselves through closeMonth(), and history()
// builds the longer story that the opening test relies on.
class StockCard : public StockViewsTest {
protected:
    void SetUp() override
    {
        StockViewsTest::SetUp();
        // A close date before any document, so every month counts as open until closeMonth() is
        // called.
        dCloseDate = QDate(1999, 12, 31);
        for (const char* p : {"P1", "P2", "P3"})
            product(QString::fromLatin1(p));
        warehouse(QStringLiteral("W1"));
        warehouse(QStringLiteral("W2"));
    }

    // Closes the month ending on `end` as the month-end close leaves it: the month replayed (which also keeps
    // the snapshot of the month before), every layer's remainder carried into InitQty/InitBal, used-up layers
    // gone, a close row written.
    void closeMonth(const QDate& end)
    {
        // The replay has to come first, because the update below folds the quantities and costs it
        // worked out. A failed assertion leaves only closeMonth(); the calling test goes on.
        ASSERT_TRUE(costing::RecalcFIFO(end.toString(QStringLiteral("yyyyMMdd")), false));
        // The November layer of P1 from B1 has 10 in at 20 and 3 out at 6, so it is carried as 7
        // at 14. Clearing the month's columns in the same statement keeps the next month from
        // counting them again.
        exec(QStringLiteral("update Inv_FIFO set InitQty = InitQty + InQty - OutQty, InitBal = InitBal + Total - OutBal,"
                            " InQty = 0, Total = 0, OutQty = 0, OutBal = 0 where PTID = ? and LOID = ?"),
             {sPTID, sLOID});
        // This must follow the fold: before it, a layer received in the month still has InitQty 0
        // and would be deleted together with its stock.
        exec(QStringLiteral("delete from Inv_FIFO where PTID = ? and LOID = ? and InitQty = 0"), {sPTID, sLOID});
        // dCloseDate still holds the previous close at this point and is stored as Last_CloseDate,
        // so it may be moved on only afterwards.
        exec(QStringLiteral("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) values (?, ?, 'ORV', ?, ?)"),
             {sPTID, sLOID, end, dCloseDate});
        dCloseDate = end;
    }

    // Four months of documents, November to January closed, February running; a second location L2, never
    // closed, with its own warehouse W3.
    void history()
    {
        // sale lines carry the cost the replay gives their stock lines, as a cancelled sale's layer reads them
        addReceipt(doc(QStringLiteral("B1"), 2023, 11, 5), {line(QStringLiteral("P1"), QStringLiteral("W1"), 10, {}, 2),
                                                          line(QStringLiteral("P2"), QStringLiteral("W1"), 5, {}, 3)});
        // Takes 3 of the 10 at cost 2, hence 6; P1 closes November with 7 in W1.
        addSale(doc(QStringLiteral("S1"), 2023, 11, 20), {line(QStringLiteral("P1"), QStringLiteral("W1"), 3, QStringLiteral("B1"), 0, 6)});
        closeMonth(QDate(2023, 11, 30));
        // Moves 4 of those 7 to W2, where they form a layer named M1 that the January document U1
        // draws on.
        DocLine moved = line(QStringLiteral("P1"), QStringLiteral("W1"), 4, QStringLiteral("B1"));
        moved.wareHouseId2 = QStringLiteral("W2");
        addStockDocument(QStringLiteral("M"), doc(QStringLiteral("M1"), 2023, 12, 10), {moved});
        addStockDocument(QStringLiteral("A"), doc(QStringLiteral("A1"), 2023, 12, 12),
                         {line(QStringLiteral("P2"), QStringLiteral("W1"), -1, QStringLiteral("B1"))});
        // With 3 left from B1, these 6 bring P1 in W1 to 9, the opening expected for 1 January.
        addReceipt(doc(QStringLiteral("B2"), 2023, 12, 20), {line(QStringLiteral("P1"), QStringLiteral("W1"), 6, {}, 2.5)});
        closeMonth(QDate(2023, 12, 31));
        // Sold on 5 January and cancelled on the 25th, so the 2 go out and come back within one
        // month and the balance does not change.
        DocHeader s2 = doc(QStringLiteral("S2"), 2024, 1, 5);
        s2.cancelDate = QDate(2024, 1, 25);
        addSale(s2, {line(QStringLiteral("P1"), QStringLiteral("W1"), 2, QStringLiteral("B2"), 0, 5)});
        // The sale being returned belongs to November, a month already closed when the return is
        // booked.
        DocHeader c1 = doc(QStringLiteral("C1"), 2024, 1, 8);
        c1.fakturJual = QStringLiteral("S1");
        addSalesReturn(c1, {line(QStringLiteral("P1"), QStringLiteral("W1"), 1)});
        addPurchaseReturn(doc(QStringLiteral("R1"), 2024, 1, 15), {line(QStringLiteral("P2"), QStringLiteral("W1"), 1, QStringLiteral("B1"))});
        addStockDocument(QStringLiteral("G"), doc(QStringLiteral("G1"), 2024, 1, 20),
                         {line(QStringLiteral("P2"), QStringLiteral("W1"), 2, {}, 4, 8)});
        addStockDocument(QStringLiteral("R"), doc(QStringLiteral("U1"), 2024, 1, 22),
                         {line(QStringLiteral("P1"), QStringLiteral("W2"), -1, QStringLiteral("M1"))});
        closeMonth(QDate(2024, 1, 31));
        addReceipt(doc(QStringLiteral("B3"), 2024, 2, 3), {line(QStringLiteral("P2"), QStringLiteral("W1"), 4, {}, 3)});
        addSale(doc(QStringLiteral("S3"), 2024, 2, 5), {line(QStringLiteral("P1"), QStringLiteral("W1"), 2, QStringLiteral("B2"), 0, 5)});
        // Printed but not posted. The stock card counts it, and it is the last -1 in the balance
        // of P2.
        DocHeader printed = doc(QStringLiteral("S4"), 2024, 2, 12);
        printed.posted = false;
        printed.printed = true;
        addSale(printed, {line(QStringLiteral("P2"), QStringLiteral("W1"), 1, QStringLiteral("B1"), 0, 3)});
        // February is replayed but not closed, so the live layers hold the carried quantities and
        // the month's movements side by side.
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false));

        exec(QStringLiteral("insert into setLokasi (PTID, COMID, LONAMA) values (?, 'L2', 'Second')"), {sPTID});
        warehouse(QStringLiteral("W3"), sPTID, QStringLiteral("L2"));
        // The document helpers book under the location in sLOID, so it is switched to L2 for two
        // documents and then put back; later lookups and builds expect the login location.
        const QString login = sLOID;
        sLOID = QStringLiteral("L2");
        // L2 gets documents but neither a close nor a replay, so its opening can come from nothing
        // but its movements.
        addReceipt(doc(QStringLiteral("B9"), 2023, 12, 1), {line(QStringLiteral("P1"), QStringLiteral("W3"), 7, {}, 1)});
        addSale(doc(QStringLiteral("S9"), 2024, 2, 20), {line(QStringLiteral("P1"), QStringLiteral("W3"), 2, QStringLiteral("B9"), 0, 2)});
        sLOID = login;
    }

    // A stock card of every product and warehouse W1..W3 of the company.
    bool build(clsStock& s, const QDate& from, const QDate& to, bool saldoNol = false, bool isMax = false, bool isMin = false)
    {
        // Sets every filter the card needs except the category. W3 belongs to L2, yet is chosen as
        // well: the choice is by company, which brings both locations into one report.
        s.setR_Date1(from);
        s.setR_Date2(to);
        // The product range is compared as text, and these two ends enclose the codes P1 to P3.
        s.setR_Stock1(QStringLiteral("0"));
        s.setR_Stock2(QStringLiteral("zzzzzzzzzz"));
        s.setR_Gudang({QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3")});
        s.setR_Company({sPTID});
        s.setR_SaldoNol(saldoNol);
        return s.OpenReportDetail(isMax, isMin);
    }

    // Per "location/product/warehouse": the opening and the balance (opening + in - out) of the built card.
    QMap<QString, QPair<Position, Position>> positions(clsStock& s)
    {
        QMap<QString, QPair<Position, Position>> out;
        db::Recordset* rs = s.DataSource(0);
        EXPECT_TRUE(rs->isOpen());
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // The location name is part of the key because both locations stock P1.
            const QString key = rs->text(QStringLiteral("lonama")) + QLatin1Char('/') + rs->text(QStringLiteral("StockId"))
                                + QLatin1Char('/') + rs->text(QStringLiteral("gudang_id"));
            // A product and warehouse has several rows, one opening and one for each movement, so
            // both positions are added up over all of them.
            auto& p = out[key];
            p.first.qty += rs->number(QStringLiteral("QtyAwal"));
            p.first.value += rs->number(QStringLiteral("SaldoAwal"));
            p.second.qty += rs->number(QStringLiteral("QtyAwal")) + rs->number(QStringLiteral("QtyIn")) - rs->number(QStringLiteral("QtyOut"));
            p.second.value += rs->number(QStringLiteral("SaldoAwal")) + rs->number(QStringLiteral("SaldoIn"))
                              - rs->number(QStringLiteral("SaldoOut"));
        }
        return out;
    }
};

// Whatever day the card starts on, opening plus movements up to the same end must give the same
// balance. The card starting in 2000 supplies that balance, and each other start makes the builder
// take its opening from a different source.
TEST_P(StockCard, EveryOpeningSourceAgreesWithTheMovements)
{
    history();
    const QDate end(2024, 2, 29);
    // the movements alone, from before the first document
    clsStock all;
    ASSERT_TRUE(build(all, QDate(2000, 1, 1), end));
    const auto truth = positions(all);
    all.RemoveTempTable();
    // a few balances worked out by hand, so that the movements themselves are right
    const QString here = cnn().scalar(QStringLiteral("select LONAMA from setLokasi where PTID = ? and COMID = ?"), {sPTID, sLOID}).toString();
    EXPECT_DOUBLE_EQ(truth.value(here + QStringLiteral("/P1/W1")).second.qty, 8);  // 10-3-4+6-2+2+1-2
    // M1 brought 4 in and U1 took 1 out.
    EXPECT_DOUBLE_EQ(truth.value(here + QStringLiteral("/P1/W2")).second.qty, 3);
    EXPECT_DOUBLE_EQ(truth.value(here + QStringLiteral("/P2/W1")).second.qty, 8);  // 5-1-1+2+4-1
    EXPECT_DOUBLE_EQ(truth.value(QStringLiteral("Second/P1/W3")).second.qty, 5);

    struct Case {
        const char* what;
        QDate start;
        double openingP1W1;
    };
    // For P1 in W1: February opens at 10, and S3 on the 5th leaves 8 by the 10th; November closed
    // at 7, and the transfer of 4 leaves 3 by 15 December. On 10 November only the receipt of 10
    // has been booked.
    const Case cases[] = {
        {"the day after the last close: the live layers", QDate(2024, 2, 1), 10},
        {"after the last close: layers and the movements since", QDate(2024, 2, 10), 8},
        {"inside a closed month: the snapshot and the movements since", QDate(2023, 12, 15), 3},
        {"the first day of a closed month: its snapshot alone", QDate(2024, 1, 1), 9},
        {"no snapshot before: the movements from the start", QDate(2023, 11, 10), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsStock s;
        ASSERT_TRUE(build(s, c.start, end));
        const auto got = positions(s);
        s.RemoveTempTable();
        EXPECT_DOUBLE_EQ(got.value(here + QStringLiteral("/P1/W1")).first.qty, c.openingP1W1);
        // the never-closed location takes everything since 2000 into its opening
        if (c.start > QDate(2023, 12, 1)) {
            // B9 with 7 is dated 1 December and S9 falls on 20 February, after every start tested.
            // For the November start B9 lies inside the period, so the opening would not be 7.
            EXPECT_DOUBLE_EQ(got.value(QStringLiteral("Second/P1/W3")).first.qty, 7);
        }
        // The walk goes over the keys of the full card, so a product and warehouse lost from a
        // shorter card reads as 0 and fails where stock is due.
        for (auto it = truth.begin(); it != truth.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            EXPECT_NEAR(got.value(it.key()).second.qty, it.value().second.qty, 1e-9);
            // Values may differ by a cent from rounding, while quantities must agree exactly but
            // for floating point noise.
            EXPECT_NEAR(got.value(it.key()).second.value, it.value().second.value, 0.011);
        }
    }
}

// Books one document of each kind and checks text, order and amounts of every row. The kind
// letters are not unique: A marks both openings and incoming adjustments, R both purchase returns
// and the incoming side of U1.
TEST_P(StockCard, EveryKindOfMovementOnItsRow)
{
    exec(QStringLiteral("insert into Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name) values (?, ?, 'V1', 'Vendor One')"),
         {sPTID, sLOID});
    exec(QStringLiteral("insert into Inv_Customer (PTID, LOID, Cust_Id, Cust_Name) values (?, ?, 'C1', 'Customer One')"),
         {sPTID, sLOID});
    DocLine noted = line(QStringLiteral("P1"), QStringLiteral("W1"), 10, {}, 2);
    addReceipt(doc(QStringLiteral("B1"), 2024, 2, 1), {noted});
    // The note on a receipt line must appear in square brackets at the end of its description.
    exec(QStringLiteral("update Inv_Pembelian_Detail set Keterangan = 'first' where NoFaktur = 'B1'"));
    addPurchaseReturn(doc(QStringLiteral("R1"), 2024, 2, 2), {line(QStringLiteral("P1"), QStringLiteral("W1"), 1, QStringLiteral("B1"))});
    // a return whose supplier is not registered and whose cost is not written
    exec(QStringLiteral("update Inv_Pembelian set Vendor_Id = 'VX' where NoFaktur = 'R1'"));
    // An unwritten cost must come out as 0 and not as an empty value; with the supplier unknown,
    // the description is the bare number R1.
    exec(QStringLiteral("update Inv_Pembelian_Detail set HPP = null where NoFaktur = 'R1'"));
    DocHeader s1 = doc(QStringLiteral("S1"), 2024, 2, 3);
    // The cancellation gives a second row, dated 6 February and numbered S1C, which brings the 2
    // back at their cost of 4.
    s1.cancelDate = QDate(2024, 2, 6);
    addSale(s1, {line(QStringLiteral("P1"), QStringLiteral("W1"), 2, QStringLiteral("B1"), 0, 4)});
    DocHeader c1 = doc(QStringLiteral("C1"), 2024, 2, 4);
    c1.fakturJual = QStringLiteral("S1");
    addSalesReturn(c1, {line(QStringLiteral("P1"), QStringLiteral("W1"), 1, {}, 0, 2)});
    // One document with both signs is split by line: +3 becomes an A row in, -2 a P row out, its
    // quantity and value shown without the minus.
    addStockDocument(QStringLiteral("A"), doc(QStringLiteral("A1"), 2024, 2, 5),
                     {line(QStringLiteral("P1"), QStringLiteral("W1"), 3, {}, 2, 6),
                      line(QStringLiteral("P1"), QStringLiteral("W1"), -2, QStringLiteral("B1"), 2, -4)});
    addStockDocument(QStringLiteral("R"), doc(QStringLiteral("U1"), 2024, 2, 6),
                     {line(QStringLiteral("P1"), QStringLiteral("W1"), 1, {}, 2, 2),
                      line(QStringLiteral("P1"), QStringLiteral("W1"), -1, QStringLiteral("B1"), 2, -2)});
    addStockDocument(QStringLiteral("G"), doc(QStringLiteral("G1"), 2024, 2, 7), {line(QStringLiteral("P1"), QStringLiteral("W1"), 4, {}, 1, 4)});
    // A transfer between two chosen warehouses gives two rows of equal quantity and value: M going
    // out of W1 and E coming into W2.
    DocLine moved = line(QStringLiteral("P1"), QStringLiteral("W1"), 5, QStringLiteral("B1"), 2, 10);
    moved.wareHouseId2 = QStringLiteral("W2");
    addStockDocument(QStringLiteral("M"), doc(QStringLiteral("M1"), 2024, 2, 8), {moved});
    // out of the warehouses chosen: an E row only where the receiving warehouse is chosen
    DocLine away = line(QStringLiteral("P1"), QStringLiteral("W1"), 1, QStringLiteral("B1"), 2, 2);
    // W9 is not among the warehouses chosen below, so M2 must show its outgoing row only.
    away.wareHouseId2 = QStringLiteral("W9");
    addStockDocument(QStringLiteral("M"), doc(QStringLiteral("M2"), 2024, 2, 9), {away});

    clsStock s;
    s.setR_Date1(QDate(2024, 2, 1));
    s.setR_Date2(QDate(2024, 2, 29));
    s.setR_Stock1(QStringLiteral("P1"));
    s.setR_Stock2(QStringLiteral("P1"));
    s.setR_Gudang({QStringLiteral("W1"), QStringLiteral("W2")});
    s.setR_Company({sPTID});
    ASSERT_TRUE(s.OpenReportDetail(false, false));
    QStringList got;
    db::Recordset* rs = s.DataSource(0);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(rs->text(QStringLiteral("Tipe")), rs->text(QStringLiteral("NoFaktur")), rs->text(QStringLiteral("Tgl")).left(10),
                        rs->text(QStringLiteral("gudang_id")), cell(rs->value(QStringLiteral("QtyIn"))),
                        cell(rs->value(QStringLiteral("QtyOut"))), cell(rs->value(QStringLiteral("SaldoIn"))))
               + QLatin1Char('|') + cell(rs->value(QStringLiteral("SaldoOut")));
    s.RemoveTempTable();
    // rows of one date and kind come in description order; the two opening rows share theirs
    std::sort(got.begin(), got.begin() + 2);
    // Each text reads kind, description, date, warehouse, quantity in and out, value in and out.
    // Apart from the two openings the list is compared unsorted, so the builder's order by date,
    // then kind, is checked too.
    EXPECT_EQ(got, (QStringList{
                       QStringLiteral("A|-Saldo Awal|2024-02-01|W1|0|0|0|0"),
                       QStringLiteral("A|-Saldo Awal|2024-02-01|W2|0|0|0|0"),
                       QStringLiteral("B|B1 - Vendor One ( V1 ) [first]|2024-02-01|W1|10|0|20|0"),
                       QStringLiteral("R|R1|2024-02-02|W1|0|1|0|0"),
                       QStringLiteral("S|S1 - Customer One ( C1 )|2024-02-03|W1|0|2|0|4"),
                       QStringLiteral("C|C1 - Customer One ( C1 )|2024-02-04|W1|1|0|2|0"),
                       QStringLiteral("A|A1|2024-02-05|W1|3|0|6|0"),
                       QStringLiteral("P|A1|2024-02-05|W1|0|2|0|4"),
                       QStringLiteral("C|S1C - Customer One ( C1 )|2024-02-06|W1|2|0|4|0"),
                       QStringLiteral("Q|U1|2024-02-06|W1|0|1|0|2"),
                       QStringLiteral("R|U1|2024-02-06|W1|1|0|2|0"),
                       QStringLiteral("G|G1|2024-02-07|W1|4|0|4|0"),
                       QStringLiteral("E|M1|2024-02-08|W2|5|0|10|0"),
                       QStringLiteral("M|M1|2024-02-08|W1|0|5|0|10"),
                       QStringLiteral("M|M2|2024-02-09|W1|0|1|0|2"),
                   }));
}

// Every case reads the same stock and changes only the filters. The rows are compared with their
// repeats, so a lost movement row shows up as well as a lost group.
TEST_P(StockCard, PruningAndFilters)
{
    exec(QStringLiteral("update Inv_Stock set Kategori_Id = 'K1' where StockId = 'P1'"));
    // P1: in and out again in W1 (nets to 0, stays); P2: nothing at all; P3: 5 in W2
    addReceipt(doc(QStringLiteral("B1"), 2024, 2, 1), {line(QStringLiteral("P1"), QStringLiteral("W1"), 2, {}, 1),
                                                     line(QStringLiteral("P3"), QStringLiteral("W2"), 5, {}, 1)});
    addSale(doc(QStringLiteral("S1"), 2024, 2, 2), {line(QStringLiteral("P1"), QStringLiteral("W1"), 2, QStringLiteral("B1"), 0, 2)});
    // P3 closes at 5 and P1 at 0, so limits of 5 and 1 put P3 exactly on its limit and P1 just
    // below. P2 has no limits at all.
    exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MinQty, MaxQty) values (?, ?, 'P3', 5, 5)"), {sPTID, sLOID});
    exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, MinQty, MaxQty) values (?, ?, 'P1', 1, 1)"), {sPTID, sLOID});
    struct Case {
        const char* what;
        bool saldoNol, isMax, isMin;
        QString kategori;
        QStringList expected;  // product/warehouse of the rows
    };
    // P1/W1 has an opening, a receipt and a sale; a quiet group has its opening row alone. With
    // zero balances shown, 3 products in 2 warehouses give 6 openings plus 3 movements. Under the
    // maximum, P3/W1 stays although it holds 0, because the limit is held against the product's
    // total of 5.
    const Case cases[] = {
        {"quiet groups go, a group that nets to 0 stays", false, false, false, {},
         {"P1/W1", "P1/W1", "P1/W1", "P3/W2", "P3/W2"}},
        {"with R_SaldoNol every product and warehouse", true, false, false, {},
         {"P1/W1", "P1/W1", "P1/W1", "P1/W2", "P2/W1", "P2/W2", "P3/W1", "P3/W2", "P3/W2"}},
        // P1 closes at 0, under its maximum 1: gone; P3 closes at 5, its maximum: stays; P2 has no limits
        {"maximum", true, true, false, {}, {"P2/W1", "P2/W2", "P3/W1", "P3/W2", "P3/W2"}},
        // P1 at 0 is not over its minimum 1: stays; P3 at 5 is its minimum: stays
        {"minimum", false, false, true, {}, {"P1/W1", "P1/W1", "P1/W1", "P3/W2", "P3/W2"}},
        {"both: the maximum applies", false, true, true, {}, {"P3/W2", "P3/W2"}},
        {"category", false, false, false, QStringLiteral("K1"), {"P1/W1", "P1/W1", "P1/W1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsStock s;
        s.setR_Kategori(c.kategori);
        s.setR_Date1(QDate(2024, 2, 1));
        s.setR_Date2(QDate(2024, 2, 29));
        s.setR_Stock1(QStringLiteral("0"));
        s.setR_Stock2(QStringLiteral("zzzzzzzzzz"));
        s.setR_Gudang({QStringLiteral("W1"), QStringLiteral("W2")});
        s.setR_Company({sPTID});
        s.setR_SaldoNol(c.saldoNol);
        ASSERT_TRUE(s.OpenReportDetail(c.isMax, c.isMin));
        QStringList got;
        db::Recordset* rs = s.DataSource(0);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            got << rs->text(QStringLiteral("StockId")) + QLatin1Char('/') + rs->text(QStringLiteral("gudang_id"));
        // Which rows remain is the question here, not their order, so the list is sorted to match
        // the expected one.
        std::sort(got.begin(), got.end());
        s.RemoveTempTable();
        EXPECT_EQ(got, c.expected);
    }
}

// Checks that odd codes are handled as data, that an empty choice still yields an open report, and
// that a failed build leaves none open. The three parts share one object, so each starts from the
// filters left by the one before.
TEST_P(StockCard, HostileCodesEmptyListsAndFailures)
{
    // A quote, a backslash, a space and a character that takes two UTF-16 units, then a long tail.
    // The first 20 units keep that character whole: 7 units and 13 of the x.
    const QString hostile = QStringLiteral("W'1\\ 😀") + QString(10000, QLatin1Char('x'));
    warehouse(hostile.left(20));
    addReceipt(doc(QStringLiteral("B1"), 2024, 2, 1), {line(QStringLiteral("P1"), hostile.left(20), 2, {}, 1)});
    clsStock s;
    s.setR_Date1(QDate(2024, 2, 1));
    s.setR_Date2(QDate(2024, 2, 29));
    s.setR_Stock1(QStringLiteral("P1"));
    // As text this end sorts after P1, so the product is still inside the range.
    s.setR_Stock2(QStringLiteral("P1'"));
    // The short code is a registered warehouse; the full string of more than 10000 characters
    // matches none and must simply find nothing.
    s.setR_Gudang({hostile.left(20), hostile});
    // Joined into the statement as text, the second company would end the list and drop the table;
    // the check on Inv_Stock below shows that it was only compared.
    s.setR_Company({sPTID, QStringLiteral("'); drop table Inv_Stock; --")});
    s.setR_Kategori(QString());
    ASSERT_TRUE(s.OpenReportDetail(false, false));
    // The opening row and the receipt B1, both in the warehouse with the odd code.
    EXPECT_EQ(s.DataSource(0)->RecordCount(), 2);
    s.RemoveTempTable();
    EXPECT_TRUE(cnn().tableExists(QStringLiteral("Inv_Stock")));

    // an empty warehouse list: an empty report and a message
    s.setR_Gudang({});
    // An empty choice is not a failure: the call answers true and the report is open with no rows,
    // unlike a failed statement, which answers false.
    EXPECT_TRUE(s.OpenReportDetail(false, false));
    // Taking the message here also clears it, so the loop below counts only the one message of
    // each failed build.
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Tidak ada gudang atau perusahaan yang dipilih...!!!")});
    EXPECT_TRUE(s.DataSource(0)->isOpen());
    EXPECT_EQ(s.DataSource(0)->RecordCount(), 0);
    s.RemoveTempTable();

    // a failure at any statement shows it, answers false and leaves no report open, not even the last one
    s.setR_Gudang({hostile.left(20)});
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // Bounds the loop in case no round succeeds; it has to stay above the number of statements
        // the build runs.
        ASSERT_LT(n, 40);
        // This good build gives the object an earlier report, which the failing build after it
        // must not leave open.
        ASSERT_TRUE(s.OpenReportDetail(false, false));
        s.RemoveTempTable();
        cnn().failStatement(n);
        const bool ok = s.OpenReportDetail(false, false);
        cnn().failStatement(0);
        s.RemoveTempTable();
        // Success means that n has passed the last statement of the build, so each one has been
        // made to fail once.
        if (ok)
            break;
        EXPECT_EQ(prompter.takeTexts().size(), 1);
        EXPECT_FALSE(s.DataSource(0)->isOpen());
    }
}

ERP_DB_TEST_SUITE(StockCard);
