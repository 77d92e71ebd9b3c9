#include "purchasing/clsOrderBeliReq.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DrawnDocuments.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"

namespace {

const OrderingData::Tables kRequest{"Inv_Order_Request", "Inv_Order_Request_Detail", nullptr, "Request Pembelian ", "order pembelian",
                                   "purchaseRequest"};

}  // namespace

clsOrderBeliReq::clsOrderBeliReq() : OrderingData(2, kRequest)
{
    InitListField();
    // A request shows no prices: price, discounts and amounts stay hidden for every operator.
    m_lines = productLineLayout({{"Unit", "Unit", 1000, 0, "", ""},
                                 {"", "", 300, 0, "", "2"},
                                 {"Qty", "Qty", 900, 1, "#,##0.00", ""},
                                 {"Harga", "Harga", 1200, 1, "#,##0.00", "2"}});
    m_lines << discountColumns(4, 0, "2");
    m_lines << makeLineLayout({{"Jumlah", "Amount", 1500, 1, "#,##0.00", "2"},
                               {"Require Date", "DueDate", 1200, 0, "dd-MMM-yyyy", ""},
                               {"Keterangan", "Keterangan", 4000, 0, "", ""},
                               {"Qty Done", "QtyDone", 900, 1, "#,##0.00", ""},
                               {"Qty Sisa", "QtySisa", 900, 1, "#,##0.00", ""}});
    m_accounts = makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                                 {"Acc No# ", "AccId", 1500, 0, "", ""},
                                 {"Description", "Description", 3500, 0, "", ""},
                                 {"Nilai", "Amount", 1500, 1, "#,##0.00", ""}});
}

void clsOrderBeliReq::InitListField()
{
    setLayout({{"PR No", "Order_No", 1500, 0, ""},
               {"Tanggal", "Tgl_Order", 1000, 0, "dd-MM-yyyy"},
               {"Keterangan", "Keterangan", 5000, 0, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Complete", "Closed", 800, 2, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"},
               {"Approve By", "Approve_by", 1500, 0, ""},
               {"Approve Date", "Approve_Date", 1500, 0, "dd-MM-yyyy hh:mm"},
               {"Order Jual", "order_produksi", 1500, 0, ""}});
}

// The header with the picker's computed JUMLAH and the supplier's name (a request names none, so both are the
// columns' defaults: 0 and NULL).
namespace {

// The quantity of a request's lines, which its approver sees change when a line is edited.
constexpr const char* kQtySum = "(select sum(q.Qty) from Inv_Order_Request_Detail q where q.PTID=A.PTID and q.LOID=A.LOID"
                                " and q.Order_No=A.Order_No) as JlhQty";

}  // namespace

MasterData::Sql clsOrderBeliReq::headerSelect() const
{
    Sql s(" select A.*, ( A.DPP - A.JLHDISC + A.PPN ) AS JUMLAH, B.VENDOR_NAME "
          " from Inv_Order_Request A "
          " LEFT JOIN Inv_Supplier B on (A.PTID=B.PTID AND A.LOID=B.LOID AND A.VENDOR_ID=B.VENDOR_ID) where");
    s << scopeCondition(QStringLiteral("A."));
    return s;
}

MasterData::Sql clsOrderBeliReq::selectSql() const
{
    if (isLookUp()) {
        Sql s = headerSelect();
        s << " and A.Posted=1 and A.Closed=0 and (";
        s.bind(VENDOR_ID) << "='' or A.VENDOR_ID=";
        s.bind(VENDOR_ID) << ")";
        if (LookUpInPeriod) {
            s << " and A.Tgl_Order>=";
            s.bind(Periode1) << " and A.Tgl_Order<=";
            s.bind(Periode2);
        }
        s << " order by A.Order_No ";
        return s;
    }
    Sql s(" select A.*, ");
    s << kQtySum << " from Inv_Order_Request A where";
    s << scopeCondition(QStringLiteral("A."));
    s << " and A.Tgl_Order>=";
    s.bind(Periode1) << " and A.Tgl_Order<=";
    s.bind(Periode2) << " order by A.Order_No desc";
    return s;
}

void clsOrderBeliReq::OpenDataDtl(const QString& requestNo)
{
    // Ordered per product: every order line naming the request in PRNO, whatever its order's state.
    openLinesDone(", ( (a.Qty*a.Harga) - a.JlhDisc ) as Amount", "LEFT",
                  {"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "h.Order_No=d.Order_No", "d", "PRNO"}, requestNo);
}

void clsOrderBeliReq::GetData()
{
    const db::Recordset& rs = *m_rs;
    readFields(rs, {{"Order_No", &NoFaktur}, {"Keterangan", &Uraian}, {"Tgl_Order", &Tanggal}, {"Posted", &Posted},
                    {"Closed", &Order_Finish}});
    readFields(rs, {{"Approve_By", &ApproveBy}, {"Order_Produksi", &ORDER_PRODUKSI}}, OnNull::Empty);
}

bool clsOrderBeliReq::FindData(const QVariant& requestNo)
{
    NoFaktur = requestNo.toString();
    Sql s = headerSelect();
    s << " and A.Order_No=";
    s.bind(NoFaktur);
    if (findHeader(s))
        return true;
    // Not found: what the order entry would take over is reset; the request's own state is left.
    for (QString* t : {&NoFaktur, &VENDOR_ID, &SENDTO1, &SENDTO2, &SENDTO3, &Uraian, &CurrencyId, &Vendor_Name, &Alamat,
                       &KOTA, &PROPINSI, &NEGARA, &ApproveBy})
        t->clear();
    Terms = 0;
    Tanggal = DueDate = oSystem->today();
    Kurs = 1;
    PPN = DISC = JlhDisc = 0;
    return false;
}

bool clsOrderBeliReq::FindDataDetail(const QVariant& requestNo, const QVariant& stockId)
{
    // A request's amount is not rounded.
    return findLineInto(requestNo, stockId, ", d.StockName", "INNER JOIN Inv_Stock d on (c.StockId=d.StockId)",
                        [this] { D_JUMLAH = D_Qty * D_Harga - D_JlhDisc; });
}

void clsOrderBeliReq::DeleteData() { deleteUnapproved(); }

// Apart from the quotation's run: a request's posting is one update over the range, without holding its rows.
bool clsOrderBeliReq::Post(bool xPost)
{
    WriteTransaction wt(WriteTransaction::Report::Alert);
    Sql s;
    if (xPost) {
        s << " update Inv_Order_Request set Posted=1 where";
        s << scopeCondition();
        s << " and Tgl_Order>=";
        s.bind(Post_Date1) << " and Tgl_Order<=";
        s.bind(Post_Date2) << " and Order_No>=";
        s.bind(Post_Faktur1) << " and Order_No<=";
        s.bind(Post_Faktur2) << " and Posted=0";
    } else {
        // Posted, open requests that no order draws on (by its "P.R No." or a line); the approval stamp stays.
        s << " update Inv_Order_Request set Posted=0 where";
        s << scopeCondition();
        s << " and Tgl_Order>=";
        s.bind(Post_Date1) << " and Tgl_Order<=";
        s.bind(Post_Date2) << " and Order_No>=";
        s.bind(Post_Faktur1) << " and Order_No<=";
        s.bind(Post_Faktur2) << " and isnull(Closed,0)=0 and Posted=1 and not exists (select 1 from Inv_Order_Pembelian_Detail b "
                                "where b.PTID=Inv_Order_Request.PTID and b.LOID=Inv_Order_Request.LOID "
                                "and b.PRNO=Inv_Order_Request.Order_No) and not exists (select 1 from Inv_Order_Pembelian o "
                                "where o.PTID=Inv_Order_Request.PTID and o.LOID=Inv_Order_Request.LOID "
                                "and o.Order_Produksi=Inv_Order_Request.Order_No)";
    }
    if (!wt.run(s.text, s.params))
        return false;
    return wt.commit();
}

// No window calls this mark. A request's posting sets the flag alone (Post above), no cost layer and no journal.
void clsOrderBeliReq::UpdatePrint() { markPrinted(); }

void clsOrderBeliReq::ApproveTrans(bool xApprove)
{
    approvalRule("INV_PR_APPR").onCurrentRow(*this, xApprove, [&](const QString& seen) {
        return ApproveSeen(xApprove, seen);
    });
}

QString clsOrderBeliReq::approvalState(const db::Recordset& row)
{
    return DocumentApproval::rowState(row, {"Last_Mod_Date", "Tgl_Order", "Posted", "Approve_By"}, {"JlhQty"});
}

QString clsOrderBeliReq::approvalState(const QString& requestNo) const
{
    Sql s(" select A.*, ");
    s << kQtySum << " from Inv_Order_Request A where";
    s << documentCondition(QStringLiteral("A."), QStringLiteral("Order_No"), requestNo);
    return DocumentApproval::stateNow(s, &clsOrderBeliReq::approvalState);
}

ApprovalGuard::Result clsOrderBeliReq::ApproveSeen(bool xApprove, const QString& seen)
{
    return DocumentApproval::applySeen(
        QStringLiteral("Request Pembelian ") + NoFaktur, QStringLiteral("Inv_Order_Request"), QStringLiteral("Order_No"), NoFaktur,
        QString(), seen, [&] { return approvalState(NoFaktur); }, [&](WriteTransaction& wt) {
            Sql s;
            if (xApprove) {
                s << " update Inv_Order_Request set Approve_By=";
                s.bind(oSystem->userid) << ", Approve_Date=getdate(), Posted=1 where";
                s << documentCondition(QString(), QStringLiteral("Order_No"), NoFaktur);
                s << " and isnull(Approve_By,'')=''";
            } else {
                // A request an order draws on keeps its approval: the refusal names the order.
                const std::optional<QString> held = drawn::holderOf("purchaseRequest", NoFaktur, drawn::Change::Withdraw);
                if (!held || !held->isEmpty()) {
                    wt.fail(-1, held ? *held : oCnn->errorText());
                    return false;
                }
                s << " update Inv_Order_Request set Approve_By='', Approve_Date=getdate(), Posted=0 where";
                s << documentCondition(QString(), QStringLiteral("Order_No"), NoFaktur);
            }
            return wt.run(s.text, s.params);
        });
}

namespace {

// A text cell as it is stored: an empty one as '' (the columns' default), never NULL.
QVariant requestText(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

}  // namespace

DocumentSave::Result clsOrderBeliReq::SaveRequest(Draft& d, bool isNew)
{
    using F = DocumentSave::Field;
    // An approved request is no longer changed. Its new lines wait for orders (no order names a request saved).
    DocumentSave save = saver(kRequest, QStringLiteral("PR"),
                              {F(QStringLiteral("Tgl_Order"), d.date), F(QStringLiteral("Keterangan"), requestText(d.keterangan)),
                               F(QStringLiteral("Order_Produksi"), requestText(d.salesOrder)), F(QStringLiteral("Terbuka"), 1)},
                              QStringLiteral("isnull(Approve_By,'')=''"));
    for (const Line& l : d.lines)
        save.addLine(QStringLiteral("Inv_Order_Request_Detail"),
                     DocumentSave::pricedLine(l.stockId, requestText(l.unit), l.qty, l.harga, l.pct, l.jlhDisc)
                         << F(QStringLiteral("Keterangan"), requestText(l.keterangan))
                         << F(QStringLiteral("DueDate"), l.dueDate.isValid() ? QVariant(l.dueDate) : QVariant()));
    return save.saveDraft(d.number, isNew);
}
