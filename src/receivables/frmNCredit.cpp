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

void frmNCredit::afterBind()
{
    const bool shown = oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 3, false);
    const ui::ColumnLayout layout = dataClass()->ListField();
    for (int c = 0; c < layout.size(); ++c)
        if (layout[c].field == QLatin1String("Total_Faktur") || layout[c].field == QLatin1String("Bayar")
            || layout[c].field == QLatin1String("Lunas"))
            tdbGrid->setColumnHidden(c, !shown);
}

void frmNCredit::PrintNote()
{
    if (!printableRow(QStringLiteral("INV_NC")))
        return;
    const clsNCredit* n = dataClass();
    clsCustomer customer;
    if (!printPartner(customer, n->CUST_ID, QStringLiteral("Data Customer tidak temukan...!!!")))
        return;
    const QString unit = documents::currencyWord(n->CurrencyId);
    documents::PrintJob job;
    job.templateName = QStringLiteral("NotaCredit");
    job.caption = QStringLiteral("Laporan Nota Credit");
    job.number = n->NoFaktur;
    // The amount in the note's own currency.
    job.parameters = {{QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("Tanggal"), n->Tanggal.toString(QStringLiteral("dd-MMM-yyyy"))},
                      {QStringLiteral("Customer"), customer.Cust_Name},
                      {QStringLiteral("Alamat"), customer.Address + QLatin1Char(' ') + customer.City},
                      {QStringLiteral("JthTempo"), n->DueDate.toString(QStringLiteral("dd-MMM-yyyy"))},
                      {QStringLiteral("Jumlah"), n->CurrencyId + QLatin1Char(' ') + QLocale(QLocale::English).toString(n->JUMLAH, 'f', 2)},
                      {QStringLiteral("Terbilang"), mdlTerbilang::Terbilang(n->JUMLAH, unit, QString())},
                      {QStringLiteral("Keterangan"), n->Uraian},
                      {QStringLiteral("DiBuat"), oSystem->userid}};
    documents::DocumentServices::print(job);
}
