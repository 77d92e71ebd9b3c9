// What the stock-document entry window reads and saves, on each backend: the header and lines written, the
// lines left out, the production-result lock moved in the same transaction, a failure at any statement, a
// document approved or posted meanwhile, and what a production order still has open.
#include "AdjustEntryFixture.h"
#include "TableContents.h"

#include "core/clsSystem.h"

using namespace adjust;

class AdjustEntryData : public AdjustEntryTest {};
ERP_DB_TEST_SUITE(AdjustEntryData);

TEST_P(AdjustEntryData, ANewAdjustmentStoresItsHeaderAndTheLinesWithAProductInGridOrder)
{
    // A row without a product and a row with quantity 0 are placed between the two real ones. Both
    // must be left out without disturbing the order of the others.
    Line gap;
    Line zero = line("C", 0, 5);
    Line out = line("B", -2, 1.005);
    out[cBatchFaktur] = QStringLiteral("AD-260301001");
    out[cBatchNo] = QStringLiteral("B1");
    out[cExpDate] = QStringLiteral("01-01-2020");  // an outgoing line may name a past expiry
    // 1.005 has no exact binary form and lies slightly below its written value, so rounding the
    // bare product of 3 x 1.005 could give 3.01 instead of the expected 3.02.
    Line in = line("A", 3, 1.005);
    in[cExpDate] = QStringLiteral("31-12-2027");
    in[cKet] = QStringLiteral("baris A");
    const QString no = saveNew(draft("A", {in, gap, zero, out}, QStringLiteral("ORD-IGNORED")));
    EXPECT_EQ(no, QStringLiteral("AD-260310001"));
    // Jumlah rounded half up to 2 decimals: 3 x 1.005 = 3.015 -> 3.02, -2.01 stays.
    EXPECT_EQ(storedLines(no), (QStringList{"A:3:1.005:3.02:G1::", "B:-2:1.005:-2.01:G1:AD-260301001:B1"}));
    // The account 5100 comes from the draft, while 1150 is the link account for stock set up by
    // the fixture. The order given with the draft must not reach an adjustment's header.
    EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur=? and Tipe='A' and Posted=0 and Acc_Persediaan='1150'"
                    " and Acc_Adjust='5100' and Operator=? and coalesce(NoOrder, '')='' and Keterangan='catatan'"
                    " and Last_Mod_Date is not null and Approve_By is null",
                    {no, sys().userid}),
              1);
    EXPECT_EQ(scalar("select ExpDate from Inv_Adjust_Detail where NoFaktur=? and StockId='A'", {no}).toDate(), QDate(2027, 12, 31));
    EXPECT_TRUE(scalar("select ExpDate from Inv_Adjust_Detail where NoFaktur=? and StockId='B'", {no}).toDate() == QDate(2020, 1, 1));
    EXPECT_EQ(scalar("select Keterangan from Inv_Adjust_Detail where NoFaktur=? and StockId='A'", {no}).toString(), "baris A");
    // The running number counts per kind and day: a second adjustment gets 002, while the first
    // documents of kinds R and G each start at 001 under their own prefix.
    EXPECT_EQ(saveNew(draft("A", {in})), QStringLiteral("AD-260310002"));
    EXPECT_EQ(saveNew(draft("R", {line("A", -1)}, "OP1")), QStringLiteral("PP-260310001"));
    EXPECT_EQ(saveNew(draft("G", {line("A", 1)}, "N1")), QStringLiteral("HP-260310001"));
}

TEST_P(AdjustEntryData, AnEditedDocumentReplacesItsLinesAndKeepsPostedAndItsStockAccount)
{
    const QString no = saveNew(draft("A", {line("A", 1, 2), line("B", 2, 2)}));
    // The edit sends one new line in place of two, and a new date, note and account. The document
    // keeps its number although the date moves to 11 March, and it keeps stock account 1150, which
    // the draft does not carry.
    Draft d = draft("A", {line("C", -5)});
    d.number = no;
    d.notes = QStringLiteral("baru");
    d.account = QStringLiteral("5200");
    d.date = QDate(2026, 3, 11);
    EXPECT_EQ(saveDraft(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(storedLines(no), QStringList{"C:-5:0:0:G1::"});
    EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur=? and Acc_Adjust='5200' and Acc_Persediaan='1150'"
                    " and Keterangan='baru' and TglFaktur=?",
                    {no, QDate(2026, 3, 11)}),
              1);
}

TEST_P(AdjustEntryData, ProductionOutputWritesOnlyPositiveLinesAndMovesTheResultLock)
{
    addResult("N1", QDate(2026, 3, 1), "BT1", {{"A", 2, 10, "S1"}});
    addResult("N2", QDate(2026, 3, 1), "BT2", {{"B", 1, 5, "S2"}});
    // Of the quantities 2, 0 and -1 only the first is stored. An adjustment would have kept the
    // negative line too, so the rule depends on the kind.
    const QString no = saveNew(draft("G", {line("A", 2, 5), line("B", 0), line("C", -1)}, "N1"));
    EXPECT_EQ(storedLines(no), QStringList{"A:2:5:10:G1::"});
    EXPECT_EQ(lockOf("N1"), 1);
    EXPECT_EQ(lockOf("N2"), 0);
    EXPECT_EQ(scalar("select NoOrder from Inv_Adjust_Detail where NoFaktur=?", {no}).toString(), "N1");

    // Saving the same document against another result has to undo the first link as well: N1 goes
    // back to 0 and N2 becomes 1. Without the release N1 would stay locked with no document naming
    // it.
    Draft d = draft("G", {line("B", 1, 5)}, "N2");
    d.number = no;
    ASSERT_EQ(saveDraft(d, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(lockOf("N1"), 0);
    EXPECT_EQ(lockOf("N2"), 1);
    EXPECT_EQ(scalar("select NoOrder from Inv_Adjust where NoFaktur=?", {no}).toString(), "N2");
}

TEST_P(AdjustEntryData, AFailureAtAnyStatementOfTheSaveLeavesNothingHalfWritten)
{
    addResult("N1", QDate(2026, 3, 1), "BT1", {{"A", 2, 10, "S1"}});
    addResult("N2", QDate(2026, 3, 1), "BT2", {{"B", 1, 5, "S2"}});
    const QString no = saveNew(draft("G", {line("A", 2, 5)}, "N1"));
    const QStringList tables{"Inv_Adjust", "Inv_Adjust_Detail", "Inv_Transaksi"};
    // The edit runs first and its last round succeeds, which moves the lock from N1 to N2. The
    // round for a new document therefore starts with N1 at 0 and N2 at 1, and these are the values
    // its failures must preserve.
    for (bool isNew : {false, true}) {
        const QStringList before = testsupport::tableContents(cnn(), tables);
        int n = 1;
        // Fails the first statement, then the second, and so on. The loop ends when the save
        // succeeds, which means that n has passed its last statement and every earlier one has
        // been failed once.
        for (; n < 40; ++n) {
            // Built anew in each round because saveDraft writes the number into the draft it is
            // given, and a failed attempt must not influence the next.
            Draft d = draft("G", {line("B", 1, 5), line("C", 3, 1)}, "N2");
            if (!isNew)
                d.number = no;
            cnn().failStatement(n);
            const DocumentSave::Result r = saveDraft(d, isNew);
            cnn().failStatement(0);
            // The error number is global, so it is cleared here to keep one round's failure out of
            // the next.
            nErrNo = 0;
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_EQ(r, DocumentSave::Result::Failed);
            ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << (isNew ? "new" : "edit") << ", statement " << n;
            ASSERT_EQ(lockOf("N1"), isNew ? 0 : 1) << "statement " << n;
            ASSERT_EQ(lockOf("N2"), isNew ? 1 : 0) << "statement " << n;
            if (!isNew) {
                ASSERT_EQ(storedLines(no), QStringList{"A:2:5:10:G1::"});
            }
        }
        // Delete, release, header (and its check), two lines, lock: every one of them was failed once.
        EXPECT_GT(n, 5) << (isNew ? "new" : "edit");
        // Reaching 40 would mean that no round ever saved, so the loop ran out without proving
        // anything.
        EXPECT_LT(n, 40);
    }
}

TEST_P(AdjustEntryData, ADocumentApprovedOrPostedSinceItWasLoadedIsNotChanged)
{
    for (const char* change : {"update Inv_Adjust set Approve_By='BOSS' where NoFaktur=?",
                               "update Inv_Adjust set Posted=1 where NoFaktur=?"}) {
        // Each pass stores its own document and then changes it behind the editor's back. The
        // refused edit must leave the old line, 1 x 2 = 2, and not the 9 of product B.
        const QString no = saveNew(draft("A", {line("A", 1, 2)}));
        exec(QString::fromLatin1(change), {no});
        Draft d = draft("A", {line("B", 9)});
        d.number = no;
        EXPECT_EQ(saveDraft(d, false), DocumentSave::Result::Stale) << change;
        EXPECT_EQ(storedLines(no), QStringList{"A:1:2:2:G1::"}) << change;
    }
}

TEST_P(AdjustEntryData, TextsAreStoredAsTypedWhateverTheyHold)
{
    // The emoji takes two UTF-16 units and left(1) keeps only the first, so the text ends in half
    // a character. That half has to be dropped on saving, leaving the 199 letters before it.
    const QString emojiCut = QString(199, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80").left(1);
    struct Case {
        QString notes;
        QString stored;
    } cases[] = {
        {"O'Brien \"kutip\"", "O'Brien \"kutip\""},
        {"C:\\gudang\\", "C:\\gudang\\"},
        {emojiCut, QString(199, QLatin1Char('x'))},
        {QString(10000, QLatin1Char('k')), QString(10000, QLatin1Char('k'))},
    };
    for (const Case& c : cases) {
        Draft d = draft("A", {line("A", 1)});
        d.notes = c.notes;
        d.lines[0][cKet] = c.notes;
        // The batch number gets only the first 50 characters. Its stored value is not compared;
        // the save merely has to succeed with it.
        d.lines[0][cBatchNo] = c.notes.left(50);
        const QString no = saveNew(d);
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(scalar("select Keterangan from Inv_Adjust where NoFaktur=?", {no}).toString(), c.stored);
        EXPECT_EQ(scalar("select Keterangan from Inv_Adjust_Detail where NoFaktur=?", {no}).toString(), c.stored);
    }
}

TEST_P(AdjustEntryData, WhatAProductionOrderStillHasOpen)
{
    addOrder("OP1", QDate(2026, 3, 1), {{"A", 10}, {"B", 4}});
    addOrder("OP2", QDate(2026, 3, 1), {{"A", 50}});
    addDocument("R", "PP-1", "OP1", {{"A", -4}});
    addDocument("G", "HP-1", "OP1", {{"A", 1}});   // every kind counts, by its absolute quantity
    addDocument("R", "PP-2", "OP2", {{"A", -30}}); // another order does not
    addDocument("R", "PP-3", "OP1", {{"B", -1}}, 1);
    // For product A the other documents take 4 + 1 = 5 of 10, which leaves 5. Seen from PP-1 its
    // own 4 do not count, so 9 are open. B has 4 - 1 = 3. A product the order does not list gives
    // no value at all, which differs from 0, and the call still succeeds.
    struct Case {
        const char* name;
        QString product, number;
        std::optional<double> open;
    } cases[] = {
        {"others take 5 of 10", "A", "PP-NEW", 5.0},
        {"the document itself is left out", "A", "PP-1", 9.0},
        {"posted documents count", "B", "PP-NEW", 3.0},
        {"no order line of the product", "C", "PP-NEW", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<double> open;
        ASSERT_TRUE(openOnOrder("OP1", c.number, c.product, &open)) << c.name;
        EXPECT_EQ(open, c.open) << c.name;
    }

    QList<SourceLine> source;
    // The lines offered for an order carry what is still open, not what was ordered: 5 of A and 3
    // of B, with every stored document counted.
    ASSERT_TRUE(productionSource("R", "OP1", &source));
    ASSERT_EQ(source.size(), 2);
    EXPECT_EQ(source[0].stockId, "A");
    EXPECT_EQ(source[0].stockName, "Produk A");
    EXPECT_DOUBLE_EQ(source[0].qty, 5);
    EXPECT_DOUBLE_EQ(source[1].qty, 3);

    addResult("N1", QDate(2026, 3, 1), "BT1", {{"B", 2, 7.5, "S2"}, {"A", 3, 10, "S1"}});
    // The list from the order is passed in again and must be replaced, not extended. B was stored
    // before A, yet A comes first, so the lines are sorted by product. The unit PCS is the
    // product's, as addResult stores none.
    ASSERT_TRUE(productionSource("G", "N1", &source));
    ASSERT_EQ(source.size(), 2);
    EXPECT_EQ(source[0].stockId, "A");
    EXPECT_DOUBLE_EQ(source[0].saldo, 10);
    EXPECT_EQ(source[0].sn, "S1");
    EXPECT_EQ(source[1].unit, "PCS");
}
