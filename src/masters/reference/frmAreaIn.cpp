#include "masters/reference/frmAreaIn.h"

frmAreaIn::frmAreaIn()
{
    setObjectName(QStringLiteral("frmAreaIn"));
    setWords(QStringLiteral("Area"), QStringLiteral("Area"));
    txtEntri0 = addCodeBox(QStringLiteral("Area Id :"), 20, getter(&clsArea::ID), setter(&clsArea::setID));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"), 100, getter(&clsArea::Description), setter(&clsArea::setDescription));
    addSaveCancel();
}
