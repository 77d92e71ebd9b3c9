/*
 * Builds transfers as plain values, stores them with direct inserts, posts them through clsMutasi
 * and reads tables back as text. A test fills a Transfer with move() and transfer(), changes the
 * fields it cares about, and only addTransfer() writes it to the database. The inserts bypass the
 * entry window's code, so a test can set up states such as posted or approved directly.
 * postTransfers() and the read helpers work on the same connection, cnn().
 */
#pragma once

#include "AdjustFixture.h"

#include "stock/clsMutasi.h"

// Stock transfers on a fresh database of each backend: products, warehouses and cost layers, and transfers
// written as the entry window and earlier postings would have left them.
class MutasiTest : public AdjustTest {
protected:
    // The amounts are independent values: jumlah is not worked out from qty and harga, so a line
    // of 3 at 2.5 stores NULL there until a test sets 7.5.
    struct Move {
        QString stockId;
        double qty = 0;
        QString source = QStringLiteral("W1");
        QString destination = QStringLiteral("W2");
        QString batchFaktur;
        QString batchNo = QStringLiteral("X");
        double harga = 0;
        QVariant jumlah;  // null: NULL
        QDate expDate;
        QString keterangan;
        double harga2 = 0, pctDisc = 0, jlhDisc = 0, jumlah2 = 0;
    };
    struct Transfer {
        QString number;
        QDate date = QDate(2026, 3, 10);
        bool posted = false;
        QString approveBy;  // empty: NULL
        QString noOrder;
        QString custId;       // empty: NULL
        QString currencyId;   // empty: NULL
        QString keterangan;
        QString operatorId = QStringLiteral("ENTRY");
        QList<Move> lines;
    };

    // Price, expiry date and amounts keep the struct's defaults; a test sets them on the returned
    // value before addTransfer().
    static Move move(const QString& stock, double qty, const QString& batchFaktur = QStringLiteral("OB1"),
                     const QString& source = QStringLiteral("W1"), const QString& destination = QStringLiteral("W2"))
    {
        Move m;
        m.stockId = stock;
        m.qty = qty;
        m.batchFaktur = batchFaktur;
        m.source = source;
        m.destination = destination;
        return m;
    }
    static Transfer transfer(const QString& number, const QList<Move>& lines, const QDate& date = QDate(2026, 3, 10))
    {
        Transfer t;
        t.number = number;
        t.lines = lines;
        t.date = date;
        return t;
    }
    void addTransfer(const Transfer& t)
    {
        exec(QStringLiteral("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Acc_Persediaan,"
                            " Acc_Adjust, Operator, NoOrder, Approve_By, Cust_Id, Currency_Id)"
                            " values (?, ?, 'M', ?, ?, ?, ?, '1140', '6900', ?, ?, ?, ?, ?)"),
             {sPTID, sLOID, t.number, t.date, t.posted ? 1 : 0, t.keterangan, t.operatorId, t.noOrder,
              t.approveBy.isEmpty() ? QVariant() : QVariant(t.approveBy), t.custId.isEmpty() ? QVariant() : QVariant(t.custId),
              t.currencyId.isEmpty() ? QVariant() : QVariant(t.currencyId)});
        // Lines go in one by one in list order and without a Seq_No. Tests read them back ordered
        // by that column, so keep this order. An empty list leaves a header alone.
        for (const Move& l : t.lines)
            exec(QStringLiteral("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, WareHouseId2,"
                                " Qty, Harga, Jumlah, BatchFaktur, BatchNo, ExpDate, Keterangan, Harga2, PctDisc, JlhDisc, Jumlah2)"
                                " values (?, ?, 'M', ?, ?, 'PCS', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {sPTID, sLOID, t.number, l.stockId, l.source, l.destination, l.qty, l.harga, l.jumlah, l.batchFaktur,
                  l.batchNo, l.expDate.isValid() ? QVariant(l.expDate) : QVariant(), l.keterangan, l.harga2, l.pctDisc,
                  l.jlhDisc, l.jumlah2});
    }
    // The posting of the range of transfers, the statement `failAt` failing when given.
    costing::PostResult postTransfers(bool xPost, const QString& first = QStringLiteral("0"),
                                      const QString& last = QStringLiteral("zzz"), int failAt = 0)
    {
        clsMutasi m;
        // The default transfer date, 10 March 2026, lies inside this range; a test choosing
        // another month must widen it.
        m.Post_Date1 = QDate(2026, 3, 1);
        m.Post_Date2 = QDate(2026, 3, 31);
        m.Post_Faktur1 = first;
        m.Post_Faktur2 = last;
        // Counting starts here, so a statement run on cnn() between this call and Post would shift
        // which one fails.
        cnn().failStatement(failAt);
        const costing::PostResult r = m.Post(xPost);
        // Disarmed before returning; otherwise a fault the posting never reached would hit the
        // test's own later queries.
        cnn().failStatement(0);
        return r;
    }
    // Every row of the transfers and the layers, for "nothing changed" comparisons.
    QStringList transferState()
    {
        // The layers are compared too, so a posting that failed after changing only Inv_FIFO still
        // shows as a difference.
        return tableContents({QStringLiteral("Inv_Adjust"), QStringLiteral("Inv_Adjust_Detail"), QStringLiteral("Inv_FIFO")});
    }
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        auto rs = cnn().query(sql, params);
        EXPECT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant v = rs->value(c);
                // NULL reads as "-", the same as a stored "-", while an empty string stays empty:
                // NULL and 4 give "-|4".
                row << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
};
