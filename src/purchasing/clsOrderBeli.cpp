#include "purchasing/clsOrderBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostResult.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentServices.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/SaveSteps.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "purchasing/OrderFigures.h"

namespace {

// The purchase requests stored order `orderNo` draws on: its "P.R No." and its lines' requests; std::nullopt when
// they could not be read (the failure left in the shared error state).
std::optional<QStringList> storedRequests(const QString& orderNo)
{
    sSQL = QStringLiteral(
        "select Order_Produksi from Inv_Order_Pembelian where PTID=? and LOID=? and Order_No=? and Order_Produksi<>'' "
        "union select PRNO from Inv_Order_Pembelian_Detail where PTID=? and LOID=? and Order_No=? and PRNO<>''");
    auto rs = oCnn->query(sSQL, {sPTID, sLOID, orderNo, sPTID, sLOID, orderNo});
    if (!rs || !rs->isOpen()) {
        oSystem->SetError(*oCnn);
        return std::nullopt;
    }
    QStringList out;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        out << rs->value(0).toString();
    return out;
}

const OrderingData::Tables kPurchaseOrder{"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "Inv_Order_Pembelian_Charges",
                                          "Order Pembelian ", "order pembelian", "purchaseOrder"};

}  // namespace

clsOrderBeli::clsOrderBeli() : OrderingData(3, kPurchaseOrder)
{
    InitListField();
    // Prices, discounts and amounts only for the operator who may post orders; fixed for this instance.
    const char* price = moneyKind(QStringLiteral("INV_ORDER_BELI"));
    m_lines = productLineLayout({{"Unit", "Unit", 1000, 0, "", ""},
                                 {"", "", 300, 0, "", "2"},
                                 {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                 {"Harga", "Harga", 1200, 1, "#,##0.00", price}});
    m_lines << discountColumns(4, 2, price);
    m_lines << makeLineLayout({{"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                               {"PR No", "PRNO", 1200, 0, "", ""},
                               {"Expire Date", "ExpDate", 1100, 0, "dd-MMM-yyyy", ""},
                               {"Require Date", "DueDate", 1100, 0, "dd-MMM-yyyy", ""},
                               {"Keterangan", "Keterangan", 4000, 0, "", ""},
                               {"Qty Done", "QtyDone", 900, 1, "#,##0.00", ""},
                               {"Qty Sisa", "QtySisa", 900, 1, "#,##0.00", ""}});
    m_charges = chargesLayout("");
    m_requests = makeLineLayout({{"X", "Cek", 280, 0, "", "3"},
                                 {"PR No", "Order_no", 1500, 0, "", ""},
                                 {"Produk", "StockId", 1500, 0, "", ""},
                                 {"Nama Produk", "StockName", 3000, 0, "", ""},
                                 {"Unit", "Unit", 1000, 0, "", ""},
                                 {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                 {"OrderQty", "qtyorder", 900, 1, "#,##0.00", ""},
                                 {"Require Date", "duedate", 1500, 0, "dd-MMM-yyyy", ""},
                                 {"Keterangan", "Keterangan", 4000, 0, "", ""},
                                 {"Operator", "Operator", 1500, 0, "", ""}});
}

void clsOrderBeli::InitListField()
{
    setLayout({{"No Order", "Order_No", 1500, 0, ""},
               {"Tanggal", "Tgl_Order", 1000, 0, "dd-MM-yyyy"},
               {"Vendor", "Vendor_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 600, 0, ""},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Termin", "Terms", 800, 0, "#,##0"},
               {"Tgl Kirim", "Tgl_Kirim", 1200, 0, "dd-MM-yyyy"},
               {"Post", "Posted", 600, 2, ""},
               {"Complete", "Closed", 800, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Notes", "Notes", 5000, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"},
               {"Approve By", "Approve_by", 1500, 0, ""},
               {"Approve Date", "Approve_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

// The header with its totals: JUMLAH the grand total (lines and charges less the header discount, plus VAT on
// that base), JlhFaktur the net lines (NULL without lines in the list, 0 in the picker and look-up), Charges,
// JlhQty the lines' quantity.
MasterData::Sql clsOrderBeli::headerSelect(bool zeroLines) const
{
    Sql s;
    s << " select A.*, ( isnull(JLHFAKTUR,0) + isnull(JLHCHARGES,0) - A.JLHDISC + round( (isnull(JLHFAKTUR,0) - A.JLHDISC + "
         "isnull(JLHCHARGES,0)) * A.PCTPPN/100, 2) ) AS JUMLAH, B.VENDOR_NAME, ";
    s << (zeroLines ? " isnull(C.JlhFaktur,0) as JlhFaktur, " : " C.JlhFaktur, ");
    s << " isnull(JLHCHARGES,0) as Charges, isnull(C.JlhQty,0) as JlhQty "
         " from Inv_Order_Pembelian A "
         " LEFT JOIN ( select PTID, LOID, Order_No, sum( round(Qty * Harga, 2) - JlhDisc) as JLHFAKTUR, sum(Qty) as JlhQty "
         "   from Inv_Order_Pembelian_Detail group by PTID, LOID, Order_No ) C "
         "   on (A.PTID=C.PTID AND A.LOID=C.LOID AND A.Order_No=C.Order_No) "
         " LEFT JOIN ( select PTID, LOID, Order_No, sum(Amount) as JlhCharges "
         "   from Inv_Order_Pembelian_Charges group by PTID, LOID, Order_No ) CH "
         "   on (A.PTID=CH.PTID AND A.LOID=CH.LOID AND A.Order_No=CH.Order_No) "
         " LEFT JOIN Inv_Supplier B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.VENDOR_ID=B.VENDOR_ID) "
         " where";
    s << scopeCondition(QStringLiteral("A."));
    return s;
}

MasterData::Sql clsOrderBeli::selectSql() const
{
    Sql s = headerSelect(isLookUp());
    if (isLookUp()) {
        s << " and A.Posted=1 and A.Closed=0 and (";
        s.bind(VENDOR_ID) << "='' or A.Vendor_Id=";
        s.bind(VENDOR_ID) << ") order by A.Order_No ";
        return s;
    }
    s << " and A.Tgl_Order>=";
    s.bind(Periode1) << " and A.Tgl_Order<=";
    s.bind(Periode2) << " and (";
    s.bind(ID) << "='' or A.Vendor_Id=";
    s.bind(ID) << ") order by A.Order_No desc";
    return s;
}

void clsOrderBeli::OpenDataDtl(const QString& orderNo)
{
    // Received quantities per product from the receipts that name the order, whatever their state.
    openLinesDone(", ( round(a.Qty*a.Harga, 2) - a.JlhDisc ) as Amount", "LEFT",
                  {"Inv_Pembelian", "Inv_Pembelian_Detail", "h.NoFaktur=d.NoFaktur and h.Tipe=d.Tipe", "h", "Order_No"}, orderNo);
}

void clsOrderBeli::OpenDataOSReq()
{
    // Lines of approved open requests not yet ordered in full; ordered = every order line that names the
    // request in PRNO for the product, whatever the order's state.
    Sql s(" SELECT 0 as Cek, a.*, c.StockName, isnull(dd.qtyorder,0) as qtyorder, b.Operator "
          " FROM Inv_Order_Request_Detail a "
          " INNER JOIN Inv_Order_Request b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Order_No=b.Order_No) "
          " LEFT JOIN ( select PTID, LOID, PRNO, StockId, sum(Qty) as qtyorder from Inv_Order_Pembelian_Detail where");
    s << scopeCondition();
    s << " group by PTID, LOID, PRNO, StockId ) dd "
         " on (a.PTID=dd.PTID and a.LOID=dd.LOID and a.Order_No=dd.PRNO and a.StockId=dd.StockId) "
         " LEFT JOIN Inv_Stock c on (a.StockId=c.StockId) where";
    s << scopeCondition(QStringLiteral("a."));
    s << " and b.Posted=1 and isnull(b.Closed,0)=0 and (a.Qty - isnull(dd.qtyorder,0)) > 0 "
         " order by a.Order_No, a.StockId";
    openSlot(3, s);
}

void clsOrderBeli::GetData()
{
    const db::Recordset& rs = *m_rs;
    readFields(rs, {{"Order_No", &NoFaktur}, {"Vendor_Id", &VENDOR_ID}, {"SendTo", &SENDTO1}, {"Keterangan", &Uraian},
                    {"Currency_Id", &CurrencyId}, {"Terms", &Terms}, {"Tgl_Order", &Tanggal}, {"Tgl_Kirim", &DueDate},
                    {"Vendor_Name", &Vendor_Name}, {"Rate", &Kurs}, {"PCTPPN", &PPN}});
    double lines = 0, charges = 0;
    readDouble(rs, "JlhFaktur", lines);
    readDouble(rs, "Charges", charges);
    JUMLAH = lines + charges;
    // VAT on lines and charges before the header discount.
    JlhPPN = clsSystem::XRound(JUMLAH * PPN / 100, 2);
    readFields(rs, {{"PCTDISC", &DISC}, {"JlhDisc", &JlhDisc}, {"Posted", &Posted},
                    {"Order_Produksi", &ORDER_PRODUKSI}, {"Closed", &Order_Finish}, {"Contact", &Contact}});
    readFields(rs, {{"RefNo", &SuppRefNo}, {"Notes", &Notes}, {"Approve_By", &ApproveBy}, {"PaymentTerms", &PaymentTerms}},
               OnNull::Empty);
    m_downPaymentsRead = GetTotalPanjar(NoFaktur);
    // A look-up by number leaves the failure to its caller (FindData answers false); a row read otherwise is told.
    if (!m_downPaymentsRead && !m_finding)
        oSystem->TellReadFailure();
}

bool clsOrderBeli::GetTotalPanjar(const QString& xOrder)
{
    Sql s(" select isnull(sum(jlhfaktur),0) as PanjarDPP, isnull(sum(PPN),0) as PanjarPPN from Inv_AP where");
    s << documentCondition(QString(), QStringLiteral("Order_No"), xOrder);
    const auto rs = openNew(s);
    if (!rs->isOpen()) {
        // Unknown, not none: the sums are left unread and the failure stays set.
        if (nErrNo == 0)
            nErrNo = 101;
        return false;
    }
    PanjarDPP = rs->Eof() ? 0 : rs->number(QStringLiteral("PanjarDPP"));
    PanjarPPN = rs->Eof() ? 0 : rs->number(QStringLiteral("PanjarPPN"));
    return true;
}

void clsOrderBeli::readLine(const db::Recordset& rs)
{
    readLineCommon(rs);
    readDate(rs, "ExpDate", D_ExpDate);
}

bool clsOrderBeli::FindData(const QVariant& orderNo)
{
    NoFaktur = orderNo.toString();
    Sql s = headerSelect(true);
    s << " and A.Order_No=";
    s.bind(NoFaktur);
    m_finding = true;
    const bool found = findHeader(s);
    m_finding = false;
    // An order whose down payments could not be summed is not found: its open amount is not known, and zero
    // booked would let a down payment over the order pass.
    if (!found || !m_downPaymentsRead) {
        clearNotFound(*this, oSystem->today(), NoFaktur, VENDOR_ID, SENDTO1, Uraian, CurrencyId, Vendor_Name, SuppRefNo,
                      ApproveBy, PaymentTerms, Terms, PPN, DISC, JlhDisc, PanjarDPP, PanjarPPN);
        return false;
    }
    return true;
}

bool clsOrderBeli::FindDataDetail(const QVariant& orderNo, const QVariant& stockId)
{
    // The stored line has no amount: it is the rounded gross less the discount, as the list computes it.
    return findLineInto(
        orderNo, stockId, ", d.StockName", "INNER JOIN Inv_Stock d on (c.StockId=d.StockId)",
        [this] { D_JUMLAH = clsSystem::XRound(D_Qty * D_Harga, 2) - D_JlhDisc; }, [this] { D_ExpDate = QDate(1899, 12, 31); });
}

void clsOrderBeli::DeleteData()
{
    deleteUnapproved({}, {}, [&] {
        // The request the order was drawn from, recomputed without this order's lines.
        return ORDER_PRODUKSI.trimmed().isEmpty()
               || documents::DocumentServices::recomputeState(QStringLiteral("PR"), ORDER_PRODUKSI, true);
    });
}

MasterData::Sql clsOrderBeli::postRange() const
{
    return rangeCondition(QStringLiteral("a."), QStringLiteral("Tgl_Order"), Post_Date1, Post_Date2, QStringLiteral("Order_No"),
                          Post_Faktur1, Post_Faktur2);
}

// The orders of the posting range that the step applies to: not yet approved (approve), or approved and
// named by no receipt, return or payable document (withdraw).
MasterData::Sql clsOrderBeli::postSelection(bool xPost, const QString& what) const
{
    Sql s(what);
    s << " from Inv_Order_Pembelian a where" << postRange();
    if (xPost) {
        s << " and a.Posted=0";
    } else {
        s << " and a.Posted=1"
             " and not exists (select 1 from Inv_Pembelian b where b.PTID=a.PTID and b.LOID=a.LOID and b.Order_No=a.Order_No)"
             " and not exists (select 1 from Inv_AP c where c.PTID=a.PTID and c.LOID=a.LOID and c.Order_No=a.Order_No)";
    }
    return s;
}

// Apart from the sales order's run: requests recomputed order by order, a withdrawal dated and the kept ones counted.
bool clsOrderBeli::Post(bool xPost, int* kept)
{
    WriteTransaction wt(WriteTransaction::Report::Alert,
                        QStringLiteral("Order Pembelian ") + costing::documentRange(Post_Faktur1, Post_Faktur2));
    // An order another workstation approved or withdrew meanwhile is left alone, and a save of one waits.
    const std::optional<QStringList> orders = DocumentApproval::holdRange(wt, postSelection(xPost, QStringLiteral(" select a.Order_No")));
    if (!orders)
        return false;
    // A withdrawal leaves the orders later documents name approved, and names those documents.
    QStringList held;
    if (!xPost) {
        Sql approved(" select a.Order_No from Inv_Order_Pembelian a where");
        approved << postRange() << " and a.Posted=1 order by a.Order_No";
        const std::optional<QStringList> found = DocumentApproval::withdrawalHeld(
            wt, approved, *orders, "purchaseOrder", "AP Invoice",
            "select NoFaktur from Inv_AP where PTID=? and LOID=? and Order_No=? order by NoFaktur LIMIT 1");
        if (!found)
            return false;
        held = *found;
    }
    // Approved orders of the range that later documents hold: they stay approved.
    if (kept)
        *kept = int(held.size());
    Sql upd(QStringLiteral(" update Inv_Order_Pembelian set "));
    if (xPost) {
        upd << "Posted=1, Approve_By=";
        upd.bind(oSystem->userid) << ", Approve_Date=getdate()";
    } else {
        upd << "Posted=0, Approve_By='', Approve_Date=getdate()";
    }
    upd << " where PTID=";
    upd.bind(sPTID) << " and LOID=";
    upd.bind(sLOID) << " and Order_No=?";
    for (const QString& no : *orders) {
        // An order is approved only over the requests it draws on still approved, held to the commit.
        if (xPost && !drawn::sourcesApproved(wt, "purchaseRequest", QStringLiteral("Order Pembelian"), no, storedRequests(no)))
            return false;
        // Requests named by the order's lines: recomputed when approving, reopened when withdrawing.
        if (!documents::DocumentServices::recomputeState(QStringLiteral("OB-PR"), no, xPost))
            return DocumentApproval::stepFailed(wt);
        QVariantList params = upd.params;
        params << no;
        if (!wt.run(upd.text, params))
            return false;
        // What its lines take of the requests they name counts while it is approved.
        for (const purchasing::orderfigures::Statement& st : purchasing::orderfigures::orderTook(no, xPost ? 1 : -1))
            if (!wt.run(st.sql, st.params))
                return false;
    }
    if (!wt.commit())
        return false;
    if (!held.isEmpty())
        oSystem->SayAlert(held.join(QLatin1Char('\n')));
    return true;
}

void clsOrderBeli::ApproveTrans(bool xApprove)
{
    approvalRule("INV_ORDER_BL_APPROVE").onCurrentRow(*this, xApprove, [&](const QString& seen) {
        return ApproveSeen(xApprove, seen);
    });
}

QString clsOrderBeli::approvalState(const db::Recordset& row)
{
    return DocumentApproval::rowState(row, {"Last_Mod_Date", "Vendor_Id", "Tgl_Order", "Posted", "Approve_By"},
                                      {"JUMLAH", "JlhQty"});
}

QString clsOrderBeli::approvalState(const QString& orderNo) const
{
    Sql s = headerSelect(false);
    s << " and A.Order_No=";
    s.bind(orderNo);
    return DocumentApproval::stateNow(s, &clsOrderBeli::approvalState);
}

ApprovalGuard::Result clsOrderBeli::ApproveSeen(bool xApprove, const QString& seen)
{
    int kept = 0;
    const ApprovalGuard::Result r = DocumentApproval::applySeen(
        QStringLiteral("Order Pembelian ") + NoFaktur, QStringLiteral("Inv_Order_Pembelian"), QStringLiteral("Order_No"), NoFaktur,
        QString(), seen, [&] { return approvalState(NoFaktur); },
        [&](WriteTransaction&) { return documents::postRange(*this, xApprove, {Tanggal, Tanggal, NoFaktur, NoFaktur}, &kept); });
    // An order a later document names stays approved: the run refused, naming that document.
    return r;
}

void clsOrderBeli::SaveNotes()
{
    writeFields(QStringLiteral("Inv_Order_Pembelian"), QStringLiteral("Order_No"), NoFaktur, QString(), {{"Notes", Notes}});
}

// No window calls this mark. An order's posting is its approval, which writes no cost layer and no journal either;
// the lines of an order marked now count for the requests they name, as an approval's do (the order's row held, so
// that two marks of one order count it once).
void clsOrderBeli::UpdatePrint()
{
    WriteTransaction wt(WriteTransaction::Report::Alert, QStringLiteral("Order Pembelian ") + NoFaktur);
    const QVariantList key{sPTID, sLOID, NoFaktur};
    if (!wt.run(QStringLiteral("select Order_No from Inv_Order_Pembelian where PTID=? and LOID=? and Order_No=?") + oCnn->dialect().forUpdate(),
                key))
        return;
    for (const purchasing::orderfigures::Statement& st : purchasing::orderfigures::orderTook(NoFaktur, 1, 0))
        if (!wt.run(st.sql, st.params))
            return;
    if (wt.run(QStringLiteral("update Inv_Order_Pembelian set Posted=1 where PTID=? and LOID=? and Order_No=?"), key))
        wt.commit();
}

DocumentSave::Result clsOrderBeli::SaveOrder(Draft& d, bool isNew)
{
    using F = DocumentSave::Field;
    // An approved order is no longer changed. Its new lines wait for receipts (no receipt names an order saved).
    DocumentSave save = saver(kPurchaseOrder, QStringLiteral("OP"),
                              {F(QStringLiteral("Tgl_Order"), d.date), F(QStringLiteral("Vendor_Id"), d.vendorId),
                               F(QStringLiteral("Currency_Id"), d.currencyId), F(QStringLiteral("Rate"), d.rate),
                               F(QStringLiteral("SendTo"), d.sendTo),
                               F(QStringLiteral("Terms"), d.terms.trimmed().toInt()),
                               F(QStringLiteral("Tgl_Kirim"), d.deadline), F(QStringLiteral("PCTPPN"), d.pctPPN),
                               F(QStringLiteral("PCTDISC"), d.pctDisc), F(QStringLiteral("JLHDISC"), d.jlhDisc),
                               F(QStringLiteral("Keterangan"), d.keterangan), F(QStringLiteral("RefNo"), d.refNo),
                               F(QStringLiteral("PaymentTerms"), d.paymentTerms),
                               F(QStringLiteral("Contact"), d.contact), F(QStringLiteral("Order_Produksi"), d.prNo),
                               F(QStringLiteral("Terbuka"), 1)},
                              QStringLiteral("isnull(Approve_By,'')=''"));
    for (const Line& l : d.lines)
        save.addLine(QStringLiteral("Inv_Order_Pembelian_Detail"),
                     DocumentSave::pricedLine(l.stockId, l.unit, l.qty, l.harga, l.pct, l.jlhDisc)
                         << F(QStringLiteral("PRNO"), l.prNo)
                         << F(QStringLiteral("ExpDate"), l.expDate.isValid() ? QVariant(l.expDate) : QVariant())
                         << F(QStringLiteral("DueDate"), l.dueDate.isValid() ? QVariant(l.dueDate) : QVariant())
                         << F(QStringLiteral("Keterangan"), l.keterangan));
    for (const Charge& c : d.charges)
        save.addLine(QStringLiteral("Inv_Order_Pembelian_Charges"),
                     {F(QStringLiteral("AccId"), c.accId), F(QStringLiteral("Description"), c.description),
                      F(QStringLiteral("Qty"), c.qty), F(QStringLiteral("Harga"), c.harga),
                      F(QStringLiteral("Unit"), c.unit), F(QStringLiteral("Amount"), clsSystem::XRound(c.amount, 2))});
    // The requests the order draws on ("P.R No." and the lines' requests) held and found approved.
    QStringList requests{d.prNo};
    for (const Line& l : d.lines)
        requests << l.prNo;
    // An order marked posted without an approval can still be saved: what its lines took of their requests goes
    // with the old lines and comes again with the new ones. Nor is one saved while a document draws on it.
    const auto marked = [](const QString& no, int sign) {
        for (const purchasing::orderfigures::Statement& st : purchasing::orderfigures::orderTook(no, sign, 1))
            if (!savesteps::run(st.sql, st.params))
                return false;
        return true;
    };
    save.setFirstStep([isNew, marked](const QString& no) { return drawn::notHeld("purchaseOrder", no) && (isNew || marked(no, -1)); });
    // The waiting flag from the lines written and the order's state (a marked order cancelled by hand stays out of
    // the outstanding report's read).
    save.setFinalStep([requests, isNew, marked](const QString& no) {
        const purchasing::orderfigures::Statement waiting = purchasing::orderfigures::orderWaiting(no);
        return drawn::holdSources("purchaseRequest", requests) && (isNew || marked(no, 1)) && savesteps::run(waiting.sql, waiting.params);
    });
    return save.saveDraft(d.number, isNew);
}
