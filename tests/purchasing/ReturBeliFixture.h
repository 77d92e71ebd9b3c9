/*
 * Sets up the data that the purchase return tests share and gives them short ways to build, save
 * and post returns. A test usually writes a receipt with addReceipt, builds a draft from line
 * values, stores it with saveReturn and runs post over a range. postingState, hpp and posted then
 * read the result back from the tables. The link accounts are global, so SetUp fills them for each
 * test and TearDown clears them.
 */
#pragma once

#include "PurchasingFixture.h"

#include "core/LinkAccounts.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Recordset.h"
#include "purchasing/clsReturBeli.h"

#include <QVector>

// Purchase returns on a fresh database of each backend: two suppliers, products A and B, the currencies IDR
// and USD, the link accounts a return's header and journal take, and posted receipts written as their posting
// leaves them (header and lines with Posted 1, and the cost layers the posting would have made).
class ReturBeliTest : public PurchasingTest {
protected:
    // One received line, with its price in the receipt's currency. An invalid exp means no expiry
    // date and is stored as NULL.
    struct ReceiptLine {
        QString stock;
        QString wh;
        QString batch;
        double qty = 0;
        double price = 0;
        QDate exp = {};
    };
    // Tests fill this by position in braces, so the order of the fields matters: a new field in
    // the middle would shift their values.
    struct Receipt {
        QString number;
        QDate date;
        QString vendor = QStringLiteral("SUP1");
        QString currency = QStringLiteral("IDR");
        double rate = 1;
        double pctPPN = 0;
        double ppn = 0;
        bool posted = true;
        QVector<ReceiptLine> lines;
    };

    // The base class goes first, because the inserts below need its database and its location
    // keys.
    void SetUp() override
    {
        PurchasingTest::SetUp();
        purchasing::registerReturnServices();
        addSupplier(QStringLiteral("SUP1"), QStringLiteral("Pemasok Satu"));
        addSupplier(QStringLiteral("SUP2"), QStringLiteral("Pemasok Dua"));
        addProduct(QStringLiteral("A"), 100);
        addProduct(QStringLiteral("B"), 40);
        // Inserts a currency when it is not there yet, so rows the base setup may already hold
        // cause no duplicate.
        for (const char* c : {"IDR", "USD"})
            if (count("select count(*) from Inv_Currency where Currency_Id=?", {QString::fromLatin1(c)}) == 0)
                exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)",
                     {QString::fromLatin1(c), QString::fromLatin1(c[0] == 'I' ? "Rupiah" : "Dollar")});
        setLink("RETURBELI", "5110");
        setLink("HUTANG", "2100");
        setLink("DISCBELI", "5120");
        setLink("PPNMASUKAN", "1170");
        // The default range of post begins on the following day, 1 January 2026.
        dCloseDate = QDate(2025, 12, 31);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so that accounts set by one test, such as 9999 for
        // RETURBELI, do not reach the next.
        LinkAccounts::clear();
        PurchasingTest::TearDown();
    }
    // Writes straight into the global account table, so the key has to be one that LinkAccounts
    // knows.
    static void setLink(const char* key, const char* account)
    {
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(key))] = QString::fromLatin1(account);
    }

    // A receipt with its lines; posted ones also get their cost layers, as the receipt's posting makes them.
    void addReceipt(const Receipt& r)
    {
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, Currency_Id, Rate, "
             "PCTPPN, PPN, Posted, IsAPModul) values (?, ?, 'B', ?, 'OP-1', ?, ?, ?, ?, ?, ?, ?, '0')",
             {sPTID, sLOID, r.number, r.date, r.vendor, r.currency, r.rate, r.pctPPN, r.ppn, r.posted ? 1 : 0});
        // Collects one entry per receipt line and hands them over together, since insertLayers may
        // join lines of the same batch and expiry date into one layer.
        QVector<costing::LayerLine> layers;
        for (const ReceiptLine& l : r.lines) {
            exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga2, "
                 "Harga, BatchNo, ExpDate, Keterangan) values (?, ?, 'B', ?, ?, 'PCS', ?, ?, ?, ?, ?, ?, 'catatan terima')",
                 {sPTID, sLOID, r.number, l.stock, l.wh, l.qty, l.price, l.price, l.batch,
                  l.exp.isValid() ? QVariant(l.exp) : QVariant(QMetaType::fromType<QDate>())});
            costing::LayerLine layer;
            layer.stockId = l.stock;
            layer.wareHouseId = l.wh;
            layer.batchNo = l.batch;
            layer.expDate = l.exp;
            layer.qty = l.qty;
            // Layers are valued in home currency: a price of 5 at a rate of 2 gives 10.
            layer.unitPrice = l.price * r.rate;
            layers << layer;
        }
        if (r.posted)
            costing::insertLayers(r.number, QStringLiteral("B"), r.date, costing::LayerRule::Receipt, layers);
    }

    // Warehouse W1 and batch X are the defaults because most receipts hold product A there; a line
    // for another batch has to name it, or posting finds no layer for it.
    static clsReturBeli::Line line(const QString& receipt, const QString& stock, double qty, double price,
                                   const QString& wh = QStringLiteral("W1"), const QString& batch = QStringLiteral("X"))
    {
        clsReturBeli::Line l;
        l.batchFaktur = receipt;
        l.stockId = stock;
        l.unit = QStringLiteral("PCS");
        l.wareHouseId = wh;
        l.batchNo = batch;
        l.qty = qty;
        l.harga = price;
        return l;
    }
    // Builds an unsaved draft without a number, for SUP1 in IDR; callers change currency, rate or
    // VAT afterwards. The amount is the sum of quantity times price, so 4 at 5 and 5 at 2 give 30.
    static clsReturBeli::Draft draft(const QList<clsReturBeli::Line>& lines, const QDate& date = QDate(2026, 3, 10))
    {
        clsReturBeli::Draft d;
        d.date = date;
        d.vendorId = QStringLiteral("SUP1");
        d.currencyId = QStringLiteral("IDR");
        d.lines = lines;
        for (const auto& l : lines)
            d.amount += l.qty * l.harga;
        return d;
    }
    // A new return saved as the entry window saves it; its number.
    QString saveReturn(clsReturBeli::Draft d)
    {
        // d is a copy that receives the drawn number, so the caller's draft stays without one. The
        // error text is added to make a failed save readable.
        EXPECT_EQ(clsReturBeli::SaveReturn(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        return d.number;
    }

    // Posts (true) or unposts the returns of the range through the data class.
    costing::PostResult post(bool xPost, const QDate& from = QDate(2026, 1, 1), const QDate& to = QDate(2026, 12, 31),
                             const QString& first = QStringLiteral("0"), const QString& last = QStringLiteral("zzz"))
    {
        // A new object for each run, so nothing is carried over from an earlier one. The default
        // bounds "0" and "zzz" enclose numbers such as those starting with RB-.
        clsReturBeli r;
        r.Post_Date1 = from;
        r.Post_Date2 = to;
        r.Post_Faktur1 = first;
        r.Post_Faktur2 = last;
        return r.Post(xPost);
    }

    // Everything a posting run may change, as text, to compare before and after.
    QString postingState()
    {
        QString out;
        // Each query has a fixed order, since two equal states could otherwise come out as
        // different text.
        for (const char* sql : {"select SeqNo, NoFaktur, InQty, Harga, Total, OutQty, OutBal from Inv_FIFO order by SeqNo",
                                "select NoFaktur, Seq_No, HPP from Inv_Pembelian_Detail order by Seq_No",
                                "select NoFaktur, Tipe, Posted from Inv_Pembelian order by NoFaktur",
                                "select GLNOTA from v_GLNOTA order by GLNOTA",
                                "select GLNOTA, GLDEBET, GLKREDIT from v_GLJURNAL order by GLNOTA, GLDEBET"}) {
            auto rs = cnn().query(QString::fromLatin1(sql));
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                // The separator keeps neighbouring values apart, so that 1 and 23 do not read the
                // same as 12 and 3.
                for (int c = 0; c < rs->fieldCount(); ++c)
                    out += rs->value(c).toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out;
    }
    // Sums the cost over the lines of one return. It is 0 again after unposting.
    double hpp(const QString& number)
    {
        return scalar("select sum(HPP) from Inv_Pembelian_Detail where Tipe='R' and NoFaktur=?", {number}).toDouble();
    }
    bool posted(const QString& number)
    {
        return scalar("select Posted from Inv_Pembelian where Tipe='R' and NoFaktur=?", {number}).toInt() == 1;
    }
};
