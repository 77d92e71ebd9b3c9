/*
 * Builds the unit entry form from the pattern's code box and name box, the latter labelled as the
 * tax unit.
 */
#include "masters/reference/frmUOMIn.h"

frmUOMIn::frmUOMIn()
{
    setObjectName(QStringLiteral("frmUOMIn"));
    setWords(QStringLiteral("UOM"), QStringLiteral("Satuan Barang"));
    txtEntri0 = addCodeBox(QStringLiteral("Kode Satuan :"));
    txtEntri1 = addNameBox(QStringLiteral("Tax UOM :"));
    addSaveCancel();
}

#include "moc_frmUOMIn.cpp"
