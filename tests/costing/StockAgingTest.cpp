// The stock aging builder of clsStock: the age bands to the server's date, what the running month took out
// of each row, transfers between warehouse rows, the category and brand filters.
#include "StockViewsFixture.h"

#include "costing/CostReplay.h"
#include "masters/products/clsStock.h"

using namespace testsupport;

namespace {

// A document line of batch X at price 1. batchDoc names the document whose stock the line takes
// from; it stays empty on lines that bring stock in.
DocLine agingLine(const QString& stock, const QString& wh, double qty, const QString& batchDoc = QString(), double amount = 0)
{
    DocLine l;
    l.stockId = stock;
    l.wareHouseId = wh;
    l.batchNo = QStringLiteral("X");
    l.batchFaktur = batchDoc;
    l.qty = qty;
    l.price = 1;
    l.amount = amount;
    return l;
}

// A header dated in February 2024, the month after the close date of 2024-01-31, so its documents
// belong to the running month unless the caller changes the date.
DocHeader feb(const QString& number, int day)
{
    DocHeader h;
    h.number = number;
    h.date = QDate(2024, 2, day);
    return h;
}

}  // namespace

// Tests of the aging report over two products that differ in category, K1 and K2, but share brand
// M1. A category filter therefore tells them apart while the brand filter alone does not.
class StockAging : public StockViewsTest {
protected:
    void SetUp() override
    {
        StockViewsTest::SetUp();
        product(QStringLiteral("P1"), QStringLiteral("One"), QStringLiteral("K1"), QStringLiteral("M1"));
        product(QStringLiteral("P2"), QStringLiteral("Two"), QStringLiteral("K2"), QStringLiteral("M1"));
    }

    // "document|warehouse|date|in|out" of the built report, sorted.
    QStringList build(const QString& type, const QString& kategori = QString(), const QString& merek = QString())
    {
        // A new object for each build, so no filter of an earlier call carries over.
        clsStock s;
        s.setR_Type(type);
        s.setR_Kategori(kategori);
        s.setR_Merek(merek);
        // A fatal assertion cannot be used in a function that returns a value. After a failed
        // build the loop's isOpen() test gives an empty list instead.
        EXPECT_TRUE(s.OpenReportUmurStock());
        QStringList out;
        db::Recordset* rs = s.DataSource(0);
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs->text(QStringLiteral("NoFaktur")), rs->text(QStringLiteral("WareHouseId")),
                            cell(rs->value(QStringLiteral("Tanggal"))), cell(rs->value(QStringLiteral("InQty"))),
                            cell(rs->value(QStringLiteral("OutQty"))));
        // The rows have to be copied out before this call, which takes the report's temporary
        // table away.
        s.RemoveTempTable();
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(StockAging, AgeBandsCountDaysToTheServersDate)
{
    // The report counts age by the server's clock, so the layers are dated from it too. Where the
    // driver gives getdate() as text and not as a date, the first ten characters are read as an
    // ISO date.
    const QDate today = cnn().scalar(QStringLiteral("select getdate()")).toDateTime().date().isValid()
                            ? cnn().scalar(QStringLiteral("select getdate()")).toDateTime().date()
                            : QDate::fromString(cnn().scalar(QStringLiteral("select getdate()")).toString().left(10), Qt::ISODate);
    ASSERT_TRUE(today.isValid());
    // The ages lie on both sides of each band edge: 180 is the last day of band 2 and 181 the
    // first of band 3, and likewise 365/366 and 730/731.
    const int ages[] = {0, 180, 181, 365, 366, 730, 731};
    for (int age : ages)
        carriedLayer(QStringLiteral("D%1").arg(age), QStringLiteral("P1"), QStringLiteral("W1"), today.addDays(-age), 1, 1);
    struct Case {
        const char* type;
        QList<int> kept;
    };
    // Type 1 keeps every age, and so does 9, a number that has no band of its own.
    const Case cases[] = {
        {"1", {0, 180, 181, 365, 366, 730, 731}},
        {"2", {0, 180}},
        {"3", {181, 365}},
        {"4", {366, 730}},
        {"5", {731}},
        {"9", {0, 180, 181, 365, 366, 730, 731}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QStringList expected;
        for (int age : c.kept)
            expected << QStringLiteral("D%1|W1|%2|1|0").arg(age).arg(today.addDays(-age).toString(Qt::ISODate));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(build(QString::fromLatin1(c.type)), expected);
    }
    // a band that is no number fails the build
    clsStock s;
    s.setR_Type(QStringLiteral("x"));
    EXPECT_FALSE(s.OpenReportUmurStock());
    // The failed build must show exactly one message. Taking the texts here also keeps them from
    // being counted later.
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_FALSE(s.DataSource(0)->isOpen());
    s.RemoveTempTable();
}

// Carried layers and the receipts of the month form the rows, and each movement is charged to the
// row its batchDoc names. A row left with nothing drops out of the report, and the expected list
// at the end is the sum of all the steps.
TEST_P(StockAging, WhatTheRunningMonthTookOut)
{
    // O1 starts with 10 carried and O2 with 4. O2 is sold out below and must not appear in the
    // result.
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2023, 12, 1), 10, 10);
    carriedLayer(QStringLiteral("O2"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2023, 12, 2), 4, 4);
    // a layer of the running month (not carried) does not count twice: its receipt does
    exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty)"
                        " values (?, ?, 'B1', 'B', 'P1', 'W1', '2024-02-01', 'X', 6)"),
         {sPTID, sLOID});
    addReceipt(feb(QStringLiteral("B1"), 1), {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 6)});
    // O2 used up by a sale; O1: 3 transferred to W2, 1 adjusted away, 1 gone back by a production use
    addSale(feb(QStringLiteral("S1"), 2), {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 4, QStringLiteral("O2"))});
    // The transfer takes 3 from O1 in W1 and shows up in W2 as a row of its own, under the
    // transfer's number and date and not those of O1.
    DocLine moved = agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 3, QStringLiteral("O1"));
    moved.wareHouseId2 = QStringLiteral("W2");
    addStockDocument(QStringLiteral("M"), feb(QStringLiteral("M1"), 3), {moved});
    // A negative quantity takes stock out; the line names O1 as the layer it comes from.
    addStockDocument(QStringLiteral("A"), feb(QStringLiteral("A1"), 4), {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), -1, QStringLiteral("O1"))});
    addStockDocument(QStringLiteral("R"), feb(QStringLiteral("U1"), 4), {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), -1, QStringLiteral("O1"))});
    // B1 returned in part; a cancelled sale and an unposted one take nothing; a sales return comes in anew
    addPurchaseReturn(feb(QStringLiteral("R1"), 5), {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 2, QStringLiteral("B1"))});
    // Were this sale counted, B1 would show 3 out and not the 2 of the purchase return.
    DocHeader cancelled = feb(QStringLiteral("S2"), 6);
    cancelled.cancelDate = QDate(2024, 2, 7);
    addSale(cancelled, {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 1, QStringLiteral("B1"))});
    // Printed but not posted: the aging report leaves such a sale out, whereas the stock card
    // counts one.
    DocHeader draft = feb(QStringLiteral("S3"), 6);
    draft.posted = false;
    draft.printed = true;
    addSale(draft, {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 1, QStringLiteral("B1"))});
    // The return names the sale it reverses, yet its quantity does not go back to O2; it becomes
    // row C1 with the date of the return.
    DocHeader back = feb(QStringLiteral("C1"), 8);
    back.fakturJual = QStringLiteral("S1");
    addSalesReturn(back, {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 1)});
    // consumption dated on the close date is inside the carried quantity already
    DocHeader old = feb(QStringLiteral("S0"), 1);
    // feb() can only give February dates, so the date is put back to the close date here. If these
    // 5 were counted, O1 would show 10 out and vanish from the list.
    old.date = QDate(2024, 1, 31);
    addSale(old, {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 5, QStringLiteral("O1"))});
    // O1 is 10 in and 3+1+1 = 5 out; B1 is 6 in and 2 out, and appears once although it has both a
    // layer and a receipt.
    EXPECT_EQ(build(QStringLiteral("1")), (QStringList{
                                               QStringLiteral("B1|W1|2024-02-01|6|2"),
                                               QStringLiteral("C1|W1|2024-02-08|1|0"),
                                               QStringLiteral("M1|W2|2024-02-03|3|0"),
                                               QStringLiteral("O1|W1|2023-12-01|10|5"),
                                           }));
}

TEST_P(StockAging, ABatchOfSeveralRowsIsConsumedAsItsLayersAre)
{
    // One receipt's batch over three expiry dates, one of them empty, in every order of its lines; a sale takes
    // 5. The rows left are those the cost layers are left with after the replay: taken in the order of the
    // receipt's lines, whatever the expiry, the same on both backends.
    const QDate none, early(2025, 1, 1), late(2025, 6, 1);
    // The quantities 4, 6 and 3 stay in place while the expiry dates move. A sale of 5 uses up the
    // first line and takes 1 from the second, so with early, late, none the late row has 1 out and
    // the undated one 0.
    struct Case {
        QList<QDate> order;  // expiry of the 4, the 6 and the 3 of the receipt's lines
        const char* left;    // "expiry|out" of the rows left
    };
    const Case cases[] = {
        {{early, late, none}, "-|0 2025-06-01|1"},
        {{late, early, none}, "-|0 2025-01-01|1"},
        {{none, early, late}, "2025-01-01|1 2025-06-01|0"},
        {{early, none, late}, "-|1 2025-06-01|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left));
        // Every case books B1 and S1 again, so the documents and layers of the case before have to
        // go first.
        for (const char* t : {"Inv_Penjualan_Detail", "Inv_Penjualan_Detail_Part", "Inv_Penjualan", "Inv_Pembelian_Detail",
                              "Inv_Pembelian", "Inv_FIFO"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        QVector<DocLine> lines;
        const double qty[] = {4, 6, 3};
        for (int i = 0; i < 3; ++i) {
            DocLine l = agingLine(QStringLiteral("P1"), QStringLiteral("W1"), qty[i]);
            // The three lines agree in product, warehouse and batch, so expiry is what tells their
            // rows apart in the report.
            l.expDate = c.order.at(i);
            lines << l;
        }
        addReceipt(feb(QStringLiteral("B1"), 1), lines);
        addSale(feb(QStringLiteral("S1"), 2), {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 5, QStringLiteral("B1"))});
        clsStock s;
        s.setR_Type(QStringLiteral("1"));
        ASSERT_TRUE(s.OpenReportUmurStock());
        QStringList got;
        for (s.DataSource(0)->MoveFirst(); !s.DataSource(0)->Eof(); s.DataSource(0)->MoveNext())
            got << cell(s.DataSource(0)->value(QStringLiteral("ExpDate"))) + QLatin1Char('|')
                       + cell(s.DataSource(0)->value(QStringLiteral("OutQty")));
        s.RemoveTempTable();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got.join(QLatin1Char(' ')), QString::fromLatin1(c.left));
        // The replay runs after the report has been read and works out the layers from the same
        // documents. Report and layers thus reach their answers separately, and the next line
        // holds one against the other.
        ASSERT_TRUE(costing::RecalcFIFO(QString(), false));
        // Layers used up in full are left out, as the report leaves them out; the first line's 4
        // is such a layer in every case.
        EXPECT_EQ(rows(QStringLiteral("select ExpDate, OutQty from Inv_FIFO where InQty - OutQty <> 0")), got);
    }
}

// B1 carries a line of each product, so the filter has to pick lines and not whole documents: with
// K1 only the 2 of P1 remains, beside the carried layer O1.
TEST_P(StockAging, CategoryAndBrandNarrowEveryStep)
{
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2023, 12, 1), 5, 5);
    carriedLayer(QStringLiteral("O2"), QStringLiteral("P2"), QStringLiteral("W1"), QDate(2023, 12, 1), 5, 5);
    addReceipt(feb(QStringLiteral("B1"), 1), {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 2), agingLine(QStringLiteral("P2"), QStringLiteral("W1"), 3)});
    struct Case {
        const char* kategori;
        const char* merek;
        QStringList expected;
    };
    // The brand M9 belongs to no product and gives an empty report. The code with a quote and
    // dashes must be compared as plain data, so it also matches nothing and the build still
    // succeeds.
    const Case cases[] = {
        {"", "", {"B1|W1|2024-02-01|2|0", "B1|W1|2024-02-01|3|0", "O1|W1|2023-12-01|5|0", "O2|W1|2023-12-01|5|0"}},
        {"K1", "", {"B1|W1|2024-02-01|2|0", "O1|W1|2023-12-01|5|0"}},
        {"K2", "M1", {"B1|W1|2024-02-01|3|0", "O2|W1|2023-12-01|5|0"}},
        {"", "M9", {}},
        {"K1'--", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kategori);
        EXPECT_EQ(build(QStringLiteral("1"), QString::fromUtf8(c.kategori), QString::fromUtf8(c.merek)), c.expected);
    }
}

// Makes the first statement of the build fail, then the second, and so on. Once n is past the last
// statement nothing fails any more, the build succeeds and the loop ends.
TEST_P(StockAging, AFailureAtAnyStatementLeavesNoReportOpen)
{
    carriedLayer(QStringLiteral("O1"), QStringLiteral("P1"), QStringLiteral("W1"), QDate(2023, 12, 1), 5, 5);
    addSale(feb(QStringLiteral("S1"), 2), {agingLine(QStringLiteral("P1"), QStringLiteral("W1"), 2, QStringLiteral("O1"))});
    clsStock s;
    s.setR_Type(QStringLiteral("2"));
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        // Ends the test if no round ever succeeds; a builder that grows to 20 or more statements
        // needs a higher limit.
        ASSERT_LT(n, 20);
        // A good build comes first in each round, so the failing one runs on an object that has
        // already held an open report.
        ASSERT_TRUE(s.OpenReportUmurStock());
        s.RemoveTempTable();
        cnn().failStatement(n);
        const bool ok = s.OpenReportUmurStock();
        // Switched off before the clean-up, so that an armed failure which was not reached cannot
        // hit the statements of RemoveTempTable or of the next round.
        cnn().failStatement(0);
        s.RemoveTempTable();
        if (ok)
            break;
        EXPECT_EQ(prompter.takeTexts().size(), 1);
        EXPECT_FALSE(s.DataSource(0)->isOpen());
    }
}

ERP_DB_TEST_SUITE(StockAging);
