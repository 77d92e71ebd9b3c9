/*
 * Runs the usage query for the cost layer a caller's data class stands on and lists the result in
 * a grid. load does the reading and fills the grid, ShowMe adds the modal loop, and done releases
 * the recordset. The caller's data class is borrowed: its pointer is dropped on a failed read and
 * on closing.
 */
#include "costing/frmStkFIFODtl.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/clsStockFIFO.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"

#include <QTableView>
#include <QVBoxLayout>

frmStkFIFODtl::frmStkFIFODtl(QWidget* parent) : QDialog(parent), m_rs(std::make_unique<db::Recordset>())
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    tdbGrid = new QTableView(this);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tdbGrid);
    resize(420, 360);
    ui::Grid::InitGrid(tdbGrid);
}

frmStkFIFODtl::~frmStkFIFODtl() = default;

db::Recordset* frmStkFIFODtl::DataSource(int)
{
    return m_rs.get();
}

ui::ColumnLayout frmStkFIFODtl::ListField() const
{
    return {
        {QStringLiteral("Tanggal"), QStringLiteral("Tanggal"), 1200, 0, QStringLiteral("dd-MM-yyyy"), {}},
        {QStringLiteral("No_Faktur"), QStringLiteral("No_Faktur"), 2000, 0, {}, {}},
        {QStringLiteral("Qty"), QStringLiteral("Qty"), 1200, 1, QStringLiteral("#,##0.00"), {}},
    };
}

bool frmStkFIFODtl::load(clsStockFIFO* data)
{
    m_data = data;
    if (!m_data)
        return false;
    m_data->GetData();
    // Set before the query runs, because the failure message below names the window by this title.
    setWindowTitle(QStringLiteral("Stock FIFO Detail - ") + m_data->StockId());
    const QString sql = costing::FIFOUsage(m_data->StockId(), m_data->BATCHFAKTUR(), m_data->BATCHNO(), m_data->GUDANG())
                        + QStringLiteral(" order by Tanggal, No_Faktur");
    m_rs = oSystem->OpenRst(*oCnn, sql);
    if (!m_rs->isOpen()) {
        // Not shown as if nothing had drawn on the layer: the failure is told, its detail kept in the log.
        nErrNo = 0;
        // The dialog is not shown after a failure, so done will not run to drop this pointer.
        m_data = nullptr;
        oSystem->SayAlert(failure::windowNotOpened(windowTitle(), oCnn->errorText(), sql));
        return false;
    }
    ui::Grid::SetGrid(this, tdbGrid, ListField(), 0);
    return true;
}

void frmStkFIFODtl::ShowMe(clsStockFIFO* data)
{
    if (load(data))
        exec();
}

void frmStkFIFODtl::done(int r)
{
    // Closing by the title bar button or Esc also ends here, through QDialog::reject, so the
    // recordset is closed whichever way the dialog goes.
    if (m_rs && m_rs->isOpen())
        oSystem->CloseRst(m_rs.get());
    m_data = nullptr;
    QDialog::done(r);
}

#include "moc_frmStkFIFODtl.cpp"
