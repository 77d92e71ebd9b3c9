#include "masters/reference/frmUOMIn.h"

frmUOMIn::frmUOMIn()
{
    setObjectName(QStringLiteral("frmUOMIn"));
    setWords(QStringLiteral("UOM"), QStringLiteral("Satuan Barang"));
    txtEntri0 = addCodeBox(QStringLiteral("Kode Satuan :"), 20, getter(&clsUOM::ID), setter(&clsUOM::setID));
    txtEntri1 = addNameBox(QStringLiteral("Tax UOM :"), 100, getter(&clsUOM::Description), setter(&clsUOM::setDescription));
    addSaveCancel();
}
