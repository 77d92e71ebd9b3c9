#pragma once

#include "JualFixture.h"

#include "sales/clsReturJual.h"

// Sales returns on a fresh database of each backend: customers C1 and C2, products P1 and P2, the link accounts
// of a return's header and journal, and posted sales whose part rows carry the cost their posting stored.
class ReturJualTest : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        sales::registerReturnServices();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        addProduct(QStringLiteral("P1"));
        addProduct(QStringLiteral("P2"));
        for (const char* c : {"IDR", "USD"})
            if (count("select count(*) from Inv_Currency where Currency_Id=?", {QString::fromLatin1(c)}) == 0)
                exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)",
                     {QString::fromLatin1(c), QString::fromLatin1(c[0] == 'I' ? "Rupiah" : "Dollar")});
        setLink("RETURJUAL", "4110");
        setLink("PIUTANG", "1100");
        setLink("DISCJUAL", "4900");
        setLink("PPNKELUARAN", "2100");
    }
    static void setLink(const char* key, const char* account)
    {
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(key))] = QString::fromLatin1(account);
    }

    // A posted sale: its rows as the entry window stores them, flagged posted, each part row costing
    // `unitCost` a unit (or what the line's `hpp` gives).
    void addPostedSale(const Sale& s, double unitCost = 10)
    {
        addSale(s);
        exec("update Inv_Penjualan set Posted=1 where NoFaktur=? and Tipe='S'", {s.no});
        exec("update Inv_Penjualan_Detail_Part set HPP=Qty*? where NoFaktur=? and Tipe='S'", {unitCost, s.no});
    }
    // The Seq_No of the sale's line of `stock` (the first one when there are several).
    qint64 seqOf(const QString& sale, const QString& stock = QStringLiteral("P1"))
    {
        return scalar("select min(Seq_No) from Inv_Penjualan_Detail where NoFaktur=? and Tipe='S' and StockId=?", {sale, stock})
            .toLongLong();
    }
    // A return line of `qty` taking back the sale line `seq` of `sale`.
    static clsReturJual::Line line(const QString& sale, qint64 seq, double qty, const QString& stock = QStringLiteral("P1"),
                                   double price = 100)
    {
        clsReturJual::Line l;
        l.fakturJual = sale;
        l.fakturSeqNo = seq;
        l.stockId = stock;
        l.unit = QStringLiteral("PCS");
        l.wareHouseId = QStringLiteral("W1");
        l.qty = qty;
        l.harga = price;
        l.amount = qty * price;
        return l;
    }
    static clsReturJual::Draft draft(const QList<clsReturJual::Line>& lines, const QDate& date = QDate(2026, 3, 12))
    {
        clsReturJual::Draft d;
        d.date = date;
        d.custId = QStringLiteral("C1");
        d.currencyId = QStringLiteral("IDR");
        d.pctPPN = 11;
        d.lines = lines;
        for (const auto& l : lines)
            d.amount += l.amount;
        return d;
    }
    // A new return saved as the entry window saves it; its number.
    QString saveReturn(clsReturJual::Draft d)
    {
        EXPECT_EQ(clsReturJual::SaveReturn(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        nErrNo = 0;
        return d.number;
    }
    void approve(const QString& number) { exec("update Inv_Penjualan set Approve_By='SPV' where NoFaktur=? and Tipe='R'", {number}); }

    // Posts (true) or unposts the returns of the range through the data class.
    costing::PostResult postReturns(bool xPost, const QString& first = QStringLiteral("0"),
                                    const QString& last = QStringLiteral("zzz"))
    {
        clsReturJual r;
        r.Post_Date1 = QDate(2026, 1, 1);
        r.Post_Date2 = QDate(2026, 12, 31);
        r.Post_Faktur1 = first;
        r.Post_Faktur2 = last;
        return r.Post(xPost);
    }
    bool returnPosted(const QString& number)
    {
        return count("select Posted from Inv_Penjualan where NoFaktur=? and Tipe='R'", {number}) == 1;
    }
    // Every sale line whose QtyReturn is not the sum of the return lines naming it, as "Seq_No:QtyReturn/sum".
    QStringList counterBreaks()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral(
            "select s.Seq_No, isnull(s.QtyReturn, 0) as q, (select isnull(sum(r.Qty), 0) from Inv_Penjualan_Detail r "
            "where r.Tipe='R' and r.Faktur_SeqNo=s.Seq_No) as t from Inv_Penjualan_Detail s where s.Tipe='S'"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (std::abs(rs->number(QStringLiteral("q")) - rs->number(QStringLiteral("t"))) > 1e-9)
                out << rs->text(QStringLiteral("Seq_No")) + QLatin1Char(':') + rs->text(QStringLiteral("q")) + QLatin1Char('/')
                           + rs->text(QStringLiteral("t"));
        return out;
    }
    double qtyReturn(qint64 seq)
    {
        return scalar("select isnull(QtyReturn, 0) from Inv_Penjualan_Detail where Seq_No=?", {seq}).toDouble();
    }
};
