#include "masters/partners/frmSupplierIn.h"

frmSupplierIn::frmSupplierIn()
    : PartnerRelationIn(QStringLiteral("S"), QStringLiteral("Vendor"), QStringLiteral("Supplier Id"),
                        QStringLiteral("Nama Supplier "))
{
    setObjectName(QStringLiteral("frmSupplierIn"));
}

#include "moc_frmSupplierIn.cpp"
