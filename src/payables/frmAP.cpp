/*
 * Shows the supplier invoices on the shared document list and adds printing, range posting and the
 * tax-invoice editor to it. The editor is reached by name through the OpenerRegistry, so its
 * button follows what is registered. A print has two halves joined by the key "NotaHutang":
 * PrintInvoice supplies the header values, and the callback from registerPrints supplies the rows.
 */
#include "payables/frmAP.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "payables/NotePrint.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"

#include <QTableView>

frmAP::frmAP()
    : LedgerDocumentListOf(
          {.caption = QStringLiteral("Nota Hutang"), .rightsModule = QStringLiteral("INV_AP"), .editRight = -1, .deleteWord = QStringLiteral("Nota Hutang")},
          QStringLiteral("B"))
{
    setObjectName(QStringLiteral("frmAP"));
    addToolButton(QStringLiteral("tlbPrint"), QStringLiteral("Print"), [this] { PrintInvoice(); });
    addPostingButtons(QStringLiteral("tlbPosting"), QStringLiteral("tlbUnPost"));
    addToolButton(QStringLiteral("tlbEditFP"), QStringLiteral("Edit FP"), [this] { EditTaxInvoice(); });
    tdbGrid->setToolTip(QStringLiteral("F6=View Validasi , F7=Show Panjar Offset"));
    // Comes after the buttons are added, because it looks "tlbEditFP" up by name and does nothing
    // when it is not found.
    openersChanged();
}

frmAP::~frmAP() = default;

void frmAP::afterBind() { openersChanged(); }

void frmAP::openersChanged()
{
    // "Edit FP" only once its editor is there.
    if (QAction* a = tlbMenu->button(QStringLiteral("tlbEditFP")))
        a->setEnabled(OpenerRegistry::instance().has(QStringLiteral("frmAPEditFP")));
}

QList<DocumentListWindow::ListKey> frmAP::listKeys()
{
    return {
        periodKey(),
        drillDownKey(Qt::Key_F6, Both, QStringLiteral("AP")),
        drillDownKey(Qt::Key_F7, Both, QStringLiteral("PJAP")),
    };
}

void frmAP::EditTaxInvoice()
{
    // The tests stop at the first that fails: without a registered editor the right is not even
    // asked for.
    if (!OpenerRegistry::instance().has(QStringLiteral("frmAPEditFP")) || !oSystem->AllowAccess(QStringLiteral("INV_AP"), 1, true)
        || !hasRow())
        return;
    getData();
    // Only an invoice of a period still open.
    if (closeDateRefuses(dataClass()->Tanggal))
        return;
    OpenerRegistry::instance().open(QStringLiteral("frmAPEditFP"),
                                    {{QStringLiteral("number"), dataClass()->NoFaktur}, {QStringLiteral("currency"), dataClass()->CurrencyId}});
}

void frmAP::PrintInvoice()
{
    if (!startPrint(PrintNeeds::Row))
        return;
    const clsAP* n = dataClass();
    documents::PrintJob job;
    // The amount is the net total: 1,000,000 less a discount of 50,000 plus VAT of 104,500 prints
    // as 1,054,500.
    if (!payables::supplierNoteJob(QStringLiteral("NotaHutang"), QStringLiteral("Laporan Nota Hutang"),
                                   {n->NoFaktur, n->VENDOR_ID, n->CurrencyId, n->Uraian, n->Tanggal, n->DueDate,
                                    n->JUMLAH - n->JlhDisc + n->JlhPPN},
                                   job))
        return;
    // Printing neither tests nor changes the posted state.
    documents::DocumentServices::print(job);
}

void frmAP::registerPrints()
{
    documents::DocumentServices::registerRows(QStringLiteral("NotaHutang"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenNHutang();
        // The returned pointer points at the record set but shares ownership of the report, so the
        // report lives as long as the rows are held.
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}

#include "moc_frmAP.cpp"
