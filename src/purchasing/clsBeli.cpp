/*
 * Reads, saves, deletes and posts goods receipts, and works out what a purchase order still has
 * open. Loading copies a stored row into the header fields; deletion and UpdatePrint rely on those
 * fields, so a load has to come first. Saving works from a separate Draft and hands DocumentSave
 * the rows plus two steps, one that checks the order and one that recomputes its state. Posting is
 * likewise set up as steps and then run over a range of dates and numbers, building cost layers
 * from the stored lines and not from the fields in memory.
 */
#include "purchasing/clsBeli.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentServices.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/RowReader.h"
#include "documents/pattern/PostingLoop.h"
#include "documents/pattern/SaveSteps.h"
#include "ledger/JournalNumbers.h"
#include "ledger/Journals.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "purchasing/OrderFigures.h"

#include <QHash>
#include <QMap>

// --- arithmetic -----------------------------------------------------------------------------------------------

namespace beli {

// The cascade does the rounding, and only the net price is derived here. Quantity 10 at 100 with
// percents 10, 5, 0 and 0 gives discounts of 100 and 45, so disc is 145, amount 855 and netPrice
// 85.50.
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
    // The discount percent is rounded for storage and display only: VAT and total below use the
    // amount, so the rounding never reaches them. A jumlah of 0 would divide by zero, hence the
    // percent passed in is kept.
    t.pctDisc = t.jumlah == 0 ? currentPct : clsSystem::XRound(jlhDisc / t.jumlah * 100, 2);
    t.jlhPPN = clsSystem::XRound((t.jumlah - jlhDisc) * pctPPN / 100, 2);
    t.total = t.jumlah - jlhDisc + t.jlhPPN;
    return t;
}

}  // namespace beli

// --- data class -----------------------------------------------------------------------------------------------

namespace {

// Slot 1, which slotOf gives for every index other than 0 and 3. Amount is computed from the net
// price at read time, and the left join keeps a line whose product has no stock row, with an empty
// StockName.
const DocumentData::SlotQuery receiptLines{1,
                                           " SELECT a.*, ( a.qty*a.Harga ) as Amount, b.StockName "
                                           " FROM Inv_Pembelian_Detail a LEFT JOIN Inv_Stock b on (a.StockId=b.StockId)",
                                           "NoFaktur", true, "a.Seq_No"};
// Slot 2 is reached through index 3. The order column is SeqNo here but Seq_No in the lines table,
// so the two queries cannot share one sort key.
const DocumentData::SlotQuery receiptCharges{2, " SELECT * FROM Inv_Pembelian_Charges a", "NoFaktur", false, "SeqNo"};

}  // namespace

clsBeli::clsBeli() : DocumentData(2, LayoutTime::AtCreation)
{
    // A virtual call made in a constructor runs this class's own version, so a class derived from
    // clsBeli could not replace the list layout through it.
    InitListField();
    declareModes({{ListMode, QStringLiteral("NoFaktur Desc")}, {LookUpMode, QStringLiteral("NoFaktur Desc")}});
    // Prices and amounts only for the operator who may post payables; fixed for this instance.
    const char* price = moneyKind(QStringLiteral("INV_AP"));
    // Headings and columns cross over: "Harga" shows Harga2, the price before discounts, while
    // "Harga Net" further down shows Harga, the price after them. Layers and Amount use Harga, so
    // swapping the two would change the cost of stock.
    m_lines = productLineLayout({{"Unit", "Unit", 1000, 0, "", ""},
                                 {"Gudang", "Warehouseid", 1200, 0, "", ""},
                                 {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                 {"Harga", "Harga2", 1200, 1, "#,##0.00", price}});
    m_lines << discountColumns(4, 4, price);
    m_lines << makeLineLayout({{"Harga Net", "Harga", 1200, 1, "#,##0.00", price},
                               {"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                               {"Batch No / SN", "BatchNo", 4000, 0, "", ""},
                               {"Expire Date", "ExpDate", 1100, 0, "dd-MMM-yyyy", ""},
                               {"Keterangan", "Keterangan", 4000, 0, "", ""}});
    const char* chargePrice = moneyKind(QStringLiteral("INV_AP"));
    m_charges = chargesLayout(chargePrice);
}

void clsBeli::InitListField()
{
    // Two columns exist only through headerSelect: Jumlah is its computed alias, not a stored
    // field, and AP_Invoice is there only when the select is built with the invoice join.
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
    // A header with JLHFAKTUR 1000, JLHDISC 50 and PCTPPN 11 lists as 950 + 104.5 = 1054.5. The
    // same formula serves the list and FindData.
    Sql s(" select A.*, ( A.JLHFAKTUR - A.JLHDISC + ( (A.JLHFAKTUR - A.JLHDISC) * A.PCTPPN/100) ) AS JUMLAH, B.VENDOR_NAME");
    if (withInvoice)
        s << ", AP.NoFaktur as AP_Invoice";
    s << " from Inv_Pembelian A "
         " LEFT JOIN Inv_Supplier B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.VENDOR_ID=B.VENDOR_ID) ";
    if (withInvoice)
        s << " LEFT JOIN Inv_AP_Detail AP on (A.PTID=AP.PTID AND A.LOID=AP.LOID AND A.NoFaktur=AP.GrnNo AND A.Tipe=AP.GrnTipe) ";
    // The where clause always holds conditions from here on, so callers extend the statement with
    // " and ..." and add any sort order last.
    s << " where";
    s << scopeCondition(QStringLiteral("A."));
    s << " and A.Tipe='B' and A.IsAPModul='0'";
    return s;
}

MasterData::Sql clsBeli::selectSql() const
{
    // The look-up list ignores period and supplier and filters on ORDERNO alone. Otherwise ID is
    // bound twice: the first use tests it for empty, which makes the bracket true for every
    // supplier, and the second compares it with the vendor.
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
    // The VAT names cross over: PPN in memory is the column PCTPPN, while the column PPN, an
    // amount, goes to JlhPPN. SaveReceipt writes them back the same way round.
    readFields(rs, {{"NoFaktur", &NoFaktur}, {"Vendor_Id", &VENDOR_ID}, {"SendTo", &SENDTO1}, {"Keterangan", &Uraian},
                    {"Currency_id", &CurrencyId}, {"Terms", &Terms}, {"TglFaktur", &Tanggal}, {"DueDate", &DueDate},
                    {"Vendor_Name", &Vendor_Name}, {"Rate", &Kurs}, {"PCTPPN", &PPN}, {"PPN", &JlhPPN},
                    {"PCTDISC", &DISC}, {"JlhDisc", &JlhDisc}, {"Posted", &Posted}, {"Order_No", &ORDERNO}});
}

void clsBeli::clearHeader()
{
    // ORDERNO is cleared along with the rest, and the look-up list filters on it, so after a
    // FindData that found nothing it has to be set again before that list is opened.
    clearAll(NoFaktur, VENDOR_ID, SENDTO1, Vendor_Name, Uraian, CurrencyId, ORDERNO, Terms, DISC, JlhDisc, PPN);
    Tanggal = DueDate = oSystem->today();
    Kurs = 1;
}

bool clsBeli::FindData(const QVariant& number)
{
    NoFaktur = number.toString();
    // Read without the invoice join, because a receipt billed on two invoice lines would otherwise
    // come back as two rows.
    Sql s = headerSelect(false);
    s << " and A.NoFaktur=";
    s.bind(NoFaktur);
    if (!findHeader(s)) {
        clearHeader();
        return false;
    }
    return true;
}

// NoFaktur and ORDERNO must belong to the same loaded receipt: the first selects what is deleted,
// the second the order whose state is recomputed, and a blank order skips that step. The log row
// is copied from the header, so it has to be written before the header is deleted; the vendor goes
// into the log's Cust_Id column.
void clsBeli::DeleteData()
{
    // Shared by the check, the log copy, the three deletes and the date lookup, so they all
    // address the same receipt. Its three placeholders come last in the log insert, after the
    // audit user, which is why that statement has a parameter list of its own.
    const QString where = QStringLiteral(" where PTID=? and LOID=? and Tipe='B' and NoFaktur=?");
    // Only while it is still unposted: one posted on another workstation since it was listed stays; nor one dated,
    // as stored now, in a closed period or on or before the lock date.
    deleteHeld(QStringLiteral("Penerimaan Barang ") + NoFaktur,
               QStringLiteral("select NoFaktur from Inv_Pembelian") + where + QStringLiteral(" and coalesce(Posted,0)=0"),
               {sPTID, sLOID, NoFaktur},
               {{QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOid, NoFaktur, Tipe, TglFaktur, Cust_Id, Sales_Id, "
                                "Order_No, JlhFaktur, PPN, Currency_Id, Operator, Keterangan, AuditDate, AuditUser) "
                                "select PTID, LOID, NoFaktur, Tipe, TglFaktur, Vendor_Id, '', Order_No, JlhFaktur, PPN, "
                                "Currency_Id, Operator, 'DELETE PEMBELIAN', getdate(), ? from Inv_Pembelian")
                     + where,
                 QVariantList{oSystem->userid, sPTID, sLOID, NoFaktur}},
                {QStringLiteral("delete from Inv_Pembelian") + where, {}},
                {QStringLiteral("delete from Inv_Pembelian_Detail") + where, {}},
                {QStringLiteral("delete from Inv_Pembelian_Charges") + where, {}}},
               // Nor while a document drawing on it names it (a return left over an unposted receipt).
               [&] { return drawn::notHeld("receipt", NoFaktur); },
               [&] {
                   // The order is open again for what this receipt had taken; a hand cancel stays.
                   return ORDERNO.trimmed().isEmpty() || documents::DocumentServices::recomputeState(QStringLiteral("OB"), ORDERNO, true);
               },
               {QStringLiteral("select TglFaktur from Inv_Pembelian") + where, true, true});
}

// --- taking an order over -------------------------------------------------------------------------------------

bool clsBeli::OrderOutstanding(const QString& orderNo, QList<OrderLine>* lines, QList<OrderCharge>* charges)
{
    // Both lists are emptied first, so nothing from an earlier order survives. If the charges
    // query fails, the lines are already filled, so the caller must test the result before using
    // either list.
    lines->clear();
    charges->clear();
    // Taken so far per product by every purchase document that names the order, of any state.
    Sql s(" select a.*, (a.Qty - isnull(b.QtyBeli,0)) as qtyorder from Inv_Order_Pembelian_Detail a "
          " left join ( select IP.PTID, IP.LOID, IP.Order_No, IPD.StockId, sum(IPD.Qty) as QtyBeli "
          "   from Inv_Pembelian IP inner join Inv_Pembelian_Detail IPD "
          "   on (IP.PTID=IPD.PTID and IP.LOID=IPD.LOID and IP.NoFaktur=IPD.NoFaktur and IP.Tipe=IPD.Tipe) where");
    s << documentCondition(QStringLiteral("IP."), QStringLiteral("Order_No"), orderNo);
    // Grouping gives one taken row per product, so the join cannot repeat an order line. With 10
    // ordered and receipts of 4 and 3, the subquery yields a single 7 and qtyorder is 3.
    s << " group by IP.PTID, IP.LOID, IP.Order_No, IPD.StockId ) b "
         " on (a.PTID=b.PTID and a.LOID=b.LOID and a.Order_No=b.Order_No and a.StockId=b.StockId) where";
    s << documentCondition(QStringLiteral("a."), QStringLiteral("Order_No"), orderNo);
    s << " and a.Qty > isnull(b.QtyBeli,0) order by a.Seq_No";
    auto rs = openNew(s);
    if (!rs->isOpen())
        return false;
    documents::readRows<OrderLine>(
        *rs, {{"StockId", &OrderLine::stockId}, {"Unit", &OrderLine::unit}, {"Keterangan", &OrderLine::keterangan}, {"qtyorder", &OrderLine::qty}},
        lines, [](const db::Recordset& r, OrderLine& l) {
            // The discount belongs to the whole ordered line, so it is spread over the ordered Qty
            // and not over the open quantity. Qty 10 at 100 with JlhDisc 145 gives (1000 - 145) /
            // 10 = 85.50, even when only 4 are still open.
            const double q = r.number(QStringLiteral("Qty"));
            const double h = r.number(QStringLiteral("Harga"));
            // An order line of quantity 0 has no net price to divide out: its price stands.
            l.price = q != 0 ? clsSystem::XRound((q * h - r.number(QStringLiteral("JlhDisc"))) / q, 2) : h;
            // An expiry dated today still counts as valid. In the other cases expDate stays null,
            // which SaveReceipt stores as NULL.
            const QVariant e = r.value(QStringLiteral("ExpDate"));
            // An expiry already past is not taken over: the receipt's own check would refuse it.
            if (!e.isNull() && e.toDate() >= oSystem->today())
                l.expDate = e.toDate();
        });
    // Charges have no product code, so account and description together identify them. A receipt
    // charge whose description was changed no longer matches, and the order's charge then stays
    // open in full.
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
    documents::readRows<OrderCharge>(*cr,
                                     {{"AccId", &OrderCharge::accId}, {"Description", &OrderCharge::description},
                                      {"Unit", &OrderCharge::unit}, {"qtyOS", &OrderCharge::qty}, {"Harga", &OrderCharge::harga}},
                                     charges, [](const db::Recordset&, OrderCharge& ch) {
                                         // The amount is worked out anew for the open quantity
                                         // instead of being copied from the order. Harga 2.25 for
                                         // an open 0.5 is 1.125, which becomes 1.12.
                                         ch.amount = beli::roundHalfEven2(ch.harga * ch.qty);
                                     });
    return true;
}

double clsBeli::RemainingOrderQty(const QString& receiptNo, const QString& orderNo, const QString& stockId, bool* ok)
{
    // Ordered over every line of the product, less what the other documents of the order took of it, once.
    Sql s(" select (select sum(a.Qty) from Inv_Order_Pembelian_Detail a where");
    s << documentCondition(QStringLiteral("a."), QStringLiteral("Order_No"), orderNo) << " and a.StockId=";
    s.bind(stockId) << ") as qtyOrder, (select isnull(sum(IPD.Qty),0) from Inv_Pembelian IP inner join Inv_Pembelian_Detail IPD "
                       " on (IP.PTID=IPD.PTID and IP.LOID=IPD.LOID and IP.NoFaktur=IPD.NoFaktur and IP.Tipe=IPD.Tipe) where";
    // Leaving out the receipt's own number lets a stored receipt be saved again without counting
    // against itself. With 10 ordered, 4 taken by others and 3 stored under this number, the
    // answer is 6 and not 3.
    s << documentCondition(QStringLiteral("IP."), QStringLiteral("Order_No"), orderNo) << " and IP.NoFaktur<>";
    s.bind(receiptNo) << " and IPD.StockId=";
    s.bind(stockId) << ") as qtyBeli";
    sSQL = s.text;
    auto rs = oCnn->query(s.text, s.params);
    // The error is recorded before returning, because ok alone does not tell the caller whether
    // the query failed or the order lacks the product.
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        *ok = false;
        return 0;
    }
    const QVariant ordered = rs->value(QStringLiteral("qtyOrder"));
    // A sum over no rows is NULL, so a null here means the order has no line of this product. That
    // differs from an open quantity of 0, which is returned with ok true.
    if (rs->Eof() || ordered.isNull()) {
        *ok = false;
        return 0;
    }
    *ok = true;
    return ordered.toDouble() - rs->number(QStringLiteral("qtyBeli"));
}

// --- save -----------------------------------------------------------------------------------------------------

namespace {

// The order row held until the end: two saves against one order check its open quantity in turn. Then each
// product of the receipt against what the order still has open; a refusal is set on the draft.
bool orderStillOpen(const QString& no, const QString& order, clsBeli::Draft& d)
{
    // The order held and found approved (a number that names no order draws on nothing).
    if (!drawn::holdSources("purchaseOrder", {order}, true))
        return false;
    // Quantities are added up per product before the comparison, since several lines may carry the
    // same one. Two lines of 6 against 10 open would each pass alone, but together they make 12
    // and are refused.
    QMap<QString, QPair<QString, double>> perProduct;  // upper-cased code -> (code, quantity)
    for (const clsBeli::Line& l : d.lines) {
        // Codes that differ only in case fall under one key, while the first spelling met is kept
        // for the query and the message.
        auto& e = perProduct[l.stockId.toUpper()];
        if (e.first.isEmpty())
            e.first = l.stockId;
        e.second += l.qty;
    }
    for (auto it = perProduct.cbegin(); it != perProduct.cend(); ++it) {
        bool ok = false;
        const double open = clsBeli::RemainingOrderQty(no, order, it->first, &ok);
        // A failed query also leaves ok false, so the error number is tested first; otherwise a
        // database error would be reported as a lack of quantity.
        if (nErrNo != 0)
            return false;
        // The small margin absorbs floating-point error: 0.1 + 0.2 adds up to slightly more than
        // 0.3 and must still fit an open quantity of 0.3. When the order has no line of the
        // product, the message gives 0 as the quantity left.
        if (!ok || it->second > open + 1e-9) {
            d.refusal = QStringLiteral("Sisa Qty StockId ") + it->first + QStringLiteral(" dalam PO ") + order
                        + QStringLiteral(" adalah : ") + documents::cellText(ok ? open : 0) + QStringLiteral("...!!!");
            return savesteps::refuse(d.refusal);
        }
    }
    return true;
}

}  // namespace

DocumentSave::Result clsBeli::SaveReceipt(Draft& d, bool isNew)
{
    using F = DocumentSave::Field;
    // The draft may be saved again after a refusal, so the old text is dropped first; otherwise a
    // later failure of another kind would look like a quantity refusal.
    d.refusal.clear();
    const QString order = d.orderNo.trimmed();
    DocumentSave save = GoodsHeader::saver(QStringLiteral("Inv_Pembelian"), QStringLiteral("B"), QStringLiteral("PB"),
                                           {QStringLiteral("Inv_Pembelian_Detail"), QStringLiteral("Inv_Pembelian_Charges")});
    const GoodsHeader header{d.date, QStringLiteral("Vendor_Id"), d.vendorId, d.currencyId, d.rate, d.sendTo, d.terms,
                             d.dueDate, d.jumlah, d.pctPPN, d.pctDisc, d.jlhDisc, d.keterangan};
    // These fields are written on insert and on update alike. The PPN column takes the VAT amount,
    // rounded to 2 decimals; the percent travels in the header as pctPPN.
    const DocumentSave::Row common =
        header.row({F(QStringLiteral("Order_No"), order), F(QStringLiteral("PPN"), clsSystem::XRound(d.ppn, 2))});
    DocumentSave::Row insert = common;
    // The link accounts are part of the insert row only. Changing a receipt later therefore leaves
    // it with the accounts it was created with, even if the link settings have changed since.
    insert << F(QStringLiteral("acc_biaya"), LinkAccounts::account(QStringLiteral("PEMBELIAN")))
           << F(QStringLiteral("acc_hutang"), LinkAccounts::account(QStringLiteral("HUTANG")))
           << F(QStringLiteral("acc_disc"), LinkAccounts::account(QStringLiteral("DISCBELI")))
           << F(QStringLiteral("acc_ppn"), LinkAccounts::account(QStringLiteral("PPNMASUKAN")))
           << F(QStringLiteral("Posted"), 0) << F(QStringLiteral("IsAPModul"), QStringLiteral("0"));
    save.setHeaderInsert(insert);
    // Only an unposted receipt changes: one posted since it was loaded is left as it is.
    save.setHeaderUpdate(common, QStringLiteral("Posted=0"));
    for (const Line& l : d.lines)
        if (l.qty > 0)
            save.addLine(QStringLiteral("Inv_Pembelian_Detail"),
                         DocumentSave::pricedLine(l.stockId, l.unit, l.qty, l.harga, l.pct, l.jlhDisc)
                             << F(QStringLiteral("WareHouseId"), l.wareHouseId) << F(QStringLiteral("Harga2"), l.harga2)
                             << F(QStringLiteral("BatchNo"), l.batchNo)
                             << F(QStringLiteral("ExpDate"), l.expDate.isValid() ? QVariant(l.expDate) : QVariant())
                             << F(QStringLiteral("Keterangan"), l.keterangan));
    // Unlike the product lines, charges are stored whatever their quantity, including 0.
    for (const Charge& c : d.charges)
        save.addLine(QStringLiteral("Inv_Pembelian_Charges"),
                     {F(QStringLiteral("AccId"), c.accId), F(QStringLiteral("Description"), c.description),
                      F(QStringLiteral("Unit"), c.unit), F(QStringLiteral("Qty"), c.qty),
                      F(QStringLiteral("Harga"), c.harga), F(QStringLiteral("Amount"), c.amount)});
    // Nor while a document drawing on it names it (a return left over an unposted receipt): its lines stay theirs.
    save.setFirstStep([&](const QString& no) {
        // The order of the tests matters: a new receipt skips the holder check, as nothing can
        // draw on it yet, and a receipt without an order skips the quantity check. Only the last
        // test can set the refusal text.
        return (isNew || drawn::notHeld("receipt", no)) && (order.isEmpty() || orderStillOpen(no, order, d));
    });
    // The order's state with this receipt counted, and the previous order's without it; a hand cancel stays.
    save.setFinalStep([&](const QString&) {
        // Moving a receipt from order A to order B recomputes both, B first. The comparison
        // ignores case so that retyping the same number in other letters does not recompute one
        // order twice.
        QStringList orders;
        if (!order.isEmpty())
            orders << order;
        const QString previous = d.previousOrderNo.trimmed();
        if (!isNew && !previous.isEmpty() && previous.compare(order, Qt::CaseInsensitive) != 0)
            orders << previous;
        for (const QString& o : orders)
            if (!documents::DocumentServices::recomputeState(QStringLiteral("OB"), o, true))
                return false;
        return true;
    });
    // A new receipt without a typed number starts with an empty one, which tells the save to draw
    // it. The variable holds the final number after the save.
    QString number = isNew ? (d.numberTyped ? d.number.trimmed() : QString()) : d.number;
    if (isNew && d.numberTyped)
        save.setPreviewPrefix(d.previewPrefix);
    const DocumentSave::Result r = save.save(number, isNew);
    // The number goes back to the draft only after success, so a refused or failed save leaves the
    // draft as the operator had it.
    if (r == DocumentSave::Result::Saved)
        d.number = number;
    return r;
}

// --- posting --------------------------------------------------------------------------------------------------

namespace {

// The lines of one receipt as its layers take them: net unit price in home currency.
QVector<costing::LayerLine> layerLines(const db::Recordset& rs, double rate)
{
    // Handles only the row the record set stands on. It returns a list of one so that callers can
    // append it with +=, and moving to the next row is their job.
    costing::LayerLine l;
    l.stockId = rs.text(QStringLiteral("StockId"));
    l.wareHouseId = rs.text(QStringLiteral("WareHouseId"));
    l.batchNo = rs.text(QStringLiteral("BatchNo"));
    const QVariant e = rs.value(QStringLiteral("ExpDate"));
    if (!e.isNull())
        l.expDate = e.toDate();
    l.qty = rs.number(QStringLiteral("Qty"));
    // Harga is already net of the line discounts, so only the rate is applied: 85.50 at a rate of
    // 15000 gives a unit cost of 1282500.
    l.unitPrice = rs.number(QStringLiteral("Harga")) * rate;
    return {l};
}

// Ends before the where clause: CheckFIFO adds a condition for one number, Post one for many. Both
// sort by Seq_No within a receipt, so the layers are built in line order either way.
const QString kLineColumns = QStringLiteral(
    " select a.NoFaktur, a.TglFaktur, a.Rate, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.Harga "
    " from Inv_Pembelian a inner join Inv_Pembelian_Detail b "
    " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) ");

}  // namespace

bool clsBeli::CheckFIFO(bool post, const QString& number)
{
    // Builds the layers of a single receipt from its stored lines. It writes no journal and leaves
    // the Posted flag alone, so calling it is not the same as posting.
    if (post) {
        auto rs = costing::query(kLineColumns + QStringLiteral(" where a.PTID=? and a.LOID=? and a.NoFaktur=? and a.Tipe='B' order by b.Seq_No"),
                                 {sPTID, sLOID, number});
        QVector<costing::LayerLine> lines;
        QDate date;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            lines += layerLines(*rs, rs->number(QStringLiteral("Rate")));
            date = rs->value(QStringLiteral("TglFaktur")).toDate();
        }
        // A number that matches no lines inserts nothing and still answers true.
        if (!lines.isEmpty())
            costing::insertLayers(number, QStringLiteral("B"), date, costing::LayerRule::Receipt, lines);
        return true;
    }
    return documents::removeLayers(number, QStringLiteral("B"));
}

namespace {

// The first receipt of `numbers` (in their order) whose layers may not go (costing::layersHeld). sFIFOErrStock
// names the product.
QString firstBlocked(const QStringList& numbers)
{
    // The hash has no fixed order, so the search walks the given list; the same run then names the
    // same receipt each time. An empty result means none is blocked.
    const QHash<QString, QString> held = costing::layersHeld(numbers, QStringLiteral("B"));
    for (const QString& no : numbers)
        if (const auto it = held.constFind(no); it != held.cend()) {
            sFIFOErrStock = *it;
            return no;
        }
    return QString();
}

}  // namespace

costing::PostResult clsBeli::Post(bool xPost)
{
    // The receipts of the run, held against other saves until it ends; unposting passes over billed ones.
    const QString range = QStringLiteral(" from Inv_Pembelian a where a.PTID=? and a.LOID=? "
                                         "and a.TglFaktur>=? and a.TglFaktur<=? and a.NoFaktur>=? and a.NoFaktur<=? "
                                         "and a.IsAPModul='0' and a.Tipe='B' ");
    QString sel = QStringLiteral("select a.NoFaktur, a.TglFaktur, a.Rate") + range;
    // Selecting on the current flag keeps a receipt from being posted or unposted twice: those
    // already in the wanted state are never picked up.
    if (xPost)
        sel += QStringLiteral(" and a.Posted=0");
    else
        sel += QStringLiteral(" and a.Posted=1 and not exists (select 1 from Inv_AP_Detail b where b.PTID=a.PTID "
                              "and b.LOID=a.LOID and b.GrnNo=a.NoFaktur and b.GrnTipe=a.Tipe)");
    sel += QStringLiteral(" order by a.NoFaktur");
    // The values follow the order of the placeholders in the shared range text. The left-out query
    // uses the same range and therefore the same list. A receipt must lie within both the date
    // range and the number range.
    const QVariantList params{sPTID, sLOID, Post_Date1, Post_Date2, Post_Faktur1, Post_Faktur2};
    costing::PostingRun run(sel, params, QStringLiteral("a"));
    const auto heldReasons = [](const QStringList& numbers) { return drawn::holdersOf("receipt", numbers, drawn::Change::Unpost); };
    // Those billed are left out, and named with their invoice.
    if (!xPost) {
        run.setHeldReasons(heldReasons);
        run.setLeftOut(QStringLiteral("select a.NoFaktur") + range + QStringLiteral(" and a.Posted=1"), params);
    }
    // Carries the receipt dates from one step to the next: journalled fills it and journal reads
    // it for the layers, so journalled has to see a receipt first.
    QHash<QString, QDate> dates;
    documents::PostingSteps steps;
    steps.journalled = [&](db::Recordset& rs, const QStringList& numbers) {
        for (; !rs.Eof(); rs.MoveNext())
            dates.insert(rs.text(QStringLiteral("NoFaktur")), db::dateOf(rs.value(QStringLiteral("TglFaktur"))));
        return numbers;
    };
    steps.journal = [&](const QStringList& part) {
        // Both checks come before the deletes, so no layers or journals of this part are removed
        // once one of its receipts is refused. A refusal is thrown and ends the run instead of
        // skipping that receipt.
        if (!xPost) {
            // A receipt a return still takes from is named with that return: one read for the part.
            const std::optional<QHash<QString, QString>> held = heldReasons(part);
            // No value means the read itself failed, which is a database error; an empty hash
            // means nothing holds these receipts.
            if (!held)
                throw costing::DatabaseError(oCnn->errorText());
            for (const QString& no : part)
                if (const QString refusal = held->value(no); !refusal.isEmpty())
                    throw documents::PostingRefused{refusal};
            // Looks for goods already drawn from the receipt's layers. Removing such a layer would
            // leave the later issue without the cost it was taken from.
            const QString refusedNo = firstBlocked(part);
            if (!refusedNo.isEmpty())
                throw documents::PostingRefused{QStringLiteral("Batch Dalam Faktur ") + refusedNo
                                                + QStringLiteral(" ini telah terjadi pengeluaran Barang ...!!!")};
            costing::NumberList::exec(QStringLiteral("delete from Inv_FIFO where PTID=? and LOID=? and Tipe='B' and ")
                                          + oCnn->dialect().foldedKey(QStringLiteral("NoFaktur")) + QStringLiteral(" in"),
                                      {sPTID, sLOID}, part);
            ledger::removeJournals(part, false);
            return;
        }
        // Every line of the part in one read, to each receipt in line order.
        QHash<QString, int> position;
        // The hash maps each number to its index in this list, so one read can hand every line to
        // its own receipt. The index is taken from the size just before the append.
        QVector<costing::LayerDocument> documents;
        for (const QString& no : part) {
            position.insert(no, int(documents.size()));
            documents.append({no, dates.value(no), {}});
        }
        costing::NumberList::query(kLineColumns + QStringLiteral(" where a.PTID=? and a.LOID=? and a.Tipe='B' and a.NoFaktur in"),
                                   {sPTID, sLOID}, part, QStringLiteral(" order by a.NoFaktur, b.Seq_No"),
                                   [&](db::Recordset& lines, const QStringList&) {
                                       for (; !lines.Eof(); lines.MoveNext()) {
                                           const auto it = position.constFind(lines.text(QStringLiteral("NoFaktur")));
                                           if (it != position.cend())
                                               documents[*it].lines += layerLines(lines, lines.number(QStringLiteral("Rate")));
                                       }
                                   });
        costing::insertLayersMany(QStringLiteral("B"), costing::LayerRule::Receipt, documents);
        GenGLBeliMany(part, QStringLiteral("1"));
    };
    // The flag on exactly the receipts this run processed.
    steps.flagUpdate = QStringLiteral("update Inv_Pembelian set Posted=?, ActionBy=?, ActionDate=getdate() "
                                      "where PTID=? and LOID=? and Tipe='B' and NoFaktur in");
    // One value for each of the four placeholders in the flag update, in their order; the receipt
    // numbers follow separately through the open "in".
    steps.flagParams = {xPost ? 1 : 0, MasterData::value(oSystem->userid), sPTID, sLOID};
    // What the receipts bring to their orders' lines and charges, or take back.
    steps.sources = [xPost](const QStringList& part) {
        // The sign gives the direction, so unposting takes back what posting added.
        // OrderOutstanding does not read these figures: it sums the receipt lines, posted or not.
        for (const purchasing::orderfigures::Statement& st : purchasing::orderfigures::receiptsBrought(part, xPost ? 1 : -1))
            costing::exec(st.sql, st.params);
    };
    // Nothing has been posted up to this point. The steps hold references to locals of this
    // method, which is sound because they run before it returns.
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}

// No window calls this member. A receipt marked posted must hold its layers and journal, so it posts through the
// posting run over the receipt alone.
bool clsBeli::UpdatePrint()
{
    if (Posted)
        return true;
    // Date and number are both given as a range of one, so Tanggal has to match the stored date or
    // the run finds no receipt.
    const costing::PostResult r = documents::postRange(*this, true, {Tanggal, Tanggal, NoFaktur, NoFaktur});
    if (r.isCompleted())
        Posted = true;
    // NothingToDo counts as success, because the selection takes only unposted receipts and this
    // one may have been posted elsewhere since it was loaded. Posted in memory is set only after a
    // completed run.
    return r.kind() == costing::PostResult::Kind::Completed || r.kind() == costing::PostResult::Kind::NothingToDo;
}
