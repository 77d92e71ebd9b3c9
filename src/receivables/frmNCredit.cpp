#include "receivables/frmNCredit.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/reference/clsCurrency.h"
#include "platform/ui/ToolBar.h"
#include "printing/mdlTerbilang.h"

#include <QLocale>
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
    const auto start = startPrint(PrintNeeds::Partner);
    if (!start)
        return;
    const clsNCredit* n = dataClass();
    const PartnerRelation& customer = *start->partner;
    const QString unit = documents::currencyWord(n->CurrencyId);
    documents::PrintJob job;
    job.templateName = QStringLiteral("NotaCredit");
    job.caption = QStringLiteral("Laporan Nota Credit");
    job.number = n->NoFaktur;
    // The amount in the note's own currency.
    job.parameters = {{QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("Tanggal"), n->Tanggal.toString(QStringLiteral("dd-MMM-yyyy"))},
                      {QStringLiteral("Customer"), customer.name()},
                      {QStringLiteral("Alamat"), customer.Address + QLatin1Char(' ') + customer.City},
                      {QStringLiteral("JthTempo"), n->DueDate.toString(QStringLiteral("dd-MMM-yyyy"))},
                      {QStringLiteral("Jumlah"), n->CurrencyId + QLatin1Char(' ') + QLocale(QLocale::English).toString(n->JUMLAH, 'f', 2)},
                      {QStringLiteral("Terbilang"), mdlTerbilang::Terbilang(n->JUMLAH, unit, QString())},
                      {QStringLiteral("Keterangan"), n->Uraian},
                      {QStringLiteral("DiBuat"), oSystem->userid}};
    documents::DocumentServices::print(job);
}
