/*
 * Shows a customer's held lines and lets the user choose quantities from them. ShowMe calls load,
 * which makes a new clsTitipDO and fills the grid from it, then blocks in the modal dialog, keeps
 * its answer in F_Return and closes the data. While the dialog is open, qtyEdited checks each edit
 * of the quantity column.
 */
#include "sales/frmTitipDO.h"

#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "sales/clsTitipDO.h"

#include <QApplication>

frmTitipDO::frmTitipDO(QWidget* parent) : DocumentMultiPicker(parent)
{
    setObjectName(QStringLiteral("frmTitipDO"));
    setLineMap({QStringLiteral("Produk"), QStringLiteral("Nama Produk"), QStringLiteral("Unit"), QStringLiteral("Gudang"),
                QStringLiteral("Qty Deliver"), QString(), QStringLiteral("No. Faktur"), QStringLiteral("Seq")});
    connect(grid(), &ui::LineGrid::afterEdit, this, &frmTitipDO::qtyEdited);
}

// Defined here because the header only forward-declares clsTitipDO, and unique_ptr needs the
// complete type to delete it.
frmTitipDO::~frmTitipDO() = default;

void frmTitipDO::load(const QString& custId)
{
    F_Return = false;
    m_data = std::make_unique<clsTitipDO>();
    m_data->CUST_ID = custId;
    setWindowTitle(QStringLiteral("Look Up Penjualan Detail Customer ") + custId);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    beginRead();
    m_data->OpenData();
    DocumentMultiPicker::load(*m_data->DataSource(0), m_data->ListField());
    QApplication::restoreOverrideCursor();
}

void frmTitipDO::ShowMe(const QString& custId)
{
    load(custId);
    F_Return = showModal();
    m_data->CloseData();
}

void frmTitipDO::qtyEdited(int row, int col)
{
    if (col != cQtyDeliver)
        return;
    ui::LineGrid* g = grid();
    const double typed = documents::cellNumber(g->textMatrix(row, cQtyDeliver));
    const double left = g->valueMatrix(row, cQty) - g->valueMatrix(row, cDeliver);
    // With 10 held and 4 released, 6 is accepted and 7 is refused. The 1e-9 absorbs the tiny
    // binary remainders that double arithmetic can leave.
    if (typed > clsSystem::XRound(left, 4) + 1e-9) {
        oSystem->SayAlert(QStringLiteral("Qty yang mau dicabut Kelebihan...!!!"));
        g->setTextMatrix(row, cQtyDeliver, QStringLiteral("0"));
        return;
    }
    g->setTextMatrix(row, cQtyDeliver, documents::cellText(typed));
}

#include "moc_frmTitipDO.cpp"
