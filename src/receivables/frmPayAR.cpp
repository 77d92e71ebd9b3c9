/*
 * Receivables variant of the shared validation list: it hands the base class the title, rights
 * code, mode "V_AR" and print wording, and ties the print rows to clsReport::OpenValidasi, leaving
 * the list's behaviour to the base.
 */
#include "receivables/frmPayAR.h"

#include "receivables/PayARSave.h"

frmPayAR::frmPayAR()
    : ValidationListWindowOf({QStringLiteral("Validasi Piutang"), QStringLiteral("INV_VALIDASI_AR"), QStringLiteral("V_AR"),
                              QStringLiteral("F6=View Kas"), validation::takenOverText()})
{
    setObjectName(QStringLiteral("frmPayAR"));
}

frmPayAR::~frmPayAR() = default;

frmPayAR::PrintWords frmPayAR::printWords() const
{
    return {QStringLiteral("Validasi"), QStringLiteral("Laporan Nota Validasi"), QStringLiteral("DIBUAT")};
}

void frmPayAR::registerPrints() { registerValidationRows(QStringLiteral("Validasi"), &clsReport::OpenValidasi); }

#include "moc_frmPayAR.cpp"
