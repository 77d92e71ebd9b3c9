#include "payables/frmDB.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/clsBP.h"
#include "payables/NotePrint.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"

#include <QTableView>

frmDB::frmDB()
    : LedgerDocumentListOf({.caption = QStringLiteral("Nota Debet"), .rightsModule = QStringLiteral("INV_ND"), .editRight = -1},
                           QStringLiteral("R"))
{
    setObjectName(QStringLiteral("frmDB"));
    tlbMenu->addSeparator();
    addPrintMenu(QStringLiteral("Print"), QStringLiteral("Print"),
                 {{QStringLiteral("tlbInvoice"), QStringLiteral("Nota Debet"), [this] { PrintNotaDebet(); }},
                  {QStringLiteral("tlbFakturPajak"), QStringLiteral("Faktur Pajak"), [this] { PrintTaxReturn(); }}});
    addPostingButtons();
    tdbGrid->setToolTip(QStringLiteral("F6=Show Validation"));
}

frmDB::~frmDB() = default;

QList<DocumentListWindow::ListKey> frmDB::listKeys()
{
    return {periodKey(), drillDownKey(Qt::Key_F6, Both, QStringLiteral("AP"))};
}

DocumentListWindow::PrintPreamble frmDB::printPreamble() const
{
    // A tax identity not found is told with the error state cleared, as this list always has.
    return {.module = QStringLiteral("INV_ND"),
            .partner = PrintPartner::Supplier,
            .partnerMissing = QStringLiteral("Data Supplier tidak temukan...!!!"),
            .taxMissing = QStringLiteral("Data Pajak Supplier tidak ditemukan...!!!"),
            .taxMissingClearsError = true};
}

void frmDB::PrintNotaDebet()
{
    if (!startPrint(PrintNeeds::Row))
        return;
    const clsDB* n = dataClass();
    // The note's row of the payable table.
    printDebitNote(QStringLiteral("Laporan Nota Hutang"),
                   {n->NoFaktur, n->VENDOR_ID, n->CurrencyId, n->Uraian, n->Tanggal, n->DueDate, n->JUMLAH - n->JlhDisc + n->JlhPPN},
                   clsReport::NoteTable::Ledger);
}

void frmDB::printDebitNote(const QString& caption, const payables::SupplierNote& note, clsReport::NoteTable table)
{
    documents::PrintJob job;
    if (!payables::supplierNoteJob(QStringLiteral("NotaDebet"), caption, note, job))
        return;
    documents::printReportRows(job, [table](clsReport& report) { report.OpenNDebit(table); });
}

void frmDB::PrintTaxReturn()
{
    const clsDB* n = dataClass();
    // The supplier sells, the company buys. A note without a tax invoice of its own prints without numbers,
    // dated today at rate 1.
    const auto start = startTaxReturn({.caption = QStringLiteral("Laporan Faktur Pajak Retur Pembelian"), .partnerSells = true},
                                      [n] { return documents::noteTaxNumbers(*n); });
    // Returned goods of a note over returns, the note itself otherwise; the credit notes print the same
    // template from their own rows.
    if (start)
        documents::printReportRows(start->job, [n](clsReport& report) { report.OpenPajakReturBeli(n->IsAPModul); });
}

#include "moc_frmDB.cpp"
