/*
 * Sets up the common ground of the receipt tests and offers short ways to build, save, post and
 * read receipts. A test makes an approved order, builds line and charge values, wraps them in a
 * draft and saves it through clsBeli, then reads the tables back as compact strings that can be
 * compared at once. Dates centre on 10 March 2026, with the books closed at the end of February.
 * The link accounts and the error state are globals, so they are reset between steps and tests.
 */
#pragma once

#include "PurchasingFixture.h"

#include "core/LinkAccounts.h"
#include "platform/db/Recordset.h"
#include "purchasing/BeliMenus.h"
#include "purchasing/clsBeli.h"

// Goods receipts against approved purchase orders: supplier SUP1, products A, B and C, the purchase link
// accounts set, receipts saved through the receipt's own save.
class BeliTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // The closing date lies before March, so receipts dated 10 March fall into an open period.
        dCloseDate = QDate(2026, 2, 28);
        // The link accounts are one global table; clearing it first keeps entries of an earlier
        // test out of the four set here.
        LinkAccounts::clear();
        setLink("PEMBELIAN", "5100");
        setLink("HUTANG", "2100");
        setLink("DISCBELI", "5110");
        setLink("PPNMASUKAN", "1170");
        addSupplier(QStringLiteral("SUP1"), QStringLiteral("Pemasok Satu"));
        addProduct(QStringLiteral("A"));
        addProduct(QStringLiteral("B"));
        addProduct(QStringLiteral("C"));
    }
    void TearDown() override
    {
        // Cleared again so that a later test of another suite does not find these accounts.
        LinkAccounts::clear();
        PurchasingTest::TearDown();
    }

    static void setLink(const char* key, const char* acc)
    {
        aLinkAcc[LinkAccounts::indexOf(QString::fromLatin1(key))] = QString::fromLatin1(acc);
    }

    // An approved order of SUP1 with the lines and charges given; its number.
    QString approvedOrder(const QList<clsOrderBeli::Line>& lines, const QList<clsOrderBeli::Charge>& charges = {})
    {
        const QString no = saveNew(draft(lines, charges));
        approve(no);
        return no;
    }
    static clsBeli::Line bline(const QString& stock, double qty, double price, const QString& wh = QStringLiteral("G1"),
                               const QString& batch = QString(), const QDate& exp = QDate())
    {
        clsBeli::Line l;
        l.stockId = stock;
        l.unit = QStringLiteral("PCS");
        l.wareHouseId = wh;
        l.qty = qty;
        // harga2 is the price before discounts and harga the net price. They are equal here
        // because the line has no discount; a test with discounts sets harga itself.
        l.harga2 = price;
        l.harga = price;
        l.batchNo = batch;
        l.expDate = exp;
        return l;
    }
    static clsBeli::Charge bcharge(const QString& acc, double qty, double harga)
    {
        clsBeli::Charge c;
        c.accId = acc;
        // The text matters as well as the account: an order charge counts as taken only by a
        // receipt charge with the same account and text.
        c.description = QStringLiteral("Biaya ") + acc;
        c.unit = QStringLiteral("LS");
        c.qty = qty;
        c.harga = harga;
        // Rounds a half up, so 1 x 0.125 gives 0.13.
        c.amount = clsSystem::XRound(qty * harga, 2);
        return c;
    }
    clsBeli::Draft receipt(const QString& order, const QList<clsBeli::Line>& lines, const QList<clsBeli::Charge>& charges = {})
    {
        clsBeli::Draft d;
        d.orderNo = order;
        // Date and due date are the same day; tests that need another date overwrite it after the
        // call.
        d.date = d.dueDate = QDate(2026, 3, 10);
        d.vendorId = QStringLiteral("SUP1");
        d.currencyId = QStringLiteral("IDR");
        d.lines = lines;
        d.charges = charges;
        // The sum uses each line rounded to cents, quantity times net price, and then the charge
        // amounts. Header discount, VAT, currency and rate keep the draft's defaults until a test
        // sets them.
        for (const auto& l : lines)
            d.jumlah += clsSystem::XRound(l.qty * l.harga, 2);
        for (const auto& c : charges)
            d.jumlah += c.amount;
        return d;
    }
    // Takes the draft by value, so the caller's copy does not receive the number; it is the return
    // value. A failed save is reported as a test failure but does not stop the test, since a
    // function that returns a value cannot use the ASSERT macros.
    QString saveReceipt(clsBeli::Draft d)
    {
        EXPECT_EQ(clsBeli::SaveReceipt(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        nErrNo = 0;
        sErrMsg.clear();
        return d.number;
    }
    int orderClosed(const QString& no)
    {
        return scalar(QStringLiteral("select Closed from Inv_Order_Pembelian where Order_No=?"), {no}).toInt();
    }
    // Every row of the receipt tables, the layers and the journals, with all their columns (quantities, costs,
    // flags).
    QStringList allReceiptRows()
    {
        return tableContents({QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_Pembelian_Detail"),
                              QStringLiteral("Inv_Pembelian_Charges"), QStringLiteral("Inv_FIFO"), QStringLiteral("v_GLNOTA"),
                              QStringLiteral("v_GLJURNAL"), QStringLiteral("Inv_Penjualan_Log")});
    }
    // The receipt's lines as "stock:qty:wh" in Seq_No order.
    QStringList receiptLines(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select StockId, Qty, WareHouseId from Inv_Pembelian_Detail where NoFaktur=? order by Seq_No"),
                              {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("StockId")) + QLatin1Char(':') + QString::number(rs->number(QStringLiteral("Qty")))
                       + QLatin1Char(':') + rs->text(QStringLiteral("WareHouseId"));
        return out;
    }
    // The receipt's layers as "stock/wh/batch/exp:qty@harga=total" in SeqNo order.
    QStringList layers(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select StockId, WareHouseId, BatchNo, ExpDate, InQty, Harga, Total from Inv_FIFO "
                                             "where NoFaktur=? and Tipe='B' order by SeqNo"),
                              {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QVariant e = rs->value(QStringLiteral("ExpDate"));
            // The four texts go in through one arg call, so a percent sign inside a batch number
            // is not taken for a placeholder. The numbers then fill %5 to %7 in turn. Expected
            // strings have to format their numbers with arg as well, or the texts differ.
            out << QStringLiteral("%1/%2/%3/%4:%5@%6=%7")
                       .arg(rs->text(QStringLiteral("StockId")), rs->text(QStringLiteral("WareHouseId")),
                            rs->text(QStringLiteral("BatchNo")), e.isNull() ? QString() : e.toDate().toString(Qt::ISODate))
                       .arg(rs->number(QStringLiteral("InQty")))
                       .arg(rs->number(QStringLiteral("Harga")))
                       .arg(rs->number(QStringLiteral("Total")));
        }
        // A layer without expiry leaves its place empty, as in "B/G2//:4@...", and a receipt
        // without layers gives an empty list.
        return out;
    }
    bool posted(const QString& no)
    {
        return scalar(QStringLiteral("select Posted from Inv_Pembelian where NoFaktur=?"), {no}).toBool();
    }
    // Counts journal headers and journal lines together, so 0 means that neither is left.
    int journalRows(const QString& no)
    {
        return count(QStringLiteral("select count(*) from v_GLNOTA where GLNOTA=?"), {no})
               + count(QStringLiteral("select count(*) from v_GLJURNAL where GLNOTA=?"), {no});
    }
    // Posts or, with post false, unposts the receipts that lie in both the number range and the
    // date range, by default the whole of March 2026. A failAt of 0 lets every statement through.
    costing::PostResult postRange(bool post, const QString& from, const QString& to,
                                  const QDate& d1 = QDate(2026, 3, 1), const QDate& d2 = QDate(2026, 3, 31), int failAt = 0)
    {
        clsBeli b;
        b.Post_Date1 = d1;
        b.Post_Date2 = d2;
        b.Post_Faktur1 = from;
        b.Post_Faktur2 = to;
        cnn().failStatement(failAt);  // counted from the run's first statement
        const costing::PostResult r = b.Post(post);
        // Switched off before returning, so that the caller's own queries cannot be the ones to
        // fail.
        cnn().failStatement(0);
        return r;
    }
};
