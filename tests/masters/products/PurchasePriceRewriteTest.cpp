// The purchase-price rewrite driven through its dialog: the cascade of line discounts and the rounding, the
// document amounts, the single-product run, the lines and documents left alone, the refusals, and a failure at
// any of its statements leaving everything as it was.
#include "../WindowFixture.h"

#include "masters/products/frmUpdateHarga.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBox.h"

#include <QCheckBox>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// First day of the full range, which ends five days on; the documents of SetUp are placed around
// it.
const QDate kDay(2026, 3, 10);

// SetUp lays out purchases with recognisable prices and amounts, run() drives the dialog once over
// a range, and the helpers read the result back from the tables. The tests then compare single
// lines, document amounts or, through snapshot(), the whole state.
class PurchasePriceRewrite : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        // dCloseDate is global: kept here and put back in TearDown, or later tests would run
        // against this closing date.
        m_keepClose = dCloseDate;
        // Before kDay, so the runs starting there are open; a range starting on this very day
        // counts as closed.
        dCloseDate = QDate(2026, 2, 28);
        // P1 was made at another location: products are shared, its lines are re-priced all the same.
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, HBeli, PTID, LOID) values ('P1', 'Pompa', 1000, 'XX', 'Z')"));
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, HBeli) values ('P2', 'Pipa', 500)"));
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, HBeli) values ('P3', 'Kran', 200)"));
        // The amounts 1, 77, 99, 88 and 66 match no sum of lines, so it shows at once whether a
        // document was recomputed or left alone.
        document("GEN", "K", "B1", kDay, 1);
        document("GEN", "K", "R1", kDay.addDays(5), 77);  // a return of the range: its lines alike
        document("GEN", "K", "B0", QDate(2026, 4, 30), 99);  // after the range
        document("GEN", "J", "B2", kDay, 88);                // another location
        document("GEN", "K", "B3", kDay, 66);                // no lines: keeps its amount
        // gross, net, discounts, amount as they stand before the run
        line("GEN", "K", "B1", "P1", 2, 10, 5, 0, 0, 7);   // 1000 -10% = 900, -5% = 855, tens 860
        line("GEN", "K", "B1", "P2", 1, 0, 0, 0, 0, 3);    // no discount: plain price, old discount amount
        line("GEN", "K", "B1", "P3", 3, 0, 10, 0, 0, 0);   // only the second discount
        line("GEN", "K", "B1", "P9", 1, 0, 0, 0, 0, 0);    // no product record: kept
        line("GEN", "K", "R1", "P2", 4, 0, 0, 0, 2.5, 0);  // 500 -2.5% = 487.5, tens 490
        // This line and the next would become 1000/1000 if the run reached past its dates or its
        // location.
        line("GEN", "K", "B0", "P1", 1, 0, 0, 0, 0, 0);
        line("GEN", "J", "B2", "P1", 1, 0, 0, 0, 0, 0);
    }
    void TearDown() override
    {
        dCloseDate = m_keepClose;
        MasterWindowsTest::TearDown();
    }
    // Tipe is the first letter of the number, so B1 is stored under B and R1 under R; line()
    // derives it the same way, which keeps lines and document on the same key.
    void document(const char* pt, const char* lo, const char* no, const QDate& date, double amount)
    {
        exec(QStringLiteral("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, JlhFaktur) values (?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(pt), QString::fromLatin1(lo), QString::fromLatin1(no).left(1), QString::fromLatin1(no), date, amount});
    }
    // Both prices start at 50, which no product of SetUp costs, so 50/50 later means the line was
    // not re-priced. jlhDisc is the old discount amount, to be replaced or kept by the run.
    void line(const char* pt, const char* lo, const char* no, const char* stock, double qty, double d1, double d2,
              double d3, double d4, double jlhDisc)
    {
        exec(QStringLiteral("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty, Harga2, Harga,"
                            " PctDisc, PctDisc2, PctDisc3, PctDisc4, JlhDisc) values (?, ?, ?, ?, ?, ?, 50, 50, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(pt), QString::fromLatin1(lo), QString::fromLatin1(no).left(1), QString::fromLatin1(no),
              QString::fromLatin1(stock), qty, d1, d2, d3, d4, jlhDisc});
    }
    // Every line and document as text, to compare a whole state.
    QStringList snapshot()
    {
        // The fixed order makes two snapshots comparable as lists. A null recordset adds no lines.
        QStringList out;
        auto rs = oSystem->OpenRst(cnn(), QStringLiteral("select NoFaktur, StockId, Harga2, Harga, JlhDisc from Inv_Pembelian_Detail"
                                                        " order by PTID, LOID, NoFaktur, StockId"));
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << QStringLiteral("%1/%2 %3 %4 %5").arg(rs->valueAt(r, 0).toString(), rs->valueAt(r, 1).toString())
                       .arg(rs->valueAt(r, 2).toDouble()).arg(rs->valueAt(r, 3).toDouble()).arg(rs->valueAt(r, 4).toDouble());
        rs = oSystem->OpenRst(cnn(), QStringLiteral("select PTID, LOID, NoFaktur, JlhFaktur from Inv_Pembelian order by PTID, LOID, NoFaktur"));
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << QStringLiteral("%1%2 %3 %4").arg(rs->valueAt(r, 0).toString(), rs->valueAt(r, 1).toString(), rs->valueAt(r, 2).toString())
                       .arg(rs->valueAt(r, 3).toDouble());
        return out;
    }
    // Gross and net price of the line of a product in a document, as "gross/net".
    QString net(const char* no, const char* stock)
    {
        // Number and product are enough as a key because SetUp uses each document number once; the
        // same number at a second location would make the query ambiguous.
        const QVariantList key{QString::fromLatin1(no), QString::fromLatin1(stock)};
        return QStringLiteral("%1/%2")
            .arg(scalar(QStringLiteral("select Harga2 from Inv_Pembelian_Detail where NoFaktur = ? and StockId = ?"), key).toDouble())
            .arg(scalar(QStringLiteral("select Harga from Inv_Pembelian_Detail where NoFaktur = ? and StockId = ?"), key).toDouble());
    }
    double discountAmount(const char* no, const char* stock)
    {
        return scalar(QStringLiteral("select JlhDisc from Inv_Pembelian_Detail where NoFaktur = ? and StockId = ?"),
                      {QString::fromLatin1(no), QString::fromLatin1(stock)})
            .toDouble();
    }
    double amount(const char* pt, const char* lo, const char* no)
    {
        return scalar(QStringLiteral("select JlhFaktur from Inv_Pembelian where PTID = ? and LOID = ? and NoFaktur = ?"),
                      {QString::fromLatin1(pt), QString::fromLatin1(lo), QString::fromLatin1(no)})
            .toDouble();
    }
    // Runs the dialog once: the range, "All Stock", the product, the answer to the question (when one is
    // asked); gives the messages shown.
    QStringList run(const QDate& from, const QDate& to, bool all, const QString& stockId, bool yes = true, int failAt = 0)
    {
        // The window lives on the stack and showDialog returns only after the handler has
        // cancelled it, so messages is filled by the time it is returned.
        frmUpdateHarga w;
        w.setF_StockId(stockId);
        QStringList messages;
        prompter.answer(yes);
        onNextModal([&](QWidget*) {
            WindowDriver d(&w);
            w.dtpDate->setDate(from);
            w.dtpDate2->setDate(to);
            w.chkALL->setChecked(all);
            // Armed after the fields are set and directly before the click, so the count starts
            // with the statements of the save; the 0 below switches it off again before the window
            // closes.
            if (failAt > 0)
                cnn().failStatement(failAt);
            d.click("cmdSave");
            cnn().failStatement(0);
            messages = prompter.takeTexts();
            EXPECT_TRUE(w.isVisible()) << "the window stays open";
            d.click("cmdCancel");
        });
        w.showDialog();
        return messages;
    }

private:
    QDate m_keepClose;
};

TEST_P(PurchasePriceRewrite, OpensOnTodayAndThirtyDaysOnForAllProducts)
{
    // A fixed today makes the defaults predictable: 20 May plus 30 days is 19 June, as May has 31
    // days.
    oSystem->setToday(QDate(2026, 5, 20));
    frmUpdateHarga w;
    onNextModal([&](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Update Harga Pembelian"));
        EXPECT_EQ(w.dtpDate->date(), QDate(2026, 5, 20));
        EXPECT_EQ(w.dtpDate2->date(), QDate(2026, 6, 19));
        EXPECT_TRUE(w.chkALL->isChecked());
        WindowDriver(dlg).click("cmdCancel");
    });
    w.showDialog();
}

TEST_P(PurchasePriceRewrite, RepricesEveryLineOfTheRangeCascadingItsDiscountsAndRecomputesTheDocuments)
{
    const QStringList messages = run(kDay, kDay.addDays(5), true, QString());
    // The comparison is exact, down to the doubled spaces around Keseluruhan Barang.
    EXPECT_EQ(messages, (QStringList{"Update Harga Pembelian untuk periode 10-03-2026 s/d 15-03-2026 Untuk  Keseluruhan Barang  ?",
                                     "Update Pembelian untuk periode tersebut Selesai...!!!"}));
    // Each discount is taken off what the one before left, and the 855 is then rounded to tens.
    // The discount amount is gross less rounded net, times the quantity.
    EXPECT_EQ(net("B1", "P1"), QStringLiteral("1000/860"));
    EXPECT_DOUBLE_EQ(discountAmount("B1", "P1"), 280);  // 140 x 2
    EXPECT_EQ(net("B1", "P2"), QStringLiteral("500/500"));
    // Without any percentage the stored discount amount of 3 survives, though gross less net is 0.
    EXPECT_DOUBLE_EQ(discountAmount("B1", "P2"), 3);
    // An empty first discount does not stop the cascade: 200 less 10% is 180, and 20 times 3
    // pieces gives 60.
    EXPECT_EQ(net("B1", "P3"), QStringLiteral("200/180"));
    EXPECT_DOUBLE_EQ(discountAmount("B1", "P3"), 60);
    EXPECT_EQ(net("B1", "P9"), QStringLiteral("50/50"));
    EXPECT_EQ(net("R1", "P2"), QStringLiteral("500/490"));
    EXPECT_DOUBLE_EQ(discountAmount("R1", "P2"), 40);
    // 2810 in all. The line of P9 could not be re-priced but still counts with its old 50.
    EXPECT_DOUBLE_EQ(amount("GEN", "K", "B1"), 860 * 2 + 500 + 180 * 3 + 50);
    EXPECT_DOUBLE_EQ(amount("GEN", "K", "R1"), 490 * 4);
    // Outside the run: a later document, another location's, and a document without lines.
    EXPECT_EQ(net("B0", "P1"), QStringLiteral("50/50"));
    EXPECT_DOUBLE_EQ(amount("GEN", "K", "B0"), 99);
    EXPECT_DOUBLE_EQ(amount("GEN", "J", "B2"), 88);
    EXPECT_EQ(scalar(QStringLiteral("select Harga from Inv_Pembelian_Detail where PTID = 'GEN' and LOID = 'J'")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(amount("GEN", "K", "B3"), 66);
}

TEST_P(PurchasePriceRewrite, ASingleProductRunChangesThatProductsLinesAndEveryDocumentsAmount)
{
    EXPECT_EQ(run(kDay, kDay, false, QStringLiteral("P3")),
              (QStringList{"Update Harga Pembelian untuk periode 10-03-2026 s/d 10-03-2026 Untuk StockId : P3 ?",
                           "Update Pembelian untuk periode tersebut Selesai...!!!"}));
    EXPECT_EQ(net("B1", "P3"), QStringLiteral("200/180"));
    EXPECT_EQ(net("B1", "P1"), QStringLiteral("50/50"));
    EXPECT_EQ(net("B1", "P2"), QStringLiteral("50/50"));
    // Only P3 was re-priced, yet the document is summed anew from all its lines, old prices
    // included: 100 + 50 + 540 + 50 = 740.
    EXPECT_DOUBLE_EQ(amount("GEN", "K", "B1"), 50 * 2 + 50 + 180 * 3 + 50);
    // The start day alone: the return five days on is outside.
    EXPECT_DOUBLE_EQ(amount("GEN", "K", "R1"), 77);
}

TEST_P(PurchasePriceRewrite, RefusesAWrongOrClosedPeriodAndANoWithoutWriting)
{
    const QStringList before = snapshot();
    const struct {
        QDate from, to;
        const char* message;
    } refusals[] = {
        {kDay.addDays(1), kDay, "Periode yang anda masukkan salah...!!!"},
        {QDate(2026, 2, 28), kDay, "Periode yang anda masukkan telah mengalami tutup periode...!!!"},
        {QDate(2026, 2, 1), QDate(2026, 2, 10), "Periode yang anda masukkan telah mengalami tutup periode...!!!"},
    };
    // Each save must give its refusal as the only message, so the confirming question is not
    // reached and needs no answer. The second range starts on the closing day itself, the third
    // lies wholly before it.
    for (const auto& r : refusals) {
        frmUpdateHarga w;
        onNextModal([&](QWidget* dlg) {
            WindowDriver d(dlg);
            w.dtpDate->setDate(r.from);
            w.dtpDate2->setDate(r.to);
            d.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{QString::fromLatin1(r.message)}) << r.from.toString().toStdString();
            d.click("cmdCancel");
        });
        w.showDialog();
    }
    EXPECT_EQ(run(kDay, kDay, true, QString(), false).size(), 1);  // the question, answered No
    EXPECT_EQ(snapshot(), before);
}

TEST_P(PurchasePriceRewrite, AFailureAtAnyStatementLeavesEveryLineAndDocumentAsItWas)
{
    const QStringList before = snapshot();
    // Statement n of the save is made to fail, and the snapshot shows that the statements before
    // it are undone too. The 8 here and the 9 below are tied to the number of statements this run
    // issues and must move with it.
    for (int n = 1; n <= 8; ++n) {
        const QStringList messages = run(kDay, kDay.addDays(5), true, QString(), true, n);
        // The question and the reason of the failure; asserted because messages[1] is read next.
        ASSERT_EQ(messages.size(), 2) << n;
        EXPECT_NE(messages[1], QStringLiteral("Update Pembelian untuk periode tersebut Selesai...!!!")) << n;
        EXPECT_EQ(snapshot(), before) << "statement " << n;
    }
    // The ninth statement is beyond the run: it completes.
    EXPECT_EQ(run(kDay, kDay.addDays(5), true, QString(), true, 9).last(), QStringLiteral("Update Pembelian untuk periode tersebut Selesai...!!!"));
    // Shows that the same run does change the tables, so the equal snapshots above mean something.
    EXPECT_NE(snapshot(), before);
}

}  // namespace

ERP_DB_TEST_SUITE(PurchasePriceRewrite);
