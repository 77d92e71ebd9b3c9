/*
 * Saves quotation drafts through QuotationDraft::save and reads the tables back to see what was
 * stored. The fixture seeds two customers, three products and one receipt of stock, line() and
 * draft() build the input, and storedLines() turns saved detail rows into short strings to
 * compare. save(true) stores a new quotation and leaves its number in the draft; save(false)
 * rewrites the quotation of that number, so a test that edits must first save as new. Failed and
 * stale saves are judged by comparing table contents before and after.
 */
#include "QuotationFixture.h"

#include "BackendDatabase.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

class QuotationSave : public QuotationTest {
protected:
    // Only A gets a receipt, so B stays a product without stock and the IsStock flag of the stored
    // lines can tell the two apart.
    void SetUp() override
    {
        QuotationTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        for (const char* p : {"A", "B", "C"})
            addProduct(QString::fromLatin1(p), 100);
        // Stock of A on hand from 2 March.
        exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, "
                            "InQty, Harga, Total, InitQty, InitBal, OutQty, OutBal) "
                            "values (?, ?, 'RC-1', 'B', 'A', 'G1', ?, '', 5, 10, 50, 0, 0, 0, 0)"),
             {sPTID, sLOID, QDate(2026, 3, 2)});
    }
    // The amount is plain qty * harga, 200 for 2 at 100, and does not follow discounts a test sets
    // on the line afterwards. With a rate of 1 in IDR the original price equals the price.
    static QuotationDraft::Line line(const QString& stock, double qty, double harga)
    {
        QuotationDraft::Line l;
        l.stockId = stock;
        l.unit = QStringLiteral("PCS");
        l.qty = qty;
        l.harga = harga;
        l.oriPrice = harga;
        l.oriRate = 1;
        l.oriCur = QStringLiteral("IDR");
        l.amount = qty * harga;
        return l;
    }
    // The default date lies eight days after the receipt of A, so A counts as in stock unless a
    // test passes an earlier date.
    QuotationDraft draft(const QList<QuotationDraft::Line>& lines, const QDate& date = QDate(2026, 3, 10))
    {
        QuotationDraft d;
        d.date = date;
        d.customerId = QStringLiteral("C1");
        d.currencyId = QStringLiteral("IDR");
        d.lines = lines;
        return d;
    }
    // Gives each line as StockId:Qty:IsStock, so "A:1:1" is one A flagged as in stock. The order
    // is that of Seq_No, which lets a comparison check the line order too.
    QStringList storedLines(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select StockId, Qty, IsStock, Seq_No from Inv_Quotation_Detail where Order_No=? "
                                             "order by Seq_No"),
                              {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("StockId")) + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("Qty")))
                       + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("IsStock")));
        return out;
    }
};
ERP_DB_TEST_SUITE(QuotationSave);

TEST_P(QuotationSave, ANewQuotationDrawsItsNumberAndStoresEveryValueTwiceTheSame)
{
    // B goes in before A, so a save that sorted by product instead of keeping the order given
    // would fail the comparison below.
    QuotationDraft d = draft({line("B", 2, 100), line("A", 1, 40)});
    // The sixth entry, 1.5, has to come back as PctDisc6, which shows that the later discounts are
    // neither dropped nor shifted.
    d.lines[1].pct = {10, 5, 0, 0, 0, 1.5};
    d.lines[1].devDate = QStringLiteral("2 minggu");
    d.charges = {{QStringLiteral("4100"), QStringLiteral("Kirim"), QStringLiteral("LOT"), QString(), 1, 50, 50}};
    d.contact = QStringLiteral("Budi O'Neil \\ \"x\"");
    d.shipVia = QStringLiteral("Laut");
    d.terms = 30;
    d.pctPPN = 11;
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // The number is the quotation date 2026-03-10 as 260310, followed by a three-digit counter
    // that starts at 001.
    EXPECT_EQ(d.number, QStringLiteral("QT-260310001"));
    EXPECT_EQ(storedLines(d.number), (QStringList{"B:2:0", "A:1:1"}));  // in grid order; A had stock that day
    EXPECT_EQ(quoteState(d.number), "0:0");
    EXPECT_EQ(scalar("select Contact from Inv_Quotation").toString(), d.contact);
    EXPECT_EQ(scalar("select PctDisc6 from Inv_Quotation_Detail where StockId='A'").toDouble(), 1.5);
    EXPECT_EQ(scalar("select Sales_Id from Inv_Quotation").toString(), QString());  // no NULL where '' is meant
    EXPECT_FALSE(scalar("select Keterangan from Inv_Quotation").isNull());
    // Saving the same again writes the same rows (the sequence numbers and the time of the save aside).
    const auto stored = [this] {
        return testsupport::tableContents(cnn(), {QStringLiteral("(select PTID, LOID, Order_No, Tgl_Order, Customer_Id, Sales_Id, "
                                                                 "Currency_Id, SendTo, Terms, PctPPN, Keterangan, Contact, ShipVia, "
                                                                 "Posted, Closed, DiagnosaNo from Inv_Quotation) h"),
                                                  QStringLiteral("(select Order_No, StockId, Qty, Harga, Amount, PctDisc, PctDisc6, "
                                                                 "JlhDisc, StockAlias, IsStock, DevDate, OriCur, OriPrice, OriRate, "
                                                                 "Keterangan from Inv_Quotation_Detail) d"),
                                                  QStringLiteral("(select Order_No, AccId, Description, Qty, Harga, Amount, DevDate, "
                                                                 "Unit from Inv_Quotation_Charges) c")});
    };
    const QStringList first = stored();
    // The first save left the number in d, so this one rewrites that quotation; the count below
    // would be 2 if it had added another.
    ASSERT_EQ(d.save(false), DocumentSave::Result::Saved);
    EXPECT_EQ(stored(), first);
    EXPECT_EQ(storedLines(d.number), (QStringList{"B:2:0", "A:1:1"}));
    EXPECT_EQ(count("select count(*) from Inv_Quotation"), 1);
}

TEST_P(QuotationSave, TheStockFlagFollowsTheQuotationDate)
{
    struct Case {
        QDate date;
        QString a;
    };
    // The dates lie on either side of the receipt on 2 March: the day before gives flag 0, and the
    // day of the receipt itself already gives 1.
    const Case cases[] = {{QDate(2026, 3, 1), "A:1:0"}, {QDate(2026, 3, 2), "A:1:1"}};
    for (const Case& c : cases) {
        QuotationDraft d = draft({line("A", 1, 1)}, c.date);
        ASSERT_EQ(d.save(true), DocumentSave::Result::Saved);
        EXPECT_EQ(storedLines(d.number), QStringList{c.a}) << c.date.toString().toStdString();
    }
}

// Statement n of the save is made to fail, with n rising from 1, until a save gets through because
// n has passed its last statement. Until then each attempt must report Failed and leave the tables
// as they were.
TEST_P(QuotationSave, AFailureAtAnyStatementLeavesEverythingAsItWas)
{
    QuotationDraft stored = draft({line("A", 1, 40), line("B", 3, 7)});
    stored.charges = {{QStringLiteral("4100"), QStringLiteral("Kirim"), QString(), QString(), 1, 50, 50}};
    ASSERT_EQ(stored.save(true), DocumentSave::Result::Saved);
    for (bool isNew : {true, false}) {
        // Read again for each mode, because the loop for a new quotation ends with one that was
        // really saved.
        const QStringList before = quoteTables();
        int n = 1;
        for (; n < 60; ++n) {
            QuotationDraft d = stored;
            // The extra line makes the edit differ from what is stored, so a half-written edit
            // cannot look like the old state.
            d.lines << line("C", 9, 9);
            if (isNew)
                d.number.clear();
            cnn().failStatement(n);
            const DocumentSave::Result r = d.save(isNew);
            // Switched off before anything else runs, or a failure the save did not reach could
            // hit the queries that read the tables.
            cnn().failStatement(0);
            nErrNo = 0;
            sErrMsg.clear();
            if (r == DocumentSave::Result::Saved)
                break;
            ASSERT_EQ(r, DocumentSave::Result::Failed);
            ASSERT_EQ(quoteTables(), before) << (isNew ? "new" : "edit") << ", statement " << n;
        }
        // Reaching 60 would mean that no save ever succeeded. Above 6 means that at least
        // statements 1 to 6 were each failed in turn.
        ASSERT_LT(n, 60);
        EXPECT_GT(n, 6) << "the save ran too few statements";
    }
}

TEST_P(QuotationSave, AQuotationPostedMeanwhileIsLeftAsItIs)
{
    QuotationDraft d = draft({line("A", 1, 40)});
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved);
    // Posted changes in the table only, as if elsewhere, while the draft knows nothing of it. The
    // save has to notice and answer Stale, not Failed.
    exec("update Inv_Quotation set Posted=1");
    const QStringList before = quoteTables();
    d.lines = {line("B", 5, 5)};
    d.keterangan = QStringLiteral("changed");
    EXPECT_EQ(d.save(false), DocumentSave::Result::Stale);
    EXPECT_EQ(quoteTables(), before);
}

TEST_P(QuotationSave, ADiagnosisMustBeOfTheQuotationsCustomer)
{
    exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, BpId) values (?, ?, 'SV-1', 'C1')", {sPTID, sLOID});
    exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, ServiceNo) values (?, ?, 'HD-1', 'D', 'SV-1')",
         {sPTID, sLOID});
    exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, ServiceNo) values (?, ?, 'SK-1', 'S', 'SV-1')",
         {sPTID, sLOID});
    struct Case {
        const char* no;
        const char* customer;
        bool ok;
    };
    // The customer is found through the receipt SV-1 that both service rows name, so SK-1 is
    // refused for its Tipe alone. Letter case does not matter, and the last number must be
    // compared as plain text: spliced into the statement, its or '1'='1 would match.
    const Case cases[] = {{"HD-1", "C1", true}, {"hd-1", "C1", true}, {"HD-1", "C2", false}, {"SK-1", "C1", false},
                          {"HD-9", "C1", false}, {"HD-1' or '1'='1", "C2", false}};
    for (const Case& c : cases)
        EXPECT_EQ(QuotationDraft::diagnosisOfCustomer(QString::fromLatin1(c.no), QString::fromLatin1(c.customer)), c.ok)
            << c.no << " " << c.customer;
}

TEST_P(QuotationSave, LongCellTextsAreCutAtTheirColumnsAndQuotesAndBackslashesKept)
{
    QuotationDraft d = draft({line("A", 1, 40)});
    d.lines[0].keterangan = QString(10000, QLatin1Char('k'));
    // 249 letters and the emoji's two UTF-16 units make 251. A cut at 250 would leave half a
    // surrogate pair, so the whole emoji has to go and 249 letters remain.
    d.lines[0].stockAlias = QString(249, QLatin1Char('s')) + QString::fromUtf8("\xF0\x9F\x98\x80");  // an emoji cut in half
    d.lines[0].devDate = QStringLiteral("O'Brien \\ \"2\" minggu");
    // The DevDate of a charge has 11 characters and loses the last, while the description goes
    // from 500 to 100.
    d.charges = {{QStringLiteral("4100"), QString(500, QLatin1Char('c')), QStringLiteral("LOT"), QStringLiteral("2026-03-20x"), 1, 5, 5}};
    ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_EQ(scalar("select Keterangan from Inv_Quotation_Detail").toString(), QString(100, QLatin1Char('k')));
    EXPECT_EQ(scalar("select StockAlias from Inv_Quotation_Detail").toString(), QString(249, QLatin1Char('s')));
    EXPECT_EQ(scalar("select DevDate from Inv_Quotation_Detail").toString(), d.lines[0].devDate);
    EXPECT_EQ(scalar("select Description from Inv_Quotation_Charges").toString(), QString(100, QLatin1Char('c')));
    EXPECT_EQ(scalar("select DevDate from Inv_Quotation_Charges").toString(), QStringLiteral("2026-03-20"));
}
