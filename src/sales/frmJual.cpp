/*
 * Adds the sales actions to the generic document list: toolbar buttons and keys lead to methods
 * that work on the current row through dataClass(). Cancelling and restoring only describe their
 * steps in a CancelWork, which runCancel carries out. Prints and approvals are passed to the sales
 * services, whose true result makes the list refresh. The list is bound to one order through
 * OrderFilter, which prepareData sets and applyPeriod clears.
 */
#include "sales/frmJual.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/ValueFormat.h"
#include "sales/JualPrints.h"

#include <QInputDialog>
#include <QTableView>

namespace {

// Held in a function-local static, so it exists from first use and is shared by every window. The
// reference lets setViaPrompt assign to it.
frmJual::ViaPrompt& viaPrompt()
{
    static frmJual::ViaPrompt prompt;
    return prompt;
}

// Keeps a cancelled prompt (nullopt) apart from a confirmed empty text. A replacement prompt, when
// set, is asked instead and no dialog opens.
std::optional<QString> askVia(QWidget* parent, const QString& current)
{
    if (viaPrompt())
        return viaPrompt()(current);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QStringLiteral("Surat Jalan"), QStringLiteral("Surat Jalan VIA : "),
                                               QLineEdit::Normal, current, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

}  // namespace

// Applies to all windows at once; passing an empty function brings the input dialog back.
void frmJual::setViaPrompt(ViaPrompt prompt) { viaPrompt() = std::move(prompt); }

frmJual::frmJual()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Penjualan"), QStringLiteral("INV_JUAL"), QStringLiteral("Penjualan")))
{
    setObjectName(QStringLiteral("frmJual"));
    // Added straight to the toolbar and not through addToolButton, so no action is tied to it
    // here.
    tlbMenu->addButton(QStringLiteral("tlbSpare"), QString());
    addToolButton(QStringLiteral("tlbSJ"), QStringLiteral("S. Jalan"), [this] { PrintSuratJalan(); });
    addToolButton(QStringLiteral("tlbFaktur"), QStringLiteral("Faktur"), [this] { PrintFaktur(); });
    addPostingButtons(QStringLiteral("tlbPosting"), QStringLiteral("tlbUnPost"));
    addToolButton(QStringLiteral("tlbApprove"), QStringLiteral("Approve"), [this] { ApproveSale(); });
    addToolButton(QStringLiteral("tlbUnApprove"), QStringLiteral("Un Apprv"), [this] { UnApproveSale(); });
    addToolButton(QStringLiteral("tlbFCApprove"), QStringLiteral("FC Approve"), [this] { FinanceApprove(); });
    // Repeats keys bound in listKeys, so the two have to be changed together.
    tdbGrid->setToolTip(QStringLiteral("F7=VIA, F9=Cancel/Batal Surat Jalan, F12=RollBack Cancel"));
}

frmJual::~frmJual() = default;

void frmJual::prepareData(clsJual& d) const
{
    d.ID.clear();
    d.Tipe = QStringLiteral("S");
    // Carries the order this window was opened for into the data class, limiting the list to that
    // order's sales.
    d.OrderFilter = orderShown();
}

void frmJual::applyPeriod(const QDate& from, const QDate& to, const QString& partner)
{
    // Cleared before the base class applies the period; otherwise the new period would still be
    // narrowed to the old order.
    dataClass()->OrderFilter.clear();
    DocumentListWindowOf::applyPeriod(from, to, partner);
}

// The actions capture this window, so the returned list must not be used after the window is gone.
QList<DocumentListWindow::ListKey> frmJual::listKeys()
{
    return {
        {Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")},
        {Qt::Key_F5, Browser, [this] { swapNumber(QStringLiteral("S"), QStringLiteral("J"), true); }, QStringLiteral("frmCHFaktur"), QStringLiteral("Ganti nomor")},
        {Qt::Key_F7, Browser, [this] { EditVia(); }, {}, QStringLiteral("Ubah ekspedisi")},
        {Qt::Key_F9, Browser, [this] { CancelSale(); }, {}, QStringLiteral("Batalkan faktur")},
        {Qt::Key_F12, Browser, [this] { RollBackCancel(); }, {}, QStringLiteral("Kembalikan faktur yang dibatalkan")},
    };
}

// --- carrier text, number swap, cancellation --------------------------------------------------------------

void frmJual::EditVia()
{
    // Null means the current row is not in the state asked for, and the key then does nothing.
    clsJual* d = rowInState(true);
    if (!d)
        return;
    const std::optional<QString> answer = askVia(this, d->VIA);
    // A cancelled prompt and an empty answer both leave the stored text as it is.
    if (!answer || answer->isEmpty())
        return;
    // Written at once, as a single statement (a failure is shown there); the list shows it after the next
    // refresh.
    d->SaveVia(answer->trimmed());
}

// Nothing is cancelled while the work is being filled in; the steps run inside runCancel. They
// fetch dataClass() when called, so they see the sale as it stands then. Being local, work only
// has to live until runCancel returns.
void frmJual::CancelSale()
{
    CancelWork work;
    work.allowed = [] { return oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 4, true); };
    work.freshList = true;
    work.decide = [this] {
        const clsJual* d = dataClass();
        // The first obstacle met gives its own message and ends the decision: already cancelled,
        // not yet posted, or already invoiced. The question comes last, so it is asked only about
        // a sale that passed all three.
        if (d->IsCancel) {
            oSystem->SayAlert(QStringLiteral("Surat Jalan ini telah dibatalkan...!!!"));
            return false;
        }
        if (!d->Posted) {
            oSystem->SayAlert(QStringLiteral("Belum terjadi pengeluaran barang, data tidak dapat dicancel...!!!"));
            return false;
        }
        // Trimmed first, so a number made only of spaces counts as no invoice.
        if (!d->ARNo.trimmed().isEmpty()) {
            oSystem->SayAlert(QStringLiteral("Telah terjadi penerbitan faktur ") + d->ARNo.trimmed()
                              + QStringLiteral(", data tidak dapat dicancel lakukan retur penjualan...!!!"));
            return false;
        }
        const QString amount = ui::ValueFormat::number(d->Total, QStringLiteral("#,##0.00"));
        return oSystem->AskDialog(QStringLiteral("Batal No. Surat Jalan ") + d->NoFaktur + QStringLiteral(" dengan jumlah ") + amount
                                  + QStringLiteral(" ini ?"));
    };
    work.write = [this] { return dataClass()->CancelFaktur(); };
    runCancel(work);
    // Reached whether or not the sale was cancelled, so the keys work on the list again after the
    // dialogs.
    tdbGrid->setFocus();
}

void frmJual::RollBackCancel()
{
    CancelWork work;
    // Always true: this marks the run as taking a cancellation back, which CancelSale does not
    // set.
    work.restoring = [] { return true; };
    work.allowed = [] { return oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 4, true); };
    work.freshList = true;
    work.decide = [this] {
        const clsJual* d = dataClass();
        // The reverse of the first test in CancelSale: only a cancelled sale can be restored.
        if (!d->IsCancel) {
            oSystem->SayAlert(QStringLiteral("Surat Jalan ini tidak dibatalkan...!!!"));
            return false;
        }
        // The close date itself counts as closed: with 30 June closed, a sale of 30 June is
        // refused and one of 1 July goes on.
        if (d->Tanggal <= dCloseDate) {
            oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
            return false;
        }
        return oSystem->AskDialog(QStringLiteral("Apakah anda yakin untuk mengembalikan Faktur ") + d->NoFaktur
                                  + QStringLiteral(" ini keposisi normal...?"));
    };
    work.write = [this] { return dataClass()->RollBackCancel(); };
    work.done = [] { oSystem->SayAlert(QStringLiteral("Faktur Telah Kembali normal...!!!")); };
    runCancel(work);
    tdbGrid->setFocus();
}

// --- prints and approvals --------------------------------------------------------------------------------

// Each acts on the current sale; the print and approval rules themselves are the sales services'.

void frmJual::PrintSuratJalan()
{
    if (!hasRow())
        return;
    // Taken before printing, so the failure text and the later refresh message name the same
    // delivery.
    const QString number = shownRowKey();
    // Declared outside the block because the result is needed after it. The block ends the naming
    // before the refresh, so a failed refresh is not reported as a failed print.
    bool changed = false;
    {
        // A failure from the print's first step (its rights) on names the print and the delivery.
        const failure::Doing naming(documents::DocumentServices::printDoing(QStringLiteral("Laporan Surat Jalan"), number));
        // The customer's reference is read from the list's own record and passed beside the sale.
        changed = sales::PrintSuratJalan(*dataClass(), data()->DataSource(0)->text(QStringLiteral("CustRefNo")));
    }
    // The print and what it booked stand whatever the list shows now.
    if (changed)
        RefreshAfter(printStandsText(number));
}

// Follows the same steps as PrintSuratJalan, but the invoice needs nothing beyond the sale itself.
void frmJual::PrintFaktur()
{
    if (!hasRow())
        return;
    const QString number = shownRowKey();
    bool changed = false;
    {
        const failure::Doing naming(documents::DocumentServices::printDoing(QStringLiteral("Laporan Faktur"), number));
        changed = sales::PrintFaktur(*dataClass());
    }
    // A print that changed nothing leaves the list as it is, without another read.
    if (changed)
        RefreshAfter(printStandsText(number));
}

void frmJual::ApproveSale()
{
    // The row test comes first, so the service is never called without a current sale. The list is
    // read again only when the service returns true.
    if (hasRow() && sales::ApproveSale(*dataClass()))
        RefreshData();
}

void frmJual::UnApproveSale()
{
    if (hasRow() && sales::UnApproveSale(*dataClass()))
        RefreshData();
}

void frmJual::FinanceApprove()
{
    // Has its own service but the same rule: a false result leaves the list unrefreshed.
    if (hasRow() && sales::FinanceApprove(*dataClass()))
        RefreshData();
}

#include "moc_frmJual.cpp"
