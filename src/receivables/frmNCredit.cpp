#include "receivables/frmNCredit.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"
#include "printing/mdlTerbilang.h"

#include <QTableView>

frmNCredit::frmNCredit()
    : OneAmountNoteListOf({QStringLiteral("Nota Credit"), QStringLiteral("INV_NC"),
                           QStringLiteral("Data ini adalah retur penjualan, hapus dari daftar retur penjualan...!!!")})
{
    setObjectName(QStringLiteral("frmNCredit"));
}

void frmNCredit::afterBind() { showSettledToInvoiceViewers(); }

void frmNCredit::PrintNote()
{
    auto start = startPrint(PrintNeeds::Partner, {.templateName = QStringLiteral("NotaCredit"), .caption = QStringLiteral("Laporan Nota Credit")});
    if (!start)
        return;
    const clsNCredit* n = dataClass();
    // The amount in the note's own currency; the number and date from the note's own row of the sales table
    // (the older notes are not in the receivable ledger the credit notes' rows come from).
    const failure::Doing naming(documents::DocumentServices::printDoing(start->job.caption, start->job.number));
    const std::optional<QString> unit = documents::currencyWord(n->CurrencyId);
    if (!unit)
        return;
    const QString words = mdlTerbilang::Terbilang(n->JUMLAH, *unit, QString());
    start->job.number = n->NoFaktur;
    start->job.parameters =
        documents::partnerNoteParameters(*start->partner, {QString(), n->Tanggal, n->DueDate, n->CurrencyId, n->JUMLAH, words, n->Uraian});
    documents::printReportRows(start->job, [](clsReport& report) { report.OpenNCredit(clsReport::NoteTable::Documents); });
}

#include "moc_frmNCredit.cpp"
