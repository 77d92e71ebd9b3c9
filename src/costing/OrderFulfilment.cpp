#include "costing/OrderFulfilment.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmProcess.h"
#include "costing/mdlSysFlow.h"
#include "masters/products/clsStock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QSet>
#include <QStringList>

#include <memory>

namespace costing {

namespace {

// One half of a completeness statement: the document's own rows `aa` that the follow-up rows `bb`, totalled
// per matching key, do not yet cover.
struct OpenRows {
    const char* own;         // the document's own rows (lines or charges)
    const char* compared;    // their column compared with the served total
    const char* header;      // the follow-up header table
    const char* rows;        // the follow-up rows
    const char* headerJoin;  // follow-up header to its rows
    const char* docKey;      // where a follow-up names the document: its header's Order_No or its line's PRNO
    QStringList matched;     // columns an own row and a follow-up row must share besides the document
    const char* summed;      // the follow-up column totalled
};

const char* const kOnInvoice = "h.PTID = d.PTID and h.LOID = d.LOID and h.NoFaktur = d.NoFaktur and h.Tipe = d.Tipe";
const char* const kOnOrder = "h.PTID = d.PTID and h.LOID = d.LOID and h.Order_No = d.Order_No";

// Which documents a statement looks at: one number, or every document of a header table dated in a range.
struct Scope {
    QString condition;  // applied to a document number column: "= ?" or "in (select ...)"
    QVariantList params;
    QString headers;    // for a dated range: the header table, whose documents the own rows are read from
};

Scope oneDocument(const QString& number)
{
    return {QStringLiteral(" = ?"), {number}, QString()};
}

Scope documentsDated(const QString& table, const QDate& first, const QDate& last)
{
    return {QStringLiteral(" in (select Order_No from %1 where PTID = ? and LOID = ? and Closed <> 2"
                           " and Tgl_Order >= ? and Tgl_Order <= ?)")
                .arg(table),
            {sPTID, sLOID, first, last}, table};
}

// The own rows `aa` of the documents in scope, as "from ... where ..." with its parameters. On PostgreSQL a dated
// range reads its documents first, by their date, and each one's rows through their index by document (a look-up
// per document, kept apart by OFFSET 0, which the planner does not merge into the outer join): left to choose, it
// read every own row of the location and hashed it against the range's documents, a statement that grew with the
// years of complete documents behind the month. SQLite already looks the rows up by the documents of the range.
QString ownRows(const OpenRows& p, const Scope& scope, QVariantList& params, QString& where)
{
    const QString own = QString::fromLatin1(p.own);
    if (scope.headers.isEmpty() || oCnn->backend() != db::Backend::PostgreSQL) {
        params << sPTID << sLOID << scope.params;
        where = QStringLiteral("aa.PTID = ? and aa.LOID = ? and aa.Order_No") + scope.condition;
        return own + QStringLiteral(" aa");
    }
    params << scope.params;
    where = QStringLiteral("o.PTID = ? and o.LOID = ? and o.Closed <> 2 and o.Tgl_Order >= ? and o.Tgl_Order <= ?");
    return QStringLiteral("%1 o cross join lateral (select * from %2 x where x.PTID = o.PTID and x.LOID = o.LOID"
                          " and x.Order_No = o.Order_No offset 0) aa")
        .arg(scope.headers, own);
}

QString openRowsSql(const OpenRows& p, const Scope& scope, QVariantList& params)
{
    QString dCols;
    QString match;
    for (const QString& c : p.matched) {
        dCols += QStringLiteral(", d.") + c;
        match += QStringLiteral(" and aa.%1 = bb.%1").arg(c);
    }
    const QString key = QString::fromLatin1(p.docKey);
    // The follow-ups are totalled for the documents in scope only, so the statement reads the rows of those
    // documents whatever the size of the follow-up tables.
    params << sPTID << sLOID << scope.params;
    QString where;
    const QString own = ownRows(p, scope, params, where);
    return QStringLiteral("select aa.Order_No as Order_No from %1 left join"
                          " (select h.PTID as PTID, h.LOID as LOID, %2 as DocNo%3, sum(d.%4) as Served"
                          " from %5 h inner join %6 d on (%7)"
                          " where h.PTID = ? and h.LOID = ? and %2%10"
                          " group by h.PTID, h.LOID, %2%3) bb"
                          " on (aa.PTID = bb.PTID and aa.LOID = bb.LOID and aa.Order_No = bb.DocNo%8)"
                          " where %11 and aa.%9 > isnull(bb.Served, 0)")
        .arg(own, key, dCols, QString::fromLatin1(p.summed), QString::fromLatin1(p.header),
             QString::fromLatin1(p.rows), QString::fromLatin1(p.headerJoin), match, QString::fromLatin1(p.compared))
        .arg(scope.condition, where);
}

// The statement listing the documents in scope that have an open row, each at least once.
QString openDocumentsSql(const QVector<OpenRows>& parts, const Scope& scope, QVariantList& params)
{
    QStringList selects;
    for (const OpenRows& p : parts)
        selects << openRowsSql(p, scope, params);
    return selects.join(QStringLiteral(" union all "));
}

// True when none of the parts has an open row for the document.
bool noOpenRows(const QVector<OpenRows>& parts, const QString& number)
{
    QVariantList params;
    const QString sql = openDocumentsSql(parts, oneDocument(number), params);
    auto rs = query(QStringLiteral("select x.Order_No from (") + sql + QStringLiteral(") x limit 1"), params);
    return rs->RecordCount() <= 0;
}

const QVector<OpenRows>& salesOrderParts()
{
    static const QVector<OpenRows> parts{
        {"Inv_Order_Penjualan_Detail", "Qty", "Inv_Penjualan", "Inv_Penjualan_Detail", kOnInvoice, "h.Order_No",
         {QStringLiteral("StockId")}, "Qty"},
        {"Inv_Order_Penjualan_Charges", "Amount", "Inv_Penjualan", "Inv_Penjualan_Charges", kOnInvoice, "h.Order_No",
         {QStringLiteral("AccId")}, "Amount"},
    };
    return parts;
}

const QVector<OpenRows>& purchaseOrderParts()
{
    static const QVector<OpenRows> parts{
        {"Inv_Order_Pembelian_Detail", "Qty", "Inv_Pembelian", "Inv_Pembelian_Detail", kOnInvoice, "h.Order_No",
         {QStringLiteral("StockId")}, "Qty"},
        {"Inv_Order_Pembelian_Charges", "Amount", "Inv_Pembelian", "Inv_Pembelian_Charges", kOnInvoice, "h.Order_No",
         {QStringLiteral("AccId")}, "Amount"},
    };
    return parts;
}

const QVector<OpenRows>& requestParts()
{
    static const QVector<OpenRows> parts{
        {"Inv_Order_Request_Detail", "Qty", "Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", kOnOrder, "d.PRNO",
         {QStringLiteral("StockId")}, "Qty"},
    };
    return parts;
}

const QVector<OpenRows>& quotationParts()
{
    static const QVector<OpenRows> parts{
        {"Inv_Quotation_Detail", "Qty", "Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", kOnOrder, "d.PRNO",
         {QStringLiteral("StockId")}, "Qty"},
        {"Inv_Quotation_Charges", "Qty", "Inv_Order_Penjualan", "Inv_Order_Penjualan_Charges", kOnOrder, "d.PRNO",
         {QStringLiteral("AccId"), QStringLiteral("Description")}, "Qty"},
    };
    return parts;
}

const QVector<OpenRows>& partsOf(OrderKind kind)
{
    switch (kind) {
    case OrderKind::PurchaseOrder:
        return purchaseOrderParts();
    case OrderKind::SalesOrder:
        return salesOrderParts();
    case OrderKind::Quotation:
        return quotationParts();
    case OrderKind::Request:
        break;
    }
    return requestParts();
}

// The one statement that writes `closed` 0 or 1; a 2 (cancelled by hand) stays.
void writeState(OrderKind kind, const QString& number, bool complete)
{
    exec(QStringLiteral("update %1 set Closed = case when isnull(Closed, 0) <> 2 then ? else Closed end"
                        " where PTID = ? and LOID = ? and Order_No = ?")
             .arg(orderTable(kind)),
         {complete ? 1 : 0, sPTID, sLOID, number});
}

// The distinct document numbers (PRNO) that rows of an order name.
QStringList namedBy(const QStringList& tables, const QString& orderNo)
{
    QStringList selects;
    QVariantList params;
    for (const QString& t : tables) {
        selects << QStringLiteral("select PRNO from %1 where PTID = ? and LOID = ? and Order_No = ? and PRNO <> ''").arg(t);
        params << sPTID << sLOID << orderNo;
    }
    auto rs = query(QStringLiteral("select distinct x.PRNO as PRNO from (") + selects.join(QStringLiteral(" union all "))
                        + QStringLiteral(") x order by x.PRNO"),
                    params);
    QStringList out;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        out << rs->text(QStringLiteral("PRNO"));
    return out;
}

void closeNamed(OrderKind kind, const QStringList& numbers, bool post)
{
    for (const QString& n : numbers) {
        if (post)
            RecomputeOrderState(kind, n);
        else
            writeState(kind, n, false);
    }
}

}  // namespace

OrderKind orderKindOf(const QString& kind)
{
    if (kind == QLatin1String("1"))
        return OrderKind::PurchaseOrder;
    if (kind == QLatin1String("2"))
        return OrderKind::SalesOrder;
    if (kind == QLatin1String("4"))
        return OrderKind::Quotation;
    return OrderKind::Request;
}

QString orderTable(OrderKind kind)
{
    switch (kind) {
    case OrderKind::PurchaseOrder:
        return QStringLiteral("Inv_Order_Pembelian");
    case OrderKind::SalesOrder:
        return QStringLiteral("Inv_Order_Penjualan");
    case OrderKind::Quotation:
        return QStringLiteral("Inv_Quotation");
    case OrderKind::Request:
        break;
    }
    return QStringLiteral("Inv_Order_Request");
}

bool IsOrderJualComplete(const QString& orderNo) { return noOpenRows(salesOrderParts(), orderNo); }
bool IsOrderBeliComplete(const QString& orderNo) { return noOpenRows(purchaseOrderParts(), orderNo); }
bool IsRequestComplete(const QString& requestNo) { return noOpenRows(requestParts(), requestNo); }
bool IsQuotationComplete(const QString& quotationNo) { return noOpenRows(quotationParts(), quotationNo); }

bool IsOrderComplete(OrderKind kind, const QString& number)
{
    switch (kind) {
    case OrderKind::PurchaseOrder:
        return IsOrderBeliComplete(number);
    case OrderKind::SalesOrder:
        return IsOrderJualComplete(number);
    case OrderKind::Quotation:
        return IsQuotationComplete(number);
    case OrderKind::Request:
        break;
    }
    return IsRequestComplete(number);
}

void RecomputeOrderState(OrderKind kind, const QString& number)
{
    writeState(kind, number, IsOrderComplete(kind, number));
}

bool CloseOrders(const QString& kindText, const QDate& first, const QDate& last)
{
    const OrderKind kind = orderKindOf(kindText);
    const QString table = orderTable(kind);
    auto progress = std::make_unique<frmProcess>();
    try {
        auto rs = query(QStringLiteral("select Order_No, Closed from %1 where PTID = ? and LOID = ? and Closed <> 2"
                                       " and Tgl_Order >= ? and Tgl_Order <= ? order by Order_No")
                            .arg(table),
                        {sPTID, sLOID, first, last});
        // The completeness tests of the whole range in one statement: the documents with an open row. Numbers
        // compare without regard to case, as the database compares them.
        QVariantList params;
        const QString sql = openDocumentsSql(partsOf(kind), documentsDated(table, first, last), params);
        auto open = query(QStringLiteral("select distinct x.Order_No as Order_No from (") + sql + QStringLiteral(") x"), params);
        QSet<QString> openNumbers;
        for (open->MoveFirst(); !open->Eof(); open->MoveNext())
            openNumbers.insert(open->text(QStringLiteral("Order_No")).toUpper());
        progress->ShowMe();
        progress->setMax(rs->RecordCount());
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            progress->Process();
            const QString number = rs->text(QStringLiteral("Order_No"));
            const int state = openNumbers.contains(number.toUpper()) ? 0 : 1;
            // A document already in its state needs no statement of its own.
            if (rs->isNull(QStringLiteral("Closed")) || int(rs->number(QStringLiteral("Closed"))) != state)
                writeState(kind, number, state == 1);
        }
    } catch (const DatabaseError& e) {
        progress.reset();
        oSystem->SayAlert(e.text());
        return false;
    }
    return true;
}

void CloseRequestByPO(const QString& orderNo, bool post)
{
    closeNamed(OrderKind::Request, namedBy({QStringLiteral("Inv_Order_Pembelian_Detail")}, orderNo), post);
}

void CloseQuotationBySO(const QString& orderNo, bool post)
{
    closeNamed(OrderKind::Quotation,
               namedBy({QStringLiteral("Inv_Order_Penjualan_Detail"), QStringLiteral("Inv_Order_Penjualan_Charges")}, orderNo),
               post);
}

double PriceOfLevel(const clsStock& stock, const QString& level)
{
    static const QStringList levels{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    const int i = levels.indexOf(level);
    return i < 0 ? 0.0 : stock.HJual(i);
}

}  // namespace costing
