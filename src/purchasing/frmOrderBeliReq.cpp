/*
 * Drives the list of purchase requests, which can also be opened as a picker. Toolbar and keys
 * lead to printing, approval, cancelling and recomputation, carried out through the data class
 * behind the list or through DocumentServices. The data class holds the shared state: the current
 * request and the period. Choosing a period goes through periodValues, which proposes the dates,
 * and applyPeriod, which stores them, reopens the data for the mode in use and binds the grid
 * again.
 */
#include "purchasing/frmOrderBeliReq.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Connection.h"
#include "platform/ui/ToolBar.h"

#include <QTableView>

frmOrderBeliReq::frmOrderBeliReq()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Request Pembelian"), QStringLiteral("INV_PR"), QStringLiteral("Order Request")))
{
    setObjectName(QStringLiteral("frmOrderBeliReq"));
    // PrintRequest asks right 4 of INV_PR itself, so this button has no check of its own; the
    // priced print must pass right 5 first and then right 4 as well.
    addToolButton(QStringLiteral("tlbTanpa"), QStringLiteral("Tanpa Harga"), [this] { PrintRequest(QStringLiteral("0")); },
                  QStringLiteral("Print tanpa harga"));
    addToolButton(
        QStringLiteral("tlbHarga"), QStringLiteral("Dengan Harga"),
        [this] {
            // The prices only for the operator who may see them; refused without a word.
            if (oSystem->AllowAccess(QStringLiteral("INV_PR"), 5, false))
                PrintRequest(QStringLiteral("1"));
        },
        QStringLiteral("Print dengan harga"));
    addToolButton(QStringLiteral("Approve"), QStringLiteral("Approve"), [this] { dataClass()->ApproveTrans(true); });
    addToolButton(QStringLiteral("UnApprove"), QStringLiteral("Un Approv"), [this] { dataClass()->ApproveTrans(false); });
    tdbGrid->setToolTip(QStringLiteral("F6=Show Order, F9 = Cancel PR, F12=Recal"));
}

frmOrderBeliReq::~frmOrderBeliReq() = default;

QList<DocumentListWindow::ListKey> frmOrderBeliReq::listKeys()
{
    return {
        {Qt::Key_F3, Both, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")},
        drillDownKey(Qt::Key_F6, Both, QStringLiteral("PR"), QStringLiteral("INV_ORDER_BELI")),
        {Qt::Key_F9, Both, [this] {
             cancelOrRestore({QStringLiteral("Inv_Order_Request"), QStringLiteral("Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"),
                              QStringLiteral("Apakah Anda Yakin Untuk Mengembalikan Order yang sudah Cancel ini ?"),
                              [](const QString& number, bool* ok) {
                                  // Completeness is asked under the same document code, PR, that
                                  // F6 and F12 use.
                                  return documents::DocumentServices::isComplete(QStringLiteral("PR"), number, ok);
                              }});
         }, {}, QStringLiteral("Batal / kembalikan")},
        {Qt::Key_F12, Both, [this] { RecomputeStates(); }, {}, QStringLiteral("Hitung ulang status")},
    };
}

void frmOrderBeliReq::periodValues(QDate* from, QDate* to, QString* partner) const
{
    // A picker works on its caller's data class, whose period may never have been set.
    const QDate today = oSystem->today();
    *from = dataClass()->Periode1.isValid() ? dataClass()->Periode1 : today;
    *to = dataClass()->Periode2.isValid() ? dataClass()->Periode2 : today;
    // Requests are chosen by period alone, so no partner is proposed here and applyPeriod ignores
    // the one it is given.
    partner->clear();
}

void frmOrderBeliReq::applyPeriod(const QDate& from, const QDate& to, const QString&)
{
    clsOrderBeliReq* d = dataClass();
    d->Periode1 = from;
    d->Periode2 = to;
    if (isLookUp()) {
        // A picker stays a picker: only approved open requests, now of the chosen period.
        d->LookUpInPeriod = true;
        d->OpenDataLookUp();
    } else {
        d->OpenData();
    }
    // Either open above may fail; the grid is then not bound again.
    if (oSystem->IsError())
        return;
    rebind();
}

bool frmOrderBeliReq::refuseDelete()
{
    // Asked before the base class's own checks, so a posted request gets this message first. True
    // means the deletion is refused.
    if (rowPosted()) {
        oSystem->SayAlert(QStringLiteral("Transaksi ini telah mengalami posting data...!!!"));
        return true;
    }
    return DocumentListWindow::refuseDelete();
}

QString frmOrderBeliReq::deleteQuestion() const
{
    return QStringLiteral("Delete This '") + rowNumber() + QStringLiteral("' Order Request ?");
}

void frmOrderBeliReq::PrintRequest(const QString& sType)
{
    // The row is tested first: on an empty list the method ends before any right is asked.
    if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_PR"), 4, true))
        return;
    // Must come before the job is filled, because the number, VAT, remarks and contact are read
    // from the data class below.
    getData();
    clsOrderBeliReq* r = dataClass();
    // Three lines of text: with phone 123 and fax 456 the second one reads "TEL.123 ( HUNTING ),
    // FAX. 456".
    const QString address = sLoAlamat + QStringLiteral("\r\nTEL.") + sLoTelp + QStringLiteral(" ( HUNTING ), ")
                            + QStringLiteral("FAX. ") + sLoFax + QStringLiteral("\r\nEmail. ") + sLoEmail;
    documents::PrintJob job;
    job.templateName = QStringLiteral("OrderBeliReq");
    job.caption = QStringLiteral("Laporan Order Request Pembelian");
    job.number = r->NoFaktur;
    job.parameters = {{QStringLiteral("PPN"), QString::number(r->PPN)},
                      {QStringLiteral("DIBUAT"), oSystem->userid},
                      {QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("Keterangan"), r->Uraian},
                      {QStringLiteral("ALAMAT"), address},
                      {QStringLiteral("Contact"), r->Contact},
                      {QStringLiteral("Type"), sType}};
    documents::DocumentServices::print(job);
}

void frmOrderBeliReq::RecomputeStates()
{
    // Tested before the question, so the operator is not asked to confirm a recompute that cannot
    // run.
    if (!data() || !documents::DocumentServices::hasRangeRecompute(QStringLiteral("PR")))
        return;
    if (!oSystem->AskDialog(QStringLiteral("Hitung Kembali semua request Order pada bulan ini ?")))
        return;
    const QDate today = oSystem->today();
    clsOrderBeliReq* d = dataClass();
    // Each end falls back to today separately: with only Periode1 set, to the 1st, and today the
    // 20th, the range runs from the 1st to the 20th.
    documents::DocumentServices::recomputeRange(QStringLiteral("PR"), d->Periode1.isValid() ? d->Periode1 : today,
                                                d->Periode2.isValid() ? d->Periode2 : today);
    // The states may have changed in the database, so the list is read again.
    RefreshData();
}

#include "moc_frmOrderBeliReq.cpp"
