#include "purchasing/clsBeli.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/Clash.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/PostingGate.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/DocumentServices.h"
#include "ledger/JournalError.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>
#include <QMap>

#include <cmath>
#include <memory>

// --- arithmetic -----------------------------------------------------------------------------------------------

namespace beli {

LineValues lineValues(double qty, double price, const std::array<double, 4>& pct)
{
    const documents::LineAmount a = documents::cascadeLine(qty, price, pct);
    LineValues v;
    v.disc = a.discount;
    v.amount = a.amount;
    if (qty != 0) {
        v.netPrice = clsSystem::XRound(a.net / qty, 2);
        v.hasNetPrice = true;
    }
    return v;
}

TotalValues totalValues(double lines, double charges, double jlhDisc, double currentPct, double pctPPN)
{
    TotalValues t;
    t.jumlah = lines + charges;
    t.pctDisc = t.jumlah == 0 ? currentPct : clsSystem::XRound(jlhDisc / t.jumlah * 100, 2);
    t.jlhPPN = clsSystem::XRound((t.jumlah - jlhDisc) * pctPPN / 100, 2);
    t.total = t.jumlah - jlhDisc + t.jlhPPN;
    return t;
}

}  // namespace beli

// --- data class -----------------------------------------------------------------------------------------------

namespace {

const DocumentData::SlotQuery receiptLines{1,
                                           " SELECT a.*, ( a.qty*a.Harga ) as Amount, b.StockName "
                                           " FROM Inv_Pembelian_Detail a LEFT JOIN Inv_Stock b on (a.StockId=b.StockId)",
                                           "NoFaktur", true, "a.Seq_No"};
const DocumentData::SlotQuery receiptCharges{2, " SELECT * FROM Inv_Pembelian_Charges a", "NoFaktur", false, "SeqNo"};

}  // namespace

clsBeli::clsBeli() : DocumentData(2, LayoutTime::AtCreation)
{
    InitListField();
    declareModes({{ListMode, QStringLiteral("NoFaktur Desc")}, {LookUpMode, QStringLiteral("NoFaktur Desc")}});
    // Prices and amounts only for the operator who may post payables; fixed for this instance.
    const char* price = oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, false) ? "" : "2";
    m_lines = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                              {"Produk", "StockId", 1500, 0, "", ""},
                              {"", "", 300, 0, "", "1"},
                              {"Nama Produk", "StockName", 3500, 0, "", ""},
                              {"Unit", "Unit", 1000, 0, "", ""},
                              {"Gudang", "Warehouseid", 1200, 0, "", ""},
                              {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                              {"Harga", "Harga2", 1200, 1, "#,##0.00", price},
                              {"%Disc", "pctDisc", 600, 1, "#,##0.00", price},
                              {"%Disc 2", "pctDisc2", 600, 1, "#,##0.00", price},
                              {"%Disc 3", "pctDisc3", 600, 1, "#,##0.00", price},
                              {"%Disc 4", "pctDisc4", 600, 1, "#,##0.00", price},
                              {"Disc", "JlhDisc", 1000, 1, "#,##0.00", price},
                              {"Harga Net", "Harga", 1200, 1, "#,##0.00", price},
                              {"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                              {"Batch No / SN", "BatchNo", 4000, 0, "", ""},
                              {"Expire Date", "ExpDate", 1100, 0, "dd-MMM-yyyy", ""},
                              {"Keterangan", "Keterangan", 4000, 0, "", ""}});
    const char* chargePrice = oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, false) ? "" : "2";
    m_charges = chargesLayout(chargePrice);
}

void clsBeli::InitListField()
{
    setLayout({{"No Faktur", "NoFaktur", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"Order No", "Order_No", 1500, 0, ""},
               {"Vendor", "Vendor_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 600, 0, ""},
               {"Rate", "Rate", 1000, 1, "#,##0.00"},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"AP Invoice", "AP_Invoice", 1200, 0, ""},
               {"Termin", "Terms", 800, 0, "#,##0"},
               {"DueDate", "DueDate", 1200, 0, "dd-MM-yyyy"},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"},
               {"Action BY", "ActionBy", 1500, 0, ""},
               {"Action Date", "ActionDate", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

// The receipts with their list amount (JlhFaktur less the discount, plus the VAT percent of that, unrounded)
// and, for the list, the payable invoice that bills each (a receipt billed on two lines comes twice).
MasterData::Sql clsBeli::headerSelect(bool withInvoice) const
{
    Sql s(" select A.*, ( A.JLHFAKTUR - A.JLHDISC + ( (A.JLHFAKTUR - A.JLHDISC) * A.PCTPPN/100) ) AS JUMLAH, B.VENDOR_NAME");
    if (withInvoice)
        s << ", AP.NoFaktur as AP_Invoice";
    s << " from Inv_Pembelian A "
         " LEFT JOIN Inv_Supplier B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.VENDOR_ID=B.VENDOR_ID) ";
    if (withInvoice)
        s << " LEFT JOIN Inv_AP_Detail AP on (A.PTID=AP.PTID AND A.LOID=AP.LOID AND A.NoFaktur=AP.GrnNo AND A.Tipe=AP.GrnTipe) ";
    s << " where";
    s << scopeCondition(QStringLiteral("A."));
    s << " and A.Tipe='B' and A.IsAPModul='0'";
    return s;
}

MasterData::Sql clsBeli::selectSql() const
{
    Sql s = headerSelect(true);
    if (isLookUp()) {
        s << " and A.Order_No=";
        s.bind(ORDERNO);
    } else {
        s << " and A.TglFaktur>=";
        s.bind(Periode1) << " and A.TglFaktur<=";
        s.bind(Periode2) << " and (";
        s.bind(ID) << "='' or A.Vendor_Id=";
        s.bind(ID) << ")";
    }
    s << " order by A.NoFaktur desc";
    return s;
}

void clsBeli::OpenDataDtl(const QString& number) { openSlot(receiptLines, number); }

void clsBeli::OpenDataCharges(const QString& number) { openSlot(receiptCharges, number); }

void clsBeli::GetData()
{
    const db::Recordset& rs = *m_rs;
    readFields(rs, {{"NoFaktur", &NoFaktur}, {"Vendor_Id", &VENDOR_ID}, {"SendTo", &SENDTO1}, {"Keterangan", &Uraian},
                    {"Currency_id", &CurrencyId}, {"Terms", &Terms}, {"TglFaktur", &Tanggal}, {"DueDate", &DueDate},
                    {"Vendor_Name", &Vendor_Name}, {"Rate", &Kurs}, {"PCTPPN", &PPN}, {"PPN", &JlhPPN},
                    {"PCTDISC", &DISC}, {"JlhDisc", &JlhDisc}, {"Posted", &Posted}, {"Order_No", &ORDERNO}});
}

void clsBeli::clearHeader()
{
    clearAll(NoFaktur, VENDOR_ID, SENDTO1, Vendor_Name, Uraian, CurrencyId, ORDERNO, Terms, DISC, JlhDisc, PPN);
    Tanggal = DueDate = oSystem->today();
    Kurs = 1;
}

bool clsBeli::FindData(const QVariant& number)
{
    NoFaktur = number.toString();
    Sql s = headerSelect(false);
    s << " and A.NoFaktur=";
    s.bind(NoFaktur);
    if (!findHeader(s)) {
        clearHeader();
        return false;
    }
    return true;
}

void clsBeli::DeleteData()
{
    WriteTransaction wt(WriteTransaction::Report::Alert, QStringLiteral("Penerimaan Barang ") + NoFaktur);
    const QVariantList key{sPTID, sLOID, NoFaktur};
    // Only while it is still unposted: one posted on another workstation since it was listed stays.
    if (!wt.holdUnchanged(QStringLiteral("select NoFaktur from Inv_Pembelian where PTID=? and LOID=? and Tipe='B' and "
                                         "NoFaktur=? and coalesce(Posted,0)=0"),
                          key))
        return;
    oCnn->pause("delete-checked");
    if (!wt.run(QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOid, NoFaktur, Tipe, TglFaktur, Cust_Id, Sales_Id, "
                               "Order_No, JlhFaktur, PPN, Currency_Id, Operator, Keterangan, AuditDate, AuditUser) "
                               "select PTID, LOID, NoFaktur, Tipe, TglFaktur, Vendor_Id, '', Order_No, JlhFaktur, PPN, "
                               "Currency_Id, Operator, 'DELETE PEMBELIAN', getdate(), ? from Inv_Pembelian "
                               "where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"),
                {oSystem->userid, sPTID, sLOID, NoFaktur})
        || !wt.run(QStringLiteral("delete from Inv_Pembelian where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"), key)
        || !wt.run(QStringLiteral("delete from Inv_Pembelian_Detail where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"), key)
        || !wt.run(QStringLiteral("delete from Inv_Pembelian_Charges where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"), key))
        return;
    // The order is open again for what this receipt had taken; a hand cancel stays.
    if (!ORDERNO.trimmed().isEmpty() && !documents::DocumentServices::recomputeState(QStringLiteral("OB"), ORDERNO, true)) {
        if (!wt.failed())
            wt.fail(nErrNo, sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
        return;
    }
    wt.commit();
}

// --- taking an order over -------------------------------------------------------------------------------------

bool clsBeli::OrderOutstanding(const QString& orderNo, QList<OrderLine>* lines, QList<OrderCharge>* charges)
{
    lines->clear();
    charges->clear();
    // Taken so far per product by every purchase document that names the order, of any state.
    Sql s(" select a.*, (a.Qty - isnull(b.QtyBeli,0)) as qtyorder from Inv_Order_Pembelian_Detail a "
          " left join ( select IP.PTID, IP.LOID, IP.Order_No, IPD.StockId, sum(IPD.Qty) as QtyBeli "
          "   from Inv_Pembelian IP inner join Inv_Pembelian_Detail IPD "
          "   on (IP.PTID=IPD.PTID and IP.LOID=IPD.LOID and IP.NoFaktur=IPD.NoFaktur and IP.Tipe=IPD.Tipe) where");
    s << documentCondition(QStringLiteral("IP."), QStringLiteral("Order_No"), orderNo);
    s << " group by IP.PTID, IP.LOID, IP.Order_No, IPD.StockId ) b "
         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.Order_No=b.Order_No and a.StockId=b.StockId) where";
    s << documentCondition(QStringLiteral("a."), QStringLiteral("Order_No"), orderNo);
    s << " and a.Qty > isnull(b.QtyBeli,0) order by a.Seq_No";
    auto rs = openNew(s);
    if (!rs->isOpen())
        return false;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        OrderLine l;
        l.stockId = rs->text(QStringLiteral("StockId"));
        l.unit = rs->text(QStringLiteral("Unit"));
        l.keterangan = rs->text(QStringLiteral("Keterangan"));
        l.qty = rs->number(QStringLiteral("qtyorder"));
        const double q = rs->number(QStringLiteral("Qty"));
        const double h = rs->number(QStringLiteral("Harga"));
        const double d = rs->number(QStringLiteral("JlhDisc"));
        // An order line of quantity 0 has no net price to divide out: its price stands.
        l.price = q != 0 ? clsSystem::XRound((q * h - d) / q, 2) : h;
        const QVariant e = rs->value(QStringLiteral("ExpDate"));
        // An expiry already past is not taken over: the receipt's own check would refuse it.
        if (!e.isNull() && e.toDate() >= oSystem->today())
            l.expDate = e.toDate();
        lines->append(l);
    }
    Sql c(" select a.*, (a.Qty - isnull(b.qtybeli,0)) as qtyOS from Inv_Order_Pembelian_Charges a "
          " left join ( select IP.PTID, IP.LOID, IP.Order_No, IPD.AccId, IPD.Description, sum(IPD.Qty) as qtybeli "
          "   from Inv_Pembelian IP inner join Inv_Pembelian_Charges IPD "
          "   on (IP.PTID=IPD.PTID and IP.LOID=IPD.LOID and IP.NoFaktur=IPD.NoFaktur and IP.Tipe=IPD.Tipe) where");
    c << documentCondition(QStringLiteral("IP."), QStringLiteral("Order_No"), orderNo);
    c << " group by IP.PTID, IP.LOID, IP.Order_No, IPD.AccId, IPD.Description ) b "
         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.Order_No=b.Order_No and a.AccId=b.AccId and a.Description=b.Description) where";
    c << documentCondition(QStringLiteral("a."), QStringLiteral("Order_No"), orderNo);
    c << " and (a.Qty - isnull(b.qtybeli,0)) > 0 order by a.SeqNo";
    auto cr = openNew(c);
    if (!cr->isOpen())
        return false;
    for (cr->MoveFirst(); !cr->Eof(); cr->MoveNext()) {
        OrderCharge ch;
        ch.accId = cr->text(QStringLiteral("AccId"));
        ch.description = cr->text(QStringLiteral("Description"));
        ch.unit = cr->text(QStringLiteral("Unit"));
        ch.qty = cr->number(QStringLiteral("qtyOS"));
        ch.harga = cr->number(QStringLiteral("Harga"));
        ch.amount = beli::roundHalfEven2(ch.harga * ch.qty);
        charges->append(ch);
    }
    return true;
}

double clsBeli::RemainingOrderQty(const QString& receiptNo, const QString& orderNo, const QString& stockId, bool* ok)
{
    // Ordered over every line of the product, less what the other documents of the order took of it, once.
    Sql s(" select (select sum(a.Qty) from Inv_Order_Pembelian_Detail a where");
    s << documentCondition(QStringLiteral("a."), QStringLiteral("Order_No"), orderNo) << " and a.StockId=";
    s.bind(stockId) << ") as qtyOrder, (select isnull(sum(IPD.Qty),0) from Inv_Pembelian IP inner join Inv_Pembelian_Detail IPD "
                       " on (IP.PTID=IPD.PTID and IP.LOID=IPD.LOID and IP.NoFaktur=IPD.NoFaktur and IP.Tipe=IPD.Tipe) where";
    s << documentCondition(QStringLiteral("IP."), QStringLiteral("Order_No"), orderNo) << " and IP.NoFaktur<>";
    s.bind(receiptNo) << " and IPD.StockId=";
    s.bind(stockId) << ") as qtyBeli";
    sSQL = s.text;
    auto rs = oCnn->query(s.text, s.params);
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        *ok = false;
        return 0;
    }
    const QVariant ordered = rs->value(QStringLiteral("qtyOrder"));
    if (rs->Eof() || ordered.isNull()) {
        *ok = false;
        return 0;
    }
    *ok = true;
    return ordered.toDouble() - rs->number(QStringLiteral("qtyBeli"));
}

// --- save -----------------------------------------------------------------------------------------------------

namespace {

QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

}  // namespace

DocumentSave::Result clsBeli::SaveReceipt(Draft& d, bool isNew)
{
    bool stale = false;
    d.refusal.clear();
    const auto write = [&](const QString& no) -> bool {
        WriteTransaction wt(WriteTransaction::Report::SharedError);
        const QString order = d.orderNo.trimmed();
        if (!order.isEmpty()) {
            // The order row held until the end: two saves against one order check its open quantity in turn.
            Sql lock(" select Closed from Inv_Order_Pembelian where");
            lock << documentCondition(QString(), QStringLiteral("Order_No"), order);
            lock << oCnn->dialect().forUpdate();
            sSQL = lock.text;
            const auto locked = oCnn->query(lock.text, lock.params);
            if (!locked || !locked->isOpen()) {
                wt.fail(0, oCnn->errorText());
                return false;
            }
            QMap<QString, QPair<QString, double>> perProduct;  // upper-cased code -> (code, quantity)
            for (const Line& l : d.lines) {
                auto& e = perProduct[l.stockId.toUpper()];
                if (e.first.isEmpty())
                    e.first = l.stockId;
                e.second += l.qty;
            }
            for (auto it = perProduct.cbegin(); it != perProduct.cend(); ++it) {
                bool ok = false;
                const double open = RemainingOrderQty(no, order, it->first, &ok);
                if (nErrNo != 0)
                    return false;
                if (!ok || it->second > open + 1e-9) {
                    d.refusal = QStringLiteral("Sisa Qty StockId ") + it->first + QStringLiteral(" dalam PO ") + order
                                + QStringLiteral(" adalah : ") + documents::cellText(ok ? open : 0) + QStringLiteral("...!!!");
                    wt.fail(-1, d.refusal);
                    return false;
                }
            }
        }
        const QVariantList key{sPTID, sLOID, no};
        if (!wt.run(QStringLiteral("delete from Inv_Pembelian_Detail where PTID=? and LOID=? and NoFaktur=? and Tipe='B'"), key)
            || !wt.run(QStringLiteral("delete from Inv_Pembelian_Charges where PTID=? and LOID=? and NoFaktur=? and Tipe='B'"), key))
            return false;
        const QVariantList values{order,      d.date,     d.vendorId, d.currencyId, d.rate,   d.sendTo,
                                  d.terms,    dateOrNull(d.dueDate), d.jumlah, d.pctPPN, clsSystem::XRound(d.ppn, 2),
                                  d.pctDisc,  d.jlhDisc,  d.keterangan, oSystem->userid};
        QVariantList params;
        for (const QVariant& v : values)
            params << MasterData::value(v);
        if (isNew) {
            QVariantList p{sPTID, sLOID, no};
            p += params;
            p << LinkAccounts::account(QStringLiteral("PEMBELIAN")) << LinkAccounts::account(QStringLiteral("HUTANG"))
              << LinkAccounts::account(QStringLiteral("DISCBELI")) << LinkAccounts::account(QStringLiteral("PPNMASUKAN"));
            if (!wt.run(QStringLiteral("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, Vendor_Id, "
                                       "Currency_Id, Rate, SendTo, Terms, DueDate, JlhFaktur, PCTPPN, PPN, PCTDISC, JlhDisc, "
                                       "Keterangan, Operator, acc_biaya, acc_hutang, acc_disc, acc_ppn, Posted, IsAPModul, "
                                       "Last_Mod_Date) values (?, ?, 'B', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "?, ?, 0, '0', getdate())"),
                        p))
                return false;
        } else {
            // Only an unposted receipt changes: one posted since it was loaded is left as it is.
            Sql held(" select NoFaktur from Inv_Pembelian where");
            held << documentCondition(QString(), QStringLiteral("NoFaktur"), no) << " and Tipe='B' and Posted=0";
            held << oCnn->dialect().forUpdate();
            sSQL = held.text;
            const auto row = oCnn->query(held.text, held.params);
            if (!row || !row->isOpen()) {
                wt.fail(0, oCnn->errorText());
                return false;
            }
            if (row->Eof()) {
                stale = true;
                return false;
            }
            QVariantList p = params;
            p += key;
            if (!wt.run(QStringLiteral("update Inv_Pembelian set Order_No=?, TglFaktur=?, Vendor_Id=?, Currency_Id=?, Rate=?, "
                                       "SendTo=?, Terms=?, DueDate=?, JlhFaktur=?, PCTPPN=?, PPN=?, PCTDISC=?, JlhDisc=?, "
                                       "Keterangan=?, Operator=?, Last_Mod_Date=getdate() "
                                       "where PTID=? and LOID=? and NoFaktur=? and Tipe='B'"),
                        p))
                return false;
        }
        for (const Line& l : d.lines) {
            if (l.qty <= 0)
                continue;
            QVariantList p{sPTID, sLOID, no};
            for (const QVariant& v : QVariantList{l.stockId, l.unit, l.wareHouseId, l.qty, l.harga2, l.harga, l.pct[0],
                                                  l.pct[1], l.pct[2], l.pct[3], l.jlhDisc, l.batchNo,
                                                  dateOrNull(l.expDate), l.keterangan})
                p << MasterData::value(v);
            if (!wt.run(QStringLiteral("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, "
                                       "Qty, Harga2, Harga, pctDisc, pctDisc2, pctDisc3, pctDisc4, JlhDisc, BatchNo, ExpDate, "
                                       "Keterangan) values (?, ?, 'B', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        p))
                return false;
        }
        for (const Charge& c : d.charges) {
            QVariantList p{sPTID, sLOID, no};
            for (const QVariant& v : QVariantList{c.accId, c.description, c.unit, c.qty, c.harga, c.amount})
                p << MasterData::value(v);
            if (!wt.run(QStringLiteral("insert into Inv_Pembelian_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Unit, "
                                       "Qty, Harga, Amount) values (?, ?, ?, 'B', ?, ?, ?, ?, ?, ?)"),
                        p))
                return false;
        }
        // The order's state with this receipt counted, and the previous order's without it; a hand cancel stays.
        QStringList orders;
        if (!order.isEmpty())
            orders << order;
        const QString previous = d.previousOrderNo.trimmed();
        if (!isNew && !previous.isEmpty() && previous.compare(order, Qt::CaseInsensitive) != 0)
            orders << previous;
        for (const QString& o : orders)
            if (!documents::DocumentServices::recomputeState(QStringLiteral("OB"), o, true)) {
                if (!wt.failed())
                    wt.fail(nErrNo ? nErrNo : -1, sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg);
                return false;
            }
        return wt.commit();
    };

    bool ok;
    if (isNew) {
        QString number = d.numberTyped ? d.number.trimmed() : QString();
        if (d.numberTyped && !d.previewPrefix.isEmpty())
            ok = oSystem->SaveWithPreviewNumber(QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), d.previewPrefix,
                                                number, write);
        else
            ok = oSystem->SaveWithNewNumber(QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), QStringLiteral("PB"),
                                            number, write);
        if (ok)
            d.number = number;
    } else {
        nErrNo = 0;
        ok = write(d.number);
    }
    if (stale) {
        nErrNo = 0;
        sErrMsg.clear();
        return DocumentSave::Result::Stale;
    }
    return ok ? DocumentSave::Result::Saved : DocumentSave::Result::Failed;
}

// --- posting --------------------------------------------------------------------------------------------------

namespace {

// The lines of one receipt as its layers take them: net unit price in home currency.
QVector<costing::LayerLine> layerLines(const db::Recordset& rs, double rate)
{
    costing::LayerLine l;
    l.stockId = rs.text(QStringLiteral("StockId"));
    l.wareHouseId = rs.text(QStringLiteral("WareHouseId"));
    l.batchNo = rs.text(QStringLiteral("BatchNo"));
    const QVariant e = rs.value(QStringLiteral("ExpDate"));
    if (!e.isNull())
        l.expDate = e.toDate();
    l.qty = rs.number(QStringLiteral("Qty"));
    l.unitPrice = rs.number(QStringLiteral("Harga")) * rate;
    return {l};
}

const QString kLineColumns = QStringLiteral(
    " select a.NoFaktur, a.TglFaktur, a.Rate, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.Harga "
    " from Inv_Pembelian a inner join Inv_Pembelian_Detail b "
    " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) ");

}  // namespace

bool clsBeli::CheckFIFO(bool post, const QString& number)
{
    if (post) {
        auto rs = costing::query(kLineColumns + QStringLiteral(" where a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='B' order by b.Seq_No"),
                                 {sPTID, sLOID, number});
        QVector<costing::LayerLine> lines;
        QDate date;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            lines += layerLines(*rs, rs->number(QStringLiteral("Rate")));
            date = rs->value(QStringLiteral("TglFaktur")).toDate();
        }
        if (!lines.isEmpty())
            costing::insertLayers(number, QStringLiteral("B"), date, costing::LayerRule::Receipt, lines);
        return true;
    }
    auto drawn = costing::query(QStringLiteral("select StockId from Inv_FIFO where PTID=? and LOID=? and NoFaktur=? and Tipe='B' "
                                               "and OutQty > 0"),
                                {sPTID, sLOID, number});
    if (!drawn->Eof()) {
        sFIFOErrStock = drawn->text(QStringLiteral("StockId"));
        return false;
    }
    if (costing::IsBatchUsed(number))
        return false;
    costing::exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and Tipe='B' and NoFaktur=?"),
                  {sPTID, sLOID, number});
    return true;
}

namespace {

// The first receipt of `numbers` (in their order) whose layers may not go: one of them drawn on, or the receipt
// named as a batch by a later line. sFIFOErrStock names the product.
QString firstBlocked(const QStringList& numbers)
{
    QHash<QString, QString> blocked;  // receipt -> product
    const auto collect = [&](const QString& sql, const QString& numberColumn) {
        costing::NumberList::query(sql, {sPTID, sLOID}, numbers, QString(), [&](db::Recordset& rs, const QStringList&) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString no = rs.text(numberColumn).toUpper();
                if (!blocked.contains(no))
                    blocked.insert(no, rs.text(QStringLiteral("StockId")));
            }
        });
    };
    collect(QStringLiteral("select NoFaktur, StockId from Inv_FIFO where PTID=? and LOID=? and Tipe='B' and OutQty > 0 and NoFaktur in"),
            QStringLiteral("NoFaktur"));
    for (const char* table : {"Inv_Penjualan_Detail", "Inv_Adjust_Detail", "Inv_Pembelian_Detail"})
        collect(QStringLiteral("select BatchFaktur, StockId from %1 where PTID=? and LOID=? and BatchFaktur in").arg(QLatin1String(table)),
                QStringLiteral("BatchFaktur"));
    for (const QString& no : numbers) {
        const auto it = blocked.constFind(no.toUpper());
        if (it != blocked.cend()) {
            sFIFOErrStock = *it;
            return no;
        }
    }
    return QString();
}

}  // namespace

costing::PostResult clsBeli::Post(bool xPost)
{
    auto progress = std::make_unique<frmProcess>();
    const QString range = QStringLiteral(" a.PTID=? and a.LOID=? and a.TglFaktur>=? and a.TglFaktur<=? and a.NoFaktur>=? "
                                         "and a.NoFaktur<=? and a.IsAPModul='0' and a.Tipe='B' ");
    const QVariantList rangeParams{sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2};
    // The receipts of the run, held against other saves until it ends; unposting passes over billed ones.
    QString sel = QStringLiteral("select a.NoFaktur, a.TglFaktur, a.Rate from Inv_Pembelian a where") + range;
    if (xPost)
        sel += QStringLiteral(" and a.Posted=0");
    else
        sel += QStringLiteral(" and a.Posted=1 and not exists (select 1 from Inv_AP_Detail b where b.PTID=a.PTID "
                              "and b.LOID=a.LOID and b.GrnNo=a.NoFaktur and b.GrnTipe=a.Tipe)");
    sel += QStringLiteral(" order by a.NoFaktur");
    costing::PostingRun run(sel, rangeParams, QStringLiteral("a"));
    try {
        run.readBefore();
    } catch (const costing::DatabaseError& e) {
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        return costing::PostResult::failed(text);
    }
    db::TransactionGuard tx(*oCnn);
    QStringList numbers;
    QString refusedNo;
    try {
        if (auto refused = run.hold(tx))
            return *refused;
        numbers = run.numbers();
        QHash<QString, int> position;
        QVector<costing::LayerDocument> documents;
        for (db::Recordset& rs = run.rows(); !rs.Eof(); rs.MoveNext()) {
            const QString no = rs.text(QStringLiteral("NoFaktur"));
            position.insert(no, int(documents.size()));
            documents.append({no, db::dateOf(rs.value(QStringLiteral("TglFaktur"))), {}});
        }
        progress->ShowMe();
        progress->setMax(int(numbers.size()));
        if (xPost && !numbers.isEmpty()) {
            // Every line of the run in one read, to each receipt in line order.
            auto lines = costing::query(kLineColumns + QStringLiteral(" where") + range
                                            + QStringLiteral(" and a.Posted=0 order by a.NoFaktur, b.Seq_No"),
                                        rangeParams);
            for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
                const auto it = position.constFind(lines->text(QStringLiteral("NoFaktur")));
                if (it != position.cend())  // a receipt saved after the selection is not part of the run
                    documents[*it].lines += layerLines(*lines, lines->number(QStringLiteral("Rate")));
            }
            costing::insertLayersMany(QStringLiteral("B"), costing::LayerRule::Receipt, documents);
            GenGLBeliMany(numbers, QStringLiteral("1"));
        } else if (!numbers.isEmpty()) {
            refusedNo = firstBlocked(numbers);
            if (refusedNo.isEmpty()) {
                costing::NumberList::exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and Tipe='B' and NoFaktur in"),
                                          {sPTID, sLOID}, numbers);
                ledger::removeJournals(numbers, false);
            }
        }
        for (qsizetype i = 0; i < numbers.size(); ++i)
            progress->Process();
        progress->close();
        if (refusedNo.isEmpty()) {
            // The flag on exactly the receipts this run processed.
            costing::NumberList::exec(QStringLiteral("update Inv_Pembelian set Posted=?, ActionBy=?, ActionDate=getdate() "
                                                     "where PTID=? and LOID=? and Tipe='B' and NoFaktur in"),
                                      {xPost ? 1 : 0, MasterData::value(oSystem->userid), sPTID, sLOID}, numbers);
        }
    } catch (const costing::DatabaseError& e) {
        progress->close();
        tx.rollback();
        const QString text = e.operatorText(costing::documentRange(Post_Faktur1, Post_Faktur2));
        oSystem->SayAlert(text);
        return costing::PostResult::failed(text);
    } catch (const ledger::JournalError& e) {
        progress->close();
        tx.rollback();
        oSystem->SayAlert(e.text());
        return costing::PostResult::failed(e.text());
    }
    if (!refusedNo.isEmpty()) {
        tx.rollback();
        const QString text = QStringLiteral("Batch Dalam Faktur ") + refusedNo
                             + QStringLiteral(" ini telah terjadi pengeluaran Barang ...!!!");
        oSystem->SayAlert(text);
        return costing::PostResult::refused(text);
    }
    if (!tx.commit()) {
        const QString text = oCnn->errorText();
        oSystem->SayAlert(text);
        return costing::PostResult::failed(text);
    }
    return run.finish(numbers);
}

bool clsBeli::UpdatePrint()
{
    WriteTransaction wt(WriteTransaction::Report::Alert, QStringLiteral("Penerimaan Barang ") + NoFaktur);
    if (!Posted) {
        Sql s(" update Inv_Pembelian set Posted=1 where");
        s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe='B'";
        if (!wt.run(s.text, s.params))
            return false;
    }
    return wt.commit();
}
