/*
 * Works out four quantities of one product with separate SQL statements and combines them into an
 * available balance in a read-only dialog. ShowMe stores the product code, readFigures runs the
 * statements into the member doubles, and onLoad formats those doubles into the boxes. Reading
 * comes before showing, so a failed statement ends in an alert and no window. Three statements
 * share the openLines template; the stock statement stands apart and binds a different parameter
 * list.
 */
#include "costing/frmSaldoStock.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/ui/ValueFormat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kFormat = QStringLiteral("#,###,###,##0.00");

// An open order or request: its lines less what posted follow-ups (the `served` sums per company, location,
// document and product, named bb) took, only lines still open, of posted documents not cancelled by hand.
QString openLines(const QString& field, const QString& lines, const QString& header, const QString& served,
                  const QString& servedQty, const QString& servedKey)
{
    // A line of 10 with 4 served adds 6; a line of 10 with 12 served is dropped by the where
    // clause instead of adding -2. The left join keeps lines that nothing has served yet, and the
    // outer isnull turns a sum over no lines into 0.
    return QStringLiteral("select isnull(sum(aa.Qty - isnull(bb.%1, 0)), 0) as %2 from %3 aa"
                          " inner join %4 c on (aa.PTID = c.PTID and aa.LOID = c.LOID and aa.Order_No = c.Order_No)"
                          " left join (%5) bb on (aa.PTID = bb.PTID and aa.LOID = bb.LOID and aa.Order_No = bb.%6"
                          " and aa.StockId = bb.StockId)"
                          " where aa.Qty > isnull(bb.%1, 0) and aa.PTID = ? and aa.LOID = ? and aa.StockId = ?"
                          " and c.Posted = 1 and isnull(c.Closed, 0) <> 2")
        .arg(servedQty, field, lines, header, served, servedKey);
}

}  // namespace

// Purchase orders serve a request through the PRNo on their detail lines, so a request split over
// several orders is summed across them.
QString frmSaldoStock::requestQuery()
{
    return openLines(QStringLiteral("OrderReq"), QStringLiteral("Inv_Order_Request_Detail"), QStringLiteral("Inv_Order_Request"),
                     QStringLiteral("select IP.PTID, IP.LOID, IPD.PRNo, IPD.StockId, sum(IPD.Qty) as QtyBeli"
                                    " from Inv_Order_Pembelian IP inner join Inv_Order_Pembelian_Detail IPD"
                                    " on (IP.PTID = IPD.PTID and IP.LOID = IPD.LOID and IP.Order_No = IPD.Order_No)"
                                    " where IP.Posted = 1 and IPD.StockId = ? group by IP.PTID, IP.LOID, IPD.PRNo, IPD.StockId"),
                     QStringLiteral("QtyBeli"), QStringLiteral("PRNo"));
}

// The purchase lines carry the quantity but the header carries Order_No, so the two are joined
// before summing per order and product.
QString frmSaldoStock::orderBeliQuery()
{
    return openLines(QStringLiteral("OrderBeli"), QStringLiteral("Inv_Order_Pembelian_Detail"), QStringLiteral("Inv_Order_Pembelian"),
                     QStringLiteral("select IP.PTID, IP.LOID, IP.Order_No, IPD.StockId, sum(IPD.Qty) as QtyBeli"
                                    " from Inv_Pembelian IP inner join Inv_Pembelian_Detail IPD on (IP.PTID = IPD.PTID"
                                    " and IP.LOID = IPD.LOID and IP.NoFaktur = IPD.NoFaktur and IP.Tipe = IPD.Tipe)"
                                    " where IP.Posted = 1 and IPD.StockId = ? group by IP.PTID, IP.LOID, IP.Order_No, IPD.StockId"),
                     QStringLiteral("QtyBeli"), QStringLiteral("Order_No"));
}

QString frmSaldoStock::orderJualQuery()
{
    return openLines(QStringLiteral("OrderJual"), QStringLiteral("Inv_Order_Penjualan_Detail"), QStringLiteral("Inv_Order_Penjualan"),
                     QStringLiteral("select IP.PTID, IP.LOID, IP.Order_No, IPD.StockId, sum(IPD.Qty) as QtyJual"
                                    " from Inv_Penjualan IP inner join Inv_Penjualan_Detail IPD on (IP.PTID = IPD.PTID"
                                    " and IP.LOID = IPD.LOID and IP.NoFaktur = IPD.NoFaktur and IP.Tipe = IPD.Tipe)"
                                    " where IP.Posted = 1 and IPD.StockId = ? group by IP.PTID, IP.LOID, IP.Order_No, IPD.StockId"),
                     QStringLiteral("QtyJual"), QStringLiteral("Order_No"));
}

// Layers at or below zero are left out, not netted: balances of 5 and -2 give 5, not 3. There is
// no warehouse condition, so the product's layers in different warehouses add up.
QString frmSaldoStock::gudangQuery()
{
    return QStringLiteral("select isnull(sum(aa.InitQty + aa.InQty - aa.OutQty), 0) as Gudang from Inv_FIFO aa"
                          " where (aa.InitQty + aa.InQty - aa.OutQty) > 0 and aa.PTID = ? and aa.LOID = ? and ")
        + oCnn->dialect().sameKey(QStringLiteral("aa.StockId"));
}

frmSaldoStock::frmSaldoStock()
{
    setObjectName(QStringLiteral("frmSaldoStock"));
    setWindowTitle(QStringLiteral("Saldo Stock"));
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    const auto box = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setText(ui::ValueFormat::number(0, kFormat));
        form->addRow(new QLabel(QString::fromLatin1(caption), frame), e);
        return e;
    };
    tdbReq = box("tdbReq", "Purchase Request Qty");
    tdbOrderBeli = box("tdbOrderBeli", "Order Beli Qty");
    tdbGudang = box("tdbGudang", "Gudang Qty");
    tdbOrderJual = box("tdbOrderJual", "Order Jual Qty");
    tdbAvailable = box("tdbAvailable", "Avaiable Qty");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
}

void frmSaldoStock::ShowMe(const QString& stockId)
{
    m_stockId = stockId;
    if (readFigures())
        showModal(false);
}

bool frmSaldoStock::readFigure(double* value, const QString& sql, const QString& field)
{
    sSQL = sql;
    // Values bind in text order. The openLines statements meet the product first, inside the
    // joined subquery, and again at the end of the outer filter; the stock statement has no
    // subquery and takes three values. The field name alone picks the list, so a new statement
    // must fit one of the two.
    const QVariantList params = field == QLatin1String("Gudang") ? QVariantList{sPTID, sLOID, m_stockId}
                                                                 : QVariantList{m_stockId, sPTID, sLOID, m_stockId};
    auto rs = oSystem->OpenRst(*oCnn, sql, params);
    if (!rs || !rs->isOpen())
        return false;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        *value = rs->number(field);
    } else {
        *value = 0;
    }
    return true;
}

bool frmSaldoStock::readFigures()
{
    // The chain stops at the first failure, so the global sSQL, set by readFigure, still holds the
    // failed statement when the alert below is built.
    if (readFigure(&m_req, requestQuery(), QStringLiteral("OrderReq")) && readFigure(&m_orderBeli, orderBeliQuery(), QStringLiteral("OrderBeli"))
        && readFigure(&m_gudang, gudangQuery(), QStringLiteral("Gudang")) && readFigure(&m_orderJual, orderJualQuery(), QStringLiteral("OrderJual")))
        return true;
    nErrNo = 0;
    sErrMsg.clear();
    oSystem->SayAlert(failure::windowNotOpened(windowTitle(), oCnn->errorText(), sSQL));
    return false;
}

void frmSaldoStock::onLoad()
{
    tdbReq->setText(ui::ValueFormat::number(m_req, kFormat));
    tdbOrderBeli->setText(ui::ValueFormat::number(m_orderBeli, kFormat));
    tdbGudang->setText(ui::ValueFormat::number(m_gudang, kFormat));
    tdbOrderJual->setText(ui::ValueFormat::number(m_orderJual, kFormat));
    // Added up from the unrounded doubles: 5 requested + 20 on order + 100 in stock - 30 promised
    // gives 95. The result is negative when more is promised than the other three cover.
    tdbAvailable->setText(ui::ValueFormat::number(m_req + m_orderBeli + m_gudang - m_orderJual, kFormat));
}

#include "moc_frmSaldoStock.cpp"
