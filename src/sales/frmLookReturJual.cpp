/*
 * Lets the operator tick sale lines of one customer, currency and salesman for return and give a
 * quantity for each. ShowMe loads the lines, runs the window modally and keeps its result in
 * F_Return. While it is open, qtyEdited runs after a cell edit and holds the return quantity to
 * what the line has left.
 */
#include "sales/frmLookReturJual.h"

#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "sales/clsLookReturJual.h"

#include <QApplication>

frmLookReturJual::frmLookReturJual(QWidget* parent) : DocumentMultiPicker(parent)
{
    setObjectName(QStringLiteral("frmLookReturJual"));
    setLineMap({QStringLiteral("Produk"), QStringLiteral("Nama Produk"), QStringLiteral("Unit"), QStringLiteral("Gudang"),
                QStringLiteral("Qty Retur"), QStringLiteral("Harga"), QStringLiteral("No. Faktur"), QStringLiteral("Seq")});
    connect(grid(), &ui::LineGrid::afterEdit, this, &frmLookReturJual::qtyEdited);
}

frmLookReturJual::~frmLookReturJual() = default;

void frmLookReturJual::load(const QString& custId, const QString& currencyId, const QString& salesId)
{
    // Reset before reading, so an earlier acceptance does not carry over to this load.
    F_Return = false;
    m_data = std::make_unique<clsLookReturJual>();
    m_data->CUST_ID = custId;
    m_data->CurrencyId = currencyId;
    m_data->SalesId = salesId;
    setWindowTitle(QStringLiteral("Look Up Penjualan Detail Customer ") + custId);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    beginRead();
    m_data->OpenData();
    // Qualified because this class's own load hides the one of the base. The override cursor is
    // restored before the window is shown.
    DocumentMultiPicker::load(*m_data->DataSource(0), m_data->ListField());
    QApplication::restoreOverrideCursor();
}

void frmLookReturJual::ShowMe(const QString& custId, const QString& currencyId, const QString& salesId)
{
    load(custId, currencyId, salesId);
    F_Return = showModal();
    // The rows are closed but m_data itself stays until the next load replaces it.
    m_data->CloseData();
}

void frmLookReturJual::qtyEdited(int row, int col)
{
    ui::LineGrid* g = grid();
    if (col == cX) {
        // A line ticked without a quantity returns what it still holds: the tick alone takes the line, and the
        // operator types a quantity only where less comes back.
        if (g->isChecked(row, cX) && documents::cellNumber(g->textMatrix(row, cQtyRetur)) <= 0) {
            // With 10 sold and 3 already returned, ticking fills in 7. When nothing is left the
            // cell stays as it was.
            const double left = clsSystem::XRound(g->valueMatrix(row, cQty) - g->valueMatrix(row, cReturn), 4);
            if (left > 0)
                g->setTextMatrix(row, cQtyRetur, documents::cellText(left));
        }
        return;
    }
    if (col != cQtyRetur)
        return;
    const double typed = documents::cellNumber(g->textMatrix(row, cQtyRetur));
    const double left = g->valueMatrix(row, cQty) - g->valueMatrix(row, cReturn);
    // The small margin keeps floating-point noise from refusing an exact full return. With 7 left,
    // 7 passes, while 8 is told and set to 0.
    if (typed > clsSystem::XRound(left, 4) + 1e-9) {
        oSystem->SayAlert(QStringLiteral("Qty Retur Kelebihan...!!!"));
        g->setTextMatrix(row, cQtyRetur, QStringLiteral("0"));
        return;
    }
    // Written back from the parsed number, so the cell shows the value that was checked.
    g->setTextMatrix(row, cQtyRetur, documents::cellText(typed));
}

#include "moc_frmLookReturJual.cpp"
