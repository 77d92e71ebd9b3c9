#include "purchasing/clsReturBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/CostReplayRegistry.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentServices.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/MonthLines.h"
#include "documents/pattern/PostingLoop.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "printing/clsReport.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace {

const DocumentData::SlotQuery returnLines{
    1,
    " SELECT a.*, ( a.qty*a.Harga ) as Amount, b.StockName, bb.Rate as rate "
    " FROM Inv_Pembelian_Detail a "
    " INNER JOIN Inv_Pembelian bb on (a.PTID=bb.PTID and a.LOID=bb.LOID and a.NoFaktur=bb.NoFaktur and a.Tipe=bb.Tipe) "
    " LEFT JOIN Inv_Stock b on (a.StockId=b.StockId)",
    "NoFaktur", true, "a.Seq_No"};

// Prices and amounts only for the operator who may post payables.
const GoodsReturnData::Side kPurchaseReturn{
    "Inv_Pembelian", "Inv_Pembelian_Detail", "IsAPModul", "Vendor_Id", "Inv_Supplier", "Vendor", "Vendor_Name", "", "B",
    "BatchFaktur", "RB", "v_Validasi_Hutang",
    {{"acc_biaya", "RETURBELI"}, {"acc_hutang", "HUTANG"}, {"acc_disc", "DISCBELI"}, {"acc_ppn", "PPNMASUKAN"}},
    "INV_AP", "Retur Pembelian", ""};

}  // namespace

clsReturBeli::clsReturBeli() : GoodsReturnData(kPurchaseReturn)
{
    InitListField();
    InitListFields();
}

void clsReturBeli::InitListFields()
{
    const char* price = priceKind();
    m_lines = makeLineLayout({pickColumn(), {"Faktur", m_pick ? "NoFaktur" : "BatchFaktur", 1200, 0, "", ""}});
    m_lines << productColumns(price);
    m_lines << makeLineLayout({{"%Disc", "", 600, 1, "#,##0.00", "2"},
                               {"Disc", "", 1000, 1, "#,##0.00", "2"},
                               {"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                               {"Batch No / SN", "BatchNo", 2000, 0, "", ""},
                               {"ExpDate", "ExpDate", 1200, 0, "dd-MM-yyyy", ""},
                               {"Keterangan", "Keterangan", 4000, 0, "", ""},
                               {"Rate", "Rate", 1000, 1, "#,##0.00", ""}});
}

void clsReturBeli::OpenDataDtl(const QString& number, bool pick, const QString& supplier, const QString& currency)
{
    m_pick = pick;
    InitListFields();
    if (!pick) {
        openSlot(returnLines, number);
        return;
    }
    openPickLines("a.*, ( a.qty*a.Harga ) as Amount, c.StockName, b.Rate as rate", supplier, currency);
}

void clsReturBeli::GetData()
{
    const db::Recordset& rs = *m_rs;
    readCommon(rs);
    readFields(rs, {{"Vendor_Id", &VENDOR_ID}, {"Vendor_Name", &Vendor_Name}, {"PPN", &JlhPPN}});
}

bool clsReturBeli::FindData(const QVariant& number) { return findReturn(number, {&VENDOR_ID, &Vendor_Name}); }

void clsReturBeli::DeleteData()
{
    // Only while it is still unposted: one posted on another workstation since it was listed stays, and one dated,
    // as stored now, in a closed period too. Lines first, while their header still tells whether the return is
    // one of ours.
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
                 {}}},
               // Nor while a debit note names it.
               [&] { return drawn::notHeld("purchaseReturn", NoFaktur); }, {}, {QStringLiteral("select TglFaktur from Inv_Pembelian where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"), true, false});
}

clsReturBeli::SourceTerms clsReturBeli::sourceReceipt(const QString& receiptNo)
{
    SourceTerms t;
    sSQL = QStringLiteral("select PPN, PCTPPN, Rate from Inv_Pembelian where PTID=? and LOID=? and Tipe='B' and NoFaktur=?");
    auto rs = oCnn->query(sSQL, {sPTID, sLOID, receiptNo});
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);  // not read: the failure pending in the shared error state
        return t;
    }
    if (rs->Eof())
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
    DocumentSave save = saver(kPurchaseReturn);
    const DocumentSave::Row common = headerRow(kPurchaseReturn, d.date, d.vendorId, d.currencyId, d.rate, d.amount, d.pctPPN,
                                               d.keterangan, {F(QStringLiteral("PPN"), d.ppn)});
    save.setHeaderInsert(insertRow(kPurchaseReturn, common, {}));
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
    // A return goes back out of posted receipts only: each receipt its lines take from held and found posted, so
    // that no unposting of the receipt can pass between this check and the commit.
    QStringList receipts;
    for (const Line& l : d.lines)
        receipts << l.batchFaktur;
    save.setFinalStep([receipts](const QString&) { return drawn::holdSources("receipt", receipts, true); });
    // A stored return a debit note names is not changed.
    if (!isNew)
        save.setFirstStep([](const QString& no) { return drawn::notHeld("purchaseReturn", no); });
    return saveUnder(save, d.number, d.previewPrefix, isNew);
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

// Seq_No is unique over the whole line table.
void writeCost(qint64 seqNo, double cost) { GoodsReturnData::writeLineCost(QStringLiteral("Inv_Pembelian_Detail"), seqNo, cost); }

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

// The receipts a return's lines take from, each once (as the column compares them: without regard to case). The
// lines are read as they are and told apart here: asked for distinct receipts, SQLite read every line of the
// location through the index by receipt to have them without a sort (50 ms a return among 100,000 lines).
QStringList receiptsOf(const QString& number)
{
    auto rs = costing::query(QStringLiteral("select BatchFaktur from Inv_Pembelian_Detail where PTID=? and LOID=? and Tipe='R' "
                                            "and NoFaktur=?"),
                             {sPTID, sLOID, number});
    QStringList receipts;
    QSet<QString> seen;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString receipt = rs->value(0).toString();
        if (!seen.contains(receipt.toCaseFolded())) {
            seen.insert(receipt.toCaseFolded());
            receipts << receipt;
        }
    }
    return receipts;
}

}  // namespace

bool clsReturBeli::costLines(bool xOut, const QString& number)
{
    auto rs = costing::query(kLineSelect + QStringLiteral(" and a.NoFaktur=? order by b.Seq_No"), {sPTID, sLOID, number});
    return costReturnLines(xOut, readLines(*rs));
}

// --- posting -----------------------------------------------------------------------------------------------------

int clsReturBeli::s_inMemoryFrom = 50;

// Apart from the sales return's run: the cost comes out of the receipt's layers, where a sales return makes layers.
costing::PostResult clsReturBeli::Post(bool xPost)
{
    // The returns of the range that need the change; unposting passes over the validated ones and those a debit
    // note names, and one a debit note came to name meanwhile is told with the note.
    const QString sql = postSelection(xPost, "",
                                      " and not exists (select 1 from Inv_AP_Detail c where c.PTID=a.PTID and c.LOID=a.LOID"
                                      " and c.GRNNO=a.NoFaktur and c.GRNTipe='R')");
    const QVariantList params = postParams(xPost);
    costing::PostingRun run(sql, params, QStringLiteral("a"));
    if (!xPost) {
        run.setHeldReasons([](const QStringList& numbers) { return drawn::holdersOf("purchaseReturn", numbers, drawn::Change::Unpost); });
        run.setLeftOut(postSelection(true, "", ""), postParams(false));
    }
    // A long run holds the company's layers in memory and reads every line of its returns at once; the layers
    // and line costs are written in bulk at the end. A short one works on the tables directly.
    QHash<QString, QVector<ReturnLine>> linesOf;
    bool linesRead = false;
    documents::PostingLoop p(run, xPost, costing::documentRange(Post_Faktur1, Post_Faktur2), s_inMemoryFrom, true);
    const auto readRunLines = [&] {
        // The returns by their date, each one's lines by its number. SQLite, planning without statistics, carries
        // the number range over to the lines through the join and, for every return, walked the lines of every
        // document in the range (all of them at two years): the unary plus keeps the range, and its collation, out
        // of the choice of index.
        const QString number = oCnn->backend() == db::Backend::SQLite ? QStringLiteral("+a.NoFaktur") : QStringLiteral("a.NoFaktur");
        auto all = costing::query(kLineSelect + QStringLiteral(" and a.TglFaktur>=? and a.TglFaktur<=? and %1>=? and %1<=? "
                                                               "and a.IsAPModul='0' and a.Posted=? order by b.Seq_No")
                                                    .arg(number),
                                  {sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2, xPost ? 0 : 1});
        for (const ReturnLine& l : readLines(*all))
            linesOf[l.number].append(l);
        linesRead = true;
    };
    // A return's lines only take from, or give back to, their receipts' batches: the run's cache holds the layers
    // of those receipts alone (every layer when a line names none), not every layer of the location.
    p.cacheOf = [&](db::Recordset&) {
        readRunLines();
        QStringList scope;
        for (const QVector<ReturnLine>& lines : std::as_const(linesOf))
            for (const ReturnLine& l : lines) {
                if (l.batchFaktur.trimmed().isEmpty())
                    return QStringList();
                scope << l.batchFaktur;
            }
        scope.removeDuplicates();
        return scope;
    };
    p.before = [&](db::Recordset&) {
        if (costing::LayerCache::active() && !linesRead)
            readRunLines();
    };
    p.each = [&](db::Recordset&, const QString& no, QString& refusal) {
        if (xPost) {
            // Taken out of its receipts' layers only while they are posted: held as their unposting holds them.
            const std::optional<QString> receipts = drawn::sourcesRefusal("receipt", receiptsOf(no), true);
            if (!receipts)
                throw costing::DatabaseError(oCnn->errorText());
            if (!receipts->isEmpty()) {
                nErrNo = 0;
                sErrMsg.clear();
                refusal = drawn::postingRefusal(QStringLiteral("Retur Pembelian"), no, *receipts);
                return false;
            }
        }
        const bool covered = costing::LayerCache::active() ? costReturnLines(xPost, linesOf.value(no)) : costLines(xPost, no);
        if (!xPost) {
            ledger::removeJournal(no, false);
            return true;
        }
        if (!covered) {
            // Named by the products short, as the stock documents name them.
            refusal = QStringLiteral("Stock FIFO ") + clsSystem::Data2Str(sFIFOErrStock) + QStringLiteral(" untuk Faktur ") + no
                      + QStringLiteral(" tidak mencukupi...!!!");
            return false;
        }
        GenGLReturBeli(no, QStringLiteral("1"));
        return true;
    };
    // The flag goes on exactly the returns processed, and only while they are still in the state read.
    p.flagHead = flagUpdate();
    p.flagLeading = flagParams(xPost);
    return documents::runPostingLoop(p);
}

// No window calls this member (the return list's print posts through its declaration); it posts through the
// posting run all the same.
void clsReturBeli::UpdatePrint()
{
    if (!Posted)
        documents::postRange(*this, true, {Tanggal, Tanggal, NoFaktur, NoFaktur});
}

// --- registration ----------------------------------------------------------------------------------------------

namespace purchasing {

void registerReturnServices()
{
    GoodsReturnData::registerServices(
        QStringLiteral("R"), [](const QString& number) { return clsReturBeli::costLines(true, number); },
        [] { return std::make_unique<ReturnMonthMember>(); }, QStringLiteral("ReturBeli"), &clsReport::OpenReturBeli);
}

}  // namespace purchasing
