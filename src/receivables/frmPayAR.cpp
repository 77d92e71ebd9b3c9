#include "receivables/frmPayAR.h"

#include "receivables/PayARSave.h"

frmPayAR::frmPayAR()
    : ValidationListWindowOf({QStringLiteral("Validasi Piutang"), QStringLiteral("INV_VALIDASI_AR"), QStringLiteral("V_AR"),
                              QStringLiteral("F6=View Kas"), validation::takenOverText()})
{
    setObjectName(QStringLiteral("frmPayAR"));
}

frmPayAR::~frmPayAR() = default;

void frmPayAR::fillPrint(documents::PrintJob& job)
{
    job.templateName = QStringLiteral("Validasi");
    job.caption = QStringLiteral("Laporan Nota Validasi");
    // The company on top, the operator under "Dibuat oleh" and the validation's remark, as the payable side prints them.
    job.parameters = {{QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("DIBUAT"), oSystem->userid},
                      {QStringLiteral("Keterangan"), dataClass()->Uraian}};
}

void frmPayAR::registerPrints() { registerValidationRows(QStringLiteral("Validasi"), &clsReport::OpenValidasi); }

#include "moc_frmPayAR.cpp"
