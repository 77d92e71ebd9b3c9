#include "sales/clsReturJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentServices.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/PostingLoop.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "printing/clsReport.h"
#include "sales/clsJual.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <memory>

const QString clsReturJual::kOverReturn = QStringLiteral("Qty Retur Kelebihan...!!!");

namespace {

const DocumentData::SlotQuery salesReturnLines{
    1,
    " SELECT a.*, b.StockName FROM Inv_Penjualan_Detail a LEFT JOIN Inv_Stock b on (a.StockId=b.StockId)",
    "NoFaktur", true, "a.Seq_No"};

// The list and the find also read the return's quantity, which its approver sees change. Prices and amounts
// only for the operator who may post receivables.
const GoodsReturnData::Side kSalesReturn{
    "Inv_Penjualan", "Inv_Penjualan_Detail", "IsARModul", "Cust_Id", "Inv_Customer", "Customer", "Cust_Name",
    ", (select sum(q.Qty) from Inv_Penjualan_Detail q where q.PTID=A.PTID and q.LOID=A.LOID"
    " and q.Tipe=A.Tipe and q.NoFaktur=A.NoFaktur) as JlhQty",
    "S", "FakturJual", "RJ", "v_Validasi_Piutang",
    {{"acc_pendapatan", "RETURJUAL"}, {"acc_piutang", "PIUTANG"}, {"acc_disc", "DISCJUAL"}, {"acc_ppn", "PPNKELUARAN"}},
    "INV_AR", "Retur Penjualan", "Inv_Penjualan_Detail_Part"};

}  // namespace

clsReturJual::clsReturJual() : GoodsReturnData(kSalesReturn)
{
    InitListField();
    InitListFields();
}

void clsReturJual::InitListFields()
{
    const char* price = priceKind();
    m_lines = makeLineLayout({pickColumn(), {"No Faktur", m_pick ? "NoFaktur" : "FakturJual", 1200, 0, "", ""},
                              {"F.Seq", m_pick ? "Seq_No" : "Faktur_SeqNo", 800, 0, "", ""}});
    m_lines << productColumns(price);
    m_lines << makeLineLayout({{"%Disc", "pctDisc", 600, 1, "#,##0.00", price},
                               {"Disc", "JlhDisc", 1000, 1, "#,##0.00", price},
                               {"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                               {"Batch Faktur", "BatchFaktur", 1200, 0, "", ""},
                               {"Batch No / SN", "BatchNo", 2000, 0, "", ""},
                               {"ExpDate", "ExpDate", 1200, 0, "dd-MM-yyyy", ""},
                               {"Nama Stock ( Alias )", "StockAlias", 4000, 0, "", ""},
                               {"Keterangan", "Keterangan", 4000, 0, "", ""}});
}

void clsReturJual::OpenDataDtl(const QString& xNota, bool xLookup, const QString& xCustId, const QString& xCur,
                               const QString& /*xSales*/)
{
    m_pick = xLookup;
    InitListFields();
    if (!xLookup) {
        openSlot(salesReturnLines, xNota);
        return;
    }
    openPickLines("a.*, c.StockName", xCustId.trimmed(), xCur.trimmed());
}

void clsReturJual::GetData()
{
    const db::Recordset& rs = *m_rs;
    readCommon(rs);
    readFields(rs, {{"Cust_Id", &CUST_ID}, {"Sales_Id", &SalesId}, {"Cust_Name", &Cust_Name}});
    // NULL reads as the empty text: an unapproved return.
    readTextOrEmpty(rs, "Approve_By", ApproveBy);
}

bool clsReturJual::FindData(const QVariant& number) { return findReturn(number, {&CUST_ID, &SalesId, &Cust_Name, &ApproveBy}); }

QString clsReturJual::saleCustomer(const QString& saleNo)
{
    sSQL = QStringLiteral("select Cust_Id from Inv_Penjualan where PTID=? and LOID=? and Tipe='S' and NoFaktur=?");
    // No such sale and a failed read both answer nothing: only the read's own result tells them apart (the
    // connection's errors still hold whatever statement failed last, here or long before).
    db::Recordset rs;
    if (!oCnn->fill(sSQL, rs, {sPTID, sLOID, saleNo})) {
        oSystem->SetError(*oCnn);  // not read: the failure pending in the shared error state
        return QString();
    }
    return rs.Eof() || rs.value(0).isNull() ? QString() : rs.value(0).toString();
}

// --- the counter of returned quantities ----------------------------------------------------------------------------

namespace {

// QtyReturn of the sale lines that return `number`'s lines name, moved by the lines' quantities (sign -1 backs
// them out, +1 counts them in). The sale line is found by Seq_No alone.
bool moveQtyReturn(WriteTransaction& wt, const QString& number, int sign)
{
    const QString op = sign < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return wt.run(QStringLiteral("update Inv_Penjualan_Detail set QtyReturn = isnull(QtyReturn, 0) ") + op
                      + QStringLiteral(" (select sum(r.Qty) from Inv_Penjualan_Detail r where r.PTID=? and r.LOID=? "
                                       "and r.NoFaktur=? and r.Tipe='R' and r.Faktur_SeqNo=Inv_Penjualan_Detail.Seq_No) "
                                       "where Seq_No in (select x.Faktur_SeqNo from Inv_Penjualan_Detail x where x.PTID=? "
                                       "and x.LOID=? and x.NoFaktur=? and x.Tipe='R')"),
                  {sPTID, sLOID, number, sPTID, sLOID, number});
}

struct SoldLine {
    double qty = 0, returned = 0, pctDisc = 0;
    sales::BilledSaleLine billed;
    QString saleNo, custId;  // the sale the line belongs to and its customer
    QString batchFaktur, batchNo;
    QDate expDate;
};

}  // namespace

DocumentSave::Result clsReturJual::SaveReturn(Draft& d, bool isNew)
{
    using F = DocumentSave::Field;
    DocumentSave save = saver(kSalesReturn);
    const DocumentSave::Row common = headerRow(kSalesReturn, d.date, d.custId, d.currencyId, d.rate, d.amount, d.pctPPN, d.keterangan,
                                               {F(QStringLiteral("Sales_Id"), d.salesId)});
    save.setHeaderInsert(insertRow(kSalesReturn, common, {F(QStringLiteral("Approve_By"), QString())}));
    // An existing return is rewritten only while it is still an unposted sales return with the approval the
    // window loaded: one approved on another workstation meanwhile keeps what its approver saw.
    save.setHeaderUpdate(common, QStringLiteral("IsARModul='0' and Posted=0 and isnull(Approve_By,'')")
                                     + (d.approvedBy.trimmed().isEmpty() ? QStringLiteral("=''") : QStringLiteral("<>''")));
    // A line's row as written, priced as its sale line was billed (inside the final step, under the hold).
    const auto lineRow = [](const Line& l) {
        return DocumentSave::Row{
            F(QStringLiteral("StockId"), l.stockId), F(QStringLiteral("Unit"), l.unit), F(QStringLiteral("WareHouseId"), l.wareHouseId),
            F(QStringLiteral("Qty"), l.qty), F(QStringLiteral("Harga"), l.harga), F(QStringLiteral("Amount"), l.amount),
            F(QStringLiteral("PctDisc"), l.pctDisc), F(QStringLiteral("PctDisc2"), 0), F(QStringLiteral("PctDisc3"), 0),
            F(QStringLiteral("PctDisc4"), 0), F(QStringLiteral("PctDisc5"), 0), F(QStringLiteral("PctDisc6"), 0),
            F(QStringLiteral("JlhDisc"), l.jlhDisc), F(QStringLiteral("Global_Disc"), 0), F(QStringLiteral("FakturJual"), l.fakturJual),
            F(QStringLiteral("Faktur_SeqNo"), l.fakturSeqNo), F(QStringLiteral("HPP"), 0), F(QStringLiteral("BatchFaktur"), l.batchFaktur),
            F(QStringLiteral("BatchNo"), l.batchNo), F(QStringLiteral("ExpDate"), l.expDate.isValid() ? QVariant(l.expDate) : QVariant()),
            F(QStringLiteral("StockAlias"), l.stockAlias), F(QStringLiteral("Keterangan"), l.keterangan)};
    };

    // The stored lines give their quantities back before they go; a return a credit note names keeps them.
    save.setFirstStep([isNew](const QString& number) {
        if (!isNew && !drawn::notHeld("salesReturn", number))
            return false;
        WriteTransaction wt(WriteTransaction::Report::SharedError);
        return moveQtyReturn(wt, number, -1) && wt.commit();
    });
    // The new lines are checked against their sale lines, held, then counted in; one part row per line with
    // the sold batch. A sale line of another customer's sale is refused as the window refuses it.
    const QString custId = d.custId.trimmed();
    auto priced = std::make_shared<QList<Line>>(d.lines);
    auto total = std::make_shared<double>(0);
    save.setFinalStep([priced, total, custId, lineRow, &save](const QString& number) {
        QList<Line>& lines = *priced;
        WriteTransaction wt(WriteTransaction::Report::SharedError);
        // A return comes back from posted sales only: each sale it names held and found posted, not cancelled,
        // so that no unposting of the sale can pass between this check and the commit.
        const auto refuseOnSales = [&wt](const QStringList& sales) {
            nErrNo = 0;
            if (drawn::holdSources("delivery", sales))
                return false;
            const qint32 no = qint32(nErrNo);
            const QString text = sErrMsg;
            nErrNo = 0;
            sErrMsg.clear();
            wt.fail(no, text);
            return true;
        };
        QStringList named;
        for (const Line& l : lines)
            named << l.fakturJual;
        if (refuseOnSales(named))
            return false;
        QHash<qint64, double> wanted;
        for (const Line& l : lines)
            wanted[l.fakturSeqNo] += l.qty;
        QHash<qint64, SoldLine> sold;
        QVariantList params;
        QStringList marks;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            marks << QStringLiteral("?");
            params << it.key();
        }
        if (!marks.isEmpty()) {
            // Held in the order of their keys, as every save holds rows: two saves never wait for each other in a ring.
            sSQL = QStringLiteral("select d.Seq_No, d.Qty, d.QtyReturn, d.BatchFaktur, d.BatchNo, d.ExpDate, d.NoFaktur, h.Cust_Id, "
                                  "d.Harga, d.PctDisc, ") + billedAmountSql(QStringLiteral("d")) + QStringLiteral(" as Billed "
                                  "from Inv_Penjualan_Detail d join Inv_Penjualan h on h.PTID=d.PTID and h.LOID=d.LOID "
                                  "and h.Tipe=d.Tipe and h.NoFaktur=d.NoFaktur "
                                  "where d.PTID=? and d.LOID=? and d.Tipe='S' and d.Seq_No in (")
                   + marks.join(QStringLiteral(", ")) + QStringLiteral(") order by d.Seq_No") + oCnn->dialect().forUpdate();
            params.prepend(sLOID);
            params.prepend(sPTID);
            auto rs = oCnn->query(sSQL, params);
            if (!rs || !rs->isOpen()) {
                oSystem->SetError(*oCnn);
                wt.fail(nErrNo, sErrMsg);
                return false;
            }
            for (; !rs->Eof(); rs->MoveNext()) {
                SoldLine s;
                s.qty = rs->number(QStringLiteral("Qty"));
                s.returned = rs->number(QStringLiteral("QtyReturn"));
                s.batchFaktur = rs->text(QStringLiteral("BatchFaktur"));
                s.batchNo = rs->text(QStringLiteral("BatchNo"));
                s.expDate = db::dateOf(rs->value(QStringLiteral("ExpDate")));
                s.saleNo = rs->text(QStringLiteral("NoFaktur")).trimmed();
                s.custId = rs->text(QStringLiteral("Cust_Id")).trimmed();
                s.billed = {s.qty, rs->number(QStringLiteral("Harga")), rs->number(QStringLiteral("Billed"))};
                s.pctDisc = rs->number(QStringLiteral("PctDisc"));
                sold.insert(rs->value(QStringLiteral("Seq_No")).toLongLong(), s);
            }
        }
        // What the other returns of the held lines took, read after the hold: a return of the same line saved on
        // another workstation meanwhile is counted (its lines committed before the hold was granted).
        if (!sold.isEmpty()) {
            const auto taken = takenByOtherReturns(sold.keys(), number);
            if (!taken) {
                wt.fail(nErrNo, sErrMsg);
                return false;
            }
            for (auto it = sold.begin(); it != sold.end(); ++it) {
                const auto t = taken->constFind(it.key());
                it->billed.returnedQty = t != taken->cend() ? t->first : 0;
                it->billed.returnedAmount = t != taken->cend() ? t->second : 0;
            }
        }
        // The sales of the sale lines returned, where a line names another sale than its sale line's.
        QStringList more;
        for (const SoldLine& s : std::as_const(sold))
            if (!named.contains(s.saleNo, Qt::CaseInsensitive))
                more << s.saleNo;
        if (!more.isEmpty() && refuseOnSales(more))
            return false;
        for (const Line& l : lines) {
            const auto s = sold.constFind(l.fakturSeqNo);
            if (s != sold.cend() && s->custId.compare(custId, Qt::CaseInsensitive) != 0) {
                wt.fail(-1, QStringLiteral("Faktur penjualan ") + s->saleNo + QStringLiteral(" bukan milik customer ini ...!!!"));
                return false;
            }
        }
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const auto s = sold.constFind(it.key());
            // QtyReturn holds the other returns only: this return's stored lines were backed out first.
            if (s == sold.cend() || it.value() > clsSystem::XRound(s->qty - s->returned, 4) + 1e-9) {
                wt.fail(-1, clsReturJual::kOverReturn);
                return false;
            }
        }
        // Each line credited at what its units were billed, whatever the window showed; the header's amount
        // their sum.
        // Two lines of this return on one sale line: the second counts what the first took.
        *total = 0;
        for (Line& l : lines) {
            SoldLine& s = sold[l.fakturSeqNo];
            const sales::ReturnedLine r = sales::returnedAt(s.billed, l.qty);
            s.billed.returnedQty += l.qty;
            s.billed.returnedAmount = clsSystem::XRound(s.billed.returnedAmount + r.amount, 2);
            l.harga = r.price;
            l.pctDisc = s.pctDisc;
            l.jlhDisc = r.discount;
            l.amount = r.amount;
            *total += r.amount;
            if (!save.insertLine(QStringLiteral("Inv_Penjualan_Detail"), number, lineRow(l))) {
                wt.fail(nErrNo, sErrMsg);
                return false;
            }
        }
        *total = clsSystem::XRound(*total, 2);
        if (!moveQtyReturn(wt, number, +1)
            || !wt.run(QStringLiteral("update Inv_Penjualan set JlhFaktur=? where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                       {*total, sPTID, sLOID, number}))
            return false;
        QList<clsJual::PartLine> parts;
        for (const Line& l : lines) {
            const SoldLine& s = sold[l.fakturSeqNo];
            parts << clsJual::PartLine{l.stockId, s.batchFaktur, s.batchNo, l.wareHouseId, QString(), l.fakturJual,
                                       s.expDate, l.qty};
        }
        return clsJual::writePartRows(wt, number, parts, QStringLiteral("R")) && wt.commit();
    });
    const DocumentSave::Result result = saveUnder(save, d.number, d.previewPrefix, isNew);
    if (result == DocumentSave::Result::Saved) {
        d.lines = *priced;
        d.amount = *total;
    }
    return result;
}

QString clsReturJual::billedAmountSql(const QString& d)
{
    // The invoice's typed discount is shared over its tax base (the bases of the deliveries it bills): the
    // line's share is its own base at the invoice's discount per unit of base.
    const QString typedPerBase = QStringLiteral(
        "coalesce((select sum(i.JLHDISC * 1.0 / nullif((select sum(x.DPP) from Inv_AR_Detail x where x.PTID=i.PTID and x.LOID=i.LOID "
        "and x.Tipe=i.Tipe and x.NoFaktur=i.NoFaktur), 0)) from Inv_AR_Detail l join Inv_AR i on (i.PTID=l.PTID and i.LOID=l.LOID "
        "and i.Tipe=l.Tipe and i.NoFaktur=l.NoFaktur) where l.PTID=%1.PTID and l.LOID=%1.LOID and l.Tipe='S' and l.GRNNO=%1.NoFaktur "
        "and l.GRNTipe='S' and i.IsARModul='1' and coalesce(i.JLHDISC, 0)<>0), 0)");
    return QStringLiteral("((%1.Amount - coalesce(%1.Global_Disc, 0)) * (1 - %2))").arg(d, typedPerBase.arg(d));
}

std::optional<QHash<qint64, QPair<double, double>>> clsReturJual::takenByOtherReturns(const QList<qint64>& seqNos,
                                                                                        const QString& exceptReturn)
{
    QHash<qint64, QPair<double, double>> out;
    if (seqNos.isEmpty())
        return out;
    QVariantList params{sPTID, sLOID, exceptReturn.trimmed()};
    QStringList marks;
    for (qint64 seq : seqNos) {
        marks << QStringLiteral("?");
        params << seq;
    }
    db::Recordset rs;
    if (!oCnn->fill(QStringLiteral("select r.Faktur_SeqNo, sum(r.Qty) as Qty, sum(r.Amount) as Amount from Inv_Penjualan_Detail r "
                                   "where r.PTID=? and r.LOID=? and r.Tipe='R' and r.NoFaktur<>? and r.Faktur_SeqNo in (")
                        + marks.join(QStringLiteral(", ")) + QStringLiteral(") group by r.Faktur_SeqNo"),
                    rs, params)) {
        oSystem->SetError(*oCnn);
        return std::nullopt;
    }
    for (; !rs.Eof(); rs.MoveNext())
        out.insert(rs.value(0).toLongLong(), {rs.number(QStringLiteral("Qty")), rs.number(QStringLiteral("Amount"))});
    return out;
}

std::optional<QHash<qint64, sales::BilledSaleLine>> clsReturJual::billedSaleLines(const QList<qint64>& seqNos,
                                                                                  const QString& exceptReturn)
{
    QHash<qint64, sales::BilledSaleLine> out;
    if (seqNos.isEmpty())
        return out;
    QVariantList params{sPTID, sLOID};
    QStringList marks;
    for (qint64 seq : seqNos) {
        marks << QStringLiteral("?");
        params << seq;
    }
    db::Recordset rs;
    if (!oCnn->fill(QStringLiteral("select d.Seq_No, d.Qty, d.Harga, ") + billedAmountSql(QStringLiteral("d"))
                        + QStringLiteral(" as Billed from Inv_Penjualan_Detail d where d.PTID=? and d.LOID=? and d.Tipe='S' and d.Seq_No in (")
                        + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    rs, params)) {
        oSystem->SetError(*oCnn);
        return std::nullopt;
    }
    for (; !rs.Eof(); rs.MoveNext())
        out.insert(rs.value(0).toLongLong(), {rs.number(QStringLiteral("Qty")), rs.number(QStringLiteral("Harga")),
                                              rs.number(QStringLiteral("Billed"))});
    const auto taken = takenByOtherReturns(out.keys(), exceptReturn);
    if (!taken)
        return std::nullopt;
    for (auto it = out.begin(); it != out.end(); ++it) {
        const auto t = taken->constFind(it.key());
        if (t != taken->cend()) {
            it->returnedQty = t->first;
            it->returnedAmount = t->second;
        }
    }
    return out;
}

void clsReturJual::DeleteData()
{
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and NoFaktur=?");
    // Held as the posting holds it, and deleted only while it is still an unposted sales return of ours: one
    // posted on another workstation since it was listed keeps its rows, its layers and its sale lines' count, and
    // so does one dated, as stored now, in a closed period.
    deleteHeld(QStringLiteral("Retur Penjualan ") + NoFaktur,
               QStringLiteral("select NoFaktur from Inv_Penjualan") + where + QStringLiteral(" and IsARModul='0' and coalesce(Posted,0)=0"),
               {sPTID, sLOID, NoFaktur},
               {{QStringLiteral("delete from Inv_Penjualan") + where + QStringLiteral(" and IsARModul='0'"), {}},
                {QStringLiteral("delete from Inv_Penjualan_Detail") + where, {}},
                {QStringLiteral("delete from Inv_Penjualan_Detail_Part") + where, {}}},
               [&] {
                   // Nor while a credit note names it; the sale lines count the return's quantities no longer.
                   if (!drawn::notHeld("salesReturn", NoFaktur))
                       return false;
                   WriteTransaction wt(WriteTransaction::Report::SharedError);
                   return moveQtyReturn(wt, NoFaktur, -1) && wt.commit();
               },
               {}, {QStringLiteral("select TglFaktur from Inv_Penjualan") + where, true, false});
}

QString clsReturJual::approvalState(const db::Recordset& row)
{
    return DocumentApproval::rowState(
        row, {"Last_Mod_Date", "TglFaktur", "Cust_Id", "Currency_Id", "Posted", "Approve_By"}, {"JlhFaktur", "JlhQty"});
}

QString clsReturJual::approvalState(const QString& number) const
{
    Sql s = headerSelect();
    s << " and A.NoFaktur=";
    s.bind(number);
    return DocumentApproval::stateNow(s, &clsReturJual::approvalState);
}

ApprovalGuard::Result clsReturJual::ApproveSeen(const QString& seen)
{
    return DocumentApproval::applySeen(QStringLiteral("Retur Penjualan ") + NoFaktur, QStringLiteral("Inv_Penjualan"),
                                       QStringLiteral("NoFaktur"), NoFaktur, QStringLiteral("R"), seen,
                                       [&] { return approvalState(NoFaktur); }, [&](WriteTransaction& wt) {
                                           // Only an unposted, unapproved return takes the stamp.
                                           return wt.run(QStringLiteral("update Inv_Penjualan set Approve_By=? where PTID=? and LOID=? "
                                                                        "and Tipe='R' and NoFaktur=? and IsARModul='0' and Posted=0 "
                                                                        "and isnull(Approve_By,'')=''"),
                                                         {oSystem->userid, sPTID, sLOID, NoFaktur});
                                       });
}

// --- cost layers ---------------------------------------------------------------------------------------------------

namespace {

// One part row of a return with what its sale issued of the same product and batch.
struct ReturnPart {
    QString number;
    qint64 seqNo = 0;
    QString stockId, wareHouseId, batchNo, fakturJual;
    QDate date, expDate;
    double qty = 0, soldHpp = 0, soldQty = 0;
};
// One return line, for the roll-up of its part rows' cost.
struct ReturnLineCost {
    QString number;
    qint64 seqNo = 0;
    QString stockId, fakturJual;
    double qty = 0;
};

const QString kPartColumns = QStringLiteral(
    "select a.NoFaktur, a.TglFaktur, b.Seq_No, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.FakturJual");
const QString kPartFrom = QStringLiteral(
    " from Inv_Penjualan a join Inv_Penjualan_Detail_Part b on a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur "
    "and a.Tipe=b.Tipe where a.PTID=? and a.LOID=? and a.Tipe='R' and a.IsARModul='0'");
// With what the sale issued of each part row's product and batch, for a return costed from the tables.
const QString kPartSelect = kPartColumns + QStringLiteral(
    ", (select sum(s.HPP) from Inv_Penjualan_Detail_Part s where s.PTID=b.PTID and s.LOID=b.LOID and s.Tipe='S' "
    "and s.NoFaktur=b.FakturJual and s.StockId=b.StockId and s.BatchNo=b.BatchNo) as SoldHpp, "
    "(select sum(s.Qty) from Inv_Penjualan_Detail_Part s where s.PTID=b.PTID and s.LOID=b.LOID and s.Tipe='S' "
    "and s.NoFaktur=b.FakturJual and s.StockId=b.StockId and s.BatchNo=b.BatchNo) as SoldQty") + kPartFrom;

const QString kLineCostSelect = QStringLiteral(
    "select a.NoFaktur, b.Seq_No, b.StockId, b.FakturJual, b.Qty from Inv_Penjualan a join Inv_Penjualan_Detail b "
    "on a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe "
    "where a.PTID=? and a.LOID=? and a.Tipe='R' and a.IsARModul='0'");

QString textAt(const db::Recordset& rs, int r, int c)
{
    return c < 0 || rs.isNullAt(r, c) ? QString() : rs.valueAt(r, c).toString();
}

QVector<ReturnPart> readParts(const db::Recordset& rs)
{
    QVector<ReturnPart> out;
    out.reserve(rs.RecordCount());
    const int no = rs.fieldIndex(QStringLiteral("NoFaktur")), date = rs.fieldIndex(QStringLiteral("TglFaktur")),
              seq = rs.fieldIndex(QStringLiteral("Seq_No")), stock = rs.fieldIndex(QStringLiteral("StockId")),
              wh = rs.fieldIndex(QStringLiteral("WareHouseId")), batch = rs.fieldIndex(QStringLiteral("BatchNo")),
              exp = rs.fieldIndex(QStringLiteral("ExpDate")), qty = rs.fieldIndex(QStringLiteral("Qty")),
              sale = rs.fieldIndex(QStringLiteral("FakturJual")), hpp = rs.fieldIndex(QStringLiteral("SoldHpp")),
              soldQty = rs.fieldIndex(QStringLiteral("SoldQty"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        ReturnPart p;
        p.number = textAt(rs, r, no);
        p.seqNo = rs.valueAt(r, seq).toLongLong();
        p.stockId = textAt(rs, r, stock);
        p.wareHouseId = textAt(rs, r, wh);
        p.batchNo = textAt(rs, r, batch);
        p.fakturJual = textAt(rs, r, sale);
        p.date = db::dateOf(rs.valueAt(r, date));
        p.expDate = db::dateOf(rs.valueAt(r, exp));
        p.qty = rs.valueAt(r, qty).toDouble();
        if (hpp >= 0) {
            p.soldHpp = rs.valueAt(r, hpp).toDouble();
            p.soldQty = rs.valueAt(r, soldQty).toDouble();
        }
        out << p;
    }
    return out;
}

QVector<ReturnLineCost> readLineCosts(const db::Recordset& rs)
{
    QVector<ReturnLineCost> out;
    out.reserve(rs.RecordCount());
    const int no = rs.fieldIndex(QStringLiteral("NoFaktur")), seq = rs.fieldIndex(QStringLiteral("Seq_No")),
              stock = rs.fieldIndex(QStringLiteral("StockId")), sale = rs.fieldIndex(QStringLiteral("FakturJual")),
              qty = rs.fieldIndex(QStringLiteral("Qty"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        out.append({textAt(rs, r, no), rs.valueAt(r, seq).toLongLong(), textAt(rs, r, stock), textAt(rs, r, sale),
                    rs.valueAt(r, qty).toDouble()});
    return out;
}

// Seq_No is unique over each line table.
void writeCost(const QString& table, qint64 seqNo, double cost) { GoodsReturnData::writeLineCost(table, seqNo, cost); }

QString pairKey(const QString& stockId, const QString& sale)
{
    return stockId.trimmed().toUpper() + QChar(1) + sale.trimmed().toUpper();
}

// Costs one return: its part rows at the sale's unit cost, its layers, its lines' cost rolled up.
void costReturn(const QString& number, const QVector<ReturnPart>& parts, const QVector<ReturnLineCost>& lines)
{
    QVector<costing::LayerLine> layers;
    QDate date;
    QHash<QString, double> costOfPair;
    for (const ReturnPart& p : parts) {
        const double unitCost = p.soldQty == 0 ? 0 : p.soldHpp / p.soldQty;
        const double hpp = clsSystem::XRound(p.qty * unitCost, 2);
        writeCost(QStringLiteral("Inv_Penjualan_Detail_Part"), p.seqNo, hpp);
        layers << costing::LayerLine{p.stockId, p.wareHouseId, p.batchNo, p.expDate, p.qty, 0, hpp};
        date = p.date;
        costOfPair[pairKey(p.stockId, p.fakturJual)] += hpp;
    }
    if (!layers.isEmpty())
        costing::insertLayers(number, QStringLiteral("R"), date, costing::LayerRule::FromCost, layers);
    // The lines of one product and sale share their part rows' cost by quantity; the last takes the remainder.
    QHash<QString, double> qtyOfPair;
    QHash<QString, int> countOfPair;
    for (const ReturnLineCost& l : lines) {
        qtyOfPair[pairKey(l.stockId, l.fakturJual)] += l.qty;
        countOfPair[pairKey(l.stockId, l.fakturJual)] += 1;
    }
    QHash<QString, double> given;
    QHash<QString, int> seen;
    for (const ReturnLineCost& l : lines) {
        const QString k = pairKey(l.stockId, l.fakturJual);
        const double total = clsSystem::XRound(costOfPair.value(k), 2);
        double cost;
        if (++seen[k] == countOfPair.value(k))
            cost = clsSystem::XRound(total - given.value(k), 2);
        else
            cost = qtyOfPair.value(k) == 0 ? 0 : clsSystem::XRound(total * l.qty / qtyOfPair.value(k), 2);
        given[k] += cost;
        writeCost(QStringLiteral("Inv_Penjualan_Detail"), l.seqNo, cost);
    }
}

// The sales a return's lines come back from: those they name and those of the sale lines they return.
QStringList salesOf(const QString& number)
{
    auto rs = costing::query(QStringLiteral("select r.FakturJual as Sale from Inv_Penjualan_Detail r where r.PTID=? and r.LOID=? "
                                            "and r.Tipe='R' and r.NoFaktur=? union select s.NoFaktur from Inv_Penjualan_Detail r "
                                            "join Inv_Penjualan_Detail s on s.Seq_No=r.Faktur_SeqNo and s.PTID=r.PTID and s.LOID=r.LOID "
                                            "and s.Tipe='S' where r.PTID=? and r.LOID=? and r.Tipe='R' and r.NoFaktur=?"),
                             {sPTID, sLOID, number, sPTID, sLOID, number});
    QStringList sales;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        sales << rs->value(0).toString();
    return sales;
}

void costReturnFromTables(const QString& number)
{
    const QString one = QStringLiteral(" and a.NoFaktur=? order by b.Seq_No");
    const auto parts = readParts(*costing::query(kPartSelect + one, {sPTID, sLOID, number}));
    const auto lines = readLineCosts(*costing::query(kLineCostSelect + one, {sPTID, sLOID, number}));
    costReturn(number, parts, lines);
}

// The month form of the replay: every return's part rows and lines of the period read at once, and the part
// rows of the sales they come back from, whose cost an earlier sale of the replay may have rewritten.
class ReturnMonthMember : public CostReplayMonthMember {
public:
    void load(const QDate& after, const QDate& upTo) override
    {
        QVariantList params{sPTID, sLOID, after};
        QString range = QStringLiteral(" and a.TglFaktur > ?");
        if (upTo.isValid()) {
            range += QStringLiteral(" and a.TglFaktur <= ?");
            params << upTo;
        }
        const auto* cache = costing::LayerCache::active();
        auto fold = [cache](const QString& t) { return cache ? cache->fold(t) : t; };
        // what the sales issued comes from their part rows read below (an earlier part of the replay may have
        // costed them again), so the part rows are read without it
        for (const ReturnPart& p :
             readParts(*costing::query(kPartColumns + kPartFrom + range + QStringLiteral(" order by b.Seq_No"), params)))
            m_parts[fold(p.number)] << p;
        for (const ReturnLineCost& l :
             readLineCosts(*costing::query(kLineCostSelect + range + QStringLiteral(" order by b.Seq_No"), params)))
            m_lines[fold(l.number)] << l;
        // the part rows of the sales those returns name, looked up by number (the sale's key leads an index of
        // the part rows), where a condition on the returns' dates would scan the part rows of the whole month
        QStringList sales;
        QSet<QString> named;
        for (const QVector<ReturnPart>& parts : std::as_const(m_parts))
            for (const ReturnPart& p : parts)
                if (!p.fakturJual.isEmpty() && !named.contains(fold(p.fakturJual))) {
                    named.insert(fold(p.fakturJual));
                    sales << p.fakturJual;
                }
        costing::NumberList::query(QStringLiteral("select Seq_No, NoFaktur, StockId, BatchNo, Qty, HPP from Inv_Penjualan_Detail_Part"
                                                  " where PTID=? and LOID=? and Tipe='S' and NoFaktur in"),
                                   {sPTID, sLOID}, sales, QStringLiteral(" order by Seq_No"),
                                   [this](db::Recordset& rs, const QStringList&) {
                                       for (int r = 0; r < rs.RecordCount(); ++r) {
                                           Sold s{rs.valueAt(r, 0).toLongLong(), rs.valueAt(r, 4).toDouble(), rs.valueAt(r, 5).toDouble()};
                                           m_sold[key(textAt(rs, r, 1), textAt(rs, r, 2), textAt(rs, r, 3))] << s;
                                       }
                                   });
    }
    bool cost(const QString& number) override
    {
        const auto* cache = costing::LayerCache::active();
        const QString k = cache ? cache->fold(number) : number;
        QVector<ReturnPart> parts = m_parts.value(k);
        for (ReturnPart& p : parts) {
            p.soldHpp = p.soldQty = 0;
            for (const Sold& s : m_sold.value(key(p.fakturJual, p.stockId, p.batchNo))) {
                const auto pending =
                    cache ? cache->pendingLine(QStringLiteral("Inv_Penjualan_Detail_Part"), s.seqNo, QStringLiteral("HPP"))
                          : std::nullopt;
                p.soldHpp += pending ? stored(pending->toDouble()) : s.hpp;
                p.soldQty += s.qty;
            }
            p.soldHpp = stored(p.soldHpp);
        }
        costReturn(number, parts, m_lines.value(k));
        return true;
    }

private:
    struct Sold {
        qint64 seqNo = 0;
        double qty = 0, hpp = 0;
    };
    // A money value as the backend stores it (PostgreSQL keeps four decimals).
    static double stored(double v)
    {
        return oCnn->backend() == db::Backend::PostgreSQL ? db::Dialect::decimalRound(v, 4) : v;
    }
    static QString key(const QString& sale, const QString& stock, const QString& batch)
    {
        const auto* c = costing::LayerCache::active();
        auto fold = [c](const QString& t) { return c ? c->fold(t) : t; };
        return fold(sale) + QChar(1) + fold(stock) + QChar(1) + fold(batch);
    }

    QHash<QString, QVector<ReturnPart>> m_parts;
    QHash<QString, QVector<ReturnLineCost>> m_lines;
    QHash<QString, QVector<Sold>> m_sold;
};

}  // namespace

bool clsReturJual::CheckFIFOALL(bool xPost, const QString& xNoFaktur)
{
    if (xPost) {
        costReturnFromTables(xNoFaktur);
        return true;
    }
    sFIFOErrStock.clear();
    return documents::removeLayers(xNoFaktur, QStringLiteral("R"));
}

// --- posting -------------------------------------------------------------------------------------------------------

int clsReturJual::s_inMemoryFrom = 50;

// Apart from the purchase return's run: a sales return makes layers at its sale's cost, where a purchase
// return issues from its receipt's layers.
costing::PostResult clsReturJual::Post(bool xPost)
{
    // Posting takes approved returns; unposting passes over those a receivable validation or a credit note names.
    const QString sql = postSelection(xPost, " and isnull(a.Approve_By, '')<>''",
                                      " and not exists (select 1 from Inv_AR_Detail c where c.PTID=a.PTID and c.LOID=a.LOID"
                                      " and c.GRNNO=a.NoFaktur and c.GRNTipe='R')");
    costing::PostingRun run(sql, postParams(xPost), QStringLiteral("a"));
    // One a credit note came to name meanwhile is told with the note.
    if (!xPost) {
        run.setHeldReasons([](const QStringList& numbers) { return drawn::holdersOf("salesReturn", numbers, drawn::Change::Unpost); });
        run.setLeftOut(postSelection(true, "", ""), postParams(false));
    }
    // A long posting run holds the company's layers in memory and reads every part row and line of its returns
    // at once; layers and costs are written in bulk before the journals read them. Unposting only removes
    // layers: which returns' layers may not go is asked once for the whole run (nothing in it draws on a
    // return's layers), and the layers of the returns done are deleted together.
    QHash<QString, QVector<ReturnPart>> partsOf;
    QHash<QString, QVector<ReturnLineCost>> linesOf;
    QHash<QString, QString> held;
    documents::PostingLoop p(run, xPost, costing::documentRange(Post_Faktur1, Post_Faktur2), s_inMemoryFrom, false);
    p.before = [&](db::Recordset& docs) {
        if (!xPost) {
            held = costing::layersHeld(documents::numbersOf(docs), QStringLiteral("R"));
            return;
        }
        const auto* cache = costing::LayerCache::active();
        if (!cache)
            return;
        // The returns by their date, each one's lines and part rows by its number. SQLite, planning without
        // statistics, carries the number range over to the lines through the join and, for every return, walks the
        // lines of every document in the range (every sale at two years): the unary plus keeps the range, and its
        // collation, out of the choice of index.
        const QString number = oCnn->backend() == db::Backend::SQLite ? QStringLiteral("+a.NoFaktur") : QStringLiteral("a.NoFaktur");
        const QString range = QStringLiteral(" and a.TglFaktur>=? and a.TglFaktur<=? and %1>=? and %1<=? and a.Posted=0 order by b.Seq_No")
                                  .arg(number);
        const QVariantList params{sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2};
        for (const ReturnPart& x : readParts(*costing::query(kPartSelect + range, params)))
            partsOf[cache->fold(x.number)] << x;
        for (const ReturnLineCost& x : readLineCosts(*costing::query(kLineCostSelect + range, params)))
            linesOf[cache->fold(x.number)] << x;
    };
    p.each = [&](db::Recordset&, const QString& no, QString& refusal) {
        if (!xPost) {
            const auto it = held.constFind(no);
            if (it == held.cend())
                return true;
            sFIFOErrStock = *it;
            refusal = QStringLiteral("Batch dalam Faktur ") + no + QStringLiteral(" ini telah terjadi pengeluaran...!!!");
            return false;
        }
        // Costed at its sales' cost only while they are posted: held as their unposting holds them.
        const std::optional<QString> sales = drawn::sourcesRefusal("delivery", salesOf(no));
        if (!sales)
            throw costing::DatabaseError(oCnn->errorText());
        if (!sales->isEmpty()) {
            nErrNo = 0;
            sErrMsg.clear();
            refusal = drawn::postingRefusal(QStringLiteral("Retur Penjualan"), no, *sales);
            return false;
        }
        if (const auto* cache = costing::LayerCache::active())
            costReturn(no, partsOf.value(cache->fold(no)), linesOf.value(cache->fold(no)));
        else
            CheckFIFOALL(true, no);
        return true;
    };
    // The journals of every return done: written once its lines carry their cost, or taken back.
    p.afterCosts = [xPost](const QStringList& done) {
        if (!xPost) {
            costing::NumberList::exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and Tipe='R' and ")
                                          + oCnn->dialect().foldedKey(QStringLiteral("NoFaktur")) + QStringLiteral(" in"),
                                      {sPTID, sLOID}, done);
            ledger::removeJournals(done, bIsProduction);
            return;
        }
        for (const QString& no : done) {
            GenGLReturJual(no);
            if (bIsProduction)
                GenGLHPPReturJual(no);
        }
    };
    // The flag goes on exactly the returns processed, and only while they are still in the state read.
    p.flagHead = flagUpdate();
    p.flagLeading = flagParams(xPost);
    return documents::runPostingLoop(p);
}

// --- registration --------------------------------------------------------------------------------------------------

namespace sales {

void registerReturnServices()
{
    GoodsReturnData::registerServices(
        QStringLiteral("C"), [](const QString& number) { return clsReturJual::CheckFIFOALL(true, number); },
        [] { return std::make_unique<ReturnMonthMember>(); }, QStringLiteral("ReturJual"), &clsReport::OpenReturJual);
}

}  // namespace sales
