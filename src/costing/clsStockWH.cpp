/*
 * Sums the cost layers of one product per warehouse and lets a list walk the totals. The product
 * must be set before OpenData, which fills the column layout and then runs the query; the other
 * methods do nothing while no list is open, and Eof then reports true.
 */
#include "costing/clsStockWH.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

clsStockWH::clsStockWH() : m_rs(std::make_unique<db::Recordset>()) {}

clsStockWH::~clsStockWH() = default;

db::Recordset* clsStockWH::DataSource(int) { return m_rs.get(); }

void clsStockWH::OpenData()
{
    m_layout = {
        {QStringLiteral("Gudang"), QStringLiteral("WareHouseID"), 2000, 0, QString(), QString()},
        {QStringLiteral("Saldo Awal"), QStringLiteral("InitQty"), 2000, 1, QStringLiteral("#,##0.00"), QString()},
        {QStringLiteral("In Qty"), QStringLiteral("InQty"), 2000, 1, QStringLiteral("#,##0.00"), QString()},
        {QStringLiteral("Out Qty"), QStringLiteral("OutQty"), 2000, 1, QStringLiteral("#,##0.00"), QString()},
        {QStringLiteral("Balance"), QStringLiteral("Balance"), 2000, 1, QStringLiteral("#,##0.00"), QString()},
    };
    // Layers of 10 initial with 4 out, and 5 in with 1 out, in one warehouse give a single row:
    // 10, 5, 5 and balance 10. Exhausted layers are summed too, so a warehouse with balance 0
    // still appears.
    sSQL = QStringLiteral("select WareHouseId, sum(InitQty) as InitQty, sum(InQty) as InQty, sum(OutQty) as OutQty,"
                          " sum(InitQty + InQty - OutQty) as Balance from Inv_FIFO where PTID = ? and LOID = ? and ")
        + oCnn->dialect().sameKey(QStringLiteral("StockId")) + QStringLiteral(" group by WareHouseId order by WareHouseId");
    m_rs = oSystem->OpenRst(*oCnn, sSQL, {sPTID, sLOID, m_stockId});
}

void clsStockWH::CloseData()
{
    if (m_rs && m_rs->isOpen())
        m_rs->close();
}

bool clsStockWH::Eof() const { return !m_rs || !m_rs->isOpen() || m_rs->Eof(); }

void clsStockWH::Refresh()
{
    if (m_rs && m_rs->isOpen())
        m_rs->Requery();
}

void clsStockWH::FirstRec()
{
    if (m_rs && m_rs->isOpen() && m_rs->RecordCount() > 0)
        m_rs->MoveFirst();
}

void clsStockWH::LastRec()
{
    if (m_rs && m_rs->isOpen() && m_rs->RecordCount() > 0)
        m_rs->MoveLast();
}

// Stepping before the first row lands on Bof, and MoveFirst then brings the list back to a real
// row.
void clsStockWH::PreviousRec()
{
    if (m_rs && m_rs->isOpen() && !m_rs->Bof()) {
        m_rs->MovePrevious();
        if (m_rs->Bof())
            m_rs->MoveFirst();
    }
}

void clsStockWH::NextRec()
{
    if (m_rs && m_rs->isOpen() && !m_rs->Eof()) {
        m_rs->MoveNext();
        if (m_rs->Eof())
            m_rs->MoveLast();
    }
}
