/*
 * Builds the invoice list window and carries out its commands on the current row. Every entry of
 * the print menu ends in PrintChosen, while the function keys reach their handlers through
 * listKeys. PrintChosen, EditNotes and CancelUpload do nothing without a row. The latter two read
 * that row into the shared data class first and work from it there, so getData has to come before
 * its properties are used.
 */
#include "receivables/frmAR.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "core/frmNotes.h"
#include "platform/ui/ToolBar.h"

#include "receivables/ARPrints.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

frmAR::frmAR()
    : LedgerDocumentListOf({.caption = QStringLiteral("Nota Piutang"), .rightsModule = QStringLiteral("INV_AR"), .editRight = -1,
                            .deleteWord = QStringLiteral("Nota Piutang")},
                           QStringLiteral("S"))
{
    setObjectName(QStringLiteral("frmAR"));
    tlbMenu->addSeparator();
    QList<MenuEntry> prints;
    // The receipt keys are spelled with a small k here and with a capital one in PrintChosen,
    // which works because the comparison there ignores case. Each entry captures its own copy of
    // the key, since the loop variable is gone by the time the entry is chosen.
    for (const auto& [key, caption] : {std::pair{"tlbInvoice", "Invoice"}, std::pair{"tlbFakturPajak", "Faktur Pajak"},
                                       std::pair{"tlbkwitansi", "Kwitansi"}, std::pair{"tlbkwitansi2", "Kwitansi II"},
                                       std::pair{"tlbinvoice2", "Invoice II"}, std::pair{"tlbinvoice3", "Invoice III"}})
        prints.append({QString::fromLatin1(key), QString::fromLatin1(caption),
                       [this, name = QString::fromLatin1(key)] { PrintChosen(name); }});
    m_printMenu = addPrintMenu(QStringLiteral("tlbPrint"), QStringLiteral("Print"), prints);
    addPostingButtons(QStringLiteral("tlbPosting"), QStringLiteral("tlbUnPost"));
    tdbGrid->setToolTip(
        QStringLiteral("F6=View Validasi , F5=Show Panjar Offset, F7= Show Keterangan, F10= Cancel Upload E-Faktur"));
}

frmAR::~frmAR() = default;

void frmAR::afterBind()
{
    // What is billed and settled only for the operator who may view invoice amounts.
    showSettledToInvoiceViewers();
}

QList<DocumentListWindow::ListKey> frmAR::listKeys()
{
    return {
        {Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")},
        drillDownKey(Qt::Key_F5, Both, QStringLiteral("PJAR")),
        drillDownKey(Qt::Key_F6, Both, QStringLiteral("AR")),
        {Qt::Key_F7, Both, [this] { EditNotes(); }, {}, QStringLiteral("Ubah catatan")},
        {Qt::Key_F10, Both, [this] { CancelUpload(); }, {}, QStringLiteral("Batalkan upload")},
    };
}

void frmAR::PrintChosen(const QString& key)
{
    // Nothing to print on a list without a row (or whose rows could not be read).
    if (!hasRow())
        return;
    const auto is = [&key](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    clsAR& ar = *dataClass();
    // A failure from the print's first step (its right) on names the print and the invoice.
    const QString what = is("tlbKwitansi") || is("tlbKwitansi2") ? QStringLiteral("Cetak kwitansi ")
                         : is("tlbFakturPajak")                  ? QStringLiteral("Cetak faktur pajak ")
                                                                 : QStringLiteral("Cetak faktur ");
    // The object needs a name: an unnamed temporary would end with this statement, before the
    // print has begun.
    const failure::Doing naming(what + shownRowKey());
    bool changed = false;
    if (is("tlbInvoice"))
        changed = receivables::PrintFaktur(ar, QString());
    else if (is("tlbinvoice2"))
        changed = receivables::PrintBondedFaktur(ar, QStringLiteral("2"));
    else if (is("tlbinvoice3"))
        changed = receivables::PrintBondedFaktur(ar, QStringLiteral("3"));
    else if (is("tlbKwitansi"))
        changed = receivables::PrintKwitansi(ar, 1);
    else if (is("tlbKwitansi2"))
        changed = receivables::PrintKwitansi(ar, 2);
    else
        changed = receivables::PrintFakturPajak(ar);
    // The print functions answer whether they changed the invoice, and only then is the list read
    // again.
    if (changed)
        RefreshAfter(printStandsText(shownRowKey()));
}

// The dialog works on copies. The data class takes the new values only after a confirmed save, so
// a cancelled dialog changes nothing.
void frmAR::EditNotes()
{
    if (!hasRow())
        return;
    getData();
    clsAR* d = dataClass();
    frmNotes dlg(this);
    dlg.Notes = d->Notes;
    // No receive date yet (the zero date): the invoice date is proposed.
    dlg.NotesDate = d->NotesDate == clsAR::zeroDate() ? d->Tanggal : d->NotesDate;
    dlg.NotesPIC = d->NotesPIC;
    dlg.NotesUpdate = d->NotesUpdate;
    // Starts as false and is set only by the dialog's MeClose signal, so a dialog that closes
    // without sending it counts as not saved. It is tested after ShowMe, which therefore has to
    // return only once the dialog is done.
    bool saved = false;
    connect(&dlg, &frmNotes::MeClose, this, [&saved](bool ok) { saved = ok; });
    dlg.ShowMe(true);
    if (!saved)
        return;
    // NotesUpdate is handed to the dialog but not taken back; the three values here are the ones
    // that return from it.
    d->Notes = dlg.Notes;
    d->NotesDate = dlg.NotesDate;
    d->NotesPIC = dlg.NotesPIC;
    d->SaveNotes();
    RefreshData();
}

// The row is read before the question because the question names the invoice from the data class,
// and the same data class then carries out the cancelling.
void frmAR::CancelUpload()
{
    if (!hasRow())
        return;
    getData();
    if (!oSystem->AskDialog(QStringLiteral("Cancel Upload E-Faktur for this Invoice : ") + dataClass()->NoFaktur))
        return;
    dataClass()->CancelUpload();
}

#include "moc_frmAR.cpp"
