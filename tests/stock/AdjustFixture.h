/*
 * Seeds a test database with stock documents, production records and cost layers by plain SQL, and
 * reads back what posting did to them. A test fills Line and Doc values, mostly through line() and
 * doc(), and addDoc() writes them as one header row and its detail rows. The products, orders and
 * layers that the documents refer to come from separate helpers, joined by plain ids, so the
 * caller must use the same ids in each. The company and location keys come from the globals sPTID
 * and sLOID, in the writes as in the single-row reads. snapshot() turns the tables into text to
 * compare two states.
 */
#pragma once

#include "DbTest.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "stock/clsAdjust.h"

#include <QStringList>
#include <QVariant>

#include <ostream>

#include "QStringPrinters.h"

// Stock documents on a fresh database of each backend: products and customers of the fixture company,
// documents, production orders and results and cost layers written as the entry window, the production side
// and earlier postings would have left them.
class AdjustTest : public testsupport::DbTest {
protected:
    struct Line {
        QString stockId;
        double qty = 0;
        double harga = 0;
        // Only line() works out the amount. A Line filled field by field keeps the null variant,
        // and addDoc() binds it as it stands.
        QVariant jumlah;  // null: NULL; unset lines get XRound(qty x harga, 2)
        QString wareHouseId = QStringLiteral("W1");
        QString batchNo;
        QString batchFaktur;
        // Left unset, the date is invalid and addDoc() stores NULL.
        QDate expDate;
        QString keterangan;
    };
    struct Doc {
        QString tipe = QStringLiteral("A");
        QString number;
        // The same day SetUp() makes today, so a document with no date of its own is dated today.
        QDate date = QDate(2026, 3, 10);
        QString approveBy;  // empty: NULL
        // Sets just the header's flag. addDoc() writes no layers or journals to go with it.
        bool posted = false;
        QString noOrder;
        QString custId;  // empty: NULL
        QString keterangan;
        QString accPersediaan = QStringLiteral("1140");
        QString accAdjust = QStringLiteral("6900");
        QList<Line> lines;
    };

    void SetUp() override
    {
        DbTest::SetUp();
        // A fixed day keeps results independent of the date the tests run on.
        sys().setToday(QDate(2026, 3, 10));
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        // ASSERT_TRUE returns from exec() alone. The failure is recorded, but the helper or test
        // that called it carries on with the next statement.
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    // QVariant::toInt() gives 0 for a null value, so a NULL column and a stored 0 look the same
    // here.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    void addProduct(const QString& id, const QString& name = QString())
    {
        // Without a name the product is called after its id: P1 becomes "Produk P1".
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values (?, ?, 'PCS', 0, 0)"),
             {id, name.isEmpty() ? QStringLiteral("Produk ") + id : name});
    }
    void addCustomer(const QString& id, const QString& name, const QString& address = QString(), const QString& city = QString())
    {
        exec(QStringLiteral("insert into Inv_Customer (PTID, LOID, Cust_Id, Cust_Name, Address, City) values (?, ?, ?, ?, ?, ?)"),
             {sPTID, sLOID, id, name, address, city});
    }
    // A negative quantity is an outgoing line, which names the batch it draws on in batchFaktur.
    // Its price usually stays 0 because posting fills in the cost.
    static Line line(const QString& stock, double qty, double harga = 0, const QString& batchFaktur = QString(),
                     const QString& batchNo = QStringLiteral("X"))
    {
        Line l;
        l.stockId = stock;
        l.qty = qty;
        l.harga = harga;
        // For example, 2 at 1.25 gives 2.50, while -3 with no price gives 0 until posting writes
        // the cost.
        l.jumlah = clsSystem::XRound(qty * harga, 2);
        l.batchFaktur = batchFaktur;
        l.batchNo = batchNo;
        return l;
    }
    void addDoc(const Doc& d)
    {
        exec(QStringLiteral("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Acc_Persediaan,"
                            " Acc_Adjust, Operator, NoOrder, Approve_By, Cust_Id) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'ENTRY', ?, ?, ?)"),
             {sPTID, sLOID, d.tipe, d.number, d.date, d.posted ? 1 : 0, d.keterangan, d.accPersediaan, d.accAdjust,
              d.noOrder, d.approveBy.isEmpty() ? QVariant() : QVariant(d.approveBy),
              d.custId.isEmpty() ? QVariant() : QVariant(d.custId)});
        // Each line repeats the header's keys and order number. Seq_No is not supplied, and tests
        // that sort by it expect the lines in the order they are inserted here.
        for (const Line& l : d.lines)
            exec(QStringLiteral("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga,"
                                " Jumlah, BatchFaktur, BatchNo, ExpDate, Keterangan, NoOrder) values (?, ?, ?, ?, ?, 'PCS', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {sPTID, sLOID, d.tipe, d.number, l.stockId, l.wareHouseId, l.qty, l.harga, l.jumlah, l.batchFaktur,
                  l.batchNo, l.expDate.isValid() ? QVariant(l.expDate) : QVariant(), l.keterangan, d.noOrder});
    }
    // Unlike a plain Doc, the result has an approver unless the caller passes an empty one. Date,
    // accounts and order number keep Doc's defaults, so change them on the result before addDoc().
    static Doc doc(const QString& tipe, const QString& number, const QList<Line>& lines, const QString& approveBy = QStringLiteral("BOSS"))
    {
        Doc d;
        d.tipe = tipe;
        d.number = number;
        d.lines = lines;
        d.approveBy = approveBy;
        return d;
    }
    // A production order with its material lines (product, quantity) and a production result of its batch.
    void addOrder(const QString& no, const QString& batch, const QList<QPair<QString, double>>& lines, int lock = 0)
    {
        exec(QStringLiteral("insert into Inv_OrderProduk (PTID, LOID, NoOrder, Batch, Post, Lock) values (?, ?, ?, ?, 1, ?)"),
             {sPTID, sLOID, no, batch, lock});
        // Material lines are numbered from 1 in list order.
        int seq = 1;
        for (const auto& l : lines)
            exec(QStringLiteral("insert into Inv_OrderProduk_Detail (PTID, LOID, NoOrder, Seq_No, Gudang_Id, StockId, Qty)"
                                " values (?, ?, ?, ?, 'W1', ?, ?)"),
                 {sPTID, sLOID, no, seq++, l.first, l.second});
    }
    // Pass the batch given to addOrder() to make this the result of that order.
    void addResult(const QString& nota, const QString& batch, int lock)
    {
        exec(QStringLiteral("insert into Inv_Transaksi (PTID, LOID, Nota, Batch, Post, Lock) values (?, ?, ?, ?, 1, ?)"),
             {sPTID, sLOID, nota, batch, lock});
    }
    // In the posting tests this goes from 0 to 1 when the production use naming the order is
    // posted, and back to 0 when it is unposted.
    int orderLock(const QString& no)
    {
        return count(QStringLiteral("select Lock from Inv_OrderProduk where PTID=? and LOID=? and NoOrder=?"), {sPTID, sLOID, no});
    }
    int resultLock(const QString& nota)
    {
        return count(QStringLiteral("select Lock from Inv_Transaksi where PTID=? and LOID=? and Nota=?"), {sPTID, sLOID, nota});
    }
    // An opening layer of a batch (InitQty), as a closed period leaves it.
    void addLayer(const QString& doc, const QString& stock, double qty, double harga, const QDate& date = QDate(2026, 3, 1),
                  const QString& batchNo = QStringLiteral("X"), const QString& wh = QStringLiteral("W1"))
    {
        // The quantity goes to InitQty and its rounded value to InitBal, while the incoming and
        // drawn columns start at 0. For example, 7 at 1.333 is 9.331, stored as InitBal 9.33.
        exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, InQty, Harga,"
                            " OutQty, InitQty, Total, InitBal, OutBal, BatchNo) values (?, ?, ?, 'B', ?, ?, ?, 0, ?, 0, ?, 0, ?, 0, ?)"),
             {sPTID, sLOID, doc, stock, wh, date, harga, qty, clsSystem::XRound(qty * harga, 2), batchNo});
    }
    bool isPosted(const QString& no)
    {
        // The document kind is not part of the condition, so numbers must be unique across kinds
        // for a clear answer.
        return count(QStringLiteral("select Posted from Inv_Adjust where PTID=? and LOID=? and NoFaktur=?"), {sPTID, sLOID, no}) == 1;
    }
    // Every row the stock documents, layers, production records and journals hold, as text, for "nothing
    // changed" comparisons.
    QStringList snapshot()
    {
        QStringList out;
        // The fixed sort orders matter because snapshots are compared as lists. Layers also sort
        // by date, since one document can have several layers of one product, as OB1 has of P1.
        const char* queries[] = {
            "select NoFaktur, Tipe, Posted, Approve_By, Acc_Adjust from Inv_Adjust order by NoFaktur",
            "select Seq_No, NoFaktur, Qty, Harga, Jumlah from Inv_Adjust_Detail order by Seq_No",
            "select NoFaktur, Tipe, StockId, InQty, Harga, Total, OutQty, OutBal from Inv_FIFO order by NoFaktur, StockId, Tanggal",
            "select NoOrder, Lock from Inv_OrderProduk order by NoOrder",
            "select Nota, Lock from Inv_Transaksi order by Nota",
            "select GLNOTA, GLNOACC, GLDEBET, GLKREDIT from v_GLJURNAL order by GLNOTA, GLNOACC",
            "select GLNOTA from v_GLNOTA order by GLNOTA"};
        for (const char* q : queries) {
            auto rs = cnn().query(QString::fromLatin1(q));
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                QStringList row;
                for (int c = 0; c < rs->fieldCount(); ++c) {
                    const QVariant v = rs->value(c);
                    // NULL becomes "-" so that it differs from an empty string or a 0. A change
                    // from NULL to either then shows up.
                    row << (v.isNull() ? QStringLiteral("-") : v.toString());
                }
                out << row.join(QLatin1Char('|'));
            }
        }
        return out;
    }
    void loginWithRights(const QList<QPair<QString, QString>>& grants)
    {
        // Earlier grants go first, so the group ends up with exactly the rights in this list. Each
        // grant pairs an id with six digits in column order: "100101" sets tambah, lihat and post
        // to 1. Digits missing at the end count as 0, because mid() past the end is empty and
        // toInt() of that is 0.
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        for (const auto& [m, f] : grants)
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)",
                 {m, f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(), f.mid(4, 1).toInt(),
                  f.mid(5, 1).toInt()});
        // Puts the session in the group whose rows were just written.
        sUserGroup = QStringLiteral("LIMITED");
    }
};
