#include "payables/frmNDebet.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmPeriode.h"
#include "documents/pattern/DocumentServices.h"
#include "payables/NotePrint.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"

#include <QTableView>

frmNDebet::frmNDebet()
    : DocumentListWindowOf({.caption = QStringLiteral("Nota Debet"),
                            .rightsModule = QStringLiteral("INV_ND"),
                            .search = Search::Seek,
                            .enter = GridAction::Edit,
                            .doubleClick = GridAction::Edit})
{
    setObjectName(QStringLiteral("frmNDebet"));
    tlbMenu->addSeparator();
    addToolButton(QStringLiteral("Print"), QStringLiteral("Print"), [this] { PrintNote(); });
    addPostingButtons();
}

frmNDebet::~frmNDebet() = default;

void frmNDebet::prepareData(clsNDebet& d) const
{
    d.Bulan = oSystem->today().month();
    d.Tahun = oSystem->today().year();
}

QList<DocumentListWindow::ListKey> frmNDebet::listKeys() { return {{Qt::Key_F3, Both, [this] { chooseMonth(); }, {}}}; }

void frmNDebet::chooseMonth()
{
    frmPeriode dialog;
    dialog.Bulan = dataClass()->Bulan;
    dialog.Tahun = dataClass()->Tahun;
    bool confirmed = false;
    connect(&dialog, &frmPeriode::MeClose, this, [&confirmed](bool ok) { confirmed = ok; });
    dialog.ShowMe();
    if (!confirmed)
        return;
    dataClass()->Bulan = dialog.Bulan;
    dataClass()->Tahun = dialog.Tahun;
    dataClass()->OpenData();
    if (oSystem->IsError())
        return;
    rebind();
}

bool frmNDebet::refuseDelete()
{
    const clsNDebet* n = dataClass();
    if (n->IsAPModul != QLatin1String("1")) {
        oSystem->SayAlert(QStringLiteral("Data ini adalah retur pembelian, hapus dari daftar retur pembelian...!!!"));
        return true;
    }
    if (n->Posted)
        return refusePosted();
    if (n->Tanggal <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
        return true;
    }
    return MasterListWindow::refuseDelete();
}

QString frmNDebet::deleteQuestion() const
{
    return QStringLiteral("Delete This '") + dataClass()->NoFaktur + QStringLiteral("' AP Invoice ?");
}

void frmNDebet::PrintNote()
{
    if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_ND"), 4, true))
        return;
    getData();
    const clsNDebet* n = dataClass();
    documents::PrintJob job;
    if (!payables::supplierNoteJob(QStringLiteral("NotaDebet"), QStringLiteral("Laporan Nota Debet"),
                                   {n->NoFaktur, n->VENDOR_ID, n->CurrencyId, n->Uraian, n->Tanggal, n->DueDate, n->JUMLAH}, job))
        return;
    // The note's row of the purchase table; the current notes of the same template are read elsewhere.
    clsReport report;
    report.setFaktur(n->NoFaktur);
    report.OpenNDebit(clsReport::NoteTable::Documents);
    if (oSystem->IsError())
        return;
    documents::DocumentServices::printRows(job, report.DataSource(0));
}
