#include "payables/frmDB.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "payables/NotePrint.h"
#include "platform/db/Recordset.h"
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

void frmDB::PrintNotaDebet()
{
    if (!printableRow(QStringLiteral("INV_ND")))
        return;
    const clsDB* n = dataClass();
    documents::PrintJob job;
    if (!payables::supplierNoteJob(QStringLiteral("NotaDebet"), QStringLiteral("Laporan Nota Hutang"),
                                   {n->NoFaktur, n->VENDOR_ID, n->CurrencyId, n->Uraian, n->Tanggal, n->DueDate,
                                    n->JUMLAH - n->JlhDisc + n->JlhPPN},
                                   job))
        return;
    // The note's row of the payable table; the older notes of the same template are read elsewhere.
    clsReport report;
    report.setFaktur(n->NoFaktur);
    report.OpenNDebit(clsReport::NoteTable::Ledger);
    if (oSystem->IsError())
        return;
    documents::DocumentServices::printRows(job, report.DataSource(0));
}

void frmDB::PrintTaxReturn()
{
    if (!printableRow(QStringLiteral("INV_ND")))
        return;
    const clsDB* n = dataClass();
    clsSupplier supplier;
    if (!printPartner(supplier, n->VENDOR_ID, QStringLiteral("Data Supplier tidak temukan...!!!")))
        return;
    clsBP bp;
    if (!bp.FindDataTax(n->VENDOR_ID)) {
        nErrNo = 0;
        oSystem->SayAlert(QStringLiteral("Data Pajak Supplier tidak ditemukan...!!!"));
        return;
    }
    // A note without a tax invoice of its own prints without numbers, dated today at rate 1.
    clsDB tax;
    const bool own = tax.FindTaxNo(n->NoFaktur);
    documents::PrintJob job;
    job.templateName = QStringLiteral("ReturSTD");
    job.caption = QStringLiteral("Laporan Faktur Pajak Retur Pembelian");
    job.number = n->NoFaktur;
    // The supplier sells, the company buys.
    job.parameters = documents::taxReturnParameters(own ? tax.PajakNo : QString(), own ? tax.PajakJualNo : QString(), documents::partnerTaxParty(bp),
                                                    documents::companyTaxParty(), tax.PajakJualTgl, tax.PajakTgl, n->JlhPPN, tax.PajakKurs);
    // Returned goods of a note over returns, the note itself otherwise; the credit notes print the same
    // template from their own rows.
    clsReport report;
    report.setFaktur(n->NoFaktur);
    report.OpenPajakReturBeli(n->IsAPModul);
    if (oSystem->IsError())
        return;
    documents::DocumentServices::printRows(job, report.DataSource(0));
}
