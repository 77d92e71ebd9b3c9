#include "purchasing/clsReturBeli.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentServices.h"
#include "documents/pattern/MonthLines.h"
#include "documents/pattern/PostingLoop.h"
#include "ledger/JournalNumbers.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "printing/clsReport.h"

#include <QHash>

#include <memory>

namespace {

const DocumentData::SlotQuery returnLines{
    1,
    " SELECT a.*, ( a.qty*a.Harga ) as Amount, b.StockName, bb.Rate as rate "
    " FROM Inv_Pembelian_Detail a "
    " INNER JOIN Inv_Pembelian bb on (a.PTID=bb.PTID and a.LOID=bb.LOID and a.NoFaktur=bb.NoFaktur and a.Tipe=bb.Tipe) "
    " LEFT JOIN Inv_Stock b on (a.StockId=b.StockId)",
    "NoFaktur", true, "a.Seq_No"};

}  // namespace

clsReturBeli::clsReturBeli() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    InitListFields();
    // The list only: no other document picks a return.
    declareModes({{ListMode, QStringLiteral("NoFaktur Desc")}});
}

void clsReturBeli::InitListField()
{
    setLayout({{"No Faktur", "NoFaktur", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Vendor", "Vendor_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 600, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

void clsReturBeli::InitListFields()
{
    // Prices and amounts only for the operator who may post payables; asked at every build.
    const char* price = oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, false) ? "" : "2";
    m_lines = makeLineLayout({{m_pick ? "X" : "No", m_pick ? "Cek" : "", 280, 0, "", m_pick ? "3" : ""},
                              {"Faktur", m_pick ? "NoFaktur" : "BatchFaktur", 1200, 0, "", ""},
                              {"Produk", "StockId", 1500, 0, "", ""},
                              {"", "", 300, 0, "", "1"},
                              {"Nama Produk", "StockName", 2500, 0, "", ""},
                              {"Unit", "Unit", 1000, 0, "", ""},
                              {"Gudang", "Warehouseid", 1200, 0, "", ""},
                              {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                              {"Harga", "Harga", 1200, 1, "#,##0.00", price},
                              {"%Disc", "", 600, 1, "#,##0.00", "2"},
                              {"Disc", "", 1000, 1, "#,##0.00", "2"},
                              {"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                              {"Batch No / SN", "BatchNo", 2000, 0, "", ""},
                              {"ExpDate", "ExpDate", 1200, 0, "dd-MM-yyyy", ""},
                              {"Keterangan", "Keterangan", 4000, 0, "", ""},
                              {"Rate", "Rate", 1000, 1, "#,##0.00", ""}});
}

// The returns with their list amount: JlhFaktur less the discount plus VAT at PCTPPN on that, unrounded (so
// it may differ from the stored PPN by its rounding), and the supplier's name (NULL without a supplier row).
MasterData::Sql clsReturBeli::headerSelect() const
{
    Sql s(" select A.*, ( A.JLHFAKTUR - A.JLHDISC + ( (A.JLHFAKTUR - A.JLHDISC) * A.PCTPPN/100) ) AS JUMLAH, B.Vendor_Name "
          " from Inv_Pembelian A LEFT JOIN Inv_Supplier B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Vendor_Id=B.Vendor_Id) "
          " where");
    s << scopeCondition(QStringLiteral("A.")) << " and A.Tipe='R' and A.IsAPModul='0'";
    return s;
}

MasterData::Sql clsReturBeli::selectSql() const
{
    Sql s = headerSelect();
    s << " and A.TglFaktur>=";
    s.bind(Periode1) << " and A.TglFaktur<=";
    s.bind(Periode2) << " and (";
    s.bind(ID.trimmed()) << "='' or A.Vendor_Id=";
    s.bind(ID.trimmed()) << ") order by A.NoFaktur desc";
    return s;
}

void clsReturBeli::OpenDataDtl(const QString& number, bool pick, const QString& supplier, const QString& currency)
{
    m_pick = pick;
    InitListFields();
    if (!pick) {
        openSlot(returnLines, number);
        return;
    }
    // What the returns have taken of each product from each receipt, over every warehouse, batch and line.
    Sql s(" SELECT 0 as Cek, a.*, ( a.qty*a.Harga ) as Amount, c.StockName, b.Rate as rate "
          " FROM Inv_Pembelian_Detail a "
          " INNER JOIN Inv_Pembelian b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) "
          " LEFT JOIN ( select PTID, LOID, BatchFaktur, StockId, sum(Qty) as rtrqty from Inv_Pembelian_Detail where");
    s << scopeCondition() << " and Tipe='R' group by PTID, LOID, BatchFaktur, StockId ) dd "
         " on (a.PTID=dd.PTID and a.LOID=dd.LOID and a.NoFaktur=dd.BatchFaktur and a.StockId=dd.StockId) "
         " LEFT JOIN Inv_Stock c on (a.StockId=c.StockId) where";
    s << scopeCondition(QStringLiteral("a.")) << " and a.Tipe='B' and b.Posted=1 and b.IsAPModul='0' and b.Vendor_Id=";
    s.bind(supplier) << " and b.Currency_Id=";
    s.bind(currency) << " and b.TglFaktur >= dateadd('day', -700, getdate())"
                        " and ( a.Qty - isnull(dd.rtrqty, 0) ) > 0 "
                        " order by b.TglFaktur desc, b.NoFaktur, a.Seq_No";
    openSlot(1, s);
}

void clsReturBeli::GetData()
{
    const db::Recordset& rs = *m_rs;
    readFields(rs, {{"NoFaktur", &NoFaktur}, {"Vendor_Id", &VENDOR_ID}, {"SendTo", &SENDTO1}, {"Keterangan", &Uraian},
                    {"Currency_Id", &CurrencyId}, {"Terms", &Terms}, {"TglFaktur", &Tanggal}, {"DueDate", &DueDate},
                    {"Vendor_Name", &Vendor_Name}, {"Rate", &Kurs}, {"PCTPPN", &PPN}, {"PPN", &JlhPPN},
                    {"PCTDISC", &DISC}, {"JlhDisc", &JlhDisc}, {"Jumlah", &JUMLAH}, {"Posted", &Posted},
                    {"Order_No", &ORDERNO}});
}

bool clsReturBeli::FindData(const QVariant& number)
{
    NoFaktur = number.toString();
    Sql s = headerSelect();
    s << " and A.NoFaktur=";
    s.bind(NoFaktur);
    // Read through the header set, which is left closed afterwards, as the callers of a find expect.
    const bool found = findHeader(s, FindInto::HeaderSetClosed);
    if (!found) {
        clearNotFound(*this, oSystem->today(), NoFaktur, VENDOR_ID, SENDTO1, SENDTO2, SENDTO3, Uraian, CurrencyId, ORDERNO,
                      Vendor_Name, Alamat, KOTA, PROPINSI, NEGARA, Terms, PPN, DISC, JlhDisc);
    }
    return found;
}

void clsReturBeli::DeleteData()
{
    // Only while it is still unposted: one posted on another workstation since it was listed stays. Lines
    // first, while their header still tells whether the return is one of ours.
    deleteHeld(QStringLiteral("Retur Pembelian ") + NoFaktur,
               QStringLiteral("select NoFaktur from Inv_Pembelian where PTID=? and LOID=? and Tipe='R' and NoFaktur=? "
                              "and IsAPModul='0' and coalesce(Posted,0)=0"),
               {sPTID, sLOID, NoFaktur},
               {{QStringLiteral("delete from Inv_Pembelian_Detail where PTID=? and LOID=? and Tipe='R' and NoFaktur=? "
                                "and exists (select 1 from Inv_Pembelian h where h.PTID=Inv_Pembelian_Detail.PTID "
                                "and h.LOID=Inv_Pembelian_Detail.LOID and h.Tipe='R' "
                                "and h.NoFaktur=Inv_Pembelian_Detail.NoFaktur and h.IsAPModul='0')"),
                 {}},
                {QStringLiteral("delete from Inv_Pembelian where PTID=? and LOID=? and Tipe='R' and NoFaktur=? and IsAPModul='0'"),
                 {}}});
}

clsReturBeli::SourceTerms clsReturBeli::sourceReceipt(const QString& receiptNo)
{
    SourceTerms t;
    sSQL = QStringLiteral("select PPN, PCTPPN, Rate from Inv_Pembelian where PTID=? and LOID=? and Tipe='B' and NoFaktur=?");
    auto rs = oCnn->query(sSQL, {sPTID, sLOID, receiptNo});
    if (!rs || !rs->isOpen() || rs->Eof())
        return t;
    t.found = true;
    t.ppn = rs->number(QStringLiteral("PPN"));
    t.pctPPN = rs->number(QStringLiteral("PCTPPN"));
    t.rate = rs->number(QStringLiteral("Rate"));
    return t;
}

DocumentSave::Result clsReturBeli::SaveReturn(Draft& d, bool isNew)
{
    using F = DocumentSave::Field;
    DocumentSave save(QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), QStringLiteral("RB"));
    save.setKind(QStringLiteral("Tipe"), QStringLiteral("R"));  // receipts share the tables
    save.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    save.addLineTable(QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("NoFaktur"));
    const DocumentSave::Row common{F(QStringLiteral("TglFaktur"), d.date),
                                   F(QStringLiteral("Vendor_Id"), d.vendorId),
                                   F(QStringLiteral("Currency_Id"), d.currencyId),
                                   F(QStringLiteral("Rate"), d.rate),
                                   F(QStringLiteral("SendTo"), QString()),
                                   F(QStringLiteral("Terms"), 0),
                                   F(QStringLiteral("DueDate"), QVariant()),
                                   F(QStringLiteral("JlhFaktur"), d.amount),
                                   F(QStringLiteral("PCTPPN"), d.pctPPN),
                                   F(QStringLiteral("PPN"), d.ppn),
                                   F(QStringLiteral("PCTDISC"), 0),
                                   F(QStringLiteral("JlhDisc"), 0),
                                   F(QStringLiteral("Keterangan"), d.keterangan),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    DocumentSave::Row insert{F(QStringLiteral("Order_No"), QString())};
    insert << common;
    insert << F(QStringLiteral("Posted"), 0) << F(QStringLiteral("IsAPModul"), QStringLiteral("0"))
           << F(QStringLiteral("acc_biaya"), LinkAccounts::account(QStringLiteral("RETURBELI")))
           << F(QStringLiteral("acc_hutang"), LinkAccounts::account(QStringLiteral("HUTANG")))
           << F(QStringLiteral("acc_disc"), LinkAccounts::account(QStringLiteral("DISCBELI")))
           << F(QStringLiteral("acc_ppn"), LinkAccounts::account(QStringLiteral("PPNMASUKAN")));
    save.setHeaderInsert(insert);
    // An existing return is rewritten only while it is still an unposted return of ours.
    save.setHeaderUpdate(common, QStringLiteral("IsAPModul='0' and Posted=0"));
    for (const Line& l : d.lines)
        save.addLine(QStringLiteral("Inv_Pembelian_Detail"),
                     {F(QStringLiteral("StockId"), l.stockId),
                      F(QStringLiteral("Unit"), l.unit), F(QStringLiteral("WareHouseId"), l.wareHouseId),
                      F(QStringLiteral("Qty"), l.qty), F(QStringLiteral("Harga"), l.harga),
                      F(QStringLiteral("BatchFaktur"), l.batchFaktur), F(QStringLiteral("BatchNo"), l.batchNo),
                      F(QStringLiteral("ExpDate"), l.expDate.isValid() ? QVariant(l.expDate) : QVariant()),
                      F(QStringLiteral("Keterangan"), l.keterangan)});
    QString number = d.number.trimmed();
    if (isNew)
        save.setPreviewPrefix(d.previewPrefix);
    const DocumentSave::Result r = save.save(number, isNew);
    if (r == DocumentSave::Result::Saved)
        d.number = number;
    return r;
}

// --- cost layers ---------------------------------------------------------------------------------------------

namespace {

struct ReturnLine {
    QString number;
    qint64 seqNo = 0;
    QString stockId, batchFaktur, batchNo, wareHouseId;
    double qty = 0;
    QDate date;
};

const QString kLineSelect = QStringLiteral(
    "select a.NoFaktur, a.TglFaktur, b.Seq_No, b.StockId, b.BatchFaktur, b.BatchNo, b.WareHouseId, b.Qty "
    "from Inv_Pembelian a join Inv_Pembelian_Detail b on a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur "
    "and a.Tipe=b.Tipe where a.PTID=? and a.LOID=? and a.Tipe='R'");

QVector<ReturnLine> readLines(const db::Recordset& rs)
{
    QVector<ReturnLine> out;
    out.reserve(rs.RecordCount());
    const int no = rs.fieldIndex(QStringLiteral("NoFaktur")), date = rs.fieldIndex(QStringLiteral("TglFaktur")),
              seq = rs.fieldIndex(QStringLiteral("Seq_No")), stock = rs.fieldIndex(QStringLiteral("StockId")),
              src = rs.fieldIndex(QStringLiteral("BatchFaktur")), batch = rs.fieldIndex(QStringLiteral("BatchNo")),
              wh = rs.fieldIndex(QStringLiteral("WareHouseId")), qty = rs.fieldIndex(QStringLiteral("Qty"));
    auto text = [&](int r, int c) { return rs.isNullAt(r, c) ? QString() : rs.valueAt(r, c).toString(); };
    for (int r = 0; r < rs.RecordCount(); ++r)
        out.append({text(r, no), rs.valueAt(r, seq).toLongLong(), text(r, stock), text(r, src), text(r, batch), text(r, wh),
                    rs.valueAt(r, qty).toDouble(), db::dateOf(rs.valueAt(r, date))});
    return out;
}

void writeCost(qint64 seqNo, double cost)
{
    if (auto* cache = costing::LayerCache::active()) {
        cache->updateLine(QStringLiteral("Inv_Pembelian_Detail"), seqNo, {QStringLiteral("HPP")}, {cost});
        return;
    }
    // Seq_No is unique over the whole line table.
    costing::exec(QStringLiteral("update Inv_Pembelian_Detail set HPP=? where Seq_No=?"), {cost, seqNo});
}

bool costReturnLines(bool xOut, const QVector<ReturnLine>& lines)
{
    sFIFOErrStock.clear();
    for (const ReturnLine& l : lines)
        writeCost(l.seqNo, documents::issueLine(xOut, l.stockId, l.batchFaktur, l.batchNo, l.wareHouseId, l.qty, l.date));
    return sFIFOErrStock.isEmpty();
}

// The month form of the replay: every return line of the month read once, costed per return from memory.
class ReturnMonthMember : public CostReplayMonthMember {
public:
    void load(const QDate& after, const QDate& upTo) override
    {
        m_lines.load(kLineSelect, {sPTID, sLOID}, QStringLiteral("a.TglFaktur"), after, upTo, QStringLiteral(" order by b.Seq_No"),
                     readLines);
    }
    bool cost(const QString& number) override { return costReturnLines(true, m_lines.of(number)); }

private:
    documents::MonthLines<ReturnLine> m_lines;
};

}  // namespace

bool clsReturBeli::costLines(bool xOut, const QString& number)
{
    auto rs = costing::query(kLineSelect + QStringLiteral(" and a.NoFaktur=? order by b.Seq_No"), {sPTID, sLOID, number});
    return costReturnLines(xOut, readLines(*rs));
}

// --- posting -----------------------------------------------------------------------------------------------------

int clsReturBeli::s_inMemoryFrom = 50;

costing::PostResult clsReturBeli::Post(bool xPost)
{
    // The returns of the range that need the change; unposting passes over the validated ones.
    QString sql = QStringLiteral("select a.NoFaktur, a.TglFaktur from Inv_Pembelian a ");
    if (!xPost)
        sql += QStringLiteral("left join v_Validasi_Hutang b on a.PTID=b.PTID and a.LOID=b.LOID "
                              "and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe ");
    sql += QStringLiteral("where a.PTID=? and a.LOID=? and a.TglFaktur>=? and a.TglFaktur<=? and a.NoFaktur>=? "
                          "and a.NoFaktur<=? and a.IsAPModul='0' and a.Tipe='R' and a.Posted=?");
    if (!xPost)
        sql += QStringLiteral(" and b.InvoiceNo is null");
    sql += QStringLiteral(" order by a.NoFaktur");
    const QVariantList params{sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, xPost ? 0 : 1};
    costing::PostingRun run(sql, params, QStringLiteral("a"));
    // A long run holds the company's layers in memory and reads every line of its returns at once; the layers
    // and line costs are written in bulk at the end. A short one works on the tables directly.
    QHash<QString, QVector<ReturnLine>> linesOf;
    documents::PostingLoop p(run, xPost, costing::documentRange(Post_Faktur1, Post_Faktur2), s_inMemoryFrom, true);
    p.before = [&](db::Recordset&) {
        if (!costing::LayerCache::active())
            return;
        auto all = costing::query(kLineSelect + QStringLiteral(" and a.TglFaktur>=? and a.TglFaktur<=? and a.NoFaktur>=? "
                                                               "and a.NoFaktur<=? and a.IsAPModul='0' and a.Posted=? "
                                                               "order by b.Seq_No"),
                                  {sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, xPost ? 0 : 1});
        for (const ReturnLine& l : readLines(*all))
            linesOf[l.number].append(l);
    };
    p.each = [&](db::Recordset&, const QString& no, QString& refusal) {
        const bool covered = costing::LayerCache::active() ? costReturnLines(xPost, linesOf.value(no)) : costLines(xPost, no);
        if (!xPost) {
            ledger::removeJournal(no, false);
            return true;
        }
        if (!covered) {
            refusal = QStringLiteral("Stock FIFO untuk Faktur ") + no + QStringLiteral(" tidak mencukupi...!!!");
            return false;
        }
        GenGLReturBeli(no, QStringLiteral("1"));
        return true;
    };
    // The flag goes on exactly the returns processed, and only while they are still in the state read.
    p.flagHead = QStringLiteral("update Inv_Pembelian set Posted=? where PTID=? and LOID=? and Tipe='R' "
                                "and IsAPModul='0' and Posted=? and NoFaktur in");
    p.flagLeading = {xPost ? 1 : 0, sPTID, sLOID, xPost ? 0 : 1};
    return documents::runPostingLoop(p);
}

void clsReturBeli::UpdatePrint()
{
    if (!Posted)
        documents::postRange(*this, true, {Tanggal, Tanggal, NoFaktur, NoFaktur});
}

// --- registration ----------------------------------------------------------------------------------------------

namespace purchasing {

void registerReturnServices()
{
    auto& replay = CostReplayRegistry::instance();
    replay.add(QStringLiteral("R"), [](const QString& number) { return clsReturBeli::costLines(true, number); });
    replay.addMonthForm(QStringLiteral("R"), [] { return std::make_unique<ReturnMonthMember>(); });
    documents::DocumentServices::registerRows(QStringLiteral("ReturBeli"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenReturBeli();
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}

}  // namespace purchasing
