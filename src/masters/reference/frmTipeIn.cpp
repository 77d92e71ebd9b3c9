/*
 * Builds the product type entry form from the pattern's code box and name box, closed by save and
 * cancel.
 */
#include "masters/reference/frmTipeIn.h"

frmTipeIn::frmTipeIn()
{
    setObjectName(QStringLiteral("frmTipeIn"));
    setWords(QStringLiteral("Tipe"), QStringLiteral("Tipe Produk"));
    txtEntri0 = addCodeBox(QStringLiteral("Tipe Id :"));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"));
    addSaveCancel();
}

#include "moc_frmTipeIn.cpp"
