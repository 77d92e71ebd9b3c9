#include "payables/NotePrint.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "masters/pattern/LookUp.h"
#include "printing/mdlTerbilang.h"

#include <QLocale>

namespace payables {

bool supplierNoteJob(const QString& templateName, const QString& caption, const SupplierNote& note, documents::PrintJob& job)
{
    // A read that failed is told as such, never printed as a supplier not found nor as an amount in Rupiah.
    clsSupplier supplier;
    if (const LookUp found = lookUp(supplier, note.vendorId); found != LookUp::Found) {
        if (found == LookUp::NotRead)
            return false;
        sErrMsg.clear();
        oSystem->SayAlert(QStringLiteral("Data Supplier tidak temukan...!!!"));
        return false;
    }
    const std::optional<QString> unit = documents::currencyWord(note.currencyId);
    if (!unit)
        return false;
    nErrNo = 0;
    sErrMsg.clear();
    job.templateName = templateName;
    job.caption = caption;
    job.number = note.number;
    job.parameters = {{QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("Tanggal"), note.date.toString(QStringLiteral("dd-MMM-yyyy"))},
                      {QStringLiteral("Customer"), supplier.Vendor_Name},
                      // The shipped templates show the addressee under this name.
                      {QStringLiteral("Supplier"), supplier.Vendor_Name},
                      {QStringLiteral("Alamat"), supplier.Address + QLatin1Char(' ') + supplier.City},
                      {QStringLiteral("JthTempo"), note.dueDate.toString(QStringLiteral("dd-MMM-yyyy"))},
                      {QStringLiteral("Jumlah"), note.currencyId + QLatin1Char(' ') + QLocale(QLocale::English).toString(note.amount, 'f', 2)},
                      {QStringLiteral("Terbilang"), mdlTerbilang::Terbilang(note.amount, *unit, QString())},
                      {QStringLiteral("Keterangan"), note.remark},
                      // "Dibuat oleh": the operator who prints it, as the customer notes show it.
                      {QStringLiteral("DiBuat"), oSystem->userid}};
    return true;
}

}  // namespace payables
