/*
 * Builds the area entry form from the pattern's code box and name box, closed by the save and
 * cancel buttons.
 */
#include "masters/reference/frmAreaIn.h"

frmAreaIn::frmAreaIn()
{
    setObjectName(QStringLiteral("frmAreaIn"));
    setWords(QStringLiteral("Area"), QStringLiteral("Area"));
    txtEntri0 = addCodeBox(QStringLiteral("Area Id :"));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"));
    addSaveCancel();
}

#include "moc_frmAreaIn.cpp"
