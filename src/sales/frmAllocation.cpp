/*
 * Lets an operator assign stock batches to the product lines of one sales order and stores each
 * assignment directly in the database. The current row of the upper grid drives everything: moving
 * it runs lineChanged, which takes the line's quantity and has LoadAllocation refill the lower
 * grid and its total. Picking compares those two figures, and each successful insert or delete
 * reloads them. Record set 1 of the order object holds the order lines and set 3 the allocation
 * rows.
 */
#include "sales/frmAllocation.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/clsStockFIFO.h"
#include "costing/frmStockFIFO.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "sales/clsOrderJual.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

frmAllocation::frmAllocation(QWidget* parent) : ui::ChildWindow(parent)
{
    setObjectName(QStringLiteral("frmAllocation"));
    auto* upper = new QGroupBox(QStringLiteral("F3=Allocation"), this);
    auto* lower = new QGroupBox(QStringLiteral("Del = Delete Data"), this);
    tdbGrid = new QTableView(upper);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));
    tdbGridAlloc = new QTableView(lower);
    tdbGridAlloc->setObjectName(QStringLiteral("tdbGridAlloc"));
    (new QVBoxLayout(upper))->addWidget(tdbGrid);
    (new QVBoxLayout(lower))->addWidget(tdbGridAlloc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper, 3);
    layout->addWidget(lower, 2);
    resize(900, 560);
    ui::Grid::InitGrid(tdbGrid);
    ui::Grid::InitGrid(tdbGridAlloc);
    tdbGrid->installEventFilter(this);
    tdbGridAlloc->installEventFilter(this);
}

frmAllocation::~frmAllocation() = default;

void frmAllocation::ShowMe(clsOrderJual* data)
{
    // While the window is open the order passed in is ignored and the one already shown stays.
    if (isOpen()) {
        bringToFront();
        return;
    }
    m_data = data;
    ChildWindow::ShowMe();
}

void frmAllocation::onLoad()
{
    m_layers = std::make_unique<clsStockFIFO>();
    m_fifo = std::make_unique<frmStockFIFO>();
    connect(m_fifo.get(), &frmStockFIFO::MeClose, this, &frmAllocation::batchPicked);
    m_data->GetData();
    // The order object belongs to the list, so the number is copied here; inserts, deletes and
    // reloads all use this copy.
    m_orderNo = m_data->NoFaktur;
    setWindowTitle(QStringLiteral("Order Jual - ") + m_orderNo);
    // Set before the grid is bound, so row changes raised during binding read nothing.
    // onFirstActivate clears it and does the first read itself.
    m_loading = true;
    m_data->OpenDataDtl(m_orderNo);
    bindLines();
}

void frmAllocation::bindLines()
{
    ui::Grid::SetGrid(m_data, tdbGrid, m_data->ListAlloc(), 1);
    if (QItemSelectionModel* sel = tdbGrid->selectionModel())
        connect(sel, &QItemSelectionModel::currentRowChanged, this, [this] { lineChanged(); });  // after the set has followed
}

void frmAllocation::onFirstActivate()
{
    m_loading = false;
    lineChanged();
}

void frmAllocation::onUnload()
{
    // The picker was handed a bare pointer to m_layers, so it is closed and destroyed before the
    // layers are. Clearing m_data last makes a late lineChanged or batchPicked return at once.
    if (m_fifo && m_fifo->isOpen())
        m_fifo->closeWindow();
    m_fifo.reset();
    m_layers.reset();
    m_data = nullptr;
}

QString frmAllocation::currentStock() const
{
    const db::Recordset* rs = m_data ? m_data->DataSource(1) : nullptr;
    // With no current line the product is empty text, which LoadAllocation passes on as it is.
    return rs && rs->isOpen() && !rs->Eof() && !rs->Bof() ? rs->text(QStringLiteral("StockId")) : QString();
}

void frmAllocation::lineChanged()
{
    if (m_loading || !m_data)
        return;
    const db::Recordset* rs = m_data->DataSource(1);
    m_lineQty = rs && rs->isOpen() && !rs->Eof() && !rs->Bof() ? rs->number(QStringLiteral("Qty")) : 0;
    LoadAllocation();
    oSystem->IsError();  // a failed read is shown and cleared
}

void frmAllocation::LoadAllocation()
{
    m_data->OpenDataAllocationDtl(m_orderNo, currentStock());
    ui::Grid::SetGrid(m_data, tdbGridAlloc, m_data->ListAllocDetail(), 3);
    // Reset before the open check, so a failed read does not keep the previous line's total.
    m_allocated = 0;
    db::Recordset* rs = m_data->DataSource(3);
    if (!rs->isOpen())
        return;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        m_allocated += rs->number(QStringLiteral("qty"));
    // The summing loop ends past the last row. Without this step deleteAllocation would find no
    // current row and Delete would do nothing.
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
}

void frmAllocation::openPicker()
{
    const db::Recordset* rs = m_data->DataSource(1);
    if (!rs->isOpen() || rs->Eof() || rs->Bof())
        return;
    // The total covers the product across the whole order, so lines of 10 and 4 of one product
    // with 10 allocated both count as full.
    if (m_lineQty <= m_allocated) {
        oSystem->SayAlert(QStringLiteral("Allocation Bacth sudah full...!!!"));
        return;
    }
    m_layers->setStockId(currentStock());
    // The product and the date limit must be set before the lookup is shown, since the picker
    // works from this object. The chosen layer is read back from it in batchPicked.
    m_layers->setFifoDate(oSystem->today());
    m_fifo->ShowLookUp(m_layers.get());
}

void frmAllocation::batchPicked(bool picked)
{
    if (!picked || !m_data)
        return;
    const double remaining = m_lineQty - m_allocated;
    // Takes the smaller of the two quantities. With 10 ordered and 6 allocated, 4 remain: a layer
    // holding 3 gives 3, a layer holding 9 gives 4.
    const double qty = remaining >= m_layers->QTY() ? m_layers->QTY() : remaining;
    const QDate exp = m_layers->EXPDATE();
    // A date in 1899 is treated like a missing expiry, and both are stored as NULL through a null
    // QDate variant.
    const bool noExpiry = clsStockFIFO::NoExpiry(exp) || exp.year() == 1899;
    sSQL = QStringLiteral("insert into Inv_Order_Penjualan_Allocation (PTID, LOID, Order_No, StockId, Qty, BatchFaktur, "
                          "BatchNo, ExpDate, Operator, Last_Mod_Date) values (?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())");
    if (!oCnn->execute(sSQL, {sPTID, sLOID, m_orderNo, currentStock(), qty, m_layers->BATCHFAKTUR(),
                              m_layers->BATCHNO(), noExpiry ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(exp),
                              oSystem->userid})) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    // Reloading brings m_allocated up to date, so the next F3 measures against the new remainder.
    // After a refused insert the grid and total stay as they were.
    LoadAllocation();
}

void frmAllocation::deleteAllocation()
{
    db::Recordset* rs = m_data->DataSource(3);
    if (!rs->isOpen() || rs->Eof() || rs->Bof())
        return;
    if (!oSystem->AskDialog(QStringLiteral("Hapus Data Allocation untuk Batch Faktur ")
                            + rs->text(QStringLiteral("BatchFaktur")) + QStringLiteral("...?")))
        return;
    // SeqNo narrows the delete to the row under the cursor; the order and product alone may have
    // several allocation rows.
    sSQL = QStringLiteral("delete from Inv_Order_Penjualan_Allocation where PTID=? and LOID=? and Order_No=? and SeqNo=?");
    if (!oCnn->execute(sSQL, {sPTID, sLOID, m_orderNo, rs->value(rs->fieldIndex(QStringLiteral("seqno")))})) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    LoadAllocation();
}

// Each key acts only in its own grid: F3 in the upper, Delete in the lower. Returning true
// consumes the key so the grid does not handle it as well; everything else goes on to the base
// class.
bool frmAllocation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == tdbGrid && key == Qt::Key_F3) {
            openPicker();
            return true;
        }
        if (watched == tdbGridAlloc && key == Qt::Key_Delete) {
            deleteAllocation();
            return true;
        }
    }
    return ui::ChildWindow::eventFilter(watched, event);
}

#include "moc_frmAllocation.cpp"
