/*
 * Builds request drafts, saves them with clsOrderBeliReq::SaveRequest and turns the stored rows
 * into text that tests can compare. Approval is written with SQL instead, so approveRequest
 * neither checks rights nor asks a question as ApproveTrans does.
 */
#pragma once

#include "PurchasingFixture.h"

#include "purchasing/clsOrderBeliReq.h"

// Purchase requests saved through their own save, on top of the purchasing fixture.
class RequestTest : public PurchasingTest {
protected:
    static clsOrderBeliReq::Line reqLine(const QString& stock, double qty, const QDate& due = QDate(),
                                         const QString& note = QString())
    {
        clsOrderBeliReq::Line l;
        l.stockId = stock;
        l.unit = QStringLiteral("PCS");
        l.qty = qty;
        // The default QDate is invalid and is expected to be stored as NULL.
        l.dueDate = due;
        l.keterangan = note;
        return l;
    }
    static clsOrderBeliReq::Draft reqDraft(const QList<clsOrderBeliReq::Line>& lines)
    {
        clsOrderBeliReq::Draft d;
        d.date = QDate(2026, 3, 10);
        d.lines = lines;
        return d;
    }
    QString saveRequest(clsOrderBeliReq::Draft d)
    {
        EXPECT_EQ(clsOrderBeliReq::SaveRequest(d, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        // The number comes from the copy that the save filled in; a test that edits the request
        // sets it on its own draft.
        return d.number;
    }
    void approveRequest(const QString& no, const QString& by = QStringLiteral("BOSS"))
    {
        exec(QStringLiteral("update Inv_Order_Request set Posted=1, Approve_By=?, Approve_Date=getdate() "
                            "where PTID=? and LOID=? and Order_No=?"),
             {by, sPTID, sLOID, no});
    }
    // The request's lines as "stock:qty:unit:note:due" in Seq_No order ("-" for a NULL due date).
    QStringList requestLines(const QString& no)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select StockId, Qty, Unit, Keterangan, DueDate from Inv_Order_Request_Detail "
                                             "where Order_No=? order by Seq_No"),
                              {no});
        // The due date is cut to its first ten characters, so a time part does not show:
        // "A:2:PCS:segera:2026-03-20".
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(rs->text(QStringLiteral("StockId")))
                       .arg(rs->number(QStringLiteral("Qty")))
                       .arg(rs->text(QStringLiteral("Unit")), rs->text(QStringLiteral("Keterangan")),
                            rs->isNull(QStringLiteral("DueDate")) ? QStringLiteral("-")
                                                                  : rs->text(QStringLiteral("DueDate")).left(10));
        return out;
    }
    QStringList allRequestRows()
    {
        // Covers heads and lines of each request, so a half-written save shows up in either table.
        return tableContents({QStringLiteral("Inv_Order_Request"), QStringLiteral("Inv_Order_Request_Detail")});
    }
};
