#include "masters/reference/frmMerekIn.h"

frmMerekIn::frmMerekIn()
{
    setObjectName(QStringLiteral("frmMerekIn"));
    setWords(QStringLiteral("Merek"), QStringLiteral("Merek Produk"));
    txtEntri0 = addCodeBox(QStringLiteral("Merek Id :"), 50, getter(&clsMerek::ID), setter(&clsMerek::setID));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"), 100, getter(&clsMerek::Description), setter(&clsMerek::setDescription));
    txtEntri2 = addText(QStringLiteral("txtEntri2"), QStringLiteral("Negara Asal :"), 100, false, getter(&clsMerek::Country),
                        setter(&clsMerek::setCountry));
    addSaveCancel();
}
