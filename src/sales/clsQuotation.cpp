#include "sales/clsQuotation.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/OrderFulfilment.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/FlagPosting.h"
#include "documents/pattern/SaveSteps.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"

namespace {

const QString kQuotationModule = QStringLiteral("INV_QUOTATION");

QString quotationName(const QString& no) { return QStringLiteral("Quotation ") + no; }

// Inside the print's posting of quotation `no` in `wt`: the diagnosis it was made from (none: passes) held and
// found posted and not cancelled; else false with `wt` given up with the refusal or the failed read.
bool diagnosisStillPosted(WriteTransaction& wt, const QString& no)
{
    nErrNo = 0;
    sErrMsg.clear();
    const std::optional<QVariant> diagnosis = savesteps::value(
        QStringLiteral("select DiagnosaNo from Inv_Quotation where PTID=? and LOID=? and Order_No=?"), {sPTID, sLOID, no});
    return drawn::sourcesStillDrawn(wt, "diagnosis", QStringLiteral("Quotation"), no,
                                    diagnosis ? std::optional<QStringList>(QStringList{diagnosis->toString()}) : std::nullopt,
                                    QStringLiteral(" tidak dapat diposting: "));
}

}  // namespace

const OrderingData::Tables clsQuotation::kTables{"Inv_Quotation", "Inv_Quotation_Detail", "Inv_Quotation_Charges", "Quotation ",
                                                 "quotation", "quotation"};

clsQuotation::clsQuotation() : OrderingData(2, kTables)
{
    InitListField();
    // Prices, the first discount and amounts only for the operator who may post quotations; fixed for this
    // instance. The second to sixth percents are never shown.
    const char* price = moneyKind(kQuotationModule);
    m_lines = productLineLayout({{"Unit", "Unit", 1000, 0, "", ""},
                                 {"", "", 300, 0, "", "2"},
                                 {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                 {"Cur", "OriCur", 500, 1, "", price},
                                 {"Ori Price", "OriPrice", 1300, 1, "#,##0.00", price},
                                 {"Rate", "OriRate", 1000, 1, "#,##0.00", price},
                                 {"Harga", "Harga", 1300, 1, "#,##0.00", price}});
    m_lines << discountColumns(6, 1, price);
    m_lines << makeLineLayout({{"Harga Net", "", 1300, 1, "#,##0.00", price},
                               {"@Ongkir", "Ongkir", 1500, 1, "#,##0.00", ""},
                               {"Harga", "", 1300, 1, "#,##0.00", price},
                               {"Jumlah", "Amount", 1500, 1, "#,##0.00", price},
                               {"Nama Stock ( Alias )", "StockAlias", 4000, 0, "", ""},
                               {"STOCK", "IsStock", 1000, 0, "", ""},
                               {"Delv Date", "DevDate", 2000, 0, "", ""},
                               {"Keterangan", "Keterangan", 4000, 0, "", ""},
                               {"Qty Done", "QtyDone", 900, 1, "#,##0.00", ""},
                               {"Qty Sisa", "QtySisa", 900, 1, "#,##0.00", ""}});
    m_charges = chargesLayout("", 3500, {{"Delv Date", "DevDate", 1200, 0, "", ""}});
}

void clsQuotation::InitListField()
{
    setLayout({{"No Quotation", "Order_No", 1500, 0, ""},
               {"Tanggal", "Tgl_Order", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Cust_Name", 3000, 0, ""},
               {"Curr", "Currency_Id", 600, 0, ""},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Termin", "Terms", 800, 0, "#,##0"},
               {"Post", "Posted", 600, 2, ""},
               {"S/O", "SONO", 2100, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Complete", "Closed", 800, 2, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

// The header columns with the line and charge sums and the total (lines + charges - discount + VAT on that,
// not rounded); `filter` restricts the quotations, inside the grouped sums too. The list joins the customer
// (a quotation without its customer row is not listed) and the sales orders naming it in QuotationNo; the
// picker keeps a quotation whose customer row is gone.
MasterData::Sql clsQuotation::headerSelect(const Sql& filter, bool withOrders)
{
    Sql s;
    s << " select A.*, B.Cust_Name, C.JLHFAKTUR, coalesce(CH.JLHCHARGES,0) as Charges, "
         " (coalesce(C.JLHFAKTUR,0) + coalesce(CH.JLHCHARGES,0) - coalesce(A.JlhDisc,0) "
         "  + (coalesce(C.JLHFAKTUR,0) - coalesce(A.JlhDisc,0) + coalesce(CH.JLHCHARGES,0)) * coalesce(A.PctPPN,0) / 100) as Jumlah";
    if (withOrders)
        s << ", coalesce(SO.Order_No,'') as SONO";
    s << " from Inv_Quotation A "
         " LEFT JOIN ( select d.PTID, d.LOID, d.Order_No, sum(d.Amount) as JLHFAKTUR "
         "   from Inv_Quotation_Detail d INNER JOIN Inv_Quotation A "
         "   on (A.PTID=d.PTID AND A.LOID=d.LOID AND A.Order_No=d.Order_No) where";
    s << filter;
    s << "   group by d.PTID, d.LOID, d.Order_No ) C "
         "   on (A.PTID=C.PTID AND A.LOID=C.LOID AND A.Order_No=C.Order_No) "
         " LEFT JOIN ( select g.PTID, g.LOID, g.Order_No, sum(g.Amount) as JLHCHARGES "
         "   from Inv_Quotation_Charges g INNER JOIN Inv_Quotation A "
         "   on (A.PTID=g.PTID AND A.LOID=g.LOID AND A.Order_No=g.Order_No) where";
    s << filter;
    s << "   group by g.PTID, g.LOID, g.Order_No ) CH "
         "   on (A.PTID=CH.PTID AND A.LOID=CH.LOID AND A.Order_No=CH.Order_No) ";
    s << (withOrders ? " INNER JOIN" : " LEFT JOIN");
    s << " Inv_Customer B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Customer_Id=B.Cust_Id) ";
    if (withOrders)
        s << " LEFT JOIN Inv_Order_Penjualan SO on (SO.PTID=A.PTID AND SO.LOID=A.LOID AND SO.QuotationNo=A.Order_No) ";
    s << " where";
    s << filter;
    return s;
}

MasterData::Sql clsQuotation::selectSql() const
{
    Sql f = scopeCondition(QStringLiteral("A."));
    const auto forCustomer = [&f](const QString& id) {
        if (id.isEmpty())
            return;
        f << " and A.Customer_Id=";
        f.bind(id);
    };
    if (isLookUp()) {
        f << " and A.Posted=1 and A.Closed=0";
        forCustomer(CUST_ID);
        Sql s = headerSelect(f, false);
        s << " order by A.Order_No";
        return s;
    }
    f << " and A.Tgl_Order>=";
    f.bind(Periode1) << " and A.Tgl_Order<=";
    f.bind(Periode2);
    forCustomer(ID);
    Sql s = headerSelect(f, true);
    s << " order by A.Order_No desc";
    return s;
}

void clsQuotation::OpenDataDtl(const QString& quotationNo)
{
    // Ordered: every sales-order line naming the quotation for the product, whatever the order's state. A line
    // whose product row is gone is not shown.
    openLinesDone("", "INNER", {"Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", "h.Order_No=d.Order_No", "d", "PRNO"}, quotationNo);
}

void clsQuotation::GetData()
{
    const db::Recordset& rs = *m_rs;
    readFields(rs, {{"Order_No", &NoFaktur}, {"Customer_Id", &CUST_ID}, {"SendTo", &SENDTO1}, {"Keterangan", &Uraian},
                    {"Currency_Id", &CurrencyId}, {"Cust_Name", &Cust_Name}, {"CustRefNo", &CustRef}, {"ShipVia", &SHIPVIA},
                    {"Contact", &Contact}, {"DiagnosaNo", &DiagnosaNo}},
               OnNull::Empty);
    readFields(rs, {{"Sales_Id", &SalesId}, {"Terms", &Terms}, {"Tgl_Order", &Tanggal}, {"Tgl_Kirim", &DueDate}, {"Rate", &Kurs},
                    {"PctPPN", &PPN}, {"PctDisc", &DISC}, {"JlhDisc", &JlhDisc}, {"Posted", &Posted}, {"Closed", &Order_Finish},
                    {"Ongkir", &ONGKIR}});
    // Lines plus charges, only from a row that carries both sums (the list's); VAT before the header discount.
    QVariant lines, charges;
    if (fieldValue(rs, "JlhFaktur", &lines) && fieldValue(rs, "Charges", &charges))
        JUMLAH = (lines.isNull() ? 0.0 : lines.toDouble()) + (charges.isNull() ? 0.0 : charges.toDouble());
    JlhPPN = clsSystem::XRound(JUMLAH * PPN / 100, 2);
}

void clsQuotation::readLine(const db::Recordset& rs)
{
    readLineCommon(rs);
    readDouble(rs, "PctDisc5", D_Disc5);
    readDouble(rs, "PctDisc6", D_Disc6);
    readText(rs, "StockAlias", D_Alias);
}

bool clsQuotation::FindData(const QVariant& quotationNo)
{
    NoFaktur = quotationNo.toString();
    Sql s(" select A.*, B.Cust_Name from Inv_Quotation A "
          " LEFT JOIN Inv_Customer B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.Customer_Id=B.Cust_Id) where");
    s << documentCondition(QStringLiteral("A."), QStringLiteral("Order_No"), NoFaktur);
    SENDTO3.clear();
    Alamat.clear();
    KOTA.clear();
    PROPINSI.clear();
    NEGARA.clear();
    if (findHeader(s))
        return true;
    NoFaktur.clear();
    CUST_ID.clear();
    SENDTO1.clear();
    Uraian.clear();
    SalesId.clear();
    CurrencyId.clear();
    Cust_Name.clear();
    Contact.clear();
    DiagnosaNo.clear();
    Terms = 0;
    PPN = DISC = JlhDisc = ONGKIR = 0;
    Kurs = 1;
    Tanggal = DueDate = oSystem->today();
    return false;
}

bool clsQuotation::FindDataDetail(const QVariant& quotationNo, const QVariant& stockId)
{
    return findLineInto(quotationNo, stockId, "", "", {}, [this] {
        D_Alias.clear();
        D_Disc5 = D_Disc6 = 0;
    });
}

// Only while it is unposted: one printed or posted on another workstation since it was listed stays.
void clsQuotation::DeleteData() { deleteUnapproved(); }

// The quotations of the posting range the run changes: unposted ones (post), or posted ones that no sales
// order names in a line or a charge (unpost).
MasterData::Sql clsQuotation::postSelection(bool xPost) const
{
    Sql s(" select a.Order_No from Inv_Quotation a where");
    s << rangeCondition(QStringLiteral("a."), QStringLiteral("Tgl_Order"), Post_Date1, Post_Date2, QStringLiteral("Order_No"),
                        Post_Faktur1, Post_Faktur2);
    if (xPost)
        s << " and coalesce(a.Posted,0)=0";
    else
        s << " and a.Posted=1 and not exists (select 1 from Inv_Order_Penjualan_Detail d "
             " where d.PTID=a.PTID and d.LOID=a.LOID and d.PRNO=a.Order_No)"
             " and not exists (select 1 from Inv_Order_Penjualan_Charges c "
             " where c.PTID=a.PTID and c.LOID=a.LOID and c.PRNO=a.Order_No)";
    return s;
}

costing::PostResult clsQuotation::Post(bool xPost)
{
    // Held until the commit and read again under the lock: one another workstation posted or unposted
    // meanwhile, or a sales order took since, drops out; the order that came to name it is told.
    const Sql sel = postSelection(xPost);
    costing::PostingRun::HeldReasons held;
    Sql wide;
    if (!xPost) {
        held = [](const QStringList& numbers) { return drawn::holdersOf("quotation", numbers, drawn::Change::Unpost); };
        // The range's posted quotations, those an order names among them.
        wide = Sql(" select a.Order_No from Inv_Quotation a where");
        wide << rangeCondition(QStringLiteral("a."), QStringLiteral("Tgl_Order"), Post_Date1, Post_Date2, QStringLiteral("Order_No"),
                               Post_Faktur1, Post_Faktur2)
             << " and a.Posted=1";
    }
    // A posting finds, under their hold, the diagnoses the held quotations were made from still posted and not
    // cancelled.
    std::function<void(const QStringList&)> sources;
    if (xPost)
        sources = [](const QStringList& numbers) {
            drawn::holdSourcesOfRun("diagnosis", QStringLiteral("Quotation"),
                                    QStringLiteral("select Order_No, DiagnosaNo from Inv_Quotation where PTID=? and LOID=? and Order_No in"),
                                    numbers);
        };
    return documents::runFlagPosting({.select = sel.text + QStringLiteral(" order by a.Order_No"),
                                      .params = sel.params,
                                      .alias = QStringLiteral("a"),
                                      .flagUpdate = QStringLiteral("update Inv_Quotation set Posted=? where PTID=? and LOID=? "
                                                                   "and Order_No in"),
                                      .flagParams = {xPost ? 1 : 0, sPTID, sLOID},
                                      .document = quotationName(costing::documentRange(Post_Faktur1, Post_Faktur2)),
                                      .heldReasons = held,
                                      .leftOut = wide.text,
                                      .leftOutParams = wide.params,
                                      .sources = sources});
}

// Reached by the quotation list's print. A quotation's posting (Post above) sets the flag alone, no cost layer and no
// journal: this mark books what the posting books.
ApprovalGuard::Result clsQuotation::UpdatePrint(const QString& seen)
{
    return DocumentApproval::applySeen(quotationName(NoFaktur), QStringLiteral("Inv_Quotation"), QStringLiteral("Order_No"), NoFaktur,
                                       QString(), seen, [&] { return approvalState(NoFaktur); }, [&](WriteTransaction& wt) {
                                           return diagnosisStillPosted(wt, NoFaktur)
                                                  && wt.run(QStringLiteral("update Inv_Quotation set Posted=1 where PTID=? and LOID=? "
                                                                        "and Order_No=?"),
                                                         {sPTID, sLOID, NoFaktur});
                                       });
}

QString clsQuotation::approvalState(const db::Recordset& row)
{
    return DocumentApproval::rowState(row, {"Last_Mod_Date", "Customer_Id", "Tgl_Order", "Posted"}, {"Jumlah"});
}

QString clsQuotation::approvalState(const QString& number) const
{
    return DocumentApproval::stateNow(headerSelect(documentCondition(QStringLiteral("A."), QStringLiteral("Order_No"), number), false),
                                      &clsQuotation::approvalState);
}

bool clsQuotation::setClosed(int current)
{
    int state = 2;
    if (current == 2) {
        try {
            state = costing::IsQuotationComplete(NoFaktur) ? 1 : 0;
        } catch (const costing::DatabaseError& e) {
            oSystem->SayAlert(e.text());
            return false;
        }
    }
    sSQL = QStringLiteral("update Inv_Quotation set Closed=? where PTID=? and LOID=? and Order_No=?");
    if (!oCnn->execute(sSQL, {state, sPTID, sLOID, NoFaktur})) {
        oSystem->SayAlert(oCnn->errorText());
        return false;
    }
    return true;
}
