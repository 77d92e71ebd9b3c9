/*
 * Builds the rows a sales test needs and reads the results back as plain text. SetUp fixes the
 * dates and accounts, the add helpers then write partners, products, cost layers, orders and sales
 * straight to the database, and post() runs clsJual over a range of them. Rows tied to a location
 * use the session globals sPTID and sLOID, so setup and checks meet on the same keys. A sale line
 * names its batch by document and number, so the batch should be added under those same values
 * before the sale is posted. The text helpers let a test compare the state before and after an
 * action with one equality check.
 */
#pragma once

#include "BackendDatabase.h"
#include "DbTest.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "costing/mdlSysFlow.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "sales/JualMath.h"
#include "sales/clsJual.h"

#include <QVariant>

#include <ostream>

#include "QStringPrinters.h"

// Sales on a fresh database of each backend: customers of the fixture company, products, stock batches made as
// a receipt's posting makes them, sales orders as fixture rows, and sales written row by row as their entry
// window saves them (header, lines, charges) with their part rows through clsJual's own helper.
class JualTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values below are assigned on top of whatever it
        // prepares. They are globals, shared with the code under test rather than passed to it.
        DbTest::SetUp();
        sys().setToday(QDate(2026, 3, 10));
        // Ten days after the working date set above, so code that reads one date in place of the
        // other gives a visibly different result.
        dServerDate = QDateTime(QDate(2026, 3, 20), QTime(10, 0));
        // The default dates of the helpers all fall after this one: batches on 1 February, orders
        // on 1 March and sales on 10 March. A test about a closed period has to pass an earlier
        // date itself.
        dCloseDate = QDate(2026, 1, 31);
        bIsProduction = false;
        sFIFOErrStock.clear();
        // The link accounts of the cost-of-sales journal.
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HPP2"))] = QStringLiteral("5100");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PERSEDIAAN"))] = QStringLiteral("1300");
    }
    void TearDown() override
    {
        // The globals outlive the fixture object, so the flag and the link accounts are put back
        // here, before the base class tears down, and don't carry over into the next test.
        bIsProduction = false;
        LinkAccounts::clear();
        DbTest::TearDown();
    }

    // Returns void because ASSERT_TRUE needs it. A failed statement leaves only this function: the
    // calling helper carries on with its next statement unless it checks for the failure, so the
    // first reported error is the one to read.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    // A null result reads as 0 here and in number(), so a test that must tell null from zero
    // should use scalar().
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    double number(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toDouble(); }

    // The login's group gets exactly these rights: module -> six flags "add edit delete view print post".
    void rights(const QList<QPair<QString, QString>>& modules)
    {
        // Clearing the group's rows first makes a second call replace the earlier rights instead
        // of adding to them. A module left out of the list ends up with no row at all.
        exec("delete from setotorisasi where OTORTIPE='JUAL'");
        for (const auto& m : modules) {
            const QString f = m.second;
            // Each flag is one character of the string: "110100" gives tambah 1, koreksi 1, hapus
            // 0, lihat 1, cetak 0 and post 0. Past the end of a short string mid() is empty and
            // toInt() gives 0, so missing flags count as denied.
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('JUAL', ?, ?, ?, ?, ?, ?, ?)",
                 {m.first, f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(),
                  f.mid(4, 1).toInt(), f.mid(5, 1).toInt()});
        }
        sUserGroup = QStringLiteral("JUAL");
    }

    // A customer of the company: the partner (terms, credit limit) linked to the login's company and location.
    void addCustomer(const QString& id, const QString& name, int terms = 30, double limit = 1e12)
    {
        // An existing partner is kept as it is, so a second call with other terms or another limit
        // doesn't change them; only the link step below runs again.
        if (count("select count(*) from Inv_BP where BP_Id=?", {id}) == 0)
            exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type, AreaCode, Address, City) "
                 "values (?, ?, ?, ?, '1', 'AR1', 'Jl. Satu', 'Kota')",
                 {id, name, terms, limit});
        ASSERT_TRUE(PartnerLinks::Link({id}, QStringLiteral("C"))) << sErrMsg.toStdString();
    }
    void addProduct(const QString& id, const QString& merek = QStringLiteral("M1"))
    {
        exec("insert into Inv_Stock (StockId, StockName, Unit, Merek_Id, isaktif, isbuild) values (?, ?, 'PCS', ?, 0, 0)",
             {id, QStringLiteral("Produk ") + id, merek});
    }
    // A batch of `qty` at `price` a unit, brought in by the receipt `doc` on `date`.
    void addBatch(const QString& doc, const QString& stock, const QString& batchNo, double qty, double price,
                  const QDate& date = QDate(2026, 2, 1), const QString& wh = QStringLiteral("W1"))
    {
        // The layer comes from the costing code itself, not from a hand-written insert, so its
        // balance columns are filled by the same routine whose layers the sales draw on.
        costing::insertLayers(doc, QStringLiteral("B"), date, costing::LayerRule::Receipt,
                              {costing::LayerLine{stock, wh, batchNo, {}, qty, price, 0}});
    }
    void addOrder(const QString& no, const QString& cust, const QString& custRef = QStringLiteral("PO-CUST"))
    {
        // The order starts posted and not closed, in IDR at rate 1. Its number should match the
        // order field of the sale, which defaults to SO1.
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, "
             "posted, Closed, CustRefNo) values (?, ?, ?, ?, ?, 'IDR', 1, 1, 0, ?)",
             {sPTID, sLOID, no, QDate(2026, 3, 1), cust, custRef});
    }
    void addOrderLine(const QString& no, const QString& stock, double qty, double price)
    {
        // Writes only the line; the header comes from addOrder with the same number. Amount is
        // derived, so 10 at 100 stores 1000.
        exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, Amount) "
             "values (?, ?, ?, ?, 'PCS', ?, ?, ?)",
             {sPTID, sLOID, no, stock, qty, price, qty * price});
    }

    // simple() fills this by position, so the order of the first six members matters: swapping two
    // of the same type would still compile and put values in the wrong columns.
    struct SaleLine {
        QString stock, batchDoc, batchNo;
        double qty = 0, harga = 0, hpp = 0;
        QString wh = QStringLiteral("W1");
        // Left invalid unless set, in which case addSale stores a null ExpDate.
        QDate expDate{};
    };
    struct Sale {
        QString no;
        QDate date = QDate(2026, 3, 10);
        QString cust = QStringLiteral("C1"), order = QStringLiteral("SO1"), currency = QStringLiteral("IDR");
        // pctPPN is a percentage, while jlhDisc is an amount taken off the whole sale, charges
        // included.
        double rate = 1, pctPPN = 0, jlhDisc = 0;
        QList<SaleLine> lines;
        QList<QPair<QString, double>> charges;  // account, amount
    };
    // The sale as the entry window stores it, with its part rows written by clsJual's save helper; each line
    // carries its share of the header discount as the save spreads it.
    void addSale(const Sale& s)
    {
        // The discount shares depend on the full total, so all lines and charges are summed before
        // the first row is written.
        double lines = 0, charges = 0;
        QList<double> amounts;
        for (const SaleLine& l : s.lines)
            amounts << l.qty * l.harga;
        for (const auto& c : s.charges)
            charges += c.second;
        for (double a : amounts)
            lines += a;
        const QList<double> shares = sales::globalDiscShares(amounts, lines + charges, s.jlhDisc);
        // The sum is rebuilt while the charge rows are written below. Without this reset the
        // charges would count twice in the header total.
        charges = 0;
        for (qsizetype i = 0; i < s.lines.size(); ++i) {
            const SaleLine& l = s.lines[i];
            exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, "
                 "Amount, Global_Disc, HPP, BatchNo, BatchFaktur, ExpDate) values (?, ?, ?, 'S', ?, 'PCS', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {sPTID, sLOID, s.no, l.stock, l.wh, l.qty, l.harga, l.qty * l.harga, shares.value(i), l.hpp, l.batchNo, l.batchDoc,
                  l.expDate.isValid() ? QVariant(l.expDate) : QVariant()});
        }
        for (const auto& c : s.charges) {
            exec("insert into Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Qty, Harga, Amount) "
                 "values (?, ?, ?, 'S', ?, ?, 1, ?, ?)",
                 {sPTID, sLOID, s.no, c.first, QStringLiteral("Biaya ") + c.first, c.second, c.second});
            charges += c.second;
        }
        // Kept before discount; the tax is worked out after it. Lines of 400, charges of 50, a
        // discount of 50 and 10 percent give a JlhFaktur of 450 and a PPN of (450 - 50) * 10 / 100
        // = 40.
        const double total = lines + charges;
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, Currency_Id, Rate, "
             "Terms, DueDate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, IsARModul, Operator, Approve_By, Keterangan, "
             "acc_pendapatan, acc_piutang, acc_disc, acc_ppn) "
             "values (?, ?, 'S', ?, ?, ?, ?, ?, ?, 30, ?, ?, ?, ?, 0, ?, 0, '0', 'ENTRY', '', 'Kirim pagi', "
             "'4000', '1100', '4900', '2100')",
             {sPTID, sLOID, s.no, s.order, s.date, s.cust, s.currency, s.rate, s.date.addDays(30), total, s.pctPPN,
              (total - s.jlhDisc) * s.pctPPN / 100, s.jlhDisc});
        // One part per sale line, in line order. The line's hpp isn't handed over, so it reaches
        // only the detail row.
        QList<clsJual::PartLine> parts;
        for (const SaleLine& l : s.lines) {
            clsJual::PartLine p;
            p.stockId = l.stock;
            p.batchFaktur = l.batchDoc;
            p.batchNo = l.batchNo;
            p.wareHouseId = l.wh;
            p.expDate = l.expDate;
            p.qty = l.qty;
            parts << p;
        }
        // Opened only for the part rows; the header, lines and charges went through exec() before
        // it. If writePartRows fails, the assertion returns before commit() is reached.
        WriteTransaction wt;
        ASSERT_TRUE(clsJual::writePartRows(wt, s.no, parts)) << sErrMsg.toStdString();
        ASSERT_TRUE(wt.commit());
    }
    // A one-line sale of `qty` from batch B1 of product P1 at 100 a unit.
    Sale simple(const QString& no, double qty = 4, const QDate& date = QDate(2026, 3, 10))
    {
        Sale s;
        s.no = no;
        s.date = date;
        // The cost is for the whole line, not per unit: the default quantity of 4 gives an amount
        // of 400 and an hpp of 40.
        s.lines = {SaleLine{QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B1"), qty, 100, qty * 10}};
        return s;
    }

    // What the cost layers hold, to compare before and after.
    QString layers()
    {
        // Covers the whole table, whatever the location. The fixed SeqNo order keeps two readings
        // of unchanged layers identical.
        QString out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur, StockId, BatchNo, InQty, Harga, Total, OutQty, OutBal from Inv_FIFO "
                                             "order by SeqNo"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            for (int c = 0; c < rs->fieldCount(); ++c)
                out += rs->value(c).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        return out;
    }
    // The journals of this location, as "GLNOTA:lines", by number.
    QStringList journals()
    {
        QStringList out;
        // The lines are counted in a subquery, so a journal header without lines still appears,
        // with 0 after the colon.
        auto rs = cnn().query(QStringLiteral("select h.GLNOTA, (select count(*) from v_GLJURNAL l where l.PTID=h.PTID "
                                             "and l.LOID=h.LOID and l.GLNOTA=h.GLNOTA) as n from v_GLNOTA h "
                                             "where h.PTID=? and h.LOID=? order by h.GLNOTA"),
                              {sPTID, sLOID});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("GLNOTA")) + QLatin1Char(':') + rs->text(QStringLiteral("n"));
        return out;
    }
    // Part rows of a sale as "StockId:Qty:HPP" in Seq_No order.
    QStringList parts(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select StockId, Qty, HPP from Inv_Penjualan_Detail_Part where NoFaktur=? order by Seq_No"),
                              {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3").arg(rs->text(QStringLiteral("StockId"))).arg(rs->number(QStringLiteral("Qty"))).arg(rs->number(QStringLiteral("HPP")));
        return out;
    }
    // Everything posting, cancellation and deletion write, as text.
    QString snapshot()
    {
        // Lines and charges enter only as row counts, so a changed amount there goes unnoticed.
        // The ordered queries keep the text stable, and journals() at the end adds the line count
        // of each journal.
        QString out = layers();
        for (const char* sql : {"select NoFaktur, Posted, IsPrint, FIFO_Issued, IsCancel, CancelDate, FC_Approve from Inv_Penjualan order by NoFaktur",
                                "select Seq_No, NoFaktur, HPP from Inv_Penjualan_Detail_Part order by Seq_No",
                                "select count(*) from Inv_Penjualan_Detail", "select count(*) from Inv_Penjualan_Charges",
                                "select count(*) from Inv_Penjualan_Log", "select Order_No, Closed from Inv_Order_Penjualan order by Order_No",
                                "select GLNOTA from v_GLNOTA order by GLNOTA", "select count(*) from v_GLJURNAL"}) {
            auto rs = cnn().query(QString::fromLatin1(sql));
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                for (int c = 0; c < rs->fieldCount(); ++c)
                    out += rs->value(c).toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out + journals().join(QLatin1Char(','));
    }
    // Posts (true) or unposts the range of the given numbers and dates.
    costing::PostResult post(bool xPost, const QString& first, const QString& last,
                             const QDate& from = QDate(2026, 1, 1), const QDate& to = QDate(2026, 12, 31))
    {
        // A new object for each call, so no range or state carries over from an earlier post. The
        // default dates span all of 2026, leaving the two numbers to pick the sales.
        clsJual j;
        j.Post_Faktur1 = first;
        j.Post_Faktur2 = last;
        j.Post_Date1 = from;
        j.Post_Date2 = to;
        return j.Post(xPost);
    }

    // Posted flags of a sale as "Posted IsPrint FIFO_Issued IsCancel".
    QString flags(const QString& no)
    {
        auto rs = cnn().query(QStringLiteral("select Posted, IsPrint, FIFO_Issued, isnull(IsCancel,0) as c from Inv_Penjualan "
                                             "where NoFaktur=?"),
                              {no});
        // A deleted sale gives "gone", which can't be mistaken for "0000", a sale that exists with
        // no flag set. A sale with only Posted and FIFO_Issued set reads "1010".
        if (rs->Eof())
            return QStringLiteral("gone");
        return QStringLiteral("%1%2%3%4")
            .arg(rs->value(0).toInt())
            .arg(rs->value(1).toInt())
            .arg(rs->value(2).toInt())
            .arg(rs->value(3).toInt());
    }
};
