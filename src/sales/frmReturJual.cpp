/*
 * Shows the list of sales returns and runs the actions on its current row. The constructor adds
 * print, posting and approval to the toolbar; the print entries pass through a right check before
 * PrintReturJual builds the job. Printing works out discount, VAT and total from the return's
 * header, and words the total for the priced form. Approval hands the data class the state the
 * operator had before him, then reads the list again. Deletion puts the closed-period and posted
 * tests in front of the base window's own.
 */
#include "sales/frmReturJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/mdlTerbilang.h"

#include <QMenu>
#include <QTableView>
#include <QToolButton>

frmReturJual::frmReturJual()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Retur Penjualan"), QStringLiteral("INV_RETUR_JUAL"), QStringLiteral("Invoice")))
{
    setObjectName(QStringLiteral("frmReturJual"));
    tlbMenu->addSeparator();
    addPrintMenu(QStringLiteral("Print"), QStringLiteral("Print"),
                 {{QStringLiteral("tlbTanpa"), QStringLiteral("Tanpa Harga"), [this] { printChosen(QStringLiteral("tlbTanpa")); }},
                  {QStringLiteral("tlbHarga"), QStringLiteral("Dengan Harga"), [this] { printChosen(QStringLiteral("tlbHarga")); }}});
    addPostingButtons();
    addToolButton(QStringLiteral("Approve"), QStringLiteral("Approve"), [this] { ApproveReturn(); });
}

frmReturJual::~frmReturJual() = default;

QList<DocumentListWindow::ListKey> frmReturJual::listKeys()
{
    return {{Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")}};
}

// Turns the menu key into the print type. The priced entry gives "1" after the right check, and a
// refused right ends here without printing the unpriced form instead. Any other key falls through
// to "0", so an unknown key does not show prices.
void frmReturJual::printChosen(const QString& key)
{
    if (key.compare(QStringLiteral("tlbHarga"), Qt::CaseInsensitive) == 0) {
        if (oSystem->AllowAccess(QStringLiteral("INV_AR"), 5, true))
            PrintReturJual(QStringLiteral("1"));
        return;
    }
    PrintReturJual(QStringLiteral("0"));
}

bool frmReturJual::refuseDelete()
{
    // The date is tested before the posting, so a posted return of a closed period is refused with
    // the period's message.
    if (rowDate() <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
        return true;
    }
    if (rowPosted())
        return refusePosted();
    return MasterListWindow::refuseDelete();
}

void frmReturJual::ApproveReturn()
{
    clsReturJual* r = rowInState(false);
    if (!r)
        return;
    static const DocumentApproval rule{.module = QStringLiteral("INV_ADJUST_APPROVE"),
                                       .approvedBy = QStringLiteral("Maaf!, transaksi ini telah disetujui oleh "),
                                       .noRight = QStringLiteral("Maaf!, Anda tidak berhak menyetujui transaksi ini...!!!")};
    // The return as this operator sees it: one changed on another workstation meanwhile is not approved.
    const QString seen = clsReturJual::approvalState(*r->DataSource(0));
    if (!rule.confirmed(true, r->ApproveBy))
        return;
    // The list is read again whatever came of the approval, so the row shows the stored state and
    // not the one assumed here.
    r->ApproveSeen(seen);
    RefreshData();
}

void frmReturJual::PrintReturJual(const QString& sType)
{
    // The lambda holds sType by reference, so it has to run before PrintReturJual returns.
    printDocument([&sType](clsReturJual& r, documents::PrintJob& job) {
        // The VAT as the credit note over the return states it (rupiah VAT in whole rupiah).
        const double discount = r.DataSource(0)->number(QStringLiteral("JlhDisc"));
        // The discount comes off before the VAT: 1,000,000 less 100,000 gives a base of 900,000,
        // at 11 percent a VAT of 99,000 and an amount of 999,000. NILAIPPN below is the difference
        // of the last two, so the printed figures add up.
        const double base = r.DataSource(0)->number(QStringLiteral("JlhFaktur")) - discount;
        const double amount = base + documents::vatOf(base, r.PPN, r.CurrencyId.trimmed());
        // The priced print words the amount in the return's currency, as the credit note over it does.
        QString words;
        if (sType == QLatin1String("1")) {
            // A currency without a word stops the priced print. The unpriced one does not ask for
            // it and leaves the words empty.
            const std::optional<QString> unit = documents::currencyWord(r.CurrencyId);
            if (!unit)
                return false;
            words = mdlTerbilang::Terbilang(amount, *unit, QString());
        }
        job.templateName = QStringLiteral("ReturJual");
        job.caption = QStringLiteral("Laporan Retur Penjualan");
        job.parameters = {{QStringLiteral("PT"), sReportCompany},
                          {QStringLiteral("TERBILANG"), words + QStringLiteral("\r\n\r\n") + r.Uraian},
                          {QStringLiteral("PPN"), QString::number(r.PPN)},
                          {QStringLiteral("DIBUAT"), oSystem->userid},
                          {QStringLiteral("TYPE"), sType},
                          // Under the lines' total: the discount, the VAT on what is left and the amount with it,
                          // which the words state.
                          {QStringLiteral("DISC"), discount == 0 ? QStringLiteral("0") : documents::PrintJob::amount(discount)},
                          {QStringLiteral("NILAIPPN"), documents::PrintJob::amount(amount - base)},
                          {QStringLiteral("TOTAL"), documents::PrintJob::amount(amount)}};
        return true;
    });
}

#include "moc_frmReturJual.cpp"
