/*
 * Ties the shared down-payment picker to clsDPAP, with VENDOR_ID as its partner field.
 */
#include "payables/frmLookDPAP.h"

frmLookDPAP::frmLookDPAP(QWidget* parent) : DownPaymentPickerOf(parent, &clsDPAP::VENDOR_ID)
{
    setObjectName(QStringLiteral("frmLookDPAP"));
    setWindowTitle(QStringLiteral("Panjar Pembelian"));
    resize(824, 574);
}

#include "moc_frmLookDPAP.cpp"
