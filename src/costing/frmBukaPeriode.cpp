/*
 * Shows the closes recorded under Program 'ORV' in a grid and undoes them from the grid's current
 * row. onLoad fills m_rs and binds it to the grid, cmdRun_Click reads the chosen close from the
 * current row of that same record set, and onUnload closes it. A run passes the ledger test, then
 * the operator's question, then costing::BukaPeriode; stopping at any of them leaves the window
 * open.
 */
#include "costing/frmBukaPeriode.h"

#include "platform/db/Recordset.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/mdlClosePeriode.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

frmBukaPeriode::frmBukaPeriode(QWidget* parent) : ui::ChildWindow(parent)
{
    setObjectName(QStringLiteral("frmBukaPeriode"));
    setWindowTitle(QStringLiteral("Buka Kembali Tutup Periode"));
    m_layout = {{QStringLiteral("Close Date"), QStringLiteral("CloseDate"), 1800, 2, QStringLiteral("dd-MM-yyyy"), {}},
                {QStringLiteral("Last Close Date"), QStringLiteral("Last_CloseDate"), 1800, 2, QStringLiteral("dd-MM-yyyy"), {}}};
    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("tdbGrid"));
    ui::Grid::InitGrid(m_grid);
    layout->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_run = new QPushButton(QStringLiteral("&Run"), this);
    m_run->setObjectName(QStringLiteral("cmdRun"));
    buttons->addWidget(m_run);
    layout->addLayout(buttons);
    connect(m_run, &QPushButton::clicked, this, &frmBukaPeriode::cmdRun_Click);
    resize(420, 360);
}

void frmBukaPeriode::onLoad()
{
    if (m_rs.isOpen())
        m_rs.close();
    // The descending order makes LIMIT 24 keep the latest closes. A failed read is told here and
    // the global error state emptied, so that later work does not meet an old error.
    if (!oCnn->fill(QStringLiteral("SELECT CloseDate, Last_CloseDate FROM Inv_Close_Periode WHERE PTID = ? AND LOID = ?"
                                   " AND Program = 'ORV' ORDER BY CloseDate DESC LIMIT 24"),
                    m_rs, {sPTID, sLOID})) {
        oSystem->SetError(*oCnn);
        oSystem->SayAlert(sErrMsg);
        nErrNo = 0;
        sErrMsg.clear();
    }
    ui::Grid::SetGrid(this, m_grid, m_layout, 0);
}

void frmBukaPeriode::onUnload()
{
    if (m_rs.isOpen())
        m_rs.close();
}

void frmBukaPeriode::cmdRun_Click()
{
    // isOpen is tested first, so a list whose read failed in onLoad ends here before a row is
    // asked for. Eof or Bof means there is no current row to take dates from.
    if (!m_rs.isOpen() || m_rs.RecordCount() == 0 || m_rs.Eof() || m_rs.Bof()) {
        oSystem->SayAlert(QStringLiteral("Tidak ada tutup periode yang dapat dibuka kembali...!!!"));
        return;
    }
    const QDate closeDate = db::dateOf(m_rs.value(QStringLiteral("CloseDate")));
    const QDate lastCloseDate = db::dateOf(m_rs.value(QStringLiteral("Last_CloseDate")));
    // Every failure of the reopen names it, a lost connection too.
    const failure::Doing naming(QStringLiteral("Buka Kembali Tutup Periode"), failure::Doing::Loss::Named);
    try {
        // An unreadable ledger close throws and ends the run in the handler below, so it is never
        // taken for an open ledger.
        if (costing::IsGLClosed(closeDate)) {
            oSystem->SayAlert(QStringLiteral("Batas pembukaan dari tutup periode harus lebih besar dari close date terakhir program GL...!!!"));
            return;
        }
    } catch (const costing::DatabaseError& e) {
        oSystem->SayAlert(QStringLiteral("Buka Kembali Tutup Periode-") + e.text());
        nErrNo = 0;
        sErrMsg.clear();
        return;
    }
    if (!oSystem->AskDialog(QStringLiteral("Apakah Anda Yakin untuk kembali Keperiode ") + closeDate.toString(QStringLiteral("yyyy-MM"))))
        return;
    // A row without a previous close date hands over 31-12-1999 in its place. When BukaPeriode
    // returns false, neither the success message nor pick() is reached.
    if (!costing::BukaPeriode(closeDate, lastCloseDate.isValid() ? lastCloseDate : QDate(1999, 12, 31)))
        return;
    oSystem->SayAlert(QStringLiteral("Kembali Keperiode sebelummnya berhasil...!!!"));
    pick();  // closes with the flag set
}

#include "moc_frmBukaPeriode.cpp"
