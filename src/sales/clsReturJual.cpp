#include "sales/clsReturJual.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/CostReplayRegistry.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentServices.h"
#include "ledger/JournalError.h"
#include "ledger/JournalNumbers.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "printing/clsReport.h"
#include "sales/clsJual.h"

#include <QHash>
#include <QPointer>

#include <cmath>
#include <memory>

const QString clsReturJual::kOverReturn = QStringLiteral("Qty Retur Kelebihan...!!!");

namespace {

const DocumentData::SlotQuery salesReturnLines{
    1,
    " SELECT a.*, b.StockName FROM Inv_Penjualan_Detail a LEFT JOIN Inv_Stock b on (a.StockId=b.StockId)",
    "NoFaktur", true, "a.Seq_No"};

}  // namespace

clsReturJual::clsReturJual() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    InitListFields();
    declareModes({{ListMode, QStringLiteral("NoFaktur Desc")}});
}

void clsReturJual::InitListField()
{
    setLayout({{"No Faktur", "NoFaktur", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 600, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Approve By", "Approve_By", 1500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

void clsReturJual::InitListFields()
{
    // Prices and amounts only for the operator who may post receivables; asked at every build.
    const char* price = oSystem->AllowAccess(QStringLiteral("INV_AR"), 5, false) ? "" : "2";
    m_lines = makeLineLayout({{m_pick ? "X" : "No", m_pick ? "Cek" : "", 280, 0, "", m_pick ? "3" : ""},
                              {"No Faktur", m_pick ? "NoFaktur" : "FakturJual", 1200, 0, "", ""},
                              {"F.Seq", m_pick ? "Seq_No" : "Faktur_SeqNo", 800, 0, "", ""},
                              {"Produk", "StockId", 1500, 0, "", ""},
                              {"", "", 300, 0, "", "1"},
                              {"Nama Produk", "StockName", 2500, 0, "", ""},
                              {"Unit", "Unit", 1000, 0, "", ""},
                              {"Gudang", "Warehouseid", 1200, 0, "", ""},
                              {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                              {"Harga", "Harga", 1200, 1, "#,##0.00", price},
                              {"%Disc", "pctDisc", 600, 1, "#,##0.00", price},
                              {"Disc", "JlhDisc", 1000, 1, "#,##0.00", price},
                              {"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                              {"Batch Faktur", "BatchFaktur", 1200, 0, "", ""},
                              {"Batch No / SN", "BatchNo", 2000, 0, "", ""},
                              {"ExpDate", "ExpDate", 1200, 0, "dd-MM-yyyy", ""},
                              {"Nama Stock ( Alias )", "StockAlias", 4000, 0, "", ""},
                              {"Keterangan", "Keterangan", 4000, 0, "", ""}});
}

// The returns with their total with VAT (unrounded) and the customer's name (NULL without a customer row).
MasterData::Sql clsReturJual::headerSelect() const
{
    Sql s(" select A.*, ( A.JLHFAKTUR - A.JLHDISC + ( (A.JLHFAKTUR - A.JLHDISC) * A.PCTPPN/100) ) AS JUMLAH, B.Cust_Name, "
          " (select sum(q.Qty) from Inv_Penjualan_Detail q where q.PTID=A.PTID and q.LOID=A.LOID and q.Tipe=A.Tipe"
          "  and q.NoFaktur=A.NoFaktur) as JlhQty"
          " from Inv_Penjualan A LEFT JOIN Inv_Customer B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Cust_Id=B.Cust_Id) "
          " where");
    s << scopeCondition(QStringLiteral("A.")) << " and A.Tipe='R' and A.IsARModul='0'";
    return s;
}

MasterData::Sql clsReturJual::selectSql() const
{
    Sql s = headerSelect();
    s << " and A.TglFaktur>=";
    s.bind(Periode1) << " and A.TglFaktur<=";
    s.bind(Periode2) << " and (";
    s.bind(ID.trimmed()) << "='' or A.Cust_Id=";
    s.bind(ID.trimmed()) << ") order by A.NoFaktur desc";
    return s;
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
    // What the returns have taken of each product from each sale, over every line of every return.
    Sql s(" SELECT 0 as Cek, a.*, c.StockName "
          " FROM Inv_Penjualan_Detail a "
          " INNER JOIN Inv_Penjualan b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) "
          " LEFT JOIN ( select PTID, LOID, FakturJual, StockId, sum(Qty) as rtrqty from Inv_Penjualan_Detail where");
    s << scopeCondition() << " and Tipe='R' group by PTID, LOID, FakturJual, StockId ) dd "
         " on (a.PTID=dd.PTID and a.LOID=dd.LOID and a.NoFaktur=dd.FakturJual and a.StockId=dd.StockId) "
         " LEFT JOIN Inv_Stock c on (a.StockId=c.StockId) where";
    s << scopeCondition(QStringLiteral("a.")) << " and a.Tipe='S' and b.Posted=1 and b.IsARModul='0' and b.Cust_Id=";
    s.bind(xCustId.trimmed()) << " and b.Currency_Id=";
    s.bind(xCur.trimmed()) << " and b.TglFaktur >= dateadd('day', -700, getdate())"
                              " and ( a.Qty - isnull(dd.rtrqty, 0) ) > 0 "
                              " order by b.TglFaktur desc, b.NoFaktur, a.Seq_No";
    openSlot(1, s);
}

void clsReturJual::GetData()
{
    const db::Recordset& rs = *m_rs;
    readText(rs, "NoFaktur", NoFaktur);
    readText(rs, "Cust_Id", CUST_ID);
    readText(rs, "Sales_Id", SalesId);
    readText(rs, "SendTo", SENDTO1);
    readText(rs, "Keterangan", Uraian);
    readText(rs, "Currency_Id", CurrencyId);
    readInt(rs, "Terms", Terms);
    readDate(rs, "TglFaktur", Tanggal);
    readDate(rs, "DueDate", DueDate);
    readText(rs, "Cust_Name", Cust_Name);
    readDouble(rs, "Rate", Kurs);
    readDouble(rs, "PCTPPN", PPN);
    readDouble(rs, "PCTDISC", DISC);
    readDouble(rs, "JlhDisc", JlhDisc);
    readDouble(rs, "Jumlah", JUMLAH);
    readBool(rs, "Posted", Posted);
    readText(rs, "Order_No", ORDERNO);
    // NULL reads as the empty text: an unapproved return.
    readTextOrEmpty(rs, "Approve_By", ApproveBy);
}

bool clsReturJual::FindData(const QVariant& number)
{
    NoFaktur = number.toString();
    Sql s = headerSelect();
    s << " and A.NoFaktur=";
    s.bind(NoFaktur);
    const bool found = findHeader(s, FindInto::HeaderSetClosed);
    if (!found) {
        for (QString* t : {&NoFaktur, &CUST_ID, &SalesId, &SENDTO1, &SENDTO2, &SENDTO3, &Uraian, &CurrencyId, &ORDERNO,
                           &Cust_Name, &Alamat, &KOTA, &PROPINSI, &NEGARA, &ApproveBy})
            t->clear();
        Terms = 0;
        Tanggal = DueDate = oSystem->today();
        Kurs = 1;
        PPN = DISC = JlhDisc = 0;
    }
    return found;
}

QString clsReturJual::saleCustomer(const QString& saleNo)
{
    sSQL = QStringLiteral("select Cust_Id from Inv_Penjualan where PTID=? and LOID=? and Tipe='S' and NoFaktur=?");
    const QVariant v = oCnn->scalar(sSQL, {sPTID, sLOID, saleNo});
    return v.isValid() && !v.isNull() ? v.toString() : QString();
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
    double qty = 0, returned = 0;
    QString saleNo, custId;  // the sale the line belongs to and its customer
    QString batchFaktur, batchNo;
    QDate expDate;
};

}  // namespace

DocumentSave::Result clsReturJual::SaveReturn(Draft& d, bool isNew)
{
    using F = DocumentSave::Field;
    DocumentSave save(QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), QStringLiteral("RJ"));
    save.setKind(QStringLiteral("Tipe"), QStringLiteral("R"));  // sales share the tables
    save.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    save.addLineTable(QStringLiteral("Inv_Penjualan_Detail"), QStringLiteral("NoFaktur"));
    const DocumentSave::Row common{F(QStringLiteral("TglFaktur"), d.date),
                                   F(QStringLiteral("Cust_Id"), d.custId),
                                   F(QStringLiteral("Currency_Id"), d.currencyId),
                                   F(QStringLiteral("Rate"), d.rate),
                                   F(QStringLiteral("SendTo"), QString()),
                                   F(QStringLiteral("Sales_Id"), d.salesId),
                                   F(QStringLiteral("Terms"), 0),
                                   F(QStringLiteral("DueDate"), QVariant()),
                                   F(QStringLiteral("JlhFaktur"), d.amount),
                                   F(QStringLiteral("PCTPPN"), d.pctPPN),
                                   F(QStringLiteral("PCTDISC"), 0),
                                   F(QStringLiteral("JlhDisc"), 0),
                                   F(QStringLiteral("Keterangan"), d.keterangan),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    DocumentSave::Row insert{F(QStringLiteral("Order_No"), QString())};
    insert << common;
    insert << F(QStringLiteral("Posted"), 0) << F(QStringLiteral("IsARModul"), QStringLiteral("0"))
           << F(QStringLiteral("Approve_By"), QString())
           << F(QStringLiteral("acc_pendapatan"), LinkAccounts::account(QStringLiteral("RETURJUAL")))
           << F(QStringLiteral("acc_piutang"), LinkAccounts::account(QStringLiteral("PIUTANG")))
           << F(QStringLiteral("acc_disc"), LinkAccounts::account(QStringLiteral("DISCJUAL")))
           << F(QStringLiteral("acc_ppn"), LinkAccounts::account(QStringLiteral("PPNKELUARAN")));
    save.setHeaderInsert(insert);
    // An existing return is rewritten only while it is still an unposted sales return with the approval the
    // window loaded: one approved on another workstation meanwhile keeps what its approver saw.
    save.setHeaderUpdate(common, QStringLiteral("IsARModul='0' and Posted=0 and isnull(Approve_By,'')")
                                     + (d.approvedBy.trimmed().isEmpty() ? QStringLiteral("=''") : QStringLiteral("<>''")));
    for (const Line& l : d.lines)
        save.addLine(QStringLiteral("Inv_Penjualan_Detail"),
                     {F(QStringLiteral("StockId"), l.stockId), F(QStringLiteral("Unit"), l.unit),
                      F(QStringLiteral("WareHouseId"), l.wareHouseId), F(QStringLiteral("Qty"), l.qty),
                      F(QStringLiteral("Harga"), l.harga), F(QStringLiteral("Amount"), l.amount),
                      F(QStringLiteral("PctDisc"), l.pctDisc), F(QStringLiteral("PctDisc2"), 0),
                      F(QStringLiteral("PctDisc3"), 0), F(QStringLiteral("PctDisc4"), 0),
                      F(QStringLiteral("PctDisc5"), 0), F(QStringLiteral("PctDisc6"), 0),
                      F(QStringLiteral("JlhDisc"), l.jlhDisc), F(QStringLiteral("FakturJual"), l.fakturJual),
                      F(QStringLiteral("Faktur_SeqNo"), l.fakturSeqNo), F(QStringLiteral("HPP"), 0),
                      F(QStringLiteral("BatchFaktur"), l.batchFaktur), F(QStringLiteral("BatchNo"), l.batchNo),
                      F(QStringLiteral("ExpDate"), l.expDate.isValid() ? QVariant(l.expDate) : QVariant()),
                      F(QStringLiteral("StockAlias"), l.stockAlias), F(QStringLiteral("Keterangan"), l.keterangan)});

    // The stored lines give their quantities back before they go.
    save.setFirstStep([](const QString& number) {
        WriteTransaction wt(WriteTransaction::Report::SharedError);
        return moveQtyReturn(wt, number, -1) && wt.commit();
    });
    // The new lines are checked against their sale lines, held, then counted in; one part row per line with
    // the sold batch. A sale line of another customer's sale is refused as the window refuses it.
    const QList<Line> lines = d.lines;
    const QString custId = d.custId.trimmed();
    save.setFinalStep([lines, custId](const QString& number) {
        WriteTransaction wt(WriteTransaction::Report::SharedError);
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
            sSQL = QStringLiteral("select d.Seq_No, d.Qty, d.QtyReturn, d.BatchFaktur, d.BatchNo, d.ExpDate, d.NoFaktur, h.Cust_Id "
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
                sold.insert(rs->value(QStringLiteral("Seq_No")).toLongLong(), s);
            }
        }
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
        if (!moveQtyReturn(wt, number, +1))
            return false;
        QList<clsJual::PartLine> parts;
        for (const Line& l : lines) {
            const SoldLine& s = sold[l.fakturSeqNo];
            clsJual::PartLine p;
            p.stockId = l.stockId;
            p.wareHouseId = l.wareHouseId;
            p.batchFaktur = s.batchFaktur;
            p.batchNo = s.batchNo;
            p.expDate = s.expDate;
            p.qty = l.qty;
            p.fakturJual = l.fakturJual;
            parts << p;
        }
        return clsJual::writePartRows(wt, number, parts, QStringLiteral("R")) && wt.commit();
    });
    QString number = d.number.trimmed();
    if (isNew)
        save.setPreviewPrefix(d.previewPrefix);
    const DocumentSave::Result r = save.save(number, isNew);
    if (r == DocumentSave::Result::Saved)
        d.number = number;
    return r;
}

void clsReturJual::DeleteData()
{
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='R' and NoFaktur=?");
    // Held as the posting holds it, and deleted only while it is still an unposted sales return of ours: one
    // posted on another workstation since it was listed keeps its rows, its layers and its sale lines' count.
    deleteHeld(QStringLiteral("Retur Penjualan ") + NoFaktur,
               QStringLiteral("select NoFaktur from Inv_Penjualan") + where + QStringLiteral(" and IsARModul='0' and coalesce(Posted,0)=0"),
               {sPTID, sLOID, NoFaktur},
               {{QStringLiteral("delete from Inv_Penjualan") + where + QStringLiteral(" and IsARModul='0'"), {}},
                {QStringLiteral("delete from Inv_Penjualan_Detail") + where, {}},
                {QStringLiteral("delete from Inv_Penjualan_Detail_Part") + where, {}}},
               [&] {
                   // The sale lines count the return's quantities no longer.
                   WriteTransaction wt(WriteTransaction::Report::SharedError);
                   return moveQtyReturn(wt, NoFaktur, -1) && wt.commit();
               });
}

QString clsReturJual::approvalState(const db::Recordset& row)
{
    QString state;
    for (const char* field : {"Last_Mod_Date", "TglFaktur", "Cust_Id", "Currency_Id", "Posted", "Approve_By"})
        state += row.text(QString::fromLatin1(field)).trimmed() + QLatin1Char('|');
    for (const char* field : {"JlhFaktur", "JlhQty"})
        state += QString::number(row.number(QString::fromLatin1(field)), 'f', 4) + QLatin1Char('|');
    return state;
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

const QString kPartSelect = QStringLiteral(
    "select a.NoFaktur, a.TglFaktur, b.Seq_No, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.FakturJual, "
    "(select sum(s.HPP) from Inv_Penjualan_Detail_Part s where s.PTID=b.PTID and s.LOID=b.LOID and s.Tipe='S' "
    "and s.NoFaktur=b.FakturJual and s.StockId=b.StockId and s.BatchNo=b.BatchNo) as SoldHpp, "
    "(select sum(s.Qty) from Inv_Penjualan_Detail_Part s where s.PTID=b.PTID and s.LOID=b.LOID and s.Tipe='S' "
    "and s.NoFaktur=b.FakturJual and s.StockId=b.StockId and s.BatchNo=b.BatchNo) as SoldQty "
    "from Inv_Penjualan a join Inv_Penjualan_Detail_Part b on a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur "
    "and a.Tipe=b.Tipe where a.PTID=? and a.LOID=? and a.Tipe='R' and a.IsARModul='0'");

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

void writeCost(const QString& table, qint64 seqNo, double cost)
{
    if (auto* cache = costing::LayerCache::active()) {
        cache->updateLine(table, seqNo, {QStringLiteral("HPP")}, {cost});
        return;
    }
    // Seq_No is unique over each line table.
    costing::exec(QStringLiteral("update ") + table + QStringLiteral(" set HPP=? where Seq_No=?"), {cost, seqNo});
}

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
        costing::LayerLine l;
        l.stockId = p.stockId;
        l.wareHouseId = p.wareHouseId;
        l.batchNo = p.batchNo;
        l.expDate = p.expDate;
        l.qty = p.qty;
        l.amount = hpp;
        layers << l;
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
        for (const ReturnPart& p : readParts(*costing::query(kPartSelect + range + QStringLiteral(" order by b.Seq_No"), params)))
            m_parts[fold(p.number)] << p;
        for (const ReturnLineCost& l :
             readLineCosts(*costing::query(kLineCostSelect + range + QStringLiteral(" order by b.Seq_No"), params)))
            m_lines[fold(l.number)] << l;
        QVariantList soldParams{sPTID, sLOID, sPTID, sLOID};
        soldParams << params.mid(2);
        auto rs = costing::query(QStringLiteral("select Seq_No, NoFaktur, StockId, BatchNo, Qty, HPP from Inv_Penjualan_Detail_Part"
                                                " where PTID=? and LOID=? and Tipe='S' and NoFaktur in (select b.FakturJual"
                                                " from Inv_Penjualan a join Inv_Penjualan_Detail_Part b on a.PTID=b.PTID"
                                                " and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe"
                                                " where a.PTID=? and a.LOID=? and a.Tipe='R'")
                                     + range + QStringLiteral(")"),
                                 soldParams);
        for (int r = 0; r < rs->RecordCount(); ++r) {
            Sold s{rs->valueAt(r, 0).toLongLong(), rs->valueAt(r, 4).toDouble(), rs->valueAt(r, 5).toDouble()};
            m_sold[key(textAt(*rs, r, 1), textAt(*rs, r, 2), textAt(*rs, r, 3))] << s;
        }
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
    auto drawn = costing::query(QStringLiteral("select StockId from Inv_FIFO where PTID=? and LOID=? and NoFaktur=? and Tipe='R' "
                                               "and OutQty > 0"),
                                {sPTID, sLOID, xNoFaktur});
    if (!drawn->Eof()) {
        sFIFOErrStock = drawn->text(QStringLiteral("StockId"));
        return false;
    }
    if (costing::IsBatchUsed(xNoFaktur))
        return false;
    costing::exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                  {sPTID, sLOID, xNoFaktur});
    return true;
}

// --- posting -------------------------------------------------------------------------------------------------------

int clsReturJual::s_inMemoryFrom = 50;

costing::PostResult clsReturJual::Post(bool xPost)
{
    QPointer<frmProcess> progress = new frmProcess();
    const costing::PostResult r = postRun(xPost, progress);
    if (progress) {
        progress->close();
        delete progress.data();
    }
    if (!r.isCompleted() && r.kind() != costing::PostResult::Kind::NothingToDo)
        oSystem->SayAlert(r.message());
    return r;
}

costing::PostResult clsReturJual::postRun(bool xPost, frmProcess* progress)
{
    // Posting takes approved returns; unposting passes over those a receivable validation or a credit note names.
    QString sql = QStringLiteral("select a.NoFaktur, a.TglFaktur from Inv_Penjualan a ");
    if (!xPost)
        sql += QStringLiteral("left join v_Validasi_Piutang b on a.PTID=b.PTID and a.LOID=b.LOID "
                              "and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe ");
    sql += QStringLiteral("where a.PTID=? and a.LOID=? and a.TglFaktur>=? and a.TglFaktur<=? and a.NoFaktur>=? "
                          "and a.NoFaktur<=? and a.IsARModul='0' and a.Tipe='R' and a.Posted=?");
    if (xPost)
        sql += QStringLiteral(" and isnull(a.Approve_By, '')<>''");
    else
        sql += QStringLiteral(" and b.InvoiceNo is null and not exists (select 1 from Inv_AR_Detail c where c.PTID=a.PTID "
                              "and c.LOID=a.LOID and c.GRNNO=a.NoFaktur and c.GRNTipe='R')");
    sql += QStringLiteral(" order by a.NoFaktur");
    const QVariantList params{sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, xPost ? 0 : 1};
    costing::PostingRun run(sql, params, QStringLiteral("a"), costing::PostingRun::Say::Caller);
    try {
        run.readBefore();
    } catch (const costing::DatabaseError& e) {
        return costing::PostResult::failed(e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2)));
    }
    db::TransactionGuard tx(*oCnn);
    QStringList done;
    try {
        if (auto refused = run.hold(tx))
            return *refused;
        const QStringList numbers = run.numbers();
        if (numbers.isEmpty())
            return run.finish({});
        if (progress) {
            progress->setMax(int(numbers.size()));
            progress->ShowMe();
        }
        if (xPost) {
            // A long run holds the company's layers in memory and reads every part row and line of its returns
            // at once; layers and costs are written in bulk before the journals read them.
            std::unique_ptr<costing::LayerCache> cache;
            QHash<QString, QVector<ReturnPart>> partsOf;
            QHash<QString, QVector<ReturnLineCost>> linesOf;
            if (numbers.size() >= s_inMemoryFrom) {
                cache = std::make_unique<costing::LayerCache>();
                const QString range = QStringLiteral(" and a.TglFaktur>=? and a.TglFaktur<=? and a.NoFaktur>=? and a.NoFaktur<=? "
                                                     "and a.Posted=0 order by b.Seq_No");
                const QVariantList p{sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2};
                for (const ReturnPart& x : readParts(*costing::query(kPartSelect + range, p)))
                    partsOf[cache->fold(x.number)] << x;
                for (const ReturnLineCost& x : readLineCosts(*costing::query(kLineCostSelect + range, p)))
                    linesOf[cache->fold(x.number)] << x;
            }
            for (const QString& no : numbers) {
                if (progress)
                    progress->Process();
                if (cache)
                    costReturn(no, partsOf.value(cache->fold(no)), linesOf.value(cache->fold(no)));
                else
                    CheckFIFOALL(true, no);
                done << no;
            }
            if (cache)
                cache->write();
            for (const QString& no : done) {
                GenGLReturJual(no);
                if (bIsProduction)
                    GenGLHPPReturJual(no);
            }
        } else {
            for (const QString& no : numbers) {
                if (progress)
                    progress->Process();
                if (!CheckFIFOALL(false, no)) {
                    tx.rollback();
                    return costing::PostResult::refused(QStringLiteral("Batch dalam Faktur ") + no
                                                        + QStringLiteral(" ini telah terjadi pengeluaran...!!!"));
                }
                done << no;
            }
            ledger::removeJournals(done, bIsProduction);
        }
        // The flag goes on exactly the returns processed, and only while they are still in the state read.
        costing::NumberList::exec(QStringLiteral("update Inv_Penjualan set Posted=? where PTID=? and LOID=? and Tipe='R' "
                                                 "and IsARModul='0' and Posted=? and NoFaktur in"),
                                  {xPost ? 1 : 0, sPTID, sLOID, xPost ? 0 : 1}, done);
        sSQL = QStringLiteral("COMMIT");
        if (!tx.commit())
            throw costing::DatabaseError(oCnn->errorText());
    } catch (const costing::DatabaseError& e) {
        tx.rollback();
        return costing::PostResult::failed(e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2)));
    } catch (const ledger::JournalError& e) {
        tx.rollback();
        return costing::PostResult::failed(e.text());
    }
    return run.finish(done);
}

// --- registration --------------------------------------------------------------------------------------------------

namespace sales {

void registerReturnServices()
{
    auto& replay = CostReplayRegistry::instance();
    replay.add(QStringLiteral("C"), [](const QString& number) { return clsReturJual::CheckFIFOALL(true, number); });
    replay.addMonthForm(QStringLiteral("C"), [] { return std::make_unique<ReturnMonthMember>(); });
    documents::DocumentServices::registerRows(QStringLiteral("ReturJual"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenReturJual();
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}

}  // namespace sales
