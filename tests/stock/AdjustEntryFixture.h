/*
 * Builds the small company on which the entry of stock documents is tested and gives the tests
 * short ways to fill and read it. SetUp fixes the global dates and link accounts and inserts the
 * master data, and TearDown puts back the globals that other tests could trip over. Orders,
 * results, earlier documents and cost layers are inserted directly with SQL, so they do not depend
 * on the saving code under test. Documents under test take the other path: line and draft build
 * them in memory, saveNew passes them to saveDraft, and storedLines reads back what arrived.
 */
#pragma once

#include "DbTest.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "platform/db/Recordset.h"
#include "stock/AdjustEntryData.h"

#include <QStringList>
#include <QVariant>

#include "QStringPrinters.h"

// Stock documents on a fresh database of each backend: products, warehouses, units, ledger accounts and the
// link accounts of the fixture company; production orders and results written as the production side would.
class AdjustEntryTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The same day that draft puts on its documents. The tests expect it in the numbers given
        // out, as in AD-260310001, so the two dates have to change together.
        sys().setToday(QDate(2026, 3, 10));
        // The close date lies before all dates the helpers use by default and the lock date is
        // left null, so neither falls on a test's document.
        dCloseDate = QDate(2026, 1, 31);
        dLockDate = QDate();
        bIsProduction = true;
        // Emptied first so that only the four accounts named below are set, whatever an earlier
        // test left. The accounts inserted into Fin_Account next are the same four.
        LinkAccounts::clear();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("ADJUST"))] = QStringLiteral("5100");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("HPP1"))] = QStringLiteral("5200");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("STOCKINTRANSIT"))] = QStringLiteral("1190");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("PERSEDIAAN"))] = QStringLiteral("1150");
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) values ('5100', 'Selisih Stock', 1),"
             " ('5200', 'Biaya Produksi', 1), ('1190', 'Barang Dalam Perjalanan', 1), ('1150', 'Persediaan', 1)");
        exec("insert into Inv_UOM (UOM_Id, UOM_Desc) values ('PCS', 'Pieces'), ('KG', 'Kilogram')");
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, 'G1', 'Gudang Satu'),"
             " (?, ?, 'G2', 'Gudang Dua')",
             {sPTID, sLOID, sPTID, sLOID});
        for (const char* p : {"A", "B", "C"})
            addProduct(QString::fromLatin1(p), 100);
    }
    void TearDown() override
    {
        // These are globals that outlive the test object, so they are reset for whichever test
        // runs next in the process.
        bIsProduction = false;
        dCloseDate = QDate();
        LinkAccounts::clear();
        DbTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The test is marked as
    // failed, with the SQL and the database's message, but goes on with its next line.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    // A null or missing value converts to 0, so a query that finds no row looks like a count of
    // zero.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    void addProduct(const QString& id, double price = 0, const QString& unit = QStringLiteral("PCS"))
    {
        exec("insert into Inv_Stock (StockId, StockName, Unit, HBeli, isaktif, isbuild) values (?, ?, ?, ?, 0, 0)",
             {id, QStringLiteral("Produk ") + id, unit, price});
    }
    // A production order with material lines (product, quantity).
    void addOrder(const QString& no, const QDate& date, const QList<QPair<QString, double>>& lines, int post = 1, int lock = 0)
    {
        exec("insert into Inv_OrderProduk (PTID, LOID, NoOrder, TGL, Gudang_Id, DIORDER, KET, Operator, Post, Lock)"
             " values (?, ?, ?, ?, 'G1', 'PABRIK', ?, 'PROD', ?, ?)",
             {sPTID, sLOID, no, date, QStringLiteral("Order ") + no, post, lock});
        // Lines are numbered from 1 in the order given, because ++seq raises the counter before it
        // is stored.
        int seq = 0;
        for (const auto& l : lines)
            exec("insert into Inv_OrderProduk_Detail (PTID, LOID, NoOrder, Seq_No, Gudang_Id, StockId, Qty)"
                 " values (?, ?, ?, ?, 'G1', ?, ?)",
                 {sPTID, sLOID, no, ++seq, l.first, l.second});
    }
    struct ResultLine {
        QString stock;
        double qty, saldo;
        QString sn;
    };
    // A production result with its lines.
    void addResult(const QString& nota, const QDate& date, const QString& batch, const QList<ResultLine>& lines, int post = 1,
                   int lock = 0)
    {
        exec("insert into Inv_Transaksi (PTID, LOID, Nota, Tgl, Gudang_Id, Batch, Keterangan, Operator, Post, Lock)"
             " values (?, ?, ?, ?, 'G2', ?, ?, 'PROD', ?, ?)",
             {sPTID, sLOID, nota, date, batch, QStringLiteral("Hasil ") + nota, post, lock});
        for (const ResultLine& l : lines)
            exec("insert into Inv_Transaksi_Detail (PTID, LOID, Nota, StockId, Qty, Saldo, SN) values (?, ?, ?, ?, ?, ?, ?)",
                 {sPTID, sLOID, nota, l.stock, l.qty, l.saldo, l.sn});
    }
    // An unknown result also gives 0, the same as an unlocked one, so the result must exist for a
    // 0 to mean anything.
    int lockOf(const QString& nota) { return count("select Lock from Inv_Transaksi where Nota=?", {nota}); }
    // A stored stock document of `kind` naming `order`, with lines (product, quantity), as another save left it.
    void addDocument(const QString& kind, const QString& no, const QString& order, const QList<QPair<QString, double>>& lines,
                     int posted = 0)
    {
        // Only the columns needed to count against an order are filled. The order number goes into
        // the header and into each line, and the sign of the quantity is stored as given.
        exec("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, NoOrder) values (?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, kind, no, QDate(2026, 3, 5), posted, order});
        for (const auto& l : lines)
            exec("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty, NoOrder)"
                 " values (?, ?, ?, ?, ?, 'G1', ?, ?)",
                 {sPTID, sLOID, kind, no, l.first, l.second, order});
    }
    // A cost layer of `qty` at `harga`.
    void addLayer(const QString& doc, const QString& stock, const QString& wh, const QString& batch, double qty, double harga,
                  const QDate& date = QDate(2026, 3, 1), const QVariant& exp = QVariant())
    {
        // The layer's total is worked out here, so 3 at 2 is stored with 6. Its kind is fixed as
        // 'A', and without an expiry date the column stays null.
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, ExpDate, InQty,"
             " Harga, Total) values (?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, doc, stock, wh, date, batch, exp, qty, harga, qty * harga});
    }

    // The stored lines of a document as "stock:qty:harga:jumlah:wh:batchfaktur:batchno" in Seq_No order.
    QStringList storedLines(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query("select StockId, Qty, Harga, Jumlah, WareHouseId, BatchFaktur, BatchNo from Inv_Adjust_Detail"
                              " where NoFaktur=? order by Seq_No",
                              {no});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList f;
            // Null texts come out empty, which is why a line without batch data ends in "G1::".
            // Numbers lose trailing zeros and keep six significant digits, so expected strings
            // have to be written as 3.02 and 5, not 5.00.
            f << rs->text("StockId") << QString::number(rs->number("Qty")) << QString::number(rs->number("Harga"))
              << QString::number(rs->number("Jumlah")) << rs->text("WareHouseId") << rs->text("BatchFaktur")
              << rs->text("BatchNo");
            out << f.join(':');
        }
        return out;
    }
    QStringList allDocumentRows()
    {
        return tableContents({QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail")});
    }

    static adjust::Line line(const QString& p, double qty, double harga = 0, const QString& wh = QStringLiteral("G1"))
    {
        adjust::Line l;
        l[adjust::cProduk] = p;
        l.setNumber(adjust::cQty, qty);
        l.setNumber(adjust::cHarga, harga);
        // The amount is left unrounded on purpose of the checks: 3 x 1.005 goes in as about 3.015,
        // and the 3.02 found in the table is then the work of the save.
        l.setNumber(adjust::cJumlah, qty * harga);
        l[adjust::cGudang] = wh;
        l[adjust::cUnit] = QStringLiteral("PCS");
        return l;
    }
    static adjust::Draft draft(const QString& kind, const adjust::Lines& lines, const QString& order = QString())
    {
        adjust::Draft d;
        d.kind = kind;
        d.date = QDate(2026, 3, 10);
        d.notes = QStringLiteral("catatan");
        d.order = order;
        d.account = QStringLiteral("5100");
        d.lines = lines;
        return d;
    }
    // Takes the draft by value because saveDraft writes the new number into it; the caller's copy
    // stays without one. A failed save is reported but does not stop the test, so the returned
    // number may then be empty.
    QString saveNew(adjust::Draft d)
    {
        EXPECT_EQ(adjust::saveDraft(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        return d.number;
    }
};
