/*
 * Reads the cost layers of one product from Inv_FIFO into a recordset, which the other methods
 * walk, re-read and copy from. The product, and for the look-up also the date, must be set before
 * opening, because the query takes their values at that moment. Moving to another row does not
 * touch the layer properties: GetData must be called afterwards for them to follow.
 */
#include "costing/clsStockFIFO.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Recordset.h"

clsStockFIFO::clsStockFIFO() : m_rs(std::make_unique<db::Recordset>()) {}

clsStockFIFO::~clsStockFIFO() = default;

// Opening assigns a new recordset to m_rs, so a pointer fetched before OpenData or OpenDataLookUp
// must be fetched again afterwards.
db::Recordset* clsStockFIFO::DataSource(int)
{
    return m_rs.get();
}

void clsStockFIFO::initListField()
{
    m_layout = {
        {QStringLiteral("Tanggal"), QStringLiteral("Tanggal"), 1000, 0, QStringLiteral("dd-MM-yyyy"), {}},
        {QStringLiteral("NoFaktur"), QStringLiteral("NoFaktur"), 1200, 0, {}, {}},
        {QStringLiteral("BatchNo"), QStringLiteral("BatchNo"), 2000, 0, {}, {}},
        {QStringLiteral("Exp Date"), QStringLiteral("ExpDate"), 1000, 0, QStringLiteral("dd-MM-yyyy"), {}},
        {QStringLiteral("Harga"), QStringLiteral("Harga"), 1500, 1, QStringLiteral("#,##0.00"), {}},
        {QStringLiteral("Qty"), QStringLiteral("Qty"), 1000, 1, QStringLiteral("#,##0.00"), {}},
        {QStringLiteral("Qty Out"), QStringLiteral("OutQty"), 1000, 1, QStringLiteral("#,##0.00"), {}},
        {QStringLiteral("Sisa"), QStringLiteral("Sisa"), 1000, 1, QStringLiteral("#,##0.00"), {}},
        {QStringLiteral("Gudang"), QStringLiteral("WareHouseID"), 1500, 0, {}, {}},
    };
}

void clsStockFIFO::open(bool lookUp)
{
    initListField();
    QString sql = QStringLiteral(
        "select Tanggal, NoFaktur, WareHouseId, Harga, (InitQty + InQty) as Qty, OutQty, (InitQty + InQty - OutQty) as Sisa,"
        " BatchNo, ExpDate from Inv_FIFO where PTID = ? and LOID = ? and ")
          + oCnn->dialect().sameKey(QStringLiteral("StockId"));
    // The values follow the order of the placeholders: company, location, product, then the date
    // that the look-up appends.
    QVariantList params{sPTID, sLOID, m_stockId};
    if (lookUp) {
        // A layer with InitQty 10, InQty 5 and OutQty 15 has 0 left and is dropped here, while the
        // browser still lists it.
        sql += QStringLiteral(" and Tanggal <= ? and (InitQty + InQty - OutQty) > 0");
        params << m_fifoDate;
    }
    sql += QStringLiteral(" order by Tanggal, NoFaktur");
    m_rs = oSystem->OpenRst(*oCnn, sql, params);
}

void clsStockFIFO::OpenData()
{
    open(false);
}

void clsStockFIFO::OpenDataLookUp()
{
    open(true);
}

void clsStockFIFO::CloseData()
{
    if (m_rs && m_rs->isOpen())
        oSystem->CloseRst(m_rs.get());
}

bool clsStockFIFO::Eof() const
{
    return !m_rs || m_rs->Eof();
}

bool clsStockFIFO::onRow() const
{
    return m_rs && m_rs->isOpen() && !m_rs->Eof() && !m_rs->Bof();
}

bool clsStockFIFO::Refresh()
{
    if (!m_rs || !m_rs->isOpen())
        return true;
    // The position is taken before the requery, which re-runs the query; a negative mark means
    // there is no row to go back to.
    const auto mark = m_rs->bookmark();
    if (!m_rs->Requery())
        return false;
    if (mark >= 0)
        m_rs->setBookmark(mark);
    return true;
}

void clsStockFIFO::FirstRec()
{
    if (m_rs && m_rs->RecordCount() > 0)
        m_rs->MoveFirst();
}

void clsStockFIFO::LastRec()
{
    if (m_rs && m_rs->RecordCount() > 0)
        m_rs->MoveLast();
}

void clsStockFIFO::PreviousRec()
{
    if (!m_rs || m_rs->RecordCount() == 0 || m_rs->Bof())
        return;
    m_rs->MovePrevious();
    if (m_rs->Bof())
        m_rs->MoveFirst();
}

// Stepping past the last row reaches Eof, so the move is turned back to the last row and the list
// stays on a layer.
void clsStockFIFO::NextRec()
{
    if (!m_rs || m_rs->RecordCount() == 0 || m_rs->Eof())
        return;
    m_rs->MoveNext();
    if (m_rs->Eof())
        m_rs->MoveLast();
}

void clsStockFIFO::GetData()
{
    if (!onRow())
        return;
    const db::Recordset& rs = *m_rs;
    auto has = [&rs](const char* field) { return rs.fieldIndex(QString::fromLatin1(field)) >= 0; };
    if (has("BatchNo"))
        m_batchNo = rs.text(QStringLiteral("BatchNo"));
    if (has("ExpDate")) {
        const QVariant v = rs.value(QStringLiteral("ExpDate"));
        m_expDate = v.isNull() ? QDate() : v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    }
    if (has("NoFaktur"))
        m_batchFaktur = rs.text(QStringLiteral("NoFaktur"));
    if (has("WareHouseId"))
        m_gudang = rs.text(QStringLiteral("WareHouseId"));
    // QTY takes what is left, not the Qty column: a layer of 15 with 12 issued gives 3.
    if (has("Sisa"))
        m_qty = rs.number(QStringLiteral("Sisa"));
    if (has("Harga"))
        m_harga = rs.number(QStringLiteral("Harga"));
}
