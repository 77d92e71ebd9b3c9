/*
 * Lists, reads, approves and deletes sales orders, and offers the quotation lines an order can
 * still take. The list, the look-up, FindData and the approval check each pass their own filter to
 * headerSelect, and readHeader copies a row of it into the members. Approval starts in
 * ApproveTrans, goes through ApproveSeen, which compares the order with what the operator saw, and
 * ends in Post, which handles a whole range in one transaction. Post takes its range from
 * Post_Date1, Post_Date2, Post_Faktur1 and Post_Faktur2, so these must be set before it runs.
 */
#include "sales/clsOrderJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/OrderFulfilment.h"
#include "costing/PostResult.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentServices.h"
#include "documents/pattern/DrawnDocuments.h"
#include "masters/pattern/ApprovalGuard.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "sales/OrderJualDraft.h"

const OrderingData::Tables clsOrderJual::kTables{"Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail",
                                                 "Inv_Order_Penjualan_Charges", "Order Penjualan ", "order Penjualan",
                                                 "salesOrder"};

clsOrderJual::clsOrderJual() : OrderingData(3, kTables)
{
    // Called while the object is still being constructed, so this class's own InitListField runs
    // even if a derived class overrides it.
    InitListField();
    // Prices, first discounts and amounts only for the operator who may post orders; fixed for this instance.
    const char* price = moneyKind(QStringLiteral("INV_ORDER_JUAL"));
    // The line columns are put together in three steps, and the order of the steps is the order of
    // the columns. The same price kind goes to Harga, the discount columns and Jumlah, so one
    // right governs them together; @Ongkir has an empty kind and does not depend on it.
    m_lines = productLineLayout({{"Unit", "Unit", 1000, 0, "", ""},
                                 {"", "", 300, 0, "", "2"},
                                 {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                 {"Harga", "Harga", 1200, 1, "#,##0.00", price}});
    m_lines << discountColumns(6, 1, price);
    m_lines << makeLineLayout({{"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                               {"Nama Stock ( Alias )", "StockAlias", 4000, 0, "", ""},
                               {"Quotation", "PRNO", 1500, 0, "", ""},
                               {"Ket Gudang", "GudKet", 2000, 0, "", ""},
                               {"@Ongkir", "Ongkir", 1500, 1, "#,##0.00", ""},
                               {"Keterangan", "Keterangan", 4000, 0, "", ""},
                               {"Qty Done", "QtyDone", 900, 1, "#,##0.00", ""},
                               {"Qty Sisa", "QtySisa", 900, 1, "#,##0.00", ""}});
    m_charges = chargesLayout("", 3500, {{"Quotation", "PRNO", 1500, 0, "", ""}});
    // OpenDataOSReq supplies these rows. Cek starts at 0 there, so no row comes ticked, and QTipe
    // tells product rows ('Stock') from charge rows ('Charges'), whose StockId column holds the
    // account.
    m_quotations = makeLineLayout({{"X", "Cek", 280, 0, "", "3"},
                                   {"Tipe", "QTipe", 1000, 0, "", ""},
                                   {"PR No", "Order_no", 1500, 0, "", ""},
                                   {"Produk", "StockId", 1500, 0, "", ""},
                                   {"Nama Produk", "StockName", 3000, 0, "", ""},
                                   {"Unit", "Unit", 1000, 0, "", ""},
                                   {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                   {"OrderQty", "qtyorder", 900, 1, "#,##0.00", ""},
                                   {"Harga", "Harga", 1200, 1, "#,##0.00", ""},
                                   {"%Disc", "pctDisc", 600, 1, "#,##0.00", ""},
                                   {"Jumlah", "Amount", 1500, 1, "#,##0.00", ""},
                                   {"@Ongkir", "Ongkir", 1500, 1, "#,##0.00", ""},
                                   {"Keterangan", "Keterangan", 4000, 0, "", ""},
                                   {"Nama Stock ( Alias )", "StockAlias", 4000, 0, "", ""},
                                   {"Operator", "Operator", 1500, 0, "", ""}});
    m_alloc = makeLineLayout({{"Produk", "StockId", 1500, 0, "", ""},
                              {"Nama Produk", "StockName", 3500, 0, "", ""},
                              {"Unit", "Unit", 1000, 0, "", ""},
                              {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                              {"Nama Stock ( Alias )", "StockAlias", 4000, 0, "", ""},
                              {"Quotation", "PRNO", 1500, 0, "", ""},
                              {"Ket Gudang", "GudKet", 2000, 0, "", ""},
                              {"Keterangan", "Keterangan", 4000, 0, "", ""},
                              {"Qty Done", "QtyDone", 900, 1, "#,##0.00", ""},
                              {"Qty Sisa", "QtySisa", 900, 1, "#,##0.00", ""}});
    // The fields are the result columns of OpenDataAllocationDtl, so a column renamed there has to
    // be renamed here too.
    m_allocDetail = makeLineLayout({{"Batch Faktur", "BatchFaktur", 2500, 0, "", ""},
                                    {"Bacth No / SN", "BatchNo", 2500, 0, "", ""},
                                    {"Expire Date", "ExpDate", 1500, 0, "dd-MM-yyyy", ""},
                                    {"Qty", "Qty", 1000, 1, "#,##0.00", ""},
                                    {"seqno", "seqno", 900, 1, "###0", ""},
                                    {"Operator", "Operator", 1500, 0, "", ""},
                                    {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm", ""}});
}

void clsOrderJual::InitListField()
{
    // Jumlah shows the total that headerSelect calculates, net of the header discount and with
    // VAT. The member JUMLAH filled by readHeader is another figure: lines plus charges only.
    setLayout({{"No Order", "Order_No", 1500, 0, ""},
               {"Cust Reference", "CustRefNo", 1500, 0, ""},
               {"Tanggal", "Tgl_Order", 1000, 0, "dd-MM-yyyy"},
               {"Rencana", "tgl_Kirim", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 500, 0, ""},
               {"Rate", "Rate", 800, 1, "#,##0.00"},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Termin", "Terms", 600, 0, "#,##0"},
               {"Tgl Kirim", "Tgl_Kirim", 1200, 0, "dd-MM-yyyy"},
               {"Proforma Inv", "PINo", 1200, 0, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Complete", "Closed", 800, 2, ""},
               {"VIA", "ViaStatus", 1500, 0, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"},
               {"Approve By", "Approve_By", 1500, 0, ""},
               {"Notes", "Notes", 2500, 0, ""}});
}

// The orders the filter picks with their lines' and charges' sums. In the sums the orders come first (a CROSS
// JOIN, whose order SQLite keeps; PostgreSQL plans it as the inner join it is), each order's lines found through
// its key: SQLite, planning without statistics, would otherwise read every line of the location and look up each
// one's order.
MasterData::Sql clsOrderJual::headerSelect(const Sql& filter)
{
    Sql s;
    // The total is lines plus charges less the header discount, plus VAT on that same base. Lines
    // of 1000, charges of 100, a discount of 50 and a PCTPPN of 11 give a base of 1050, VAT of
    // 115.50 and a JUMLAH of 1165.50. An order without lines or charges counts 0 for the missing
    // sum.
    s << " select A.*, ( isnull(JLHFAKTUR,0) + isnull(JLHCHARGES,0) - A.JLHDISC + round( (isnull(JLHFAKTUR,0) - A.JLHDISC + "
         "isnull(JLHCHARGES,0)) * A.PCTPPN/100, 2) ) AS JUMLAH, B.Cust_Name, C.JLHFAKTUR, "
         " isnull(JLHCHARGES,0) as Charges "
         " from Inv_Order_Penjualan A "
         " LEFT JOIN ( select d.PTID, d.LOID, d.Order_No, sum(d.Amount) as JLHFAKTUR "
         "   from Inv_Order_Penjualan A CROSS JOIN Inv_Order_Penjualan_Detail d "
         "   where A.PTID=d.PTID AND A.LOID=d.LOID AND A.Order_No=d.Order_No and";
    // The filter goes into the statement three times, so it may name only columns of alias A: the
    // customer table B is not joined inside the sums. It follows an "and" or a "where" directly,
    // so it must be a complete condition without a leading "and".
    s << filter;
    // Lines and charges are summed in separate subqueries, grouped to one row per order. Joined
    // side by side, 2 lines and 3 charges would make 6 rows and count each line three times and
    // each charge twice.
    s << "   group by d.PTID, d.LOID, d.Order_No ) C "
         "   on (A.PTID=C.PTID AND A.LOID=C.LOID AND A.Order_No=C.Order_No) "
         " LEFT JOIN ( select g.PTID, g.LOID, g.Order_No, sum(g.Amount) as JLHCHARGES "
         "   from Inv_Order_Penjualan A CROSS JOIN Inv_Order_Penjualan_Charges g "
         "   where A.PTID=g.PTID AND A.LOID=g.LOID AND A.Order_No=g.Order_No and";
    s << filter;
    s << "   group by g.PTID, g.LOID, g.Order_No ) CH "
         "   on (A.PTID=CH.PTID AND A.LOID=CH.LOID AND A.Order_No=CH.Order_No) "
         " LEFT JOIN Inv_Customer B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Customer_Id=B.Cust_Id) "
         " where";
    // This last use of the filter picks the orders themselves. The two above only limit the sums,
    // and with left joins every other order would still be listed, with empty sums.
    s << filter;
    return s;
}

MasterData::Sql clsOrderJual::selectSql() const
{
    Sql f = scopeCondition(QStringLiteral("A."));
    // The customer as a plain condition (only when one is given), so that its index serves the query.
    const auto forCustomer = [&f](const QString& id) {
        // A blank id adds no condition, which lists the orders of all customers.
        if (id.trimmed().isEmpty())
            return;
        f << " and A.Customer_Id=";
        f.bind(id);
    };
    // The look-up offers approved orders that are still open, whatever their date, and takes its
    // customer from CUST_ID. The ordinary list below is limited by period instead and takes its
    // customer from ID, so setting the wrong member leaves the list unfiltered.
    if (isLookUp()) {
        // One customer's orders start from the index by company, location, customer and number, which also
        // gives their order: both backends take it on its equalities, SQLite too without statistics.
        f << " and A.Posted=1 and A.Closed=0";
        forCustomer(CUST_ID);
        Sql s = headerSelect(f);
        s << " order by A.Order_No ";
        return s;
    }
    // Both ends of the period are included. The filter must be finished, customer condition and
    // all, before headerSelect copies it into its three places.
    f << " and A.Tgl_Order>=";
    f.bind(Periode1) << " and A.Tgl_Order<=";
    f.bind(Periode2);
    forCustomer(ID);
    Sql s = headerSelect(f);
    s << " order by A.Order_No desc";
    return s;
}

void clsOrderJual::OpenDataDtl(const QString& orderNo)
{
    // A sale line belongs to its header through NoFaktur and Tipe together, since the number alone
    // does not tell the kinds apart. The order number is taken from the sale's header, alias h,
    // not from its lines.
    openLinesDone("", "LEFT", {"Inv_Penjualan", "Inv_Penjualan_Detail", "h.NoFaktur=d.NoFaktur and h.Tipe=d.Tipe", "h", "Order_No"},
                  orderNo);
}

void clsOrderJual::OpenDataOSReq(const QString& xCust)
{
    // Ordered = every order line (charge) naming the quotation in PRNO for the product (account), whatever
    // the order's state, summed for each of the customer's quotation lines through the index by PRNO: the
    // time follows the customer's quotations, not the company's orders. The quotations come first, through
    // their index by customer, and their lines (charges) after them: SQLite keeps the order of a CROSS JOIN,
    // where it would otherwise read every quotation line of the location and look up each one's quotation.
    // Lines sort before charges through the text of seqno ("a..." before "b...").
    Sql s(" SELECT 0 as Cek, 'Stock' as QTipe, a.Order_No, a.StockId, c.StockName, a.Unit, a.Qty, a.qtyorder, a.Harga, "
          " a.PctDisc, a.Amount, a.StockAlias, a.Operator, a.Ongkir, 'a' || cast(a.Seq_No as varchar(20)) as seqno "
          " FROM ( select a.Order_No, a.StockId, a.Unit, a.Qty, a.Harga, a.PctDisc, a.Amount, a.StockAlias, b.Operator, a.Ongkir, "
          "   a.Seq_No, isnull(( select sum(o.Qty) from Inv_Order_Penjualan_Detail o where o.PTID=a.PTID and o.LOID=a.LOID "
          "   and o.PRNO=a.Order_No and o.StockId=a.StockId ),0) as qtyorder "
          "   FROM Inv_Quotation b CROSS JOIN Inv_Quotation_Detail a where a.PTID=b.PTID and a.LOID=b.LOID and a.Order_No=b.Order_No and");
    // Each half of the union has its own scope and customer condition, so the values are bound
    // twice, in the order in which the text names them.
    s << scopeCondition(QStringLiteral("a.")) << " and b.Customer_Id=";
    s.bind(xCust);
    // Only approved, unclosed quotations count, and only lines with something left to order. A
    // line of 10 with 4 already ordered stays in the list with qtyorder 4; once 10 are ordered the
    // difference is 0 and the line drops out. The comparison stands outside the inner select
    // because qtyorder is calculated there.
    s << " and b.Posted=1 and isnull(b.Closed,0)=0 ) a "
         " LEFT JOIN Inv_Stock c on (a.StockId=c.StockId) "
         " where (a.Qty - a.qtyorder) > 0 "
         " UNION ALL "
         " SELECT 0 as Cek, 'Charges' as QTipe, a.Order_No, a.AccId as StockId, a.Description as StockName, a.Unit, "
         " a.Qty, a.qtyorder, case when a.Qty=0 then 0 else round(a.Amount / a.Qty, 2) end as Harga, 0 as PctDisc, a.Amount, "
         " '' as StockAlias, a.Operator, 0 as Ongkir, 'b' || cast(a.SeqNo as varchar(20)) as seqno "
         " FROM ( select a.Order_No, a.AccId, a.Description, a.Unit, a.Qty, a.Amount, b.Operator, a.SeqNo, "
         "   isnull(( select sum(o.Qty) from Inv_Order_Penjualan_Charges o where o.PTID=a.PTID and o.LOID=a.LOID "
         "   and o.PRNO=a.Order_No and o.AccId=a.AccId ),0) as qtyorder "
         "   FROM Inv_Quotation b CROSS JOIN Inv_Quotation_Charges a where a.PTID=b.PTID and a.LOID=b.LOID and a.Order_No=b.Order_No and";
    // A charge's price is worked out from its amount: 250.00 for a quantity of 2 shows 125.00. The
    // case on quantity 0 keeps that division from failing.
    s << scopeCondition(QStringLiteral("a.")) << " and b.Customer_Id=";
    s.bind(xCust);
    s << " and b.Posted=1 and isnull(b.Closed,0)=0 ) a "
         " where (a.Qty - a.qtyorder) > 0 "
         " order by seqno";
    openSlot(3, s);
}

void clsOrderJual::OpenDataAllocationDtl(const QString& orderNo, const QString& stockId)
{
    Sql s(" SELECT batchfaktur, batchno, expdate, qty, seqno, operator, last_mod_date "
          " FROM Inv_Order_Penjualan_Allocation where");
    // Allocations are found by order and product, not by order line, so two lines of the same
    // product in one order show the same rows.
    s << documentCondition(QString(), QStringLiteral("Order_No"), orderNo) << " and stockid=";
    s.bind(stockId) << " order by seqno";
    openSlot(2, s);
}

void clsOrderJual::readHeader(const db::Recordset& rs)
{
    // PPN has to be read before the end of this method, where JlhPPN is calculated from it and
    // JUMLAH. With a JUMLAH of 1100 and a PPN of 11, JlhPPN becomes 121.00.
    readFields(rs, {{"Order_No", &NoFaktur}, {"Customer_Id", &CUST_ID}, {"SendTo", &SENDTO1}, {"Keterangan", &Uraian},
                    {"Currency_Id", &CurrencyId}, {"Sales_Id", &SalesId}, {"Terms", &Terms}, {"Tgl_Order", &Tanggal},
                    {"Tgl_Kirim", &DueDate}, {"Cust_Name", &Cust_Name}, {"Rate", &Kurs},
                    {"PCTPPN", &PPN}}, OnNull::Empty, zeroDate());
    // Both sums start at 0, so an order with lines of 1000 and no charges gets a JUMLAH of 1000.
    // If neither field can be read from the row, JUMLAH keeps the value it had.
    double lines = 0, charges = 0;
    readFields(rs, {{"JlhFaktur", &lines}, {"Charges", &charges}}, OnNull::Empty);
    QVariant probe;
    if (fieldValue(rs, "JlhFaktur", &probe) || fieldValue(rs, "Charges", &probe))
        JUMLAH = lines + charges;
    readFields(rs, {{"PCTDISC", &DISC}, {"JlhDisc", &JlhDisc}, {"Posted", &Posted}, {"Closed", &Order_Finish},
                    {"CustRefNo", &CustRef}, {"IsPriceNet", &ShowNetto}, {"Approve_By", &ApproveBy},
                    {"Fowarder", &Fowarder}, {"Insurance", &InsuranceComp}, {"BP_Contact", &BP_C_ID},
                    {"Purchaser", &BP_C_Nama}, {"PurchaserEmail", &BP_C_Email}, {"Ongkir", &ONGKIR},
                    {"Garansi", &Garansi}, {"PINo", &PINo}, {"AccNo", &AccountNo}, {"PIC", &PIC}, {"PIDate", &PIDate},
                    {"Sales_Id2", &SalesId2}, {"ViaStatus", &ViaStatus}, {"Notes", &Notes},
                    {"TaxType", &TaxType}}, OnNull::Empty, zeroDate());
    // VAT on lines and charges before the header discount.
    JlhPPN = clsSystem::XRound(JUMLAH * PPN / 100, 2);
}

// The list rows and the single order of FindData both come from headerSelect, so readHeader meets
// the same fields in either.
void clsOrderJual::GetData() { readHeader(*m_rs); }

void clsOrderJual::readLine(const db::Recordset& rs)
{
    // ShowNetto belongs to the order header, not the line. FindDataDetail therefore adds
    // A.IsPriceNet to its select so that this reader finds it.
    readFields(rs, {{"StockId", &D_StockId}, {"StockName", &D_StockName}, {"Keterangan", &D_Keterangan},
                    {"Qty", &D_Qty}, {"Harga", &D_Harga}, {"Amount", &D_JUMLAH}, {"PctDisc", &D_Disc},
                    {"PctDisc2", &D_Disc2}, {"PctDisc3", &D_Disc3}, {"PctDisc4", &D_Disc4}, {"PctDisc5", &D_Disc5},
                    {"PctDisc6", &D_Disc6}, {"JlhDisc", &D_JlhDisc}, {"StockAlias", &D_Alias},
                    {"IsPriceNet", &ShowNetto}}, OnNull::Empty, zeroDate());
}

bool clsOrderJual::FindData(const QVariant& orderNo)
{
    NoFaktur = orderNo.toString();
    Sql f = documentCondition(QStringLiteral("A."), QStringLiteral("Order_No"), NoFaktur);
    Sql s = headerSelect(f);
    s << " order by A.Order_No";
    if (!findHeader(s)) {
        // Without this reset, the members would still hold the header of the order read before,
        // under a number that does not exist.
        clearNotFound(*this, oSystem->today(), NoFaktur, CUST_ID, SENDTO1, SENDTO2, SENDTO3, Uraian, SalesId, CurrencyId,
                      Cust_Name, Alamat, KOTA, PROPINSI, NEGARA, Fowarder, InsuranceComp, BP_C_Nama, BP_C_Email, PINo,
                      AccountNo, ViaStatus, Notes, Terms, BP_C_ID, PPN, DISC, JlhDisc);
        return false;
    }
    return true;
}

bool clsOrderJual::FindDataDetail(const QVariant& orderNo, const QVariant& stockId)
{
    NoFaktur = orderNo.toString();
    D_StockId = stockId.toString();
    Sql s(" select c.*, d.StockName, A.IsPriceNet from Inv_Order_Penjualan A "
          " INNER JOIN Inv_Order_Penjualan_Detail C on (A.PTID=C.PTID AND A.LOID=C.LOID AND A.Order_No=C.Order_No) "
          " LEFT JOIN Inv_Stock d on (c.StockId=d.StockId) where");
    s << documentCondition(QStringLiteral("A."), QStringLiteral("Order_No"), NoFaktur) << " and c.StockId=";
    // A product can stand on several lines of the order. Only the first row is read, so the line
    // with the lowest Seq_No is the one returned.
    s.bind(D_StockId) << " order by c.Seq_No";
    const auto rs = openNew(s);
    if (!rs->isOpen() || rs->Eof()) {
        // The product id set at the top is cleared as well, so after a false result D_StockId no
        // longer holds the id that was asked for.
        clearAll(D_StockId, D_StockName, D_Keterangan, D_Alias, ShowNetto, D_Qty, D_Harga, D_JUMLAH, D_JlhDisc, D_Disc, D_Disc2,
                 D_Disc3, D_Disc4, D_Disc5, D_Disc6);
        return false;
    }
    readLine(*rs);
    return true;
}

void clsOrderJual::DeleteData()
{
    // The quotations the order took lose what it took: a closed one that is no longer taken in full opens
    // again, so that another order can take it.
    QStringList quotations;
    // The first callback collects the quotation numbers from the stored order, which is possible
    // only while its rows exist; the second reopens quotations from that list. Both use the same
    // local list by reference. The allocation table is named here because kTables does not contain
    // it.
    deleteUnapproved({"Inv_Order_Penjualan_Allocation"}, [&] { return OrderJualDraft::storedQuotations(NoFaktur, quotations); },
                     [&] { return OrderJualDraft::reopenQuotations(quotations); });
}

void clsOrderJual::SaveNotes()
{
    // Only the Notes column is written, so unsaved changes in the other members do not reach the
    // database.
    writeFields(QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Order_No"), NoFaktur, QString(), {{"Notes", Notes}});
}

// The orders of the approval range that the step applies to: not yet approved (approve), or approved and
// named by no sale document and no receivable row (withdraw).
MasterData::Sql clsOrderJual::postSelection(bool xPost, const QString& what) const
{
    // The caller supplies the text that comes before "from". Post passes a select list to read the
    // order numbers, and an empty text when it needs only the tables and conditions for its
    // update; both uses thus share one set of conditions.
    Sql s(what);
    s << " from Inv_Order_Penjualan a where";
    s << rangeCondition(QStringLiteral("a."), QStringLiteral("Tgl_Order"), Post_Date1, Post_Date2, QStringLiteral("Order_No"),
                        Post_Faktur1, Post_Faktur2);
    if (xPost) {
        s << " and a.Posted=0";
    } else {
        s << " and a.Posted=1"
             " and not exists (select 1 from Inv_Penjualan b where b.PTID=a.PTID and b.LOID=a.LOID and b.Order_No=a.Order_No)"
             " and not exists (select 1 from Inv_AR c where c.PTID=a.PTID and c.LOID=a.LOID and c.Order_No=a.Order_No)";
    }
    return s;
}

bool clsOrderJual::RecomputeQuotations(const QString& orderNo, bool post)
{
    // The post flag is passed on, so the same call serves approval and withdrawal. Post runs it
    // for each order before the Posted flag changes.
    return documents::DocumentServices::guarded([&] { costing::CloseQuotationBySO(orderNo, post); });
}

bool clsOrderJual::RecomputeState(const QString& orderNo)
{
    return documents::DocumentServices::guarded([&] { costing::RecomputeOrderState(costing::OrderKind::SalesOrder, orderNo); });
}

bool clsOrderJual::IsComplete(const QString& orderNo, bool* ok)
{
    // A failed read also returns false, the same as an incomplete order. A caller that must tell
    // the two apart has to pass ok, which is false only when the read failed.
    bool complete = false;
    const bool read = documents::DocumentServices::guarded([&] { complete = costing::IsOrderJualComplete(orderNo); });
    if (ok)
        *ok = read;
    return complete;
}

// Apart from the purchase order's run: quotations recomputed first, then one update clearing a withdrawal's date.
bool clsOrderJual::Post(bool xPost)
{
    WriteTransaction wt(WriteTransaction::Report::Alert,
                        QStringLiteral("Order Penjualan ") + costing::documentRange(Post_Faktur1, Post_Faktur2));
    // An order another workstation approved or withdrew meanwhile drops out, and a save of one waits.
    const std::optional<QStringList> orders = DocumentApproval::holdRange(wt, postSelection(xPost, QStringLiteral(" select a.Order_No")));
    // No value means that the orders could not be held. An empty list is no failure: the run goes
    // on, so that a withdrawal can still report the orders it had to leave approved.
    if (!orders)
        return false;
    // A withdrawal leaves the orders later documents name approved, and names those documents.
    QStringList held;
    if (!xPost) {
        // This select has the same range as postSelection but not its tests for later documents.
        // The difference between the two lists is what stays approved: with 101, 102 and 103
        // approved and only 101 and 103 in orders, 102 is held.
        Sql approved(" select a.Order_No from Inv_Order_Penjualan a where");
        approved << rangeCondition(QStringLiteral("a."), QStringLiteral("Tgl_Order"), Post_Date1, Post_Date2, QStringLiteral("Order_No"),
                                   Post_Faktur1, Post_Faktur2)
                 << " and a.Posted=1 order by a.Order_No";
        const std::optional<QStringList> found = DocumentApproval::withdrawalHeld(
            wt, approved, *orders, "salesOrder", "Invoice",
            "select NoFaktur from Inv_AR where PTID=? and LOID=? and Order_No=? order by NoFaktur LIMIT 1");
        if (!found)
            return false;
        held = *found;
    }
    for (const QString& no : *orders) {
        // Cleared for each order, so that an error left by the one before is not taken for this
        // one's.
        nErrNo = 0;
        sErrMsg.clear();
        // An order is approved only over quotations still posted, held to the commit.
        if (xPost) {
            QStringList quotations;
            // The condition runs first and fills the list before it is copied into the optional. A
            // failed read passes no value, which keeps it distinct from an order that names no
            // quotation.
            if (!drawn::sourcesApproved(wt, "quotation", QStringLiteral("Order Penjualan"), no,
                                        OrderJualDraft::storedQuotations(no, quotations) ? std::optional(quotations) : std::nullopt))
                return false;
        }
        // One failing order ends the run before the commit, so the orders handled earlier in the
        // loop are not approved or withdrawn either.
        if (!RecomputeQuotations(no, xPost))
            return DocumentApproval::stepFailed(wt);
    }
    // With an empty select list the text starts at "from", and the update below wraps it as the
    // subquery that yields the order numbers. That subquery returns bare numbers, so the outer
    // PTID and LOID conditions are needed to keep the update off equal numbers elsewhere.
    Sql upd = postSelection(xPost, QString());
    upd.text = QStringLiteral(" update Inv_Order_Penjualan set ")
               + (xPost ? QStringLiteral("Posted=1, Approve_By=?, Approve_Date=getdate()")
                        : QStringLiteral("Posted=0, Approve_By='', Approve_Date=NULL"))
               + QStringLiteral(" where Order_No in (select a.Order_No") + upd.text + QStringLiteral(")")
               + QStringLiteral(" and PTID=? and LOID=?");
    // The parameters are positional. In an approval the first placeholder is Approve_By, ahead of
    // the range, so the user goes to the front; a withdrawal has no placeholder in its set list.
    // The company and location come last in both cases.
    if (xPost)
        upd.params.prepend(oSystem->userid);
    upd.params << sPTID << sLOID;
    if (!wt.run(upd.text, upd.params) || !wt.commit())
        return false;
    // Shown after the commit, so the transaction is not kept open while the message waits for the
    // operator. The result is still true, even if some orders of the range stayed approved.
    if (!held.isEmpty())
        oSystem->SayAlert(held.join(QLatin1Char('\n')));
    return true;
}

void clsOrderJual::ApproveTrans(bool xApprove)
{
    // The seen text describes the row as the operator had it on screen. Stale is passed on
    // separately from Failed, so that an order changed in the meantime can be told from an error.
    // The Failed case leaves the switch and shares the final return.
    approvalRule("INV_ORDER_JL_APPROVE").onCurrentRow(*this, xApprove, [&](const QString& seen) {
        switch (ApproveSeen(xApprove, seen)) {
        case Approval::Done:
            return ApprovalGuard::Result::Done;
        case Approval::Stale:
            return ApprovalGuard::Result::Stale;
        case Approval::Failed:
            break;
        }
        return ApprovalGuard::Result::Failed;
    });
}

QString clsOrderJual::approvalState(const db::Recordset& row)
{
    // The total is included because it depends on lines and charges, so a changed amount shows
    // even where the header fields are the same. The row must come from headerSelect, since JUMLAH
    // is calculated there and is not a stored column.
    return DocumentApproval::rowState(row, {"Last_Mod_Date", "Customer_Id", "Tgl_Order"}, {"JUMLAH"});
}

QString clsOrderJual::approvalState(const QString& orderNo)
{
    // Reads the order again through the same select as the list, so that the resulting text can be
    // compared with the one taken from the operator's row.
    const Sql s = headerSelect(documentCondition(QStringLiteral("A."), QStringLiteral("Order_No"), orderNo));
    sSQL = s.text;
    const auto rs = oCnn->query(s.text, s.params);
    // A failed query and an order that no longer exists both give a null text, not a state.
    if (!rs || !rs->isOpen() || rs->Eof())
        return QString();
    return approvalState(*rs);
}

clsOrderJual::Approval clsOrderJual::ApproveSeen(bool xApprove, const QString& seen)
{
    // The range is narrowed to one order by giving its date and its number as both start and end.
    // Tanggal and NoFaktur must therefore belong to the same order, or the range selects nothing.
    const ApprovalGuard::Result r = DocumentApproval::applySeen(
        QStringLiteral("Order Penjualan ") + NoFaktur, QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Order_No"), NoFaktur,
        QString(), seen, [&] { return approvalState(NoFaktur); },
        [&](WriteTransaction&) { return documents::postRange(*this, xApprove, {Tanggal, Tanggal, NoFaktur, NoFaktur}); });
    return r == ApprovalGuard::Result::Done ? Approval::Done : r == ApprovalGuard::Result::Stale ? Approval::Stale : Approval::Failed;
}

// No window calls this mark. An order's posting is its approval, which writes no cost layer and no journal either.
void clsOrderJual::UpdatePrint() { markPrinted(); }

bool clsOrderJual::UpdateProformasInvoice()
{
    Sql s(" update Inv_Order_Penjualan set PINo=");
    // A null QString is replaced by an empty one that is not null, so that the columns receive an
    // empty text and not a database NULL. The values are bound in the order of the set list, ahead
    // of those of the condition.
    s.bind(PINo.isNull() ? QString(QLatin1String("")) : PINo) << ", AccNo=";
    s.bind(AccountNo.isNull() ? QString(QLatin1String("")) : AccountNo) << ", PIDate=";
    s.bind(PIDate) << " where";
    s << documentCondition(QString(), QStringLiteral("Order_No"), NoFaktur);
    execute(s);
    return !oSystem->IsError();
}
