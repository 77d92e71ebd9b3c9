/*
 * Runs the list of one kind of stock document, with approval and printing added to the shared
 * document list. The kind in m_tipe steers the rights module, the title, the hidden order column,
 * the way of approval and the print template. An approval first notes the document's state in
 * m_seen, then passes its checks and a confirmation, either a question or the account dialog; both
 * ways end in writeApproval, which hands that state to the data class. Printing fills a job inside
 * the callback of the shared print routine.
 */
#include "stock/frmAdjust.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "platform/ui/ToolBar.h"
#include "stock/frmAdjustIn.h"
#include "stock/frmApproveACC.h"

#include <QTableView>

frmAdjust::frmAdjust()
    // The rights module depends on the kind, fixed at the first ShowMe: the window asks its rights itself.
    : DocumentListWindowOf(documentOptions(QStringLiteral("Adjustment"), QString(), QStringLiteral("Adjustment")))
{
    setObjectName(QStringLiteral("frmAdjust"));
    tlbMenu->addSeparator();
    addToolButton(QStringLiteral("Print"), QStringLiteral("Print"), [this] { PrintAdjust(); });
    addPostingButtons();
    addToolButton(QStringLiteral("Approve"), QStringLiteral("Approve"), [this] { ApproveAdjust(true); });
    addToolButton(QStringLiteral("UnApprove"), QStringLiteral("Un Approv"), [this] { ApproveAdjust(false); });
    tdbGrid->setToolTip(QStringLiteral("F3 = Periode"));
}

frmAdjust::~frmAdjust() = default;

void frmAdjust::ShowMe(const QString& xTipe)
{
    // The kind has to be set before the base window is shown, because caption(), module() and
    // prepareData() all read it. A later call with another kind changes nothing.
    if (m_tipe.isEmpty())
        m_tipe = xTipe;
    ChildWindow::ShowMe();
}

void frmAdjust::onLoad()
{
    // The account dialog exists only between onLoad and onUnload, and ApproveAdjust uses it
    // without a null test, so an adjustment may be approved only while the window is loaded.
    m_account = std::make_unique<frmApproveACC>();
    connect(m_account.get(), &frmApproveACC::MeClose, this,
            [this](bool xReturn, const QString& xAccNo) { onAccountClose(xReturn, xAccNo); });
    DocumentListWindow::onLoad();
}

void frmAdjust::onUnload()
{
    DocumentListWindow::onUnload();
    m_account.reset();
}

void frmAdjust::showEntry(bool isNew)
{
    if (isNew) {
        if (!oSystem->AllowAccess(module(), 0, true))
            return;
        m_entry->ShowMe(dataClass(), true);
        return;
    }
    m_entry->ShowMe(dataClass(), false);
}

bool frmAdjust::refuseDelete()
{
    // True means refused. The right is asked first, then the posted state, and the base class has
    // the last word.
    if (!oSystem->AllowAccess(module(), 2, true))
        return true;
    if (dataClass()->Posted) {
        oSystem->SayAlert(QStringLiteral("Data telah dipost., data tidak bisa di hapus lagi ...!!!"));
        return true;
    }
    return DocumentListWindow::refuseDelete();
}

void frmAdjust::afterBind()
{
    tdbGrid->setColumnHidden(2, m_tipe == QLatin1String("A"));
    DocumentListWindow::afterBind();
}

QList<DocumentListWindow::ListKey> frmAdjust::listKeys() { return {{Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")}}; }

// --- approval ---------------------------------------------------------------------------------------------------

void frmAdjust::ApproveAdjust(bool xApprove)
{
    clsAdjust* a = rowInState(false);
    if (!a)
        return;
    // What the approver sees now: the approval applies only while the document is still so.
    m_seen = clsAdjust::approvalState(*a->DataSource(0));
    // The close date itself counts as closed: with a close date of 31 January, a document of 31
    // January is refused and one of 1 February goes on. Only a withdrawal is tested here.
    if (!xApprove && a->Tanggal <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Telah terjadi tutup periode...!!!"));
        return;
    }
    static const DocumentApproval rule{
        .module = QStringLiteral("INV_ADJUST_APPROVE"),
        .approvedBy = QStringLiteral("Maaf!, transaksi penyesuaian ini telah disetujui oleh "),
        .notApproved = QStringLiteral("Maaf!, transaksi penyesuaian ini belum disetujui ...!!!"),
        .noRight = QStringLiteral("Maaf!, Anda tidak berhak menyetujui/menbatalin transaksi penyesuaian ini...!!!")};
    // Tested before the dialog or the question opens, so the operator is not asked to confirm
    // something already ruled out.
    if (!rule.allowed(xApprove, a->Approve))
        return;
    // An adjustment's approver books it to an account: the account dialog is the confirmation.
    if (xApprove && m_tipe == QLatin1String("A")) {
        // Nothing is written yet: the dialog's MeClose signal leads to onAccountClose. That is why
        // the noted state is kept in a member and not in a local variable.
        m_account->ShowLookUp(a->AccAdjust);
        return;
    }
    if (!rule.asked(xApprove))
        return;
    // An empty approver withdraws the approval. The null account means that no account is passed
    // on to be written.
    writeApproval(xApprove ? oSystem->userid : QString(), nullptr);
}

void frmAdjust::onAccountClose(bool xReturn, const QString& xAccNo)
{
    // A cancelled dialog, or a list without data by then, leaves the document as it was.
    if (!xReturn || !data())
        return;
    writeApproval(oSystem->userid, &xAccNo);
}

void frmAdjust::writeApproval(const QString& approver, const QString* account)
{
    // Every result except Failed reads the list again, so the operator sees the rows as they are
    // now stored.
    if (dataClass()->ApproveSeen(approver, account, m_seen) != ApprovalGuard::Result::Failed)
        RefreshData();
}

// --- print ------------------------------------------------------------------------------------------------------

void frmAdjust::PrintAdjust()
{
    printDocument([this](clsAdjust& a, documents::PrintJob& job) {
        const bool production = m_tipe != QLatin1String("A");
        QString customer;
        if (production) {
            clsCustomer c;
            // A document without a customer number skips the look-up and counts as not found, so
            // it still prints, with an empty customer block.
            const LookUp found = a.CustId.isEmpty() ? LookUp::NotFound : lookUp(c, a.CustId);
            if (found == LookUp::NotRead)
                return false;  // not read is not "no customer": told, and nothing printed without it
            if (found == LookUp::Found)
                customer = c.Cust_Name + QStringLiteral("\r\n") + c.Address + QStringLiteral("\r\n") + c.City;
        }
        job.templateName = production ? QStringLiteral("Garansi") : QStringLiteral("Adjust");
        job.caption = QStringLiteral("Laporan Adjustment")
                      + (m_tipe == QLatin1String("G")   ? QStringLiteral("Hasil Produksi")
                         : m_tipe == QLatin1String("R") ? QStringLiteral("Pemakaian")
                                                        : QStringLiteral("Adjustment"));
        job.parameters = {{QStringLiteral("PPN"), QStringLiteral("0")},
                          {QStringLiteral("DIBUAT"), oSystem->userid},
                          {QStringLiteral("PT"), sReportCompany},
                          {QStringLiteral("Keterangan"), a.Uraian},
                          {QStringLiteral("Setuju"), a.Approve}};
        // Customer is added for both production kinds even when it is empty.
        if (production)
            job.parameters << qMakePair(QStringLiteral("Title"), m_tipe == QLatin1String("G") ? QStringLiteral("HASIL PRODUKSI")
                                                                                            : QStringLiteral("PEMAKAIAN PRODUKSI"))
                           << qMakePair(QStringLiteral("Customer"), customer);
        return true;
    });
}

#include "moc_frmAdjust.cpp"
