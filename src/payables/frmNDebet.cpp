/*
 * Lists the older debit notes and prints them through frmDB's static printDebitNote, so both lists
 * share one print path.
 */
#include "payables/frmNDebet.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "payables/frmDB.h"
#include "platform/ui/ToolBar.h"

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
    // JUMLAH goes in alone: for 1000 less 50 discount plus 95 VAT frmDB would pass 1045, this list
    // passes 1000.
    const clsNDebet* n = dataClass();
    // The note's row of the purchase table, its amount as it stands.
    frmDB::printDebitNote(QStringLiteral("Laporan Nota Debet"),
                          {n->NoFaktur, n->VENDOR_ID, n->CurrencyId, n->Uraian, n->Tanggal, n->DueDate, n->JUMLAH},
                          clsReport::NoteTable::Documents);
}

#include "moc_frmNDebet.cpp"
