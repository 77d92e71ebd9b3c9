/*
 * Builds the brand entry form from code, name and country boxes.
 */
#include "masters/reference/frmMerekIn.h"

frmMerekIn::frmMerekIn()
{
    setObjectName(QStringLiteral("frmMerekIn"));
    setWords(QStringLiteral("Merek"), QStringLiteral("Merek Produk"));
    txtEntri0 = addCodeBox(QStringLiteral("Merek Id :"));
    txtEntri1 = addNameBox(QStringLiteral("Keterangan :"));
    // No message for an empty box is passed, which is what lets the country stay blank.
    txtEntri2 = addText(QStringLiteral("txtEntri2"), QStringLiteral("Negara Asal :"), "Country", &clsMerek::Country,
                        &clsMerek::setCountry);
    addSaveCancel();
}

#include "moc_frmMerekIn.cpp"
