/*
 * Sets up the customer receipt list and adds its own actions: printing, taking back the printed
 * mark and recording who confirmed. PrintReceipt and ConfirmBy need a current row and load it into
 * the data class before using it, while CancelPrint describes its steps as callbacks and leaves
 * running them to runCancel.
 */
#include "receivables/frmTT_Cust.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/ToolBar.h"

#include <QTableView>

namespace {
// Used for the list's rights as well as for the check in CancelPrint, so both ask about the same
// module.
const QString kCustReceiptModule = QStringLiteral("INV_CUST_TT");
}

// Designated initialisers must follow the order in which the settings type declares its members;
// those left out keep their defaults.
frmTT_Cust::frmTT_Cust()
    : HandOverList({.caption = QStringLiteral("Tanda Terima Customer"),
                            .rightsModule = kCustReceiptModule,
                            .search = Search::Seek,
                            .enter = GridAction::Edit,
                            .doubleClick = GridAction::Edit,
                            .deleteWord = QStringLiteral("Tanda Terima")})
{
    setObjectName(QStringLiteral("frmTT_Cust"));
    addToolButton(QStringLiteral("tlbPrint"), QStringLiteral("Print"), [this] { PrintReceipt(); });
    addPostingButtons(QStringLiteral("tlbPosting"), QStringLiteral("tlbUnPost"));
    addToolButton(QStringLiteral("tlbConfirm"), QStringLiteral("Confirm By"), [this] { ConfirmBy(); });
    tdbGrid->setToolTip(QStringLiteral("F9 = Cancel Print"));
}

frmTT_Cust::~frmTT_Cust() = default;

QList<DocumentListWindow::ListKey> frmTT_Cust::listKeys()
{
    return {{Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")}, {Qt::Key_F9, Browser, [this] { CancelPrint(); }, {}, QStringLiteral("Batalkan cetak")}};
}

void frmTT_Cust::PrintReceipt()
{
    // The answer picks the template below: Yes gives "TTCust", No gives "TTCust_Full".
    const bool halfPage = oSystem->AskDialog(QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
    if (!hasRow())
        return;
    getData();
    clsTT_Cust* t = dataClass();
    // The delivery-note and tax numbers as they stand now; a failure has been shown and nothing is printed.
    if (!t->GenKeterangan())
        return;
    documents::PrintJob job;
    job.templateName = halfPage ? QStringLiteral("TTCust") : QStringLiteral("TTCust_Full");
    job.caption = QStringLiteral("Laporan Tanda Terima Invoice");
    job.number = t->NoFaktur;
    // Address and telephone travel as one parameter, the telephone on a second line.
    job.parameters = {{QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("Alamat"), sLoAlamat + QStringLiteral("\r\nTelp : ") + sLoTelp},
                      {QStringLiteral("Keterangan"), clsTT_Cust::emailFooter()},
                      {QStringLiteral("Kota"), sLoKotaAlias},
                      {QStringLiteral("Operator"), oSystem->userid}};
    printReceipt(job, &clsReport::OpenTTCust);
}

void frmTT_Cust::CancelPrint()
{
    CancelWork work;
    work.object = QStringLiteral("cetak ");
    work.allowed = [] { return oSystem->AllowAccess(kCustReceiptModule, 5, true); };
    work.decide = [this] {
        const clsTT_Cust* t = dataClass();
        // For a receipt without the mark no question is asked: refuseUnposted decides, and its
        // answer is negated because a refusal must come back as false, just like a No to the
        // question below.
        if (!t->Posted)
            return !refuseUnposted();
        return oSystem->AskDialog(QStringLiteral("Batal Print untuk Tanda Terima : ") + t->NoFaktur);
    };
    work.write = [this] { return dataClass()->UpdatePrint(true); };
    runCancel(work);
}

void frmTT_Cust::ConfirmBy()
{
    if (!hasRow())
        return;
    // The row is loaded first because its stored name is both the suggested answer and the value
    // the answer is compared with.
    getData();
    clsTT_Cust* t = dataClass();
    // No longer than the column keeps.
    const QString name = oSystem->InputBox(QStringLiteral("Confirm By"), QStringLiteral("Service"), t->ConfirmBy).left(100);
    // Cancel or an empty answer keeps what is stored; so does the same name.
    if (name.isEmpty() || name == t->ConfirmBy)
        return;
    // UpdateConfirmBy takes no argument, so the new name has to be in the object before the call.
    // The list is refreshed only if the write succeeds.
    t->ConfirmBy = name;
    if (t->UpdateConfirmBy())
        RefreshData();
}

#include "moc_frmTT_Cust.cpp"
