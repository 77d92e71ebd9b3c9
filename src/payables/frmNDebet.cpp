#include "payables/frmNDebet.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "payables/NotePrint.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"

#include <QTableView>

frmNDebet::frmNDebet()
    : OneAmountNoteListOf({QStringLiteral("Nota Debet"), QStringLiteral("INV_ND"),
                           QStringLiteral("Data ini adalah retur pembelian, hapus dari daftar retur pembelian...!!!")})
{
    setObjectName(QStringLiteral("frmNDebet"));
}

void frmNDebet::PrintNote()
{
    if (!startPrint(PrintNeeds::Row))
        return;
    const clsNDebet* n = dataClass();
    documents::PrintJob job;
    if (!payables::supplierNoteJob(QStringLiteral("NotaDebet"), QStringLiteral("Laporan Nota Debet"),
                                   {n->NoFaktur, n->VENDOR_ID, n->CurrencyId, n->Uraian, n->Tanggal, n->DueDate, n->JUMLAH}, job))
        return;
    // The note's row of the purchase table; the current notes of the same template are read elsewhere.
    documents::printReportRows(job, [](clsReport& report) { report.OpenNDebit(clsReport::NoteTable::Documents); });
}
