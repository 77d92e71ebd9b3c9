/*
 * Lists the stock transfers and carries out the commands on the current one: entry, insurance
 * voucher, approval and printing. List and entry window work on the same clsMutasi: showEntry and
 * Insurance both lend it and differ in the flags for a new document and for voucher mode. Rights
 * and the state of the row are checked here first, so a refused command opens no window and writes
 * nothing.
 */
#include "stock/frmMutasi.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/ToolBar.h"

#include <QMdiSubWindow>
#include <QTableView>

frmMutasi::frmMutasi()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Mutasi"), QStringLiteral("INV_MUTASI"), QStringLiteral("Mutasi")))
{
    setObjectName(QStringLiteral("frmMutasi"));
    tlbMenu->addSeparator();
    addToolButton(QStringLiteral("Print"), QStringLiteral("Print"), [this] { PrintMutasi(); });
    addPostingButtons();
    addToolButton(QStringLiteral("Approve"), QStringLiteral("Approve"), [this] { ApproveMutasi(true); });
    addToolButton(QStringLiteral("UnApprove"), QStringLiteral("Un Approv"), [this] { ApproveMutasi(false); });
    addToolButton(QStringLiteral("Insurance"), QStringLiteral("Insurance"), [this] { Insurance(); });
    tdbGrid->setToolTip(QStringLiteral("F3 = Periode"));
}

frmMutasi::~frmMutasi() = default;

void frmMutasi::ShowMe()
{
    ChildWindow::ShowMe();
    if (subWindow())
        subWindow()->showMaximized();
}

void frmMutasi::showEntry(bool isNew)
{
    if (isNew && !oSystem->AllowAccess(QStringLiteral("INV_MUTASI"), 0, true))
        return;
    m_entry->ShowMe(dataClass(), isNew, false);
}

void frmMutasi::Insurance()
{
    // The row is tested first, so with an empty list the right is not even asked for.
    if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_ORDER_JUAL"), 4, true))
        return;
    m_entry->ShowMe(dataClass(), false, true);
}

bool frmMutasi::refuseDelete()
{
    // True means refused. The posted state is tested before the general delete rules, so a posted
    // transfer gets its own message and never reaches them.
    if (dataClass()->Posted) {
        oSystem->SayAlert(QStringLiteral("Data telah dipost., data tidak bisa di hapus lagi ...!!!"));
        return true;
    }
    return DocumentListWindow::refuseDelete();
}

QList<DocumentListWindow::ListKey> frmMutasi::listKeys() { return {{Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")}}; }

void frmMutasi::ApproveMutasi(bool xApprove)
{
    clsMutasi* m = rowInState(true);
    if (!m)
        return;
    // What the approver sees now: the approval applies only while the transfer is still so.
    const QString seen = clsMutasi::approvalState(*m->DataSource(0));
    // Only a withdrawal is bound to the close date, and that day itself counts as closed: with a
    // close date of 31 January, a transfer of 31 January is refused and one of 1 February goes on.
    if (!xApprove && m->Tanggal <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Telah terjadi tutup periode...!!!"));
        return;
    }
    static const DocumentApproval rule{
        .module = QStringLiteral("INV_MUTASI_APPROVE"),
        .approveRight = 0,
        .withdrawRight = 5,
        .approvedBy = QStringLiteral("Maaf!, transaksi Mutasi ini telah disetujui oleh "),
        .notApproved = QStringLiteral("Maaf!, transaksi Mutasi ini belum disetujui ...!!!"),
        .noRight = QStringLiteral("Maaf!, Anda tidak berhak untuk menyetujui transaksi Mutasi ini...!!!"),
        .noWithdrawRight = QStringLiteral("Maaf!, Anda tidak berhak untuk cancel approval transaksi Mutasi ini...!!!"),
        .approveWord = QStringLiteral("menyetujui "),
        .withdrawWord = QStringLiteral("cancel approve")};
    if (!rule.confirmed(xApprove, m->Approve))
        return;
    // An empty user withdraws the approval. The state taken before the question goes along, so a
    // change made while the question stood open is noticed. Every result but Failed rereads the
    // list.
    if (m->ApproveSeen(xApprove ? oSystem->userid : QString(), seen) != ApprovalGuard::Result::Failed)
        RefreshData();
}

void frmMutasi::PrintMutasi()
{
    printDocument([](clsMutasi& m, documents::PrintJob& job) {
        // The layout question is asked while the job is filled, and its answer changes only the
        // template; caption and parameters are the same for both.
        const bool half = oSystem->AskDialog(QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
        job.templateName = half ? QStringLiteral("Mutasi") : QStringLiteral("Mutasi_Full");
        job.caption = QStringLiteral("Laporan Mutasi");
        job.parameters = {{QStringLiteral("PPN"), QStringLiteral("0")},
                          {QStringLiteral("DIBUAT"), oSystem->userid},
                          {QStringLiteral("PT"), sReportCompany},
                          {QStringLiteral("Keterangan"), m.Uraian}};
        return true;
    });
}

#include "moc_frmMutasi.cpp"
